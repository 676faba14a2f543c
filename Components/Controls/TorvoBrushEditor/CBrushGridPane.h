#pragma once
// The grid pane ("BrushtableGrid"): the two brush sheets on the tabs "Modified" and "Original", their columns
// laid out, coloured and named, and the operations through which the control and the editor window reach
// them. After every change it reports the undo and modified states to the control.

#include <QWidget>

class QTabWidget;

namespace torvobrush {

class CBrushEditorWnd;
class CBrushGridBase;
class CBrushOriginalGrid;
class CBrushTableGrid;

class CBrushGridPane : public QWidget {
public:
    CBrushGridPane(CBrushEditorWnd& editor, QWidget* parent);

    CBrushGridBase* GetActiveSheet() const;
    int GetActiveSheetIndex() const;
    void SetActiveSheetIndex(int index);
    CBrushTableGrid& GetTableSheet() const { return *m_tableSheet; }
    CBrushOriginalGrid& GetOriginalSheet() const { return *m_originalSheet; }

    int GetBrushCount() const;
    int GetColumnCount() const;
    void SetColumnCount(int count);
    void SetHeading(int column, const QString& text);
    void SetSheetNames();
    void ColourHeaders();
    void SetCurrentCell(int row, int column);

    // False when no cell is selected, so nothing was copied or cut.
    bool CopyOrCut(bool cut);
    void Paste();
    bool CanUndo() const;
    bool CanRedo() const;
    bool Undo();
    bool Redo();
    void EmptyUndoHistory();
    void OffsetSelection();
    void SelectAll();
    void RedrawCell(int row, int column);
    void Refresh();
    bool SetReadOnly(bool readOnly);
    // Prints the active sheet, or with both the table sheet and then the original; 0 without a sheet.
    int Print(bool both, const QString& fileName);
    // The control's modified state, then UndoStateChanged when the sheet's undo or redo state changed.
    void NotifyChange();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetColumnWidths();
    void SetColumnWidths(CBrushGridBase& sheet);

    CBrushEditorWnd& m_editor;
    QTabWidget* m_tabs;
    CBrushTableGrid* m_tableSheet;
    CBrushOriginalGrid* m_originalSheet;
    bool m_bLastUndoState = false;
    bool m_bLastRedoState = false;
};

} // namespace torvobrush
