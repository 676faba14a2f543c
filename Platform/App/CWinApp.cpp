/*
 * Runs the life of an application: construction makes it the current one and registers its file,
 * exit and recent-file commands, and Run holds the Qt event loop and ends in ExitInstance, which
 * saves the recent files. Document work is passed to the document manager, which the command line
 * and the recent-file menu also reach through OpenDocumentFile. The profile methods turn a section
 * into a key path below HKEY_CURRENT_USER and open that key anew on each call, so SetRegistryKey
 * must come before LoadStdProfileSettings and before profile writes.
 */
#include "Platform/App/CWinApp.h"

#include "Platform/App/CCmdUI.h"
#include "Platform/App/CCommandLineInfo.h"
#include "Platform/App/CDocManager.h"
#include "Platform/App/CMDIFrameWnd.h"
#include "Platform/App/CMultiDocTemplate.h"
#include "Platform/App/CRecentFileList.h"
#include "Platform/App/CommandIds.h"
#include "Platform/Registry/ScopedKey.h"
#include "Platform/Text/CodePage.h"

#include <QCoreApplication>

#include <filesystem>
#include <iostream>

namespace platform::app {

namespace {

// Set by the constructor and put back by the destructor, so nested applications must end in
// reverse order.
CWinApp* currentApplication = nullptr;

// Profile strings longer than this are taken as damaged and read as missing.
constexpr DWORD maxProfileStringBytes = 1 << 20;

std::u16string wide(const std::string& text)
{
    return CodePage::utf8ToUtf16(text);
}

// A parameter after '-' is a flag; one after '/' too, unless it is a path of this system ("/home/x.prg").
bool isFlag(const std::string& argument)
{
    if (argument.size() < 2)
        return false;
    if (argument[0] == '-')
        return true;
    if (argument[0] != '/')
        return false;
    // Only the part before '=' is searched for a second slash, so "/out=/tmp/x" stays a flag while
    // "/home/x.prg" does not. An existing "/tmp" is a path too; the error_code overload answers
    // false instead of throwing.
    const std::string beforeValue = argument.substr(0, argument.find('='));
    std::error_code error;
    return beforeValue.find('/', 1) == std::string::npos && !std::filesystem::exists(argument, error);
}

} // namespace

CWinApp* AfxGetApp()
{
    return currentApplication;
}

// m_pszAppName is declared before m_pszProfileName, so appName is copied before it is moved from;
// swapping the two members would break that order.
CWinApp::CWinApp(std::string appName)
    : m_pszAppName(appName), m_pszProfileName(std::move(appName)), m_nCmdShow(SW_SHOWDEFAULT),
      m_pDocManager(std::make_unique<CDocManager>()), m_previous(currentApplication)
{
    currentApplication = this;
    addCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    addCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    addCommand(ID_APP_EXIT, [this] { OnAppExit(); });
    // The update rule sits on the first number only, since it fills in the whole list, while the
    // open handler covers 57616 to 57631.
    addUpdateRule(ID_FILE_MRU_FILE1, [this](CCmdUI& ui) { OnUpdateRecentFileMenu(ui); });
    addCommandEx(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, [this](UINT id) { return OnOpenRecentFile(id); });
}

// The windows go first: their views still reach the documents, which the templates own.
CWinApp::~CWinApp()
{
    delete m_pMainWnd.data();
    m_pRecentFileList.reset();
    m_pDocManager.reset();
    // Restored last, so AfxGetApp() still gives this object while windows and documents are
    // destroyed.
    currentApplication = m_previous;
}

bool CWinApp::InitInstance()
{
    return true;
}

int CWinApp::ExitInstance()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
    return 0;
}

int CWinApp::Run()
{
    // Without a main window the loop is skipped, but ExitInstance still runs.
    if (m_pMainWnd)
        QCoreApplication::exec();
    return ExitInstance();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) const
{
    for (std::size_t index = 1; index < m_arguments.size(); ++index) {
        const std::string& argument = m_arguments[index];
        const bool flag = isFlag(argument);
        const std::string parameter = flag ? argument.substr(1) : argument;
        // "-x" arrives as "x" with the flag set. The pointer is good only during the call, since
        // parameter ends with each pass; the last argument tells the receiver that the list is
        // complete.
        rCmdInfo.ParseParam(parameter.c_str(), flag, index + 1 == m_arguments.size());
    }
}

