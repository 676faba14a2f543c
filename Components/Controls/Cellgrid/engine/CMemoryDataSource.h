#pragma once
// The sheets' own store: cells kept only where something was written, at any column and row,
// negative ones (headings) included. Rows are found by hash, so no far index costs a walk; the
// row last reached is remembered, so reading a row's cells in order finds the row once.

#include "Components/Controls/Cellgrid/engine/CTableCell.h"
#include "Components/Controls/Cellgrid/engine/CTableDataSource.h"

#include <map>
#include <unordered_map>

namespace cellgrid {

class CMemoryDataSource : public CTableDataSource {
public:
    int GetCell(int col, int row, CTableCell& cell) override;
    int SetCell(int col, int row, const CTableCell& cell) override;
    int PrevFilledColumn(int& col, int row) override;

private:
    using RowCells = std::map<int, CTableCell>;
    using Rows = std::unordered_map<int, RowCells>;

    RowCells* findRow(int row);

    Rows m_rows;
    Rows::iterator m_cursor = m_rows.end();
};

} // namespace cellgrid
