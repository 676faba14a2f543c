#include "Components/Text/LomarOp/confdata.h"

#include "Shared/LomarOp/MirrorConfiguration.h"

#include <cmath>

namespace lomarop {

namespace {

// Quarter turn t (mod 4, with the sign of t) becomes r - 4·(r/2): 1 stays, 2 becomes -2, 3 becomes -1.
double MirroredQuarterTurn(double value)
{
    if (!std::isfinite(value))
        return value;
    const int remainder = static_cast<int>(std::fmod(std::trunc(value), 4.0));
    return remainder - 4 * (remainder / 2);
}

} // namespace

bool confdata::Read(ValueText& text)
{
    return text.Numbers(cf, 4);
}

void confdata::AppendText(std::string& text) const
{
    ValueText::Append(text, cf, 4);
}

void confdata::Mirror(const MirrorConfiguration& settings)
{
    for (int index = 0; index < 4; ++index)
        if (settings.IsConfigurationMirrored(index))
            cf[index] = MirroredQuarterTurn(cf[index]);
}

} // namespace lomarop
