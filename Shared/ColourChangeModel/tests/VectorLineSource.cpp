/*
 * Serves lines from a vector to the parser and records what the parser reports back. Each edit
 * changes the vector before it tells the parser, so that any line the parser then asks for is
 * already the new one.
 */
#include "VectorLineSource.h"

#include "Shared/ColourChangeModel/CHint.h"
#include "Shared/ColourChangeModel/CLomar_Item.h"

namespace kvcolourchange_testing {

void VectorLineSource::changeLine(int line, std::u16string text)
{
    // at throws for a line outside the text, so the parser is never told of a change that did not
    // happen.
    m_lines.at(static_cast<std::size_t>(line)) = std::move(text);
    ResyncLine(line, 0);
}

void VectorLineSource::insertLine(int line, std::u16string text)
{
    m_lines.insert(m_lines.begin() + line, std::move(text));
    // The model's line numbers move before the resync, which is given a line number of the new
    // text.
    GetProgram().ShiftLines(line, 1);
    ResyncLine(line, 0);
}

void VectorLineSource::deleteLine(int line)
{
    m_lines.erase(m_lines.begin() + line);
    ShiftLines(line, -1, 0);
}

int VectorLineSource::GetLineCount()
{
    return m_attached ? static_cast<int>(m_lines.size()) : -1;
}

std::u16string VectorLineSource::GetLine(int line)
{
    if (!m_attached || line < 0 || static_cast<std::size_t>(line) >= m_lines.size())
        return {};
    return m_lines[static_cast<std::size_t>(line)];
}

void VectorLineSource::UpdateViews(int kind, kvcolourchange::CHint* hint)
{
    // For this kind of update the hint's m_lastLine is kept as the shift count, not as a line.
    if (kind == CLomarParser::linesShifted && hint != nullptr) {
        lastShiftFirstLine = hint->m_firstLine;
        lastShiftCount = hint->m_lastLine;
    }
}

void VectorLineSource::NotifyItem(int kind, int viewArgument, kvcolourchange::CLomar_Item* item,
                                  const std::u16string& moduleName)
{
    // The name is copied, so a record stays readable after its item is gone; no item gives an
    // empty name.
    m_notifications.push_back({kind, viewArgument, item == nullptr ? std::u16string() : item->GetName(), moduleName});
}

} // namespace kvcolourchange_testing
