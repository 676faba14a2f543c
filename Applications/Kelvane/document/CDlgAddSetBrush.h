#pragma once
// The Add SetBrush Event dialog: the brush number, the applicator it acts on and the axis along which it
// triggers (the conveyor only for conveyor-synchronised paint movements).

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLineEdit;

namespace kelvane {

class CDlgAddSetBrush : public QDialog {
public:
    explicit CDlgAddSetBrush(QWidget* parent = nullptr);

    // Fills the applicators and sets the trigger axis from the inputs.
    void OnInitDialog();
    int exec() override;
    void accept() override;

    // Inputs.
    int m_nMachineType = 1;
    // Entries of the program's applicator list; 0 without one.
    int m_nApplicatorListCount = 0;
    bool m_bTwoApplicators = false;
    bool m_bConveyorAllowed = false;
    // Results (the trigger axis preset by the caller): 0 all applicators, n applicator n; 0 X .. 3 CNV.
    int m_nBrush = 0;
    int m_nApplicator = 0;
    int m_nTriggerAxis = -1;

    QLineEdit* m_brush;
    QComboBox* m_applicator;
    QButtonGroup* m_trigger;
};

} // namespace kelvane
