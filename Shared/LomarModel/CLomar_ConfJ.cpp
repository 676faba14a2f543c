/*
 * Reads and writes an instruction whose content is the switch \On or \Off, kept as mode 1 or 0.
 */
#include "Shared/LomarModel/CLomar_ConfJ.h"

#include "Shared/LomarModel/LomarItemType.h"

namespace kelvane {

CLomar_ConfJ::CLomar_ConfJ(const std::string& keyword)
    : CLomar_Instruction(LomarItemType::kOtherInstruction, keyword, 0)
{
}

int CLomar_ConfJ::ParseString(const std::string& line)
{
    const int result = CLomar_Instruction::ParseString(line);
    if (result != 0)
        return result;
    // \On wins when both are given; with neither, the line fails and the mode keeps its value.
    if (!GetOptionalArgument("On").empty())
        m_nMode = 1;
    else if (!GetOptionalArgument("Off").empty())
        m_nMode = 0;
    else
        return -1;
    return 0;
}

std::string CLomar_ConfJ::FormatFields() const
{
    // Any mode other than 0 is written as \On.
    return GetName() + " " + (m_nMode != 0 ? " \\On" : " \\Off");
}

bool CLomar_ConfJ::IsModelledOptional(const std::string& name) const
{
    return IsNameOneOf(name, {"On", "Off"});
}

} // namespace kelvane
