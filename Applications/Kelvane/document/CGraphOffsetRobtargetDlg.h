#pragma once
// The Offset Robtarget dialog of the graphic view: the frame (world or tool) and the axis of a translation or
// rotation, or an external axis offset by or set to the value, and the value in millimetres or degrees.

#include "Applications/Kelvane/scene/JogMode.h"

#include <QDialog>

#include <string>

class QAbstractButton;
class QComboBox;
class QLineEdit;

namespace kelvane {

class CGraphOffsetRobtargetDlg : public QDialog {
public:
    explicit CGraphOffsetRobtargetDlg(QWidget* parent = nullptr);

    int exec() override;
    void accept() override;
    // The pressed states from the mode word, and the entry of the external axis.
    void UpdateButtons();

    // Inputs and results.
    JogMode m_nMode;
    int m_nExternalAxis = 1;
    std::string m_strValue;

    QAbstractButton* m_world;
    QAbstractButton* m_tool;
    QAbstractButton* m_byValue;
    QAbstractButton* m_toValue;
    // Tx, Ty, Tz, Rx, Ry, Rz.
    QAbstractButton* m_axes[6];
    QComboBox* m_externalAxis;
    QLineEdit* m_value;
};

} // namespace kelvane