bool CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // The command route comes first; OnFileNew is the fallback when nothing takes the command.
        // Success is judged by the main window, not by a new document.
        if (!OnCmdMsg(ID_FILE_NEW, nullptr))
            OnFileNew();
        return m_pMainWnd != nullptr;
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
        // Printing from the command line prints and ends the program.
        m_nCmdShow = SW_HIDE;
        if (OpenDocumentFile(rCmdInfo.m_strFileName) && m_pMainWnd)
            m_pMainWnd->routeCommand(ID_FILE_PRINT_DIRECT);
        return false;
    default:
        return true;
    }
}

void CWinApp::SetRegistryKey(const std::string& registryKey)
{
    m_pszRegistryKey = registryKey;
}

std::string CWinApp::GetAppRegistryKeyPath() const
{
    if (m_pszRegistryKey.empty())
        return {};
    return "Software\\" + m_pszRegistryKey + "\\" + m_pszProfileName;
}

// With registry key "Suite" and profile name "Edit", section "View\" gives
// "Software\Suite\Edit\View". An empty section gives the application's own key, and without a
// registry key the result is empty.
std::string CWinApp::sectionPath(const std::string& section) const
{
    std::string name = section;
    if (!name.empty() && name.back() == '\\')
        name.pop_back();
    const std::string application = GetAppRegistryKeyPath();
    if (application.empty() || name.empty())
        return application;
    return application + "\\" + name;
}

// The default also stands in for a value of another type or size; a negative one comes back as a
// large unsigned number that the caller must cast.
UINT CWinApp::GetProfileInt(const std::string& section, const std::string& entry, int nDefault) const
{
    ScopedKey key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, wide(sectionPath(section)).c_str(), 0, KEY_QUERY_VALUE, key.put()) !=
        ERROR_SUCCESS)
        return static_cast<UINT>(nDefault);
    DWORD type = REG_NONE;
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegQueryValueExW(key.get(), wide(entry).c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof(value))
        return static_cast<UINT>(nDefault);
    return value;
}

std::string CWinApp::GetProfileString(const std::string& section, const std::string& entry,
                                      const std::string& defaultText) const
{
    ScopedKey key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, wide(sectionPath(section)).c_str(), 0, KEY_QUERY_VALUE, key.put()) !=
        ERROR_SUCCESS)
        return defaultText;
    const std::u16string name = wide(entry);
    // Each read of the store checks its file, and most profile strings are short: one read fetches those.
    // The buffer keeps a terminator past the size it offers, for a value stored without one.
    constexpr std::size_t shortText = 128;
    std::u16string text(shortText + 1, u'\0');
    DWORD type = REG_NONE;
    DWORD size = shortText * sizeof(char16_t);
    LONG status =
        RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size);
    // ERROR_MORE_DATA leaves the needed byte count in size: 600 bytes give 301 units, the last
    // staying zero as terminator. Above the limit the status stays as it is and the default is
    // returned.
    if (status == ERROR_MORE_DATA && size <= maxProfileStringBytes) {
        text.assign(size / sizeof(char16_t) + 1, u'\0');
        status =
            RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size);
    }
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return defaultText;
    text.resize(text.find(u'\0'));
    return CodePage::utf16ToUtf8(text);
}

bool CWinApp::WriteProfileInt(const std::string& section, const std::string& entry, int nValue) const
{
    ScopedKey key;
    if (!createSectionKey(section, key))
        return false;
    const auto value = static_cast<DWORD>(nValue);
    return RegSetValueExW(key.get(), wide(entry).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value),
                          sizeof(value)) == ERROR_SUCCESS;
}

bool CWinApp::WriteProfileString(const std::string& section, const std::string& entry,
                                 const std::string& text) const
{
    ScopedKey key;
    if (!createSectionKey(section, key))
        return false;
    const std::u16string value = wide(text);
    // The size is in bytes and counts the terminator: "abc" is stored as 8.
    return RegSetValueExW(key.get(), wide(entry).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(char16_t))) == ERROR_SUCCESS;
}

bool CWinApp::GetProfileBinary(const std::string& section, const std::string& entry, std::vector<BYTE>& data) const
{
    ScopedKey key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, wide(sectionPath(section)).c_str(), 0, KEY_QUERY_VALUE, key.put()) !=
        ERROR_SUCCESS)
        return false;
    const std::u16string name = wide(entry);
    DWORD type = REG_NONE;
    DWORD size = 0;
    // A null buffer asks for type and size only, so the limit is checked before memory is taken.
    if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_BINARY || size > maxProfileStringBytes)
        return false;
    std::vector<BYTE> value(size);
    if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, value.data(), &size) != ERROR_SUCCESS ||
        type != REG_BINARY)
        return false;
    // The value may have shrunk between the two reads; data is changed only once both have
    // succeeded.
    value.resize(size);
    data = std::move(value);
    return true;
}

