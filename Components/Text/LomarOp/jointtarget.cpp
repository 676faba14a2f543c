/*
 * Reads, writes and mirrors a pair of axis groups, robot axes first and external axes second.
 * FromText and ReadFrom both go through Read on a separate value, which replaces this one only on
 * success.
 */
#include "Components/Text/LomarOp/jointtarget.h"

#include "Shared/LomarOp/MirrorConfiguration.h"

namespace lomarop {

namespace {

// Axes that are not in use hold 9E+09.
constexpr double kUnusedAxisLimit = 900000000.0;

} // namespace

bool jointtarget::Read(ValueText& reader)
{
    return reader.Open() && robax.Read(reader) && reader.Separator() && extax.Read(reader) && reader.Close();
}

bool jointtarget::FromText(std::string_view text)
{
    return ValueText::ReadWhole(text, *this);
}

std::size_t jointtarget::ReadFrom(std::string_view text)
{
    return ValueText::ReadLeading(text, *this);
}

void jointtarget::AppendText(std::string& text) const
{
    ValueText::AppendCompound(text, robax, extax);
}

void jointtarget::Mirror(const MirrorConfiguration& settings)
{
    for (int axis = 0; axis < AxisValues::kCount; ++axis) {
        // The limit keeps the 9E+09 of an unused axis as it is: negated, it would fall below the
        // limit and count as an axis in use.
        if (settings.IsJointTargetAxisMirrored(axis) && robax.values[axis] < kUnusedAxisLimit)
            robax.values[axis] = -robax.values[axis];
        if (settings.IsExternalAxisMirrored(axis) && extax.values[axis] < kUnusedAxisLimit)
            extax.values[axis] = -extax.values[axis];
    }
}

} // namespace lomarop
