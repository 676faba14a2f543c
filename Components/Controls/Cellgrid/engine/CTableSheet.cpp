/*
 * Sets up a new sheet from the grid's windows and answers size queries, with separate fallbacks
 * for positions outside the table.
 */
#include "Components/Controls/Cellgrid/engine/CTableSheet.h"

#include "Components/Controls/Cellgrid/engine/CTableGrid.h"

#include <algorithm>

namespace cellgrid {

CTableSheet::CTableSheet(CTableGrid& grid) : m_selection(grid, *this)
{
    const GridWindows& windows = grid.Windows();
    verticalScrollBarWidth = windows.VerticalScrollBarWidth();
    horizontalScrollBarHeight = windows.HorizontalScrollBarHeight();
    editWindow = windows.InPlaceEdit();
    // Stored as a system colour index, not as a fixed RGB value, so the heading follows the
    // desktop until the windows resolve it.
    headingDefaultCell.SetBackColour(SystemColour(kColourButtonFace));
    headingDefaultCell.SetBorder(kBorderRaised);
    headingDefaultCell.SetAlignment(kAlignCentre | kAlignMiddle);
    ownDataSource.SetGrid(&grid);
}

int CTableSheet::ColumnWidth(int col) const
{
    return isTableColumn(col) ? columns[static_cast<std::size_t>(col)].width : 1;
}

int CTableSheet::RowHeight(int row) const
{
    if (!isTableRow(row))
        return 0;
    // The uniform case must be decided first: rowHeights is empty then, and indexing it would read
    // out of bounds.
    return uniformHeights ? UniformRowHeight() : rowHeights[static_cast<std::size_t>(row)];
}

int CTableSheet::UniformRowHeight() const
{
    // Every division by the row height relies on it.
    return std::max(defaultRowHeight, 1);
}

int CTableSheet::WalkRowHeight(int row) const { return isTableRow(row) ? RowHeight(row) : UniformRowHeight(); }

int CTableSheet::WalkColumnWidth(int col) const
{
    // At least 1, so a walk beyond the table advances even if the default width is 0.
    return isTableColumn(col) ? ColumnWidth(col) : std::max(defaultColumnWidth, 1);
}

} // namespace cellgrid
