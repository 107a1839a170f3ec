/*
 * Checks platform::ComboBox: adding items and setting text, inline completion, the drop-down list,
 * and what assistive technology is told. Each test except the last uses a fresh box that init
 * fills with the text "default" and four items. The text and the chosen item are kept apart.
 * SetText clears the choice, adding items leaves the text alone, and text typed by the user never
 * becomes an item. Tests that type or open the list show the box first and wait for it to be
 * exposed.
 */
#include "platform/AccessibleNames.h"
#include "platform/ComboBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using platform::ComboBox;

class tst_ComboBox : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // cleanup deletes this box after each test.
        combo = std::make_unique<ComboBox>();
        combo->SetText(QStringLiteral("default"));
        for (const char* item : { "PvP", "RP", "Normal", "RPPvP" })
            combo->AddItem(QString::fromLatin1(item));
    }
    void cleanup() { combo.reset(); }

    void addingItemsKeepsTheTextAndSelectsNothing()
    {
        QCOMPARE(combo->count(), 4);
        // No item is chosen, though the text is set.
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->Text(), QStringLiteral("default"));
        QCOMPARE(combo->itemText(3), QStringLiteral("RPPvP"));
    }

    // The drop-down list is built when it first drops down, and shows the
    // items in the font the box was given before.
    void listDropsDownInTheBoxFont()
    {
        QFont font(QStringLiteral("Comic Sans MS"));
        font.setPixelSize(16);
        combo->setFont(font);
        combo->show();
        QVERIFY(QTest::qWaitForWindowExposed(combo.get()));
        // The list is built at this first drop-down and must take the font set before it.
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        QCOMPARE(combo->view()->font(), combo->font());
        QCOMPARE(combo->view()->model()->rowCount(), 4);
        combo->hidePopup();
    }

    void settingTheTextSelectsNoItem()
    {
        // Choosing an item sets the text. SetText then clears the choice, even though "RP" equals
        // an item.
        combo->setCurrentIndex(2);
        QCOMPARE(combo->Text(), QStringLiteral("Normal"));
        combo->SetText(QStringLiteral("RP"));
        QCOMPARE(combo->Text(), QStringLiteral("RP"));
        QCOMPARE(combo->currentIndex(), -1);
    }

    // Keys reach the text part through the box when it has the focus, or
    // directly.
    void typingCompletesInlineFromTheFirstMatchingItem_data()
    {
        QTest::addColumn<bool>("throughTheBox");
        QTest::newRow("through the box") << true;
        QTest::newRow("to the text part") << false;
    }
    void typingCompletesInlineFromTheFirstMatchingItem()
    {
        QFETCH(bool, throughTheBox);
        combo->show();
        QVERIFY(QTest::qWaitForWindowExposed(combo.get()));
        // Selecting everything lets the typed text replace "default".
        combo->lineEdit()->selectAll();
        QTest::keyClicks(throughTheBox ? static_cast<QWidget*>(combo.get()) : combo->lineEdit(),
            QStringLiteral("No"));
        QCOMPARE(combo->Text(), QStringLiteral("Normal"));
        // The completed part stays selected, so the next key replaces it.
        QCOMPARE(combo->lineEdit()->selectedText(), QStringLiteral("rmal"));

        combo->lineEdit()->selectAll();
        // R completes to RP, the first item starting with it, not RPPvP. Typing P over the
        // selection leaves RP.
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("RP"));
        QCOMPARE(combo->Text(), QStringLiteral("RP"));
    }

    void typedTextIsNeverInserted()
    {
        combo->show();
        QVERIFY(QTest::qWaitForWindowExposed(combo.get()));
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("Arena"));
        // Return must not add "Arena" as a fifth item.
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(combo->count(), 4);
        QCOMPARE(combo->Text(), QStringLiteral("Arena"));
    }

    // A combo box is announced by its label, with its text as the value,
    // not by its text as Qt does on this platform; its text part carries
    // the same name. The press action opens and closes the list.
    void assistiveTechnologyNamesItByItsLabel()
    {
        QWidget window;
        auto* label = new QLabel(QStringLiteral("Packet Cmpression "), &window);
        auto* box = new ComboBox(&window);
        box->move(0, 30);
        box->SetText(QStringLiteral("1 ;; Normal"));
        box->AddItem(QStringLiteral("0 ;; Fast"));
        label->setBuddy(box);
        // Names each buddied control after its label; the label's trailing space does not reach
        // the name.
        platform::AccessibleNames::NameAfterLabels(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        QCOMPARE(accessible->role(), QAccessible::ComboBox);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Packet Cmpression"));
        QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("1 ;; Normal"));
        const auto labels = accessible->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[0].first->object(), label);

        // Child 0 is the list view and child 1 the text part.
        QCOMPARE(accessible->childCount(), 2);
        QAccessibleInterface* text = accessible->child(1);
        QCOMPARE(text->object(), box->lineEdit());
        QCOMPARE(text->text(QAccessible::Name), QStringLiteral("Packet Cmpression"));
        QCOMPARE(accessible->indexOfChild(text), 1);
        QCOMPARE(accessible->child(0)->object(), box->view());

        QAccessibleActionInterface* actions = accessible->actionInterface();
        // Pressing twice opens the list and then closes it, and the text must stay as it was.
        actions->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(box->view()->isVisible());
        actions->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(!box->view()->isVisible());
        QCOMPARE(box->Text(), QStringLiteral("1 ;; Normal"));
    }

private:
    std::unique_ptr<ComboBox> combo;
};

QTEST_MAIN(tst_ComboBox)
#include "tst_ComboBox.moc"
