/*
 * Converts a trigger event between its text "[axis,position,number]" and its fields, and mirrors
 * its position. FromText fills a separate value and assigns it only after all checks, so a refused
 * text leaves the object unchanged.
 */
#include "Components/Text/LomarOp/eventdata.h"

#include "Components/Text/LomarOp/MirrorPlane.h"
#include "Components/Text/LomarOp/ValueText.h"
#include "Shared/ProgramText/ProgramNumber.h"

#include <array>
#include <charconv>
#include <limits>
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
    // The form alone is not enough: "[3,10,1]" reads through but is refused for its axis.
    if (value.axis < kAxisX || value.axis > kAxisZ)
        return false;
    *this = value;
    return true;
}

void eventdata::AppendText(std::string& text) const
{
    // Written into one buffer that goes onto the text at once.
    constexpr std::size_t kLongestInteger = std::numeric_limits<int>::digits10 + 2;
    // With a 32-bit int the longest integer is 9 + 2 = 11 characters, as in -2147483648; the 4 are
    // two brackets and two commas.
    std::array<char, 2 * kLongestInteger + kvtext::ProgramNumber::kLongestText + 4> buffer;
    char* const end = buffer.data() + buffer.size();
    char* out = buffer.data();
    *out++ = '[';
    out = std::to_chars(out, end, axis).ptr;
    *out++ = ',';
    out = kvtext::ProgramNumber::Write(out, position);
    *out++ = ',';
    out = std::to_chars(out, end, number).ptr;
    *out++ = ']';
    text.append(buffer.data(), out);
}

void eventdata::Mirror(int plane, double offset)
{
    // Only a position along the axis at right angles to the plane changes; one along z stays for
    // both planes.
    if ((plane == kPlaneXZ && axis == kAxisY) || (plane == kPlaneYZ && axis == kAxisX))
        position = MirroredCoordinate(position, offset);
}

} // namespace lomarop
