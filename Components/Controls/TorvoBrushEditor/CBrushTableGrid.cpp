/*
 * Edits the current working table through an undo stack. Typing, paste, cut and offset each turn
 * into single-cell commands, pushed by PushCell and written to the table by WriteCell; the last
 * three wrap theirs in a macro so that one undo takes back the whole action. Rows and columns
 * count from 1 in the cell methods, while Qt's indexes count from 0, hence the + 1 wherever an
 * index is turned into a cell. Once an action is done, ChangeDone redraws the chart and notifies
 * the pane.
 */
#include "Components/Controls/TorvoBrushEditor/CBrushTableGrid.h"

#include "Components/Controls/TorvoBrushEditor/BrushCellText.h"
#include "Components/Controls/TorvoBrushEditor/CBrushCellCommand.h"
#include "Components/Controls/TorvoBrushEditor/CBrushCellDelegate.h"
#include "Components/Controls/TorvoBrushEditor/CBrushEditorWnd.h"
#include "Components/Controls/TorvoBrushEditor/CBrushGridPane.h"
#include "Components/Controls/TorvoBrushEditor/CDlgOffsetSelection.h"
#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorApp.h"
#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorCtrl.h"
#include "Components/Controls/TorvoBrushEditor/core/CBrushTableSet.h"
#include "Platform/Text/CodePage.h"
#include "Platform/Text/NumberText.h"
#include "Platform/Ui/PromptService.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>

#include <cmath>

