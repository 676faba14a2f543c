#pragma once
// The options sheet's brush colour page: the colours of brushes 1 to 10 in the graphic window.

#include "Applications/Kelvane/shell/COptionsPage.h"
#include "Applications/Kelvane/shell/DefaultColors.h"

#include <array>

namespace kelvane {

class CColorList;

class CDlgBrushColors : public COptionsPage {
public:
    CDlgBrushColors();

    void LoadControls() override;
    bool SaveControls() override;
    // By brush index modulo 10.
    static COLORREF GetDefaultColor(int index);

    std::array<COLORREF, DefaultColors::brushColorCount> m_brushColors{};

private:
    CColorList* m_colors;
};

} // namespace kelvane
