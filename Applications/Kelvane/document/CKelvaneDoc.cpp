/*
 * Ties a robot program's text, held by a text control, to the parsed model, the views and the file
 * on disk. Opening loads the file into the control and parses it. Edits go to the control first,
 * and the model follows through the parse methods or by reading just the inserted lines. Saving
 * converts a scratch copy and then writes it over the program file between BeginSave and EndSave.
 * Changes of the model pass through NotifyItem to the data sinks, the views and the bars. The
 * control has to be created before SourceDocument is used, and its failures arrive as
 * com::ComError.
 */
#include "Applications/Kelvane/document/CKelvaneDoc.h"

#include "Applications/Kelvane/modeldoc/ApplicationTitle.h"
#include "Applications/Kelvane/document/CDlgCreateWorkobject.h"
#include "Applications/Kelvane/document/CDlgMirror.h"
#include "Applications/Kelvane/modeldoc/COutputError.h"
#include "Applications/Kelvane/document/CSyntaxCheck.h"
#include "Applications/Kelvane/document/CWorkobjectCommand.h"
#include "Applications/Kelvane/modeldoc/IJoggingBar.h"
#include "Applications/Kelvane/modeldoc/IKelvaneTextView.h"
#include "Applications/Kelvane/document/ProgramBackup.h"
#include "Applications/Kelvane/document/StatusBarMessage.h"
#include "Applications/Kelvane/document/StatusProgress.h"
#include "Applications/Kelvane/modeldoc/TextControlError.h"
#include "Applications/Kelvane/document/WorkpieceListText.h"
#include "Applications/Kelvane/scene/CWizardPaintSurface.h"
#include "Platform/App/CCmdUI.h"
#include "Platform/App/CMDIFrameWnd.h"
#include "Platform/App/CView.h"
#include "Platform/App/CWinApp.h"
#include "Platform/Com/BstrPath.h"
#include "Platform/Com/ComError.h"
#include "Platform/Files/SafeSave.h"
#include "Platform/Files/ScratchFolder.h"
#include "Platform/Files/StandardLocations.h"
#include "Platform/Ui/PromptService.h"
#include "Platform/Ui/WaitCursor.h"
#include "Shared/LomarModel/CHint.h"
#include "Shared/LomarModel/CLomar_Data.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/CLomar_UserDefinedCircular.h"
#include "Shared/LomarModel/CLomar_UserDefinedLinear.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/ProgramText/TextLines.h"
#include "Shared/Trace/TraceMessage.h"

#include <Inventor/nodes/SoSeparator.h>

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace kelvane {

namespace {

// The whole lines of a text as the control splits them: at CR LF, a lone CR or a lone LF. Text after the last
// break adds no line.
std::vector<std::string> linesOf(const std::string& text)
{
    // "a\r\nb\nc" gives "a" and "b". The views are copied into strings, so the result does not
    // depend on the text staying alive.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    kvtext::TextLines::AddEndedLines(text, start, lines);
    return {lines.begin(), lines.end()};
}

constexpr const char* readOnlySuffix = "(Read Only)";
constexpr const char* synchronizingLabel = "Synchronizing document:";
constexpr const char* modifiedSuffix = " *";
// One section for every log-file setting: the profile finds it in any letter case, but one spelling keeps
// the written profile tidy.
constexpr const char* logFilesSection = "LogFiles\\";
constexpr const char* logfileDaysEntry = "NoOfDays";
constexpr const char* openFileLogAction = "Open file";
constexpr const char* saveFileAction = "Save file";
constexpr const char* backupSection = "Backup\\";
constexpr const char* saveErrorCaption = "Error";
constexpr const char* saveFailed = "Error while saving file!!!";
constexpr const char* backupFailed = "The file could not be copied to its backup name; it was not saved.";
constexpr const char* readOnlyFile = "This function is not executable. The file is read only.";
constexpr const char* readOnlyWarningCaption = "Warning";
constexpr const char* outsideChangeBeforeSave =
    "This file has been modified outside of the source editor. Do you want to save it anyway?";
constexpr LONG saveTraceError = 2;

// A save that fails says so under the program's own caption, with the reason the system gave.
void showSaveError(const std::string& text)
{
    platform::PromptService::current().messageBox(text, applicationTitle, MB_OK | MB_ICONERROR);
}

// The movement gets the catalogue before it parses the line. A parse result other than 0 gives
// null, which lets the caller try the next class.
template <typename Move>
std::unique_ptr<CLomar_Item> userDefinedMove(IUnknown* movements, const std::string& lineText)
{
    auto move = std::make_unique<Move>();
    move->SetMovements(movements);
    if (move->ParseString(lineText) != 0)
        return nullptr;
    return move;
}

int profileInt(const char* section, const char* entry, int defaultValue)
{
    // Without an application object the default stands in for the profile.
    auto* app = platform::app::AfxGetApp();
    return app ? static_cast<int>(app->GetProfileInt(section, entry, defaultValue)) : defaultValue;
}

std::string withoutSuffixes(std::string title)
{
    // "Main.mod (Read Only) *" loses the asterisk, then the read-only mark, then the blanks left
    // at the end, and comes out as "Main.mod". For a title of blanks alone find_last_not_of gives
    // npos, npos + 1 wraps to 0, and the title becomes empty.
    title.erase(std::remove(title.begin(), title.end(), '*'), title.end());
    if (const auto at = title.find(readOnlySuffix); at != std::string::npos)
        title.erase(at, std::char_traits<char>::length(readOnlySuffix));
    title.erase(title.find_last_not_of(' ') + 1);
    return title;
}

// The title a check names its file by: the modified mark that UpdateTitle adds belongs to the frame's caption.
std::string withoutModifiedMark(std::string title)
{
    // Unlike withoutSuffixes this keeps the read-only mark: "Main.mod (Read Only) *" becomes
    // "Main.mod (Read Only)".
    if (title.ends_with(modifiedSuffix))
        title.erase(title.size() - std::char_traits<char>::length(modifiedSuffix));
    return title;
}

bool isOneOf(int machineType, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), machineType) != types.end();
}

} // namespace

