#pragma once
// The trouble shooter's dialog: one check box that turns the hardware acceleration of the 3D graphics off.

#include <QDialog>

class QCheckBox;

namespace troubleshooter {

class CTroubleShooterDlg : public QDialog {
public:
    explicit CTroubleShooterDlg(QWidget* parent = nullptr);

    bool IsChecked() const;
    void SetChecked(bool checked);

private:
    QWidget* makeOptions();
    QWidget* makeInformation();

    QCheckBox* m_disableAcceleration = nullptr;
};

} // namespace troubleshooter
