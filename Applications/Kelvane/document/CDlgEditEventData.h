#pragma once
// The Edit Eventdata dialog: axis, position and brush number of one eventdata value.

#include "Shared/LomarModel/CLomarEventData.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace kelvane {

class CDlgEditEventData : public QDialog {
public:
    explicit CDlgEditEventData(QWidget* parent = nullptr);

    // Shows the value's name in the title, the preset position and brush number, and the value's axis.
    void OnInitDialog();
    int exec() override;
    // Refuses a position or brush number that is no number and keeps the dialog open.
    void accept() override;
    // Writes axis, position and brush number into m_EventData whichever way the dialog ends.
    void done(int result) override;

    CLomarEventData m_EventData;
    // 0 X, 1 Y, 2 Z; any other value checks no axis.
    int m_nAxis = 0;
    double m_dPosition = 0.0;
    int m_nBrush = 0;

    QRadioButton* m_x;
    QRadioButton* m_y;
    QRadioButton* m_z;
    QLineEdit* m_position;
    QLineEdit* m_brush;

private:
    void chooseAxis(int axis);
    void showAxis();
};

} // namespace kelvane