CKelvaneDoc::CKelvaneDoc(FrameLinks links) : CInventorLomarDocument(std::move(links))
{
    addCommand(ID_CHECK_SYNTAX, [this] { OnCheckSyntax(); });
    addCommand(ID_EDIT_MIRROR, [this] { OnEditMiror(); });
    addCommand(ID_WORKOBJECT, [this] { OnWorkobject(); });
    addCommand(ID_CHANGE_WORKOBJECT, [this] { OnChangeWorkobject(); });
    addCommand(ID_CHANGE_TOOL, [this] { OnChangeTool(); });
    addCommand(ID_ASSIGN_BRUSH_FILE, [this] { OnAssignBrushFile(); });
    addPathCommands();
    addEditingCommands();
    // The data object is given this document and is also the first sink advised, so it hears a
    // change before sinks that are added later. The destructor has to detach it, because other
    // holders can keep it alive longer than the document.
    com::ComObject<CRobtargetData>::create(m_robtargetData, this);
    if (m_robtargetData)
        AdviseRobtargetDataEvents(m_robtargetData.get());
    if (IJoggingBar* bar = GetFrameLinks().bars->GetJoggingBar())
        bar->SetMachineType(m_nMachineType);
}

void CKelvaneDoc::addPathCommands()
{
    // One command serves two generators. The update rule below enables it for robot and side
    // machines, so the else branch is the robot's.
    addCommand(ID_CONTOUR_TO_PATH, [this] {
        if (GetMachineType() == kMachineSide)
            GenerateContourPatternPath();
        else
            GenerateContourPath();
    });
    addCommand(ID_ENVELOPE_TO_PATH, [this] { GenerateEnvelopePath(); });
    addCommand(ID_PAINT_SURFACE,
               [this] { CWizardPaintSurface().BuildPreview(GetWorkpieceNode(), GetVisualizationNode()); });
    addCommand(ID_LINEAR_TO_PATH, [this] { GenerateLinearPath(); });
    // These rules split the commands by machine: a robot gets the contour command alone, a side
    // machine contour and linear, and the four top machines envelope and linear. A new machine
    // type stays disabled in all three until it is added to a list.
    addUpdateRule(ID_CONTOUR_TO_PATH, [this](platform::app::CCmdUI& ui) {
        ui.Enable(isOneOf(GetMachineType(), {kMachineRobot, kMachineSide}));
    });
    addUpdateRule(ID_ENVELOPE_TO_PATH, [this](platform::app::CCmdUI& ui) {
        ui.Enable(isOneOf(GetMachineType(),
                          {kMachineTop3, kMachineTop4, kMachineNonTrackingTop3, kMachineNonTrackingTop4}));
    });
    addUpdateRule(ID_LINEAR_TO_PATH, [this](platform::app::CCmdUI& ui) {
        ui.Enable(isOneOf(GetMachineType(), {kMachineSide, kMachineTop3, kMachineTop4, kMachineNonTrackingTop3,
                                             kMachineNonTrackingTop4}));
    });
}

// A client that still holds the robtarget data object finds no document behind it.
CKelvaneDoc::~CKelvaneDoc()
{
    if (m_robtargetData)
        m_robtargetData->DetachDocument();
}

void CKelvaneDoc::SetTitle(const std::string& title)
{
    // Once the document has a path, the path is its title, whatever name is passed in.
    const std::string& path = CDocument::GetPathName();
    CDocument::SetTitle(path.empty() ? title : path);
}

// Asked whenever the Save command's state is, so the frames' captions change only when the title does.
void CKelvaneDoc::UpdateTitle()
{
    // Starting from the bare title keeps the marks from piling up when this runs again. A modified
    // program under the read-only switch ends in "(Read Only) *", in that order.
    std::string title = withoutSuffixes(GetTitle());
    if (applicationIsReadOnly())
        title += " (Read Only)";
    if (IsModified())
        title += modifiedSuffix;
    // The base method is called directly, because the override above would put the bare path back
    // and lose the marks.
    if (title != GetTitle())
        CDocument::SetTitle(title);
}

std::string CKelvaneDoc::titleForFileName() const
{
    return withoutSuffixes(GetTitle());
}

bool CKelvaneDoc::SaveModified()
{
    // True lets the closing go on. DoSave refuses under the read-only switch, so asking whether to
    // save would lead nowhere.
    return applicationIsReadOnly() || CInventorLomarDocument::SaveModified();
}

bool CKelvaneDoc::createTextpane()
{
    // The control is made once and reused by later calls. A failure is shown here, and both New
    // and Open then give up before they touch the text.
    if (m_textpane.IsCreated())
        return true;
    try {
        m_textpane.Create();
        return true;
    } catch (const com::ComError& error) {
        TextControlError::Show(error);
        return false;
    }
}

TextpaneLib::ISourceDocument& CKelvaneDoc::SourceDocument() const
{
    // Fetched on first use and kept. m_sourceBytes stays null when the control does not offer that
    // interface, and GetLine and GetAllLines then take another way. A missing document is thrown
    // as E_POINTER instead of being returned as null, so callers need a try block or must let the
    // ComError pass to their own caller.
    if (!m_sourceDocument) {
        m_sourceDocument = m_textpane.GetSourceDocument();
        m_sourceBytes = m_sourceDocument.as<TextpaneLib::ISourceBytes>();
    }
    if (!m_sourceDocument)
        throw com::ComError(E_POINTER);
    return *m_sourceDocument;
}

bool CKelvaneDoc::OnNewDocument()
{
    if (!createTextpane())
        return false;
    ApplyGraphicsDefaults();
    FillSpeedAndZoneLists();
    if (!CInventorLomarDocument::OnNewDocument())
        return false;
    // The empty program made at start under the read-only switch could never be saved: it takes no typing either.
    try {
        // A failure to set the read-only state is shown, but the new document stands.
        applyReadOnly();
    } catch (const com::ComError& error) {
        TextControlError::Show(error);
    }
    return true;
}

void CKelvaneDoc::ApplyGraphicsDefaults()
{
    const GraphicsDefaults defaults = GetFrameLinks().application->GetGraphicsDefaults();
    m_dAxisLength = defaults.zAxisLength;
    m_dMoveDirSize = defaults.moveDirSize;
    m_bUse3DBasisFrame = defaults.use3DBasisFrame;
    m_dGridSpacingX = defaults.gridSpacing[0];
    m_dGridSpacingY = defaults.gridSpacing[1];
    m_dGridSpacingZ = defaults.gridSpacing[2];
    BuildFrameGlyph();
}

