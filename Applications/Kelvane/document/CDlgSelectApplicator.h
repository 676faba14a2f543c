#pragma once
// The Select Applicator dialog: which applicator of a top machine a brush's values are edited for.

#include <QDialog>

class QComboBox;

namespace kelvane {

class CDlgSelectApplicator : public QDialog {
public:
    explicit CDlgSelectApplicator(QWidget* parent = nullptr);

    void OnInitDialog();
    int exec() override;
    void accept() override;

    // Input.
    int m_nMachineType = 1;
    // Result: 1..n, 0 when none is chosen.
    int m_nApplicator = 0;

    QComboBox* m_applicator;
};

} // namespace kelvane
