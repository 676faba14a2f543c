/*
 * Lays out the graphics options page and copies its numbers and the 3D frame switch between the
 * public members and the controls. No control is connected to a handler, so what the user changes
 * stays in the controls until SaveControls reads it. The two marker sizes are read with a
 * permitted range, the grid spacings without one.
 */
#include "Applications/Kelvane/shell/CDlgGraphics.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kelvane {

namespace {

// Markers below a millimetre vanish in the view, above a metre they hide the path.
constexpr std::pair<double, double> markerSizeRange{1, 1000};

// The row has no parent yet: adding it to a form gives it, with the edit and the label inside, to
// the group box. The zero margins keep the edit in line with rows that hold a bare control.
QWidget* inMillimetres(QLineEdit* edit)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit);
    layout->addWidget(new QLabel("mm"));
    return row;
}

} // namespace

CDlgGraphics::CDlgGraphics()
    : COptionsPage(279, "Graphics")
    , m_zAxisLength(NewEdit(1264))
    , m_use3DFrame(NewCheckBox(1265, "Use 3D Frame"))
    , m_pyramidHeight(NewEdit(1271))
    , m_gridX(NewEdit(1333))
    , m_gridY(NewEdit(1334))
    , m_gridZ(NewEdit(1335))
{
    auto* orientation = new QGroupBox("Representation of orientation:");
    auto* orientationLayout = new QFormLayout(orientation);
    orientationLayout->addRow("Length of Z axis:", inMillimetres(m_zAxisLength));
    orientationLayout->addRow(m_use3DFrame);
    auto* direction = new QGroupBox("Move direction:");
    (new QFormLayout(direction))->addRow("Height of the pyramid:", inMillimetres(m_pyramidHeight));
    auto* grid = new QGroupBox("Grid:");
    auto* gridLayout = new QFormLayout(grid);
    gridLayout->addRow("Grid spacing:  X:", inMillimetres(m_gridX));
    gridLayout->addRow("Y:", inMillimetres(m_gridY));
    gridLayout->addRow("Z:", inMillimetres(m_gridZ));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(orientation);
    layout->addWidget(direction);
    layout->addWidget(grid);
    layout->addStretch();
}

void CDlgGraphics::LoadControls()
{
    SetNumber(*m_zAxisLength, m_dZAxisLength);
    SetNumber(*m_pyramidHeight, m_dPyramidHeight);
    SetNumber(*m_gridX, m_dGridX);
    SetNumber(*m_gridY, m_dGridY);
    SetNumber(*m_gridZ, m_dGridZ);
    m_use3DFrame->setChecked(m_nUse3DFrame != 0);
}

bool CDlgGraphics::SaveControls()
{
    // The chain stops at the first field refused. If that is the pyramid height, the Z axis length
    // is already stored, while the grid and the frame switch keep their old values.
    if (!ReadDouble(*m_zAxisLength, m_dZAxisLength, markerSizeRange) ||
        !ReadDouble(*m_pyramidHeight, m_dPyramidHeight, markerSizeRange) || !ReadDouble(*m_gridX, m_dGridX) ||
        !ReadDouble(*m_gridY, m_dGridY) || !ReadDouble(*m_gridZ, m_dGridZ))
        return false;
    m_nUse3DFrame = m_use3DFrame->isChecked() ? 1 : 0;
    return true;
}

} // namespace kelvane
