/*
 * Scales an integer by a ratio with the product held in 64 bits, so two 32-bit factors cannot
 * overflow before the division, and rounds to the nearest integer.
 */
#include "platform/MulDiv.h"

#include <cstdint>
#include <limits>

namespace platform {

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const std::int64_t product = std::int64_t { number } * numerator;
    // Work on magnitudes so that the half rounds away from zero on either side.
    const bool negative = (product < 0) != (denominator < 0);
    const std::uint64_t magnitude
        = product < 0 ? std::uint64_t(0) - std::uint64_t(product) : std::uint64_t(product);
    const std::uint64_t divisor = denominator < 0 ? std::uint64_t(0) - std::uint64_t(denominator)
                                                  : std::uint64_t(denominator);
    // Adding half the divisor rounds to nearest: MulDiv(5, 3, 2) gives (15 + 1) / 2 = 8, and
    // MulDiv(-5, 3, 2) gives -8.
    const std::uint64_t rounded = (magnitude + divisor / 2) / divisor;
    const std::int64_t result = negative ? -std::int64_t(rounded) : std::int64_t(rounded);
    if (result > std::numeric_limits<int>::max() || result < std::numeric_limits<int>::min())
        return -1;
    return int(result);
}

} // namespace platform
