/*
 * Runs the program from start to exit: it registers or starts the server, sets the language,
 * builds the document templates and the main frame, applies the command line and opens documents.
 * InitInstance sets the order, and most steps lean on earlier ones: the parsed command line in
 * m_cmdInfo, the frame in m_pMainWnd and the program document opened by the shell command. An
 * embedded start branches off early and serves a client, showing the window when the first
 * document is asked for. Later the object routes commands, keeps graphics settings in the profile
 * and gives each graphic view functions that reach the frame's bars.
 */
#include "Applications/Kelvane/shell/CKelvaneApp.h"
#include "Applications/Kelvane/document/CKelvaneDoc.h"

#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/document/CBrushEditorDoc.h"
#include "Applications/Kelvane/document/CGraphicEditDialogs.h"
#include "Applications/Kelvane/document/CZevuvOzirezAveredDoc.h"
#include "Applications/Kelvane/shell/BeadixBeadDataServer.h"
#include "Applications/Kelvane/shell/CBrushEditorView.h"
#include "Applications/Kelvane/shell/CEditorChildFrame.h"
#include "Applications/Kelvane/shell/CGraphicsChildFrame.h"
#include "Applications/Kelvane/shell/CInfoDlgBar.h"
#include "Applications/Kelvane/shell/CJoggingDlgBar.h"
#include "Applications/Kelvane/shell/CPointEditorView.h"
#include "Applications/Kelvane/shell/CZevuvOzirezAveredView.h"
#include "Applications/Kelvane/shell/CKelvaneDocManager.h"
#include "Applications/Kelvane/shell/CKelvaneModule.h"
#include "Applications/Kelvane/shell/CKelvaneView.h"
#include "Applications/Kelvane/shell/CDlgBarOffsetLinear.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/CKelvaneWorkspaceManagerEx.h"
#include "Applications/Kelvane/shell/CMruFileManager.h"
#include "Applications/Kelvane/shell/CTorvoSplashWnd.h"
#include "Applications/Kelvane/shell/FileFunctions.h"
#include "Applications/Kelvane/shell/InstalledLanguages.h"
#include "Applications/Kelvane/shell/MainFrameRelay.h"
#include "Applications/Kelvane/shell/CommandTable.h"
#include "Applications/Kelvane/scene/CLomarGraphicView.h"
#include "Components/Utility/TorvoTools/TorvoToolsInterfaces.h"
#include "Platform/App/CCmdUI.h"
#include "Platform/App/CDocument.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/App/CMultiDocTemplate.h"
#include "Platform/App/CommandIds.h"
#include "Platform/App/FrameworkText.h"
#include "Platform/Com/Activation.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Com/Module.h"
#include "Platform/Files/NameCase.h"
#include "Platform/Files/WindowsPath.h"
#include "Platform/Registry/Registry.h"
#include "Platform/Text/NumberText.h"
#include "Platform/Ui/PromptService.h"
#include "Platform/Ui/SharedIconStyle.h"
#include "Shared/Registry/CRegistry.h"
#include "Shared/Trace/TraceMessage.h"

#include <QCoreApplication>

#include <cmath>
#include <fstream>

