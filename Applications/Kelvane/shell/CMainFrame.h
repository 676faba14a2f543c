#pragma once
// The main program's MDI main frame: its menu (with the recent-file entries at "(None)"), the profile
// settings it holds while it lives, its placement, files dropped on it, and what the text views ask of it.

#include "Applications/Kelvane/shell/CLogFile.h"
#include "Applications/Kelvane/shell/COutputError.h"
#include "Applications/Kelvane/shell/ITextEditingFrame.h"
#include "Applications/Kelvane/shell/ProfileSettings.h"
#include "Components/Trace/VynChangeLog/VynChangeLogInterfaces.h"
#include "Platform/App/CMDIFrameWnd.h"
#include "Platform/Com/ComPtr.h"

#include <memory>

namespace kelvane {

class CExtStatusBar;
class CKelvaneApp;
class COutputWnd;

inline constexpr UINT IDR_MAINFRAME = 128;
inline constexpr UINT ID_FILE_CLOSE_ALL = 32836;
inline constexpr UINT ID_FILE_MRU_FIRST = 32905;

class CMainFrame : public platform::app::CMDIFrameWnd, public ITextEditingFrame {
public:
    explicit CMainFrame(CKelvaneApp& app);

    bool LoadFrame(UINT nIDResource) override;
    void OnClose() override;

    ProfileSettings& settings() { return m_settings; }

    bool HasMainWindow() const override { return true; }
    bool IsReadOnly() const override;
    const QWidget* GetActiveView() const override;
    IKelvaneTextDocument* GetActiveProgramDocument() override;
    void SetStatusText(const std::string& text) override;
    std::string& SearchText() override { return m_searchText; }
    // The colours stay the control's own until the options pages keep them.
    void ApplyEditorColors(CTextpane3&) override {}
    void ApplySyntaxColors(CTextpane3&) override {}

    // Output window, status bar, user log and change log.
    static constexpr UINT ID_NEXT_ERROR = 32817;
    static constexpr UINT ID_VIEW_OUTPUT = 32822;
    static constexpr UINT ID_HIDE_OUTPUT = 32823;
    // The change log, when its server is installed; the start-up calls it once the main window shows.
    void InitComponents();
    bool HasChangeLog() const { return m_bChangeLog; }
    void Log(const std::string& target, const std::string& action, const std::string& message) override;
    void AddMessage(const std::string& text, bool show) override;
    void AddSyntaxError(std::unique_ptr<COutputError> record, bool show) override;
    void AddProcessError(std::unique_ptr<COutputError> record, bool show);
    void ClearSyntaxErrors() override;
    // Activates the tab; shows the bar when asked and hidden.
    void ShowOutputTab(int tab, bool show) override;
    // The 3D kit's status texts: the status bar's message pane.
    void SetStatusBarText(const std::string& text);
    COutputWnd& outputWindow() const { return *m_pOutputWnd; }
    CExtStatusBar& statusBarPanes() const { return *m_pStatusBar; }
    CLogFile& logFile() { return m_LogFile; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void createMenus();
    void storePlacement();

    CKelvaneApp& m_app;
    ProfileSettings m_settings;
    std::string m_searchText;

    void createOutputAndStatusBars();
    void addOutputCommands();
    void deleteOldLogs();
    // Reports a failed change-log call as the frame does: trace line, then the error's text.
    static void reportChangeLogError(const char* where, HRESULT error);

    COutputWnd* m_pOutputWnd = nullptr;
    CExtStatusBar* m_pStatusBar = nullptr;
    CLogFile m_LogFile;
    bool m_bChangeLog = false;
    com::ComPtr<VYNCHANGELOGLib::IChangeLog> m_pVynChangeLog;
};

} // namespace kelvane
