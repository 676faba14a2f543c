#pragma once
// The "Point Editor" page of the options: per machine kind, which columns the point editor shows, the
// decimals of its position and orientation columns and the titles of its external axes. A kind's settings
// are stored when the user switches to another kind and when the sheet's OK applies the page.

#include "Applications/Kelvane/shell/COptionsPage.h"

#include <array>
#include <cstdint>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace kelvane {

class CDlgRobtargetEditor : public COptionsPage {
public:
    CDlgRobtargetEditor();

    // The kind of a program document's machine type; before the page is shown.
    bool SetMachineType(int machineType);
    // False for an empty key; missing values read as the defaults.
    bool LoadColumnSettings(const std::string& key);
    // True only when all three values were written; false for an empty key.
    bool SaveColumnSettings(const std::string& key);
    void ShowMachine();
    void ApplyControls();
    // The name at a position from 1; the first empty name ends the search.
    std::string GetColumnName(int position);
    // The decimals of the format at a position from 1; 3 when it names none.
    int GetColumnPrecision(int position);
    // The kind chosen by SetMachineType shown as the sheet opens; the sheet's OK stores the kind shown.
    void LoadControls() override;
    bool SaveControls() override;

    QComboBox* machineCombo() const { return m_machine; }
    QCheckBox* translationCheck() const { return m_translation; }
    QCheckBox* orientationCheck() const { return m_orientation; }
    QCheckBox* configurationCheck() const { return m_configuration; }
    QSpinBox* translationDecimals() const { return m_translationDecimals; }
    QSpinBox* orientationDecimals() const { return m_orientationDecimals; }
    QCheckBox* axisCheck(int axis) const { return m_axisChecks.at(static_cast<std::size_t>(axis - 1)); }
    QLineEdit* axisName(int axis) const { return m_axisNames.at(static_cast<std::size_t>(axis - 1)); }

    const std::string& columnNames() const { return m_strColumnNames; }
    const std::string& columnFormats() const { return m_strColumnFormats; }
    std::uint32_t visibleMask() const { return m_nMask; }

private:
    static constexpr int axisCount = 6;

    void OnMachineChanged();
    void OnAxisClicked(int axis);

    QComboBox* m_machine;
    QCheckBox* m_translation;
    QCheckBox* m_orientation;
    QCheckBox* m_configuration;
    QSpinBox* m_translationDecimals;
    QSpinBox* m_orientationDecimals;
    std::array<QCheckBox*, axisCount> m_axisChecks{};
    std::array<QLineEdit*, axisCount> m_axisNames{};

    int m_nKind = 0;
    std::uint32_t m_nMask;
    std::string m_strColumnNames;
    std::string m_strColumnFormats;
};

} // namespace kelvane