namespace kelvane {

namespace {

// CheckVersion opens this key directly. It is the path given to SetRegistryKey in InitInstance
// with the application's name behind it, so the two have to change together.
const char* const profileKey = "Software\\Qor\\Zidarudu\\Yx\\Kelvane";
constexpr UINT messageFileInvalid = 33133;
constexpr UINT messageObjectInvalid = 33134;
constexpr int splashMilliseconds = 5000;
constexpr int recentPathDisplayLength = 60;
constexpr LONG typeError = 2;

// Starts at index 1 to leave out the program's own path: {"Kelvane", "a", "b"} gives "a b".
std::string joinedArguments(const std::vector<std::string>& arguments)
{
    std::string line;
    for (std::size_t index = 1; index < arguments.size(); ++index)
        line += (index > 1 ? " " : "") + arguments[index];
    return line;
}

bool canBeRead(const std::string& path)
{
    return !path.empty() && std::ifstream(path).good();
}

// "%lf": the value stays as it was when the text does not start with a finite number.
void readNumber(const std::string& text, double& value)
{
    // Scanned into a local first, so a failed scan or an infinite value cannot reach the caller's
    // variable. Text after the number is ignored: "0.5 m" gives 0.5.
    double parsed = 0;
    if (platform::NumberText::scan(text.c_str(), "%lf", &parsed) == 1 && std::isfinite(parsed))
        value = parsed;
}

// A marker's size in metres as the graphics options allow it, 1 mm to 1 m; any other text gives the default.
double readMarkerSize(const std::string& text, double defaultSize)
{
    constexpr double smallest = 0.001;
    constexpr double largest = 1.0;
    double size = defaultSize;
    readNumber(text, size);
    // Both limits are included: "0.001" is taken, while "2" lies above the largest size and gives
    // the default.
    return size >= smallest && size <= largest ? size : defaultSize;
}

const char* const noProgramForSceneOptions =
    "No program is open: the workpiece (W=), tool (T=) and machine (M=) of the command line are not applied.";

} // namespace

CKelvaneApp::CKelvaneApp() : CTorvoApp("Kelvane"), m_frameRelay(std::make_shared<MainFrameRelay>(*this))
{
    m_pDocManager = std::make_unique<CKelvaneDocManager>();
    addCommand(platform::app::ID_FILE_OPEN, [this] { OnFileOpen(); });
    addCommand(ID_FILE_CLOSE_ALL, [this] { OnCloseAll(); });
    addUpdateRule(ID_FILE_CLOSE_ALL, [this](platform::app::CCmdUI& ui) {
        ui.Enable(mainFrame() != nullptr && !mainFrame()->childFrames().empty());
    });
    addCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
}

CKelvaneApp::~CKelvaneApp()
{
    delete m_splash.data();
}

// False means that the start ends here, either because COM could not be started or because this
// run was there just to register or unregister; m_bRegistrationDone is set in the second case
// alone.
bool CKelvaneApp::RegisterServer()
{
    m_bComStarted = true;
    if (FAILED(CoInitialize(nullptr))) {
        m_bComStarted = false;
        return false;
    }
    const RegistrationSwitch registration = CKelvaneModule::findSwitch(joinedArguments(GetArguments()));
    // On a normal start COM stays initialised, and m_bComStarted leaves it to ExitInstance to
    // close it.
    if (registration == RegistrationSwitch::none)
        return true;
    if (registration == RegistrationSwitch::registerServer) {
        CKelvaneModule::RegisterServer(com::Module::binaryPath());
        InstalledLanguages::Record(com::Module::binaryPath());
    } else
        CKelvaneModule::UnregisterServer();
    // A registration run closes COM itself. The flag is cleared first so that ExitInstance does
    // not call CoUninitialize a second time for one CoInitialize.
    m_bRegistrationDone = true;
    m_bComStarted = false;
    CoUninitialize();
    return false;
}

// Returning false ends the start. The sequence is not free: moving a step up can make it read a
// setting, a command-line value or a window that is not there yet.
bool CKelvaneApp::InitInstance()
{
    platform::SharedIconStyle::install();
    // Comes before the first profile access, since the key decides where the profile calls below
    // read and write.
    SetRegistryKey("Qor\\Zidarudu\\Yx");
    writeForceRedrawWhenMissing();
    CheckVersion();
    // Also parses the command line, so m_cmdInfo holds nothing from it above this line.
    if (!setLanguage())
        return false;
    if (!m_cmdInfo.m_bRunEmbedded) {
        m_splash = new CTorvoSplashWnd(splashMilliseconds, GetProductVersion());
        m_splash->show();
    }
    // Reads the maximum number of files that the next line and createRecentFiles pass on.
    ReadMruSettings();
    LoadStdProfileSettings(static_cast<UINT>(m_nMruMaxFiles));
    createRecentFiles();
    m_bReadOnly = m_cmdInfo.m_bReadOnly;
    addDocumentTemplates();
    m_bRestricted = m_cmdInfo.m_bRestricted;
    if (!createMainFrame())
        return false;
    // Needs the main frame, because the linear offset increment is handed to the frame's offset
    // panel.
    ReadGraphicsSettings();
    // A client's start skips the file argument, the scene options and the showing of the window;
    // openDocumentForClient shows it when a document is wanted.
    if (m_cmdInfo.m_bRunEmbedded)
        return serveEmbedded();
    resolveFileArgument();
    if (!ProcessShellCommand(m_cmdInfo) && !startWithNewProgram())
        return false;
    // This and the next steps work on the program that the shell command has just opened or
    // created, so they cannot move above it.
    applyBrushTableOptions();
    applySceneOptions();
    openGraphicWindowWhenAsked();
    openColorChangeFileWhenAsked();
    // Set before showMainWindow, which does not maximise a window with a fixed layout.
    m_bFixedFrame = m_cmdInfo.m_bFixedFrame;
    if (m_bFixedFrame)
        mainFrame()->SetFixedLayout();
    showMainWindow();
    mainFrame()->InitComponents();
    mainFrame()->StartFileMonitor();
    return true;
}

// The profile's language unless L= names one; an L= language is not checked against the installed ones. A
// language whose translation cannot serve the program is reported, and the program starts in English.
bool CKelvaneApp::setLanguage()
{
    // The profile's language is set first because L= is not known until the command line has been
    // parsed. With an uninstalled profile language and L=French, the thread goes to English and
    // then to French.
    const std::string language = InstalledLanguageOr(ProfileLanguage());
    if (!SetThreadLanguage(language))
        return false;
    ParseCommandLine(m_cmdInfo);
    const std::string chosen = m_cmdInfo.m_strLanguage.empty() ? language : m_cmdInfo.m_strLanguage;
    // Setting the same language again changes nothing.
    if (chosen != language && !SetThreadLanguage(chosen))
        return false;
    if (LoadLanguageLibrary())
        return true;
    // A translation library that does not load is not a failure by itself: if no problem is named
    // for the language, the start goes on with it.
    const std::string problem = InstalledLanguages::ProblemWith(GetModuleFileName(), chosen);
    if (problem.empty())
        return true;
    platform::PromptService::current().messageBox(problem + " Kelvane starts in English.", "Error",
                                                  MB_OK | MB_ICONWARNING);
    return SetThreadLanguage("English");
}

void CKelvaneApp::createRecentFiles()
{
    // The manager exists under restriction too, but without a list. The command line is asked
    // directly because m_bRestricted is set later in InitInstance.
    m_pMruManager = std::make_unique<CMruFileManager>(*this);
    if (m_cmdInfo.m_bRestricted)
        return;
    m_pMruManager->CreateList(ID_FILE_MRU_FIRST, "Recent Files", "File%d",
                              [](const std::string&) { return true; }, m_nMruMaxFiles, false,
                              recentPathDisplayLength);
}

void CKelvaneApp::addDocumentTemplates()
{
    // The program template has to stay the first one added: openDocumentForClient and startProgram
    // take the front of the template list as the one for programs.
    AddDocTemplate(std::make_unique<platform::app::CMultiDocTemplate>(
        IDR_PROGRAM_TEXT,
        "\nLomar\nLomar\nLomar Files (*.prg;*.mod;*.sys)\n.prg;*.mod;*.sys\nKelvane.Document\nLomar Document",
        [this] { return newProgramDocument(); }, [] { return new CEditorChildFrame(); },
        [this] { return new CKelvaneView(frameLinks()); }));
    addGraphicTemplate();
    // The point editor opens no files of its own: it adds windows to open program documents.
    AddDocTemplate(std::make_unique<platform::app::CMultiDocTemplate>(
        IDR_POINT_EDITOR, "", [this] { return newProgramDocument(); },
        [] { return new CGraphicsChildFrame(); },
        [this] { return new CPointEditorView([this] { return IsReadOnly(false); }); }));
    // A brush window without its control is no window.
    AddDocTemplate(std::make_unique<platform::app::CMultiDocTemplate>(
        IDR_BRUSH_TABLE,
        "\nBrush\nBrush\nBrush Files (*.prg;*.mod)\n.prg;*.mod\nKelvane.Document\nLomar Document",
        [this] { return std::make_unique<CBrushEditorDoc>(frameLinks()); },
        [] { return new platform::app::CMDIChildWnd(); },
        []() -> platform::app::CView* {
            // The unique_ptr deletes a view whose control is missing; otherwise release hands the
            // view to the caller.
            auto view = std::make_unique<CBrushEditorView>();
            return view->HasControl() ? view.release() : nullptr;
        }));
    AddDocTemplate(std::make_unique<platform::app::CMultiDocTemplate>(
        IDR_COLOR_CHANGE,
        "\nColor\nColor\nColor Change Files (*.prg;*.mod)\n.prg;*.mod\nKelvane.Document\nLomar Document",
        [this] { return std::make_unique<CZevuvOzirezAveredDoc>(frameLinks()); },
        [] { return new platform::app::CMDIChildWnd(); }, [] { return new CZevuvOzirezAveredView(); }));
}

bool CKelvaneApp::createMainFrame()
{
    // The frame becomes the main window after it has loaded, so a frame that fails is deleted here
    // and m_pMainWnd never points to it.
    auto* frame = new CMainFrame(*this);
    if (!frame->LoadFrame(IDR_MAINFRAME)) {
        delete frame;
        return false;
    }
    m_pMainWnd = frame;
    // The windows of the last run open in the frame, so only once it is the main window.
    if (CKelvaneWorkspaceManagerEx* workspaces = frame->workspaceManager())
        workspaces->RestoreLastRun();
    return true;
}

// Without a file the start makes an empty program, unless the user comes back to the windows of the last run or
// to a brush or colour-change file: an empty program would cover them.
void CKelvaneApp::resolveFileArgument()
{
    // Child windows can exist at this point already, because createMainFrame has restored those of
    // the last run.
    if (m_cmdInfo.m_strFileName.empty()) {
        if (!m_cmdInfo.m_strBrushFile.empty() || !m_cmdInfo.m_strColorChangeFile.empty() ||
            !mainFrame()->childFrames().empty())
            m_cmdInfo.m_nShellCommand = platform::app::CCommandLineInfo::FileNothing;
        return;
    }
    mainFrame()->settings().ReadDirectories();
    m_cmdInfo.m_strFileName = ResolveFileArgument(m_cmdInfo.m_strFileName, GetDefaultDirectory());
    m_cmdInfo.m_nShellCommand = platform::app::CCommandLineInfo::FileOpen;
}

// A file of the command line that does not open has told the user why; the program goes on as if started
// without one rather than ending.
bool CKelvaneApp::startWithNewProgram()
{
    // Trying again helps just when opening a file failed. If making a new program was what failed,
    // false goes back and InitInstance ends the start.
    if (m_cmdInfo.m_nShellCommand != platform::app::CCommandLineInfo::FileOpen)
        return false;
    m_cmdInfo.m_nShellCommand = platform::app::CCommandLineInfo::FileNew;
    return ProcessShellCommand(m_cmdInfo);
}

// The server gets three callbacks: one opens a document for the client, one counts the open
// documents and one ends the event loop. What serve returns becomes the result of InitInstance.
bool CKelvaneApp::serveEmbedded()
{
    m_robtargetDataServer = std::make_unique<CRobtargetDataServer>([this] { return openDocumentForClient(); },
                                                                   [this] { return GetOpenDocumentCount(); });
    return m_robtargetDataServer->serve(com::Module::binaryPath(), [] { QCoreApplication::quit(); });
}

CKelvaneDoc* CKelvaneApp::openDocumentForClient()
{
    // The embedded start has left the frame hidden and its components uninitialised, so both are
    // made up for here, before the first document opens. Later calls find the window visible and
    // skip this.
    if (!mainFrame()->isVisible()) {
        showMainWindow();
        mainFrame()->InitComponents();
    }
    const std::vector<platform::app::CMultiDocTemplate*> templates = GetTemplates();
    // The empty path asks the program template for a new document instead of a file. The result is
    // null without a template or when no program document comes back.
    return templates.empty() ? nullptr : dynamic_cast<CKelvaneDoc*>(templates.front()->OpenDocumentFile({}));
}

void CKelvaneApp::showMainWindow()
{
    CMainFrame* frame = mainFrame();
    frame->ShowWindow(m_nCmdShow);
    // Maximised in a second call, after the normal show, and just when the profile holds exactly
    // 1.
    if (GetProfileInt("WindowPositions", "Kelvane Maximized", 0) == 1 && !m_bFixedFrame)
        frame->ShowWindow(platform::app::SW_SHOWMAXIMIZED);
    frame->UpdateCommandUI();
}

int CKelvaneApp::ExitInstance()
{
    // Balances the CoInitialize of RegisterServer. After a failed start of COM or a registration
    // run the flag is already false.
    if (m_bComStarted) {
        m_bComStarted = false;
        CoUninitialize();
    }
    return CTorvoApp::ExitInstance();
}

// A value of 0 is written again as 0: only a missing value (or one of another type) changes the profile,
// so the write is left out when the value is there.
void CKelvaneApp::writeForceRedrawWhenMissing()
{
    // Reading twice with different defaults tells a missing value from a stored 0. Missing gives 0
    // and then 1, so 0 is written; a stored 0 gives 0 both times; a stored 1 fails the first test.
    const UINT readWithZero = GetProfileInt("TroubleShoot", "ForceRedrawDoubleBuffer", 0);
    if (readWithZero == 0 && GetProfileInt("TroubleShoot", "ForceRedrawDoubleBuffer", 1) != 0)
        WriteProfileInt("TroubleShoot", "ForceRedrawDoubleBuffer", 0);
}

// The profile key is created (with the value) only when the version differs: a key that holds the same
// version exists already.
void CKelvaneApp::CheckVersion()
{
    const std::string running = GetProductVersion();
    kvshared::CRegistry<std::string> stored;
    // Opened for reading first. A missing key or a missing version goes on to the write below,
    // just like a different version.
    if (stored.OpenForReading(HKEY_CURRENT_USER, profileKey) &&
        platform::NameCase::equal(stored.GetValue("Version"), running))
        return;
    kvshared::CRegistry<std::string> profile;
    profile.Open(HKEY_CURRENT_USER, profileKey);
    profile.SetValue("Version", running);
    // A change of version drops the stored "ToolBars" key with everything under it. The result is
    // not looked at, as the key need not exist.
    RegDeleteTreeA(HKEY_CURRENT_USER, (std::string(profileKey) + "\\ToolBars").c_str());
}

std::string CKelvaneApp::ProfileLanguage() const
{
    std::string language = GetProfileString("Settings", "Language", "");
    // Takes off quotes around the value: "German" in quotes becomes German. A closing quote is
    // removed only after an opening one, and a lone quote gives an empty name.
    if (!language.empty() && language.front() == '"') {
        language.erase(0, 1);
        if (!language.empty() && language.back() == '"')
            language.pop_back();
    }
    return language;
}

std::string CKelvaneApp::InstalledLanguageOr(const std::string& language)
{
    if (InstalledLanguages::Has(language))
        return language;
    kvshared::TraceMessage(typeError, "CKelvaneApp::InitInstance(): Trying to set language '%s' which is not installed.",
                           language.c_str());
    return "English";
}

bool CKelvaneApp::SetThreadLanguage(const std::string& language)
{
    // Failing to create the object and failing to set the language both throw ComError and end in
    // the same message. False makes setLanguage fail and with it the start.
    try {
        const auto tools = com::InstanceCreation::createOrThrow<TORVOTOOLSLib::ILanguage>(u"TorvoTools.Language");
        com::ComError::check(tools->SetThreadLanguage(BSTR::fromAnsi(language)));
        return true;
    } catch (const com::ComError&) {
        platform::PromptService::current().messageBox("TorvoTools.dll not correct installed.", "Error",
                                                      MB_ICONERROR);
        return false;
    }
}

void CKelvaneApp::ReadMruSettings()
{
    m_nMruMaxFiles = static_cast<int>(GetProfileInt("MRU", "MaxFiles", 4));
}

void CKelvaneApp::ReadGraphicsSettings()
{
    const GraphicsDefaults defaults;
    m_dZAxisLength = readMarkerSize(GetProfileString("Settings", "GraphicsZAxisLength", "0.1"), defaults.zAxisLength);
    m_dMoveDirSize = readMarkerSize(GetProfileString("Settings", "GraphicsMoveDirSize", "0.03"), defaults.moveDirSize);
    // Grid spacings have no limits, unlike the two sizes above. A text that is not a number leaves
    // the spacing the member already had.
    readNumber(GetProfileString("Settings", "GraphicsGridSpacingX", "0.5"), m_dGridSpacing[0]);
    readNumber(GetProfileString("Settings", "GraphicsGridSpacingY", "0.5"), m_dGridSpacing[1]);
    readNumber(GetProfileString("Settings", "GraphicsGridSpacingZ", "0.0"), m_dGridSpacing[2]);
    m_nUse3DBasisFrame = static_cast<int>(GetProfileInt("Settings", "Use3DBasisFrame", 0));
    const std::string increment = GetProfileString("Settings", "LinearOffsetPanelIncremental", "");
    // Set before the text is read, so an unreadable increment leaves 0.5. An empty one also writes
    // 0.5 to the profile, where the user can then find and edit it.
    m_dLinearOffsetIncrement = 0.5;
    if (increment.empty())
        WriteProfileString("Settings", "LinearOffsetPanelIncremental", "0.5");
    else
        readNumber(increment, m_dLinearOffsetIncrement);
    if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd.data()); frame && frame->OffsetPanelBar())
        frame->OffsetPanelBar()->SetIncrementalValue(m_dLinearOffsetIncrement);
}

