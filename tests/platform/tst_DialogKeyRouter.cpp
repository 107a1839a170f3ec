/*
 * Checks how a Form offers Enter, Escape and characters to its DialogKeyTarget controls before, or
 * instead of, the focused control. FakeTarget records each offer in the shared offers list and
 * handles only the key or character it is told to. RoutingForm nests one target inside a plain
 * widget, among ordinary edits. Each test gets a fresh, shown and active form from init, sets
 * which targets handle what, sends keys with QtTest and compares the recorded offers in order.
 */
#include "platform/DialogKeyTarget.h"
#include "platform/ErrorDisplay.h"
#include "platform/Exception.h"
#include "platform/Form.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Shared by every FakeTarget, so one list shows the order of offers across controls; init clears
// it before each test.
QStringList offers;

// A control that takes part in dialog-key routing and records what it is
// offered and what reaches it as an ordinary key.
class FakeTarget : public QWidget, public platform::DialogKeyTarget {
public:
    FakeTarget(const QString& name, QWidget* parent)
        : QWidget(parent)
        , name_(name)
    {
        setFocusPolicy(Qt::StrongFocus);
        resize(20, 20);
    }
    bool DialogKey(int key) override
    {
        offers << QStringLiteral("%1 key %2").arg(name_).arg(key);
        // The offer is recorded before the throw, so a failing target still shows up in offers.
        if (failKey)
            throw platform::Exception(QStringLiteral("click failed"));
        // With handleKey left at 0, no key the tests send matches, so the target declines every
        // key.
        return handleKey == key;
    }
    bool DialogChar(QChar ch) override
    {
        offers << QStringLiteral("%1 char %2").arg(name_, ch);
        return handleChar == ch;
    }
    int handleKey = 0;
    // A null QChar matches no character the tests send, so by default every character is declined.
    QChar handleChar;
    bool failKey = false;
    QList<int> keysReceived;

protected:
    // The event is not passed on, so keysReceived holds exactly the keys delivered as ordinary
    // presses.
    void keyPressEvent(QKeyEvent* event) override { keysReceived << event->key(); }

private:
    QString name_;
};

// Controls in creation order, one of them inside a group: a, box{b}, c.
class RoutingForm : public platform::Form {
public:
    // Only a, b and c take part in routing, in this creation order even though b sits inside box,
    // so a full offer lists three entries.
    RoutingForm()
    {
        a = new FakeTarget(QStringLiteral("a"), this);
        edit = new QLineEdit(this);
        auto* box = new QWidget(this);
        b = new FakeTarget(QStringLiteral("b"), box);
        memo = new QPlainTextEdit(this);
        c = new FakeTarget(QStringLiteral("c"), this);
        resize(300, 200);
    }
    FakeTarget* a;
    QLineEdit* edit;
    FakeTarget* b;
    QPlainTextEdit* memo;
    FakeTarget* c;
};

} // namespace

