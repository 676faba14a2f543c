/*
 * Runs a table on two sheets of the grid engine: Modified takes the edits, and Original keeps the
 * loaded texts for comparison. Typed and pasted texts first pass AcceptsChanges, then
 * SetTextWithUndo stores them and records the change; RecolourCell marks cells whose texts differ
 * between the sheets. Records below m_nUndoPosition can be undone, and those from it onward can be
 * redone. Many engine calls act on the current sheet, so methods select the sheet they need or go
 * straight to its data source. LoadTable replaces both sheets and the history, and leaves it to
 * its caller to call NotifyUndoState.
 */
#include "Components/Controls/Cellgrid/control/CEditTableGrid.h"

#include "Components/Controls/Cellgrid/engine/CTableDataSource.h"
#include "Components/Controls/Cellgrid/engine/CTableSelection.h"
#include "Components/Controls/Cellgrid/windows/GridDeviceContext.h"
#include "Shared/ProgramText/ProgramNumber.h"

#include <QApplication>
#include <QClipboard>
#include <QString>

#include <algorithm>
#include <cmath>

namespace cellgridcontrol {

using namespace cellgrid;

namespace {

constexpr int commandCut = 57635;
constexpr int commandCopy = 57634;
constexpr int commandPaste = 57637;
constexpr int initialRows = 3;
constexpr int initialColumns = 2;
constexpr int tabAreaWidth = 150;
constexpr int keyF2 = kKeyF1 + 1;
constexpr Colour changedOnOriginal = Rgb(255, 0, 0);
constexpr Colour changedOnModified = Rgb(0, 0, 255);
constexpr Colour unchanged = SystemColour(kColourWindowText);

// The whole text of a cell: it may hold a NUL, which ends the text as a C string.
std::string WholeText(const CTableCell& cell)
{
    const char* text = cell.GetText();
    return text ? std::string(text, static_cast<std::size_t>(cell.GetTextLength())) : std::string();
}

// Characters the original passed on without effect: their codes are those of the arrow keys.
bool IsArrowKeyCode(int character)
{
    // As characters these codes are %, &, ' and the opening parenthesis, so typing one of them
    // does not open an edit.
    return character >= 37 && character <= 40;
}

// White space as the C library's isspace has it in the C locale.
bool IsSpace(char character)
{
    return character == ' ' || (character >= '\t' && character <= '\r');
}

std::string TrimLeft(std::string_view text)
{
    return std::string(std::find_if_not(text.begin(), text.end(), IsSpace), text.end());
}

std::string TrimRight(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && IsSpace(text[end - 1]))
        --end;
    return std::string(text.substr(0, end));
}

// The decimal number that leads the text after white space, as program text writes numbers: "inf", "nan" and
// hexadecimal ("0x10", which "%lf" read as 16) are none.
bool ReadDecimal(const std::string& text, double& value)
{
    const std::string trimmed = TrimLeft(text);
    const std::size_t length = kvtext::ProgramNumber::Read(trimmed, value);
    if (length == 0)
        return false;
    // In "0x10" the number read is "0", an x follows it, and only signs and zeros stand before the
    // x, so it is refused. In "10x" the 1 comes first, so the text counts as the decimal 10.
    const bool hexadecimal = length < trimmed.size() && (trimmed[length] == 'x' || trimmed[length] == 'X') &&
                             trimmed.find_first_not_of("+-0") == length;
    return !hexadecimal;
}

// The pasted text's rows and cells: rows end with CR, LF or CR LF, cells are separated by tabs. Empty when the
// rows differ in length.
std::vector<std::vector<std::string>> PastedRows(QString text)
{
    // The pair goes first: replacing single CRs before it would turn each CR LF into two breaks
    // and put an empty row between the real ones.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    // Without this, a text ending in a line break would gain a last row with one empty cell, and a
    // block of several columns would be refused for uneven rows. A text of line breaks alone ends
    // as one empty cell.
    while (text.endsWith(QChar('\n')))
        text.chop(1);
    std::vector<std::vector<std::string>> rows;
    for (const QString& line : text.split(QChar('\n'))) {
        std::vector<std::string> cells;
        for (const QString& cell : line.split(QChar('\t')))
            cells.push_back(cell.toStdString());
        if (!rows.empty() && cells.size() != rows.front().size())
            return {};
        rows.push_back(std::move(cells));
    }
    return rows;
}

} // namespace