std::string CKelvaneApp::ResolveFileArgument(const std::string& name, const std::string& defaultFolder)
{
    if (FileExists(name) || defaultFolder.empty())
        return name;
    // The folder is tried as it stands and then with a backslash. For "C:\Jobs" and "a.prg" the
    // candidates are "C:\Jobsa.prg" and "C:\Jobs\a.prg"; the first form fits a folder that already
    // ends in a backslash. If neither exists, the name goes back unchanged and the later open
    // deals with it.
    for (const std::string& candidate : {defaultFolder + name, AppendBackslash(defaultFolder) + name})
        if (FileExists(candidate))
            return candidate;
    return name;
}

// Adds ".wrl" when the name does not contain it in any case, then tries the name itself and the
// name in the folder: "part" is tried as "part.wrl" and then as folder\part.wrl. If neither can be
// read, the value comes back as it was given, without the added ending.
std::string CKelvaneApp::ResolveModelFile(const std::string& value, const std::string& folder)
{
    std::string name = value;
    if (platform::NameCase::folded(value).find(u".WRL") == std::u16string::npos)
        name += ".wrl";
    if (canBeRead(name))
        return name;
    const std::string inFolder = AppendBackslash(folder) + name;
    if (!folder.empty() && canBeRead(inFolder))
        return inFolder;
    return value;
}

