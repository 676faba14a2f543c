#include "Components/Controls/QorOffsetPanel/OffsetValue.h"

#include "Platform/Text/NumberText.h"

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

} // namespace qoroffsetpanel
