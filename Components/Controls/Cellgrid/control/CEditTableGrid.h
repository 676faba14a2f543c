#pragma once
// The grid of the grid edit control: sheet 0 "Modified" is edited, sheet 1 "Original" holds the values as
// loaded and is only looked at and copied from. Cells whose texts differ between the sheets are coloured; every
// change on the Modified sheet goes into an undo history whose records of one operation are undone together.
// It adds the clipboard, the keys, the context menu, whole row and column selection and the numeric offset.

#include "Components/Controls/Cellgrid/control/ArrayText.h"
#include "Components/Controls/Cellgrid/control/CUndoRecord.h"
#include "Components/Controls/Cellgrid/engine/CTableGrid.h"

#include <functional>
#include <vector>

namespace cellgridcontrol {

class CEditTableGrid : public cellgrid::CTableGrid {
public:
    static constexpr int sheetModified = 0;
    static constexpr int sheetOriginal = 1;

    struct Hooks {
        std::function<void()> undoStateChanged;
        // A text refused because the program line could not hold it; the user is told why.
        std::function<void()> textRefused;
    };

    explicit CEditTableGrid(cellgrid::GridWindows* windows) : CTableGrid(windows) {}

    void SetHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    // The control is going: nothing reaches it any more.
    void Detach() { m_hooks = {}; }

    // Both sheets show the table, the Original one first; the undo history is emptied. The Modified sheet is
    // selected afterwards.
    void LoadTable(const CellTable& table);
    // The Modified sheet's cells.
    CellTable ModifiedTable();
    // Sets non-empty headings of the "|"-separated list on both sheets; beyond the column count they are
    // ignored.
    void SetHeadings(const std::string& headings);

    void Undo();
    void Redo();
    bool CanUndo() const { return m_nUndoPosition > 0; }
    bool CanRedo() const { return m_nUndoPosition < static_cast<int>(m_undoList.size()); }
    // Does not report the change of availability by itself.
    void ClearUndo();
    // Fires the control's UndoStateChanged when undo or redo availability changed since it last did.
    void NotifyUndoState();
    void OffsetSelection(double offset, bool percent);
    void CopyOrCut(bool erase);
    void Paste();

    void OnGridSetup() override;
    void OnCellDoubleClick(int col, int row, const cellgrid::GridRect& rect, cellgrid::GridPoint point,
                           int handled) override;
    void OnColumnHeadingClick(int col, int row, int pressed, const cellgrid::GridRect& rect,
                              cellgrid::GridPoint point, int handled) override;
    void OnRowHeadingClick(int col, int row, int pressed, const cellgrid::GridRect& rect, cellgrid::GridPoint point,
                           int handled) override;
    void OnCornerClick(int pressed, const cellgrid::GridRect& rect, cellgrid::GridPoint point, int handled) override;
    void OnGridKeyDown(int& key, int handled) override;
    void OnGridChar(int& character, int handled) override;
    int OnEndEdit(int col, int row, cellgrid::GridEditWindow* editWindow, const std::string& text,
                  int cancelled) override;
    int OnEditMoveOn(int oldColumn, int oldRow, int& newColumn, int& newRow) override;
    int OnMenuOpening(int col, int row, int section) override;
    void OnMenuChoice(int col, int row, int section, int commandId) override;
    void OnTabChosen(int tabId) override;
    // Around the selected block when there is one, else around the current cell: black, with white inside.
    void OnDrawFocusFrame(cellgrid::GridDeviceContext* dc, cellgrid::GridRect rect) override;

private:
    struct CellChange {
        int column;
        int row;
        std::string text;
    };

    bool IsOnModified() const { return GetCurrentSheet() == sheetModified; }
    std::string CellText(int col, int row);
    void FillSheet(int sheet, const CellTable& table);
    // Whether the Modified sheet's table with these changes still reads back from the program line; the user
    // is told why when it does not.
    bool AcceptsChanges(const std::vector<CellChange>& changes);
    void DropRedoRecords();
    void SetTextWithUndo(int col, int row, const std::string& text, int groupId, int redraw);
    void RecolourCell(int col, int row, int redraw);
    void ApplyRecordText(const CUndoRecord& record, bool undo);
    using CellList = std::vector<std::pair<int, int>>;
    // The selected cells (column, row) in the engine's order; the current cell when no block is selected.
    CellList SelectedCells();
    void SelectWhole(int col1, int row1, int col2, int row2);

    std::vector<CUndoRecord> m_undoList;
    int m_nUndoPosition = 0;
    int m_bLastCanUndo = 0;
    int m_bLastCanRedo = 0;
    // While the user reads why a text was refused, the edit's loss of focus must not refuse it again.
    bool m_bRefusing = false;
    // The loaded table's rows were bracketed lists: a one-column table is written so again.
    bool m_bracketedRows = false;
    Hooks m_hooks;
};

} // namespace cellgridcontrol
