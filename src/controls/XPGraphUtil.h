#pragma once

#include "platform/Canvas.h"
#include "platform/TRect.h"

#include <QColor>
#include <cstdint>

// Direction of a gradient's bands and which colour lies where.
enum TGradientStyle : std::uint8_t {
    gsTopToBottom = 0, // bands stacked downwards, start colour on top
    gsBottomToTop = 1, // bands stacked downwards, end colour on top
    gsLeftToRight = 2, // bands side by side, start colour on the left
    gsRightToLeft = 3, // bands side by side, end colour on the left
};

int Max(int a, int b);
int Min(int a, int b);
int RectHeight(const platform::TRect& rect);
int RectWidth(const platform::TRect& rect);

// Fills rect with at most 255 flat bands running from one colour to the
// other, plus one strip in the last band's colour for the pixels that do not
// divide evenly among the bands. Fewer than two bands asked for fills rect
// with startColor alone. Each band gets a brush of its own, so the canvas's
// brush is left as it was; the pen is left solid in copy mode. A style value
// beyond the four defined ones fills rect with startColor.
void DrawGradient(platform::Canvas& canvas, const platform::TRect& rect, const QColor& startColor,
    const QColor& endColor, TGradientStyle style, std::uint8_t bandCount);
