/*
 * Replays one cell change in either direction by writing a kept text through the sheet's
 * WriteCell.
 */
#include "Components/Controls/TorvoBrushEditor/CBrushCellCommand.h"

#include "Components/Controls/TorvoBrushEditor/CBrushTableGrid.h"

namespace torvobrush {

CBrushCellCommand::CBrushCellCommand(CBrushTableGrid& sheet, int row, int column, QString oldText, QString newText)
    : m_sheet(sheet), m_row(row), m_column(column), m_oldText(std::move(oldText)), m_newText(std::move(newText))
{
}

// QUndoStack calls this as a command is pushed, so the first write happens here too.
void CBrushCellCommand::redo()
{
    m_sheet.WriteCell(m_row, m_column, m_newText);
}

void CBrushCellCommand::undo()
{
    m_sheet.WriteCell(m_row, m_column, m_oldText);
}

} // namespace torvobrush
