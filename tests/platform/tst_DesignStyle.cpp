/*
 * Checks that DesignStyle lays out controls in the sizes and fonts the windows were designed with.
 * Combo boxes must show their longest text whole and still open their list from the drop-down
 * button. A group box caption must sit on the frame's top line and break it. Font substitutes and
 * the style are installed once, in that order, for every test. The measurements are taken from the
 * shown widgets, through ShownTextWidth and the style's sub-control rectangles.
 */
#include "ComboText.h"
#include "platform/ComboBox.h"
#include "platform/DesignStyle.h"
#include "platform/FontSubstitutes.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QStyleOptionGroupBox>
#include <QtTest>

namespace {

QFont DesignFont(const QString& family, int pixels)
{
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

} // namespace

class tst_DesignStyle : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Installed before the style, so design font names map to available fonts in every test.
        platform::FontSubstitutes::Install();
        QApplication::setStyle(new platform::DesignStyle);
    }

    // The longest texts the windows' combo boxes hold, in their designed
    // sizes and fonts.
    void comboBoxShowsItsTextWhole_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("text");
        const QString sans = QStringLiteral("MS Sans Serif");
        const QString comic = QStringLiteral("Comic Sans MS");
        // Each row gives the font family, the pixel size, the box's designed size and the longest
        // text it holds.
        QTest::newRow("Days") << sans << 11 << QSize(57, 21) << "21 Day";
        QTest::newRow("Days, 14") << sans << 11 << QSize(57, 21) << "14 Day";
        QTest::newRow("Hours") << sans << 11 << QSize(57, 21) << "Hours";
        QTest::newRow("Mins") << sans << 11 << QSize(49, 21) << "Mins";
        QTest::newRow("GM") << sans << 11 << QSize(65, 21) << "0";
        QTest::newRow("Typ_Sel") << comic << 16 << QSize(113, 31) << "default";
        QTest::newRow("PCL") << comic << 16 << QSize(137, 31) << "2 ;; Maximum";
    }
    void comboBoxShowsItsTextWhole()
    {
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(QSize, size);
        QFETCH(QString, text);
        QWidget window;
        window.resize(200, 60);
        auto* combo = new platform::ComboBox(&window);
        combo->setFont(DesignFont(family, pixels));
        combo->setGeometry(QRect(QPoint(8, 8), size));
        combo->AddItem(text);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Chosen from the list: the cursor stands behind the text.
        combo->setCurrentIndex(0);
        QCOMPARE(combo->Text(), text);
        const int width = combo->fontMetrics().horizontalAdvance(text);
        // One pixel less than the text's advance is allowed. ShownTextWidth is called again only
        // to build the failure message.
        QVERIFY2(ShownTextWidth(*combo) >= width - 1,
            qPrintable(
                QStringLiteral("shows %1 of %2 pixels").arg(ShownTextWidth(*combo)).arg(width)));
        // The drop-down button still opens the list.
        const QPoint button(size.width() - 5, size.height() / 2);
        // Five pixels in from the right edge, at half the height, falls on the drop-down button.
        QTest::mouseClick(combo, Qt::LeftButton, {}, button);
        QTRY_VERIFY(combo->view()->isVisible());
        combo->hidePopup();
    }

    // The caption stands eight pixels from the left on the frame's top
    // line, which runs through its middle and stops at it.
    void groupBoxCaptionSitsOnTheFrameLine()
    {
        QWidget window;
        window.resize(300, 200);
        auto* box = new QGroupBox(QStringLiteral("Directorys"), &window);
        box->setFont(DesignFont(QStringLiteral("Comic Sans MS"), 16));
        box->setGeometry(10, 10, 250, 150);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Filled as the group box itself would fill it, so subControlRect returns the positions
        // used for painting.
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label = box->style()->subControlRect(
            QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        const QRect frame = box->style()->subControlRect(
            QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box);
        QCOMPARE(label.topLeft(), QPoint(8, 0));
        QVERIFY(label.width() >= box->fontMetrics().horizontalAdvance(box->title()));
        // To within one pixel, the frame's top line runs through the middle of the caption.
        QVERIFY(qAbs(frame.top() - label.center().y()) <= 1);

        const QImage look = box->grab().toImage();
        // Three pixels in from the left the top line is drawn; it must differ from the background
        // to be seen.
        const QColor line = look.pixelColor(3, frame.top());
        const QColor background = box->palette().color(QPalette::Window);
        QVERIFY(line != background);
        // Four pixels past the caption's right edge, the line continues.
        QCOMPARE(look.pixelColor(label.right() + 4, frame.top()), line);
        // Where the caption stands, the line is not drawn.
        QCOMPARE(look.pixelColor(label.left(), frame.top()), background);
        // Above the line, left of the caption, is the box's background.
        QCOMPARE(look.pixelColor(3, frame.top() - 2), background);
        // The left side of the frame, 20 pixels below the top line, is drawn in the same colour.
        QCOMPARE(look.pixelColor(frame.left(), frame.top() + 20), line);
    }
};

QTEST_MAIN(tst_DesignStyle)
#include "tst_DesignStyle.moc"
