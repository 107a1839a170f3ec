#include "platform/ComboBox.h"

#include <QLineEdit>
#include <QtTest>

using platform::ComboBox;

class tst_ComboBox : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        combo = std::make_unique<ComboBox>();
        combo->SetText(QStringLiteral("default"));
        for (const char* item : { "PvP", "RP", "Normal", "RPPvP" })
            combo->AddItem(QString::fromLatin1(item));
    }
    void cleanup() { combo.reset(); }

    void addingItemsKeepsTheTextAndSelectsNothing()
    {
        QCOMPARE(combo->count(), 4);
        QCOMPARE(combo->currentIndex(), -1);
        QCOMPARE(combo->Text(), QStringLiteral("default"));
        QCOMPARE(combo->itemText(3), QStringLiteral("RPPvP"));
    }

    void settingTheTextSelectsNoItem()
    {
        combo->setCurrentIndex(2);
        QCOMPARE(combo->Text(), QStringLiteral("Normal"));
        combo->SetText(QStringLiteral("RP"));
        QCOMPARE(combo->Text(), QStringLiteral("RP"));
        QCOMPARE(combo->currentIndex(), -1);
    }

    void typingCompletesInlineFromTheFirstMatchingItem()
    {
        combo->show();
        QVERIFY(QTest::qWaitForWindowExposed(combo.get()));
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("No"));
        QCOMPARE(combo->Text(), QStringLiteral("Normal"));
        QCOMPARE(combo->lineEdit()->selectedText(), QStringLiteral("rmal"));

        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("RP"));
        QCOMPARE(combo->Text(), QStringLiteral("RP"));
    }

    void typedTextIsNeverInserted()
    {
        combo->show();
        QVERIFY(QTest::qWaitForWindowExposed(combo.get()));
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("Arena"));
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(combo->count(), 4);
        QCOMPARE(combo->Text(), QStringLiteral("Arena"));
    }

private:
    std::unique_ptr<ComboBox> combo;
};

QTEST_MAIN(tst_ComboBox)
#include "tst_ComboBox.moc"
