/*
 * Fronts a set of sheets with one interface: the count, current-cell and scroll getters read the
 * sheet that m_sheet points to, so callers pass cells without naming a sheet. A sheet is built
 * with a reference to the grid, and its selection uses that to reach the windows and ask for
 * repaints. A subclass takes part through virtual hooks, where a return value answers a question
 * and a non-const reference lets it change a value in passing. The in-place edit and the context
 * menu keep their cell and section in the grid, because the calls that conclude them do not carry
 * it.
 */
#pragma once
// The grid engine: the sheets, the cell type registry and the context menu, every operation on
// cells, dimensions, the current cell and scrolling, and the notifications a subclass overrides.
// What needs windows goes through GridWindows.

#include "Components/Controls/Cellgrid/engine/CCellType.h"
#include "Components/Controls/Cellgrid/engine/CSlotArray.h"
#include "Components/Controls/Cellgrid/engine/CTableCell.h"
#include "Components/Controls/Cellgrid/engine/CTableSheet.h"
#include "Components/Controls/Cellgrid/engine/GridTypes.h"
#include "Components/Controls/Cellgrid/engine/GridWindows.h"

#include <memory>
#include <string>
#include <vector>

namespace cellgrid {

class CTableGrid {
public:
    // Without windows the grid uses a stand-in that does nothing; windows outlive the grid.
    explicit CTableGrid(GridWindows* windows = nullptr);
    // Virtual because the class is meant to be derived from, so deleting a subclass through a
    // CTableGrid pointer runs the subclass destructor too.
    virtual ~CTableGrid();
    // A copy could not work: the sheets are held by unique_ptr, and each sheet's selection and own
    // data source refer back to the grid they were built for.
    CTableGrid(const CTableGrid&) = delete;
    CTableGrid& operator=(const CTableGrid&) = delete;

    // Dereferences without a check. The sheet constructor calls this for scroll bar sizes and the
    // edit window, so m_windows has to be set before the first sheet is created.
    GridWindows& Windows() const { return *m_windows; }
    // Needs a current sheet: m_sheet starts null and is dereferenced unchecked here and in the
    // getters below. The reference stays with that sheet, so one kept across a change of sheet
    // goes on naming the old one.
    CTableSheet& Sheet() const { return *m_sheet; }
    // The index is zero-based and not checked; it must lie in 0 to GetSheetCount() - 1. A negative
    // index becomes a huge unsigned number in the cast, not an error.
    CTableSheet& SheetAt(int index) const { return *m_sheets[static_cast<std::size_t>(index)]; }
    int GetSheetCount() const { return static_cast<int>(m_sheets.size()); }

    // Sheets and dimensions.
    int SetSheetCount(int count);
    int SelectSheet(int index, int redraw);
    int GetCurrentSheet() const { return m_currentSheetIndex; }
    int SetRowCount(int count, int redraw);
    int GetRowCount() const { return m_sheet->rowCount; }
    int SetColumnCount(int count, int redraw);
    int GetColumnCount() const { return m_sheet->columnCount; }
    int GetColumnWidth(int col) const;
    int SetColumnWidth(int col, int width);
    int GetRowHeight(int row) const;
    int SetRowHeight(int row, int height);
    int SetUniformRowHeight(int on);
    int BestFitColumns(int first, int last, int maxRows, int flags);
    int SetTopHeadingHeight(int height);
    int SetSideHeadingWidth(int width);
    int SetTopHeadingRowHeight(int row, int height);
    int SetSideHeadingColumnWidth(int col, int width);

