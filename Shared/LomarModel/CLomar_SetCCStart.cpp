/*
 * Keeps the one distance of the instruction in metres, as the program text has it, and converts
 * only in GetDistance and SetDistance. FormatFields writes straight from the field, while
 * UpdateArguments brings the argument list into line with it.
 */
#include "Shared/LomarModel/CLomar_SetCCStart.h"

#include "Shared/LomarModel/LomarItemType.h"

namespace kelvane {

namespace {
constexpr double kMillimetresPerMetre = 1000.0;
}

CLomar_SetCCStart::CLomar_SetCCStart(const std::string& keyword)
    : CLomar_Instruction(LomarItemType::kOtherInstruction, keyword, 1)
{
}

int CLomar_SetCCStart::ParseString(const std::string& line)
{
    const int result = CLomar_Instruction::ParseString(line);
    if (result != 0)
        return result;
    // Read in the unit it is written in, so that writing the line back keeps its value.
    m_distanceMetres.Read(GetArgument(0));
    return 0;
}

void CLomar_SetCCStart::UpdateArguments()
{
    Parameters().SetPositional(0, m_distanceMetres.Text());
}

double CLomar_SetCCStart::GetDistance() const
{
    // A text of 0.5 gives 500 here, and SetDistance(500) stores 0.5 again.
    return m_distanceMetres.Value() * kMillimetresPerMetre;
}

void CLomar_SetCCStart::SetDistance(double millimetres)
{
    m_distanceMetres.Set(millimetres / kMillimetresPerMetre);
}

std::string CLomar_SetCCStart::FormatFields() const
{
    return GetName() + " " + m_distanceMetres.Text();
}

} // namespace kelvane
