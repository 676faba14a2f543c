/*
 * Gives the default behaviour of a cell type: OnDraw hands the painting to the windows of the grid
 * stored by Register, and GetBestSize measures a cell's label or text through the windows passed
 * to it. Drawing does nothing until Register has supplied a grid, while measuring needs none.
 */
#include "Components/Controls/Cellgrid/engine/CCellType.h"

#include "Components/Controls/Cellgrid/engine/CTableCell.h"
#include "Components/Controls/Cellgrid/engine/CTableGrid.h"
#include "Components/Controls/Cellgrid/engine/GridWindows.h"

namespace cellgrid {

namespace {

constexpr GridSize emptyCellSize{9, 5};
constexpr int textMarginWidth = 6;
constexpr int textMarginHeight = 2;

} // namespace

const char* CCellType::GetName() const { return "Normal Cell Type (default)"; }

SlotId CCellType::GetTypeId() const
{
    return {0x4b, 0x76, 0x43, 0x67, 0x4e, 0x6f, 0x72, 0x6d, 0x61, 0x6c, 0x54, 0x79, 0x70, 0x65, 0x00, 0x01};
}

int CCellType::OnDraw(GridDeviceContext* dc, const GridRect& rect, int col, int row, const CTableCell& cell,
                      int selected, int current)
{
    if (m_grid)
        m_grid->Windows().DrawNormalCell(*this, dc, rect, col, row, cell, selected);
    return 0;
}

int CCellType::GetBestSize(const GridWindows& windows, GridSize& size, const CTableCell& cell) const
{
    const char* text = m_labelMode ? cell.GetLabel() : cell.GetText();
    if (!text || !*text) {
        size = emptyCellSize;
        return 0;
    }
    const GridSize extent = windows.TextExtent(text, cell.GetFont());
    // The margins are totals for both sides together: a text extent of 40 by 13 gives a best size
    // of 46 by 15.
    size = {extent.width + textMarginWidth, extent.height + textMarginHeight};
    return 0;
}

void CCellType::Register(CTableGrid* grid, int typeIndex)
{
    m_grid = grid;
    m_typeIndex = typeIndex;
}

} // namespace cellgrid