    // Cell access.
    int ReadCell(int col, int row, CTableCell& cell);
    int GetCell(int col, int row, CTableCell& cell);
    int SetCell(int col, int row, const CTableCell& cell);
    int GetCellText(int col, int row, std::string& text);
    // Valid until the next use of the scratch cell; empty when the cell has no text.
    const char* GetCellTextPtr(int col, int row);
    int SetCellText(int col, int row, const std::string& text);
    int SetCellTextColour(int col, int row, Colour colour);
    int AddCellType(CCellType* type);
    CCellType& GetCellTypeForCell(int col, int row);
    CCellType& GetCellTypeByIndex(int index);
    int GetRangeRect(int col1, int row1, int col2, int row2, GridRect& rect) const;
    int RedrawCell(int col, int row);
    int RedrawRange(int col1, int row1, int col2, int row2);
    int RedrawAll();
    int SetPaintMode(int paint);
    int IsPaintEnabled() const { return m_paintEnabled; }
    // The current column and row of a new sheet are -1, so callers must allow for a grid in which
    // no cell is current yet.
    int GetCurrentColumn() const { return m_sheet->currentColumn; }
    int GetCurrentRow() const { return m_sheet->currentRow; }
    int GetLeftColumn() const { return m_sheet->leftColumn; }
    int GetTopRow() const { return m_sheet->topRow; }
    void SetMultiSelect(int mode);
    int ClearSelection();
    int SelectRange(int col1, int row1, int col2, int row2);
    int FirstSelected(int& col, int& row);
    int NextSelected(int& col, int& row);
    int EmptyContextMenu();
    int AddContextMenuItem(int commandId, const std::string& text);
    int EnableContextMenu(int enable);
    int ShowContextMenu(int col, int row, GridPoint screenPoint, int section);
    // A command from the windows: the low word of the parameter is the command id.
    void RouteCommand(unsigned int commandParameter);
    int AddSheetTab(const std::string& label, int id);
    int SetTabAreaWidth(int width);
    int SelectTab(int id);
    int GetCurrentTab() const;
    int IsEditing() const { return m_editing; }
    // Only stores the flag; it neither opens nor closes an edit. StartEdit and EditFinished are
    // the operations for that.
    void SetEditing(int editing) { m_editing = editing; }
    int StartEdit();
    int StartEditWithKey(int key);
    // 0 editing started; 1 the cell is not edited in place or a hook refused; 2 the cell could not be reached.
    int StartEditAt(int col, int row, int key);
    // From the edit when it loses the focus; 0 when the finish is refused and editing goes on.
    int EditFinished(const std::string& text, int cancelled, int continueEditing, int nextColumn, int nextRow);
    // A character typed into the edit, offered to the data source and the grid, which may change it; 0 swallows it.
    int OfferEditKey(int& character);
    int GetEditColumn() const { return m_editColumn; }
    int GetEditRow() const { return m_editRow; }

    // Current cell, scrolling and geometry.
    // A row at or past the row count first goes to the data source and OnPastLastRow, which may
    // add rows; 1 when the row cannot be reached, else row is a row of the table.
    int LimitRow(int& row);
    int GotoCell(int col, int row);
    int GotoRow(int row);
    int GotoColumn(int col);
    int MoveRowBy(int kind);
    int MoveColumnBy(int kind);
    int SetTopRow(int row);
    int SetLeftColumn(int col);
    int ScrollRowsBy(int kind);
    int ScrollColumnsBy(int kind);
    void UpdateCurrentCell();
    // True when the top row changed.
    bool CalcLastTopRow();
    bool CalcLastLeftColumn();
    int GetCellFromPoint(int x, int y, int& col, int& row, GridRect& rect) const;
    int GetCellRect(int col, int row, GridRect& rect) const;

