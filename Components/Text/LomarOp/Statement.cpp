/*
 * Resets a statement for reuse, marks a syntax error in its text, and writes it out after its
 * leading blanks.
 */
#include "Components/Text/LomarOp/Statement.h"

#include "Components/Text/LomarOp/ProgramOutput.h"

namespace lomarop {

void Statement::Restart()
{
    m_leadingBlanks = {};
    m_text.SetRead({});
    m_error = false;
    m_unchangedValue = false;
}

void Statement::MarkSyntaxError(std::string_view readSoFar, std::string_view message)
{
    // StatementReader::Read checks this flag and then leaves the text alone, so the marker
    // survives.
    m_error = true;
    m_text.SetOwn(readSoFar);
    m_text.AppendOwn(" <-- Syntax error: ");
    m_text.AppendOwn(message);
    m_text.AppendOwn("\n");
}

void Statement::Write(ProgramOutput& output) const
{
    output.Write(m_leadingBlanks);
    output.Write(m_text.Text());
}

} // namespace lomarop