void CEditTableGrid::OnGridSetup()
{
    SetSheetCount(2);
    AddSheetTab("Modified", sheetModified);
    AddSheetTab("Original", sheetOriginal);
    SetTabAreaWidth(tabAreaWidth);
    // Modified comes last, so it is the sheet left selected when setup ends. The tabs use the
    // sheet numbers as their identifiers, which OnTabChosen relies on.
    for (const int sheet : {sheetOriginal, sheetModified}) {
        SelectSheet(sheet, 0);
        Windows().SelectTabById(sheet);
        SetRowCount(initialRows, 0);
        SetColumnCount(initialColumns, 0);
        SetMultiSelect(1);
        EnableContextMenu(1);
    }
    RedrawAll();
}

void CEditTableGrid::LoadTable(const CellTable& table)
{
    // The records name cells by column and row, so they must not survive into a table of another
    // shape or content.
    ClearUndo();
    m_bracketedRows = table.bracketedRows;
    SelectSheet(sheetOriginal, 0);
    Windows().SelectTabById(sheetOriginal);
    FillSheet(sheetOriginal, table);
    // Filled after Original, so the user ends up on the editable sheet.
    SelectSheet(sheetModified, 1);
    Windows().SelectTabById(sheetModified);
    FillSheet(sheetModified, table);
}

void CEditTableGrid::FillSheet(int sheet, const CellTable& table)
{
    SelectSheet(sheet, 0);
    SetRowCount(table.rows, 0);
    SetColumnCount(table.columns, 0);
    CTableCell cell;
    for (int row = 0; row < table.rows; ++row) {
        for (int column = 0; column < table.columns; ++column) {
            // The cell is read first so that only its text and colour are replaced. Resetting the
            // colour removes the change marks left by an earlier table.
            ReadCell(column, row, cell);
            cell.SetText(table.at(column, row));
            cell.SetTextColour(unchanged);
            SetCell(column, row, cell);
        }
        // Index -1 addresses the headings: row 0 shows "1" in column -1, and the columns are
        // numbered likewise in row -1.
        SetCellText(-1, row, std::to_string(row + 1));
    }
    for (int column = 0; column < table.columns; ++column)
        SetCellText(column, -1, std::to_string(column + 1));
    ClearSelection();
    GotoCell(0, 0);
    RedrawAll();
}

CellTable CEditTableGrid::ModifiedTable()
{
    // Read through the data source, so the result is the same whichever sheet is shown. The cells
    // are stored row by row.
    CTableDataSource& source = *SheetAt(sheetModified).dataSource;
    const int columns = SheetAt(sheetModified).columnCount;
    // Several columns need brackets around each row; a single column keeps the form it was loaded
    // with.
    CellTable table{SheetAt(sheetModified).rowCount, columns, {}, m_bracketedRows || columns > 1};
    table.cells.reserve(static_cast<std::size_t>(table.rows) * static_cast<std::size_t>(table.columns));
    CTableCell cell;
    for (int row = 0; row < table.rows; ++row) {
        for (int column = 0; column < table.columns; ++column) {
            // One cell object serves every read, so its flags are cleared before each.
            cell.SetPropertyFlags(0);
            source.GetCell(column, row, cell);
            table.cells.push_back(WholeText(cell));
        }
    }
    return table;
}

void CEditTableGrid::SetHeadings(const std::string& headings)
{
    const int remembered = GetCurrentSheet();
    const int columns = GetColumnCount();
    std::string rest = headings;
    for (int column = 0; column < columns; ++column) {
        rest = TrimLeft(rest);
        std::string heading;
        const std::size_t bar = rest.find('|');
        // A run of bars counts as one separator: "A|B||C" heads three columns A, B and C. A blank
        // between bars skips a column instead: with "A| |C" the second column gets an empty
        // heading and C goes to the third.
        if (bar == std::string::npos) {
            heading = TrimRight(rest);
            rest.clear();
        } else {
            heading = TrimRight(std::string_view(rest).substr(0, bar));
            const std::size_t next = rest.find_first_not_of('|', bar);
            rest = next == std::string::npos ? std::string() : rest.substr(next);
        }
        // An empty heading leaves what the column shows, which after a load is its number. Columns
        // beyond the end of the text are left alone in the same way.
        if (heading.empty())
            continue;
        for (const int sheet : {sheetOriginal, sheetModified}) {
            SelectSheet(sheet, 0);
            SetCellText(column, -1, heading);
        }
    }
    SelectSheet(remembered, 1);
}

