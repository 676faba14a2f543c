/*
 * Lets the engine run in tests without real windows. Repaint, layout and menu requests end up in
 * public counters and lists, while questions about keys, text size and scroll bars get fixed or
 * preset answers. A test sets the answers before it drives the grid, and resets the records before
 * the step it wants to measure.
 */
#pragma once
// A stand-in for the grid's windows that records what the engine asks of them.

#include "Components/Controls/Cellgrid/engine/CCellRangeList.h"
#include "Components/Controls/Cellgrid/engine/CTableGrid.h"
#include "Components/Controls/Cellgrid/engine/GridWindows.h"

#include <vector>

namespace cellgrid::testing {

class RecordingGridWindows : public GridWindows {
public:
    // Layout repaints through the grid, as the real windows do.
    void AdjustLayout() override
    {
        // The check for null is needed because a grid takes this object in its constructor, before
        // a test can store the grid's address here.
        ++layouts;
        if (grid)
            grid->RedrawAll();
    }
    void RedrawAll() override { ++redrawAlls; }
    void RedrawCells(int col1, int row1, int col2, int row2) override { redrawnRanges.push_back({col1, row1, col2, row2}); }
    void RedrawRowHeading() override { ++rowHeadingRedraws; }
    void RedrawColumnHeading() override { ++columnHeadingRedraws; }
    void UpdateAfterMove() override { ++moveUpdates; }
    CCellRangeList& CellViewDrawList() override { return drawList; }
    void FocusCellView() override {}
    int ModifierKeys() const override { return modifierKeys; }
    // Seven pixels a character, thirteen high.
    GridSize TextExtent(std::string_view text, GridFont* font) const override
    {
        // The font plays no part: "abcdefghij" measures 70 by 13 with any font, so expected column
        // widths can be worked out by hand.
        return {static_cast<int>(text.size()) * 7, 13};
    }
    Colour ResolveSystemColour(SystemColourIndex index) const override { return Rgb(index, index, index); }
    int VerticalScrollBarWidth() const override { return 16; }
    int HorizontalScrollBarHeight() const override { return 16; }
    GridEditWindow* InPlaceEdit() const override { return nullptr; }
    bool OpenContextMenu(const std::vector<ContextMenuItem>& items, GridPoint screenPoint) override
    {
        // Recorded before the answer is given, so a menu refused through menuOpens still appears
        // in the list.
        openedMenus.push_back(items);
        return menuOpens;
    }
    void DrawFocusRect(GridDeviceContext* dc, const GridRect& rect) override {}
    void DrawNormalCell(const CCellType& type, GridDeviceContext* dc, const GridRect& rect, int col, int row,
                        const CTableCell& cell, int selected) override
    {
    }

    CTableGrid* grid = nullptr;
    int layouts = 0;
    int redrawAlls = 0;
    int rowHeadingRedraws = 0;
    int columnHeadingRedraws = 0;
    int moveUpdates = 0;
    int modifierKeys = 0;
    bool menuOpens = true;
    std::vector<CellRange> redrawnRanges;
    std::vector<std::vector<ContextMenuItem>> openedMenus;
    // The engine gets this list by reference and writes into it directly, so cells pile up until a
    // test clears it.
    CCellRangeList drawList;
};

} // namespace cellgrid::testing
