#pragma once
// The Replace dialog: Find Next, Replace (the selection, then on to the next match, until the cycle comes back
// to the first replacement) and Replace All over the whole text or the selection.

#include "Applications/Kelvane/shell/EditSearch.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kelvane {

class CDlgEditReplace : public QDialog {
public:
    CDlgEditReplace(EditSearch& search, QWidget* parent = nullptr);

    // Shows the members in the controls and starts a new cycle of replacements.
    void UpdateControls();
    void OnFindNext();
    void OnReplace();
    void OnReplaceAll();
    void UpdateScopeButtons();
    QString CancelText() const;

    std::string m_strFind;
    BOOL m_bMatchCase = 0;
    BOOL m_bWholeWord = 0;
    std::string m_strReplace;
    LONG m_nSearchCol = 0;
    LONG m_nSearchLine = 0;
    LONG m_nFirstReplacedLine = 0;
    LONG m_nFirstReplacedCol = 0;
    LONG m_nReplaceCount = 0;
    BOOL m_bScopeSelection = 0;
    BOOL m_bSelectionExists = 0;
    BOOL m_bPassedEnd = 0;

private:
    void ReadControls();
    SearchOptions Options() const;
    SearchPosition Position() const { return {m_nSearchCol, m_nSearchLine}; }
    void SetPosition(SearchPosition position);
    bool IsFirstReplaced(SearchPosition match) const;
    void ReplaceSelection();
    void SearchOnAfterReplace();
    void EndCycle();
    void ClearCycle();

    EditSearch& m_search;
    QLineEdit* m_findEdit;
    QLineEdit* m_replaceEdit;
    QCheckBox* m_wholeWordBox;
    QCheckBox* m_matchCaseBox;
    QRadioButton* m_selectionButton;
    QRadioButton* m_wholeFileButton;
    QPushButton* m_cancelButton;
};

} // namespace kelvane
