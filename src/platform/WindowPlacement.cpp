#include "platform/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace platform {

namespace {

// Start along one axis of a window of length size designed at position, in
// the area [low, high).
int PlaceAlong(int position, int size, int low, int high)
{
    if (position >= low && position + size <= high)
        return position;
    if (size > high - low)
        return low;
    return std::clamp(position, low, high - size);
}

} // namespace

QPoint WindowPlacement::Place(const QRect& frame, const QRect& available)
{
    return QPoint(PlaceAlong(frame.left(), frame.width(), available.left(),
                      available.left() + available.width()),
        PlaceAlong(
            frame.top(), frame.height(), available.top(), available.top() + available.height()));
}

QSize WindowPlacement::OuterFrameSize(const QWidget& window)
{
    const QSize frame = window.frameGeometry().size();
    if (frame != window.size() || (window.windowFlags() & Qt::FramelessWindowHint))
        return frame;
    const QStyle* style = window.style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    const int titleBar = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    return frame + QSize(2 * border, titleBar + 2 * border);
}

void WindowPlacement::PlaceOnScreen(QWidget& window, const QPoint& designed)
{
    // Until the window is on the screen Qt may still hold the designed frame
    // position as the position of its inside.
    if (window.pos() != designed && window.geometry().topLeft() != designed)
        return;
    QScreen* screen = QGuiApplication::screenAt(designed);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QPoint topLeft
        = Place(QRect(designed, OuterFrameSize(window)), screen->availableGeometry());
    if (topLeft != designed)
        window.move(topLeft);
}

} // namespace platform