    // Notifications, with their default answers.
    virtual void OnGridFocusGained(int section) {}
    virtual void OnGridSetup() {}
    virtual void OnSheetSetup(int sheet) {}
    // The query hooks answer 1 by default, so a subclass that overrides none of them refuses
    // nothing. The new position comes by value: an override can answer but cannot redirect the
    // move.
    virtual int OnQueryMove(int oldColumn, int oldRow, int newColumn, int newRow) { return 1; }
    virtual int OnQueryScroll(int oldLeft, int oldTop, int newLeft, int newTop) { return 1; }
    virtual void OnPastLastRow(int rowCount, int rowsPast, int sourceResult) {}
    virtual int OnQueryColumnSize(int col) { return 1; }
    // The size comes by reference in the sizing and sized hooks, so an override can change it, for
    // example to hold a column to a minimum width. The query hook before them gets only the column
    // number.
    virtual void OnColumnSizing(int col, int& width) {}
    virtual void OnColumnSized(int col, int& width) {}
    virtual int OnQueryRowSize(int row) { return 1; }
    virtual void OnRowSizing(int row, int& height) {}
    virtual void OnRowSized(int row, int& height) {}
    virtual int OnQueryTopHeadingSize() { return 1; }
    virtual int OnQuerySideHeadingSize() { return 1; }
    virtual int OnTopHeadingSizing(int& height) { return 1; }
    virtual int OnSideHeadingSizing(int& width) { return 1; }
    virtual int OnTopHeadingSized(int& height) { return 1; }
    virtual int OnSideHeadingSized(int& width) { return 1; }
    virtual void OnColumnChanged(int oldColumn, int newColumn) {}
    virtual void OnRowChanged(int oldRow, int newRow) {}
    virtual void OnCellChanged(int oldColumn, int newColumn, int oldRow, int newRow) {}
    virtual void OnLeftColumnChanged(int oldColumn, int newColumn) {}
    virtual void OnTopRowChanged(int oldRow, int newRow) {}
    // The mouse hooks return nothing and get the rectangle and point read-only, so an override can
    // react to a click but has no answer to give back.
    virtual void OnCellClick(int col, int row, int pressed, const GridRect& rect, GridPoint point, int handled) {}
    virtual void OnCellRightClick(int col, int row, int pressed, const GridRect& rect, GridPoint point, int handled) {}
    virtual void OnCellDoubleClick(int col, int row, const GridRect& rect, GridPoint point, int handled) {}
    virtual void OnCellMouseMove(int col, int row, GridPoint point, int keyFlags, int handled) {}
    virtual void OnColumnHeadingClick(int col, int row, int pressed, const GridRect& rect, GridPoint point,
                                      int handled)
    {
    }
    virtual void OnColumnHeadingRightClick(int col, int row, int pressed, const GridRect& rect, GridPoint point,
                                           int handled)
    {
    }
    virtual void OnColumnHeadingDoubleClick(int col, int row, const GridRect& rect, GridPoint point, int handled) {}
    virtual void OnRowHeadingClick(int col, int row, int pressed, const GridRect& rect, GridPoint point, int handled)
    {
    }
    virtual void OnRowHeadingRightClick(int col, int row, int pressed, const GridRect& rect, GridPoint point,
                                        int handled)
    {
    }
    virtual void OnRowHeadingDoubleClick(int col, int row, const GridRect& rect, GridPoint point, int handled) {}
    virtual void OnCornerClick(int pressed, const GridRect& rect, GridPoint point, int handled) {}
    virtual void OnCornerRightClick(int pressed, const GridRect& rect, GridPoint point, int handled) {}
    virtual void OnCornerDoubleClick(const GridRect& rect, GridPoint point, int handled) {}
    // Key and character are references, so an override can replace the value that the caller goes
    // on with.
    virtual void OnGridKeyDown(int& key, int handled) {}
    virtual void OnGridChar(int& character, int handled) {}
    // The cell is writable when fetched and const when stored: an override can fill in or alter
    // what is read, but can only look at what is written.
    virtual void OnFetchCell(int col, int row, CTableCell& cell) {}
    virtual void OnStoreCell(int col, int row, const CTableCell& cell) {}
    // The edit window is a reference to a pointer, so an override can put another window in its
    // place. The later edit hooks take the plain pointer and cannot exchange it.
    virtual int OnBeginEdit(int col, int row, GridEditWindow*& editWindow) { return 1; }
    virtual int OnEditKey(int col, int row, GridEditWindow* editWindow, int& character) { return 1; }
    virtual int OnEndEdit(int col, int row, GridEditWindow* editWindow, const std::string& text, int cancelled)
    {
        return 1;
    }
    // The new column and row are references, so an override can send the edit on to another cell
    // as well as answer the question.
    virtual int OnEditMoveOn(int oldColumn, int oldRow, int& newColumn, int& newRow) { return 1; }
    virtual void OnMenuChoice(int col, int row, int section, int commandId) {}
    virtual int OnMenuOpening(int col, int row, int section) { return 1; }
    virtual void OnPrepareDC(GridDeviceContext* dc, GridDeviceContext* secondDc, int section) {}
    virtual void OnLayout(GridLayoutRects& rects) {}
    virtual void OnTabChosen(int tabId) {}
    virtual Colour OnBackColour(int section);
    // The rectangle is a copy, so an override can shrink or shift it before drawing without
    // affecting the caller.
    virtual void OnDrawFocusFrame(GridDeviceContext* dc, GridRect rect);
    virtual void OnGridFocusLost(int section) {}

private:
    // RouteCommand receives only the command parameter, while OnMenuChoice also takes a column, a
    // row and a section. Those must therefore be remembered from when the menu was shown.
    struct MenuTarget {
        int col = 0;
        int row = 0;
        int section = 0;
    };

