/*
 * Checks DrawGradient pixel by pixel, along with the small rectangle and min/max helpers from the
 * same header. Each data row gives a rectangle, two colours, a style and a band count, plus the
 * expected colours at chosen positions along the gradient. Bands are the extent divided by the
 * band count. Any leftover rows or columns form a strip in the last band's colour. drawGradient
 * paints on a background-filled image and checks three things: pixels outside the rectangle are
 * untouched, each listed run has its colour, and each band is uniform across the other axis.
 */
#include "controls/XPGraphUtil.h"

#include <QImage>
#include <QTest>
#include <vector>

using platform::TRect;

namespace {

// A colour no row draws with, so any pixel that keeps it was not painted.
const QRgb Background = qRgb(1, 2, 3);
const QColor Light(253, 253, 253);
const QColor Lavender(205, 204, 223);
const QColor Black(0, 0, 0);
const QColor Orange(250, 100, 50);

// Expected colour of the pixels first..last along the gradient's extent,
// counted from the rectangle's top (or left) edge.
struct Run {
    int First;
    int Last;
    QColor Color;
};
using Runs = std::vector<Run>;

} // namespace

Q_DECLARE_METATYPE(TRect)
Q_DECLARE_METATYPE(Runs)

class tst_XPGraphUtil : public QObject {
    Q_OBJECT
private slots:
    void drawGradient_data();
    void drawGradient();
    void leavesTheBrushAndSetsThePen();
    void smallRoutines();
};

void tst_XPGraphUtil::drawGradient_data()
{
    QTest::addColumn<TRect>("rect");
    QTest::addColumn<QColor>("start");
    QTest::addColumn<QColor>("end");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("bandCount");
    QTest::addColumn<Runs>("runs");

    // 17 rows in 8 bands gives two rows per band, and the leftover row 16 takes the last band's
    // colour. Band 1 adds 1/7 of the difference (-48,-49,-30) to Light and rounds, giving
    // 246,246,249.
    const TRect face { 4, 4, 50, 21 };
    QTest::newRow("8 bands over 17 rows, remainder strip")
        << face << Light << Lavender << int(gsTopToBottom) << 8
        << Runs { { 0, 1, Light }, { 2, 3, QColor(246, 246, 249) }, { 8, 9, QColor(226, 225, 236) },
               { 14, 15, Lavender }, { 16, 16, Lavender } };
    // 14 rows in 7 bands, two rows each. Band 3 is halfway: green's step of -24.5 rounds to -25,
    // giving 228.
    QTest::newRow("7 bands over 14 rows, half rounds away from zero")
        << TRect { 4, 4, 50, 18 } << Light << Lavender << int(gsTopToBottom) << 7
        << Runs { { 0, 1, Light }, { 6, 7, QColor(229, 228, 238) }, { 12, 13, Lavender } };
    // 17 rows in 12 bands gives one row each, leaving rows 12 to 16 as a strip. Bottom to top puts
    // the end colour at row 0, and the strip keeps row 11's start colour.
    QTest::newRow("12 bands bottom to top, 5 row strip")
        << face << Light << Lavender << int(gsBottomToTop) << 12
        << Runs { { 0, 0, Lavender }, { 11, 11, Light }, { 12, 16, Light } };
    // Six columns cannot hold 200 bands, so each column is its own band, stepping by a fifth of
    // the difference: (50,20,10).
    QTest::newRow("one band per column when asked for more")
        << TRect { 4, 4, 10, 20 } << Black << Orange << int(gsLeftToRight) << 200
        << Runs { { 0, 0, Black }, { 1, 1, QColor(50, 20, 10) }, { 2, 2, QColor(100, 40, 20) },
               { 3, 3, QColor(150, 60, 30) }, { 4, 4, QColor(200, 80, 40) }, { 5, 5, Orange } };
    // The order reverses, so column 0 has the end colour and column 5 the start colour.
    QTest::newRow("right to left starts with the end colour")
        << TRect { 4, 4, 10, 20 } << Black << Orange << int(gsRightToLeft) << 255
        << Runs { { 0, 0, Orange }, { 1, 1, QColor(200, 80, 40) }, { 4, 4, QColor(50, 20, 10) },
               { 5, 5, Black } };
    // Seven columns in 3 bands gives two each, with the middle band halfway at 125,50,25. The
    // leftover column 6 keeps the end colour.
    QTest::newRow("left to right remainder column")
        << TRect { 2, 3, 9, 5 } << Black << Orange << int(gsLeftToRight) << 3
        << Runs { { 0, 1, Black }, { 2, 3, QColor(125, 50, 25) }, { 4, 5, Orange },
               { 6, 6, Orange } };
    // In every style, band counts 0 and 1 fill the whole rectangle with the start colour.
    for (int style : { 0, 1, 2, 3 }) {
        for (int count : { 0, 1 }) {
            QTest::addRow("band count %d, style %d: start colour only", count, style)
                << face << Light << Lavender << style << count << Runs { { 0, 16, Light } };
        }
    }
    // With one pixel along the extent, eight bands are each zero long, so only the strip is drawn.
    // Its colour is the last band's: the end colour for styles 0 and 2, the start colour for 1 and
    // 3.
    const QColor lastBand[] = { Lavender, Light, Lavender, Light };
    for (int style : { 0, 1, 2, 3 }) {
        const bool vertical = style < 2;
        QTest::addRow("extent of one pixel, style %d: strip only", style)
            << (vertical ? TRect { 4, 4, 50, 5 } : TRect { 4, 4, 5, 21 }) << Light << Lavender
            << style << 8 << Runs { { 0, 0, lastBand[style] } };
    }
    // Zero width, a bottom above the top, and zero height must each leave the image untouched,
    // whatever the band count.
    QTest::newRow("empty: no width")
        << TRect { 10, 4, 10, 21 } << Light << Lavender << 0 << 8 << Runs {};
    QTest::newRow("empty: upside down")
        << TRect { 4, 21, 50, 4 } << Light << Lavender << 0 << 8 << Runs {};
    QTest::newRow("empty, band count 0")
        << TRect { 4, 4, 50, 4 } << Light << Lavender << 0 << 0 << Runs {};
}

