/*
 * Reads and writes a WaitWObj line, keeping apart a distance that was given and one that is
 * absent.
 */
#include "Shared/LomarModel/CLomar_WaitWObj.h"

#include "Shared/LomarModel/LomarItemType.h"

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
    m_nRelDistGiven = relDist.empty() ? 0 : 1;
    m_relDist = LomarNumberField(0.0, "0");
    // A given distance of 0 still sets the flag and is written back; a test for zero would lose
    // it.
    if (m_nRelDistGiven)
        m_relDist.Read(relDist);
    return 0;
}

void CLomar_WaitWObj::SetRelDist(double relDist)
{
    // Setting a distance, even 0, makes it part of the text; only parsing a line without RelDist
    // takes it out again.
    m_nRelDistGiven = 1;
    m_relDist.Set(relDist);
}

std::string CLomar_WaitWObj::FormatFields() const
{
    const std::string text = GetName() + " " + m_strWObj;
    return m_nRelDistGiven ? text + FormatOptional("RelDist", m_relDist.Text()) : text;
}

bool CLomar_WaitWObj::IsModelledOptional(const std::string& name) const
{
    return IsNameOneOf(name, {"RelDist"});
}

} // namespace kelvane
