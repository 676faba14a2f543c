#pragma once
// Workspaces: a file that records the open documents and their windows, so that a user can close everything
// and later reopen the same set. With each program document go its workpieces, 3D tool, machine type and
// brush table, with each graphic window its camera and view mode; the file reads and writes as a
// WorkspaceContent. The windows open when the program last closed come back at the next start, and the
// workspaces opened or saved last are offered in a menu of their own.

#include "Applications/Kelvane/shell/WorkspaceContent.h"
#include "Platform/WinTypes.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform::app {
class CCmdUI;
class CDocument;
class CMDIChildWnd;
class CRecentFileList;
}

namespace kelvane {

class CKelvaneApp;
class CKelvaneDoc;
class CLomarGraphicView;

class CKelvaneWorkspaceManagerEx {
public:
    // The recent workspaces, one command each from the first on.
    static constexpr int kMaxRecentWorkspaces = 10;

    // The recent-workspace list is as long as the application's workspace count allows.
    explicit CKelvaneWorkspaceManagerEx(CKelvaneApp& app);
    ~CKelvaneWorkspaceManagerEx();

    // The commands: each asks for the file it needs.
    void OnWorkspaceOpen();
    void OnWorkspaceSave();
    void OnWorkspaceSaveTo();
    void OnWorkspaceClose();
    // A recent workspace; one whose file is gone leaves the list.
    void OnOpenRecentWorkspace(UINT id);
    void OnUpdateRecentWorkspace(platform::app::CCmdUI& ui);
    const platform::app::CRecentFileList& RecentWorkspaces() const { return *m_recentWorkspaces; }

    // The open documents and windows kept in the profile when the program closes, and opened again at its
    // next start (without the main frame's placement, which the start-up takes from its own setting).
    void SaveLastRun();
    void RestoreLastRun();

    // The file dialog in the user's default folder; false on Cancel.
    bool PromptWorkspaceFileName(std::string& name, bool save);
    // False, with a message, when no open document has a name, or when the file cannot be written.
    bool SaveWorkspaceAs(const std::string& file);
    // Closes the open documents (asking to save them) and opens the workspace's, then links each program to
    // its brush table; false when the user cancels or the file does not exist.
    bool OpenWorkspace(const std::string& file);
    // Asks to save every modified document; false (nothing closed) when the user cancels.
    bool CloseWorkspace();
    const std::string& WorkspaceFile() const { return m_strWorkspaceFile; }

    static void SaveDocumentSettings(WorkspaceContent::Document& entry, const platform::app::CDocument& document);
    // The brush table is linked once every document of the workspace is open (it may come after this one).
    void LoadDocumentSettings(const WorkspaceContent::Document& entry, CKelvaneDoc& document);
    static void SaveGraphicView(WorkspaceContent::Frame& entry, CLomarGraphicView& view);
    static void LoadGraphicView(const WorkspaceContent::Frame& entry, CLomarGraphicView& view);

private:
    struct PendingBrushTable {
        std::string document;
        std::string brushFile;
    };

    bool hasNamedDocument() const;
    // The workspace of what is open now.
    WorkspaceContent workspaceContent() const;
    void restoreMainFrame(const WorkspaceContent& workspace);
    void restoreFrames(const WorkspaceContent& workspace);
    platform::app::CDocument* reopenDocument(const std::string& path, UINT templateId);
    void attachPendingBrushTables();
    CKelvaneDoc* programOfPath(const std::string& path) const;
    void addRecent(const std::string& file);

    CKelvaneApp& m_app;
    std::string m_strWorkspaceFile;
    std::vector<PendingBrushTable> m_pendingBrushTables;
    // The documents of the workspace being opened that did not open again.
    std::set<std::string> m_notReopened;
    std::unique_ptr<platform::app::CRecentFileList> m_recentWorkspaces;
};

} // namespace kelvane
