/*
 * Draws shapes, lines, focus dots and single pixels by building regions of whole control pixels
 * and filling them through one painter, so results follow integer raster rules instead of
 * antialiased paths. A Painting object binds the device, a QPainter and the DeviceGrid for one
 * paint pass, and each public drawing call returns without drawing while no Painting is active.
 * Every fill goes through FillRegion, which picks the composition for the pen mode and snaps each
 * rectangle through the grid when the scale is fractional. Text is the exception: it is drawn
 * directly by the painter under a snapped clip.
 */
#include "platform/Canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

// Copy maps to Source so the colour replaces the destination instead of blending with it; the
// return after the switch also covers any value outside the enum.
QPainter::CompositionMode CompositionFor(Canvas::PenMode mode)
{
    switch (mode) {
    case Canvas::PenMode::Xor:
        return QPainter::RasterOp_SourceXorDestination;
    case Canvas::PenMode::Not:
        return QPainter::RasterOp_NotDestination;
    case Canvas::PenMode::Copy:
        break;
    }
    return QPainter::CompositionMode_Source;
}

// Horizontal extent, in ellipse offsets, of each row of a quarter ellipse
// with integer radii, as the midpoint algorithm steps along it. Index y
// (0..radiusY) holds the smallest and largest x offset plotted on that row.
struct RowSpan {
    int MinX = -1;
    int MaxX = -1;
};

// Midpoint ellipse algorithm: the first loop runs while the slope is shallow (dx < dy), stepping x
// each time and y only when d1 is not negative; the second steps y each time down to row 0 and x
// only when d2 is not positive. With radii 1 and 1 this yields row 1 = {0,0} and row 0 = {1,1};
// with both radii 0 the first loop is skipped and row 0 = {0,0}, which is the square-corner case.
std::vector<RowSpan> QuarterEllipse(int radiusX, int radiusY)
{
    std::vector<RowSpan> rows(std::size_t(radiusY) + 1);
    auto plot = [&rows](int x, int y) {
        RowSpan& row = rows[std::size_t(y)];
        // MinX of -1 marks a row not yet plotted, so the first plot on a row sets both ends.
        if (row.MinX < 0 || x < row.MinX)
            row.MinX = x;
        row.MaxX = std::max(row.MaxX, x);
    };
    const double a2 = double(radiusX) * radiusX;
    const double b2 = double(radiusY) * radiusY;
    int x = 0;
    int y = radiusY;
    double dx = 0;
    double dy = 2 * a2 * y;
    double d1 = b2 - a2 * radiusY + a2 / 4;
    while (dx < dy) {
        plot(x, y);
        ++x;
        dx += 2 * b2;
        if (d1 < 0) {
            d1 += dx + b2;
        } else {
            --y;
            dy -= 2 * a2;
            d1 += dx - dy + b2;
        }
    }
    double d2 = b2 * (x + 0.5) * (x + 0.5) + a2 * (y - 1) * (y - 1) - a2 * b2;
    while (y >= 0) {
        plot(x, y);
        --y;
        dy -= 2 * a2;
        if (d2 > 0) {
            d2 += a2 - dy;
        } else {
            ++x;
            dx += 2 * b2;
            d2 += dx - dy + a2;
        }
    }
    return rows;
}

} // namespace

Canvas::Painting::Painting(Canvas& canvas, QPaintDevice* device)
    : canvas_(canvas)
{
    canvas_.device_ = device;
    canvas_.painter_ = std::make_unique<QPainter>(device);
    canvas_.painter_->setRenderHint(QPainter::Antialiasing, false);
    // A widget measures itself in its own pixels, an image in device pixels,
    // rounded up to whole ones.
    const qreal ratio = device->devicePixelRatio();
    // The 1e-9 keeps a division that should be whole from flooring one short, e.g. a 300 pixel
    // image at ratio 1.5 gives 200, not 199.
    const QSize size = device->devType() == QInternal::Widget
        ? QSize(device->width(), device->height())
        : QSize(qFloor(device->width() / ratio + 1e-9), qFloor(device->height() / ratio + 1e-9));
    canvas_.grid_ = DeviceGrid(canvas_.painter_->deviceTransform(), size);
}

// The painter is destroyed first so painting ends while the device is still recorded; with
// painter_ null afterwards every drawing call becomes a no-op.
Canvas::Painting::~Painting()
{
    canvas_.painter_.reset();
    canvas_.device_ = nullptr;
    canvas_.grid_ = DeviceGrid();
}

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

