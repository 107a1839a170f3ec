/*
 * Tests platform::Canvas, which holds pen, brush, pen position and font settings and paints onto a
 * QImage only while a Canvas::Painting scope is alive. Most tests paint through Draw, which wraps
 * the steps in a Painting on a white image and turns the result into rows of characters, so whole
 * shapes compare at once. The checks cover right and bottom edges being exclusive, lines stopping
 * one pixel short, XOR and focus-rectangle inversion, and settings that outlive a painting. They
 * also cover text clipping and measuring, and equal edge widths at fractional device-pixel ratios.
 */
#include "platform/Canvas.h"

#include <QFont>
#include <QImage>
#include <QMap>
#include <QTest>
#include <functional>

using platform::Canvas;
using platform::TRect;

namespace {

// The three colours differ in every channel, so the legend in Draw can tell them apart without
// doubt.
const QRgb Paper = qRgb(255, 255, 255);
const QRgb Ink = qRgb(0, 0, 128);
const QRgb Fill = qRgb(0, 160, 0);

// Paints on a fresh paper-white image and returns it drawn as characters:
// '.' paper, 'o' ink (pen), 'b' fill (brush); anything else '?'.
QStringList Draw(Canvas& canvas, QSize size, const std::function<void()>& steps)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Paper);
    {
        // The Painting ends at the closing brace, before the image is read, so all drawing has
        // reached the image by then.
        Canvas::Painting painting(canvas, &image);
        steps();
    }
    const QMap<QRgb, QChar> legend { { Paper, u'.' }, { Ink, u'o' }, { Fill, u'b' } };
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x)
            row += legend.value(image.pixel(x, y) | 0xff000000u, u'?');
        rows << row;
    }
    return rows;
}

// Length of the first run of color met walking from start by step.
int RunOf(const QImage& image, QPoint at, QPoint step, QRgb color)
{
    // The walk first skips pixels of other colours, then counts matching ones; it returns 0 if it
    // leaves the image first. For example, walking right over "..ooo." gives 3.
    auto is = [&](QPoint p) { return (image.pixel(p) | 0xff000000u) == color; };
    while (image.rect().contains(at) && !is(at))
        at += step;
    int run = 0;
    for (; image.rect().contains(at) && is(at); at += step)
        ++run;
    return run;
}

void InkAndFill(Canvas& canvas)
{
    canvas.SetPenColor(QColor::fromRgb(Ink));
    canvas.SetBrushColor(QColor::fromRgb(Fill));
}

} // namespace

class tst_Canvas : public QObject {
    Q_OBJECT
private slots:
    void shapes_data();
    void shapes();
    void linesStopOnePixelShort_data();
    void linesStopOnePixelShort();
    void fillRectIgnoresPenBrushAndMode();
    void focusRectInvertsEveryOtherPixelAndUndoesItself();
    void xorPenInvertsWhatItCrosses();
    void settingsPersistBetweenPaintings();
    void textStaysInsideItsClip();
    void textExtentFollowsTheFont();
    void mirrorImagesMatchAtFractionalScales_data();
    void mirrorImagesMatchAtFractionalScales();
};

void tst_Canvas::shapes_data()
{
    QTest::addColumn<int>("ellipse");
    QTest::addColumn<bool>("clearBrush");
    QTest::addColumn<QStringList>("expected");

    // Rectangle(1, 1, 6, 5) covers columns 1 to 5 and rows 1 to 4: the outline in pen colour, the
    // inside in brush colour.
    QTest::newRow("rectangle: right and bottom exclusive")
        << 0 << false
        << QStringList { "........", ".ooooo..", ".obbbo..", ".obbbo..", ".ooooo..", "........" };
    QTest::newRow("rectangle with clear brush")
        << 0 << true
        << QStringList { "........", ".ooooo..", ".o...o..", ".o...o..", ".ooooo..", "........" };
    // Ellipse sizes 3 and 5 give the same 5 x 4 shape; only the four corner pixels are cut.
    QTest::newRow("round rect 3 x 3 cuts the corner pixels")
        << 3 << false
        << QStringList { "........", "..ooo...", ".obbbo..", ".obbbo..", "..ooo...", "........" };
    QTest::newRow("round rect 5 x 5 cuts the corner pixels")
        << 5 << false
        << QStringList { "........", "..ooo...", ".obbbo..", ".obbbo..", "..ooo...", "........" };
    // Even a 2 x 2 ellipse cuts the corners, and the clear brush leaves the inside as paper.
    QTest::newRow("round rect 2 x 2 outline only")
        << 2 << true
        << QStringList { "........", "..ooo...", ".o...o..", ".o...o..", "..ooo...", "........" };
}

