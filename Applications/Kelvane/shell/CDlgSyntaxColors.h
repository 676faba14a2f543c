#pragma once
// The options sheet's syntax colour page: which word classes are coloured, and their seven colours.

#include "Applications/Kelvane/shell/COptionsPage.h"
#include "Applications/Kelvane/shell/DefaultColors.h"

#include <array>
#include <vector>

class QCheckBox;

namespace kelvane {

class CColorList;

class CDlgSyntaxColors : public COptionsPage {
public:
    CDlgSyntaxColors();

    void LoadControls() override;
    bool SaveControls() override;
    static COLORREF GetDefaultColor(int index);

    std::array<COLORREF, DefaultColors::syntaxColorCount> m_syntaxColors{};
    int m_nSyntaxColorMask = 0;

private:
    std::vector<QCheckBox*> m_categories;
    CColorList* m_colors;
};

} // namespace kelvane
