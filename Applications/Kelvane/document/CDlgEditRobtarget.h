#pragma once
// Edits one robtarget: its position in millimetres, its orientation as three angles in degrees and its six
// external axes, an unused one (9E9) shown as "N/A". The caller copies the value in before exec and takes it
// back after OK.

#include "Applications/Kelvane/document/DataDialogFields.h"
#include "Shared/LomarModel/CLomarRobtarget.h"

#include <QDialog>

namespace kelvane {

class CDlgEditRobtarget : public QDialog {
public:
    explicit CDlgEditRobtarget(QWidget* parent = nullptr);

    // Fills caption and fields from the value; exec does it first.
    void OnInitDialog();
    int exec() override;
    // Stays open, with the field named, when a position or angle holds no number.
    void accept() override;

    CLomarRobtarget m_value;
    DataDialogFields::Triple m_translation{};
    DataDialogFields::Triple m_angles{};
    std::array<QLineEdit*, CLomarExtJoint::kAxisCount> m_externalAxes{};
};

} // namespace kelvane