void CKelvaneApp::SetZAxisLength(double length)
{
    m_dZAxisLength = length;
    WriteProfileString("Settings", "GraphicsZAxisLength", platform::NumberText::format("%G", length));
}

void CKelvaneApp::SetMoveDirSize(double size)
{
    m_dMoveDirSize = size;
    WriteProfileString("Settings", "GraphicsMoveDirSize", platform::NumberText::format("%G", size));
}

void CKelvaneApp::SetGridSpacing(double x, double y, double z)
{
    m_dGridSpacing = {x, y, z};
    WriteProfileString("Settings", "GraphicsGridSpacingX", platform::NumberText::format("%G", x));
    WriteProfileString("Settings", "GraphicsGridSpacingY", platform::NumberText::format("%G", y));
    WriteProfileString("Settings", "GraphicsGridSpacingZ", platform::NumberText::format("%G", z));
}

void CKelvaneApp::SetUse3DBasisFrame(int use)
{
    m_nUse3DBasisFrame = use;
    WriteProfileInt("Settings", "Use3DBasisFrame", use);
}

bool CKelvaneApp::IsReadOnly(bool flagOnly) const
{
    return m_bReadOnly;
}

// The two modes refuse independently, each with its own set of commands; one refusal is enough.
bool CKelvaneApp::IsCommandRefused(UINT nID) const
{
    return (IsReadOnly() && RefusedUnderReadOnly(nID)) || (m_bRestricted && RefusedUnderRestriction(nID));
}

