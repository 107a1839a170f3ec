#pragma once

#include "platform/DeviceGrid.h"
#include "platform/TRect.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>
#include <memory>

class QPaintDevice;
class QPainter;
class QRegion;

namespace platform {

// Drawing surface of a custom-drawn control. It keeps pen, brush and font
// between paintings (the object lives as long as its control) and draws with
// the pixel rules of the classic raster drawing services the controls were
// designed against: no antialiasing, right and bottom edges exclusive, lines
// that stop one pixel short of their end point. On a scaled display shapes
// stay sharp and mirror images stay alike (DeviceGrid); text is drawn at the
// device's resolution.
class Canvas {
public:
    enum class PenStyle { Solid, Clear };
    enum class PenMode { Copy, Xor, Not };
    enum class BrushStyle { Solid, Clear };

    // Binds the canvas to a device for the length of one painting.
    class Painting {
    public:
        Painting(Canvas& canvas, QPaintDevice* device);
        ~Painting();
        Painting(const Painting&) = delete;
        Painting& operator=(const Painting&) = delete;

    private:
        Canvas& canvas_;
    };

    Canvas();
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    QColor PenColor() const { return penColor_; }
    void SetPenColor(const QColor& color) { penColor_ = color; }
    int PenWidth() const { return penWidth_; }
    void SetPenWidth(int width) { penWidth_ = width < 1 ? 1 : width; }
    PenStyle GetPenStyle() const { return penStyle_; }
    void SetPenStyle(PenStyle style) { penStyle_ = style; }
    PenMode GetPenMode() const { return penMode_; }
    void SetPenMode(PenMode mode) { penMode_ = mode; }

    QColor BrushColor() const { return brushColor_; }
    // Setting the colour makes a clear brush solid again.
    void SetBrushColor(const QColor& color);
    BrushStyle GetBrushStyle() const { return brushStyle_; }
    void SetBrushStyle(BrushStyle style) { brushStyle_ = style; }

    const QFont& Font() const { return font_; }
    void SetFont(const QFont& font) { font_ = font; }
    QColor FontColor() const { return fontColor_; }
    void SetFontColor(const QColor& color) { fontColor_ = color; }

    // Outline with the pen (unless clear), inside with the brush (unless
    // clear). Shape outlines are one pixel wide whatever the pen width; the
    // width applies to lines.
    void Rectangle(int left, int top, int right, int bottom);
    // As Rectangle, with corners cut along quarter ellipses of the given
    // width and height.
    void RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
    void MoveTo(int x, int y) { penPos_ = QPoint(x, y); }
    // Draws from the pen position up to, but not including, (x, y) and
    // leaves the pen position there.
    void LineTo(int x, int y);
    QPoint PenPos() const { return penPos_; }
    // Fills with a solid brush of its own; pen, brush and mode play no part.
    void FillRect(const TRect& rect, const QColor& color);
    // Dotted outline that inverts every other pixel; drawing it twice
    // restores what was there.
    void DrawFocusRect(const TRect& rect);
    void SetPixel(int x, int y, const QColor& color);

    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;
    // Text cell's top-left corner at (x, y), nothing drawn outside clip. The
    // cell's background is left alone while the brush is clear and filled
    // with the brush otherwise.
    void TextRect(const TRect& clip, int x, int y, const QString& text);

private:
    QPainter& Painter();
    // Fills a rectangle of control pixels, snapped to the device grid.
    void FillSnapped(QPainter& painter, const QRect& rect, const QColor& color);
    void FillRegion(const QRegion& region, const QColor& color, PenMode mode);
    void Shape(int left, int top, int right, int bottom, int radiusX, int radiusY);

    QColor penColor_ { Qt::black };
    int penWidth_ = 1;
    PenStyle penStyle_ = PenStyle::Solid;
    PenMode penMode_ = PenMode::Copy;
    QColor brushColor_ { Qt::white };
    BrushStyle brushStyle_ = BrushStyle::Solid;
    QFont font_;
    QColor fontColor_ { Qt::black };
    QPoint penPos_;

    QPaintDevice* device_ = nullptr;
    DeviceGrid grid_;
    std::unique_ptr<QPainter> painter_;
};

} // namespace platform
