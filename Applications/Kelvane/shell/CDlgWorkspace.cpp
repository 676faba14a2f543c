/*
 * Shows the length of the recent file list in one edit field and reads it back into m_nRecentFiles
 * when the page is saved.
 */
#include "Applications/Kelvane/shell/CDlgWorkspace.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kelvane {

namespace {

constexpr int fewestRecentFiles = 1;
constexpr int mostRecentFiles = 10;

} // namespace

CDlgWorkspace::CDlgWorkspace() : COptionsPage(210, "Workspace"), m_recentFiles(NewEdit(1068))
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Recent file list contains:"));
    row->addWidget(m_recentFiles);
    row->addWidget(new QLabel("files"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addStretch();
}

void CDlgWorkspace::LoadControls()
{
    m_recentFiles->setText(QString::number(m_nRecentFiles));
}

bool CDlgWorkspace::SaveControls()
{
    // The limits 1 and 10 go along with the field, and ReadInt's answer is the page's answer to
    // the save.
    return ReadInt(*m_recentFiles, m_nRecentFiles, std::pair{fewestRecentFiles, mostRecentFiles});
}

} // namespace kelvane
