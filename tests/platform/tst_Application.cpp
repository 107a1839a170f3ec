/*
 * Checks the Application object: its title, how CreateForm builds forms, and how Run ends. An
 * exception thrown from a form's FormCreate goes to the ErrorDisplay presenter, and start-up
 * continues with the next form. The first form created becomes the main form. Closing it ends Run,
 * deletes every form and resets the pointers passed to CreateForm. The tests run in order and
 * share steps and the three form pointers, so each one depends on the state the one before it
 * left.
 */
#include "platform/Application.h"
#include "platform/ErrorDisplay.h"
#include "platform/Exception.h"

#include <QLineEdit>
#include <QTimer>
#include <QtTest>

namespace {

// Records constructions and creation handlers in the order they happen.
QStringList steps;

class FirstForm : public platform::Form {
public:
    FirstForm() { steps << QStringLiteral("FirstForm built"); }
    void FormCreate(QObject* sender)
    {
        QCOMPARE(sender, this);
        steps << QStringLiteral("FirstForm created");
    }
};

class FailingForm : public platform::Form {
public:
    FailingForm() { steps << QStringLiteral("FailingForm built"); }
    void FormCreate(QObject*)
    {
        steps << QStringLiteral("FailingForm read");
        // The throw ends FormCreate; CreateForm must catch it and go on to the next form.
        throw platform::EIniFileException(
            QStringLiteral("Unable to write to /srv/Configuration/System.conf"),
            QStringLiteral("Disk full"));
        steps << QStringLiteral("FailingForm finished");
    }
};

// A window without a creation handler.
class PlainForm : public platform::Form {
public:
    PlainForm()
    {
        steps << QStringLiteral("PlainForm built");
        edit = new QLineEdit(this);
    }
    QLineEdit* edit;
};

// CreateForm sets these; closing the main form resets them to null.
FirstForm* First = nullptr;
FailingForm* Failing = nullptr;
PlainForm* Plain = nullptr;

} // namespace

class tst_Application : public QObject {
    Q_OBJECT
private slots:
    void titleIsTheErrorCaption()
    {
        auto* app = platform::Application::Instance();
        QVERIFY(app);
        app->SetTitle(QStringLiteral("Brelvo .Control"));
        QCOMPARE(app->Title(), QStringLiteral("Brelvo .Control"));
        // Quitting does not follow the last window closed; Run ends when the main form closes.
        QVERIFY(!app->quitOnLastWindowClosed());
    }

    void formsAreCreatedInOrderAndAnErrorDoesNotStopStartUp()
    {
        QStringList errors;
        const auto previous = platform::ErrorDisplay::SetPresenter(
            [&](const QString& text, const QString& detail) { errors << text << detail; });
        auto* app = platform::Application::Instance();
        app->CreateForm(First);
        app->CreateForm(Failing);
        app->CreateForm(Plain);
        platform::ErrorDisplay::SetPresenter(previous);

        QCOMPARE(steps,
            QStringList({ "FirstForm built", "FirstForm created", "FailingForm built",
                "FailingForm read", "PlainForm built" }));
        // The presenter gets the message with a full stop appended, and the detail unchanged.
        QCOMPARE(errors,
            QStringList({ "Unable to write to /srv/Configuration/System.conf.", "Disk full" }));
        QCOMPARE(app->MainForm(), First);
        QCOMPARE(app->Forms(), (std::vector<platform::Form*> { First, Failing, Plain }));
        QVERIFY(First->isHidden() && Failing->isHidden() && Plain->isHidden());
    }

    void closingTheMainWindowEndsTheRunWithOthersOpen()
    {
        auto* app = platform::Application::Instance();
        bool mainShownWhenRunning = false;
        // Runs once Run's event loop has started, so First's visibility then shows that Run showed
        // the main form.
        QTimer::singleShot(0, [&] {
            mainShownWhenRunning = First->isVisible();
            Plain->edit->setText(QStringLiteral("typed, never saved"));
            Plain->Show();
            Failing->Show();
            // The title-bar close box takes the same path as Close().
            QTimer::singleShot(0, [] { First->close(); });
        });
        // The guarded pointer shows that the form object itself was deleted, apart from the global
        // being reset.
        QPointer<platform::Form> plain = Plain;
        const int exitCode = app->Run();
        QCOMPARE(exitCode, 0);
        QVERIFY(mainShownWhenRunning);
        QVERIFY(!plain);
        QCOMPARE(First, nullptr);
        QCOMPARE(Failing, nullptr);
        QCOMPARE(Plain, nullptr);
        QVERIFY(app->Forms().empty());
    }

    void closingAnotherWindowKeepsTheRunGoing()
    {
        auto* app = platform::Application::Instance();
        steps.clear();
        // Created first in this run, Plain becomes the main form.
        app->CreateForm(Plain);
        app->CreateForm(First);
        QCOMPARE(app->MainForm(), Plain);
        bool stillRunning = false;
        QTimer::singleShot(0, [&] {
            First->Show();
            First->Close();
            // Twenty milliseconds later the loop must still be running, with First hidden but not
            // deleted. Closing Plain, the main form, then ends the run.
            QTimer::singleShot(20, [&] {
                stillRunning = true;
                QVERIFY(First && First->isHidden());
                Plain->Close();
            });
        });
        QCOMPARE(app->Run(), 0);
        QVERIFY(stillRunning);
    }
};

int main(int argc, char** argv)
{
    // Must exist before the tests run, since they reach it through Instance().
    platform::Application app(argc, argv);
    tst_Application test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Application.moc"
