/*
 * Runs the shell end to end under QtTest. initTestCase makes an EmptyServer and then runs the real
 * start-up, and every test works on the six global windows Form1 to Form6 that
 * StartUp::CreateWindows made. Most tests close every window but the main one and wait for Form1
 * to become active. Key clicks go to a null widget, so QTest sends them to the focused widget of
 * the active window. Tests run in the order declared. The exit tests come last because Run() ends
 * with the window pointers reading null, and their second row rebuilds the windows.
 */
#include "EmptyServer.h"
#include "accounts/Unit5.h"
#include "config/Unit2.h"
#include "config/Unit3.h"
#include "config/Unit4.h"
#include "controls/xpButton.h"
#include "platform/Application.h"
#include "platform/Picture.h"
#include "shell/StartUp.h"
#include "shell/Unit1.h"
#include "shell/Unit6.h"

#include "ui_Unit1.h"
#include "ui_Unit6.h"

#include <QHelpEvent>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

// The whole shell as it runs: the real start-up sequence in an empty server
// directory, the main window and the About window.
class tst_Shell : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The server is made before CreateWindows so that start-up runs against it. A failed
        // QVERIFY in initTestCase stops every later test.
        server.emplace();
        QVERIFY(server->IsValid());
        StartUp::CreateWindows(*platform::Application::Instance());
    }
    void cleanupTestCase() { server.reset(); }

    void startUpCreatesSixHiddenWindowsInOrder()
    {
        auto* app = platform::Application::Instance();
        QCOMPARE(app->Title(), QStringLiteral("Brelvo .Control"));
        QCOMPARE(app->MainForm(), Form1);
        // The forms are compared as a vector, so their order counts as well as their identity.
        QCOMPARE(app->Forms(),
            (std::vector<platform::Form*> { Form1, Form2, Form3, Form4, Form5, Form6 }));
        for (platform::Form* form : app->Forms())
            QVERIFY(form->isHidden());
        QVERIFY(server->errors.isEmpty());
        const QIcon icon = QApplication::windowIcon();
        // The icon must offer exactly one size, 48 x 48, and it must keep an alpha channel.
        QCOMPARE(icon.availableSizes(), QList<QSize> { QSize(48, 48) });
        QVERIFY(icon.pixmap(48, 48).toImage().hasAlphaChannel());
    }

    void logoAndIconAreDecoded()
    {
        QCOMPARE(Form1->ui->Image1->Image().size(), QSize(180, 150));
        QCOMPARE(Form6->ui->Image1->Image().size(), QSize(48, 48));
    }

    void mainWindowTabsThroughItsButtons()
    {
        ShowMain();
        Ui::TForm1& ui = *Form1->ui;
        // QTRY_COMPARE polls until focus arrives, because activation is asynchronous. The first
        // Tab goes to xpButton1, then xpButton2, then wraps back to Conf_Button.
        QTRY_COMPARE(QApplication::focusWidget(), ui.Conf_Button);
        const QList<QWidget*> order { ui.xpButton1, ui.xpButton2, ui.Conf_Button };
        for (QWidget* next : order) {
            QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
    }

    void enterOrSpaceOnConfigShowsBasicConfiguration_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void enterOrSpaceOnConfigShowsBasicConfiguration()
    {
        QFETCH(int, key);
        // Each data row starts with only Form1 shown. Otherwise Form2, left open by the first row,
        // would pass the check below without any key press.
        HideAllButMain();
        ShowMain();
        Form1->ui->Conf_Button->setFocus();
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key(key));
        QVERIFY(Form2->isVisible());
        QTRY_VERIFY(Form2->isActiveWindow());
    }

    void accountControlShowsItsWindow()
    {
        HideAllButMain();
        ShowMain();
        // Click() triggers the button directly, with no mouse event.
        Form1->ui->xpButton1->Click();
        QVERIFY(Form5->isVisible());
    }

    void logoClickShowsTheAboutWindowOnce()
    {
        HideAllButMain();
        ShowMain();
        QWindow* window = Form1->windowHandle();
        // The point (60, 60) is in Form1's window coordinates, and the test takes it to lie on the
        // logo.
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(60, 60));
        QVERIFY(Form6->isVisible());
        TForm6* about = Form6;
        // Counting top-level widgets before the second click shows that the click made no new
        // window. The pointer check below shows that Form6 is the same object.
        const int windowsBefore = int(QApplication::topLevelWidgets().size());
        // Form6 took activation, so Form1 must be active again for the next click to reach it.
        Form1->Show();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(60, 60));
        QCOMPARE(Form6, about);
        QCOMPARE(int(QApplication::topLevelWidgets().size()), windowsBefore);
        QTRY_VERIFY(Form6->isActiveWindow());

        // A press on the logo released off it is no click.
        Form6->Close();
        // About is closed first, so that the hidden check at the end shows this press and release
        // opened nothing.
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(60, 60));
        QTest::mouseMove(window, QPoint(230, 160));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(230, 160));
        QVERIFY(Form6->isHidden());
    }

    // F1 in the main window is the keyboard's way to About, as a click on
    // the logo: whichever button has the focus, nothing else happens. The
    // other windows leave F1 alone.
    void f1OpensAboutFromTheMainWindowOnly()
    {
        HideAllButMain();
        ShowMain();
        Ui::TForm1& ui = *Form1->ui;
        for (QWidget* focus : { static_cast<QWidget*>(ui.Conf_Button),
                 static_cast<QWidget*>(ui.xpButton1), static_cast<QWidget*>(ui.xpButton2) }) {
            // Each pass starts with About closed, Form1 active and the focus on one of the three
            // buttons.
            Form6->Close();
            Form1->Show();
            QVERIFY(QTest::qWaitForWindowActive(Form1));
            focus->setFocus();
            TForm6* about = Form6;
            QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_F1);
            QVERIFY(Form6->isVisible());
            QCOMPARE(Form6, about);
            QTRY_VERIFY(Form6->isActiveWindow());
            // Form1 stays open, and Form2 and Form5 stay hidden, so F1 did not also press the
            // focused button.
            QVERIFY(Form1->isVisible());
            QVERIFY(Form2->isHidden());
            QVERIFY(Form5->isHidden());
        }
        Form6->Close();
        // With Form2 active instead of the main window, F1 must leave About hidden.
        Form2->Show();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_F1);
        QVERIFY(Form6->isHidden());
        QVERIFY(server->errors.isEmpty());
    }

    void logoShowsNoHint()
    {
        ShowMain();
        platform::Picture* logo = Form1->ui->Image1;
        QVERIFY(logo->toolTip().isEmpty());
        // A synthetic tooltip event at (40, 40) of the logo, carrying its global position, stands
        // in for hovering.
        QHelpEvent help(QEvent::ToolTip, QPoint(40, 40), logo->mapToGlobal(QPoint(40, 40)));
        QApplication::sendEvent(logo, &help);
        QVERIFY(!QToolTip::isVisible());
    }

    void aboutWindowKeys()
    {
        Form6->Show();
        QVERIFY(QTest::qWaitForWindowActive(Form6));
        // Focus must settle on xpButton1, the About window's button, before any key is sent.
        QTRY_COMPARE(QApplication::focusWidget(), Form6->ui->xpButton1);
        // No cancel button: Escape leaves it open.
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);
        QVERIFY(Form6->isVisible());
        // Return, and then Space on the reopened window, each close About. Form1 stays open.
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
        QVERIFY(Form6->isHidden());
        Form6->Show();
        QVERIFY(QTest::qWaitForWindowActive(Form6));
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Space);
        QVERIFY(Form6->isHidden());
        QVERIFY(Form1->isVisible());
    }

    void designFontsBecomePixelHeights()
    {
        // pixelSize() is -1 for a font set in points, so these values show the design fonts were
        // turned into pixel heights. The label is read through QWidget::font() and the buttons
        // through their own Font().
        QCOMPARE(Form1->ui->Label1->font().pixelSize(), 24);
        QCOMPARE(Form1->ui->Conf_Button->Font().pixelSize(), 11);
        QCOMPARE(Form1->ui->xpButton2->Font().pixelSize(), 11);
        QCOMPARE(Form6->ui->xpButton1->Font().pixelSize(), 11);
        // The label sizes itself to its text in its converted font.
        QCOMPARE(Form1->ui->Label1->size(), Form1->ui->Label1->sizeHint());
    }

    // Last: these end the run and destroy the windows.
    void exitEndsTheRunWithOthersOpen_data()
    {
        // One row exits through the Exit button (xpButton2), the other through the main window's
        // close box.
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Exit button") << false;
        QTest::newRow("title-bar close box") << true;
    }
    void exitEndsTheRunWithOthersOpen()
    {
        QFETCH(bool, closeBox);
        auto* app = platform::Application::Instance();
        // The first row's Run destroyed the windows, so the second row builds them again.
        if (!Form1)
            StartUp::CreateWindows(*app);
        // With a zero delay this runs only once Run() has entered the event loop. Form2 and Form6
        // are opened first, so the run ends with other windows still open.
        QTimer::singleShot(0, [closeBox] {
            Form2->Show();
            Form6->Show();
            if (closeBox)
                Form1->close();
            else
                Form1->ui->xpButton2->Click();
        });
        // Run returns 0 once the main window goes, and afterwards the window pointers read null.
        QCOMPARE(app->Run(), 0);
        QCOMPARE(Form1, nullptr);
        QCOMPARE(Form2, nullptr);
        QCOMPARE(Form6, nullptr);
        // The server directory must still hold no entries, so the run wrote no file there.
        QVERIFY(QDir(server->Path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
        QVERIFY(server->errors.isEmpty());
    }

private:
    // A failing QVERIFY here returns only from this helper. The test is marked failed, but the
    // caller goes on.
    static void ShowMain()
    {
        Form1->Show();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
    }
    static void HideAllButMain()
    {
        // Close is called on every form except Form1, whether or not it is shown.
        for (platform::Form* form : platform::Application::Instance()->Forms())
            if (form != Form1)
                form->Close();
    }

    // The server is held in an optional so that initTestCase can build it and cleanupTestCase can
    // remove it.
    std::optional<EmptyServer> server;
};

int main(int argc, char** argv)
{
    // The Application is made before qExec, so Instance() is valid in initTestCase. This is why
    // main is written out instead of using QTEST_MAIN.
    platform::Application app(argc, argv);
    tst_Shell test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_Shell.moc"
