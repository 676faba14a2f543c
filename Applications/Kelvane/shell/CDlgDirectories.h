#pragma once
// The options sheet's folder page: programs, workpieces, tools and, while the change log is there to take it,
// the log files.

#include "Applications/Kelvane/shell/COptionsPage.h"

#include <string>

class QLineEdit;

namespace kelvane {

class CDlgDirectories : public COptionsPage {
public:
    CDlgDirectories();

    void LoadControls() override;
    bool SaveControls() override;

    std::string m_strProgramDirectory;
    std::string m_strWorkpieceDirectory;
    std::string m_strToolDirectory;
    std::string m_strLogfileDirectory;
    int m_bLogfileDirectoryEditable = 0;

private:
    QWidget* folderRow(QLineEdit* edit);

    QLineEdit* m_programs;
    QLineEdit* m_workpieces;
    QLineEdit* m_tools;
    QLineEdit* m_logfiles;
    QWidget* m_logfileRow = nullptr;
};

} // namespace kelvane
