#pragma once
// The "Modified" sheet: the current working table, edited by typing, pasting, cutting and offsetting, every
// change on its undo list (a paste, a cut and an offset as one step each).

#include "Components/Controls/TorvoBrushEditor/CBrushGridBase.h"

#include <QUndoStack>

namespace torvobrush {

class CBrushTableGrid : public CBrushGridBase {
public:
    enum OffsetMode { byValue = 0, byPercent = 1 };

    CBrushTableGrid(CBrushEditorWnd& editor, QWidget* parent);

    CBrushTable* GetTable() const override;
    CBrushTable* GetOtherTable() const override;
    bool IsEditable() const override { return !m_readOnly; }
    bool StoreTypedText(int row, int column, const QString& text) override;

    // The cell store of the undo list: the text (a point as separator) into the table, both sheets redrawn.
    void WriteCell(int row, int column, const QString& dotText);
    // Sets a cell inside the sheet through the undo list; with moveCurrent the editor window's current brush
    // and channel follow it. False outside the sheet.
    bool SetCell(int column, int row, const QString& text, bool moveCurrent);

    // The clipboard's text from the current cell on; false when nothing was pasted or the user took it back.
    bool Paste();
    // False when no cell is selected, so nothing was cut.
    bool Cut();
    // Asks for the offset and applies it to the selection.
    void Offset();
    void OffsetCells(OffsetMode mode, double amount);

    bool Undo();
    bool Redo();
    bool CanUndo() const { return m_undo.canUndo(); }
    bool CanRedo() const { return m_undo.canRedo(); }
    void EmptyUndoHistory() { m_undo.clear(); }
    // Cells set until EndMacro are taken back by one undo step of that name.
    void BeginMacro(const QString& name) { m_undo.beginMacro(name); }
    void EndMacro() { m_undo.endMacro(); }
    bool SetReadOnly(bool readOnly);

protected:
    bool ClipboardKey(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void PushCell(int row, int column, const QString& dotText);
    bool PasteText(const QString& text);
    void ChangeDone();

    QUndoStack m_undo;
    bool m_readOnly = false;
    bool m_pasteTruncated = false;
};

} // namespace torvobrush