void tst_Canvas::shapes()
{
    QFETCH(int, ellipse);
    QFETCH(bool, clearBrush);
    QFETCH(QStringList, expected);
    Canvas canvas;
    const QStringList drawn = Draw(canvas, QSize(8, 6), [&] {
        InkAndFill(canvas);
        if (clearBrush)
            canvas.SetBrushStyle(Canvas::BrushStyle::Clear);
        if (ellipse == 0)
            canvas.Rectangle(1, 1, 6, 5);
        else
            canvas.RoundRect(1, 1, 6, 5, ellipse, ellipse);
    });
    QCOMPARE(drawn, expected);
}

void tst_Canvas::linesStopOnePixelShort_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QStringList>("expected");

    // From (1, 1) to (5, 1), columns 1 to 4 are inked and the end point, column 5, is not.
    QTest::newRow("left to right")
        << QPoint(1, 1) << QPoint(5, 1) << QStringList { "......", ".oooo.", "......", "......" };
    // Drawn backwards, the line covers columns 5 down to 2 and leaves out the end point at column
    // 1.
    QTest::newRow("right to left")
        << QPoint(5, 2) << QPoint(1, 2) << QStringList { "......", "......", "..oooo", "......" };
    QTest::newRow("bottom to top")
        << QPoint(2, 3) << QPoint(2, 0) << QStringList { "......", "..o...", "..o...", "..o..." };
    // From (0, 0) to (3, 3), the line inks (0, 0), (1, 1) and (2, 2) but not (3, 3).
    QTest::newRow("diagonal") << QPoint(0, 0) << QPoint(3, 3)
                              << QStringList { "o.....", ".o....", "..o...", "......" };
    QTest::newRow("to itself draws nothing")
        << QPoint(2, 2) << QPoint(2, 2) << QStringList { "......", "......", "......", "......" };
}

void tst_Canvas::linesStopOnePixelShort()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QStringList, expected);
    Canvas canvas;
    const QStringList drawn = Draw(canvas, QSize(6, 4), [&] {
        InkAndFill(canvas);
        canvas.MoveTo(from.x(), from.y());
        canvas.LineTo(to.x(), to.y());
    });
    QCOMPARE(drawn, expected);
    // The pen still ends at the target point, even though that pixel is not drawn.
    QCOMPARE(canvas.PenPos(), to);
}

void tst_Canvas::fillRectIgnoresPenBrushAndMode()
{
    Canvas canvas;
    const QStringList drawn = Draw(canvas, QSize(5, 4), [&] {
        canvas.SetPenColor(QColor::fromRgb(Fill));
        // FillRect ignores the pen colour, the XOR mode and the clear brush. It paints solid ink
        // into TRect {1, 1, 4, 3}, which covers columns 1 to 3 and rows 1 to 2.
        canvas.SetPenMode(Canvas::PenMode::Xor);
        canvas.SetBrushStyle(Canvas::BrushStyle::Clear);
        canvas.FillRect(TRect { 1, 1, 4, 3 }, QColor::fromRgb(Ink));
        // Left and right are both 3, so this rectangle covers no pixel and must paint nothing.
        canvas.FillRect(TRect { 3, 3, 3, 4 }, QColor::fromRgb(Fill)); // empty
    });
    QCOMPARE(drawn, (QStringList { ".....", ".ooo.", ".ooo.", "....." }));
    // FillRect must leave the brush style as it was.
    QCOMPARE(canvas.GetBrushStyle(), Canvas::BrushStyle::Clear);
}

void tst_Canvas::focusRectInvertsEveryOtherPixelAndUndoesItself()
{
    Canvas canvas;
    QImage image(8, 6, QImage::Format_RGB32);
    // Inverting 253 gives 255 - 253 = 2, so inverted pixels read as rgb(2, 2, 2) and are easy to
    // tell from the background.
    image.fill(qRgb(253, 253, 253));
    {
        Canvas::Painting painting(canvas, &image);
        canvas.DrawFocusRect(TRect { 1, 1, 7, 5 });
    }
    // Around the border of columns 1 to 6 and rows 1 to 4, every other pixel is inverted; on the
    // top row these are x = 1, 3 and 5.
    const QStringList expected { "........", ".x.x.x..", "......x.", ".x......", "..x.x.x.",
        "........" };
    QStringList drawn;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y) | 0xff000000u;
            row += pixel == qRgb(2, 2, 2) ? u'x' : pixel == qRgb(253, 253, 253) ? u'.' : u'?';
        }
        drawn << row;
    }
    QCOMPARE(drawn, expected);

    {
        // A second focus rectangle at the same place inverts the same pixels back, so the image
        // must equal a plain one.
        Canvas::Painting painting(canvas, &image);
        canvas.DrawFocusRect(TRect { 1, 1, 7, 5 });
    }
    QImage plain(8, 6, QImage::Format_RGB32);
    plain.fill(qRgb(253, 253, 253));
    QCOMPARE(image, plain);
}