class tst_DialogKeyRouter : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        offers.clear();
        // A new form for each test keeps handle settings and focus from carrying over between
        // tests.
        form = std::make_unique<RoutingForm>();
        form->Show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() { form.reset(); }

    void enterIsOfferedInOrderUntilHandled()
    {
        form->b->handleKey = Qt::Key_Return;
        form->c->handleKey = Qt::Key_Return;
        form->edit->setFocus();
        QSignalSpy returnPressed(form->edit, &QLineEdit::returnPressed);
        QTest::keyClick(form->edit, Qt::Key_Return);
        // c also handles Return but is never asked, because b handles it first; the entries carry
        // the key code as a number.
        QCOMPARE(offers, QStringList({ "a key 16777220", "b key 16777220" }));
        // A handled key does not reach the focused line edit.
        QCOMPARE(returnPressed.count(), 0);
    }

    void unhandledKeyGoesOnToTheFocusedControl_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void unhandledKeyGoesOnToTheFocusedControl()
    {
        QFETCH(int, key);
        form->b->setFocus();
        QTest::keyClick(form->b, Qt::Key(key));
        // All three targets decline, so each is asked once before the key goes on to b as an
        // ordinary press.
        QCOMPARE(offers.size(), 3);
        QCOMPARE(form->b->keysReceived, QList<int> { key });
    }

    void focusedControlHandlesTheKeyOnce()
    {
        form->b->handleKey = Qt::Key_Escape;
        form->b->setFocus();
        QTest::keyClick(form->b, Qt::Key_Escape);
        QCOMPARE(offers, QStringList({ "a key 16777216", "b key 16777216" }));
        // b handled the key when it was offered, so it must not get the same press again as an
        // ordinary key.
        QVERIFY(form->b->keysReceived.isEmpty());
    }

    void multiLineEditClaimsEnterButNotEscape()
    {
        form->c->handleKey = Qt::Key_Return;
        form->memo->setFocus();
        QTest::keyClick(form->memo, Qt::Key_Return);
        // The multi-line edit keeps Return for itself and inserts a line break, so no target is
        // asked even though c would handle it.
        QVERIFY(offers.isEmpty());
        QCOMPARE(form->memo->toPlainText(), QStringLiteral("\n"));
        QTest::keyClick(form->memo, Qt::Key_Escape);
        QCOMPARE(offers.size(), 3);
    }

    void altCharacterIsOfferedEvenFromAnEdit()
    {
        form->a->handleChar = u'v';
        form->edit->setFocus();
        QTest::keyClick(form->edit, Qt::Key_V, Qt::AltModifier);
        // a handles the Alt character, so b and c are never asked.
        QCOMPARE(offers, QStringList { "a char v" });
    }

    void plainCharacterGoesToAControlThatTakesCharacters()
    {
        form->edit->setFocus();
        QTest::keyClicks(form->edit, QStringLiteral("v "));
        QVERIFY(offers.isEmpty());
        QCOMPARE(form->edit->text(), QStringLiteral("v "));
    }

    void plainCharacterIsOfferedWhenTheFocusedControlTakesNone()
    {
        form->a->setFocus();
        QTest::keyClick(form->a, 'V');
        QCOMPARE(offers, QStringList({ "a char V", "b char V", "c char V" }));
        // FakeTarget does not take characters itself, so the character is offered to all three
        // and, none handling it, still reaches a.
        QCOMPARE(form->a->keysReceived, QList<int> { int(Qt::Key_V) });

        offers.clear();
        form->b->handleChar = u'x';
        QTest::keyClick(form->a, Qt::Key_X);
        QCOMPARE(offers, QStringList({ "a char x", "b char x" }));
        // Once b handles x, a gets no second ordinary key.
        QCOMPARE(form->a->keysReceived.size(), 1);
    }

    void controlKeysAndShortcutsAreNotCharacters()
    {
        form->a->setFocus();
        QTest::keyClick(form->a, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(form->a, Qt::Key_Tab);
        QTest::keyClick(form->a, Qt::Key_Left);
        QVERIFY(offers.isEmpty());
    }

    void otherWindowsAreNotOffered()
    {
        RoutingForm other;
        other.a->handleKey = Qt::Key_Return;
        form->edit->setFocus();
        QTest::keyClick(form->edit, Qt::Key_Return);
        // The second form has its own targets; only this form's three appear among the key offers.
        QCOMPARE(offers.filter(QStringLiteral(" key ")).size(), 3);
        QCOMPARE(other.a->keysReceived.size(), 0);
    }

    void failingTargetIsShownAndEndsTheOffer()
    {
        QStringList errors;
        // The previous presenter is kept and restored before the comparisons, which return early
        // on failure and would otherwise leave installed a presenter that captures this local
        // list.
        const auto previous = platform::ErrorDisplay::SetPresenter(
            [&](const QString& text, const QString&) { errors << text; });
        form->a->failKey = true;
        form->edit->setFocus();
        QSignalSpy returnPressed(form->edit, &QLineEdit::returnPressed);
        QTest::keyClick(form->edit, Qt::Key_Return);
        platform::ErrorDisplay::SetPresenter(previous);
        // The presenter gets the exception's message with a full stop added.
        QCOMPARE(errors, QStringList { "click failed." });
        // The throw ends the offer at a, and the edit gets no returnPressed.
        QCOMPARE(offers, QStringList { "a key 16777220" });
        QCOMPARE(returnPressed.count(), 0);
    }

    void keyThroughTheFocusIsRoutedOnce()
    {
        form->edit->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), form->edit);
        // With a null widget QTest delivers the key to the focus widget; three offers mean the key
        // was routed once, not twice.
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);
        QCOMPARE(offers.size(), 3);
    }

private:
    std::unique_ptr<RoutingForm> form;
};

QTEST_MAIN(tst_DialogKeyRouter)
#include "tst_DialogKeyRouter.moc"
