#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace platform {

// Where a window opens on a screen whose available area may be smaller than
// the one the designs were drawn for (a scaled display, a small screen).
class WindowPlacement {
public:
    // Top-left corner for a window whose outer frame, title bar included,
    // would cover frame at its designed position. A window that fits in
    // available keeps its position; otherwise it moves, along each axis as
    // little as it can, into available. A window larger than available
    // starts at available's top-left corner along that axis, so that its
    // title bar and top-left corner are always on the screen.
    static QPoint Place(const QRect& frame, const QRect& available);

    // Size of the window's outer frame. Before the window system has
    // reported the frame (X11 before the first mapping), a title bar and
    // border of the style's size are assumed.
    static QSize OuterFrameSize(const QWidget& window);

    // Moves a window about to be shown for the first time at its designed
    // position (its frame's top-left corner) into the available area of the
    // screen that holds that position (the primary screen when none does).
    // A window moved elsewhere since is left alone.
    static void PlaceOnScreen(QWidget& window, const QPoint& designed);
};

} // namespace platform
