/*
 * Turns an offset into the text of a field and into the rounded number for the host, and a typed
 * text back into a number; the three functions keep no state.
 */
#include "Components/Controls/QorOffsetPanel/OffsetValue.h"

#include "Platform/Text/NumberText.h"
#include "Shared/ProgramText/ProgramNumber.h"

#include <algorithm>
#include <cmath>

namespace qoroffsetpanel {

namespace {

constexpr double decimalsScale = 100000.0;
// From this size on a double holds no fraction: there is nothing left to round, and scaling could overflow.
constexpr double wholeNumbersFrom = 9007199254740992.0;

} // namespace

std::string OffsetValue::Shown(double offset)
{
    if (offset >= 10000.0)
        return platform::NumberText::format("%.0f", offset);
    if (offset >= 1000.0)
        return platform::NumberText::format("%.1f", offset);
    return platform::NumberText::format("%.2f", offset);
}

double OffsetValue::Rounded(double offset)
{
    const double scaled = offset * decimalsScale;
    // Written as a negated less-than so that NaN, infinity and an overflowed product also return
    // the offset untouched.
    if (!(std::fabs(scaled) < wholeNumbersFrom))
        return offset;
    // A scaled 1.5 becomes 2, while -1.5 floors to -2, lies 0.5 above that and becomes -1.
    double whole = std::floor(scaled);
    if (scaled - whole >= 0.5)
        whole += 1.0;
    return whole / decimalsScale;
}

std::optional<double> OffsetValue::Typed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    std::string number = text.substr(first, text.find_last_not_of(" \t") + 1 - first);
    std::replace(number.begin(), number.end(), ',', '.');
    double value = 0.0;
    // Read has to use up the whole text, so "12abc" fails.
    if (kvtext::ProgramNumber::Read(number, value) != number.size() || std::fabs(value) > largest)
        return std::nullopt;
    return value;
}

} // namespace qoroffsetpanel
