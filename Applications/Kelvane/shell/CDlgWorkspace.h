#pragma once
// The options sheet's workspace page: how many recent files the File menu lists.

#include "Applications/Kelvane/shell/COptionsPage.h"

class QLineEdit;

namespace kelvane {

class CDlgWorkspace : public COptionsPage {
public:
    CDlgWorkspace();

    void LoadControls() override;
    bool SaveControls() override;

    int m_nRecentFiles = 4;

private:
    QLineEdit* m_recentFiles;
};

} // namespace kelvane
