#include "Components/Text/LomarOp/eventdata.h"

#include "Components/Text/LomarOp/MirrorPlane.h"
#include "Components/Text/LomarOp/ValueText.h"
#include "Shared/ProgramText/ProgramNumber.h"

#include <string>

namespace lomarop {

namespace {

constexpr int kAxisX = 0;
constexpr int kAxisY = 1;
constexpr int kAxisZ = 2;

} // namespace

bool eventdata::FromText(std::string_view text)
{
    ValueText reader(text);
    eventdata value;
    if (!(reader.Open() && reader.Integer(value.axis) && reader.Separator() && reader.Number(value.position) &&
          reader.Separator() && reader.Integer(value.number) && reader.CloseWhole()))
        return false;
    if (value.axis < kAxisX || value.axis > kAxisZ)
        return false;
    *this = value;
    return true;
}

void eventdata::AppendText(std::string& text) const
{
    text += '[';
    text += std::to_string(axis);
    text += ',';
    kvtext::ProgramNumber::Append(text, position);
    text += ',';
    text += std::to_string(number);
    text += ']';
}

void eventdata::Mirror(int plane, double offset)
{
    if ((plane == kPlaneXZ && axis == kAxisY) || (plane == kPlaneYZ && axis == kAxisX))
        position = MirroredCoordinate(position, offset);
}

} // namespace lomarop