// Reads from the current sheet, so a caller that wants the text of Modified must have it selected.
std::string CEditTableGrid::CellText(int col, int row)
{
    std::string text;
    GetCellText(col, row, text);
    return text;
}

// Undo history.

void CEditTableGrid::ClearUndo()
{
    m_undoList.clear();
    m_nUndoPosition = 0;
}

void CEditTableGrid::NotifyUndoState()
{
    const int canUndo = CanUndo() ? 1 : 0;
    const int canRedo = CanRedo() ? 1 : 0;
    // The hook runs only when one of the two answers has changed, so a series of edits with undo
    // already possible raises no further events.
    if (canUndo == m_bLastCanUndo && canRedo == m_bLastCanRedo)
        return;
    // Stored before the hook runs, so a call that comes back here from the listener finds nothing
    // new to report.
    m_bLastCanUndo = canUndo;
    m_bLastCanRedo = canRedo;
    if (m_hooks.undoStateChanged)
        m_hooks.undoStateChanged();
}

void CEditTableGrid::DropRedoRecords()
{
    // With five records and the position at 3, records 0 to 2 stay. This must happen before a
    // record is appended, or the position would not point just past the new one.
    m_undoList.resize(static_cast<std::size_t>(m_nUndoPosition));
}

void CEditTableGrid::SetTextWithUndo(int col, int row, const std::string& text, int groupId, int redraw)
{
    const CTableSheet& modified = SheetAt(sheetModified);
    // Cells outside the table are ignored without a record.
    if (col < 0 || row < 0 || col >= modified.columnCount || row >= modified.rowCount)
        return;
    const int remembered = GetCurrentSheet();
    // CellText and SetCellText work on the current sheet, so Modified is selected around them and
    // the earlier sheet is restored afterwards.
    if (remembered != sheetModified)
        SelectSheet(sheetModified, 0);
    const std::string oldText = CellText(col, row);
    // Writing the same text again adds no record and keeps what could be redone.
    if (oldText != text) {
        DropRedoRecords();
        m_undoList.push_back({groupId, col, row, oldText, text});
        ++m_nUndoPosition;
    }
    SetCellText(col, row, text);
    if (remembered != sheetModified)
        SelectSheet(remembered, 0);
    RecolourCell(col, row, redraw);
    NotifyUndoState();
}

// Reads and colours both sheets through their data, so the sheet shown keeps its place and nothing is laid out.
void CEditTableGrid::RecolourCell(int col, int row, int redraw)
{
    CTableDataSource& modifiedSource = *SheetAt(sheetModified).dataSource;
    CTableDataSource& originalSource = *SheetAt(sheetOriginal).dataSource;
    CTableCell modified;
    CTableCell original;
    modifiedSource.GetCell(col, row, modified);
    originalSource.GetCell(col, row, original);
    // A text that is back to its loaded form returns both cells to the normal colour; otherwise
    // Original shows red and Modified blue.
    const bool changed = WholeText(modified) != WholeText(original);
    original.SetTextColour(changed ? changedOnOriginal : unchanged);
    modified.SetTextColour(changed ? changedOnModified : unchanged);
    originalSource.SetCell(col, row, original);
    modifiedSource.SetCell(col, row, modified);
    if (redraw)
        RedrawCell(col, row);
}

// Writes through the data source instead of SetTextWithUndo, so replaying a record does not create
// another one. It draws nothing: Undo and Redo redraw once at the end.
void CEditTableGrid::ApplyRecordText(const CUndoRecord& record, bool undo)
{
    CTableDataSource& source = *SheetAt(sheetModified).dataSource;
    CTableCell cell;
    source.GetCell(record.m_nColumn, record.m_nRow, cell);
    cell.SetText(undo ? record.m_strOldText : record.m_strNewText);
    source.SetCell(record.m_nColumn, record.m_nRow, cell);
    RecolourCell(record.m_nColumn, record.m_nRow, 0);
}