bool CKelvaneDoc::OnOpenDocument(const std::string& path)
{
    if (!createTextpane())
        return false;
    ApplyGraphicsDefaults();
    const platform::WaitCursor waiting;
    const StatusBarMessage opening(*GetFrameLinks().bars,
                                   "Opening " + std::filesystem::path(path).filename().string() + "...");
    // The monitor's pause begins here because PreLoad may rewrite the file, and each return below
    // has to end it. The lock on the file held so far is released before the new one is asked for.
    BeginSave(path);
    LockFile(false);
    // Asked before anything is read: when the file is locked elsewhere, the open ends without
    // loading it.
    if (!mayLockFileOf(path)) {
        EndSave();
        return false;
    }
    // The machine type decides what the mechanism is told before the file is read.
    LoadDocumentSettingsFromFactory(path);
    // The machine rewrites the file: it gets the file only once the open has refused every link, pipe or swapped
    // folder it would otherwise write through, and after a newer controller copy has been taken.
    if (!CFileServicesDocument::OnOpenDocument(path) || !PreLoad(path)) {
        EndSave();
        LockFile(false);
        return false;
    }
    bool loaded = false;
    try {
        com::ComError::check(SourceDocument().LoadFile(com::fromPath(path)));
        // Set between the two calls on purpose: a failing LoadFile undoes the open, while a
        // failure to make the text read-only is shown and the loaded program stays open.
        loaded = true;
        applyReadOnly();
    } catch (const com::ComError& error) {
        TextControlError::Show(error);
    }
    EndSave();
    if (!loaded) {
        LockFile(false);
        return false;
    }
    // Loading is no edit, so the flag is cleared before the parse sends its hints to the views.
    SetModifiedFlag(false);
    ParseAll(HintOrigin::document);
    FillSpeedAndZoneLists();
    logFileAction(path, openFileLogAction);
    return true;
}

// Under the application's read-only switch the text cannot be edited.
void CKelvaneDoc::applyReadOnly()
{
    if (applicationIsReadOnly())
        com::ComError::check(SourceDocument().SetReadOnly(VARIANT_TRUE));
}

// The monitor's pause and the file lock end on every way out; after a failed save the lock goes back to the
// file the document still has.
bool CKelvaneDoc::OnSaveDocument(const std::string& path)
{
    // A link the save refuses is told before the question about an outside change, which its file would answer.
    if (!MaySaveAs(path) || !mayReplaceOutsideChange(path))
        return false;
    // The document's own lock is let go first, since the target may be the same file or another
    // one. mayLockFileOf then decides for the target, and a lock held elsewhere stops the save
    // before a backup or a write is made.
    BeginSave(path);
    LockFile(false);
    const bool saved = mayLockFileOf(path) && saveProgramFile(path);
    EndSave();
    if (saved)
        lockFileOf(path);
    else
        LockFile(true);
    return saved;
}