void tst_Canvas::xorPenInvertsWhatItCrosses()
{
    Canvas canvas;
    QImage image(4, 1, QImage::Format_RGB32);
    // XOR with white flips every bit: 0x12 becomes 0xed, 0x34 becomes 0xcb and 0x56 becomes 0xa9.
    image.fill(qRgb(0x12, 0x34, 0x56));
    {
        Canvas::Painting painting(canvas, &image);
        canvas.SetPenColor(QColor(255, 255, 255));
        canvas.SetPenMode(Canvas::PenMode::Xor);
        canvas.MoveTo(1, 0);
        // The line from x 1 to x 3 covers pixels 1 and 2 only, so pixel 3 keeps its colour.
        canvas.LineTo(3, 0);
    }
    QCOMPARE(image.pixel(0, 0) | 0xff000000u, qRgb(0x12, 0x34, 0x56));
    QCOMPARE(image.pixel(1, 0) | 0xff000000u, qRgb(0xed, 0xcb, 0xa9));
    QCOMPARE(image.pixel(2, 0) | 0xff000000u, qRgb(0xed, 0xcb, 0xa9));
    QCOMPARE(image.pixel(3, 0) | 0xff000000u, qRgb(0x12, 0x34, 0x56));
}

void tst_Canvas::settingsPersistBetweenPaintings()
{
    Canvas canvas;
    // The first painting sets the colours, the clear brush and the pen position (0, 1). The second
    // painting only calls LineTo, yet inks columns 0 to 2 of row 1.
    Draw(canvas, QSize(2, 2), [&] {
        InkAndFill(canvas);
        canvas.SetBrushStyle(Canvas::BrushStyle::Clear);
        canvas.MoveTo(0, 1);
    });
    const QStringList drawn = Draw(canvas, QSize(4, 3), [&] { canvas.LineTo(3, 1); });
    QCOMPARE(drawn, (QStringList { "....", "ooo.", "...." }));
    QCOMPARE(canvas.GetBrushStyle(), Canvas::BrushStyle::Clear);

    canvas.SetBrushColor(QColor::fromRgb(Fill));
    // Setting a brush colour makes the brush solid again.
    QCOMPARE(canvas.GetBrushStyle(), Canvas::BrushStyle::Solid);
}

void tst_Canvas::textStaysInsideItsClip()
{
    Canvas canvas;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    canvas.SetFont(font);
    const QColor background(10, 200, 30);
    // SetBrushColor sets the style back to Solid on each pass. So the second pass paints with an
    // opaque brush, although the first pass left the style Clear.
    for (bool clearBrush : { true, false }) {
        QImage image(60, 30, QImage::Format_RGB32);
        image.fill(background);
        {
            Canvas::Painting painting(canvas, &image);
            canvas.SetBrushColor(QColor(0, 0, 255));
            if (clearBrush)
                canvas.SetBrushStyle(Canvas::BrushStyle::Clear);
            // TRect {10, 8, 40, 20} spans x 10 to 39 and y 8 to 19; the loop below checks that no
            // pixel outside it changed.
            canvas.TextRect(TRect { 10, 8, 40, 20 }, 0, 0, QStringLiteral("WWWWWWWW"));
        }
        int changedInside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool inside = x >= 10 && x < 40 && y >= 8 && y < 20;
                const bool changed = image.pixelColor(x, y) != background;
                if (inside)
                    changedInside += changed;
                else
                    QVERIFY2(!changed, qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
            }
        }
        QVERIFY(changedInside > 0);
        // An opaque brush fills the text cell behind the glyphs.
        QCOMPARE(image.pixelColor(39, 8) == QColor(0, 0, 255), !clearBrush);
    }
}

