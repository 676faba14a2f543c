#pragma once
// The main program's recent-files manager: lists of its own, each on its own range of menu commands, that
// take part in command routing before the application's own table. The lists are read when made and written
// when the manager ends.

#include "Applications/Kelvane/shell/CRecentFileList2.h"
#include "Platform/App/CCmdTarget.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::app {
class CWinApp;
}

namespace kelvane {

class CMruFileManager : public platform::app::CCmdTarget {
public:
    explicit CMruFileManager(platform::app::CWinApp& app);
    ~CMruFileManager() override;

    CRecentFileList2* CreateList(UINT firstCommand, const std::string& section, const std::string& entryFormat,
                                 CRecentFileList2::Filter filter, int size, bool skipReading, int maxDisplayLength);
    // The path made full goes to the first list that accepts it; false when none does.
    bool AddToRecentFileList(const std::string& path);

    bool OnCmdMsg(UINT nID, platform::app::CCmdUI* pCmdUI) override;
    bool OnUpdateRecentFile(platform::app::CCmdUI& ui);
    // Opens the chosen entry; an entry that does not open leaves its list.
    bool OnOpenRecentFile(UINT id);

    const std::vector<std::unique_ptr<CRecentFileList2>>& lists() const { return m_lists; }

private:
    CRecentFileList2* listOf(UINT id) const;

    platform::app::CWinApp& m_app;
    std::vector<std::unique_ptr<CRecentFileList2>> m_lists;
};

} // namespace kelvane
