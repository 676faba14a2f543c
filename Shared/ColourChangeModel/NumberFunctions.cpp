/*
 * Computes powers, rounds delays and serves small helpers on doubles. The rounding to milliseconds
 * builds on the one to thousandths, so both settle halves alike.
 */
#include "Shared/ColourChangeModel/NumberFunctions.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kvcolourchange {

double IntPower(double x, int n)
{
    // Widened before negating: -INT_MIN does not fit an int.
    unsigned long long exponent = n < 0 ? -static_cast<long long>(n) : static_cast<long long>(n);
    double result = 1.0;
    double square = x;
    // For n = 3 both low bits are set: result becomes x, then x times x squared. For n = 0 it
    // stays 1.
    while (exponent != 0) {
        if ((exponent & 1U) != 0)
            result *= square;
        square *= square;
        exponent >>= 1U;
    }
    return n < 0 ? 1.0 / result : result;
}

double RoundedThousandths(double seconds)
{
    const double scaled = seconds * IntPower(10.0, 3);
    double rounded = std::floor(scaled);
    // -2.5 has the floor -3 and a rest of 0.5, so it becomes -2.
    if (scaled - rounded >= 0.5)
        rounded += 1.0;
    return rounded;
}

std::int64_t RoundedMilliseconds(double seconds)
{
    const double rounded = RoundedThousandths(seconds);
    if (std::isnan(rounded))
        return 0;
    // 2^63 is exactly representable; every double below it converts without overflow.
    constexpr double limit = 9223372036854775808.0;
    if (rounded >= limit)
        return std::numeric_limits<std::int64_t>::max();
    if (rounded < -limit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(rounded);
}

double TruncateDecimals(double x, int digits)
{
    const double scale = IntPower(10.0, digits);
    // With one decimal, -1.25 scales to -12.5 and gives -1.3.
    return std::floor(x * scale) / scale;
}

void AddUniqueValue(std::vector<double>& values, double x)
{
    // Not-a-number equals nothing, itself included, so it is appended each time.
    if (std::find(values.begin(), values.end(), x) == values.end())
        values.push_back(x);
}

} // namespace kvcolourchange
