/*
 * Parses and writes an instruction with one unit argument, which is kept both in m_strUnit and in
 * the parameter list.
 */
#include "Shared/LomarModel/CLomar_ActUnit.h"

#include "Shared/LomarModel/LomarItemType.h"

namespace kelvane {

CLomar_ActUnit::CLomar_ActUnit(const std::string& keyword)
    : CLomar_Instruction(LomarItemType::kOtherInstruction, keyword, 1)
{
}

int CLomar_ActUnit::ParseString(const std::string& line)
{
    const int result = CLomar_Instruction::ParseString(line);
    if (result != 0)
        return result;
    m_strUnit = GetArgument(0);
    return 0;
}

void CLomar_ActUnit::SetUnit(const std::string& unit)
{
    m_strUnit = unit;
    // Keeps positional argument 0 in step with m_strUnit, the copy that FormatFields writes.
    Parameters().SetPositional(0, unit);
}

std::string CLomar_ActUnit::FormatFields() const
{
    return GetName() + " " + m_strUnit;
}

} // namespace kelvane
