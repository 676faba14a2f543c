#pragma once
// What both brush sheets share: their cells come from a table of the editor window's table set, a value
// that differs from the other table's shows in the sheet's marking colour, and a selection copies as text
// (cells separated by tabs, rows by line ends).

#include "Components/Controls/TorvoBrushEditor/CBrushSheetModel.h"

#include <QTableView>

class QPrinter;

#include <optional>

namespace torvobrush {

class CBrushEditorWnd;
class CBrushTable;

class CBrushGridBase : public QTableView {
public:
    CBrushGridBase(CBrushEditorWnd& editor, const QColor& changedColour, QWidget* parent);

    // No table in the base: while a sheet is destroyed, its view may still ask its cells.
    virtual CBrushTable* GetTable() const { return nullptr; }
    virtual CBrushTable* GetOtherTable() const { return nullptr; }
    virtual bool IsEditable() const { return false; }
    // A typed cell text reaches the table; false when it does not.
    virtual bool StoreTypedText(int row, int column, const QString& text);

    CBrushSheetModel& Model() { return m_model; }
    const QColor& GetChangedColour() const { return m_changedColour; }
    const QColor& GetUnchangedColour() const { return m_unchangedColour; }
    int GetColumnCount() const { return m_model.columnCount(); }
    int GetRowCount() const { return m_model.rowCount(); }
    CBrushEditorWnd& Editor() const { return m_editor; }
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }

    // Tab and Shift+Tab inside a selected range of more than one cell move the current cell through it, row
    // by row, round from its last cell to its first; false when the current cell lies in no such range.
    bool TabInSelection(bool backwards);
    // The selected range of more than one cell that holds the current cell.
    std::optional<QItemSelectionRange> RangeOfCurrent() const;
    // False when no cell is selected, so nothing was copied.
    bool CopySelection() const;
    void SelectWholeTable();
    // The cell's display text as the sheet shows it.
    QString CellText(int row, int column) const;
    // Prints the sheet's headers and cells under the title "file - tab name" ("?" without a file), with the
    // date and "page / pages" below; 1, also when the user cancels the print dialog.
    int PrintSheet(const QString& fileName, const QString& tabName);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The sheet's own clipboard keys; true when the key was one of them.
    virtual bool ClipboardKey(QKeyEvent* event);

private:
    void PrintPages(QPrinter& printer, const QString& title);

private:
    CBrushEditorWnd& m_editor;
    CBrushSheetModel m_model;
    QColor m_changedColour;
    QColor m_unchangedColour;
};

} // namespace torvobrush
