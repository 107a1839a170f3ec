/*
 * Builds a fresh ButtonForm for each test, shows it and waits until it is active, then sends keys
 * to a null widget, which QTest delivers to the focused widget. Each button's click handler
 * appends its caption to clicks, and that list is all the tests compare. Enter should reach the
 * default button, Escape the first cancel button in window order, and Space the focused button.
 * The "Sa&ve" button, nested in a panel, checks that its accelerator works with Alt and, while a
 * button has focus, as a bare letter.
 */
#include "controls/xpButton.h"
#include "platform/Form.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A window as the designs build them: an edit and three styled buttons, the
// second of which sits inside a panel.
class ButtonForm : public platform::Form {
public:
    // The only accelerator belongs to the button inside the panel, so routing has to search nested
    // children as well as direct ones.
    ButtonForm()
    {
        edit = new QLineEdit(this);
        edit->setGeometry(5, 5, 100, 20);
        first = MakeButton(QStringLiteral("First"), this, 30);
        auto* panel = new QWidget(this);
        panel->setGeometry(0, 60, 200, 40);
        second = MakeButton(QStringLiteral("Sa&ve"), panel, 5);
        third = MakeButton(QStringLiteral("Third"), this, 110);
        resize(220, 150);
    }

    // The recorded caption keeps its ampersand, which is why the expected lists say "Sa&ve".
    TxpButton* MakeButton(const QString& caption, QWidget* parent, int top)
    {
        auto* button = new TxpButton(parent);
        button->setCaption(caption);
        button->move(5, top);
        button->setOnClick([this, button](QObject*) { clicks << button->Caption(); });
        return button;
    }

    QLineEdit* edit;
    TxpButton* first;
    TxpButton* second;
    TxpButton* third;
    // Captions in click order; each test starts with an empty list because init builds a new form.
    QStringList clicks;
};

} // namespace

// Enter, Escape and accelerator characters reach styled buttons through the
// window's dialog-key routing.
class tst_ButtonKeyRouting : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        form = std::make_unique<ButtonForm>();
        form->Show();
        // Null-target key events only reach this form once it is the active window.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    void enterInAnEditClicksTheDefaultButtonOnly()
    {
        form->third->setDefault(true);
        form->edit->setFocus();
        QSignalSpy returnPressed(form->edit, &QLineEdit::returnPressed);
        // With a null widget, QTest sends the key to the focused widget, here the edit.
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
        QCOMPARE(form->clicks, QStringList { "Third" });
        // The default button takes Enter, so the edit never emits returnPressed.
        QCOMPARE(returnPressed.count(), 0);
    }

    void enterOnAnotherButtonClicksTheDefaultButton()
    {
        form->third->setDefault(true);
        form->first->setFocus();
        // Press and release are sent separately so the test can check that the focused,
        // non-default button does not look pressed while Enter is held.
        QTest::keyPress(static_cast<QWidget*>(nullptr), Qt::Key_Return);
        QVERIFY(!form->first->IsPressed());
        QTest::keyRelease(static_cast<QWidget*>(nullptr), Qt::Key_Return);
        QCOMPARE(form->clicks, QStringList { "Third" });
        // Space still clicks the focused button itself rather than the default one.
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Space);
        QCOMPARE(form->clicks, QStringList({ "Third", "First" }));
    }

    void focusedDefaultButtonClicksOnce()
    {
        form->first->setDefault(true);
        form->first->setFocus();
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
        QCOMPARE(form->clicks, QStringList { "First" });
        // Focused and default at once must give a single click and leave no pressed state behind.
        QVERIFY(!form->first->IsPressed());
    }

    void withoutDefaultEnterClicksTheFocusedButton()
    {
        form->second->setFocus();
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
        QCOMPARE(form->clicks, QStringList { "Sa&ve" });
    }

    void escapeClicksTheFirstCancelButtonInOrder()
    {
        form->third->setCancel(true);
        // Third is flagged first, yet Sa&ve, which comes earlier in the window, is the one
        // expected to be clicked.
        form->second->setCancel(true);
        form->edit->setFocus();
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);
        QCOMPARE(form->clicks, QStringList { "Sa&ve" });
    }

    void disabledDefaultIgnoresEnterButNotItsAccelerator()
    {
        form->second->setDefault(true);
        form->second->setEnabled(false);
        form->edit->setFocus();
        QSignalSpy returnPressed(form->edit, &QLineEdit::returnPressed);
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
        QVERIFY(form->clicks.isEmpty());
        // With its default button disabled, Enter falls through to the edit.
        QCOMPARE(returnPressed.count(), 1);
        // Alt+V still clicks the disabled button, as the test name requires.
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_V, Qt::AltModifier);
        QCOMPARE(form->clicks, QStringList { "Sa&ve" });
    }

    void acceleratorCharacter()
    {
        form->edit->setFocus();
        // In an edit a bare letter is text, not an accelerator.
        QTest::keyClick(static_cast<QWidget*>(nullptr), 'v');
        QVERIFY(form->clicks.isEmpty());
        QCOMPARE(form->edit->text(), QStringLiteral("v"));

        form->first->setFocus();
        // With a button focused, the upper-case letter still triggers the lower-case accelerator;
        // 'x' matches none.
        QTest::keyClick(static_cast<QWidget*>(nullptr), 'V');
        QTest::keyClick(static_cast<QWidget*>(nullptr), 'x');
        QCOMPARE(form->clicks, QStringList { "Sa&ve" });
    }

private:
    std::unique_ptr<ButtonForm> form;
};

// QTEST_MAIN supplies a main that creates the application object and runs the slots in declaration
// order.
QTEST_MAIN(tst_ButtonKeyRouting)
#include "tst_ButtonKeyRouting.moc"
