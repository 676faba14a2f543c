/*
 * Stores cells in rows reached through findRow, which leaves m_cursor on the row found or at the
 * end. Reads merge a stored cell into the caller's, writes replace the stored one, and
 * PrevFilledColumn searches leftwards for text.
 */
#include "Components/Controls/Cellgrid/engine/CMemoryDataSource.h"

#include <algorithm>

namespace cellgrid {

const CTableCell* CMemoryDataSource::RowCells::find(int col) const
{
    const auto column = std::lower_bound(columns.begin(), columns.end(), col);
    if (column == columns.end() || *column != col)
        return nullptr;
    return &cells[static_cast<std::size_t>(column - columns.begin())];
}

CMemoryDataSource::RowCells* CMemoryDataSource::findRow(int row)
{
    if (m_cursor == m_rows.end() || m_cursor->first != row)
        m_cursor = m_rows.find(row);
    return m_cursor == m_rows.end() ? nullptr : &m_cursor->second;
}

int CMemoryDataSource::GetCell(int col, int row, CTableCell& cell)
{
    const RowCells* cells = findRow(row);
    const CTableCell* stored = cells ? cells->find(col) : nullptr;
    if (!stored)
        return 1;
    // Merging keeps what the caller's cell already holds wherever the stored cell has no value of
    // its own.
    cell.AddFrom(*stored);
    return 0;
}

int CMemoryDataSource::SetCell(int col, int row, const CTableCell& cell)
{
    // Inserting may rehash the map and invalidate iterators, so the cursor is taken anew from the
    // insertion.
    if (!findRow(row))
        m_cursor = m_rows.try_emplace(row).first;
    RowCells& cells = m_cursor->second;
    const auto column = std::lower_bound(cells.columns.begin(), cells.columns.end(), col);
    // Taken as a number because the insertion below invalidates the iterator.
    const auto index = column - cells.columns.begin();
    if (column == cells.columns.end() || *column != col) {
        cells.columns.insert(column, col);
        cells.cells.insert(cells.cells.begin() + index, CTableCell());
    }
    cells.cells[static_cast<std::size_t>(index)].CopyFrom(cell);
    return 0;
}

int CMemoryDataSource::PrevFilledColumn(int& col, int row)
{
    const RowCells* cells = findRow(row);
    if (!cells || col <= 0)
        return 1;
    // Columns left of 0 are headings and never overflow into the table.
    const auto& columns = cells->columns;
    // The search starts at the first column not less than col and steps back before reading, so
    // col itself is excluded: with text in columns 0 and 3, col 7 becomes 3.
    for (auto column = std::lower_bound(columns.begin(), columns.end(), col); column != columns.begin();) {
        --column;
        if (*column < 0)
            break;
        if (cells->cells[static_cast<std::size_t>(column - columns.begin())].GetTextLength() > 0) {
            col = *column;
            return 0;
        }
    }
    return 1;
}

} // namespace cellgrid