namespace torvobrush {

namespace {

QString Text(const char* source)
{
    return QString::fromStdU16String(CTorvoBrushEditorApp::Text(source));
}

// Rows at line ends, cells at tabs; the line end after the last row starts no row.
std::vector<QStringList> ClipboardCells(const QString& text)
{
    // "a\tb\r\nc\r\n" splits into "a\tb\r", "c\r" and an empty last piece. Dropping that piece and
    // the carriage returns leaves the rows {a, b} and {c}. Empty text leaves no row at all, which
    // PasteText takes as nothing to paste.
    QStringList rows = text.split('\n');
    if (!rows.isEmpty() && rows.back().isEmpty())
        rows.pop_back();
    std::vector<QStringList> cells;
    cells.reserve(rows.size());
    for (QString& row : rows) {
        if (row.endsWith('\r'))
            row.chop(1);
        cells.push_back(row.split('\t'));
    }
    return cells;
}

} // namespace

CBrushTableGrid::CBrushTableGrid(CBrushEditorWnd& editor, QWidget* parent)
    : CBrushGridBase(editor, QColor(0, 0, 255), parent)
{
    setObjectName("BrushTableGrid");
    setItemDelegate(new CBrushCellDelegate(*this));
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
}

// Asked of the editor at each call instead of being kept, so a change of the current table needs
// no update here. Null while the editor has no table set.
CBrushTable* CBrushTableGrid::GetTable() const
{
    const CBrushTableSet* tables = Editor().GetTableSet();
    return tables ? tables->GetCurrentTable() : nullptr;
}

CBrushTable* CBrushTableGrid::GetOtherTable() const
{
    const CBrushTableSet* tables = Editor().GetTableSet();
    return tables ? tables->GetCurrentOriginal() : nullptr;
}

// The other pane's cell is redrawn only when the table took the text; a refused text changes
// nothing there.
void CBrushTableGrid::WriteCell(int row, int column, const QString& dotText)
{
    if (Model().StoreCell(row, column, dotText))
        Editor().GetGridPane().RedrawCell(row, column);
}

void CBrushTableGrid::PushCell(int row, int column, const QString& dotText)
{
    // The old text is read before the push because QUndoStack::push runs the command's redo at
    // once; read afterwards, it would already be the new text and undo would restore nothing.
    m_undo.push(new CBrushCellCommand(*this, row, column, Model().StoredText(row, column), dotText));
}

void CBrushTableGrid::ChangeDone()
{
    Editor().RedrawChart();
    Editor().GetGridPane().NotifyChange();
}

bool CBrushTableGrid::StoreTypedText(int row, int column, const QString& text)
{
    if (m_readOnly || !GetTable())
        return false;
    // The table expects a point as separator, so what the user typed is converted before it
    // becomes a command.
    PushCell(row, column, BrushCellText::WithDot(text));
    ChangeDone();
    return true;
}

// Takes the column before the row, the reverse of PushCell and WriteCell. Both count from 1, and
// the last valid column is the comment.
bool CBrushTableGrid::SetCell(int column, int row, const QString& text, bool moveCurrent)
{
    if (column < 1 || column > GetColumnCount() || row < 1 || row > GetRowCount())
        return false;
    if (moveCurrent) {
        PushCell(row, column, text);
        // The editor counts channels from 0, so grid column 1 is channel 0.
        Editor().SetCurrentBrush(row, column - 1);
        Editor().RedrawChart();
    }
    if (CTorvoBrushEditorCtrl* control = Editor().GetControl())
        control->OnCellValueChanged(row, column, BrushCellText::WithDot(text).toStdString());
    Editor().GetGridPane().NotifyChange();
    return true;
}

bool CBrushTableGrid::Paste()
{
    if (m_readOnly || !GetTable())
        return false;
    m_pasteTruncated = false;
    // The values are written first and the question comes after, because only the conversion of
    // each cell shows whether something was truncated; PastedValue reports that through
    // m_pasteTruncated.
    bool pasted = PasteText(QApplication::clipboard()->text());
    if (pasted && m_pasteTruncated) {
        const int answer = platform::PromptService::current().messageBox(
            Text("One or more of the pasted values eceeds the maxvalue and will be truncated.\nProceed ?")
                .toStdString(),
            Text("Brush Editor").toStdString(), MB_OKCANCEL | MB_ICONQUESTION);
        if (answer != IDOK) {
            // One undo takes back the whole paste since PasteText has already closed its macro;
            // QUndoStack ignores undo while a macro is still open.
            m_undo.undo();
            pasted = false;
        }
    }
    m_pasteTruncated = false;
    ChangeDone();
    return pasted;
}

// Only the cells inside the sheet are written; a comment the line cannot carry is left as it is.
bool CBrushTableGrid::PasteText(const QString& text)
{
    const std::vector<QStringList> cells = ClipboardCells(text);
    // Without a current cell the paste starts at the top left. That index is invalid in a sheet
    // without cells, and then nothing is pasted.
    const QModelIndex start = currentIndex().isValid() ? currentIndex() : Model().index(0, 0);
    if (cells.empty() || !start.isValid())
        return false;
    // Rows that would fall below the sheet are dropped: 5 clipboard rows pasted at index 14 of a
    // 16-row sheet give min(5, 16 - 14) = 2. Columns are cut the same way, for each row by itself,
    // as clipboard rows may differ in length.
    const int rows = std::min<int>(static_cast<int>(cells.size()), GetRowCount() - start.row());
    m_undo.beginMacro("Paste");
    for (int r = 0; r < rows; ++r) {
        const QStringList& rowCells = cells[static_cast<size_t>(r)];
        const int columns = std::min<int>(static_cast<int>(rowCells.size()), GetColumnCount() - start.column());
        for (int c = 0; c < columns; ++c) {
            const int row = start.row() + r + 1;
            const int column = start.column() + c + 1;
            if (Model().IsChannelColumn(column)) {
                PushCell(row, column,
                         BrushCellText::PastedValue(rowCells[c], Editor().GetChannelMax(column - 1), m_pasteTruncated));
                continue;
            }
            const QString comment = BrushCellText::PastedComment(rowCells[c]);
            if (BrushCellText::IsCommentAllowed(comment))
                PushCell(row, column, comment);
        }
    }
    m_undo.endMacro();
    return true;
}

bool CBrushTableGrid::Cut()
{
    // A sheet that cannot be changed still lets its cells be copied, so here a cut falls back to a
    // copy.
    if (m_readOnly || !GetTable())
        return CopySelection();
    // The copy has to come before the cells are emptied, or the clipboard would get the zeros.
    CopySelection();
    const QModelIndexList cells = selectionModel()->selectedIndexes();
    if (cells.isEmpty())
        return false;
    m_undo.beginMacro("Cut");
    for (const QModelIndex& cell : cells)
        PushCell(cell.row() + 1, cell.column() + 1, Model().IsChannelColumn(cell.column() + 1) ? "0" : "");
    m_undo.endMacro();
    ChangeDone();
    return true;
}

void CBrushTableGrid::Offset()
{
    // The selection is saved before the dialog and put back after it, since OffsetCells works on
    // whatever is selected at that moment.
    const QItemSelection kept = selectionModel()->selection();
    CDlgOffsetSelection dialog(this);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    setFocus();
    selectionModel()->select(kept, QItemSelectionModel::ClearAndSelect);
    if (accepted)
        OffsetCells(dialog.GetMode() == 0 ? byValue : byPercent, dialog.GetAmount());
}

// Comments are not offset: a comment has no channel maximum, and a number in it is text for the user.
void CBrushTableGrid::OffsetCells(OffsetMode mode, double amount)
{
    if (m_readOnly || !GetTable())
        return;
    const QModelIndexList cells = selectionModel()->selectedIndexes();
    if (cells.isEmpty())
        return;
    m_undo.beginMacro("Offset");
    for (const QModelIndex& cell : cells) {
        const int row = cell.row() + 1;
        const int column = cell.column() + 1;
        if (!Model().IsChannelColumn(column))
            continue;
        double value = 0.0;
        // A channel cell whose text is not a number stays as it is.
        if (!BrushCellText::ReadNumber(Model().StoredText(row, column), value))
            continue;
        // With 50 in the cell, an amount of 10 gives 60 by value and 50 * (10 * 0.01 + 1) = 55 by
        // percent. The result is then held between 0 and the channel's maximum: with a maximum of
        // 100, 95 + 10 becomes 100, and 5 - 10 becomes 0.
        value = mode == byPercent ? value * (amount * 0.01 + 1) : value + amount;
        value = std::min(value, Editor().GetChannelMax(column - 1));
        // NaN passes through std::min unchanged, as every comparison with it is false, so it needs
        // its own test.
        if (value < 0 || std::isnan(value))
            value = 0;
        // Adding 0.0 turns a negative zero into a plain one: 0 offset by -200 percent is 0 * -1 =
        // -0, which the < 0 test lets through and which would be printed as "-0".
        SetCell(column, row, QString::fromStdString(platform::NumberText::format("%lg", value + 0.0)), true);
    }
    m_undo.endMacro();
    ChangeDone();
}

bool CBrushTableGrid::Undo()
{
    if (!m_undo.canUndo())
        return false;
    m_undo.undo();
    ChangeDone();
    return true;
}

bool CBrushTableGrid::Redo()
{
    if (!m_undo.canRedo())
        return false;
    m_undo.redo();
    ChangeDone();
    return true;
}

bool CBrushTableGrid::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // Editability is a property of the whole sheet, so all cells are redrawn.
    Model().RedrawAll();
    return true;
}

