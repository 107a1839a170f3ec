/*
 * Checks how ErrorDisplay formats and shows errors. FormatText adds a closing full stop to a
 * message. SetPresenter swaps the function that receives each text and detail, and returns the one
 * it replaced. Guarded runs a callable and hands whatever it throws to the display. ErrorRecorder
 * installs a recording presenter for its lifetime, while the last test lets the real message box
 * come up and answers it from a timer set by AnswerNextBox.
 */
#include "platform/ErrorDisplay.h"
#include "platform/Exception.h"
#include "platform/HandlerGuard.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <stdexcept>

using platform::ErrorDisplay;

namespace {

struct RecordedError {
    QString text;
    QString detail;
};

// Records what the display would show while alive.
class ErrorRecorder {
public:
    // The presenter captures this, so the recorder must outlive every error shown while it is
    // installed; the destructor puts the previous presenter back.
    ErrorRecorder()
        : previous_(ErrorDisplay::SetPresenter([this](const QString& text, const QString& detail) {
            errors.append({ text, detail });
        }))
    {
    }
    ~ErrorRecorder() { ErrorDisplay::SetPresenter(previous_); }
    QList<RecordedError> errors;

private:
    ErrorDisplay::Presenter previous_;
};

struct BoxSeen {
    QString title, text, informative;
    bool allPlainText = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::WindowModality modality = Qt::NonModal;
    QWidget* owner = nullptr;
    // Stays -1 if the box was never seen.
    int clicksInOtherWindow = -1;
};

// Reads the message box once it is up, tries to click a button of another
// window and presses the box's OK button.
void AnswerNextBox(BoxSeen& seen, QPushButton* otherButton)
{
    // The box is modal, so it is read and answered from a timer firing every 10 ms; ticks before a
    // visible box appears do nothing.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, &seen, otherButton] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.informative = box->informativeText();
        seen.allPlainText = true;
        // The message and detail contain angle brackets, so every nonempty label must be plain
        // text or they would be read as markup.
        for (QLabel* label : box->findChildren<QLabel*>())
            if (!label->text().isEmpty() && label->textFormat() != Qt::PlainText)
                seen.allPlainText = false;
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        seen.modality = box->windowModality();
        seen.owner = box->parentWidget();
        // This click goes to another window while the application-modal box is up; the test
        // expects it to be refused.
        QSignalSpy clicked(otherButton, &QPushButton::clicked);
        QTest::mouseClick(otherButton->window()->windowHandle(), Qt::LeftButton, {},
            otherButton->geometry().center());
        seen.clicksInOtherWindow = clicked.count();
        // Closing the box lets the guarded call return; the timer then deletes itself after this
        // one answer.
        box->button(QMessageBox::Ok)->click();
        timer->deleteLater();
    });
    timer->start();
}

} // namespace

class tst_ErrorDisplay : public QObject {
    Q_OBJECT
private slots:
    // This name becomes the message box title checked in the last test.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Brelvo .Control")); }