void Canvas::SetBrushColor(const QColor& color)
{
    brushColor_ = color;
    brushStyle_ = BrushStyle::Solid;
}

// Dereferences without a check, so callers must already have tested painter_.
QPainter& Canvas::Painter()
{
    return *painter_;
}

void Canvas::FillRegion(const QRegion& region, const QColor& color, PenMode mode)
{
    QPainter& painter = Painter();
    painter.setCompositionMode(CompositionFor(mode));
    for (const QRect& rect : region)
        FillSnapped(painter, rect, color);
    // SourceOver is put back so no pen mode carries into later drawing, such as TextRect's
    // background fill and text.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void Canvas::FillSnapped(QPainter& painter, const QRect& rect, const QColor& color)
{
    if (grid_.IsWhole()) {
        painter.fillRect(rect, color);
        return;
    }
    // At a fractional scale a rectangle may snap to nothing; an empty result is skipped.
    const QRectF snapped = grid_.Snap(rect);
    if (!snapped.isEmpty())
        painter.fillRect(snapped, color);
}

void Canvas::Rectangle(int left, int top, int right, int bottom)
{
    Shape(left, top, right, bottom, 0, 0);
}

void Canvas::RoundRect(
    int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight)
{
    // Ellipse sizes are diameters; integer halving turns a width of 7 into a radius of 3.
    Shape(left, top, right, bottom, ellipseWidth / 2, ellipseHeight / 2);
}

// One pixel wide outline and its inside, row by row. Corner rows take their
// left run from the quarter ellipse; the right half mirrors the left.
void Canvas::Shape(int left, int top, int right, int bottom, int radiusX, int radiusY)
{
    // Nothing is drawn for an empty or inverted rectangle, or outside a painting.
    if (!painter_ || right <= left || bottom <= top)
        return;
    const int width = right - left;
    const int height = bottom - top;
    // Leaves room for both corners on a side, e.g. width 10 allows radiusX of at most 4.
    radiusX = std::clamp(radiusX, 0, (width - 1) / 2);
    radiusY = std::clamp(radiusY, 0, (height - 1) / 2);
    // Square corners unless both radii are positive, so a corner is never a flat half ellipse.
    if (radiusX == 0 || radiusY == 0)
        radiusX = radiusY = 0;
    const std::vector<RowSpan> corner = QuarterEllipse(radiusX, radiusY);

    QRegion outline;
    QRegion inside;
    // Reflects a column across the vertical centre, e.g. left 0 and right 10 map 2 to 7.
    auto mirror = [left, right](int x) { return right - 1 - (x - left); };
    for (int row = 0; row < height; ++row) {
        // Rows count from the nearer of top and bottom, so both corner pairs read the same table.
        const int fromEdge = std::min(row, height - 1 - row);
        int runStart = left;
        int runEnd = left;
        if (fromEdge < radiusY) {
            // The outermost row (fromEdge 0) reads rows[radiusY], the tip of the ellipse with the
            // smallest offsets; outside the corner rows the run is just the left column.
            const RowSpan& span = corner[std::size_t(radiusY - fromEdge)];
            runStart = left + radiusX - span.MaxX;
            runEnd = left + radiusX - span.MinX;
        }
        const int y = top + row;
        // Top and bottom rows, and rows whose left run touches its mirror, become one outline run
        // with no inside; at width 2 every row is a single run, while width 3 leaves one inside
        // pixel.
        if (fromEdge == 0 || runEnd + 1 >= mirror(runEnd)) {
            outline += QRect(runStart, y, mirror(runStart) - runStart + 1, 1);
            continue;
        }
        outline += QRect(runStart, y, runEnd - runStart + 1, 1);
        outline += QRect(mirror(runEnd), y, runEnd - runStart + 1, 1);
        inside += QRect(runEnd + 1, y, mirror(runEnd) - runEnd - 1, 1);
    }
    // The brush also draws in the pen mode; outline and inside never overlap, so in Xor mode no
    // pixel is inverted twice.
    if (brushStyle_ == BrushStyle::Solid)
        FillRegion(inside, brushColor_, penMode_);
    if (penStyle_ == PenStyle::Solid)
        FillRegion(outline, penColor_, penMode_);
}

void Canvas::LineTo(int x, int y)
{
    const QPoint from = penPos_;
    penPos_ = QPoint(x, y);
    // The pen position moves even when nothing is drawn.
    if (!painter_ || penStyle_ == PenStyle::Clear)
        return;
    // Bresenham from the start point, stopping before the end point.
    QRegion pixels;
    const int stamp = penWidth_;
    // Centres odd widths on the line, e.g. width 3 covers px-1..px+1; even widths extend one more
    // pixel to the right and down.
    const int offset = (stamp - 1) / 2;
    int px = from.x();
    int py = from.y();
    const int dx = std::abs(x - px);
    const int dy = -std::abs(y - py);
    const int stepX = px < x ? 1 : -1;
    const int stepY = py < y ? 1 : -1;
    int error = dx + dy;
    // The end point is never stamped, and a line to the pen position itself draws nothing; stamps
    // gather in one region, so overlaps merge and Xor inverts each pixel once.
    while (px != x || py != y) {
        pixels += QRect(px - offset, py - offset, stamp, stamp);
        const int twice = 2 * error;
        // Both tests can pass on one step, giving a diagonal move.
        if (twice >= dy) {
            error += dy;
            px += stepX;
        }
        if (twice <= dx) {
            error += dx;
            py += stepY;
        }
    }
    FillRegion(pixels, penColor_, penMode_);
}

void Canvas::FillRect(const TRect& rect, const QColor& color)
{
    if (!painter_ || rect.IsEmpty())
        return;
    // Exclusive right and bottom become width and height directly; the fill always uses Copy
    // whatever the pen mode.
    FillRegion(QRegion(rect.Left, rect.Top, rect.Right - rect.Left, rect.Bottom - rect.Top), color,
        PenMode::Copy);
}

void Canvas::DrawFocusRect(const TRect& rect)
{
    if (!painter_ || rect.IsEmpty())
        return;
    // Every other pixel of the one pixel outline, counted from the top-left
    // corner, in a checkerboard so that no pixel is inverted twice. The dots
    // are listed row by row, left to right, as a region's rectangles are
    // kept, and handed over at once.
    QList<QRect> rects;
    auto dot = [&](int x, int y) {
        // Parity is taken from the top-left corner, so that corner is always dotted.
        if (((x - rect.Left) + (y - rect.Top)) % 2 == 0)
            rects.append(QRect(x, y, 1, 1));
    };
    for (int y = rect.Top; y < rect.Bottom; ++y) {
        if (y == rect.Top || y == rect.Bottom - 1) {
            for (int x = rect.Left; x < rect.Right; ++x)
                dot(x, y);
            continue;
        }
        dot(rect.Left, y);
        // A rectangle one column wide would otherwise list the same pixel twice.
        if (rect.Right - 1 > rect.Left)
            dot(rect.Right - 1, y);
    }
    QRegion dots;
    dots.setRects(rects.constData(), int(rects.size()));
    FillRegion(dots, Qt::white, PenMode::Xor);
}

void Canvas::SetPixel(int x, int y, const QColor& color)
{
    if (!painter_)
        return;
    FillRegion(QRegion(x, y, 1, 1), color, PenMode::Copy);
}

int Canvas::TextWidth(const QString& text) const
{
    return QFontMetrics(font_, device_).horizontalAdvance(text);
}

int Canvas::TextHeight(const QString& text) const
{
    Q_UNUSED(text);
    // The font's full line height, the same for any text.
    return QFontMetrics(font_, device_).height();
}

void Canvas::TextRect(const TRect& clip, int x, int y, const QString& text)
{
    if (!painter_ || clip.IsEmpty())
        return;
    QPainter& painter = Painter();
    const QRect clipRect(clip.Left, clip.Top, clip.Right - clip.Left, clip.Bottom - clip.Top);
    // Save and restore keep the clip, font, pen and background mode from leaking into later
    // drawing.
    painter.save();
    if (grid_.IsWhole())
        painter.setClipRect(clipRect);
    else
        painter.setClipRect(grid_.Snap(clipRect));
    if (brushStyle_ == BrushStyle::Solid)
        FillSnapped(painter, QRect(x, y, TextWidth(text), TextHeight(text)), brushColor_);
    painter.setFont(font_);
    painter.setPen(fontColor_);
    painter.setBackgroundMode(Qt::TransparentMode);
    // drawText takes a baseline, so the ascent moves it down from the cell's top.
    painter.drawText(x, y + QFontMetrics(font_, device_).ascent(), text);
    painter.restore();
}

} // namespace platform
