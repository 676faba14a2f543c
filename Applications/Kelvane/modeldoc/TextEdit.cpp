#include "Applications/Kelvane/modeldoc/TextEdit.h"

#include "Shared/LomarModel/CLomarParser.h"

#include <string>

namespace kelvane {

namespace {

// Insertions of more lines are parsed again as a whole program.
constexpr LONG maxLinesParsedOneByOne = 24;

} // namespace

void TextEdit::FollowIn(CLomarParser& parser) const
{
    if (m_inserted)
        followInsertion(parser);
    else
        followDeletion(parser);
}

// The item of the line where the edit starts stays on that line when text stands before the edit: a line break typed
// at the end of a line, or in it, or one taken out there, moves only the lines below, and the line is read again as
// one change, which the views do not hear of while the line reads as before.
LONG TextEdit::firstMovedLine(const CLomarParser& parser) const
{
    const std::string before = parser.GetLine(m_startLine).substr(0, static_cast<std::size_t>(m_startColumn));
    const bool keepsItsItem = before.find_first_not_of(" \t") != std::string::npos;
    return keepsItsItem ? m_startLine + 1 : m_startLine;
}

void TextEdit::followInsertion(CLomarParser& parser) const
{
    const LONG added = m_endLine - m_startLine;
    if (added == 0) {
        parser.ParseLines(m_endLine, HintOrigin::text);
    } else if (added <= maxLinesParsedOneByOne) {
        parser.ShiftLines(firstMovedLine(parser), added, HintOrigin::text);
        parser.ParseLines(m_endLine, HintOrigin::text);
        for (LONG line = m_startLine; line < m_endLine; ++line)
            parser.ParseLines(line, HintOrigin::text);
    } else {
        parser.ParseAll(HintOrigin::text);
    }
}

// A removed line break always shifts the model: skipping it when the joined line was the last left the
// removed line's item in the model at a line that no longer exists.
void TextEdit::followDeletion(CLomarParser& parser) const
{
    const LONG removed = m_endLine - m_startLine;
    if (removed == 0) {
        parser.ParseLines(m_startLine, HintOrigin::text);
        return;
    }
    const LONG lineCount = parser.GetLineCount();
    parser.ShiftLines(firstMovedLine(parser), -removed, HintOrigin::text);
    parser.ParseLines(m_startLine, HintOrigin::text);
    parser.ParseLines(m_endLine, HintOrigin::text);
    if (removed >= 2 && m_endLine + 1 < lineCount)
        parser.ParseLines(m_endLine + 1, HintOrigin::text);
}

} // namespace kelvane
