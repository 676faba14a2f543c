#pragma once
// The Expand movement dialog: how far the selected point moves away from its neighbour, towards it from the
// point before ("To Selected Point") or from the point after ("From Selected Point").

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace kelvane {

class CDlgExpandMovement : public QDialog {
public:
    explicit CDlgExpandMovement(QWidget* parent = nullptr);

    int exec() override;
    void accept() override;
    // An impossible direction gives way to the other; the radios show the result.
    void ValidateDirection();

    // Inputs and results: millimetres; 1 "To", 0 "From".
    double m_dDistance = 0;
    int m_nDirection = 0;
    // Inputs.
    bool m_bToImpossible = false;
    bool m_bFromImpossible = false;

    QLineEdit* m_distance;
    QRadioButton* m_to;
    QRadioButton* m_from;
};

} // namespace kelvane
