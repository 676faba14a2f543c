#pragma once
// The application: its name, its profile in the registry store (below HKEY_CURRENT_USER, the key
// Software\<registry key>\<profile name>\<section>), its document templates through the document manager, its
// main window, the command line and the shell commands it asks for (new, open, print). There is one
// application at a time; AfxGetApp() gives it.

#include "Platform/App/CCmdTarget.h"

#include <QPointer>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {
class ScopedKey;
}

namespace platform::app {

class CCmdUI;
class CCommandLineInfo;
class CDocManager;
class CDocument;
class CMDIFrameWnd;
class CMultiDocTemplate;
class CRecentFileList;

class CWinApp : public CCmdTarget {
public:
    // appName: the application's name and profile name.
    explicit CWinApp(std::string appName);
    ~CWinApp() override;

    virtual bool InitInstance();
    virtual int ExitInstance();
    // The main loop until the main window has closed; the exit code.
    virtual int Run();

    // The program's arguments, the program's own name first, as the command line gave them.
    void SetArguments(std::vector<std::string> arguments) { m_arguments = std::move(arguments); }
    const std::vector<std::string>& GetArguments() const { return m_arguments; }
    void ParseCommandLine(CCommandLineInfo& rCmdInfo) const;
    // False when the start-up should end (a file that did not open, a print request done).
    bool ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    // Profile.
    void SetRegistryKey(const std::string& registryKey);
    // "Software\<registry key>\<profile name>"; empty before SetRegistryKey.
    std::string GetAppRegistryKeyPath() const;
    // A section with a trailing backslash is the same section. Reading never creates a key.
    UINT GetProfileInt(const std::string& section, const std::string& entry, int nDefault) const;
    std::string GetProfileString(const std::string& section, const std::string& entry,
                                 const std::string& defaultText = {}) const;
    bool WriteProfileInt(const std::string& section, const std::string& entry, int nValue) const;
    bool WriteProfileString(const std::string& section, const std::string& entry, const std::string& text) const;
    // A binary value; false when it is missing, of another type or larger than a profile value may be.
    bool GetProfileBinary(const std::string& section, const std::string& entry, std::vector<BYTE>& data) const;
    bool WriteProfileBinary(const std::string& section, const std::string& entry, const std::vector<BYTE>& data) const;
    // Removes a whole section; false when it cannot be removed (a missing section is removed).
    bool DeleteProfileSection(const std::string& section) const;
    // The framework's own recent-file list ("Recent File List", "File%d") of the given size.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);

    // Documents.
    void AddDocTemplate(std::unique_ptr<CMultiDocTemplate> pTemplate);
    std::vector<CMultiDocTemplate*> GetTemplates() const;
    virtual CDocument* OpenDocumentFile(const std::string& path);
    virtual void AddToRecentFileList(const std::string& path);
    virtual bool DoPromptFileName(std::string& fileName, UINT nIDSTitle, DWORD lFlags, bool bOpenFileDialog,
                                  CMultiDocTemplate* pTemplate);
    bool SaveAllModified();
    void CloseAllDocuments(bool bEndSession);
    int GetOpenDocumentCount() const;

    void OnFileNew();
    void OnFileOpen();
    void OnAppExit();
    // The framework's own recent-file list in the menu (ID_FILE_MRU_FILE1 on).
    void OnUpdateRecentFileMenu(CCmdUI& ui);
    bool OnOpenRecentFile(UINT nID);

    // A command whose handler or update rule failed. A repeatable failure is told each time; another (an update
    // rule, asked on every menu shown) only the first time.
    void ReportCommandFailure(const std::string& text, bool repeatable);
    // A command that the application's state forbids wherever it is asked for: every target disables it and
    // none runs it. None by default.
    virtual bool IsCommandRefused(UINT nID) const;

    std::string m_pszAppName;
    std::string m_pszProfileName;
    std::string m_pszRegistryKey;
    QPointer<CMDIFrameWnd> m_pMainWnd;
    int m_nCmdShow;
    std::unique_ptr<CDocManager> m_pDocManager;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;

protected:
    // Where a failed command is told; the error stream unless the application has a window for it.
    virtual void OnCommandFailure(const std::string& text);

private:
    std::string sectionPath(const std::string& section) const;
    bool createSectionKey(const std::string& section, platform::ScopedKey& key) const;

    std::vector<std::string> m_arguments;
    std::set<std::string> m_toldCommandFailures;
    CWinApp* m_previous;
};

// The application; null when none exists.
CWinApp* AfxGetApp();

} // namespace platform::app
