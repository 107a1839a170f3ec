/*
 * Checks how keys reach the buttons of a form once DialogKeyRouter is installed. Enter goes to the
 * default button, Escape to the first cancel button, and Alt with a letter to the button whose
 * caption marks that letter; a focused button also takes the letter alone. Each test builds a
 * Window and sets default, cancel or enabled flags before showing it. It then focuses a control,
 * types, and compares the captions recorded in clicks.
 */
#include "controls/xpButton.h"

#include "TestErrorSink.h"
#include "platform/DialogKeyRouter.h"
#include "platform/Form.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// A window as the designs build them: an edit and three buttons, in this
// order of controls.
struct Window {
    platform::Form form;
    QLineEdit* edit;
    TxpButton* first;
    TxpButton* second;
    TxpButton* third;
    // Display text of each clicked button, in click order.
    QStringList clicks;

    Window()
    {
        form.resize(300, 100);
        edit = new QLineEdit(&form);
        // The ampersand marks the accelerator letter and DisplayText drops it, so clicks record
        // "First", "Save" and "Third", and V belongs to the second button.
        first = Button(QStringLiteral("&First"), 10);
        second = Button(QStringLiteral("Sa&ve"), 100);
        third = Button(QStringLiteral("&Third"), 190);
    }

    TxpButton* Button(const QString& caption, int left)
    {
        auto* button = new TxpButton(&form);
        button->move(left, 40);
        button->setCaption(caption);
        button->setOnClick([this, button](QObject*) { clicks << button->DisplayText(); });
        return button;
    }

    bool Show()
    {
        form.show();
        // Type sends keys to the active window's focused widget, so every test waits for
        // activation before typing.
        return QTest::qWaitForWindowActive(&form);
    }
};

// Press and release through the focused control, as the keyboard would.
void Type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // With a null widget QTest delivers to the application's focus widget, so the router sees the
    // key as real keyboard input.
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
}

} // namespace

class tst_xpButtonRouting : public QObject {
    Q_OBJECT
private slots:
    // Installed once for the whole run, before any window is built.
    void initTestCase() { platform::DialogKeyRouter::Install(); }
    void init() { TestErrorSink::Errors().clear(); }
    // Any error reported to the sink during a test fails it here.
    void cleanup() { QCOMPARE(TestErrorSink::Errors(), QStringList()); }
    void enterInAnEditClicksTheDefaultButtonOnly();
    void enterOnAnotherButtonClicksTheDefaultButtonOnly();
    void enterOnTheDefaultButtonClicksItOnce();
    void withoutDefaultEnterClicksTheFocusedButton();
    void escapeClicksTheFirstCancelButtonOnly();
    void disabledButtonIgnoresEnterButNotItsAccelerator();
    void acceleratorCharacters();
};

void tst_xpButtonRouting::enterInAnEditClicksTheDefaultButtonOnly()
{
    Window w;
    w.second->setDefault(true);
    QVERIFY(w.Show());
    w.edit->setFocus();
    QSignalSpy returnPressed(w.edit, &QLineEdit::returnPressed);
    Type(Qt::Key_Return);
    QCOMPARE(w.clicks, QStringList { "Save" });
    // Once the default button has taken Enter, the edit must not see it too.
    QCOMPARE(returnPressed.count(), 0);
}

void tst_xpButtonRouting::enterOnAnotherButtonClicksTheDefaultButtonOnly()
{
    Window w;
    w.third->setDefault(true);
    QVERIFY(w.Show());
    w.first->setFocus();
    QTest::keyPress(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    // Enter must not press down the focused, non-default button; only the default button reacts,
    // on release.
    QVERIFY(!w.first->IsPressed());
    QTest::keyRelease(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    QCOMPARE(w.clicks, QStringList { "Third" });
    // Space still clicks the focused button itself.
    Type(Qt::Key_Space);
    QCOMPARE(w.clicks, (QStringList { "Third", "First" }));
}

void tst_xpButtonRouting::enterOnTheDefaultButtonClicksItOnce()
{
    Window w;
    w.second->setDefault(true);
    QVERIFY(w.Show());
    w.second->setFocus();
    Type(Qt::Key_Return);
    QCOMPARE(w.clicks, QStringList { "Save" });
    // Clicked once, not by both the router and the button, and not left pressed down.
    QVERIFY(!w.second->IsPressed());
}

void tst_xpButtonRouting::withoutDefaultEnterClicksTheFocusedButton()
{
    Window w;
    QVERIFY(w.Show());
    w.second->setFocus();
    Type(Qt::Key_Return);
    QCOMPARE(w.clicks, QStringList { "Save" });
}

void tst_xpButtonRouting::escapeClicksTheFirstCancelButtonOnly()
{
    Window w;
    w.second->setCancel(true);
    // Both are cancel buttons; the second was created before the third, so it alone gets Escape.
    w.third->setCancel(true);
    QVERIFY(w.Show());
    w.edit->setFocus();
    Type(Qt::Key_Escape);
    QCOMPARE(w.clicks, QStringList { "Save" });
}

void tst_xpButtonRouting::disabledButtonIgnoresEnterButNotItsAccelerator()
{
    Window w;
    w.second->setDefault(true);
    w.second->setEnabled(false);
    QVERIFY(w.Show());
    w.edit->setFocus();
    QSignalSpy returnPressed(w.edit, &QLineEdit::returnPressed);
    Type(Qt::Key_Return);
    QCOMPARE(w.clicks, QStringList());
    QCOMPARE(returnPressed.count(), 1); // nobody took it, so the edit gets it
    // The accelerator still clicks the button even though it is disabled.
    Type(Qt::Key_V, Qt::AltModifier);
    QCOMPARE(w.clicks, QStringList { "Save" });
}

void tst_xpButtonRouting::acceleratorCharacters()
{
    Window w;
    QVERIFY(w.Show());
    w.edit->setFocus();
    Type(Qt::Key_V); // typed into the edit
    QCOMPARE(w.edit->text(), QStringLiteral("v"));
    QCOMPARE(w.clicks, QStringList());
    Type(Qt::Key_V, Qt::AltModifier);
    QCOMPARE(w.clicks, QStringList { "Save" });

    // A focused button takes no characters: the letter alone will do.
    w.third->setFocus();
    // With a button focused, V alone clicks Save and Shift+F clicks First.
    Type(Qt::Key_V);
    Type(Qt::Key_F, Qt::ShiftModifier);
    QCOMPARE(w.clicks, (QStringList { "Save", "Save", "First" }));
}

QTEST_MAIN(tst_xpButtonRouting)
#include "tst_xpbuttonrouting.moc"
