#pragma once
// The windows of a grid that has none yet: nothing is shown, the menu cannot open, and metrics
// and colours are those of a classic desktop.

#include "Components/Controls/Cellgrid/engine/CCellRangeList.h"
#include "Components/Controls/Cellgrid/engine/GridWindows.h"

namespace cellgrid {

class DetachedGridWindows : public GridWindows {
public:
    void AdjustLayout() override {}
    void RedrawAll() override {}
    void RedrawCells(int col1, int row1, int col2, int row2) override {}
    void RedrawRowHeading() override {}
    void RedrawColumnHeading() override {}
    void UpdateAfterMove() override {}
    // Nothing paints from it, so it is emptied whenever it is handed out.
    CCellRangeList& CellViewDrawList() override;
    void FocusCellView() override {}
    int ModifierKeys() const override { return 0; }
    GridSize TextExtent(std::string_view text, GridFont* font) const override { return {}; }
    Colour ResolveSystemColour(SystemColourIndex index) const override;
    int VerticalScrollBarWidth() const override { return 17; }
    int HorizontalScrollBarHeight() const override { return 17; }
    GridEditWindow* InPlaceEdit() const override { return nullptr; }
    bool OpenContextMenu(const std::vector<ContextMenuItem>& items, GridPoint screenPoint) override { return false; }
    void DrawFocusRect(GridDeviceContext* dc, const GridRect& rect) override {}
    void DrawNormalCell(const CCellType& type, GridDeviceContext* dc, const GridRect& rect, int col, int row,
                        const CTableCell& cell, int selected) override
    {
    }

private:
    CCellRangeList m_drawList;
};

} // namespace cellgrid