// The start document is reused at most once, since reuseStartDocument sets m_bFirstOpenDone. Every
// other open goes the ordinary way through the base class.
platform::app::CDocument* CKelvaneApp::OpenDocumentFile(const std::string& path)
{
    // A program already open shows its window: opened a second time, it would find its own lock taken.
    if (!m_bFirstOpenDone && !isOpen(path))
        if (platform::app::CDocument* start = findStartDocument())
            return reuseStartDocument(*start, path);
    return CTorvoApp::OpenDocumentFile(path);
}

// Asks every template, because the file may be open under another kind of document than the one
// that would open it now.
bool CKelvaneApp::isOpen(const std::string& path) const
{
    for (platform::app::CMultiDocTemplate* docTemplate : GetTemplates()) {
        platform::app::CDocument* open = nullptr;
        if (docTemplate->MatchDocType(path, open) == platform::app::CMultiDocTemplate::yesAlreadyOpen)
            return true;
    }
    return false;
}

// The untouched empty program made at start, if there is one.
platform::app::CDocument* CKelvaneApp::findStartDocument() const
{
    for (platform::app::CMultiDocTemplate* docTemplate : GetTemplates())
        for (platform::app::CDocument* document : docTemplate->GetDocuments())
            if (isProgramDocument(*document) && document->GetPathName().empty() && !document->IsModified())
                return document;
    return nullptr;
}