bool CBrushTableGrid::ClipboardKey(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // Shift+Insert pastes only without Ctrl; with Ctrl held the key goes on to the base class.
    // True is returned whatever Paste or Cut did, so the key counts as handled even when nothing
    // changed.
    if ((ctrl && event->key() == Qt::Key_V) || (shift && !ctrl && event->key() == Qt::Key_Insert)) {
        Paste();
        return true;
    }
    if ((ctrl && event->key() == Qt::Key_X) || (shift && event->key() == Qt::Key_Delete)) {
        Cut();
        return true;
    }
    return CBrushGridBase::ClipboardKey(event);
}

void CBrushTableGrid::contextMenuEvent(QContextMenuEvent* event)
{
    const QModelIndex cell = indexAt(event->pos());
    // A right click outside the selection moves to the clicked cell, so the menu acts on what the
    // user points at; a click inside keeps a selection of several cells.
    if (cell.isValid() && !selectionModel()->isSelected(cell))
        setCurrentIndex(cell);
    QMenu menu(this);
    menu.addAction(Text("Cu&t\t(Ctrl+X)"), [this] { Cut(); });
    menu.addAction(Text("&Copy\t(Ctrl+C)"), [this] { CopySelection(); });
    menu.addAction(Text("&Paste\t(Ctrl+V)"), [this] { Paste(); });
    menu.addSeparator();
    menu.addAction(Text("&Offset.."), [this] { Offset(); });
    menu.exec(event->globalPos());
}

} // namespace torvobrush
