// The main frame's part of the file monitor: the documents' folders go to the monitor, and its notice of a write
// asks each document whose file was changed by another program whether to reload it.

#include "Applications/Kelvane/shell/CMainFrame.h"

#include "Applications/Kelvane/modeldoc/CFileServicesDocument.h"
#include "Applications/Kelvane/shell/CFileMonitorSync.h"
#include "Applications/Kelvane/shell/CKelvaneApp.h"
#include "Platform/App/CMultiDocTemplate.h"
#include "Platform/Ui/PromptCodes.h"
#include "Platform/Ui/PromptService.h"

namespace kelvane {

namespace {

constexpr const char* reloadQuestion =
    "This file has been modified outside of the source editor. Do you want to reload it ?";

} // namespace

void CMainFrame::AddWatchDirectory(const std::string& folder)
{
    m_fileMonitor->AddDirectory(folder);
}

void CMainFrame::RemoveWatchDirectory(const std::string& folder)
{
    m_fileMonitor->RemoveDirectory(folder);
}

void CMainFrame::StartFileMonitor()
{
    m_fileMonitor->Start();
}

std::vector<std::string> CMainFrame::GetWatchedDirectories() const
{
    return m_fileMonitor->GetWatchedDirectories();
}

// A document answers once per outside change and never for its own save; No asks again at the next change.
void CMainFrame::OnFileChanged()
{
    for (platform::app::CMultiDocTemplate* docTemplate : m_app.GetTemplates()) {
        for (platform::app::CDocument* document : docTemplate->GetDocuments()) {
            auto* watched = dynamic_cast<CFileServicesDocument*>(document);
            if (!watched || !watched->IsModifiedOnDisk(true))
                continue;
            const std::string path = watched->GetPathName();
            // Captioned with the program's title, as a question without a caption of its own is.
            const int answer = platform::PromptService::current().messageBox(
                path + "\n\n" + reloadQuestion, m_app.m_pszAppName, MB_YESNO | MB_ICONQUESTION);
            if (answer != IDYES)
                watched->ClearChangeNotified();
            else if (watched->OnOpenDocument(path))
                watched->UpdateAllViews(nullptr);
        }
    }
}

} // namespace kelvane
