/*
 * Keeps the two arguments of the instruction as number fields and writes them back in the same
 * order, separated by a comma.
 */
#include "Shared/LomarModel/CLomar_VelSet.h"

#include "Shared/LomarModel/LomarItemType.h"

namespace kelvane {

CLomar_VelSet::CLomar_VelSet(const std::string& keyword)
    : CLomar_Instruction(LomarItemType::kOtherInstruction, keyword, 2)
{
}

int CLomar_VelSet::ParseString(const std::string& line)
{
    const int result = CLomar_Instruction::ParseString(line);
    if (result != 0)
        return result;
    m_first.Read(GetArgument(0));
    m_second.Read(GetArgument(1));
    return 0;
}

void CLomar_VelSet::SetValues(double first, double second)
{
    // Replaces both values together, including one that was read as a variable or expression; the
    // next FormatFields writes the new numbers.
    m_first.Set(first);
    m_second.Set(second);
}

std::string CLomar_VelSet::FormatFields() const
{
    return GetName() + " " + m_first.Text() + "," + m_second.Text();
}

} // namespace kelvane
