/*
 * Keeps several recent-file lists, each answering for its own menu commands, and passes files and
 * commands to the list concerned. A list is found by its filter when a path is added, and by
 * command id when a menu item is updated or chosen. Both searches run in creation order and stop
 * at the first match, so a list with a broad filter made early takes paths from later ones.
 */
#include "Applications/Kelvane/shell/CMruFileManager.h"

#include "Platform/App/CCmdUI.h"
#include "Platform/App/CDocManager.h"
#include "Platform/App/CWinApp.h"

#include <filesystem>

namespace kelvane {

CMruFileManager::CMruFileManager(platform::app::CWinApp& app) : m_app(app)
{
}

CMruFileManager::~CMruFileManager()
{
    // Lists created with skipReading are written here as well.
    for (const auto& list : m_lists)
        list->WriteList();
}

CRecentFileList2* CMruFileManager::CreateList(UINT firstCommand, const std::string& section,
                                              const std::string& entryFormat, CRecentFileList2::Filter filter,
                                              int size, bool skipReading, int maxDisplayLength)
{
    auto list = std::make_unique<CRecentFileList2>(firstCommand, section, entryFormat, std::move(filter), size,
                                                   maxDisplayLength);
    if (!skipReading)
        list->ReadList();
    m_lists.push_back(std::move(list));
    // The manager keeps ownership. The pointer stays good as the vector grows, since only the
    // unique_ptr moves.
    return m_lists.back().get();
}

bool CMruFileManager::AddToRecentFileList(const std::string& path)
{
    const std::string fullPath = platform::app::CDocManager::FullPath(path);
    for (const auto& list : m_lists)
        if (list->Accepts(fullPath)) {
            list->Add(fullPath);
            return true;
        }
    return false;
}

bool CMruFileManager::OnCmdMsg(UINT nID, platform::app::CCmdUI* pCmdUI)
{
    return pCmdUI ? OnUpdateRecentFile(*pCmdUI) : OnOpenRecentFile(nID);
}

bool CMruFileManager::OnUpdateRecentFile(platform::app::CCmdUI& ui)
{
    CRecentFileList2* list = listOf(ui.m_nID);
    if (!list) {
        ui.ContinueRouting();
        return false;
    }
    ui.Enable(list->GetSize() > 0);
    list->UpdateMenu(&ui);
    return true;
}

bool CMruFileManager::OnOpenRecentFile(UINT id)
{
    CRecentFileList2* list = listOf(id);
    if (!list)
        return false;
    // With a first command of 100, id 102 gives index 2.
    const int index = static_cast<int>(id - list->firstCommand());
    // A command of the range with no entry behind it still counts as handled.
    if (index >= list->count())
        return true;
    // A copy: opening the file reorders the list.
    const std::string path = (*list)[index];
    if (!m_app.OpenDocumentFile(path))
        list->Remove(index);
    return true;
}

CRecentFileList2* CMruFileManager::listOf(UINT id) const
{
    for (const auto& list : m_lists)
        if (list->holdsCommand(id))
            return list.get();
    return nullptr;
}

} // namespace kelvane