void CEditTableGrid::Undo()
{
    if (CanUndo()) {
        // A group is taken back as one step, newest record first. With group ids -1, 1, 1 and the
        // position at 3, records 2 and 1 are undone and the position stops at 1. Records with id
        // -1 are undone one at a time.
        const int groupId = m_undoList[static_cast<std::size_t>(m_nUndoPosition - 1)].m_nGroupId;
        do {
            ApplyRecordText(m_undoList[static_cast<std::size_t>(--m_nUndoPosition)], true);
        } while (groupId != -1 && m_nUndoPosition > 0 &&
                 m_undoList[static_cast<std::size_t>(m_nUndoPosition - 1)].m_nGroupId == groupId);
    }
    NotifyUndoState();
    RedrawAll();
}

void CEditTableGrid::Redo()
{
    if (CanRedo()) {
        const int groupId = m_undoList[static_cast<std::size_t>(m_nUndoPosition)].m_nGroupId;
        // The mirror of Undo: the record at the position is applied before the position moves on,
        // and the group ends at another id or at the end of the list.
        do {
            ApplyRecordText(m_undoList[static_cast<std::size_t>(m_nUndoPosition++)], false);
        } while (groupId != -1 && m_nUndoPosition < static_cast<int>(m_undoList.size()) &&
                 m_undoList[static_cast<std::size_t>(m_nUndoPosition)].m_nGroupId == groupId);
    }
    NotifyUndoState();
    RedrawAll();
}

// Offset.

CEditTableGrid::CellList CEditTableGrid::SelectedCells()
{
    CellList cells;
    int col = 0;
    int row = 0;
    // The engine answers 0 as long as it delivers a cell.
    for (int found = FirstSelected(col, row); found == 0; found = NextSelected(col, row))
        cells.emplace_back(col, row);
    return cells;
}

// A cell whose text leads with no decimal number, or whose result is no finite number, keeps its text and
// still gets its record, so one undo restores the whole offset.
void CEditTableGrid::OffsetSelection(double offset, bool percent)
{
    // While Original is shown the list stays empty, so nothing is changed or recorded.
    const CellList cells = IsOnModified() ? SelectedCells() : CellList{};
    if (!cells.empty()) {
        DropRedoRecords();
        // The id is the index the group's first record will have. Redo records are dropped before
        // new ones are added, so two groups in the list cannot share an id.
        const int groupId = m_nUndoPosition;
        for (const auto& [col, row] : cells) {
            const std::string oldText = CellText(col, row);
            std::string newText = oldText;
            double value = 0.0;
            if (ReadDecimal(oldText, value)) {
                // As a percentage, an offset of 10 takes 200 to 220 and -50 halves it; otherwise
                // the offset is simply added.
                const double result = percent ? value * (offset * 0.01 + 1.0) : value + offset;
                if (std::isfinite(result))
                    newText = kvtext::ProgramNumber::Format(result);
            }
            SetCellText(col, row, newText);
            RecolourCell(col, row, 0);
            // Appended here because SetTextWithUndo would leave out unchanged cells and notify
            // after each one.
            m_undoList.push_back({groupId, col, row, oldText, newText});
            ++m_nUndoPosition;
        }
    }
    NotifyUndoState();
    RedrawAll();
}

// Clipboard. Rows end with "\n", as Linux programs break lines; the cells of a row are separated by tabs.

void CEditTableGrid::CopyOrCut(bool erase)
{
    const CellList cells = SelectedCells();
    if (cells.empty())
        return;
    const int groupId = m_nUndoPosition;
    std::string text;
    int previousRow = cells.front().second;
    for (std::size_t index = 0; index < cells.size(); ++index) {
        const auto [col, row] = cells[index];
        // A tab joins cells of one row and a line break starts the next, so this relies on the
        // selection arriving row by row. Cells a, b in one row and c in the next give "a", tab,
        // "b", line break, "c". Unselected cells in between leave no gap.
        if (index > 0)
            text += row == previousRow ? '\t' : '\n';
        text += CellText(col, row);
        previousRow = row;
        // The text has been collected by now, so erasing cannot affect the copy. The shared group
        // id lets one undo restore the whole cut.
        if (erase)
            SetTextWithUndo(col, row, "", groupId, 0);
    }
    if (erase)
        RedrawAll();
    QApplication::clipboard()->setText(QString::fromStdString(text));
}

