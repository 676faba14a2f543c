#pragma once
// Edits one tooldata: the tool frame (millimetres and Z Y' X'' angles in degrees), whether the robot holds the
// tool, and its load. "Offset in tool" moves the frame's origin along the tool's own axes.

#include "Applications/Kelvane/document/DataDialogFields.h"
#include "Shared/LomarModel/CLomarToolData.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace kelvane {

class CDlgEditToolData : public QDialog {
public:
    explicit CDlgEditToolData(QWidget* parent = nullptr);

    void OnInitDialog();
    int exec() override;
    // Stays open, with the field named, when a field holds no number.
    void accept() override;
    // Asks for an offset in the tool's frame and moves the translation fields by it; Cancel leaves them.
    void OnOffsetInTool();
    // The translation fields become p + R·o, with p and R as the fields stand now.
    void OffsetInTool(double x, double y, double z);

    CLomarToolData m_value;
    DataDialogFields::Triple m_translation{};
    DataDialogFields::Triple m_angles{};
    QPushButton* m_offsetInTool = nullptr;
    QCheckBox* m_robHold = nullptr;
    QLineEdit* m_mass = nullptr;
    DataDialogFields::Triple m_cog{};
    DataDialogFields::Triple m_inertia{};

private:
    std::vector<DataDialogFields::NamedField> numberFields() const;
};

} // namespace kelvane