// The file monitor may not have woken yet for a write made just before this save: another instance of the
// program saving the same file within the same second would otherwise lose its text without a word.
bool CKelvaneDoc::mayReplaceOutsideChange(const std::string& path)
{
    // The question concerns the document's own file alone; saving under another name does not ask
    // it.
    if (path != CDocument::GetPathName() || !IsModifiedOnDisk(true))
        return true;
    ClearChangeNotified();
    // No is the default button, so pressing Enter without reading keeps the text that is on disk.
    return platform::PromptService::current().messageBox(path + "\n\n" + outsideChangeBeforeSave, applicationTitle,
                                                         MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

bool CKelvaneDoc::saveProgramFile(const std::string& path)
{
    // Windows refused to replace a file with the read-only attribute; a backup of it would be made for nothing.
    if (platform::SafeSave::isReadOnly(path)) {
        platform::PromptService::current().messageBox(path + "\n\n" + readOnlyFile, readOnlyWarningCaption,
                                                      MB_OK | MB_ICONWARNING);
        return false;
    }
    // The backup is taken while the old text is still under its name, and logSave later compares
    // the new file with it. A backup that fails ends the save with the program file untouched.
    ProgramBackup backup(path, profileInt(backupSection, "BackupMode", 0));
    if (std::string reason; !backup.Make(&reason)) {
        showSaveError(std::string(backupFailed) + "\n" + path + "\n" + reason);
        return false;
    }
    PrepareMachineProgram();
    // The old text is still under its name; the document stays modified so the user can try again.
    if (!writeProgramFile(path))
        return false;
    // From here on the new text is on disk. The steps that record the save come after the write so
    // that a failed write leaves no log entry and does not reach the base class.
    logSave(path, backup);
    SaveWorkpiecesToFactory();
    SaveToolPointer(CDocument::GetPathName());
    // The settings were read when the file was opened; saved under another name it may belong to another robot.
    const bool savedAsAnotherFile = path != CDocument::GetPathName();
    CFileServicesDocument::OnSaveDocument(path);
    UpdateModifiedFlag();
    if (savedAsAnotherFile)
        LoadDocumentSettingsFromFactory(path);
    return true;
}

void CKelvaneDoc::LockFile(bool lock)
{
    // Taking a lock depends on the setting, releasing one does not. A lock taken before the
    // setting was switched off is therefore still let go.
    if (lock)
        lockFileOf(CDocument::GetPathName());
    else
        m_lockFile.Release();
}

// The file a save or open just wrote or read, which becomes the document's file only after it returns.
void CKelvaneDoc::lockFileOf(const std::string& path)
{
    if (GetFrameLinks().editorSettings->LocksProgramFiles())
        m_lockFile.Take(path);
}

bool CKelvaneDoc::mayLockFileOf(const std::string& path)
{
    // With locking switched off the answer is yes, and no lock is tried. Otherwise the lock is
    // taken as part of the answer, so a caller that gives up afterwards has to release it.
    return !GetFrameLinks().editorSettings->LocksProgramFiles() || m_lockFile.TakeUnlessHeldElsewhere(path);
}

// The converters rewrite the file they are given: a scratch copy takes their writes, so that the program file is
// written once, in one step, and never stands half converted under its name.
bool CKelvaneDoc::writeProgramFile(const std::string& path)
{
    // Shows the reason and returns false, so that a failing step can end the save in one
    // statement.
    const auto refused = [&path](const std::string& reason) {
        showSaveError("The file cannot be saved: " + path + " (" + reason + ")");
        return false;
    };
    // Beside the program: the disk that is to take the program takes its copy, whatever room the others have.
    // Others who may write the program's folder may swap the copy's folder: the copy is reached through the
    // folder made, never by its name.
    platform::ScratchFolder scratchFolder(path);
    const std::string name = std::filesystem::path(path).filename().native();
    // An invalid folder and a file that could not be made both give an empty path, so the one
    // check below covers the two cases.
    const std::filesystem::path scratch = scratchFolder.isValid() ? scratchFolder.makeFile(name) : "";
    if (scratch.empty())
        return refused(scratchFolder.error());
    try {
        writeConvertedText(path, scratch.string());
    } catch (const com::ComError& error) {
        kvshared::TraceMessage(saveTraceError, "CKelvaneDoc::OnSaveDocument: Catch on pSourceDoc2");
        return refused(scratchFolder.reasonIn(error.what()));
    }
    std::string reason;
    // The converted text is read back through the folder and handed over whole. Up to WriteOwnFile
    // nothing has written to the program file, so the failures before it leave the old program in
    // place.
    const std::optional<std::string> bytes = scratchFolder.readFile(name, reason);
    if (!bytes || !WriteOwnFile(path, *bytes, reason))
        return refused(reason);
    // The file is already written at this point. A control that cannot take the notice is
    // reported, but the save still counts as done.
    try {
        com::ComError::check(SourceDocument().NotifySaved());
    } catch (const com::ComError& error) {
        showSaveError(error.what());
    }
    return true;
}

void CKelvaneDoc::writeConvertedText(const std::string& path, const std::string& file)
{
    // A failing code is thrown by check. A success code other than S_OK, such as S_FALSE, gets
    // past it, is told to the user, and the conversion goes on with what was written.
    const HRESULT result = SourceDocument().SaveFile(com::fromPath(file));
    com::ComError::check(result);
    if (result != S_OK)
        platform::PromptService::current().messageBox(saveFailed, saveErrorCaption, MB_OK | MB_ICONERROR);
    RewriteWithEditorServer(file);
    PostSave(path, file);
}

// The change log's entry with the user's reason, and the differences against the backup when one was made.
void CKelvaneDoc::logSave(const std::string& path, const ProgramBackup& backup)
{
    IChangeLogger& changeLog = *GetFrameLinks().changeLog;
    // The user is asked for a reason when RequestReason is not 0; otherwise the entry is logged
    // with an empty one.
    const std::string reason =
        profileInt(logFilesSection, "RequestReason", 0) ? changeLog.GetReason("Save", FALSE) : std::string();
    changeLog.Log(path, saveFileAction, reason);
    addOutputMessage(std::string(saveFileAction) + ": " + path + "\r\n");
    // Without a backup there is no old text to compare with, so LogDifferences has no effect on
    // such a save.
    if (profileInt(logFilesSection, "LogDifferences", 0) && backup.IsMade())
        changeLog.Compare(path, backup.GetName(), path);
}

bool CKelvaneDoc::CanCloseFrame(platform::app::CMDIChildWnd* pFrame)
{
    // The control knows whether the text was edited, so the flag is brought up to date before the
    // base class decides about closing.
    UpdateModifiedFlag();
    if (isTextFrameWithViewsOutside(pFrame)) {
        GetFrameLinks().outputWindow->AddMessage(
            CDocument::GetPathName() + " : Not able to close the edit window while the graphic window is open.\r\n",
            true);
        return false;
    }
    return CInventorLomarDocument::CanCloseFrame(pFrame);
}

void CKelvaneDoc::PreCloseFrame(platform::app::CMDIChildWnd* pFrame)
{
    GetFrameLinks().bars->SelectSpeed({});
    CInventorLomarDocument::PreCloseFrame(pFrame);
}

void CKelvaneDoc::UpdateJoggingBar()
{
    const FrameLinks& links = GetFrameLinks();
    IJoggingBar* bar = links.application->HasMainWindow() ? links.bars->GetJoggingBar() : nullptr;
    if (!bar)
        return;
    const int type = m_nMachineType;
    // The four top machines show the index button, and the two with a 4 in their name show the
    // tilt buttons as well. kMachineTop3 gets index without tilt, a robot neither.
    bar->ShowIndexButton(type == kMachineTop3 || type == kMachineTop4 || type == kMachineNonTrackingTop3 ||
                         type == kMachineNonTrackingTop4);
    bar->ShowTiltButtons(type == kMachineTop4 || type == kMachineNonTrackingTop4);
    bar->SetMachineType(type);
}

// The text frame holds the text view alone, so any view of the document elsewhere would lose its text.
bool CKelvaneDoc::isTextFrameWithViewsOutside(platform::app::CMDIChildWnd* pFrame) const
{
    // Both facts are needed: a frame without a text view may close, and so may a text frame when
    // no view of the document sits in another frame.
    bool holdsTextView = false;
    bool viewOutside = false;
    for (platform::app::CView* view : GetViews()) {
        if (view->GetParentFrame() != pFrame)
            viewOutside = true;
        else if (dynamic_cast<IKelvaneTextView*>(view))
            holdsTextView = true;
    }
    return holdsTextView && viewOutside;
}

// A catalogue that fails a call leaves the line unread rather than breaking off the parse of the program.
std::unique_ptr<CLomar_Item> CKelvaneDoc::ParseUnclaimedLine(std::string_view lineText, int lineIndex)
{
    // A user's movement begins with its name: a blank or comment line is none, and the catalogue is not asked.
    const std::size_t first = lineText.find_first_not_of(" \t");
    if (first == std::string_view::npos || lineText[first] == '!')
        return nullptr;
    IUnknown* movements = GetFrameLinks().application->GetUserMovements();
    if (!movements)
        return nullptr;
    std::unique_ptr<CLomar_Item> item;
    try {
        // The keyword is checked against the catalogue first, so a line it does not know is
        // dropped before either movement class tries to parse it. A known one is tried as linear,
        // then as circular, and stays unclaimed when neither can read it.
        if (!IsCatalogueMovement(movements, CLomar_Instruction::KeywordOfLine(lineText)))
            return nullptr;
        const std::string text(lineText);
        item = userDefinedMove<CLomar_UserDefinedLinear>(movements, text);
        if (!item)
            item = userDefinedMove<CLomar_UserDefinedCircular>(movements, text);
    } catch (const com::ComError&) {
        return nullptr;
    }
    if (item)
        item->SetLine(lineIndex);
    return item;
}

int CKelvaneDoc::GetLineCount() const
{
    try {
        LONG count = 0;
        com::ComError::check(SourceDocument().GetLineCount(&count));
        return count;
    } catch (const com::ComError& error) {
        TextControlError::Show(error);
        return 0;
    }
}

std::string CKelvaneDoc::GetLine(int index) const
{
    // While insertParsedLines runs, lines it has just written are answered from its own list. With
    // m_ownLinesFirst at 10 and three lines, index 12 gives the third one, and index 13 is asked
    // of the control.
    if (m_ownLines != nullptr) {
        const int own = index - m_ownLinesFirst;
        if (own >= 0 && own < static_cast<int>(m_ownLines->size()))
            return (*m_ownLines)[static_cast<std::size_t>(own)];
    }
    try {
        TextpaneLib::ISourceDocument& document = SourceDocument();
        // The raw bytes are preferred where the control offers them; otherwise the line comes as a
        // BSTR and is converted. A line that cannot be read comes back empty and without a
        // message.
        if (m_sourceBytes) {
            std::string bytes;
            com::ComError::check(m_sourceBytes->GetLineBytes(index, &bytes));
            return bytes;
        }
        BSTR text;
        com::ComError::check(document.GetLine(index, &text));
        return text.toAnsi();
    } catch (const com::ComError&) {
        return {};
    }
}

// The lines are read where the control holds them, not copied out one by one.
std::vector<std::string_view> CKelvaneDoc::GetAllLines(std::string& storage)
{
    try {
        // Called for its side effect: it fetches m_sourceBytes, which is tested next. The views
        // returned below own no text, so they have to be used before the control's text or the
        // storage changes.
        SourceDocument();
        if (!m_sourceBytes)
            return CInventorLomarDocument::GetAllLines(storage);
        std::vector<std::string_view> lines;
        com::ComError::check(m_sourceBytes->GetLineViews(&lines, &storage));
        return lines;
    } catch (const com::ComError& error) {
        TextControlError::Show(error);
        return {};
    }
}

bool CKelvaneDoc::FollowsUserEdits() const
{
    const IApplicationState& application = *GetFrameLinks().application;
    return application.HasMainWindow() && application.GetActiveView() != nullptr;
}

void CKelvaneDoc::ShowProgress(int value)
{
    if (GetFrameLinks().application->HasMainWindow())
        StatusProgress::Step(*GetFrameLinks().bars, synchronizingLabel, value);
}

void CKelvaneDoc::UpdateModifiedFlag()
{
    try {
        VARIANT_BOOL modified = VARIANT_FALSE;
        // The control's own flag decides, so undoing back to the saved text can clear the mark as
        // far as the control reports it.
        com::ComError::check(SourceDocument().GetModified(&modified));
        SetModifiedFlag(modified != VARIANT_FALSE);
    } catch (const com::ComError& error) {
        TextControlError::Show(error);
        ParseAll(HintOrigin::document);
    }
    UpdateTitle();
}

void CKelvaneDoc::ReplaceProgramLine(int line, const std::string& text)
{
    std::string bare = text;
    // The range replaced below ends at the line's last column and leaves its line break standing.
    // A break in the new text would add a line: "a;\r\n" is written as "a;" and the line count
    // stays the same.
    bare.erase(std::remove_if(bare.begin(), bare.end(), [](char c) { return c == '\r' || c == '\n'; }), bare.end());
    try {
        LONG length = 0;
        com::ComError::check(SourceDocument().GetLineLength(line, &length));
        com::ComError::check(SourceDocument().ReplaceText(0, line, length, line, BSTR::fromAnsi(bare)));
    } catch (const com::ComError& error) {
        TextControlError::Show(error);
        ParseAll(HintOrigin::document);
    }
}

void CKelvaneDoc::ClearOutputWindow()
{
    GetFrameLinks().outputWindow->ClearProcessErrors();
}

int CKelvaneDoc::InsertTextAt(int column, int line, const std::string& text)
{
    try {
        // The model is read anew after a successful insert alone. The result is 1 for success and
        // 0 when the control refused the text.
        com::ComError::check(SourceDocument().InsertText(column, line, BSTR::fromAnsi(text)));
    } catch (const com::ComError& error) {
        TextControlError::Show(error);
        return 0;
    }
    ParseAll(HintOrigin::document);
    return 1;
}

int CKelvaneDoc::insertParsedLines(int line, const std::string& text)
{
    try {
        // While WriteOwnChange runs, the overrides of ParseAll, ParseLines and ShiftLines do
        // nothing, so the control's report of this change does not update the model. The steps
        // below do that work instead. The text has to end in a line break, because linesOf does
        // not count an unfinished last line.
        m_textFollower.WriteOwnChange(
            [&] { com::ComError::check(SourceDocument().InsertText(0, line, BSTR::fromAnsi(text))); });
    } catch (const com::ComError& error) {
        TextControlError::Show(error);
        ParseAll(HintOrigin::document);
        return 0;
    }
    UpdateModifiedFlag();
    const std::vector<std::string> lines = linesOf(text);
    const int added = static_cast<int>(lines.size());
    // The scene is built once, from the sync-all hint, not item by item on lines that are still moving.
    const unsigned char sceneUpdate = m_bSceneUpdate;
    m_bSceneUpdate = 0;
    CLomarParser::ShiftLines(line, added, HintOrigin::text);
    // ASCII comes back from the control byte for byte, whatever its code page: such lines need not be fetched.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        m_ownLines = &lines;
        m_ownLinesFirst = line;
    }
    const auto lineAt = [&lines, line](int index) -> const std::string& {
        return lines[static_cast<std::size_t>(index - line)];
    };
    // The step taken depends on what was read: a single line moves on by one, a block by its whole
    // length. A routine whose header is at 20 and whose last line is 27 sets the index to 27, and
    // the loop goes on at 28.
    for (int at = line; at < line + added; ++at) {
        // Only a line with a block word can open a block.
        const bool mayOpenBlock = LomarBlockLines::MayBeBlockLine(lineAt(at));
        // A complete routine is built in one go. When that does not apply, -1 sends the line
        // through the ordinary parse, which may itself read a block starting here.
        int blockEnd = mayOpenBlock ? readInsertedRoutine(at, line + added - 1) : -1;
        if (blockEnd < 0) {
            CLomarParser::ParseLines(at, HintOrigin::text);
            // A block read at its header brought its own lines with it.
            const CLomar_Item* item = mayOpenBlock ? GetProgram().FindItemByLine(at) : nullptr;
            if (item != nullptr && LomarItemType::IsBlock(item->GetType()) && item->GetFirstLine() == at)
                blockEnd = item->GetLastLine();
        }
        // Lines read with their block were not read one by one, so their marks are set here.
        for (int inside = at; inside <= blockEnd && inside < line + added; ++inside)
            GetBlockLines().Update(inside, LomarBlockLines::MayBeBlockLine(lineAt(inside)));
        at = std::max(at, blockEnd);
    }
    // The pointer refers to a vector local to this method. It has to be cleared before the return,
    // or GetLine would read memory that is gone.
    m_ownLines = nullptr;
    m_bSceneUpdate = sceneUpdate;
    NotifyItem(CHint::kSyncAll, HintOrigin::document, nullptr, "");
    return 1;
}

void CKelvaneDoc::replaceLines(int first, int last, const std::string& text)
{
    try {
        com::ComError::check(SourceDocument().ReplaceText(0, first, 0, last, BSTR::fromAnsi(text)));
    } catch (const com::ComError& error) {
        TextControlError::Show(error);
        ParseAll(HintOrigin::document);
    }
}

bool CKelvaneDoc::ReplaceLinesReadOnce(int first, int last, const std::string& text, HintOrigin origin)
{
    try {
        // The control's report of the write is ignored through the follower, and the whole text is
        // parsed once afterwards with the caller's origin. As in replaceLines, the line at last is
        // not replaced.
        m_textFollower.WriteOwnChange(
            [&] { com::ComError::check(SourceDocument().ReplaceText(0, first, 0, last, BSTR::fromAnsi(text))); });
    } catch (const com::ComError& error) {
        TextControlError::Show(error);
        ParseAll(HintOrigin::document);
        return false;
    }
    m_textFollower.CountWrite();
    UpdateModifiedFlag();
    ParseAll(origin);
    return true;
}

int CKelvaneDoc::readInsertedRoutine(int header, int lastInserted)
{
    // This way is open when the line lies directly in a module and no item claims it yet. In other
    // cases -1 leaves the line to the ordinary parse.
    auto* module = dynamic_cast<CLomar_Module*>(GetProgram().FindBlockContainingLine(header));
    if (module == nullptr || GetProgram().FindItemByLine(header) != nullptr)
        return -1;
    std::unique_ptr<CLomar_Routine> routine = BuildRoutine(header, lastInserted);
    if (!routine)
        return -1;
    // The pointer is taken before the routine moves into the module, which owns it from then on.
    // The hint goes out after that, so listeners find the routine in the model.
    CLomar_Routine* built = routine.get();
    module->AddRoutine(std::move(routine));
    NotifyItem(CHint::kInsert, HintOrigin::text, built, "");
    return built->GetLastLine();
}

void CKelvaneDoc::ParseAll(HintOrigin origin)
{
    // This check and the same one in ParseLines and ShiftLines hold back the control's reports
    // while the document writes through WriteOwnChange. Code that updates the model during such a
    // write has to call CLomarParser directly, and other changes pass as usual.
    if (!m_textFollower.IsReadingOwnChange())
        CInventorLomarDocument::ParseAll(origin);
}

void CKelvaneDoc::ParseLines(int line, HintOrigin origin)
{
    if (!m_textFollower.IsReadingOwnChange())
        CInventorLomarDocument::ParseLines(line, origin);
}

void CKelvaneDoc::ShiftLines(int line, int delta, HintOrigin origin)
{
    if (!m_textFollower.IsReadingOwnChange())
        CInventorLomarDocument::ShiftLines(line, delta, origin);
}

void CKelvaneDoc::InsertProgramText(int line, const std::string& text)
{
    // A text without any break gets CR LF so that it becomes a line of its own. A text with a
    // break anywhere goes in as given, so several lines have to bring their final break
    // themselves.
    const bool hasLineBreak = text.find_first_of("\r\n") != std::string::npos;
    try {
        com::ComError::check(SourceDocument().InsertText(0, line, BSTR::fromAnsi(hasLineBreak ? text : text + "\r\n")));
        UpdateModifiedFlag();
    } catch (const com::ComError& error) {
        TextControlError::Show(error);
        ParseAll(HintOrigin::document);
    }
}

void CKelvaneDoc::DeleteLines(int first, int last)
{
    try {
        com::ComError::check(SourceDocument().DeleteText(0, first, 0, last + 1));
    } catch (const com::ComError& error) {
        TextControlError::Show(error);
        ParseAll(HintOrigin::document);
    }
}

HRESULT CKelvaneDoc::DeleteProgramLine(int line)
{
    try {
        LONG lineCount = 0;
        com::ComError::check(SourceDocument().GetLineCount(&lineCount));
        LONG endColumn = 0;
        LONG endLine = line + 1;
        if (line >= lineCount - 1) {
            com::ComError::check(SourceDocument().GetLineLength(line, &endColumn));
            endLine = line;
        }
        const HRESULT result = SourceDocument().DeleteText(0, line, endColumn, endLine);
        com::ComError::check(result);
        UpdateModifiedFlag();
        return result;
    } catch (const com::ComError& error) {
        TextControlError::Show(error);
        ParseAll(HintOrigin::document);
        return error.Error();
    }
}

int CKelvaneDoc::CountTextOccurrences(const std::string& name)
{
    int count = 0;
    // An empty name would not move the search position forward, so it is answered before the loop.
    if (name.empty())
        return count;
    try {
        const BSTR text = BSTR::fromAnsi(name);
        LONG column = 0;
        LONG line = 0;
        for (;;) {
            VARIANT_BOOL found = VARIANT_FALSE;
            com::ComError::check(SourceDocument().FindText(text, column, line, TextpaneLib::searchForward, VARIANT_FALSE,
                                                   VARIANT_TRUE, &column, &line, &found));
            if (found == VARIANT_FALSE)
                break;
            ++count;
            // FindText leaves the position of the match in column and line. Stepping over the name
            // keeps the next search from finding the same match again.
            column += static_cast<LONG>(name.size());
        }
    } catch (const com::ComError& error) {
        TextControlError::Show(error);
    }
    return count;
}

// Candidates are taken in the reverse order of their discovery.
int CKelvaneDoc::DeleteUnusedRobtargets()
{
    if (!IsModelActive())
        return 0;
    // The names are collected first and deleted afterwards, because a deletion changes the list
    // that the index walks through.
    std::vector<std::string> unreferenced;
    const CLomar_Program& program = GetProgram();
    for (int index = 0; index < program.GetRobtargetCount(); ++index) {
        const std::string name = program.GetRobtargetAt(index)->GetName();
        if (program.CountPointReferences(name) == 0)
            unreferenced.insert(unreferenced.begin(), name);
    }
    int deleted = 0;
    for (const std::string& name : unreferenced) {
        // The declaration itself is one occurrence. A count of 2 means that the name also stands
        // somewhere the model counts no reference, a comment for example, and the robtarget is
        // kept.
        if (CountTextOccurrences(name) > 1)
            continue;
        DeleteItem(name, 0, HintOrigin::model, 0);
        ++deleted;
    }
    platform::PromptService::current().beep();
    return deleted;
}

void CKelvaneDoc::NotifyItem(int kind, HintOrigin origin, CLomar_Item* item, const std::string& moduleName)
{
    // The data sinks hear of a change before the base class passes it on. The item may be null, as
    // with the sync-all hint. Speed, zone and work object follow a select hint alone, while the
    // process window and the offset panel are refreshed on all kinds.
    fireRobtargetDataEvent(kind, item);
    CInventorLomarDocument::NotifyItem(kind, origin, item, moduleName);
    if (kind == CHint::kSelect)
        showSelectionInBars(item);
    showFirstSelectedMoveInProcessWindow();
    GetFrameLinks().bars->EnableOffsetPanel(GetSelectionCount() > 0 && !applicationIsReadOnly());
}

void CKelvaneDoc::UpdateViews(int hintNumber, CHint& hint)
{
    // While this flag is set the base class is bypassed, and views that are no text view do not
    // receive the hint.
    if (!m_bHintsToTextOnly) {
        CInventorLomarDocument::UpdateViews(hintNumber, hint);
        return;
    }
    // Walked on a copy, as the framework walks its views: a view may close views of the document as it updates.
    const std::vector<platform::app::CView*> views = GetViews();
    for (platform::app::CView* view : views)
        if (dynamic_cast<IKelvaneTextView*>(view))
            view->OnUpdate(nullptr, hintNumber, &hint);
}

void CKelvaneDoc::showSelectionInBars(const CLomar_Item* item)
{
    IFrameBars& bars = *GetFrameLinks().bars;
    // The type bits are tested before the cast. Anything but a movement gives null, which leaves
    // the jogging bar's entry as it was.
    const auto* move = item && (item->GetType() & LomarItemType::kMove) ? dynamic_cast<const CLomar_Move*>(item)
                                                                         : nullptr;
    // A movement with no work object of its own is shown under the entry "wobj0".
    if (IJoggingBar* bar = move ? bars.GetJoggingBar() : nullptr)
        bar->SelectComboEntry(move->GetWObj().empty() ? "wobj0" : move->GetWObj());
    bars.SelectSpeed(GetSelectionSpeed());
    bars.SelectZone(GetSelectionZone());
}

std::string CKelvaneDoc::GetSelectionSpeed() const
{
    return sharedSelectionText(&CLomar_Move::GetSpeed);
}

std::string CKelvaneDoc::GetSelectionZone() const
{
    return sharedSelectionText(&CLomar_Move::GetZone);
}

// An entry whose module, routine or movement is gone ends the walk with what was found so far.
std::string CKelvaneDoc::sharedSelectionText(std::string (CLomar_Move::*text)() const) const
{
    // Movements with v100 and v100 give v100; v100 and v200 give an empty text, as does an empty
    // selection. The found flag tells the first movement from an earlier one whose text was empty.
    std::string shared;
    bool found = false;
    for (int index = 0; index < GetSelectionCount(); ++index) {
        const CLomar_Move* move = FindSelectedMove(*GetSelectionAt(index));
        if (!move)
            break;
        if (found && (move->*text)() != shared)
            return {};
        shared = (move->*text)();
        found = true;
    }
    return shared;
}

void CKelvaneDoc::showFirstSelectedMoveInProcessWindow()
{
    IFrameBars& bars = *GetFrameLinks().bars;
    const CSelection* first = GetSelectionCount() > 0 ? GetSelectionAt(0) : nullptr;
    const CLomar_Move* move = first ? FindSelectedMove(*first) : nullptr;
    // With no movement selected the window gets an empty text and line -1 but keeps this document.
    // OnCloseDocument passes a null document instead, which unties the window.
    if (move)
        bars.SetProcessInstruction(GetParser().GetLine(move->GetLine()), move->GetLine(), this);
    else
        bars.SetProcessInstruction({}, -1, this);
}

// No change of the process window reaches a closed document.
void CKelvaneDoc::OnCloseDocument()
{
    // The window and the lock are let go while the document is still whole. The base call has to
    // stay last, since closing a document in MFC may delete it.
    GetFrameLinks().bars->SetProcessInstruction({}, 0, nullptr);
    m_brushTableLink.CloseProgram();
    LockFile(false);
    CInventorLomarDocument::OnCloseDocument();
}

// A sink's failure does not stop the change from reaching the views.
void CKelvaneDoc::fireRobtargetDataEvent(int kind, const CLomar_Item* item)
{
    const bool isRobtarget = item && item->GetType() == LomarItemType::kRobtarget;
    // The calls run over a copy, because a sink may advise or unadvise while it is being told,
    // which would upset a walk over the member. A sink removed during the round still gets this
    // event.
    const std::vector<IRobtargetDataEvents*> sinks = m_robtargetDataSinks;
    for (IRobtargetDataEvents* sink : sinks) {
        try {
            // Selection and sync-all events go out for any item, the other three for robtargets
            // alone. The name is read from the item, so a delete hint has to be sent while the
            // item still exists.
            if (kind == CHint::kSelect)
                sink->SelectionChanged();
            else if (kind == CHint::kSyncAll)
                sink->DocumentSynchronized();
            else if (kind == CHint::kInsert && isRobtarget)
                sink->RobtargetInserted(item->GetName());
            else if (kind == CHint::kDelete && isRobtarget)
                sink->RobtargetDeleted(item->GetName());
            else if (kind == CHint::kModify && isRobtarget)
                sink->RobtargetModified(item->GetName());
        } catch (const com::ComError&) {
        }
    }
}

std::string CKelvaneDoc::pointNameFormat(const std::string& routine) const
{
    return GetFrameLinks().editorSettings->GetPointNameFormat(routine);
}

void CKelvaneDoc::ReportUndefinedRobtarget(int line, const std::string& name)
{
    GetFrameLinks().outputWindow->AddSyntaxError(
        std::make_unique<COutputError>(COutputError{GetPathName(), "Warning", line + 1, "Undefined robtarget: " + name}),
        true);
}

void CKelvaneDoc::AdviseRobtargetDataEvents(IRobtargetDataEvents* sink)
{
    m_robtargetDataSinks.push_back(sink);
}

void CKelvaneDoc::UnadviseRobtargetDataEvents(IRobtargetDataEvents* sink)
{
    // Removes all entries of the sink. One that was advised twice is told twice until then, and a
    // single call ends both.
    std::erase(m_robtargetDataSinks, sink);
}

std::string CKelvaneDoc::GetWorkpieceListText() const
{
    return WorkpieceListText::GetWorkpieceListText(*this, GetProfileFolder("Workpiece"));
}

void CKelvaneDoc::LoadWorkpiecesFromText(const std::string& text)
{
    WorkpieceListText::LoadWorkpiecesFromText(*this, text, GetProfileFolder("Workpiece"));
}

void CKelvaneDoc::LoadToolModel(const std::string& name)
{
    // An empty name is ignored, so the present tool model stays.
    if (!name.empty())
        CInventorLomarDocument::LoadToolModel(WorkpieceListText::ResolvePath(name, GetProfileFolder("Tool")));
}

bool CKelvaneDoc::LoadLogfileDays()
{
    GetFrameLinks().editorSettings->SetLogfileDays(
        profileInt(logFilesSection, logfileDaysEntry, IEditorSettings::defaultLogfileDays));
    return true;
}

bool CKelvaneDoc::SaveLogfileDays(int days)
{
    auto* app = platform::app::AfxGetApp();
    return app && app->WriteProfileInt(logFilesSection, logfileDaysEntry, days);
}

void CKelvaneDoc::LoadEditorSettings()
{
    try {
        loadMarginType();
        loadTabSettings();
        LoadLogfileDays();
        LoadEditorOptions();
        LoadConveyorSpeed();
    } catch (const com::ComError& error) {
        TextControlError::Show(error);
        // A failing step ends the loading here: settings already applied remain, and the colours
        // are not touched.
        return;
    }
    IEditorSettings& settings = *GetFrameLinks().editorSettings;
    settings.ApplyEditorColors(m_textpane);
    settings.ApplySyntaxColors(m_textpane);
}

void CKelvaneDoc::loadMarginType()
{
    m_textpane.SetMarginType(profileInt("Margin\\", "MarginType", 1));
}

void CKelvaneDoc::loadTabSettings()
{
    m_textpane.SetTabSize(profileInt("Tabs\\", "TabSize", 2));
    m_textpane.SetKeepTabs(profileInt("Tabs\\", "KeepTabs", 0) != 0);
}

void CKelvaneDoc::LoadEditorOptions()
{
    com::ComError::check(SourceDocument().SetOptions(profileInt("Document\\", "Options", 1), 0));
}

LONG CKelvaneDoc::GetEditorOptions() const
{
    LONG options = 0;
    // The failure is not shown here but passes to the caller as a ComError, which also holds for
    // SaveEditorOptions.
    com::ComError::check(SourceDocument().GetOptions(&options));
    return options;
}

void CKelvaneDoc::SetEditorOptions(LONG options, LONG second)
{
    com::ComError::check(SourceDocument().SetOptions(options, second));
}

bool CKelvaneDoc::SaveMarginType()
{
    auto* app = platform::app::AfxGetApp();
    return app && app->WriteProfileInt("Margin\\", "MarginType", static_cast<int>(m_textpane.GetMarginType()));
}

bool CKelvaneDoc::SaveTabSettings()
{
    auto* app = platform::app::AfxGetApp();
    // KeepTabs is written after TabSize has succeeded, so true means that both entries are stored.
    return app && app->WriteProfileInt("Tabs\\", "TabSize", static_cast<int>(m_textpane.GetTabSize())) &&
           app->WriteProfileInt("Tabs\\", "KeepTabs", m_textpane.GetKeepTabs() ? 1 : 0);
}

bool CKelvaneDoc::SaveEditorOptions()
{
    auto* app = platform::app::AfxGetApp();
    return app && app->WriteProfileInt("Document\\", "Options", static_cast<int>(GetEditorOptions()));
}

void CKelvaneDoc::addOutputMessage(const std::string& text) const
{
    GetFrameLinks().outputWindow->AddMessage(text, false);
}

bool CKelvaneDoc::applicationIsReadOnly() const
{
    return GetFrameLinks().application->IsReadOnly();
}

void CKelvaneDoc::logFileAction(const std::string& path, const char* action)
{
    GetFrameLinks().changeLog->Log(path, action, "");
    addOutputMessage(std::string(action) + ": " + path + "\r\n");
}

int CKelvaneDoc::CheckSyntaxOfProgram(bool bOutputWindow)
{
    CSyntaxCheck check(programFolder(), *GetFrameLinks().outputWindow, *GetFrameLinks().bars);
    // The check gets the text from the control, so edits not yet saved are checked too. A failure
    // is handed back as a reason instead of being thrown into the check.
    const auto saveText = [this](const std::string& file, std::string& reason) {
        try {
            com::ComError::check(SourceDocument().SaveFile(com::fromPath(file)));
            return true;
        } catch (const com::ComError& error) {
            reason = error.what();
            return false;
        }
    };
    return check.CheckSyntaxOfProgram({CDocument::GetPathName(), withoutModifiedMark(GetTitle()), saveText},
                                      bOutputWindow);
}

void CKelvaneDoc::OnCheckSyntax()
{
    CheckSyntaxOfProgram(true);
}

void CKelvaneDoc::OnWorkobject()
{
    QWidget* parent = mainWindow();
    // The command works through functions instead of the document itself. The program is fetched
    // anew at each call, and an inserted text is parsed at once, so what the command reads next
    // already contains it.
    CWorkobjectCommand command(
        {[this]() -> CLomar_Program& { return GetProgram(); }, [this] { return GetLineCount(); },
         [this](int line, const std::string& text) {
             InsertProgramText(line, text);
             ParseAll(HintOrigin::document);
         }},
        [parent](const CLomar_Program& program) { return CDlgCreateWorkobject::Ask(program, parent); });
    command.OnWorkobject();
}

void CKelvaneDoc::OnEditMiror()
{
    QWidget* parent = mainWindow();
    CMirrorCommand command(programFolder(), [parent] { return CDlgMirror::Ask(parent); });
    // The operations library reads the program file itself.
    LockFile(false);
    command.OnEditMiror(CDocument::GetPathName());
    // Taken again for the document's own path, whatever the command's outcome; with locking
    // switched off this does nothing.
    LockFile(true);
}

std::filesystem::path CKelvaneDoc::programFolder() const
{
    // A folder set in m_programFolder takes precedence over the standard location.
    return m_programFolder.empty() ? platform::StandardLocations::programFolder() : m_programFolder;
}

bool CKelvaneDoc::DoSave(const std::string& path, bool bReplace)
{
    // Tested first, so that a save that is refused anyway runs no syntax check and asks nothing.
    if (applicationIsReadOnly())
        return false;
    // A result above 0 leads to the question, with No as the default button. Declining brings up
    // the output tab and ends the save before a file is touched.
    if (CheckSyntaxOfProgram(false) > 0) {
        const int answer = platform::PromptService::current().messageBox(
            "Syntax errors found, save anyway?", applicationTitle, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
        if (answer != IDYES) {
            GetFrameLinks().outputWindow->ShowOutputTab(0, true);
            return false;
        }
    }
    return CLomarDocument::DoSave(path, bReplace);
}

} // namespace kelvane