void CEditTableGrid::Paste()
{
    const QString clipboardText = QApplication::clipboard()->text();
    if (clipboardText.isEmpty())
        return;
    const std::vector<std::vector<std::string>> rows = PastedRows(clipboardText);
    if (rows.empty())
        return;
    // The current cell takes the top left cell of the pasted block.
    const int top = GetCurrentRow();
    const int left = GetCurrentColumn();
    std::vector<CellChange> changes;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        for (std::size_t j = 0; j < rows[i].size(); ++j) {
            const int col = left + static_cast<int>(j);
            const int row = top + static_cast<int>(i);
            // Cells beyond the table are dropped, since pasting does not enlarge it: three pasted
            // columns starting at column 1 of a two-column table fill only that column.
            if (col < GetColumnCount() && row < GetRowCount())
                changes.push_back({col, row, rows[i][j]});
        }
    }
    // The block is tested as a whole before anything is written, so a single refused cell stops
    // the entire paste.
    if (!AcceptsChanges(changes))
        return;
    const int groupId = m_nUndoPosition;
    for (const CellChange& change : changes)
        SetTextWithUndo(change.column, change.row, change.text, groupId, 0);
    RedrawAll();
}

// The program line holds the table as text: a cell text whose commas or brackets would change the table's
// shape there is refused, and the cell keeps what it held.
bool CEditTableGrid::AcceptsChanges(const std::vector<CellChange>& changes)
{
    // The changes are tried on a copy, and the sheet is not touched. Positions are not checked
    // here, so callers must pass cells inside the table.
    CellTable table = ModifiedTable();
    for (const CellChange& change : changes)
        table.at(change.column, change.row) = change.text;
    if (ArrayText::ReadsBack(table))
        return true;
    // The hook may show a message box, and while it is open the pending edit can be asked to end
    // again. The flag makes OnEndEdit refuse at once instead of raising a second message.
    m_bRefusing = true;
    if (m_hooks.textRefused)
        m_hooks.textRefused();
    m_bRefusing = false;
    return false;
}

// Hooks.

void CEditTableGrid::OnCellDoubleClick(int, int, const GridRect&, GridPoint, int)
{
    if (IsOnModified())
        StartEdit();
}

void CEditTableGrid::SelectWhole(int col1, int row1, int col2, int row2)
{
    ClearSelection();
    // The current cell moves to the first cell of the block, which is also where a following paste
    // would begin.
    GotoCell(col1, row1);
    SelectRange(col1, row1, col2, row2);
    RedrawAll();
}

void CEditTableGrid::OnColumnHeadingClick(int col, int, int, const GridRect&, GridPoint, int)
{
    if (IsOnModified() && col >= 0)
        SelectWhole(col, 0, col, GetRowCount() - 1);
}

void CEditTableGrid::OnRowHeadingClick(int, int row, int, const GridRect&, GridPoint, int)
{
    if (IsOnModified() && row >= 0)
        SelectWhole(0, row, GetColumnCount() - 1, row);
}

void CEditTableGrid::OnCornerClick(int, const GridRect&, GridPoint, int)
{
    if (IsOnModified())
        SelectWhole(0, 0, GetColumnCount() - 1, GetRowCount() - 1);
}

void CEditTableGrid::OnGridKeyDown(int& key, int)
{
    const int modifiers = Windows().ModifierKeys();
    const bool control = (modifiers & kKeyControl) != 0;
    const bool shift = (modifiers & kKeyShift) != 0;
    // Ctrl+Insert copies, Shift+Delete cuts and Shift+Insert pastes, beside the letter shortcuts.
    // The modifier tests keep them apart: Ctrl+Shift+Insert does neither copy nor paste.
    const bool copy = control && (key == 'C' || (key == kKeyInsert && !shift));
    const bool cut = (control && key == 'X') || (shift && !control && key == kKeyDelete);
    const bool paste = (control && key == 'V') || (shift && !control && key == kKeyInsert);
    if (copy) {
        CopyOrCut(false);
    } else if (cut || paste) {
        // On Original, cut and paste do nothing, yet the key still counts as handled.
        if (IsOnModified())
            cut ? CopyOrCut(true) : Paste();
    } else if (key == keyF2) {
        if (IsOnModified())
            StartEdit();
    } else if (key == kKeyReturn) {
        MoveRowBy(kMoveNext);
    } else {
        return;
    }
    // Handled keys are handed back as 0; the return above leaves the others as they came.
    key = 0;
}

