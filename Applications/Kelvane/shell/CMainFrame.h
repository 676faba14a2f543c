#pragma once
// The main program's MDI main frame: its menu (with the recent-file entries at "(None)"), its toolbars, its
// docking bars, output window and status bar (held by MainFrameBars), the profile settings it holds while it
// lives, its placement, the fixed layout of the F switch, files dropped on it, and what the text views ask of it.

#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/modeldoc/COutputError.h"
#include "Applications/Kelvane/modeldoc/ITextEditingFrame.h"
#include "Applications/Kelvane/shell/CLogFile.h"
#include "Applications/Kelvane/shell/CUserMotions.h"
#include "Applications/Kelvane/shell/CWindowPlacement.h"
#include "Applications/Kelvane/shell/MainFrameBars.h"
#include "Applications/Kelvane/shell/ProfileSettings.h"
#include "Components/Trace/VynChangeLog/VynChangeLogInterfaces.h"
#include "Platform/App/CMDIFrameWnd.h"
#include "Platform/Com/ComPtr.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QComboBox;

namespace platform::app {
class CMultiDocTemplate;
}
class QKeySequence;
class QMenu;
class QToolBar;

namespace kelvane {

class CExtStatusBar;
class CInfoDlgBar;
class CJoggingDlgBar;
class CKelvaneApp;
class CLomarInstructionGuideToolBox;
class CDlgProcessWindow;
class CDlgBarOffsetLinear;
class COutputWnd;
struct ToolBarButton;

class CFileMonitorSync;
class CKelvaneWorkspaceManagerEx;
class CDlgEditor;
class CKelvaneDoc;

class CMainFrame : public platform::app::CMDIFrameWnd, public ITextEditingFrame {
public:
    explicit CMainFrame(CKelvaneApp& app);
    ~CMainFrame() override;

    bool LoadFrame(UINT nIDResource) override;
    void OnClose() override;

    ProfileSettings& settings() { return m_settings; }

    bool HasMainWindow() const override { return true; }
    bool IsReadOnly() const override;
    GraphicsDefaults GetGraphicsDefaults() const override;
    bool LocksProgramFiles() const override;
    const QWidget* GetActiveView() const override;
    IKelvaneTextDocument* GetActiveProgramDocument() override;
    void SetStatusText(const std::string& text) override;
    void SetStatusProgress(const std::string& label, int percent) override;
    void RemoveStatusProgress() override;
    std::string& SearchText() override { return m_searchText; }
    void ApplyEditorColors(CTextpane3& textpane) override;
    void ApplySyntaxColors(CTextpane3& textpane) override;

    // Folders of the open documents watched for writes by other programs; a write asks each document whose
    // file changed whether to reload it.
    void AddWatchDirectory(const std::string& folder) override;
    void RemoveWatchDirectory(const std::string& folder) override;
    std::vector<std::string> GetWatchedDirectories() const;
    // The last step of the start-up: the folders of the programs opened so far are watched from then on.
    void StartFileMonitor();
    void OnFileChanged();

    // Commands and services of the frame.
    void AddSpeed(const std::string& name) override;
    void AddZone(const std::string& name) override;
    // Selects the entry equal to the name; no entry is selected when there is none.
    void SelectSpeed(const std::string& name) override;
    void SelectZone(const std::string& name) override;
    // The bars, the output window, the status bar and the speed and zone boxes, which m_bars holds.
    void FillSpeedZoneCombos() { m_bars.FillSpeedZoneCombos(); }
    const std::vector<std::string>& SpeedList() const { return m_bars.Speeds().Names(); }
    const std::vector<std::string>& ZoneList() const { return m_bars.Zones().Names(); }
    QComboBox* SpeedBox() const { return m_bars.Speeds().Box(); }
    QComboBox* ZoneBox() const { return m_bars.Zones().Box(); }
    CLomarInstructionGuideToolBox* GuideBar() const { return m_bars.GuideBar(); }
    CInfoDlgBar* InfoBar() const { return m_bars.InfoBar(); }
    CJoggingDlgBar* JoggingBar() const { return m_bars.JoggingBar(); }
    CDlgProcessWindow* ProcessWindowBar() const { return m_bars.ProcessWindowBar(); }
    CDlgBarOffsetLinear* OffsetPanelBar() const { return m_bars.OffsetPanelBar(); }
    COutputWnd& outputWindow() const { return *m_bars.OutputWindow(); }
    CExtStatusBar& statusBarPanes() const { return *m_bars.StatusBar(); }
    // The 3D kit's status texts: the status bar's message pane.
    void SetStatusBarText(const std::string& text) { m_bars.SetStatusBarText(text); }
    IJoggingBar* GetJoggingBar() override;
    std::optional<std::string> EditLineAsTable(const std::string& line, bool& gridRefused) override;
    // The default toolbars by id; none for another id.
    QToolBar* ToolBar(UINT id) const;
    // A bar's button of a command: customising shows and hides it in that bar only.
    void ShowButton(UINT bar, UINT command, bool shown);
    bool IsButtonShown(UINT bar, UINT command) const;
    void UpdateToolBarButtons();
    // The F switch's window: always at the same place and size, neither resized nor maximised.
    void SetFixedLayout();

