#pragma once
// The walks over a sheet's row heights and column widths that scrolling, page moves and hit
// testing share. Every walk is bounded: uniform heights are computed, not walked, and columns or
// rows far outside the table count one at a time only up to the table's edge.

#include "Components/Controls/Cellgrid/engine/GridTypes.h"

namespace cellgrid {

class CTableSheet;

class SheetGeometry {
public:
    explicit SheetGeometry(const CTableSheet& sheet) : m_sheet(sheet) {}

    // The first top row from which all following rows fit the cell area.
    int LastTopRow() const;
    int LastLeftColumn() const;
    // The top row after bringing row into view from the current top row.
    int TopRowShowing(int row) const;
    int LeftColumnShowing(int col) const;
    // The row a page away from row: where the remaining cell area height becomes smaller than the
    // row's height.
    int RowPageAway(int row, bool forward) const;
    int ColumnPageAway(int col, bool forward) const;
    int CellFromPoint(int x, int y, int& col, int& row, GridRect& rect) const;
    void CellRect(int col, int row, GridRect& rect) const;
    // As CellRect for a block; edges outside the cell area stay 10 pixels outside it.
    void RangeRect(int col1, int row1, int col2, int row2, GridRect& rect) const;

private:
    long long columnsWidth(long long from, long long to) const;
    long long rowsHeight(long long from, long long to) const;
    long long columnOffset(int col) const;
    long long rowOffset(int row) const;
    bool columnAt(int x, int& col, GridRect& rect) const;
    bool rowAt(int y, int& row, GridRect& rect) const;

    const CTableSheet& m_sheet;
};

} // namespace cellgrid
