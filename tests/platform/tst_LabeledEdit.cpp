/*
 * Checks that LabeledEdit keeps its caption in a separate QLabel on the edit's own parent. The
 * label sits above the edit, is as wide as its text and follows the edit's moves, font, visibility
 * and enabled state. Assistive technology sees the label as the edit's label, and the label is
 * destroyed with the edit.
 */
#include "platform/LabeledEdit.h"

#include <QAccessible>
#include <QtTest>

using platform::LabeledEdit;

class tst_LabeledEdit : public QObject {
    Q_OBJECT
private slots:
    void labelSitsAboveAndFollowsTheEdit()
    {
        QWidget box;
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPixelSize(11);
        box.setFont(font);
        auto* edit = new LabeledEdit(&box);
        edit->setGeometry(8, 80, 201, 31);
        edit->setLabelText(QStringLiteral("Extra Logon Workers"));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));

        QLabel* label = edit->Label();
        QVERIFY(label);
        QCOMPARE(label->parentWidget(), &box);
        const int width = label->fontMetrics().horizontalAdvance(edit->LabelText());
        // The label is 23 high and ends 3 pixels above the edit, so its top is 80 - 3 - 23 = 54.
        // Its left matches the edit and its width is the text's advance.
        QCOMPARE(label->geometry(), QRect(8, 80 - 3 - 23, width, 23));
        QCOMPARE(label->text(), QStringLiteral("Extra Logon Workers"));
        QVERIFY(label->isVisible());

        edit->move(20, 136);
        // After a move the same 26-pixel offset (3 + 23) holds: 136 - 26 = 110.
        QCOMPARE(label->geometry().topLeft(), QPoint(20, 136 - 26));

        font.setPixelSize(22);
        box.setFont(font);
        // The parent's new font reaches the label, and the label's width is recomputed from the
        // new metrics.
        QCOMPARE(label->width(), QFontMetrics(font).horizontalAdvance(edit->LabelText()));

        edit->hide();
        QVERIFY(!label->isVisible());
        edit->show();
        QVERIFY(label->isVisible());
        edit->setEnabled(false);
        QVERIFY(!label->isEnabled());
    }

    // Assistive technology announces the edit by its caption, without the
    // blank a caption may end in, and reports the label as its label.
    void isAnnouncedByItsCaption()
    {
        QWidget box;
        auto* edit = new LabeledEdit(&box);
        edit->setLabelText(QStringLiteral("Cretures "));
        edit->setText(QStringLiteral("default"));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Cretures"));
        QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("default"));
        const auto labels = accessible->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        // The label relation must point at the same QLabel that Label() returns.
        QCOMPARE(labels[0].first->object(), edit->Label());
    }

    void labelGoesWithTheEdit()
    {
        QWidget box;
        QPointer<QLabel> label;
        {
            auto* edit = new LabeledEdit(&box);
            edit->setLabelText(QStringLiteral("Creature Template"));
            label = edit->Label();
            QVERIFY(label);
            delete edit;
        }
        // QPointer becomes null once its QLabel is destroyed. This proves that deleting the edit
        // deletes the label, although the label's parent is the box.
        QVERIFY(!label);
    }
};

QTEST_MAIN(tst_LabeledEdit)
#include "tst_LabeledEdit.moc"
