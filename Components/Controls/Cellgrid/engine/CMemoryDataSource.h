#pragma once
// The sheets' own store: cells kept only where something was written, at any column and row,
// negative ones (headings) included. Rows are found by hash, so no far index costs a walk; the
// row last reached is remembered, so reading a row's cells in order finds the row once. A row keeps
// its columns in one sorted array beside its cells, so reading down a column costs a row look-up and
// a search of a few adjacent numbers, not a walk through scattered tree nodes.

#include "Components/Controls/Cellgrid/engine/CTableCell.h"
#include "Components/Controls/Cellgrid/engine/CTableDataSource.h"

#include <unordered_map>
#include <vector>

namespace cellgrid {

class CMemoryDataSource : public CTableDataSource {
public:
    int GetCell(int col, int row, CTableCell& cell) override;
    int SetCell(int col, int row, const CTableCell& cell) override;
    int PrevFilledColumn(int& col, int row) override;

private:
    struct RowCells {
        // Ascending; cells[i] is the cell of columns[i].
        std::vector<int> columns;
        std::vector<CTableCell> cells;

        const CTableCell* find(int col) const;
    };
    using Rows = std::unordered_map<int, RowCells>;

    RowCells* findRow(int row);

    Rows m_rows;
    Rows::iterator m_cursor = m_rows.end();
};

} // namespace cellgrid
