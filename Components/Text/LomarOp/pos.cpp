/*
 * Reads, writes and mirrors a coordinate triple, leaving the number syntax to ValueText and the
 * reflection arithmetic to MirroredCoordinate.
 */
#include "Components/Text/LomarOp/pos.h"

#include "Components/Text/LomarOp/MirrorPlane.h"

namespace lomarop {

bool pos::Read(ValueText& text)
{
    double values[3];
    if (!text.Numbers(values, 3))
        return false;
    x = values[0];
    y = values[1];
    z = values[2];
    return true;
}

void pos::AppendText(std::string& text) const
{
    const double values[3] = {x, y, z};
    ValueText::Append(text, values, 3);
}

void pos::Mirror(int plane, double offset)
{
    // Only the coordinate perpendicular to the plane changes; any other plane number leaves the
    // value alone.
    if (plane == kPlaneXZ)
        y = MirroredCoordinate(y, offset);
    else if (plane == kPlaneYZ)
        x = MirroredCoordinate(x, offset);
}

} // namespace lomarop