// Every pixel of the image: inside the rectangle the colour its position
// along the extent calls for (uniform across the other axis), outside it the
// untouched background.
void tst_XPGraphUtil::drawGradient()
{
    QFETCH(TRect, rect);
    QFETCH(QColor, start);
    QFETCH(QColor, end);
    QFETCH(int, style);
    QFETCH(int, bandCount);
    QFETCH(Runs, runs);

    // Larger than every test rectangle, so the check also covers the pixels around it.
    QImage image(60, 30, QImage::Format_RGB32);
    image.fill(Background);
    platform::Canvas canvas;
    {
        // Binds the canvas to the image only within this scope; leaving the scope ends the
        // painting before any pixel is read.
        platform::Canvas::Painting painting(canvas, &image);
        DrawGradient(canvas, rect, start, end, TGradientStyle(style), std::uint8_t(bandCount));
    }

    const bool vertical = style == gsTopToBottom || style == gsBottomToTop;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const QString where = QStringLiteral("pixel %1,%2").arg(x).arg(y);
            if (rect.IsEmpty() || x < rect.Left || x >= rect.Right || y < rect.Top
                || y >= rect.Bottom) {
                // Empty rectangles and everything outside the rectangle keep the background.
                QVERIFY2(pixel == QColor::fromRgb(Background), qPrintable(where));
                continue;
            }
            const int along = vertical ? y - rect.Top : x - rect.Left;
            for (const Run& run : runs) {
                // Runs name only some positions; pixels between them are checked only for being
                // uniform across their band.
                if (along >= run.First && along <= run.Last)
                    QVERIFY2(pixel == run.Color,
                        qPrintable(where + QStringLiteral(": ") + pixel.name()
                            + QStringLiteral(" not ") + run.Color.name()));
            }
            // The first pixel of this band across the other axis: its column at the left edge, or
            // its row at the top edge.
            const QColor first
                = vertical ? image.pixelColor(rect.Left, y) : image.pixelColor(x, rect.Top);
            QVERIFY2(
                pixel == first, qPrintable(where + QStringLiteral(" differs across its band")));
        }
    }
}

// DrawGradient must restore the brush colour and style. It leaves the pen solid in copy mode,
// whatever it was before.
void tst_XPGraphUtil::leavesTheBrushAndSetsThePen()
{
    QImage image(10, 10, QImage::Format_RGB32);
    platform::Canvas canvas;
    canvas.SetBrushColor(QColor(1, 2, 3));
    canvas.SetBrushStyle(platform::Canvas::BrushStyle::Clear);
    canvas.SetPenStyle(platform::Canvas::PenStyle::Clear);
    canvas.SetPenMode(platform::Canvas::PenMode::Xor);
    {
        platform::Canvas::Painting painting(canvas, &image);
        DrawGradient(canvas, TRect { 0, 0, 10, 10 }, Light, Lavender, gsTopToBottom, 4);
    }
    QCOMPARE(canvas.BrushColor(), QColor(1, 2, 3));
    QCOMPARE(canvas.GetBrushStyle(), platform::Canvas::BrushStyle::Clear);
    QCOMPARE(canvas.GetPenStyle(), platform::Canvas::PenStyle::Solid);
    QCOMPARE(canvas.GetPenMode(), platform::Canvas::PenMode::Copy);
}

void tst_XPGraphUtil::smallRoutines()
{
    QCOMPARE(Max(-3, 2), 2);
    QCOMPARE(Min(-3, 2), -3);
    QCOMPARE(RectHeight(TRect { 4, 4, 71, 21 }), 17);
    QCOMPARE(RectWidth(TRect { 4, 4, 71, 21 }), 67);
    // Width is Right minus Left with no clamping, so a reversed rectangle gives -6.
    QCOMPARE(RectWidth(TRect { 10, 0, 4, 0 }), -6);
}

QTEST_MAIN(tst_XPGraphUtil)
#include "tst_xpgraphutil.moc"
