#pragma once
// The bead-data dialog: the info text, two flows with their signal types, the equipment and the guns of a
// beaddata declaration. OK checks the fields and keeps the dialog open with a message while one is invalid.

#include "Components/Text/TorvoLomarContextWizards/BeadDataValues.h"

#include <QDialog>

#include <array>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace torvolomarcontextwizards {

class CBeadDataDlg : public QDialog {
public:
    static constexpr int infoLimit = 80;

    CBeadDataDlg(const BeadDataValues& values, const std::u16string& itemName);

    // The values the user confirmed; valid after exec() answered Accepted.
    const BeadDataValues& values() const { return m_values; }

    void accept() override;

private:
    QWidget* flowGroup(const QString& title, QLineEdit*& value, QButtonGroup*& types, const char* name);
    QWidget* equipmentGroup();
    QWidget* gunGroup();
    // The fields as values, or none after telling the user what is wrong (the field gets the focus).
    std::optional<BeadDataValues> readFields();
    std::nullopt_t refuse(QWidget* field, const char* message);
    void show(const BeadDataValues& values);

    BeadDataValues m_values;
    QLineEdit* m_info = nullptr;
    QLineEdit* m_flow1 = nullptr;
    QLineEdit* m_flow2 = nullptr;
    QButtonGroup* m_flow1Type = nullptr;
    QButtonGroup* m_flow2Type = nullptr;
    QSpinBox* m_equipment = nullptr;
    std::array<QCheckBox*, 5> m_guns{};
};

} // namespace torvolomarcontextwizards
