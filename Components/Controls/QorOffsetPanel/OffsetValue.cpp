#include "Components/Controls/QorOffsetPanel/OffsetValue.h"

#include "Platform/Text/NumberText.h"

#include <algorithm>
#include <charconv>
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
    if (!(std::fabs(scaled) < wholeNumbersFrom))
        return offset;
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
    // from_chars takes no plus sign; a sign after it is no number.
    const std::size_t start = number.front() == '+' ? 1 : 0;
    if (start == 1 && (number.size() == 1 || number[1] == '-'))
        return std::nullopt;
    double value = 0.0;
    const char* const end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data() + start, end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value) || std::fabs(value) > largest)
        return std::nullopt;
    return value;
}

} // namespace qoroffsetpanel