void tst_Canvas::textExtentFollowsTheFont()
{
    Canvas canvas;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    canvas.SetFont(font);
    const int smallWidth = canvas.TextWidth(QStringLiteral("Save"));
    const int smallHeight = canvas.TextHeight(QStringLiteral("Save"));
    QCOMPARE(canvas.TextWidth(QString()), 0);
    QVERIFY(smallWidth > 0);
    QVERIFY(smallHeight >= 11);
    // Widths add up exactly: "SaveSave" is twice as wide as "Save".
    QCOMPARE(canvas.TextWidth(QStringLiteral("SaveSave")), 2 * smallWidth);

    font.setPixelSize(22);
    canvas.SetFont(font);
    QVERIFY(canvas.TextWidth(QStringLiteral("Save")) > smallWidth);
    QVERIFY(canvas.TextHeight(QStringLiteral("Save")) > smallHeight);
}

void tst_Canvas::mirrorImagesMatchAtFractionalScales_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::newRow("125 %") << 1.25;
    QTest::newRow("150 %") << 1.5;
    QTest::newRow("175 %") << 1.75;
    QTest::newRow("200 %") << 2.0;
}

// A shape's left and right (top and bottom) sides cover as many device
// pixels each, and rows filled one after another leave no gap.
void tst_Canvas::mirrorImagesMatchAtFractionalScales()
{
    QFETCH(qreal, scale);
    const int w = 90;
    const int h = 25;
    // The size is rounded up, so the 90 x 25 logical area fits in whole device pixels.
    QImage image(qCeil(w * scale), qCeil(h * scale), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Paper);
    const QRgb rows[] = { qRgb(200, 0, 0), qRgb(0, 0, 200) };
    Canvas canvas;
    {
        Canvas::Painting painting(canvas, &image);
        for (int y = 4; y < h - 4; ++y)
            canvas.FillRect(TRect { 4, y, w - 4, y + 1 }, QColor::fromRgb(rows[y % 2]));
        canvas.SetBrushStyle(Canvas::BrushStyle::Clear);
        canvas.SetPenColor(QColor::fromRgb(Ink));
        // The ink round rectangle is drawn at logical 1 to 89, and the green rectangle at 2 to 88
        // across and 3 to 22 down.
        canvas.RoundRect(1, 1, w - 1, h - 1, 5, 5);
        canvas.SetPenColor(QColor::fromRgb(Fill));
        canvas.Rectangle(2, 3, w - 2, h - 3);
    }
    // At 1.25, for example, 90 * 1.25 = 112.5 rounds to 113, so right is 112, and 25 * 1.25 =
    // 31.25 rounds to 31, so bottom is 30.
    const int right = qRound(w * scale) - 1;
    const int bottom = qRound(h * scale) - 1;
    const int midX = right / 2;
    const int midY = bottom / 2;
    for (const QRgb color : { Ink, Fill }) {
        // Runs from the left and right edges along the middle row, and from the top and bottom
        // along the middle column, must be equally long for each outline colour.
        QCOMPARE(RunOf(image, QPoint(0, midY), QPoint(1, 0), color),
            RunOf(image, QPoint(right, midY), QPoint(-1, 0), color));
        QCOMPARE(RunOf(image, QPoint(midX, 0), QPoint(0, 1), color),
            RunOf(image, QPoint(midX, bottom), QPoint(0, -1), color));
    }
    // The ink outline must cover at least one device pixel at every scale.
    QVERIFY(RunOf(image, QPoint(0, midY), QPoint(1, 0), Ink) >= 1);

    // Down the middle columns, between the green outline's top and bottom,
    // the filled rows meet without a gap.
    auto colorAt = [&](int x, int y) { return image.pixel(x, y) | 0xff000000u; };
    for (int x = right / 3; x < 2 * right / 3; ++x) {
        // For each middle column, the walk steps down past the top green edge and up past the
        // bottom one; the span between them must hold only the two fill colours.
        int y = 0;
        while (y < bottom && colorAt(x, y) != Fill)
            ++y;
        while (y < bottom && colorAt(x, y) == Fill)
            ++y;
        int end = bottom;
        while (end > y && colorAt(x, end) != Fill)
            --end;
        while (end > y && colorAt(x, end) == Fill)
            --end;
        // A span longer than 10 pixels shows that both green edges were found and the walk did not
        // stop early.
        QVERIFY(end - y > 10);
        for (; y <= end; ++y)
            QVERIFY2(colorAt(x, y) == rows[0] || colorAt(x, y) == rows[1],
                qPrintable(QStringLiteral("gap at %1,%2").arg(x).arg(y)));
    }
}

QTEST_MAIN(tst_Canvas)
#include "tst_canvas.moc"