// The start document takes the first file opened, instead of a second window; a file it cannot read is not
// tried again in a new window, which would tell the same failure twice.
platform::app::CDocument* CKelvaneApp::reuseStartDocument(platform::app::CDocument& start, const std::string& path)
{
    // Set before the attempt, so a file that fails also uses up the one reuse.
    m_bFirstOpenDone = true;
    if (!start.OnOpenDocument(path))
        return nullptr;
    // The path is set after a successful read; a file that fails does not give the start document
    // its name here.
    start.SetPathName(path);
    return &start;
}

bool CKelvaneApp::isProgramDocument(const platform::app::CDocument& document) const
{
    const platform::app::CMultiDocTemplate* docTemplate = document.GetDocTemplate();
    if (!docTemplate)
        return false;
    // These three templates create their documents through newProgramDocument. Brush and
    // colour-change documents have other types and must not be taken for an empty program.
    const UINT resource = docTemplate->GetResourceId();
    return resource == IDR_PROGRAM_TEXT || resource == IDR_GRAPHIC || resource == IDR_POINT_EDITOR;
}

// The program's own list comes first; the base class takes the path when there is no manager yet
// or the manager does not accept it.
void CKelvaneApp::AddToRecentFileList(const std::string& path)
{
    if (!m_pMruManager || !m_pMruManager->AddToRecentFileList(path))
        CTorvoApp::AddToRecentFileList(path);
}

// A name that has a folder is left alone. OnFileOpen passes an empty name, so with the default
// folder "C:\Jobs" the dialog is given "C:\Jobs\".
bool CKelvaneApp::DoPromptFileName(std::string& fileName, UINT nIDSTitle, DWORD lFlags, bool bOpenFileDialog,
                                   platform::app::CMultiDocTemplate* pTemplate)
{
    // The dialog starts in the default folder.
    if (std::filesystem::path(fileName).parent_path().empty() && !GetDefaultDirectory().empty())
        fileName = AppendBackslash(GetDefaultDirectory()) + fileName;
    return CTorvoApp::DoPromptFileName(fileName, nIDSTitle, lFlags, bOpenFileDialog, pTemplate);
}

// The recent-file manager sees each command and each update request first; what it does not handle
// goes on to the base class.
bool CKelvaneApp::OnCmdMsg(UINT nID, platform::app::CCmdUI* pCmdUI)
{
    if (m_pMruManager && m_pMruManager->OnCmdMsg(nID, pCmdUI))
        return true;
    return CTorvoApp::OnCmdMsg(nID, pCmdUI);
}

void CKelvaneApp::OnFileOpen()
{
    std::string fileName;
    if (DoPromptFileName(fileName, platform::app::AFX_IDS_OPENFILE, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, true,
                         nullptr))
        OpenDocumentFile(fileName);
}

void CKelvaneApp::OnCloseAll()
{
    // If saving is refused or cancelled for a document, nothing is closed.
    if (SaveAllModified())
        CloseAllDocuments(false);
}

CMainFrame* CKelvaneApp::mainFrame() const
{
    // createMainFrame stores a CMainFrame here, which is what the static cast relies on. The
    // result is null before that, so code that can run early checks it.
    return static_cast<CMainFrame*>(m_pMainWnd.data());
}

void CKelvaneApp::OnCommandFailure(const std::string& text)
{
    // The trace is written in any case; the message window gets the text once there is a frame.
    kvshared::TraceMessage(typeError, "%s", text.c_str());
    if (CMainFrame* frame = mainFrame())
        frame->AddMessage(text + "\r\n", true);
}

FrameLinks CKelvaneApp::frameLinks() const
{
    return FrameLinks::Of(m_frameRelay);
}

std::filesystem::path CKelvaneApp::GetModuleHandle()
{
    return GetModuleFileName();
}

void CKelvaneApp::SetResourceHandle(QTranslator* translation)
{
    // Qt asks the translator installed last first, so this one takes precedence over those
    // installed before.
    QCoreApplication::installTranslator(translation);
}

