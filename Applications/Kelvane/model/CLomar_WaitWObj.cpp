/*
 * Reads a WObj name and an optional RelDist and writes them back as text, with a flag that records
 * whether RelDist was given.
 */
#include "Applications/Kelvane/model/CLomar_WaitWObj.h"

#include "Applications/Kelvane/model/LomarItemType.h"
#include "Platform/Text/NumberText.h"

namespace kelvane {

CLomar_WaitWObj::CLomar_WaitWObj() : CLomar_Instruction(LomarItemType::kOtherInstruction, "WaitWObj", 1)
{
}

int CLomar_WaitWObj::ParseString(const std::string& line)
{
    const int result = CLomar_Instruction::ParseString(line);
    if (result != 0)
        return result;
    m_strWObj = GetArgument(0);
    const std::string relDist = GetOptionalArgument("RelDist");
    // The flag keeps a distance of 0 apart from an absent one: \RelDist:=0 is written back, while
    // a line without the argument stays without it.
    m_nRelDistGiven = relDist.empty() ? 0 : 1;
    m_dRelDist = 0.0;
    if (m_nRelDistGiven)
        platform::NumberText::parseDouble(relDist, m_dRelDist);
    return 0;
}

void CLomar_WaitWObj::SetRelDist(double relDist)
{
    // Setting a value, even 0, also makes the argument appear in the text.
    m_nRelDistGiven = 1;
    m_dRelDist = relDist;
}

std::string CLomar_WaitWObj::FormatFields() const
{
    const std::string text = GetName() + " " + m_strWObj;
    return m_nRelDistGiven ? text + platform::NumberText::format("\\RelDist:=%G", m_dRelDist) : text;
}

bool CLomar_WaitWObj::IsModelledOptional(const std::string& name) const
{
    return IsNameOneOf(name, {"RelDist"});
}

} // namespace kelvane
