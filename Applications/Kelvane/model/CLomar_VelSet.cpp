/*
 * Reads the two numbers of the instruction from its positional arguments and writes them back
 * after the keyword.
 */
#include "Applications/Kelvane/model/CLomar_VelSet.h"

#include "Applications/Kelvane/model/LomarItemType.h"
#include "Platform/Text/NumberText.h"

namespace kelvane {

CLomar_VelSet::CLomar_VelSet(const std::string& keyword)
    : CLomar_Instruction(LomarItemType::kOtherInstruction, keyword, 2)
{
}

int CLomar_VelSet::ParseString(const std::string& line)
{
    const int result = CLomar_Instruction::ParseString(line);
    // When the base class reports a failure, both values stay as they were.
    if (result != 0)
        return result;
    platform::NumberText::parseDouble(GetArgument(0), m_dFirst);
    platform::NumberText::parseDouble(GetArgument(1), m_dSecond);
    return 0;
}

void CLomar_VelSet::SetValues(double first, double second)
{
    m_dFirst = first;
    m_dSecond = second;
}

std::string CLomar_VelSet::FormatFields() const
{
    // SetValues(80, 1000) gives "VelSet 80,1000" under the default keyword.
    return platform::NumberText::format("%s %G,%G", GetName().c_str(), m_dFirst, m_dSecond);
}

} // namespace kelvane