bool CWinApp::WriteProfileBinary(const std::string& section, const std::string& entry,
                                 const std::vector<BYTE>& data) const
{
    ScopedKey key;
    if (!createSectionKey(section, key))
        return false;
    return RegSetValueExW(key.get(), wide(entry).c_str(), 0, REG_BINARY, data.data(),
                          static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

// Opens the key or creates it, for writing values only. Without a registry key it fails before the
// store is touched, which keeps values from landing directly in HKEY_CURRENT_USER.
bool CWinApp::createSectionKey(const std::string& section, ScopedKey& key) const
{
    return !GetAppRegistryKeyPath().empty() &&
           RegCreateKeyExW(HKEY_CURRENT_USER, wide(sectionPath(section)).c_str(), 0, nullptr,
                           REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr, key.put(), nullptr) == ERROR_SUCCESS;
}

bool CWinApp::DeleteProfileSection(const std::string& section) const
{
    const std::string path = sectionPath(section);
    // An empty section, or a lone backslash, resolves to the application's own key; deleting that
    // would take the whole profile with it.
    if (path.empty() || path == GetAppRegistryKeyPath())
        return false;
    const LONG result = RegDeleteTreeW(HKEY_CURRENT_USER, wide(path).c_str());
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // With 0 no list is made here, which is why the code that uses the list checks it for null.
    if (nMaxMRU == 0)
        return;
    m_pRecentFileList = std::make_unique<CRecentFileList>(ID_FILE_MRU_FILE1, "Recent File List", "File%d",
                                                          static_cast<int>(nMaxMRU));
    m_pRecentFileList->ReadList();
}

void CWinApp::AddDocTemplate(std::unique_ptr<CMultiDocTemplate> pTemplate)
{
    m_pDocManager->AddDocTemplate(std::move(pTemplate));
}

std::vector<CMultiDocTemplate*> CWinApp::GetTemplates() const
{
    return m_pDocManager->GetTemplates();
}

CDocument* CWinApp::OpenDocumentFile(const std::string& path)
{
    return m_pDocManager->OpenDocumentFile(path);
}

void CWinApp::AddToRecentFileList(const std::string& path)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(path);
}

bool CWinApp::DoPromptFileName(std::string& fileName, UINT nIDSTitle, DWORD lFlags, bool bOpenFileDialog,
                               CMultiDocTemplate* pTemplate)
{
    return m_pDocManager->DoPromptFileName(fileName, nIDSTitle, lFlags, bOpenFileDialog, pTemplate);
}

bool CWinApp::SaveAllModified()
{
    return m_pDocManager->SaveAllModified();
}

void CWinApp::CloseAllDocuments(bool bEndSession)
{
    m_pDocManager->CloseAllDocuments(bEndSession);
}

int CWinApp::GetOpenDocumentCount() const
{
    return m_pDocManager->GetOpenDocumentCount();
}

void CWinApp::OnFileNew()
{
    m_pDocManager->OnFileNew();
}

void CWinApp::OnFileOpen()
{
    m_pDocManager->OnFileOpen();
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI& ui)
{
    if (m_pRecentFileList)
        m_pRecentFileList->UpdateMenu(&ui);
    else
        ui.Enable(false);
}

bool CWinApp::OnOpenRecentFile(UINT nID)
{
    if (!m_pRecentFileList)
        return false;
    // 57618 gives index 2, the third entry. A number past the end of the list is left unhandled.
    const int index = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    if (index >= m_pRecentFileList->count())
        return false;
    // The entry is copied: opening it reorders the list.
    const std::string path = (*m_pRecentFileList)[index];
    // A file that fails to open is dropped from the list; removal by index relies on the failed
    // open not having reordered it. The command counts as handled either way.
    if (!OpenDocumentFile(path))
        m_pRecentFileList->Remove(index);
    return true;
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd)
        m_pMainWnd->close();
}

void CWinApp::ReportCommandFailure(const std::string& text, bool repeatable)
{
    // insert().second is true only for a text not seen before. A repeatable failure skips the set,
    // so it does not silence a later one with the same text.
    if (repeatable || m_toldCommandFailures.insert(text).second)
        OnCommandFailure(text);
}

bool CWinApp::IsCommandRefused(UINT) const
{
    return false;
}

void CWinApp::OnCommandFailure(const std::string& text)
{
    std::cerr << text << '\n';
}

} // namespace platform::app