    // The frame's own commands, named by the command table.
    void OnCustomizeToolbars();
    void OnViewLomarGuide();
    void OnViewProcessWindow();
    void OnViewOffsetWindow();
    void OnViewJogging();
    void OnViewInfo();
    void OnViewOutput();
    void OnViewFullScreen();
    void OnSynchronizationEnabled();
    void OnNextError();
    void OnHideOutput();
    void OnWindowGraphic();
    // The active program's text window, or its first point editor window (a new one when it has none), comes
    // forward.
    void OnWindowText();
    void OnWindowPointEditor();
    void OnNewGraphicWindow();
    void OnWindowCascade();
    void OnWindowTile();
    void OnWindowArrange();
    // The popups of the menu bar shown for the active child (or for no child).
    std::vector<QMenu*> ShownMenus() const;
    // Gives the keyboard to the active view (its control, for a text view).
    void FocusActiveView();

    // Output window, status bar, user log and change log.
    // The change log, when its server is installed; the start-up calls it once the main window shows.
    void InitComponents();
    bool HasChangeLog() const { return m_bChangeLog; }
    void Log(const std::string& target, const std::string& action, const std::string& message) override;
    // The reason the user gives for a change; "UNKNOWN" without the change log.
    std::string GetReason(const std::string& category, int cancelable) override;
    // Hands the files before and after a change to the change log's comparison.
    void Compare(const std::string& target, const std::string& fileBefore, const std::string& fileAfter) override;
    void AddMessage(const std::string& text, bool show) override;
    void AddSyntaxError(std::unique_ptr<COutputError> record, bool show) override;
    std::string GetPointNameFormat(const std::string& routine) const override
    {
        return m_settings.GetPointNameFormat(routine);
    }
    void AddProcessError(std::unique_ptr<COutputError> record, bool show);
    void ClearSyntaxErrors() override;
    void ClearProcessErrors() override;
    void SetProcessInstruction(const std::string& line, int lineNumber, IKelvaneTextDocument* document) override;
    void EnableOffsetPanel(bool enable) override;
    // Activates the tab; shows the bar when asked and hidden.
    void ShowOutputTab(int tab, bool show) override;
    CLogFile& logFile() { return m_LogFile; }
    IUnknown* GetUserMovements() const override { return m_userMotions.Get(); }
    // Edits the user-defined movements, saves them and reads every open program again.
    void OnEditUserMotions();
    // Brush-table and colour-change files in their own windows; the file already open is brought up instead.
    std::string GetBrushHeadings() const override { return m_settings.m_strBrushHeadings; }
    platform::app::CDocument* OpenBrushDocument(const std::string& path) override;
    platform::app::CDocument* OpenColorChangeDocument(const std::string& path);
    platform::app::CDocument* OpenBrushFile() override;
    platform::app::CDocument* OpenColorChangeFile();
    void OnNewBrushFile();
    void OnOpenBrushFile();
    void OnNewColorChangeFile();
    void OnOpenColorChangeFile();
    void OnNewPointEditorWindow();
    // The options sheet on the active program; after OK its values go to every open program.
    void OnOptions();
    void ApplyOptionsToDocuments();
    // Every open point editor reads its column settings again.
    void RefreshPointEditorViews();
    // Every open colour-change window reads its I/O configuration again.
    void UpdateColorChangeViews();
    // Null in restricted mode.
    CKelvaneWorkspaceManagerEx* workspaceManager() const { return m_workspaceManager.get(); }
    // Commands that hand their work to a component server created for the command.
    void OnSetLanguage();
    void OnFileConfigurationNew();
    void OnFileConfigurationEdit();
    void OnConfigureFactory();
    void OnFactoryTransfer();
    void OnFactoryOpen();
    void OnConfigureFactoryOpen();
    // The program a factory-open answer names, in the editor its data asks for; the text editor when the data
    // is missing, not XML or names no editor this program knows.
    void OpenFactoryOpenAnswer(const std::string& file, const std::string& data);
    int GetLogfileDays() const override { return m_LogFile.m_nNoOfDays; }
    void SetLogfileDays(int days) override { m_LogFile.m_nNoOfDays = days; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    platform::app::CMultiDocTemplate* templateOf(UINT resourceId) const;
    // The first child window of the document whose menu is the given one, brought forward; false without one.
    bool activateWindowOf(const platform::app::CDocument& document, unsigned menu);
    platform::app::CDocument* openEditorDocument(const std::string& path, UINT resourceId);
    void showOpenFailure(const std::string& path) const;
    platform::app::CDocument* openEditorFile(const char* title, const char* filter, UINT resourceId);
    void newEditorDocument(UINT resourceId);
    void createMenus();
    QMenu* popupOf(unsigned menu, const std::string& path);
    const std::vector<QMenu*>& menuBarOf(unsigned menu);
    void addKeys(UINT id, const char* keys);
    // A key runs its command only when the command's update rule enables it now.
    void runEnabledCommand(UINT id);
    bool takeKeyFromChildren(QObject* watched, QEvent* event);
    bool isClaimedByChild(const QKeySequence& key) const;
    void showMenuOfActiveChild();
    void fillWindowList(QMenu& window);
    void placeByDefault();
    void takeBackFocus();
    void addFrameCommands();
    void addTextViewRules();
    void startWorkspaceManager();
    struct OptionPages;
    void fillOptionPages(OptionPages& pages, CKelvaneDoc* document);
    void applyOptionPages(const OptionPages& pages, CKelvaneDoc* document);
    void applyEditorPage(const CDlgEditor& editor, CKelvaneDoc& document);
    void createToolBars();
    void addCommandButton(QToolBar& toolBar, const ToolBarButton& entry);
    QAction* ButtonOf(UINT bar, UINT command) const;
    void restoreHiddenButtons();
    void saveHiddenButtons();
    void toggleFullScreen();
    void toggleSynchronization();
    void leaveMaximized(CWindowPlacement& placement);
    void storeClientMaximized();
    bool isFixed() const;
    void editColorChangeConfiguration(bool createNew);
    std::string chooseFactoryRoot();
    void openThroughFactoryStructure(const std::string& root);

    CKelvaneApp& m_app;
    ProfileSettings m_settings;
    std::string m_searchText;

    void prepareLogFile();
    void deleteOldLogs();
    // Reports a failed change-log call as the frame does: trace line, then the error's text.
    static void reportChangeLogError(const char* where, HRESULT error);

    MainFrameBars m_bars;
    CLogFile m_LogFile;
    bool m_bChangeLog = false;
    com::ComPtr<VYNCHANGELOGLib::IChangeLog> m_pVynChangeLog;
    CUserMotions m_userMotions;

    std::map<UINT, QToolBar*> m_toolBars;
    Qt::WindowStates m_stateBeforeFullScreen;
    // The popups of each menu resource by their path ("&Edit/&Bookmarks"), and the top ones in order.
    std::map<unsigned, std::map<std::string, QMenu*>> m_popups;
    std::map<unsigned, std::vector<QMenu*>> m_menuBars;
    // The action of each command-table row, null for a separator.
    std::vector<QAction*> m_rowActions;
    std::vector<QAction*> m_windowList;
    std::set<int> m_commandKeys;
    std::map<int, UINT> m_keyCommands;
    bool m_shownOnce = false;
    std::unique_ptr<CFileMonitorSync> m_fileMonitor;
    std::unique_ptr<CKelvaneWorkspaceManagerEx> m_workspaceManager;
};

} // namespace kelvane
