/*
 * Stores the distance in metres, as the program line writes it, while GetDistance and SetDistance
 * work in millimetres for callers. ParseString and FormatFields use the stored value without
 * conversion.
 */
#include "Applications/Kelvane/model/CLomar_SetCCStart.h"

#include "Applications/Kelvane/model/LomarItemType.h"
#include "Platform/Text/NumberText.h"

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
    platform::NumberText::parseDouble(GetArgument(0), m_dDistanceMetres);
    return 0;
}

// Carries a distance changed through SetDistance into the stored argument list, which FormatFields
// does not read.
void CLomar_SetCCStart::UpdateArguments()
{
    Parameters().SetPositional(0, platform::NumberText::format("%G", m_dDistanceMetres));
}

double CLomar_SetCCStart::GetDistance() const
{
    return m_dDistanceMetres * kMillimetresPerMetre;
}

void CLomar_SetCCStart::SetDistance(double millimetres)
{
    // 250 mm is stored as 0.25 and written as 0.25.
    m_dDistanceMetres = millimetres / kMillimetresPerMetre;
}

std::string CLomar_SetCCStart::FormatFields() const
{
    return GetName() + " " + platform::NumberText::format("%G", m_dDistanceMetres);
}

} // namespace kelvane