    // Letters, digits, a non-ASCII letter and a slash get a full stop. An empty message, and
    // endings of full stop, exclamation, comma, parenthesis, dash or blank, are left as they are.
    void formatText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("path ending in a letter")
            << "Unable to write to /srv/game/Configuration/System.conf"
            << "Unable to write to /srv/game/Configuration/System.conf.";
        QTest::newRow("full stop") << "Already done."
                                   << "Already done.";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("exclamation") << "Stop!"
                                     << "Stop!";
        QTest::newRow("comma") << "a,"
                               << "a,";
        QTest::newRow("parenthesis") << "(a)"
                                     << "(a)";
        QTest::newRow("dash") << "a-"
                              << "a-";
        QTest::newRow("blank") << "a "
                               << "a ";
        QTest::newRow("slash, code 47") << "dir/"
                                        << "dir/.";
        QTest::newRow("digit") << "port 0"
                               << "port 0.";
        QTest::newRow("non-ASCII")
            << QString::fromUtf8("caf\u00e9") << QString::fromUtf8("caf\u00e9.");
    }
    void formatText()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ErrorDisplay::FormatText(message), shown);
    }

    void guardShowsEachKindOfError()
    {
        ErrorRecorder recorder;
        bool before = false, after = false;
        platform::Guarded([&] {
            before = true;
            throw platform::EIniFileException(
                QStringLiteral("Unable to write to /x/Saves/Accounts.tt"),
                QStringLiteral("Permission denied"));
            // Never runs; the test checks that after stays false, proving the throw ends the
            // callable and Guarded catches it.
            after = true;
        });
        QVERIFY(before);
        QVERIFY(!after);
        // A standard exception shows its what() text with a full stop and an empty detail; a
        // thrown int still yields some nonempty text.
        platform::Guarded([] { throw std::runtime_error("plain failure"); });
        platform::Guarded([] { throw 42; });

        QCOMPARE(recorder.errors.size(), 3);
        QCOMPARE(
            recorder.errors[0].text, QStringLiteral("Unable to write to /x/Saves/Accounts.tt."));
        // The exception's second argument becomes the detail, without a full stop.
        QCOMPARE(recorder.errors[0].detail, QStringLiteral("Permission denied"));
        QCOMPARE(recorder.errors[1].text, QStringLiteral("plain failure."));
        QVERIFY(recorder.errors[1].detail.isEmpty());
        QVERIFY(!recorder.errors[2].text.isEmpty());
    }

    void presenterIsReplacedAndRestored()
    {
        QStringList first, second;
        const auto original = ErrorDisplay::SetPresenter(
            [&](const QString& text, const QString&) { first.append(text); });
        const auto firstPresenter = ErrorDisplay::SetPresenter(
            [&](const QString& text, const QString&) { second.append(text); });
        // "one" goes only to the newest presenter; restoring firstPresenter then sends "two" to
        // the first.
        ErrorDisplay::Show(QStringLiteral("one"));
        ErrorDisplay::SetPresenter(firstPresenter);
        ErrorDisplay::Show(QStringLiteral("two"));
        // Restores the presenter that was in use before this test.
        ErrorDisplay::SetPresenter(original);
        QCOMPARE(second, QStringList { QStringLiteral("one.") });
        QCOMPARE(first, QStringList { QStringLiteral("two.") });
    }

    void messageBoxIsOwnedModalAndRestoresFocus()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* first = new QLineEdit(&window);
        auto* second = new QLineEdit(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        QWidget other;
        auto* otherButton = new QPushButton(QStringLiteral("elsewhere"), &other);
        otherButton->resize(80, 30);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        second->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), second);
        // The mouse grab taken here is expected to be gone once the box has been answered.
        second->grabMouse();

        QSignalSpy clickedAfter(otherButton, &QPushButton::clicked);
        BoxSeen seen;
        // Must be armed before Guarded shows the box.
        AnswerNextBox(seen, otherButton);
        platform::Guarded([] {
            throw platform::EIniFileException(
                QStringLiteral("Unable to write to /srv/Configuration/<System>.conf"),
                QStringLiteral("Read-only <b>file</b> system"));
        });

        QCOMPARE(seen.title, QStringLiteral("Brelvo .Control"));
        QCOMPARE(seen.text, QStringLiteral("Unable to write to /srv/Configuration/<System>.conf."));
        // The detail becomes the informative text unchanged, markup characters included.
        QCOMPARE(seen.informative, QStringLiteral("Read-only <b>file</b> system"));
        QVERIFY(seen.allPlainText);
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(seen.modality, Qt::ApplicationModal);
        // The box is owned by the active window and blocks the whole application.
        QCOMPARE(seen.owner, &window);
        QCOMPARE(seen.clicksInOtherWindow, 0);
        // After the box closes, no widget grabs the mouse, and the window and its focused edit
        // become active again.
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        QTRY_COMPARE(QApplication::activeWindow(), &window);
        QTRY_COMPARE(QApplication::focusWidget(), second);
        QTest::mouseClick(
            other.windowHandle(), Qt::LeftButton, {}, otherButton->geometry().center());
        // The other window takes clicks again once the box is gone.
        QCOMPARE(clickedAfter.count(), 1);
    }
};

QTEST_MAIN(tst_ErrorDisplay)
#include "tst_ErrorDisplay.moc"
