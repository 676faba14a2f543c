/*
 * Keeps the text and the parser's view of it in step: each edit changes the stored lines first,
 * then tells the parser which lines moved or need parsing.
 */
#include "Shared/LomarModel/tests/ModelTextHost.h"

#include "Shared/LomarModel/LomarInstructionCandidates.h"

namespace model_testing {

ModelTextHost::ModelTextHost()
{
    kelvane::LomarInstructionCandidates::AddTo(*this);
}

// Delegating first registers the instruction candidates; the lines are only stored here, not
// parsed.
ModelTextHost::ModelTextHost(const std::vector<std::string>& lines) : ModelTextHost()
{
    m_lines = lines;
}

void ModelTextHost::InsertLines(int at, const std::vector<std::string>& lines)
{
    m_lines.insert(m_lines.begin() + at, lines.begin(), lines.end());
    // Later lines are shifted before the new ones are parsed, since ParseLines gets only an index.
    ShiftLines(at, static_cast<int>(lines.size()), kelvane::HintOrigin::text);
    for (int line = at; line < at + static_cast<int>(lines.size()); ++line)
        ParseLines(line, kelvane::HintOrigin::text);
}

void ModelTextHost::RemoveLines(int at, int count)
{
    m_lines.erase(m_lines.begin() + at, m_lines.begin() + at + count);
    ShiftLines(at, -count, kelvane::HintOrigin::text);
}

void ModelTextHost::ChangeLine(int at, const std::string& text)
{
    m_lines.at(static_cast<std::size_t>(at)) = text;
    ParseLines(at, kelvane::HintOrigin::text);
}

} // namespace model_testing
