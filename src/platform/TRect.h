#pragma once

namespace platform {

// A rectangle in device pixels as the drawing services take it: right and
// bottom are exclusive, so (0, 0, 75, 25) covers x 0..74 and y 0..24.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    // Empty when it covers no pixel (right not beyond left, or bottom not
    // beyond top).
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
};

} // namespace platform
