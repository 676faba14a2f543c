#include "Applications/Kelvane/modeldoc/CFileServicesDocument.h"

#include "Applications/Kelvane/modeldoc/ApplicationTitle.h"
#include "Applications/Kelvane/modeldoc/IOutputWindow.h"
#include "Platform/Ui/PromptCodes.h"
#include "Platform/Ui/PromptService.h"

#include <filesystem>
#include <optional>
#include <string>

namespace kelvane {

CFileServicesDocument::CFileServicesDocument(FrameLinks links)
    : m_links(links.Completed()), m_transfer(*m_links.changeLog, m_factoryStructure)
{
}

CFileServicesDocument::~CFileServicesDocument()
{
    endWatch();
}

void CFileServicesDocument::OnCloseDocument()
{
    endWatch();
    CDocument::OnCloseDocument();
}

void CFileServicesDocument::watchFolderOf(const std::string& path)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder == m_strWatchedFolder)
        return;
    endWatch();
    if (!folder.empty()) {
        m_links.application->AddWatchDirectory(folder);
        m_strWatchedFolder = folder;
    }
}

void CFileServicesDocument::endWatch()
{
    if (m_strWatchedFolder.empty())
        return;
    m_links.application->RemoveWatchDirectory(m_strWatchedFolder);
    m_strWatchedFolder.clear();
}

void CFileServicesDocument::SetPathName(const std::string& path, bool bAddToMRU)
{
    const bool renamed = path != GetPathName();
    CDocument::SetPathName(path, bAddToMRU);
    if (!renamed)
        return;
    takeFileTime(path);
    watchFolderOf(path);
}

bool CFileServicesDocument::OnNewDocument()
{
    return CDocument::OnNewDocument();
}

bool CFileServicesDocument::OnOpenDocument(const std::string& path)
{
    std::string refusal;
    std::optional<platform::LinkRule::Reached> reached = platform::LinkRule::reach(path, refusal);
    if (reached)
        refusal = openRefusal(path);
    if (!refusal.empty()) {
        ShowOpenRefusal(refusal);
        return false;
    }
    m_reachedWay = std::move(reached->way);
    takeFileTime(path);
    watchFolderOf(path);
    return true;
}

void CFileServicesDocument::ShowOpenRefusal(const std::string& refusal)
{
    platform::PromptService::current().messageBox("The file cannot be opened: " + refusal + ".", applicationTitle,
                                                  MB_OK | MB_ICONERROR);
}

std::string CFileServicesDocument::openRefusal(const std::string& path)
{
    try {
        if (!m_links.application->IsReadOnly())
            return m_transfer.DownloadBeforeOpen(path);
        tellNewerControllerCopy(path);
        return m_transfer.ControllerFileRefusal(path);
    } catch (...) {
        // A transfer that fails leaves the local file to be opened as it is.
        return {};
    }
}

// Read-only mode writes no file, so a newer copy on the controller is not fetched over the local one; the user
// learns why the program may differ from what the robot runs.
void CFileServicesDocument::tellNewerControllerCopy(const std::string& path)
{
    if (const std::optional<std::string> robotPath = m_transfer.NewerCopyOnController(path))
        m_links.outputWindow->AddMessage("The controller holds a newer copy of '" + path + "' (" + *robotPath +
                                             "); read-only mode keeps the local file.\r\n",
                                         true);
}

bool CFileServicesDocument::OnSaveDocument(const std::string& path)
{
    takeWay(path);
    takeFileTime(path);
    watchFolderOf(path);
    try {
        UploadToController(path);
    } catch (...) {
        // The file is saved; a failed upload leaves the controller's copy as it was.
    }
    return true;
}

bool CFileServicesDocument::FindRobotOfFile(const std::string& path, std::string& station, std::string& robot) const
{
    return m_transfer.FindRobotOfFile(path, station, robot);
}

std::string CFileServicesDocument::GetRobotIpAddress(const std::string& path) const
{
    return m_transfer.GetRobotIpAddress(path);
}

std::string CFileServicesDocument::GetRobotFilePath(const std::string& path) const
{
    return m_transfer.GetRobotFilePath(path);
}

bool CFileServicesDocument::DownloadFromController(const std::string& path)
{
    return m_transfer.DownloadFromController(path);
}

bool CFileServicesDocument::UploadToController(const std::string& path)
{
    return m_transfer.UploadToController(path);
}

void CFileServicesDocument::takeFileTime(const std::string& path)
{
    if (const auto stamp = platform::FileStamp::of(path)) {
        m_lastSeen = *stamp;
        m_bChangeNotified = false;
    }
}

bool CFileServicesDocument::IsModifiedOnDisk(bool bUpdate)
{
    const auto stamp = platform::FileStamp::of(GetPathName());
    if (!stamp || (m_lastSeen && !stamp->isLaterVersionOf(*m_lastSeen)))
        return false;
    if (bUpdate)
        m_lastSeen = *stamp;
    if (m_bChangeNotified || m_bSaving)
        return false;
    m_bChangeNotified = true;
    return true;
}

bool CFileServicesDocument::BeginSave(const std::string&)
{
    m_bSaving = true;
    return true;
}

bool CFileServicesDocument::MaySaveAs(const std::string& path)
{
    // A program not made yet is made by the save, in a folder that must be reached as the program would be: the
    // save's scratch copy would otherwise be made in whatever folder a link leads to.
    std::error_code missing;
    const bool made = std::filesystem::exists(std::filesystem::symlink_status(path, missing));
    std::string refusal = made ? m_transfer.ControllerFileRefusal(path) : m_transfer.ControllerFolderRefusal(path);
    // Another's link at the name or on the way in a folder others may write: the write refuses it too, but only
    // after the questions and the backup.
    if (refusal.empty())
        refusal = wayRefusal(path);
    if (refusal.empty())
        return true;
    platform::PromptService::current().messageBox("The file cannot be saved: " + refusal + ".", applicationTitle,
                                                  MB_OK | MB_ICONERROR);
    return false;
}

// The folders on the way are compared, not only the file's own: a shared folder above the program renamed aside
// and replaced by another of that name leads the save there, and the file's own folder may be any of them.
std::string CFileServicesDocument::wayRefusal(const std::string& path) const
{
    std::string refusal;
    const std::optional<platform::LinkRule::Reached> reached = platform::LinkRule::reach(path, refusal);
    if (!reached)
        return refusal;
    if (path != GetPathName() || m_reachedWay.empty())
        return {};
    return platform::LinkRule::changeOf(m_reachedWay, reached->way);
}

void CFileServicesDocument::takeWay(const std::string& path)
{
    std::string unreached;
    if (std::optional<platform::LinkRule::Reached> reached = platform::LinkRule::reach(path, unreached))
        m_reachedWay = std::move(reached->way);
}

void CFileServicesDocument::EndSave()
{
    // Takes the time of the document's own write, so that it is never told as an outside change.
    IsModifiedOnDisk(true);
    m_bSaving = false;
}

} // namespace kelvane
