#pragma once
// What the grid engine asks of its windows: layout, repaints, focus, text extents, system colours
// and metrics, and the context menu. The windows implement it; tests use a recording double.
// Until windows are attached the engine uses a stand-in that does nothing.

#include "Components/Controls/Cellgrid/engine/GridTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace cellgrid {

class CCellRangeList;
class CCellType;
class CTableCell;

struct ContextMenuItem {
    int commandId = 0;
    std::string text;
    bool separator = false;
};

class GridWindows {
public:
    virtual ~GridWindows() = default;

    // The grid is going away: the windows must not reach it any more.
    virtual void GridDestroyed() {}
    // Lays out the child windows; stores the cell area size and the part rectangles in the current
    // sheet, recomputes the scrolling limits and redraws all (through CTableGrid::RedrawAll).
    virtual void AdjustLayout() = 0;
    // Every part repaints.
    virtual void RedrawAll() = 0;
    virtual void RedrawCells(int col1, int row1, int col2, int row2) = 0;
    virtual void RedrawRowHeading() = 0;
    virtual void RedrawColumnHeading() = 0;
    // The cell area, the headings and both scroll bars follow a completed move.
    virtual void UpdateAfterMove() = 0;
    virtual CCellRangeList& CellViewDrawList() = 0;
    virtual void FocusCellView() = 0;
    // The keyboard's Shift and Ctrl state as key flags.
    virtual int ModifierKeys() const = 0;
    virtual GridSize TextExtent(std::string_view text, GridFont* font) const = 0;
    virtual Colour ResolveSystemColour(SystemColourIndex index) const = 0;
    virtual int VerticalScrollBarWidth() const = 0;
    virtual int HorizontalScrollBarHeight() const = 0;
    virtual GridEditWindow* InPlaceEdit() const = 0;
    // Opens the pop-up menu at a screen point; false when it could not be opened. A chosen command
    // comes back through CTableGrid::RouteCommand.
    virtual bool OpenContextMenu(const std::vector<ContextMenuItem>& items, GridPoint screenPoint) = 0;
    // The sheet tab bar: AddTab answers 0, or 1 when no tab can be added; SelectTabById 1 when a
    // tab has the id.
    virtual int AddTab(const std::string& label, int id) { return 1; }
    virtual int SelectTabById(int id) { return 0; }
    virtual int CurrentTab() const { return 0; }
    // The in-place edit. A heading cell's rectangle in its heading (section 2 or 3); the text of
    // an edit window; placing it over rect in the section's window, shown and focused, with key
    // (when above 0) typed into it; hiding it.
    virtual void HeadingCellRect(int section, int col, int row, GridRect& rect) const {}
    virtual void SetEditText(GridEditWindow* window, const std::string& text) {}
    virtual void ShowEdit(GridEditWindow* window, int section, const GridRect& rect, GridFont* font, int key) {}
    virtual void HideEdit(GridEditWindow* window) {}
    virtual void DrawFocusRect(GridDeviceContext* dc, const GridRect& rect) = 0;
    // Borders, text and overflow of a cell drawn by the normal type (or a type that keeps its drawing).
    virtual void DrawNormalCell(const CCellType& type, GridDeviceContext* dc, const GridRect& rect, int col, int row,
                                const CTableCell& cell, int selected) = 0;
};

} // namespace cellgrid