// The bead-data server holds nothing: one serves every document, however long a document lives.
std::unique_ptr<CKelvaneDoc> CKelvaneApp::newProgramDocument()
{
    static BeadixBeadDataServer beadDataServer;
    auto document = std::make_unique<CKelvaneDoc>(frameLinks());
    document->SetBeadDataServer(&beadDataServer);
    return document;
}

// The graphic window's template opens no files of its own: it adds windows to open program documents.
void CKelvaneApp::addGraphicTemplate()
{
    auto graphicTemplate = std::make_unique<platform::app::CMultiDocTemplate>(
        IDR_GRAPHIC, "\nLomar\nLomar", [this] { return newProgramDocument(); },
        [] { return new CGraphicsChildFrame(); },
        [this] { return newGraphicView(); });
    // The pointer is taken before the move, as the template list owns the template from then on.
    // OpenGraphicWindow uses it to add windows to a document.
    m_pGraphicTemplate = graphicTemplate.get();
    AddDocTemplate(std::move(graphicTemplate));
}

CLomarGraphicView* CKelvaneApp::newGraphicView()
{
    // Made with the first view and shared by all later ones, so path creation is open or closed
    // for all graphic views together. Each link holds a shared pointer and keeps the dialogs
    // alive.
    if (!m_graphicEditDialogs)
        m_graphicEditDialogs = std::make_shared<CGraphicEditDialogs>([this] { return static_cast<QWidget*>(mainFrame()); });
    auto* view = new CLomarGraphicView([this] { return IsReadOnly(false); });
    CLomarGraphicView::FrameLink link;
    link.dialogs = m_graphicEditDialogs;
    link.isPathCreationOpen = [dialogs = m_graphicEditDialogs] { return dialogs->IsPathCreationOpen(); };
    link.togglePathCreation = [dialogs = m_graphicEditDialogs] { dialogs->TogglePathCreation(); };
    // This and the following functions look up the frame and its bar at each call instead of
    // keeping a pointer, so a view works without them and gets a neutral answer, here a default
    // JogMode.
    link.jogMode = [this] {
        const CJoggingDlgBar* bar = joggingBar();
        return bar ? JogMode(bar->GetJogMode()) : JogMode();
    };
    link.lockTilt = [this] {
        const CJoggingDlgBar* bar = joggingBar();
        // Without a bar the tilt counts as locked, which is also the bar's own starting value.
        return bar == nullptr || bar->GetLockTilt() != 0;
    };
    link.workObjectName = [this] {
        const CJoggingDlgBar* bar = joggingBar();
        return bar ? bar->GetComboSelection() : std::string();
    };
    link.listWorkObjects = [this](const std::vector<std::string>& names) {
        CMainFrame* frame = mainFrame();
        if (auto* bar = frame ? dynamic_cast<CJoggingDlgBar*>(frame->GetJoggingBar()) : nullptr)
            bar->ReplaceComboEntries(names);
    };
    link.infoBar = [this]() -> IInfoBar* {
        CMainFrame* frame = mainFrame();
        return frame ? frame->InfoBar() : nullptr;
    };
    link.statusText = [this](const std::string& text) {
        if (CMainFrame* frame = mainFrame())
            frame->SetStatusText(text);
    };
    link.extendedSetBrush = [this] {
        CMainFrame* frame = mainFrame();
        return frame != nullptr && frame->settings().m_nExtendedSetBrush != 0;
    };
    view->SetFrameLink(std::move(link));
    return view;
}

const CJoggingDlgBar* CKelvaneApp::joggingBar() const
{
    CMainFrame* frame = mainFrame();
    return frame ? dynamic_cast<const CJoggingDlgBar*>(frame->GetJoggingBar()) : nullptr;
}

