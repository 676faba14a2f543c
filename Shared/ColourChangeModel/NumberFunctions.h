#pragma once
// The small numeric functions of the colour-change control: powers, the rounding of delays, and the helpers of
// its grid windows.

#include <cstdint>
#include <vector>

namespace kvcolourchange {

// x to the integer power n by repeated squaring; the reciprocal for negative n.
double IntPower(double x, int n);

// seconds × 1000 rounded as delays are rounded: halves upward, also below zero.
double RoundedThousandths(double seconds);

// Seconds to whole milliseconds as delays are rounded: halves upward, also below zero. Not-a-number gives 0;
// results beyond the 64-bit range are clamped to it.
std::int64_t RoundedMilliseconds(double seconds);

// x cut down towards minus infinity to the given number of decimals.
double TruncateDecimals(double x, int digits);

// Appends x unless an element equal to it is already there.
void AddUniqueValue(std::vector<double>& values, double x);

} // namespace kvcolourchange
