#pragma once
// "Table Edit": one program line edited as a table in the grid edit control. The grid splits the line's array
// into rows and cells; the user edits cells, offsets the selected numbers by a value or a percentage, undoes
// and redoes; the grid's text is read back whenever the dialog's window goes, and the caller uses it after OK.

#include "Applications/Kelvane/shell/CCellgrid.h"

#include <QDialog>

#include <optional>
#include <string>

class QPushButton;

namespace kelvane {

class CTableEditDlg : public QDialog {
public:
    explicit CTableEditDlg(QWidget* parent = nullptr);
    ~CTableEditDlg() override;

    // The line as a table, a "brushdata" line under the brush-data headings: the new text after OK; nothing
    // after Cancel, or when the grid cannot take the line (the caller reports that).
    static std::optional<std::string> EditLine(const std::string& line, const std::string& brushHeadings,
                                               QWidget* parent, bool& gridRefused);

    // The window with its grid; false when the grid control cannot be made.
    bool CreateWindow();
    // Reads the grid's text into the line text, then ends the window.
    void DestroyWindow();
    // Needs the window: 0 when the grid took the text.
    SHORT SetLineText(const std::string& text);
    const std::string& GetLineText() const { return m_strText; }
    // IDOK or IDCANCEL; the window is made for the run and goes after it.
    int DoModal();

    // The dialog's start: the text (with the brush-data headings for a "brushdata" line) into the grid.
    void OnInitDialog();
    void OnOffsetValue() { Offset("Offset value:", false); }
    void OnOffsetPercent() { Offset("Offset percent (%):", true); }
    void OnUndo();
    void OnRedo();
    void OnRestoreOriginal();

    // A line naming the type "brushdata", in exactly that case, shows the brush-data headings.
    static bool TakesBrushHeadings(const std::string& text) { return text.find("brushdata") != std::string::npos; }

    CCellgrid& Grid() { return *m_Grid; }
    QPushButton* undoButton() const { return m_undo; }
    QPushButton* redoButton() const { return m_redo; }

private:
    void LoadText();
    void Offset(const char* prompt, bool inPercent);
    void UpdateUndoRedo();

    std::string m_strText;
    std::string m_strBrushHeadings;
    std::unique_ptr<CCellgrid> m_Grid;
    double m_dLastOffset = 0;
    QPushButton* m_undo;
    QPushButton* m_redo;
};

} // namespace kelvane