platform::app::CMDIChildWnd* CKelvaneApp::OpenGraphicWindow(CKelvaneDoc& document)
{
    platform::app::CMDIChildWnd* frame = m_pGraphicTemplate ? m_pGraphicTemplate->CreateNewFrame(&document) : nullptr;
    // A missing template and a frame that could not be created end in the same message, and the
    // caller gets null.
    if (frame == nullptr) {
        platform::PromptService::current().messageBox(
            platform::app::FrameworkText::text(platform::app::AFX_IDP_COMMAND_FAILURE), m_pszAppName,
            MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    // Shown at once in its final size: a 3D view shown normal and maximised right after, in an area whose
    // maximised child the new one replaces, was at times never drawn and stayed grey.
    frame->setWindowState(frame->windowState() | Qt::WindowMaximized);
    m_pGraphicTemplate->InitialUpdateFrame(frame, &document, true);
    // Fitting the scene to the window waits until InitialUpdateFrame has run and the view is in
    // place.
    if (auto* view = dynamic_cast<CLomarGraphicView*>(frame->GetActiveView()))
        view->ViewAll();
    return frame;
}

// The workpiece, tool and machine of the command line go to the program just opened; a file that is not
// found is reported by the scene and the program stays open. Without a program, one message says so and
// start-up goes on.
void CKelvaneApp::applySceneOptions()
{
    // A machine number of -1 means that none was given, so 0 would count as a choice. Without any
    // of the three options no message appears, even when no program is open.
    if (mainFrame() == nullptr ||
        (m_cmdInfo.m_strWorkpiece.empty() && m_cmdInfo.m_strTool.empty() && m_cmdInfo.m_nMachine == -1))
        return;
    CKelvaneDoc* document = startProgram();
    if (document == nullptr) {
        platform::PromptService::current().messageBox(noProgramForSceneOptions, "Error", MB_OK | MB_ICONERROR);
        return;
    }
    // Workpiece and tool names are looked up in separate folders, each taken from the frame's
    // settings.
    const ProfileSettings& settings = mainFrame()->settings();
    if (!m_cmdInfo.m_strWorkpiece.empty())
        document->AddWorkpiece(ResolveModelFile(m_cmdInfo.m_strWorkpiece, settings.m_strWorkpieceDirectory));
    if (!m_cmdInfo.m_strTool.empty())
        document->LoadToolModel(ResolveModelFile(m_cmdInfo.m_strTool, settings.m_strToolDirectory));
    if (m_cmdInfo.m_nMachine != -1)
        document->m_nMachineType = m_cmdInfo.m_nMachine;
}

// B= and N= link a brush file and table to the program just opened, or, without one, open the brush file in its
// own window; what cannot be applied is told and start-up goes on.
void CKelvaneApp::applyBrushTableOptions()
{
    CMainFrame* frame = mainFrame();
    if (!frame || (m_cmdInfo.m_strBrushFile.empty() && m_cmdInfo.m_strBrushTable.empty()))
        return;
    if (CKelvaneDoc* document = startProgram()) {
        // A result other than 0 counts as failure. The file is attached before the table is
        // chosen, and a table that fails is reported even when the file has failed too.
        if (!m_cmdInfo.m_strBrushFile.empty() && document->AttachBrushTable(m_cmdInfo.m_strBrushFile) != 0)
            showStartMessage(messageFileInvalid, m_cmdInfo.m_strBrushFile);
        if (!m_cmdInfo.m_strBrushTable.empty() && document->SetActiveBrushTable(m_cmdInfo.m_strBrushTable) != 0)
            showStartMessage(messageObjectInvalid, m_cmdInfo.m_strBrushTable);
        return;
    }
    // A table name alone has nothing to apply to when no program is open, and it is passed over
    // without a message.
    if (m_cmdInfo.m_strBrushFile.empty())
        return;
    auto* brushTable = dynamic_cast<CBrushEditorDoc*>(frame->OpenBrushDocument(m_cmdInfo.m_strBrushFile));
    if (!brushTable)
        showStartMessage(messageFileInvalid, m_cmdInfo.m_strBrushFile);
    else if (!m_cmdInfo.m_strBrushTable.empty() && brushTable->SetActiveBrushTable(m_cmdInfo.m_strBrushTable) != 0)
        showStartMessage(messageObjectInvalid, m_cmdInfo.m_strBrushTable);
}

// The frame has no active child before its window shows: then the program opened last.
CKelvaneDoc* CKelvaneApp::startProgram() const
{
    // The callers have checked that the main frame exists. If the active document is not a
    // program, the last document of the first template is taken, and null is returned when it has
    // none.
    if (auto* document = dynamic_cast<CKelvaneDoc*>(mainFrame()->GetActiveDocument()))
        return document;
    const std::vector<platform::app::CMultiDocTemplate*> templates = GetTemplates();
    if (templates.empty() || templates.front()->GetDocuments().empty())
        return nullptr;
    return dynamic_cast<CKelvaneDoc*>(templates.front()->GetDocuments().back());
}

void CKelvaneApp::openColorChangeFileWhenAsked()
{
    if (!m_cmdInfo.m_strColorChangeFile.empty() && mainFrame() &&
        !mainFrame()->OpenColorChangeDocument(m_cmdInfo.m_strColorChangeFile))
        showStartMessage(messageFileInvalid, m_cmdInfo.m_strColorChangeFile);
}

void CKelvaneApp::showStartMessage(UINT message, const std::string& name)
{
    // Anything other than messageFileInvalid gets the "Object" wording, so a further message
    // number would need its own case here.
    const char* text = message == messageFileInvalid ? "File \"%s\" doesn't exist/ is invalid."
                                                     : "Object \"%s\" doesn't exist/ is invalid.";
    platform::PromptService::current().messageBox(platform::NumberText::format(text, name.c_str()), "Error",
                                                  MB_OK | MB_ICONERROR);
}

void CKelvaneApp::openGraphicWindowWhenAsked()
{
    if (!m_cmdInfo.m_bGraphicWindow || mainFrame() == nullptr)
        return;
    if (auto* document = dynamic_cast<CKelvaneDoc*>(mainFrame()->GetActiveDocument()))
        OpenGraphicWindow(*document);
}

} // namespace kelvane
