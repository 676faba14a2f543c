#include "Components/Text/LomarOp/Statement.h"

#include "Components/Text/LomarOp/ProgramOutput.h"

namespace lomarop {

void Statement::Restart(std::string_view firstText)
{
    m_text.assign(firstText);
    m_error = false;
    m_unchangedValue = false;
}

void Statement::MarkSyntaxError(std::string_view message)
{
    m_error = true;
    m_text.append(" <-- Syntax error: ");
    m_text.append(message);
    m_text.append('\n');
}

void Statement::Write(ProgramOutput& output) const
{
    output.Write(m_text.str());
}

} // namespace lomarop
