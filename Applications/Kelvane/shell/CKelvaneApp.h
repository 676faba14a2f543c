#pragma once
// The main program's application: start-up in the order the program needs (registration as a local server
// before any display is opened; then the 3D toolkit, the profile, the version check, the language, the
// command line, the splash, the recent files, the main frame, the file argument and the main window), the
// graphics settings it keeps for all views, and its own commands.

#include "Applications/Kelvane/shell/CKelvaneCommandLineInfo.h"
#include "Applications/Kelvane/shell/CRobtargetDataServer.h"
#include "Applications/Kelvane/shell/CTorvoApp.h"
#include "Applications/Kelvane/shell/CTorvoSplashWnd.h"
#include "Shared/Language/CLanguageBase.h"

#include <QPointer>

#include <array>
#include <memory>
#include <string>

namespace platform::app {
class CMDIChildWnd;
class CMultiDocTemplate;
}

namespace kelvane {

class CJoggingDlgBar;

class CGraphicEditDialogs;
class CKelvaneDoc;
struct FrameLinks;
class MainFrameRelay;
class CLomarGraphicView;
class CMainFrame;
class CMruFileManager;

class CKelvaneApp : public CTorvoApp, public QorLanguage::CLanguageBase<CKelvaneApp, std::string> {
public:
    CKelvaneApp();
    ~CKelvaneApp() override;

    // -RegServer or -UnregServer as the last thing on the command line: registers or unregisters and gives
    // false, with registrationDone(). False as well when COM cannot be started. Needs no display.
    bool RegisterServer();
    bool registrationDone() const { return m_bRegistrationDone; }

    // The rest of the start-up; false ends the program without a window.
    bool InitInstance() override;
    int ExitInstance() override;

    platform::app::CDocument* OpenDocumentFile(const std::string& path) override;
    void AddToRecentFileList(const std::string& path) override;
    bool DoPromptFileName(std::string& fileName, UINT nIDSTitle, DWORD lFlags, bool bOpenFileDialog,
                          platform::app::CMultiDocTemplate* pTemplate) override;
    // The recent-files manager first, then the normal route.
    bool OnCmdMsg(UINT nID, platform::app::CCmdUI* pCmdUI) override;

    // Start-up steps.
    void CheckVersion();
    // The profile's language without its enclosing double quotes.
    std::string ProfileLanguage() const;
    // The language when it is installed, else "English" (with a trace line).
    static std::string InstalledLanguageOr(const std::string& language);
    // Through TorvoTools.Language; reports a missing server and answers false.
    static bool SetThreadLanguage(const std::string& language);
    void ReadMruSettings();
    void ReadGraphicsSettings();
    // The file argument as given when it exists, else in the default folder when it exists there.
    static std::string ResolveFileArgument(const std::string& name, const std::string& defaultFolder);
    // A W= or T= value: with ".wrl" unless it holds one; as such, else in the folder, else as given.
    static std::string ResolveModelFile(const std::string& value, const std::string& folder);

    // Graphics settings, stored at once in the profile's Settings section.
    void SetZAxisLength(double length);
    void SetMoveDirSize(double size);
    void SetGridSpacing(double x, double y, double z);
    void SetUse3DBasisFrame(int use);

    // The read-only flag (R); without flagOnly the active program's text control would be asked as well.
    bool IsReadOnly(bool flagOnly = false) const;
    // Under the read-only switch every command that changes a program's text, its model or a program file.
    bool IsCommandRefused(UINT nID) const override;
    void OnFileOpen();
    // The suite's about box, listing the components and libraries whose versions matter to this program.
    void OnAppAbout();
    void OnCloseAll();
    // A new graphic window on the program document, shown maximised; null (with a message) when it cannot be made.
    platform::app::CMDIChildWnd* OpenGraphicWindow(CKelvaneDoc& document);

    CMainFrame* mainFrame() const;
    // What the documents and views the application makes are lent of the main frame, whichever frame that is
    // when they call.
    FrameLinks frameLinks() const;
    CMruFileManager* mruManager() const { return m_pMruManager.get(); }
    const CKelvaneCommandLineInfo& commandLine() const { return m_cmdInfo; }
    CTorvoSplashWnd* splash() const { return m_splash.data(); }

    std::filesystem::path GetModuleHandle() override;
    void SetResourceHandle(QTranslator* translation) override;

    int m_nUse3DBasisFrame = 0;
    double m_dZAxisLength = 0.1;
    double m_dMoveDirSize = 0.03;
    std::array<double, 3> m_dGridSpacing{0.5, 0.5, 0.0};
    double m_dLinearOffsetIncrement = 0.5;
    int m_nMruMaxFiles = 4;
    int m_nMruMaxWorkspace = 4;
    bool m_bFirstOpenDone = false;
    bool m_bFixedFrame = false;
    bool m_bRestricted = false;
    bool m_bReadOnly = false;
    bool m_bComStarted = false;
    // Program documents hold an advisory lock on their files while open, so that a second instance is told.
    bool m_bLockProgramFiles = true;

protected:
    void OnCommandFailure(const std::string& text) override;

private:
    void writeForceRedrawWhenMissing();
    bool setLanguage();
    void createRecentFiles();
    void addDocumentTemplates();
    bool createMainFrame();
    void resolveFileArgument();
    bool startWithNewProgram();
    void showMainWindow();
    // Started by the component layer: serves the robtarget data class, the window shown at the first request.
    bool serveEmbedded();
    CKelvaneDoc* openDocumentForClient();
    bool isProgramDocument(const platform::app::CDocument& document) const;
    platform::app::CDocument* findStartDocument() const;
    bool isOpen(const std::string& path) const;
    platform::app::CDocument* reuseStartDocument(platform::app::CDocument& start, const std::string& path);
    // A program document whose model reads bead data through the dispensing plug-in.
    std::unique_ptr<CKelvaneDoc> newProgramDocument();
    void addGraphicTemplate();
    // A graphic view tied to the main frame's dialogs and path creation window.
    CLomarGraphicView* newGraphicView();
    // The main frame's jogging bar, which the graphic views' drags follow; null before the frame has one.
    const CJoggingDlgBar* joggingBar() const;
    void applySceneOptions();
    void openGraphicWindowWhenAsked();
    void applyBrushTableOptions();
    CKelvaneDoc* startProgram() const;
    void openColorChangeFileWhenAsked();
    // Message 33133 (a file) or 33134 (an object) with the name, captioned "Error".
    static void showStartMessage(UINT message, const std::string& name);

    bool m_bRegistrationDone = false;
    CKelvaneCommandLineInfo m_cmdInfo;
    std::unique_ptr<CMruFileManager> m_pMruManager;
    QPointer<CTorvoSplashWnd> m_splash;
    std::unique_ptr<CRobtargetDataServer> m_robtargetDataServer;
    platform::app::CMultiDocTemplate* m_pGraphicTemplate = nullptr;
    std::shared_ptr<CGraphicEditDialogs> m_graphicEditDialogs;
    // Shared with the documents: they may outlive the application's own members at its end.
    std::shared_ptr<MainFrameRelay> m_frameRelay;
};

} // namespace kelvane
