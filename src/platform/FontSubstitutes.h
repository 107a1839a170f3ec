#pragma once

#include <span>

namespace platform {

// The window designs name font families of the desktop they were drawn on;
// where one is not installed, a close family stands in for it.
class FontSubstitutes {
public:
    struct Pair {
        const char* family;
        const char* substitute;
    };
    // The design families and their stand-ins.
    static std::span<const Pair> Pairs();

    // Makes every design family that is not installed a second name of its
    // installed stand-in, so that a font of the design family is matched
    // straight to the stand-in. Qt's substitution table would reach the same
    // font only after asking fontconfig for the missing family's whole
    // fallback list, a sort of every installed font that start-up pays once
    // per family and again per stand-in. A design family that is installed
    // is used itself; a stand-in that is not installed is left to Qt's
    // substitution table.
    static void Install();
    static void Install(std::span<const Pair> pairs);
};

} // namespace platform
