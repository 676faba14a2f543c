#pragma once
// Edits one wobjdata: user frame and object frame (millimetres, rounded to three decimals when shown, and
// Z Y' X'' angles in degrees), who holds the work object, whether the user frame is fixed, and its
// mechanical unit.

#include "Applications/Kelvane/document/DataDialogFields.h"
#include "Shared/LomarModel/CLomarWobjData.h"

#include <QDialog>

class QCheckBox;

namespace kelvane {

class CDlgEditWorkobject : public QDialog {
public:
    explicit CDlgEditWorkobject(QWidget* parent = nullptr);

    void OnInitDialog();
    int exec() override;
    // Stays open, with the field named, when a frame field holds no number or the unit holds a quote.
    void accept() override;

    CLomarWobjData m_value;
    DataDialogFields::Triple m_userTranslation{};
    DataDialogFields::Triple m_userAngles{};
    DataDialogFields::Triple m_objectTranslation{};
    DataDialogFields::Triple m_objectAngles{};
    QCheckBox* m_robHold = nullptr;
    QCheckBox* m_fixedUserFrame = nullptr;
    QLineEdit* m_mechanicalUnit = nullptr;
};

} // namespace kelvane