    void addSheets(int count);
    int removeSheets(int count);
    void resizeRowHeights(int count);
    void resizeColumns(int count);
    void scaleHeading(std::vector<int>& sizes, int& total, int newTotal);
    void measureColumns(int first, int last, int maxRows, int flags, std::vector<int>& bestWidths);
    CTableDataSource& dataSourceFor(int col) const;
    // A column's place in the grid and its number in the data source are separate values, as
    // ColumnEntry::sourceColumn shows. A grid column must be converted before it is used to
    // address a source.
    int sourceColumnFor(int col) const;
    int limitColumn(int& col) const;
    int limitTopRow(int row) const;
    int limitLeftColumn(int col) const;
    void selectAnchorOnPlainKey();
    void clearSelectionForEdit(int col, int row);
    int editSection(int col, int row) const;
    int refuseEdit(int result);
    void wrapToTable(int& col, int& row) const;
    int askScroll(int newLeft, int newTop);
    // Here kind is a MoveKind, and the two flags choose rows or columns and scrolling or moving:
    // four combinations, as many as the public MoveRowBy, MoveColumnBy, ScrollRowsBy and
    // ScrollColumnsBy.
    int moveBy(int kind, bool rows, bool scroll);
    void extendSelection();
    void raiseMoveNotifications();
    void moveCellFocus();

    GridWindows* m_windows;
    // Sheets are allocated one by one so that their addresses survive growth of the vector. That
    // matters because m_sheet is a plain pointer, a selection holds a reference to its sheet, and
    // a sheet's dataSource starts out pointing at its own member.
    std::vector<std::unique_ptr<CTableSheet>> m_sheets;
    // Not an owner. It must be pointed at another sheet before its own is destroyed, and it has to
    // change together with m_currentSheetIndex, since the getters use one or the other.
    CTableSheet* m_sheet = nullptr;
    int m_currentSheetIndex = 0;
    CCellType m_normalType;
    CSlotArray<CCellType> m_cellTypes;
    // Shared between calls: text obtained through GetCellTextPtr is overwritten when another
    // operation reuses this cell, so copy it before calling on.
    CTableCell m_scratchCell;
    std::vector<ContextMenuItem> m_menuItems;
    MenuTarget m_menuTarget;
    int m_paintEnabled = 1;
    int m_editing = 0;
    // The column and row are -1 until an edit has set them, which no table cell can match.
    int m_editColumn = -1;
    int m_editRow = -1;
    int m_editSection = kSectionCellArea;
    // Not owned here; edit windows belong to the windows, and the engine only passes the pointer
    // on.
    GridEditWindow* m_editWindow = nullptr;
    CTableCell m_editCell;
};

} // namespace cellgrid
