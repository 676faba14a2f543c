#include "Components/Controls/Cellgrid/engine/CMemoryDataSource.h"

namespace cellgrid {

CMemoryDataSource::RowCells* CMemoryDataSource::findRow(int row)
{
    if (m_cursor == m_rows.end() || m_cursor->first != row)
        m_cursor = m_rows.find(row);
    return m_cursor == m_rows.end() ? nullptr : &m_cursor->second;
}

int CMemoryDataSource::GetCell(int col, int row, CTableCell& cell)
{
    RowCells* cells = findRow(row);
    if (!cells)
        return 1;
    const auto stored = cells->find(col);
    if (stored == cells->end())
        return 1;
    cell.AddFrom(stored->second);
    return 0;
}

int CMemoryDataSource::SetCell(int col, int row, const CTableCell& cell)
{
    if (!findRow(row))
        m_cursor = m_rows.try_emplace(row).first;
    m_cursor->second[col].CopyFrom(cell);
    return 0;
}

int CMemoryDataSource::PrevFilledColumn(int& col, int row)
{
    RowCells* cells = findRow(row);
    if (!cells || col <= 0)
        return 1;
    // Columns left of 0 are headings and never overflow into the table.
    for (auto stored = cells->lower_bound(col); stored != cells->begin();) {
        --stored;
        if (stored->first < 0)
            break;
        if (stored->second.GetTextLength() > 0) {
            col = stored->first;
            return 0;
        }
    }
    return 1;
}

} // namespace cellgrid
