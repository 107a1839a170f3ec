#pragma once

#include <QRect>
#include <QRectF>
#include <QSize>
#include <QTransform>

namespace platform {

// Where a control's pixel edges fall on the device's pixels. At a whole
// scale factor every pixel of the control covers the same number of device
// pixels. At a fractional one (125 %, 150 %) they cannot all be equal, so
// edges are counted from the nearer side of the control: a line drawn one
// pixel in from the left edge covers as many device pixels as its mirror
// image one pixel in from the right edge, and the same for top and bottom.
class DeviceGrid {
public:
    // One device pixel per control pixel.
    DeviceGrid() = default;
    // toDevice maps the control's coordinates to device pixels; size is the
    // control's size in its own pixels.
    DeviceGrid(const QTransform& toDevice, const QSize& size);

    // True when control pixels map straight onto device pixels: a whole
    // scale factor, or a transformation that is more than a scale.
    bool IsWhole() const { return whole_; }

    // Device edge of a control edge.
    int DeviceX(int x) const;
    int DeviceY(int y) const;
    // The rectangle in control coordinates whose edges land exactly on the
    // device edges of rect; empty when those edges meet.
    QRectF Snap(const QRect& rect) const;

private:
    static int Edge(int at, int length, double scale, int low, int high);

    bool whole_ = true;
    QTransform toDevice_;
    QTransform toControl_;
    QSize size_;
    int left_ = 0;
    int top_ = 0;
    int right_ = 0;
    int bottom_ = 0;
};

} // namespace platform
