#pragma once
// The Find dialog: the search text, match case and whole word; Find Next and Find Previous close it on a match,
// Mark All bookmarks every line that holds a match.

#include "Applications/Kelvane/shell/EditSearch.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace kelvane {

class CDlgEditFind : public QDialog {
public:
    static constexpr int IDC_FIND_NEXT = 1152;
    static constexpr int IDC_FIND_PREVIOUS = 1153;
    static constexpr int IDC_MARK_ALL = 1017;

    CDlgEditFind(EditSearch& search, QWidget* parent = nullptr);

    // Shows the members in the controls; after the dialog closed, the members hold what it ended with.
    void UpdateControls();
    void OnFindNext();
    void OnFindPrevious();
    void OnMarkAll();

    std::string m_strFind;
    BOOL m_bMatchCase = 0;
    BOOL m_bWholeWord = 0;
    LONG m_nSearchCol = 0;
    LONG m_nSearchLine = 0;

private:
    void ReadControls();
    SearchOptions Options() const;

    EditSearch& m_search;
    QLineEdit* m_findEdit;
    QCheckBox* m_wholeWordBox;
    QCheckBox* m_matchCaseBox;
};

} // namespace kelvane
