#pragma once
// The options sheet's editor page: tabs, margin, case control and the five editor colours.

#include "Applications/Kelvane/shell/COptionsPage.h"
#include "Applications/Kelvane/shell/DefaultColors.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace kelvane {

class CColorList;

class CDlgEditor : public COptionsPage {
public:
    CDlgEditor();

    void LoadControls() override;
    bool SaveControls() override;
    static COLORREF GetDefaultColor(int index);

    int m_nTabSize = 2;
    int m_nKeepTabs = 0;
    int m_nMarginType = 1;
    int m_nCaseControl = 0;
    std::array<COLORREF, DefaultColors::editorColorCount> m_editorColors{};

private:
    // Each button sets its member at once; then all six show the members again.
    void updateButtons();

    QLineEdit* m_tabSize;
    QRadioButton* m_insertSpaces;
    QRadioButton* m_keepTabs;
    QRadioButton* m_marginNone;
    QRadioButton* m_marginFixed;
    QRadioButton* m_marginScrolling;
    QCheckBox* m_caseControl;
    CColorList* m_colors;
};

} // namespace kelvane
