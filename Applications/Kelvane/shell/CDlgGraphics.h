#pragma once
// The options sheet's graphics page: sizes of the orientation and move-direction markers and the grid, in
// millimetres.

#include "Applications/Kelvane/shell/COptionsPage.h"

class QCheckBox;
class QLineEdit;

namespace kelvane {

class CDlgGraphics : public COptionsPage {
public:
    CDlgGraphics();

    void LoadControls() override;
    bool SaveControls() override;

    double m_dZAxisLength = 100;
    double m_dPyramidHeight = 30;
    double m_dGridX = 500;
    double m_dGridY = 500;
    double m_dGridZ = 0;
    int m_nUse3DFrame = 0;

private:
    QLineEdit* m_zAxisLength;
    QCheckBox* m_use3DFrame;
    QLineEdit* m_pyramidHeight;
    QLineEdit* m_gridX;
    QLineEdit* m_gridY;
    QLineEdit* m_gridZ;
};

} // namespace kelvane
