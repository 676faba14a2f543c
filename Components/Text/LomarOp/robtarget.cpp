/*
 * Joins four component values into one bracketed robtarget, each component reading, writing and
 * mirroring its own part in a fixed order.
 */
#include "Components/Text/LomarOp/robtarget.h"

namespace lomarop {

bool robtarget::Read(ValueText& reader)
{
    // The chain stops at the first part that fails, with the components before it already
    // overwritten.
    return reader.Open() && trans.Read(reader) && reader.Separator() && rot.Read(reader) && reader.Separator() &&
           robconf.Read(reader) && reader.Separator() && extax.Read(reader) && reader.Close();
}

bool robtarget::FromText(std::string_view text)
{
    return ValueText::ReadWhole(text, *this);
}

std::size_t robtarget::ReadFrom(std::string_view text)
{
    return ValueText::ReadLeading(text, *this);
}

void robtarget::AppendText(std::string& text) const
{
    ValueText::AppendCompound(text, trans, rot, robconf, extax);
}

void robtarget::Mirror(int plane, double offset, const MirrorConfiguration& settings)
{
    trans.Mirror(plane, offset);
    rot.Mirror(plane, offset);
    // The configuration follows the settings alone, not plane or offset.
    robconf.Mirror(settings);
}

} // namespace lomarop
