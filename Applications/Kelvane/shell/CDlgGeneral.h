#pragma once
// The options sheet's general page: brush data headings, and the log switches (backup file, differences,
// reason) with the days before the log warns.

#include "Applications/Kelvane/shell/COptionsPage.h"

#include <string>

class QCheckBox;
class QLineEdit;

namespace kelvane {

class CDlgGeneral : public COptionsPage {
public:
    static constexpr int backupMode = 2;

    CDlgGeneral();

    void LoadControls() override;
    bool SaveControls() override;

    std::string m_strBrushHeadings;
    int m_nNoOfDays = 0;
    int m_nBackupMode = 0;
    int m_nLogDifferences = 0;
    int m_nRequestReason = 0;
    int m_nExtendedSetBrush = 0;

private:
    // Differences are taken against the backup file: without one there is nothing to compare.
    void onBackup();
    void onLogDifferences();
    void updateBoxes();

    QLineEdit* m_brushHeadings;
    QLineEdit* m_noOfDays;
    QCheckBox* m_backup;
    QCheckBox* m_logDifferences;
    QCheckBox* m_requestReason;
    QCheckBox* m_extendedSetBrush;
};

} // namespace kelvane
