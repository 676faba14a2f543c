#pragma once

#include <cstdint>

namespace kvcolourchange {

// x to the integer power n by repeated squaring; the reciprocal for negative n.
double IntPower(double x, int n);

// seconds × 1000 rounded as delays are rounded: halves upward, also below zero.
double RoundedThousandths(double seconds);

// Seconds to whole milliseconds as delays are rounded: halves upward, also below zero. Not-a-number gives 0;
// results beyond the 64-bit range are clamped to it.
std::int64_t RoundedMilliseconds(double seconds);

} // namespace kvcolourchange
