/*
 * Keeps the sheets, current cell, selection, scroll position and in-place edit of a grid in step,
 * and leaves drawing and window work to a GridWindows object. Calls act on the sheet m_sheet
 * points to, so selecting another sheet redirects them. A full cell read starts from default
 * properties, is overlaid by the data source and ends in a grid hook. Moves ask the hooks first,
 * then store a new selection end or scroll position and run UpdateCurrentCell, which derives the
 * current cell and reports the differences. An edit spans two calls, StartEditAt and EditFinished,
 * linked by m_editing and the m_edit fields.
 */
#include "Components/Controls/Cellgrid/engine/CTableGrid.h"

#include "Components/Controls/Cellgrid/engine/DetachedGridWindows.h"
#include "Components/Controls/Cellgrid/engine/SheetGeometry.h"

#include <algorithm>
#include <climits>
#include <new>

namespace cellgrid {

namespace {

constexpr int maxSheets = 1024;
constexpr int maxColumns = 32000;
// Above this many rows a sheet keeps one height for all rows instead of one per row.
constexpr int maxRowsWithOwnHeights = 64000;
constexpr int maxHeadingSize = 1024;
// Starting value of the best-fit measurement: a column whose cells all measure less still ends up
// 3 + 2 = 5 pixels wide, unless the view limit is lower.
constexpr int minBestWidth = 3;
constexpr int bestWidthMargin = 2;
constexpr int bestWidthWithoutView = 300;
// Command ids below this are the windows' own; from it on they are context menu choices.
constexpr int firstMenuCommand = 1000;

// Brings a sum computed in 64 bits back into int range. Moving on from row INT_MAX thus stays at
// INT_MAX instead of overflowing.
int toInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

// The one instance is built on the first call and shared by all grids constructed without windows.
DetachedGridWindows& detachedWindows()
{
    static DetachedGridWindows windows;
    return windows;
}

} // namespace

// A null argument selects the shared detached windows, so m_windows is never null and later calls
// need no check. The cell type is registered before the first sheet exists, so it is in place when
// OnSheetSetup runs.
CTableGrid::CTableGrid(GridWindows* windows) : m_windows(windows ? windows : &detachedWindows())
{
    AddCellType(&m_normalType);
    SetSheetCount(1);
    m_sheet = m_sheets.front().get();
}

CTableGrid::~CTableGrid() { m_windows->GridDestroyed(); }

// Sheets and dimensions.

int CTableGrid::SetSheetCount(int count)
{
    // Zero is refused, so at least one sheet remains and m_sheet has something to point to.
    if (count <= 0 || count > maxSheets)
        return 1;
    if (count < GetSheetCount())
        return removeSheets(count);
    addSheets(count);
    return 0;
}

// Appends sheets up to count. m_sheet points at each new sheet while OnSheetSetup runs, so grid
// calls made by that hook configure the new sheet and not the one in use; the former sheet is put
// back afterwards.
void CTableGrid::addSheets(int count)
{
    CTableSheet* const current = m_sheet;
    for (int index = GetSheetCount(); index < count; ++index) {
        m_sheets.push_back(std::make_unique<CTableSheet>(*this));
        m_sheet = m_sheets.back().get();
        OnSheetSetup(index);
    }
    // Without an earlier sheet, as during construction, the first one becomes current. The saved
    // pointer survives the growth of m_sheets because the vector holds owning pointers, not the
    // sheets themselves.
    m_sheet = current ? current : m_sheets.front().get();
}

int CTableGrid::removeSheets(int count)
{
    // A current sheet about to go must be left before the resize destroys it; otherwise m_sheet
    // would dangle. With 5 sheets, the fourth (index 3) current and count 2, sheet 1 is selected
    // first.
    if (m_currentSheetIndex >= count)
        SelectSheet(count - 1, 1);
    m_sheets.resize(static_cast<std::size_t>(count));
    return 0;
}

int CTableGrid::SelectSheet(int index, int redraw)
{
    if (index < 0 || index >= GetSheetCount())
        return 1;
    // Painting is switched off only for the duration of the switch. The saved value is restored at
    // the end, so a caller who had already disabled painting keeps it disabled.
    const int paintEnabled = m_paintEnabled;
    if (!redraw)
        m_paintEnabled = 0;
    // Runs while the outgoing sheet is still current, so whatever the focus change sets off
    // applies to that sheet.
    Windows().FocusCellView();
    CTableSheet& next = SheetAt(index);
    // The tab area belongs to the whole grid in effect: its width is carried over from the sheet
    // being left.
    next.tabAreaWidth = m_sheet->tabAreaWidth;
    m_sheet = &next;
    m_currentSheetIndex = index;
    // No real row or column is -1, so the next UpdateCurrentCell reports the top row and left
    // column of this sheet as changed, even if they are the same as when it was last shown.
    next.previousTopRow = -1;
    next.previousLeftColumn = -1;
    Windows().AdjustLayout();
    m_paintEnabled = paintEnabled;
    return 0;
}

int CTableGrid::SetRowCount(int count, int redraw)
{
    if (count < 0)
        return 1;
    CTableSheet& sheet = *m_sheet;
    // Must come before the heights are resized: switching to one uniform height first avoids
    // allocating an entry per row for a huge table.
    if (count > maxRowsWithOwnHeights && !sheet.uniformHeights)
        SetUniformRowHeight(1);
    if (!sheet.uniformHeights)
        resizeRowHeights(count);
    sheet.rowCount = count;
    // The last top row depends on the row count just stored. If the shorter table pushed the view
    // up, the move handling runs to report the new top row.
    if (CalcLastTopRow())
        UpdateCurrentCell();
    // Pulls the current row back into the table: from 10 rows with row 9 current, a count of 4
    // gives row 3, and a count of 0 gives -1. previousCurrentRow is set as well, so the next
    // update doesn't report a move away from a row that no longer exists.
    if (sheet.currentRow >= count) {
        sheet.currentRow = count - 1;
        sheet.previousCurrentRow = count - 1;
        sheet.selectionEndRow = count - 1;
    } else if (sheet.selectionEndRow >= count) {
        sheet.selectionEndRow = count - 1;
    }
    // A table that was empty has -1 as its current row; once it has rows, the first one becomes
    // current through the normal move path, hooks included.
    if (sheet.currentRow < 0 && count > 0)
        GotoRow(0);
    if (redraw)
        RedrawAll();
    return 0;
}

void CTableGrid::resizeRowHeights(int count)
{
    // Surviving rows keep their heights; only added rows take the default.
    m_sheet->rowHeights.resize(static_cast<std::size_t>(count), m_sheet->defaultRowHeight);
}

int CTableGrid::SetColumnCount(int count, int redraw)
{
    if (count < 0 || count > maxColumns)
        return 1;
    CTableSheet& sheet = *m_sheet;
    // Runs before columnCount is stored, because resizeColumns compares the new count with the old
    // one to tell shrinking from growing.
    resizeColumns(count);
    sheet.columnCount = count;
    CalcLastLeftColumn();
    if (sheet.currentColumn >= count) {
        sheet.currentColumn = count - 1;
        sheet.selectionEndColumn = count - 1;
    }
    if (sheet.currentColumn < 0 && count > 0)
        GotoColumn(0);
    if (redraw)
        RedrawAll();
    return 0;
}

void CTableGrid::resizeColumns(int count)
{
    CTableSheet& sheet = *m_sheet;
    if (count <= sheet.columnCount) {
        sheet.columns.resize(static_cast<std::size_t>(count));
        return;
    }
    // Each added column starts with the sheet's width, data source and default cell, and maps to
    // its own index in the source. Later changes to the sheet's default width do not reach it, as
    // the width is copied.
    sheet.columns.reserve(static_cast<std::size_t>(count));
    for (int col = static_cast<int>(sheet.columns.size()); col < count; ++col) {
        ColumnEntry& entry = sheet.columns.emplace_back();
        entry.width = sheet.defaultColumnWidth;
        entry.dataSource = sheet.dataSource;
        entry.defaultCell.CopyFrom(sheet.columnDefaultCell);
        entry.sourceColumn = col;
    }
}

int CTableGrid::GetColumnWidth(int col) const { return m_sheet->ColumnWidth(col); }

int CTableGrid::SetColumnWidth(int col, int width)
{
    CTableSheet& sheet = *m_sheet;
    // Negative numbers are side heading columns, -1 being the first entry of the widths list, and
    // have their own range checks.
    if (col < 0) {
        SetSideHeadingColumnWidth(col, width);
        return 1;
    }
    if (col >= sheet.columnCount)
        return 1;
    // A negative width has no sound geometry: the column is hidden instead.
    sheet.columns[static_cast<std::size_t>(col)].width = std::max(width, 0);
    return 0;
}

int CTableGrid::GetRowHeight(int row) const { return m_sheet->RowHeight(row); }

int CTableGrid::SetRowHeight(int row, int height)
{
    CTableSheet& sheet = *m_sheet;
    if (!sheet.isTableRow(row))
        return 0;
    // Uniform heights divide by the row height: one row of 0 pixels would make every row vanish
    // and every page move divide by zero, so a uniform height stays at least one pixel.
    if (sheet.uniformHeights)
        sheet.defaultRowHeight = std::max(height, 1);
    else
        sheet.rowHeights[static_cast<std::size_t>(row)] = std::max(height, 0);
    return 0;
}

int CTableGrid::SetUniformRowHeight(int on)
{
    CTableSheet& sheet = *m_sheet;
    // Switching on discards the individual heights, and every row then has defaultRowHeight.
    // Switching off gives each row that same height; the earlier individual heights do not come
    // back.
    if (on) {
        sheet.rowHeights.clear();
        sheet.rowHeights.shrink_to_fit();
        sheet.uniformHeights = 1;
        return 0;
    }
    if (!sheet.uniformHeights)
        return 0;
    // One height per row for billions of rows cannot be had; such a sheet stays uniform.
    if (sheet.rowCount > maxRowsWithOwnHeights)
        return 1;
    sheet.rowHeights.assign(static_cast<std::size_t>(sheet.rowCount), sheet.defaultRowHeight);
    sheet.uniformHeights = 0;
    return 0;
}

// Sets each column in first..last to the widest cell measured, plus a margin, but caps it at the
// visible width. Without a view the cap is 300: a best width of 120 becomes 122, and 450 becomes
// 300. A negative first includes side heading columns. Results 1 to 3 name the bad argument and
// leave all widths untouched.
int CTableGrid::BestFitColumns(int first, int last, int maxRows, int flags)
{
    CTableSheet& sheet = *m_sheet;
    if (first < -sheet.RowHeadingColumnCount())
        return 1;
    if (last >= sheet.columnCount)
        return 2;
    // Also guarantees that the list of widths below has a size of at least one.
    if (last < first)
        return 3;
    std::vector<int> bestWidths(static_cast<std::size_t>(last - first + 1), minBestWidth);
    measureColumns(first, last, maxRows, flags, bestWidths);
    const int limit = sheet.cellAreaWidth > 0 ? sheet.cellAreaWidth - sheet.verticalScrollBarWidth
                                              : bestWidthWithoutView;
    for (int col = first; col <= last; ++col) {
        const int best = bestWidths[static_cast<std::size_t>(col - first)];
        SetColumnWidth(col, limit < best ? limit : best + bestWidthMargin);
    }
    Windows().AdjustLayout();
    return 0;
}

void CTableGrid::measureColumns(int first, int last, int maxRows, int flags, std::vector<int>& bestWidths)
{
    const CTableSheet& sheet = *m_sheet;
    // Bit 1 of flags adds the heading rows, which have negative numbers, and they count towards
    // maxRows. With 2 heading rows and maxRows 10, rows -2 to 7 are measured, or fewer if the
    // table ends earlier. The end is computed in 64 bits so that a large maxRows cannot overflow.
    const int firstRow = (flags & 1) ? -sheet.ColumnHeadingRowCount() : 0;
    const long long endRow = std::min<long long>(static_cast<long long>(firstRow) + std::max(maxRows, 0),
                                                 sheet.rowCount);
    CTableCell cell;
    for (long long row = firstRow; row < endRow; ++row) {
        for (int col = first; col <= last; ++col) {
            // The full read is needed here: the cell type and other properties that decide the
            // size may come from the defaults.
            GetCell(col, static_cast<int>(row), cell);
            GridSize size;
            GetCellTypeByIndex(cell.GetCellType()).GetBestSize(Windows(), size, cell);
            int& best = bestWidths[static_cast<std::size_t>(col - first)];
            best = std::max(best, size.width);
        }
    }
}

int CTableGrid::SetTopHeadingHeight(int height)
{
    if (height < 0 || height > maxHeadingSize)
        return 1;
    scaleHeading(m_sheet->columnHeadingRowHeights, m_sheet->columnHeadingHeight, height);
    Windows().AdjustLayout();
    return 0;
}

int CTableGrid::SetSideHeadingWidth(int width)
{
    if (width < 0 || width > maxHeadingSize)
        return 1;
    scaleHeading(m_sheet->rowHeadingColumnWidths, m_sheet->rowHeadingWidth, width);
    Windows().AdjustLayout();
    return 0;
}

// Spreads newTotal over the parts in proportion to their present sizes. Adding sum before dividing
// by 2 * sum rounds to the nearest pixel: sizes 10 and 20 scaled to 50 give 1030 / 60 = 17 and
// 2030 / 60 = 33. The 64-bit arithmetic keeps the products from overflowing.
void CTableGrid::scaleHeading(std::vector<int>& sizes, int& total, int newTotal)
{
    total = newTotal;
    if (sizes.empty())
        return;
    long long sum = 0;
    for (int size : sizes)
        sum += size;
    if (sum <= 0) {
        // Sizes of 0 cannot be scaled: the new total is shared equally, the last one taking the rest.
        const int share = newTotal / static_cast<int>(sizes.size());
        std::fill(sizes.begin(), sizes.end(), share);
        sizes.back() += newTotal - share * static_cast<int>(sizes.size());
        return;
    }
    for (int& size : sizes)
        size = static_cast<int>((2LL * size * newTotal + sum) / (2 * sum));
}

int CTableGrid::SetTopHeadingRowHeight(int row, int height)
{
    std::vector<int>& heights = m_sheet->columnHeadingRowHeights;
    if (row >= 0 || row < -static_cast<int>(heights.size()))
        return 1;
    if (height < 0 || height > maxHeadingSize)
        return 2;
    // Heading rows count away from the table, so row -1 is entry 0 and row -2 is entry 1.
    heights[static_cast<std::size_t>(-row - 1)] = height;
    return 0;
}

int CTableGrid::SetSideHeadingColumnWidth(int col, int width)
{
    std::vector<int>& widths = m_sheet->rowHeadingColumnWidths;
    if (col >= 0 || col < -static_cast<int>(widths.size()))
        return 1;
    if (width < 0 || width > maxHeadingSize)
        return 2;
    widths[static_cast<std::size_t>(-col - 1)] = width;
    // With a single heading column its width is also the total. The call stores that total and
    // adjusts the layout; scaling a lone part to its own size leaves it unchanged.
    if (widths.size() == 1)
        SetSideHeadingWidth(width);
    return 0;
}

// Cell access.

CTableDataSource& CTableGrid::dataSourceFor(int col) const
{
    const CTableSheet& sheet = *m_sheet;
    if (sheet.isTableColumn(col)) {
        CTableDataSource* source = sheet.columns[static_cast<std::size_t>(col)].dataSource;
        if (source)
            return *source;
    }
    // Headings, and columns without a source of their own, use the sheet's source. It is
    // dereferenced unchecked, so a sheet must have one before its cells are touched.
    return *sheet.dataSource;
}

// Translates a grid column to the column number its data source knows, since the two may differ.
// Heading columns have no entry and keep their number.
int CTableGrid::sourceColumnFor(int col) const
{
    return m_sheet->isTableColumn(col) ? m_sheet->columns[static_cast<std::size_t>(col)].sourceColumn : col;
}

// Reads only what the source stores, without defaults or the fetch hook. The setters below depend
// on this: reading with GetCell and writing the result back would store default properties as if
// they had been set for that cell. The source's answer is not passed on; 0 means only that the
// column was in range.
int CTableGrid::ReadCell(int col, int row, CTableCell& cell)
{
    if (col >= m_sheet->columnCount)
        return 1;
    cell.SetPropertyFlags(0);
    dataSourceFor(col).GetCell(sourceColumnFor(col), row, cell);
    return 0;
}

int CTableGrid::GetCell(int col, int row, CTableCell& cell)
{
    const CTableSheet& sheet = *m_sheet;
    // Flags of an earlier read must be cleared first, as callers reuse one cell object for many
    // reads. The layers then go from general to specific: default cell, data source, and
    // OnFetchCell last, so the hook can override both.
    cell.SetPropertyFlags(0);
    if (col < 0 || row < 0 || col >= sheet.columnCount)
        cell.CopyFrom(sheet.headingDefaultCell);
    else
        cell.CopyFrom(sheet.columns[static_cast<std::size_t>(col)].defaultCell);
    // Rows past the end keep just the defaults, so neither the source nor the hook is asked about
    // rows that do not exist.
    if (row >= sheet.rowCount)
        return 0;
    const int sourceColumn = sourceColumnFor(col);
    dataSourceFor(col).GetCell(sourceColumn, row, cell);
    OnFetchCell(sourceColumn, row, cell);
    return 0;
}

int CTableGrid::SetCell(int col, int row, const CTableCell& cell)
{
    if (col >= m_sheet->columnCount)
        return 1;
    // The hook sees the cell before the source does, and the store goes ahead whatever the hook
    // does, since it has no answer to give.
    OnStoreCell(col, row, cell);
    dataSourceFor(col).SetCell(sourceColumnFor(col), row, cell);
    return 0;
}

// A cell of a program line may hold a NUL byte: its text is as long as the cell keeps it, not up to the NUL.
int CTableGrid::GetCellText(int col, int row, std::string& text)
{
    // Fills m_scratchCell, from which the length is then taken. No other call that uses the
    // scratch cell may come between these two steps.
    const char* start = GetCellTextPtr(col, row);
    text.assign(start, static_cast<std::size_t>(m_scratchCell.GetTextLength()));
    return col >= m_sheet->columnCount ? 1 : 0;
}

// The pointer refers to the text held by m_scratchCell, which the next text or colour call
// overwrites, so copy the text if it must last longer. It is never null: a cell without text gives
// an empty string.
const char* CTableGrid::GetCellTextPtr(int col, int row)
{
    // A refused read must not hand out the text of the previous call.
    m_scratchCell.SetPropertyFlags(0);
    ReadCell(col, row, m_scratchCell);
    const char* text = m_scratchCell.GetText();
    return text ? text : "";
}

int CTableGrid::SetCellText(int col, int row, const std::string& text)
{
    // Reads the stored properties, changes one and writes them all back, so that setting the text
    // does not lose a stored colour or font.
    if (ReadCell(col, row, m_scratchCell))
        return 1;
    m_scratchCell.SetText(text);
    return SetCell(col, row, m_scratchCell);
}

int CTableGrid::SetCellTextColour(int col, int row, Colour colour)
{
    if (ReadCell(col, row, m_scratchCell))
        return 1;
    m_scratchCell.SetTextColour(colour);
    return SetCell(col, row, m_scratchCell);
}

int CTableGrid::AddCellType(CCellType* type)
{
    if (!type)
        return -1;
    const SlotId id = type->GetTypeId();
    const int index = m_cellTypes.Add(type, 0, &id);
    // The type learns its grid and index only once it has a slot; a negative index means it was
    // not added.
    if (index >= 0)
        type->Register(this, index);
    return index;
}

CCellType& CTableGrid::GetCellTypeForCell(int col, int row)
{
    CTableCell cell;
    GetCell(col, row, cell);
    return GetCellTypeByIndex(cell.GetCellType());
}

CCellType& CTableGrid::GetCellTypeByIndex(int index)
{
    // Index 0 and below, and slots with no type in them, fall back to m_normalType, so callers
    // always get a usable type, even for a cell whose type was never registered.
    CCellType* type = index > 0 ? m_cellTypes.Get(index) : nullptr;
    return type ? *type : m_normalType;
}

int CTableGrid::GetRangeRect(int col1, int row1, int col2, int row2, GridRect& rect) const
{
    SheetGeometry(*m_sheet).RangeRect(col1, row1, col2, row2, rect);
    return 0;
}

int CTableGrid::RedrawCell(int col, int row)
{
    // Headings are repainted whole, not cell by cell. A corner cell, with both numbers negative,
    // goes to the side heading because the column is tested first.
    if (col < 0)
        Windows().RedrawRowHeading();
    else if (row < 0)
        Windows().RedrawColumnHeading();
    else
        Windows().RedrawCells(col, row, col, row);
    return 0;
}

int CTableGrid::RedrawRange(int col1, int row1, int col2, int row2)
{
    Windows().RedrawCells(col1, row1, col2, row2);
    return 0;
}

int CTableGrid::AddSheetTab(const std::string& label, int id) { return Windows().AddTab(label, id); }

int CTableGrid::SetTabAreaWidth(int width)
{
    m_sheet->tabAreaWidth = width;
    return 0;
}

int CTableGrid::SelectTab(int id)
{
    if (!Windows().SelectTabById(id))
        return 1;
    OnTabChosen(id);
    return 0;
}

int CTableGrid::GetCurrentTab() const { return Windows().CurrentTab(); }

// In-place editing.

int CTableGrid::StartEdit() { return StartEditAt(m_sheet->currentColumn, m_sheet->currentRow, 0); }

int CTableGrid::StartEditWithKey(int key) { return StartEditAt(m_sheet->currentColumn, m_sheet->currentRow, key); }

int CTableGrid::refuseEdit(int result)
{
    m_editing = 0;
    return result;
}

// Collapses the selection onto the current cell before an edit. The old range has to be fetched
// before ClearSelection wipes it, and is repainted unless it was just the cell about to be edited.
void CTableGrid::clearSelectionForEdit(int col, int row)
{
    CTableSheet& sheet = *m_sheet;
    int left = sheet.currentColumn;
    int top = sheet.currentRow;
    int right = left;
    int bottom = top;
    sheet.Selection().GetTotalRange(left, top, right, bottom);
    ClearSelection();
    if (left != col || right != col || top != row || bottom != row)
        RedrawRange(left, top, right, bottom);
}

int CTableGrid::editSection(int col, int row) const
{
    if (col >= 0 && row >= 0)
        return kSectionCellArea;
    if (col >= 0)
        return kSectionColumnHeading;
    if (row >= 0)
        return kSectionRowHeading;
    // The corner, where both headings meet, belongs to no section and cannot be edited.
    return 0;
}

// Moves to the cell, asks its type and both hooks, then shows the edit window. It returns 0 when
// the window is shown, 1 when the cell cannot be edited or a hook declines, and 2 when the move
// was refused. Each refusal goes through refuseEdit so that m_editing does not stay set.
int CTableGrid::StartEditAt(int col, int row, int key)
{
    CTableSheet& sheet = *m_sheet;
    // Set before the move, because extendSelection reads it: while editing, the current cell
    // follows the move directly and no selection block is made.
    m_editing = 1;
    clearSelectionForEdit(col, row);
    if ((col != sheet.currentColumn || row != sheet.currentRow) && GotoCell(col, row) != 0)
        return refuseEdit(2);
    GetCell(col, row, m_editCell);
    if (!GetCellTypeByIndex(m_editCell.GetCellType()).GetEditFlag())
        return refuseEdit(1);
    const int section = editSection(col, row);
    if (section == 0)
        return refuseEdit(1);
    GridRect rect;
    if (section == kSectionCellArea)
        GetCellRect(col, row, rect);
    else
        Windows().HeadingCellRect(section, col, row, rect);
    rect.right -= 1;
    rect.bottom -= 1;
    if (m_editCell.GetReadOnly())
        return refuseEdit(1);
    // A sheet may bring its own edit window; otherwise the shared one is used. The text is copied
    // to a string because m_editCell can be refilled while the hooks run.
    GridEditWindow* window = sheet.editWindow ? sheet.editWindow : Windows().InPlaceEdit();
    const char* const stored = m_editCell.GetText();
    const std::string text = stored ? stored : "";
    Windows().SetEditText(window, text);
    // The source is asked first, and the grid hook only if the source agrees. The window is passed
    // by reference, so a source can put another one in its place.
    if (dataSourceFor(col).OnBeginEdit(col, row, window) == 0 || OnBeginEdit(col, row, window) == 0)
        return refuseEdit(1);
    m_editing = 1;
    // EditFinished relies on these fields and not on the current cell, so they are recorded only
    // when the edit is certain to start.
    m_editColumn = col;
    m_editRow = row;
    m_editSection = section;
    m_editWindow = window;
    // Filled a second time because a hook may have swapped the window or altered its text; the one
    // shown starts with the stored text.
    Windows().SetEditText(window, text);
    Windows().ShowEdit(window, section, rect, m_editCell.GetFont(), key);
    return 0;
}

// A result of 0 means the key is to be dropped. The source decides first and may change the
// character, in which case the grid hook sees the changed one.
int CTableGrid::OfferEditKey(int& character)
{
    const CTableSheet& sheet = *m_sheet;
    const int col = sheet.currentColumn;
    const int row = sheet.currentRow;
    if (dataSourceFor(col).OnEditKey(col, row, m_editWindow, character) == 0)
        return 0;
    return OnEditKey(col, row, m_editWindow, character) == 0 ? 0 : 1;
}

// Each direction wraps on its own: in a table of 5 columns, column 5 becomes 0 and -1 becomes 4,
// with the row unchanged.
void CTableGrid::wrapToTable(int& col, int& row) const
{
    const CTableSheet& sheet = *m_sheet;
    if (col < 0)
        col = sheet.columnCount - 1;
    else if (col >= sheet.columnCount)
        col = 0;
    if (row < 0)
        row = sheet.rowCount - 1;
    else if (row >= sheet.rowCount)
        row = 0;
}

// Returns 0 when a hook refuses to let the running edit end, which leaves the window open, and 1
// when it is over. The source agrees only with exactly 1, the grid hook with anything but 0.
int CTableGrid::EditFinished(const std::string& text, int cancelled, int continueEditing, int nextColumn, int nextRow)
{
    // Without an edit in progress the text must not reach a cell, so the call is handled as a
    // cancellation, and a refusal cannot keep anything open.
    if (!m_editing)
        cancelled = 1;
    CTableDataSource& source = dataSourceFor(m_editColumn);
    if (source.OnEndEdit(m_editColumn, m_editRow, m_editWindow, text, cancelled) != 1 ||
        !OnEndEdit(m_editColumn, m_editRow, m_editWindow, text, cancelled))
        return m_editing ? 0 : 1;
    Windows().HideEdit(m_editWindow);
    if (!cancelled)
        SetCellText(m_editColumn, m_editRow, text);
    if (continueEditing && m_editSection == kSectionCellArea) {
        // Wrapping comes before the hooks are asked, so they see a target inside the table and can
        // still redirect it through the references.
        wrapToTable(nextColumn, nextRow);
        if (source.OnEditMoveOn(m_editColumn, m_editRow, nextColumn, nextRow) == 1 &&
            OnEditMoveOn(m_editColumn, m_editRow, nextColumn, nextRow)) {
            // Returns at once, because StartEditAt has already left m_editing as it should be: set
            // if the next edit began, 0 if it was refused. Falling through would clear it under an
            // open edit window.
            StartEditAt(nextColumn, nextRow, 0);
            return 1;
        }
    }
    m_editing = 0;
    return 1;
}

int CTableGrid::RedrawAll()
{
    if (m_paintEnabled)
        Windows().RedrawAll();
    return 0;
}

int CTableGrid::SetPaintMode(int paint)
{
    // Calls to RedrawAll made while painting is off are dropped, not remembered, so a caller needs
    // one more RedrawAll after switching it back on.
    m_paintEnabled = paint;
    return 0;
}

void CTableGrid::SetMultiSelect(int mode)
{
    m_sheet->multiSelect = mode;
    m_sheet->Selection().SetSelectionMode(mode ? 1 : 0);
}

// Does not repaint; a caller that needs the old range redrawn must fetch it beforehand, as
// clearSelectionForEdit does.
int CTableGrid::ClearSelection()
{
    CTableSheet& sheet = *m_sheet;
    sheet.Selection().ClearBlocks();
    sheet.selectionEndColumn = sheet.currentColumn;
    sheet.selectionEndRow = sheet.currentRow;
    return 0;
}

int CTableGrid::SelectRange(int col1, int row1, int col2, int row2)
{
    CTableSheet& sheet = *m_sheet;
    // Without multiple selection no block is recorded and only the selection end moves. The
    // current cell stays put and no move notifications are raised.
    if (sheet.multiSelect) {
        sheet.Selection().StartBlock(col1, row1);
        sheet.Selection().EndBlock(col2, row2);
    }
    sheet.selectionEndColumn = col2;
    sheet.selectionEndRow = row2;
    RedrawRange(col1, row1, col2, row2);
    return 0;
}

int CTableGrid::FirstSelected(int& col, int& row) { return m_sheet->Selection().FirstSelected(col, row); }

int CTableGrid::NextSelected(int& col, int& row) { return m_sheet->Selection().NextSelected(col, row); }

int CTableGrid::EmptyContextMenu()
{
    m_menuItems.clear();
    return 0;
}

int CTableGrid::AddContextMenuItem(int commandId, const std::string& text)
{
    try {
        // An empty text or the id -1 marks the item as a separator.
        m_menuItems.push_back({commandId, text, text.empty() || commandId == -1});
    } catch (const std::bad_alloc&) {
        return 1;
    }
    return 0;
}

int CTableGrid::EnableContextMenu(int enable)
{
    m_sheet->contextMenu = enable ? 1 : 0;
    return 0;
}

int CTableGrid::ShowContextMenu(int col, int row, GridPoint screenPoint, int section)
{
    if (!m_sheet->contextMenu)
        return 1;
    if (!OnMenuOpening(col, row, section))
        return 2;
    // Stored before the menu opens, because the choice comes back through RouteCommand, which
    // carries only a command id and not the cell.
    m_menuTarget = {col, row, section};
    return Windows().OpenContextMenu(m_menuItems, screenPoint) ? 0 : 3;
}

void CTableGrid::RouteCommand(unsigned int commandParameter)
{
    // The id is in the low 16 bits, so 0x103E8 gives 1000 and counts as a menu choice. Menu ids
    // must therefore lie between 1000 and 65535 to come back unchanged.
    const int commandId = static_cast<int>(commandParameter & 0xFFFFu);
    if (commandId >= firstMenuCommand)
        OnMenuChoice(m_menuTarget.col, m_menuTarget.row, m_menuTarget.section, commandId);
}

Colour CTableGrid::OnBackColour(int section)
{
    return SystemColour(section == kSectionCellArea ? kColourWindow : kColourButtonFace);
}

void CTableGrid::OnDrawFocusFrame(GridDeviceContext* dc, GridRect rect)
{
    rect.right -= 1;
    rect.bottom -= 1;
    Windows().DrawFocusRect(dc, rect);
}

// Current cell, scrolling and geometry.

int CTableGrid::LimitRow(int& row)
{
    // Negative rows become 0. For a row past the end, the source and the grid are told how far
    // past it lies, so that they can supply more rows: with 10 rows, a request for row 12 reports
    // 3.
    row = std::max(row, 0);
    if (row < m_sheet->rowCount)
        return 0;
    const int rowCount = m_sheet->rowCount;
    const int rowsPast = toInt(static_cast<long long>(row) - rowCount + 1);
    int sourceResult = 0;
    m_sheet->dataSource->OnPastLastRow(rowCount, rowsPast, sourceResult);
    OnPastLastRow(rowCount, rowsPast, sourceResult);
    // The count is read again because the hooks may have changed it. A result of 1 means there is
    // nowhere to go: the table is empty or the selection end is already on the last row.
    if (m_sheet->rowCount <= 0 || m_sheet->rowCount == m_sheet->selectionEndRow + 1)
        return 1;
    row = m_sheet->rowCount - 1;
    return 0;
}

int CTableGrid::limitColumn(int& col) const
{
    const int count = m_sheet->columnCount;
    col = std::max(col, 0);
    if (col < count)
        return 0;
    if (count <= 0 || m_sheet->selectionEndColumn == count - 1)
        return 1;
    col = count - 1;
    return 0;
}

// The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when its
// bounds are reversed.
int CTableGrid::limitTopRow(int row) const { return std::clamp(row, 0, std::max(m_sheet->lastTopRow, 0)); }

int CTableGrid::limitLeftColumn(int col) const { return std::clamp(col, 0, std::max(m_sheet->lastLeftColumn, 0)); }

// For a keyboard move without Shift or Control, takes the start of the selected block as the
// current cell. Other moves leave it alone.
void CTableGrid::selectAnchorOnPlainKey()
{
    CTableSheet& sheet = *m_sheet;
    if (sheet.moveCause != kMoveByKeyboard || (Windows().ModifierKeys() & (kKeyShift | kKeyControl)))
        return;
    int col = 0;
    int row = 0;
    if (sheet.Selection().GetBlockStart(col, row) == 0) {
        sheet.currentColumn = col;
        sheet.currentRow = row;
    }
}

int CTableGrid::askScroll(int newLeft, int newTop)
{
    return OnQueryScroll(m_sheet->leftColumn, m_sheet->topRow, newLeft, newTop);
}

// Returns 0 when the row is reached or was already current, 1 when there is no row to go to and 2
// when a hook refuses. Selection end and top row are stored only after all questions are answered,
// so a refusal leaves both as they were.
int CTableGrid::GotoRow(int row)
{
    CTableSheet& sheet = *m_sheet;
    selectAnchorOnPlainKey();
    if (row == sheet.selectionEndRow)
        return 0;
    if (LimitRow(row))
        return 1;
    // Tested again because limiting can bring the row back to where it was: going up from row 0
    // asks for -1, which becomes 0, and no hook need hear of it.
    if (row == sheet.selectionEndRow)
        return 0;
    if (!OnQueryMove(sheet.selectionEndColumn, sheet.selectionEndRow, sheet.selectionEndColumn, row))
        return 2;
    const int newTop = std::max(SheetGeometry(sheet).TopRowShowing(row), 0);
    // The scroll hook is asked only if the row is outside the fully shown part; lastVisibleRow
    // itself counts as outside.
    if ((row >= sheet.lastVisibleRow || row < sheet.topRow) && !askScroll(sheet.leftColumn, newTop))
        return 2;
    sheet.selectionEndRow = row;
    sheet.topRow = newTop;
    UpdateCurrentCell();
    return 0;
}

int CTableGrid::GotoColumn(int col)
{
    CTableSheet& sheet = *m_sheet;
    selectAnchorOnPlainKey();
    if (col == sheet.selectionEndColumn)
        return 0;
    if (limitColumn(col))
        return 1;
    if (col == sheet.selectionEndColumn)
        return 0;
    if (sheet.dataSource->OnQueryMove(sheet.selectionEndColumn, sheet.selectionEndRow, col, sheet.selectionEndRow) != 1)
        return 2;
    if (!OnQueryMove(sheet.selectionEndColumn, sheet.selectionEndRow, col, sheet.selectionEndRow))
        return 2;
    const int newLeft = std::max(SheetGeometry(sheet).LeftColumnShowing(col), 0);
    if ((col >= sheet.lastVisibleColumn || col < sheet.leftColumn) && !askScroll(newLeft, sheet.topRow))
        return 2;
    sheet.selectionEndColumn = col;
    sheet.leftColumn = newLeft;
    UpdateCurrentCell();
    return 0;
}

// Moves both directions as one step, so the hooks get a single question and the update runs once.
// Calling GotoRow and GotoColumn in turn could leave the move half done if the second were
// refused.
int CTableGrid::GotoCell(int col, int row)
{
    CTableSheet& sheet = *m_sheet;
    if (col == sheet.selectionEndColumn && row == sheet.selectionEndRow)
        return 0;
    if (LimitRow(row))
        return 1;
    if (sheet.dataSource->OnQueryMove(sheet.currentColumn, sheet.currentRow, col, row) != 1)
        return 2;
    if (!OnQueryMove(sheet.currentColumn, sheet.currentRow, col, row))
        return 2;
    const SheetGeometry geometry(sheet);
    const int newLeft = std::max(geometry.LeftColumnShowing(col), 0);
    const int newTop = std::max(geometry.TopRowShowing(row), 0);
    const bool outsideView = col < sheet.leftColumn || col >= sheet.lastVisibleColumn || row < sheet.topRow ||
                             row >= sheet.lastVisibleRow;
    if (outsideView && !askScroll(newLeft, newTop))
        return 2;
    sheet.selectionEndColumn = col;
    sheet.selectionEndRow = row;
    sheet.leftColumn = newLeft;
    sheet.topRow = newTop;
    UpdateCurrentCell();
    return 0;
}

int CTableGrid::MoveRowBy(int kind) { return moveBy(kind, true, false); }

int CTableGrid::MoveColumnBy(int kind) { return moveBy(kind, false, false); }

int CTableGrid::ScrollRowsBy(int kind) { return moveBy(kind, true, true); }

int CTableGrid::ScrollColumnsBy(int kind) { return moveBy(kind, false, true); }

int CTableGrid::moveBy(int kind, bool rows, bool scroll)
{
    const CTableSheet& sheet = *m_sheet;
    // Scrolling counts from the first shown row or column, moving from the selection end. The end
    // is used and not the current cell, because the current cell can stay at the start of a block
    // while the end travels.
    const int from = scroll ? (rows ? sheet.topRow : sheet.leftColumn)
                            : (rows ? sheet.selectionEndRow : sheet.selectionEndColumn);
    const SheetGeometry geometry(sheet);
    int target = 0;
    switch (kind) {
    case kMovePrevious:
        target = toInt(static_cast<long long>(from) - 1);
        break;
    case kMoveNext:
        // On the last row this asks for one row too many on purpose to GotoRow, whose LimitRow
        // then gives the hooks their chance to append rows.
        target = toInt(static_cast<long long>(from) + 1);
        break;
    case kMovePageBack:
    case kMovePageForward:
        target = rows ? geometry.RowPageAway(from, kind == kMovePageForward)
                      : geometry.ColumnPageAway(from, kind == kMovePageForward);
        break;
    case kMoveFirst:
        target = 0;
        break;
    case kMoveLast:
        // When scrolling, the setters cut this down to the last allowed top row or left column, so
        // the final page stays filled.
        target = (rows ? sheet.rowCount : sheet.columnCount) - 1;
        break;
    default:
        return 0;
    }
    if (scroll)
        return rows ? SetTopRow(target) : SetLeftColumn(target);
    return rows ? GotoRow(target) : GotoColumn(target);
}

int CTableGrid::SetTopRow(int row)
{
    CTableSheet& sheet = *m_sheet;
    row = limitTopRow(row);
    if (row == sheet.topRow)
        return 0;
    if (!askScroll(sheet.leftColumn, row))
        return 2;
    sheet.topRow = row;
    UpdateCurrentCell();
    return 0;
}

int CTableGrid::SetLeftColumn(int col)
{
    CTableSheet& sheet = *m_sheet;
    col = limitLeftColumn(col);
    if (col == sheet.leftColumn)
        return 0;
    if (!askScroll(col, sheet.topRow))
        return 2;
    sheet.leftColumn = col;
    UpdateCurrentCell();
    return 0;
}

// Common last step of moves and scrolls. The order matters: the current cell is derived first,
// then compared with the previous values for notifications and focus. Those values are overwritten
// only at the end; doing so earlier would hide the change.
void CTableGrid::UpdateCurrentCell()
{
    CTableSheet& sheet = *m_sheet;
    extendSelection();
    raiseMoveNotifications();
    moveCellFocus();
    Windows().UpdateAfterMove();
    sheet.previousCurrentColumn = sheet.currentColumn;
    sheet.previousCurrentRow = sheet.currentRow;
    sheet.previousLeftColumn = sheet.leftColumn;
    sheet.previousTopRow = sheet.topRow;
}

void CTableGrid::extendSelection()
{
    CTableSheet& sheet = *m_sheet;
    const int col = sheet.selectionEndColumn;
    const int row = sheet.selectionEndRow;
    // With single selection, or during an edit, the current cell is simply the selection end.
    if (!sheet.multiSelect || m_editing) {
        sheet.currentColumn = col;
        sheet.currentRow = row;
        return;
    }
    CTableSelection& selection = sheet.Selection();
    switch (sheet.moveCause) {
    case kMoveByKeyboard:
        selection.SelectOnKey(col, row);
        break;
    case kMoveByLeftButton:
        selection.SelectOnClick(col, row, sheet.moveKeyFlags);
        break;
    case kMoveByRightButton:
        selection.SelectOnRightClick(col, row);
        break;
    default:
        selection.SelectOnDrag(col, row);
        break;
    }
    // With blocks, the current cell is the block's start and the selection end its moving corner:
    // a block from column 2, row 3 dragged to column 4, row 6 keeps 2, 3 as the current cell. The
    // new position serves as the fallback if there is no block.
    int anchorColumn = col;
    int anchorRow = row;
    selection.GetBlockStart(anchorColumn, anchorRow);
    sheet.currentColumn = anchorColumn;
    sheet.currentRow = anchorRow;
}

void CTableGrid::raiseMoveNotifications()
{
    CTableSheet& sheet = *m_sheet;
    // Copied up front, so all the row, column and cell notifications describe the same move even
    // if a hook changes the sheet. For each change the data source hears of it before the grid
    // hook.
    const int oldColumn = sheet.previousCurrentColumn;
    const int oldRow = sheet.previousCurrentRow;
    const int newColumn = sheet.currentColumn;
    const int newRow = sheet.currentRow;
    if (oldColumn != newColumn) {
        sheet.dataSource->OnColumnChanged(oldColumn, newColumn);
        OnColumnChanged(oldColumn, newColumn);
    }
    if (oldRow != newRow) {
        sheet.dataSource->OnRowChanged(oldRow, newRow);
        OnRowChanged(oldRow, newRow);
    }
    if (oldColumn != newColumn || oldRow != newRow)
        OnCellChanged(oldColumn, newColumn, oldRow, newRow);
    if (sheet.previousLeftColumn != sheet.leftColumn)
        OnLeftColumnChanged(sheet.previousLeftColumn, sheet.leftColumn);
    if (sheet.previousTopRow != sheet.topRow)
        OnTopRowChanged(sheet.previousTopRow, sheet.topRow);
}

void CTableGrid::moveCellFocus()
{
    const CTableSheet& sheet = *m_sheet;
    const int oldColumn = sheet.previousCurrentColumn;
    const int oldRow = sheet.previousCurrentRow;
    if (oldColumn == sheet.currentColumn && oldRow == sheet.currentRow)
        return;
    CTableCell cell;
    // The old cell is released before the new one gets the focus, each through its own cell type.
    // Reusing one object is fine because GetCell clears it first.
    GetCell(oldColumn, oldRow, cell);
    GetCellTypeByIndex(cell.GetCellType()).OnKillFocus(oldColumn, oldRow, cell);
    GetCell(sheet.currentColumn, sheet.currentRow, cell);
    GetCellTypeByIndex(cell.GetCellType()).OnSetFocus(sheet.currentColumn, sheet.currentRow, cell);
}

// Recomputes how far the sheet can scroll down and pulls the top row back within that limit. True
// means the top row moved, and the caller must then run UpdateCurrentCell to have it reported.
bool CTableGrid::CalcLastTopRow()
{
    CTableSheet& sheet = *m_sheet;
    const int lastBefore = sheet.lastTopRow;
    const int topBefore = sheet.topRow;
    sheet.lastTopRow = SheetGeometry(sheet).LastTopRow();
    sheet.topRow = limitTopRow(sheet.topRow);
    // A scroll bar appears or vanishes when the table starts or stops overflowing the view.
    if ((lastBefore == 0) != (sheet.lastTopRow == 0))
        Windows().AdjustLayout();
    return sheet.topRow != topBefore;
}

bool CTableGrid::CalcLastLeftColumn()
{
    CTableSheet& sheet = *m_sheet;
    const int leftBefore = sheet.leftColumn;
    sheet.lastLeftColumn = SheetGeometry(sheet).LastLeftColumn();
    sheet.leftColumn = limitLeftColumn(sheet.leftColumn);
    return sheet.leftColumn != leftBefore;
}

int CTableGrid::GetCellFromPoint(int x, int y, int& col, int& row, GridRect& rect) const
{
    return SheetGeometry(*m_sheet).CellFromPoint(x, y, col, row, rect);
}

int CTableGrid::GetCellRect(int col, int row, GridRect& rect) const
{
    SheetGeometry(*m_sheet).CellRect(col, row, rect);
    return 0;
}

} // namespace cellgrid
