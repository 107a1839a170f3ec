/*
 * Fills a rectangle with flat colour bands that step from one colour to another, using the small
 * integer and rectangle helpers for its sizes. On the gradient path the canvas pen is left solid
 * in copy mode.
 */
#include "controls/XPGraphUtil.h"

#include "platform/MulDiv.h"

int Max(int a, int b)
{
    return a > b ? a : b;
}

int Min(int a, int b)
{
    return a < b ? a : b;
}

int RectHeight(const platform::TRect& rect)
{
    return rect.Bottom - rect.Top;
}

int RectWidth(const platform::TRect& rect)
{
    return rect.Right - rect.Left;
}

void DrawGradient(platform::Canvas& canvas, const platform::TRect& rect, const QColor& startColor,
    const QColor& endColor, TGradientStyle style, std::uint8_t bandCount)
{
    platform::TRect r = rect;
    if (r.IsEmpty())
        return;
    const QColor start = startColor.toRgb();
    if (bandCount < 2 || style > gsRightToLeft) {
        canvas.FillRect(r, start);
        return;
    }
    const QColor end = endColor.toRgb();

    // Reversing swaps the colours, not the drawing order. Band 0 is always at the top or left, so
    // gsBottomToTop puts endColor there.
    const bool reversed = style == gsBottomToTop || style == gsRightToLeft;
    const bool vertical = style == gsTopToBottom || style == gsBottomToTop;
    const QColor& base = reversed ? end : start;
    const QColor& other = reversed ? start : end;
    const int deltaRed = other.red() - base.red();
    const int deltaGreen = other.green() - base.green();
    const int deltaBlue = other.blue() - base.blue();

    const int extent = vertical ? RectHeight(r) : RectWidth(r);
    // There are at least two bands, so bands - 1 is never zero, and never more bands than pixels.
    // For a 17-pixel extent with 8 bands asked for, size is 2 and 1 pixel is left over.
    const int bands = Max(2, Min(bandCount, extent));
    const int size = extent / bands;

    canvas.SetPenStyle(platform::Canvas::PenStyle::Solid);
    canvas.SetPenMode(platform::Canvas::PenMode::Copy);

    if (size > 0) {
        for (int i = 0; i < bands; ++i) {
            platform::TRect band = r;
            if (vertical) {
                band.Top = r.Top + i * size;
                band.Bottom = band.Top + size;
            } else {
                band.Left = r.Left + i * size;
                band.Right = band.Left + size;
            }
            // Band i gets base plus i/(bands-1) of each difference, so band 0 is base and the last
            // band is other.
            const QColor color(base.red() + MulDiv(i, deltaRed, bands - 1),
                base.green() + MulDiv(i, deltaGreen, bands - 1),
                base.blue() + MulDiv(i, deltaBlue, bands - 1));
            canvas.FillRect(band, color);
        }
    }

    // The pixels left by the integer division go at the far end in other. With an extent of 1,
    // bands is still 2 and size is 0, so this strip is the whole fill.
    const int remainder = extent % bands;
    if (remainder > 0) {
        platform::TRect strip = r;
        if (vertical)
            strip.Top = r.Bottom - remainder;
        else
            strip.Left = r.Right - remainder;
        canvas.FillRect(strip, other);
    }
}
