#pragma once
// The scene builder's frame: menu bar, toolbar, status bar, the view in the middle and the "Pick Stack" bar
// docked at the left; files dropped on it open when they are Inventor or VRML files.

#include "Applications/Tools/Vistagen/RegistryRecentFileList.h"

#include <QMainWindow>

#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;

namespace vistagen {

class CPickStackBar;
class CVistagenDoc;
class CVistagenView;

class CMainFrame : public QMainWindow {
public:
    // profileKey: the program's profile in the registry store, which keeps the recent-file list.
    CMainFrame(CVistagenDoc& document, const std::string& profileKey, QWidget* parent = nullptr);
    ~CMainFrame() override;

    bool OnNewDocument();
    bool OpenDocumentFile(const std::string& path);
    void OnFileOpen();
    // The scene saved under a new name, which heads the recent-file list.
    void OnFileSaveAs();
    void OnDropFiles(const std::vector<std::string>& files);
    void OnAbout();
    // An entry that no longer opens leaves the list.
    bool OnOpenRecentFile(int index);

    const RegistryRecentFileList& RecentFiles() const { return m_recentFiles; }

    CVistagenView* View() const { return m_view; }
    CPickStackBar* PickStackBar() const { return m_pickStackBar; }
    // The action of the menu or toolbar whose text, without "&" and shortcut, is the one given.
    QAction* Action(const QString& text) const;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateActions();
    void CreateEditActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void UpdateTitle(const std::string& path);
    void UpdateModeChecks();
    void UpdateRecentFileMenu();
    void AddRecentFile(const std::string& path);

    CVistagenDoc& m_document;
    CVistagenView* m_view = nullptr;
    CPickStackBar* m_pickStackBar = nullptr;
    QAction* m_new = nullptr;
    QAction* m_open = nullptr;
    QAction* m_saveAs = nullptr;
    QAction* m_save = nullptr;
    QAction* m_import = nullptr;
    QAction* m_exit = nullptr;
    QAction* m_viewing = nullptr;
    QAction* m_edit = nullptr;
    QAction* m_navigate = nullptr;
    QAction* m_viewAll = nullptr;
    QAction* m_about = nullptr;
    QAction* m_cut = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_paste = nullptr;
    QLabel* m_capsLock = nullptr;
    QMenu* m_viewMenu = nullptr;
    QMenu* m_fileMenu = nullptr;
    QAction* m_exitSeparator = nullptr;
    std::vector<QAction*> m_recentFileActions;
    RegistryRecentFileList m_recentFiles;
};

} // namespace vistagen
