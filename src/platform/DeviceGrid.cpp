/*
 * Places control edges on device pixels: the constructor decides once whether the transform needs
 * correcting and stores the device edges of the control's sides, DeviceX and DeviceY count each
 * edge from the nearer side, and Snap maps the rounded edges back to control coordinates.
 */
#include "platform/DeviceGrid.h"

#include <cmath>

namespace platform {

namespace {

bool Whole(double scale)
{
    return std::abs(scale - std::round(scale)) < 1e-9;
}

} // namespace

DeviceGrid::DeviceGrid(const QTransform& toDevice, const QSize& size)
    : toDevice_(toDevice)
    , size_(size)
{
    // Translation alone ranks below TxScale, so a pure shift with whole offsets counts as whole;
    // rotation, shear, or a zero or flipped axis is left uncorrected.
    whole_ = toDevice.type() > QTransform::TxScale || toDevice.m11() <= 0 || toDevice.m22() <= 0
        || (Whole(toDevice.m11()) && Whole(toDevice.m22()) && Whole(toDevice.dx())
            && Whole(toDevice.dy()));
    if (whole_)
        return;
    toControl_ = toDevice.inverted();
    left_ = qRound(toDevice.dx());
    top_ = qRound(toDevice.dy());
    right_ = qRound(toDevice.dx() + size.width() * toDevice.m11());
    bottom_ = qRound(toDevice.dy() + size.height() * toDevice.m22());
}

int DeviceGrid::Edge(int at, int length, double scale, int low, int high)
{
    // At scale 1.5 and width 10, edge 1 gives round(1.5)=2 and edge 9 gives 15-2=13, so both
    // outermost pixels span two device pixels.
    if (2 * at <= length)
        return low + qRound(at * scale);
    return high - qRound((length - at) * scale);
}

int DeviceGrid::DeviceX(int x) const
{
    if (whole_)
        return qRound(toDevice_.map(QPointF(x, 0)).x());
    return Edge(x, size_.width(), toDevice_.m11(), left_, right_);
}

int DeviceGrid::DeviceY(int y) const
{
    if (whole_)
        return qRound(toDevice_.map(QPointF(0, y)).y());
    return Edge(y, size_.height(), toDevice_.m22(), top_, bottom_);
}

QRectF DeviceGrid::Snap(const QRect& rect) const
{
    if (whole_)
        return QRectF(rect);
    const int left = DeviceX(rect.left());
    const int top = DeviceY(rect.top());
    const int right = DeviceX(rect.left() + rect.width());
    const int bottom = DeviceY(rect.top() + rect.height());
    if (right <= left || bottom <= top)
        return QRectF();
    return toControl_.mapRect(QRectF(left, top, right - left, bottom - top));
}

} // namespace platform