void CEditTableGrid::OnGridChar(int& character, int)
{
    // With Ctrl held no edit starts, so a shortcut is not also taken as typed text.
    if (IsArrowKeyCode(character) || !IsOnModified() || (Windows().ModifierKeys() & kKeyControl))
        return;
    StartEditWithKey(character);
}

int CEditTableGrid::OnEndEdit(int col, int row, GridEditWindow*, const std::string& text, int cancelled)
{
    // A cancelled edit is answered with 1 like an accepted one, but stores nothing; 0 stands for a
    // refused text.
    if (cancelled)
        return 1;
    if (m_bRefusing || !AcceptsChanges({{col, row, text}}))
        return 0;
    // Group -1 makes this edit an undo step of its own.
    SetTextWithUndo(col, row, text, -1, 1);
    RedrawAll();
    return 1;
}

int CEditTableGrid::OnEditMoveOn(int, int, int& newColumn, int& newRow)
{
    GotoCell(newColumn, newRow);
    return 0;
}

int CEditTableGrid::OnMenuOpening(int, int, int section)
{
    if (section != kSectionCellArea)
        return 0;
    // Emptied at each opening, so entries do not pile up and the list fits the sheet now shown.
    EmptyContextMenu();
    if (IsOnModified())
        AddContextMenuItem(commandCut, "Cut\tCtrl+X");
    AddContextMenuItem(commandCopy, "Copy\tCtrl+C");
    if (IsOnModified())
        AddContextMenuItem(commandPaste, "Paste\tCtrl+V");
    return 1;
}

void CEditTableGrid::OnMenuChoice(int, int, int, int commandId)
{
    // Cut and Paste are not tested for the sheet here: OnMenuOpening lists them only while
    // Modified is shown.
    if (commandId == commandCopy)
        CopyOrCut(false);
    else if (commandId == commandCut)
        CopyOrCut(true);
    else if (commandId == commandPaste)
        Paste();
}

// The Original sheet is shown at the place the user looked at.
void CEditTableGrid::OnTabChosen(int tabId)
{
    if (tabId == sheetModified) {
        SelectSheet(sheetModified, 1);
        return;
    }
    // Read before the switch, because these calls report on the current sheet. The scroll position
    // is set after GotoCell, so it has the last word on what is visible.
    const int col = GetCurrentColumn();
    const int row = GetCurrentRow();
    const int left = GetLeftColumn();
    const int top = GetTopRow();
    SelectSheet(sheetOriginal, 1);
    GotoCell(col, row);
    SetLeftColumn(left);
    SetTopRow(top);
}

// An edge of a block that starts scrolled out of sight is left out; an edge at 0 moves in by one pixel, so
// that it shows.
void CEditTableGrid::OnDrawFocusFrame(GridDeviceContext* dc, GridRect rect)
{
    if (!dc)
        return;
    bool leftEdge = true;
    bool topEdge = true;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    // The frame goes round the whole selected range if there is one, otherwise round the rectangle
    // passed in.
    if (Sheet().multiSelect && Sheet().Selection().GetTotalRange(left, top, right, bottom) == 0) {
        GetRangeRect(left, top, right, bottom, rect);
        // A block starting at column 2 while the view starts at column 5 gets no left edge.
        leftEdge = left >= GetLeftColumn();
        topEdge = top >= GetTopRow();
    }
    rect.right -= 1;
    rect.bottom -= 1;
    rect.left = std::max(rect.left, 1);
    rect.top = std::max(rect.top, 1);
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    QPainter& painter = dc->painter;
    painter.save();
    // The right and bottom lines are drawn in every case. A rectangle from 0 to 100 has been
    // narrowed to 1 and 99 by now, so the black frame spans 1 to 98 and the white one inside it 2
    // to 97.
    const auto frame = [&](const QColor& colour, int inset) {
        painter.setPen(QPen(colour, 1));
        const int x1 = rect.left + inset;
        const int y1 = rect.top + inset;
        const int x2 = rect.right - 1 - inset;
        const int y2 = rect.bottom - 1 - inset;
        painter.drawLine(x1, y2, x2, y2);
        painter.drawLine(x2, y1, x2, y2);
        if (topEdge)
            painter.drawLine(x1, y1, x2, y1);
        if (leftEdge)
            painter.drawLine(x1, y1, x1, y2);
    };
    frame(Qt::black, 0);
    frame(Qt::white, 1);
    painter.restore();
}

} // namespace cellgridcontrol
