#pragma once

namespace platform {

// number * numerator / denominator with the exact 64-bit product, rounded to
// the nearest integer, halves away from zero. A zero denominator, or a result
// that does not fit in 32 bits, gives -1, as the system's drawing services do.
int MulDiv(int number, int numerator, int denominator);

} // namespace platform

// Drawing code throughout the system calls it unqualified.
using platform::MulDiv;
