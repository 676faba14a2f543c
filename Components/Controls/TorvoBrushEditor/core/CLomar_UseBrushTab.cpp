/*
 * Reads and writes the instruction that selects a brush table, optionally for one applicator.
 * ParseString copies the arguments into the table name and applicator members, but Format writes
 * from the stored arguments. After a setter, UpdateArguments must therefore run before Format
 * shows the change.
 */
#include "Components/Controls/TorvoBrushEditor/core/CLomar_UseBrushTab.h"

#include "Platform/Text/NumberText.h"
#include "Shared/LomarModel/LomarParseResult.h"

namespace torvobrush {

namespace {

const std::string kApplicator = "App";

} // namespace

CLomar_UseBrushTab::CLomar_UseBrushTab() : CLomar_Instruction(kType, "UseBrushTab", 1)
{
}

int CLomar_UseBrushTab::ParseString(const std::string& line)
{
    // Any other result returns before the members are touched, so they keep their earlier values.
    const int result = CLomar_Instruction::ParseString(line);
    if (result != kelvane::LomarParseResult::kRead)
        return result;
    m_tableName = GetArgument(0);
    const std::string applicator = GetOptionalArgument(kApplicator);
    if (applicator.empty())
        m_applicator = 0;
    else
        platform::NumberText::parseInt(applicator, m_applicator);
    return kelvane::LomarParseResult::kRead;
}

std::string CLomar_UseBrushTab::Format() const
{
    // GetName supplies the keyword, so "usebrushtab bd1;" is written back as "UseBrushTab bd1".
    std::string line = GetName() + " " + GetArgument(0);
    return line + FormatOptional(kApplicator, GetOptionalArgument(kApplicator));
}

void CLomar_UseBrushTab::UpdateArguments()
{
    Parameters().SetPositional(0, m_tableName);
    if (m_applicator > 0)
        SetOptionalArgument(kApplicator, std::to_string(m_applicator));
}

} // namespace torvobrush
