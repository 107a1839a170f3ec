#pragma once

namespace platform {

// The window designs name font families of the desktop they were drawn on;
// where one is not installed, a close family stands in for it.
class FontSubstitutes {
public:
    static void Install();
};

} // namespace platform
