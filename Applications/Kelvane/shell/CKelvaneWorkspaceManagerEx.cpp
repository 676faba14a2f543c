#include "Applications/Kelvane/shell/CKelvaneWorkspaceManagerEx.h"

#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/document/CBrushEditorDoc.h"
#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/scene/CLomarGraphicView.h"
#include "Applications/Kelvane/shell/CKelvaneApp.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Applications/Kelvane/shell/CWindowPlacement.h"
#include "Applications/Kelvane/shell/WorkspaceTransformText.h"
#include "Platform/App/CCmdUI.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/App/CMultiDocTemplate.h"
#include "Platform/App/CRecentFileList.h"
#include "Platform/Files/SafeSave.h"
#include "Platform/Files/WholeFile.h"
#include "Platform/Text/NumberText.h"
#include "Platform/Ui/PromptService.h"

#include <QMdiArea>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

namespace kelvane {

namespace {

constexpr char kPattern[] = "*.wsp";
constexpr char kErrorCaption[] = "Error";
constexpr char kNoNamedDocument[] = "Can't save a workspace without named documents";
constexpr char kNotWritten[] = "The workspace could not be saved as \"%s\".";
constexpr char kNotRead[] = "The workspace \"%s\" could not be read.";
constexpr char kGraphicView[] = "Graphic";
constexpr char kDocumentView[] = "Document";
constexpr double kDefaultScale = 100.0;
// The manager's own part of the profile.
constexpr char kRecentSection[] = "v2.0\\Recent Workspaces";
constexpr char kRecentEntry[] = "Workspace%d";
constexpr int kRecentDisplayLength = 60;
constexpr char kLastRunSection[] = "v2.0\\Last Run";
constexpr char kLastRunEntry[] = "Workspace";

QString key(const char* format, int number)
{
    return QString::fromStdString(platform::NumberText::format(format, number));
}

std::string text(const QSettings& entry, const QString& name)
{
    return entry.value(name).toString().toStdString();
}

void setText(QSettings& entry, const QString& name, const std::string& value)
{
    entry.setValue(name, QString::fromStdString(value));
}

// A name the scene gives a workpiece is its file followed by " (n)"; the file is what reopens it.
std::string workpieceFileOfName(const std::string& name)
{
    const std::size_t open = name.rfind(" (");
    return open == std::string::npos || name.back() != ')' ? name : name.substr(0, open);
}

// A count read from the file is bounded by the values the entry holds, so that a damaged file cannot make
// the restore run on for a count it never stored.
int boundedCount(const QSettings& entry, const QString& name)
{
    int count = 0;
    if (!platform::NumberText::parseInt(text(entry, name), count))
        return 0;
    return std::clamp(count, 0, static_cast<int>(entry.childKeys().size()));
}

std::vector<platform::app::CMDIChildWnd*> framesInCreationOrder(CMainFrame& frame)
{
    std::vector<platform::app::CMDIChildWnd*> frames;
    for (QMdiSubWindow* window : frame.mdiArea()->subWindowList(QMdiArea::CreationOrder))
        if (auto* child = dynamic_cast<platform::app::CMDIChildWnd*>(window))
            frames.push_back(child);
    return frames;
}

void showError(const std::string& message)
{
    platform::PromptService::current().messageBox(message, kErrorCaption, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

CKelvaneWorkspaceManagerEx::CKelvaneWorkspaceManagerEx(CKelvaneApp& app)
    : m_app(app),
      m_recentWorkspaces(std::make_unique<platform::app::CRecentFileList>(
          ID_WORKSPACE_MRU_FIRST, kRecentSection, kRecentEntry,
          std::clamp(app.m_nMruMaxWorkspace, 0, kMaxRecentWorkspaces), kRecentDisplayLength))
{
    m_recentWorkspaces->ReadList();
}

CKelvaneWorkspaceManagerEx::~CKelvaneWorkspaceManagerEx() = default;

void CKelvaneWorkspaceManagerEx::OnWorkspaceOpen()
{
    std::string file;
    if (PromptWorkspaceFileName(file, false))
        OpenWorkspace(file);
}

void CKelvaneWorkspaceManagerEx::OnWorkspaceSave()
{
    if (m_strWorkspaceFile.empty())
        OnWorkspaceSaveTo();
    else
        SaveWorkspaceAs(m_strWorkspaceFile);
}

void CKelvaneWorkspaceManagerEx::OnWorkspaceSaveTo()
{
    std::string file;
    if (PromptWorkspaceFileName(file, true))
        SaveWorkspaceAs(file);
}

void CKelvaneWorkspaceManagerEx::OnWorkspaceClose()
{
    CloseWorkspace();
}

void CKelvaneWorkspaceManagerEx::OnOpenRecentWorkspace(UINT id)
{
    const int index = static_cast<int>(id - ID_WORKSPACE_MRU_FIRST);
    if (index < 0 || index >= m_recentWorkspaces->count())
        return;
    // A copy: opening the workspace reorders the list.
    const std::string file = (*m_recentWorkspaces)[index];
    if (OpenWorkspace(file) || std::filesystem::is_regular_file(file))
        return;
    m_recentWorkspaces->Remove(index);
    m_recentWorkspaces->WriteList();
}

void CKelvaneWorkspaceManagerEx::OnUpdateRecentWorkspace(platform::app::CCmdUI& ui)
{
    ui.Enable(m_recentWorkspaces->GetSize() > 0);
    m_recentWorkspaces->UpdateMenu(&ui);
}

// Written at once: the list is the profile's as soon as it changes.
void CKelvaneWorkspaceManagerEx::addRecent(const std::string& file)
{
    std::error_code error;
    m_recentWorkspaces->Add(std::filesystem::absolute(file, error).lexically_normal().string());
    m_recentWorkspaces->WriteList();
}

bool CKelvaneWorkspaceManagerEx::PromptWorkspaceFileName(std::string& name, bool save)
{
    const std::string pattern = kPattern;
    platform::FileDialogRequest request;
    request.title = save ? "Save Workspace" : "Open Workspace";
    request.initialFolder = m_app.GetDefaultDirectory();
    request.defaultExtension = pattern.size() > 2 ? pattern.substr(2) : std::string();
    request.filter = platform::NumberText::format("%s (%s)", "Workspaces", kPattern) + "|" + pattern + "|" +
                     platform::NumberText::format("%s (%s)", "All Files", "*.*") + "|*.*||";
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | (save ? 0 : OFN_FILEMUSTEXIST);
    platform::PromptService& prompts = platform::PromptService::current();
    const std::optional<std::string> chosen = save ? prompts.saveFileDialog(request) : prompts.openFileDialog(request);
    if (!chosen)
        return false;
    name = *chosen;
    return true;
}

bool CKelvaneWorkspaceManagerEx::hasNamedDocument() const
{
    for (const platform::app::CMultiDocTemplate* docTemplate : m_app.GetTemplates())
        for (const platform::app::CDocument* document : docTemplate->GetDocuments())
            if (!document->GetPathName().empty())
                return true;
    return false;
}

bool CKelvaneWorkspaceManagerEx::SaveWorkspaceAs(const std::string& file)
{
    if (!hasNamedDocument()) {
        showError(kNoNamedDocument);
        return false;
    }
    // The text is put together first and then replaces the workspace in one step, so that a failed save
    // keeps the older workspace whole.
    const std::optional<std::string> workspace = workspaceText();
    if (std::string reason; !workspace || !platform::SafeSave::write(file, *workspace, &reason)) {
        showError(platform::NumberText::format(kNotWritten, file.c_str()) + (reason.empty() ? "" : "\n" + reason));
        return false;
    }
    m_strWorkspaceFile = file;
    addRecent(file);
    return true;
}

std::optional<std::string> CKelvaneWorkspaceManagerEx::workspaceText() const
{
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return std::nullopt;
    const QString draft = scratch.filePath(QStringLiteral("workspace.ini"));
    {
        QSettings workspace(draft, QSettings::IniFormat);
        writeWorkspaceGroups(workspace);
        workspace.sync();
        if (workspace.status() != QSettings::NoError)
            return std::nullopt;
    }
    return platform::readWholeFile(draft.toStdString());
}

void CKelvaneWorkspaceManagerEx::writeWorkspaceGroups(QSettings& workspace) const
{
    CWindowPlacement placement;
    placement.Store(m_app.mainFrame());
    setText(workspace, QStringLiteral("MainFrame/Placement"), placement.text());
    std::map<const platform::app::CDocument*, int> numbers;
    for (const platform::app::CMultiDocTemplate* docTemplate : m_app.GetTemplates())
        for (const platform::app::CDocument* document : docTemplate->GetDocuments()) {
            if (document->GetPathName().empty())
                continue;
            const int number = static_cast<int>(numbers.size()) + 1;
            numbers[document] = number;
            workspace.beginGroup(key("Document%i", number));
            setText(workspace, QStringLiteral("PathName"), document->GetPathName());
            workspace.setValue(QStringLiteral("Template"), docTemplate->GetResourceId());
            SaveDocumentSettings(workspace, *document);
            workspace.endGroup();
        }
    int frameNumber = 0;
    for (platform::app::CMDIChildWnd* frame : framesInCreationOrder(*m_app.mainFrame())) {
        const auto found = numbers.find(frame->GetActiveDocument());
        if (found == numbers.end())
            continue;
        workspace.beginGroup(key("Frame%i", ++frameNumber));
        workspace.setValue(QStringLiteral("Document"), found->second);
        auto* graphicView = dynamic_cast<CLomarGraphicView*>(frame->GetActiveView());
        setText(workspace, QStringLiteral("View"), graphicView ? kGraphicView : kDocumentView);
        if (graphicView)
            SaveGraphicView(workspace, *graphicView);
        workspace.endGroup();
    }
}

// Without a named document there is nothing to bring back: an older run's windows are forgotten as well.
void CKelvaneWorkspaceManagerEx::SaveLastRun()
{
    const std::optional<std::string> workspace = hasNamedDocument() ? workspaceText() : std::string();
    if (workspace)
        m_app.WriteProfileString(kLastRunSection, kLastRunEntry, *workspace);
}

void CKelvaneWorkspaceManagerEx::RestoreLastRun()
{
    const std::string lastRun = m_app.GetProfileString(kLastRunSection, kLastRunEntry, {});
    QTemporaryDir scratch;
    if (lastRun.empty() || !scratch.isValid())
        return;
    const QString file = scratch.filePath(QStringLiteral("lastrun.ini"));
    if (!platform::SafeSave::write(file.toStdString(), lastRun))
        return;
    QSettings workspace(file, QSettings::IniFormat);
    if (workspace.status() != QSettings::NoError)
        return;
    restoreFrames(workspace);
    attachPendingBrushTables();
}

void CKelvaneWorkspaceManagerEx::SaveDocumentSettings(QSettings& entry, const platform::app::CDocument& document)
{
    const auto* program = dynamic_cast<const CKelvaneDoc*>(&document);
    if (program == nullptr)
        return;
    const int count = program->GetWorkpieceCount();
    entry.setValue(QStringLiteral("Workpieces"), QString::number(count));
    for (int number = 1; number <= count; ++number) {
        const std::string name = program->GetWorkpieceName(number - 1);
        setText(entry, key("WorkpieceFile%i", number), workpieceFileOfName(name));
        const std::unique_ptr<kvmath::CTransformationMatrix> transform = program->GetWorkpieceTransform(name);
        if (!transform)
            continue;
        setText(entry, key("WorkpieceTransform%i", number), WorkspaceTransformText::Write(*transform));
        setText(entry, key("WorkpieceScale%i", number),
                platform::NumberText::format("%G", program->GetWorkpieceScale(name)));
    }
    if (!program->m_strToolFile.empty())
        setText(entry, QStringLiteral("Tool"), program->m_strToolFile);
    entry.setValue(QStringLiteral("MachineType"), QString::number(program->m_nMachineType));
    if (const CBrushEditorDoc* brushTable = program->GetBrushTable(); brushTable && !brushTable->GetPathName().empty())
        setText(entry, QStringLiteral("BrushFile"), brushTable->GetPathName());
}

// Workpiece i's transform and scale belong to the workpiece the file of entry i gave, whatever name the scene
// gives it now; a file that no longer opens takes its values with it.
void CKelvaneWorkspaceManagerEx::LoadDocumentSettings(const QSettings& entry, CKelvaneDoc& document)
{
    const int count = boundedCount(entry, QStringLiteral("Workpieces"));
    for (int number = 1; number <= count; ++number) {
        const std::string file = text(entry, key("WorkpieceFile%i", number));
        if (file.empty() || document.AddWorkpiece(file) != 1)
            continue;
        const std::string name = document.GetWorkpieceName(document.GetWorkpieceCount() - 1);
        if (const auto transform = WorkspaceTransformText::Read(text(entry, key("WorkpieceTransform%i", number))))
            document.SetWorkpieceTransform(name, *transform);
        const std::string scaleText = text(entry, key("WorkpieceScale%i", number));
        double scale = 0;
        if (!scaleText.empty() && platform::NumberText::parseDouble(scaleText, scale))
            document.SetWorkpieceScale(name, scale == 0 ? kDefaultScale : scale);
    }
    const std::string tool = text(entry, QStringLiteral("Tool"));
    if (!tool.empty())
        document.LoadToolModel(tool);
    int machineType = 0;
    if (platform::NumberText::parseInt(text(entry, QStringLiteral("MachineType")), machineType) &&
        machineType != document.m_nMachineType) {
        document.m_nMachineType = machineType;
        // The scene draws the machine of the type it was built with.
        document.RebuildProgramNode();
    }
    const std::string brushFile = text(entry, QStringLiteral("BrushFile"));
    if (!brushFile.empty())
        m_pendingBrushTables.push_back({document.GetPathName(), brushFile});
}

// The camera is stored in its perspective form; an orthographic one is switched for the moment it is read.
void CKelvaneWorkspaceManagerEx::SaveGraphicView(QSettings& entry, CLomarGraphicView& view)
{
    const bool perspective = view.IsPerspectiveCamera();
    if (!perspective)
        view.ToggleCameraType();
    setText(entry, QStringLiteral("CameraTransformation"), view.GetCameraPosText());
    if (!perspective)
        view.ToggleCameraType();
    entry.setValue(QStringLiteral("CameraPerspective"), QString::number(perspective ? 1 : 0));
    entry.setValue(QStringLiteral("ViewInEditMode"), QString::number(view.IvfIsViewing() ? 0 : 1));
}

void CKelvaneWorkspaceManagerEx::LoadGraphicView(const QSettings& entry, CLomarGraphicView& view)
{
    const std::string camera = text(entry, QStringLiteral("CameraTransformation"));
    if (!camera.empty())
        view.SetCameraPosText(camera);
    int value = 0;
    if (platform::NumberText::parseInt(text(entry, QStringLiteral("CameraPerspective")), value) && value == 0 &&
        view.IsPerspectiveCamera())
        view.ToggleCameraType();
    if (!platform::NumberText::parseInt(text(entry, QStringLiteral("ViewInEditMode")), value))
        return;
    if (value != 0)
        view.IvfViewmodesSelectionmode();
    else
        view.IvfViewmodesViewingmode();
}

bool CKelvaneWorkspaceManagerEx::OpenWorkspace(const std::string& file)
{
    QSettings workspace(QString::fromStdString(file), QSettings::IniFormat);
    if (!std::filesystem::is_regular_file(file) || workspace.status() != QSettings::NoError) {
        showError(platform::NumberText::format(kNotRead, file.c_str()));
        return false;
    }
    if (!CloseWorkspace())
        return false;
    m_strWorkspaceFile = file;
    addRecent(file);
    restoreMainFrame(workspace);
    restoreFrames(workspace);
    attachPendingBrushTables();
    return true;
}

// A fixed frame (F switch) keeps its place.
void CKelvaneWorkspaceManagerEx::restoreMainFrame(const QSettings& workspace)
{
    CWindowPlacement placement;
    if (!m_app.m_bFixedFrame && placement.parse(text(workspace, QStringLiteral("MainFrame/Placement"))))
        placement.Restore(m_app.mainFrame());
}

// Each document opens in the window its template gives it; the graphic windows recorded with it follow.
// A document that no longer opens has told the user why; its windows are left out.
void CKelvaneWorkspaceManagerEx::restoreFrames(QSettings& workspace)
{
    const QStringList groups = workspace.childGroups();
    std::map<int, platform::app::CDocument*> documents;
    for (int number = 1; groups.contains(key("Document%i", number)); ++number) {
        workspace.beginGroup(key("Document%i", number));
        const std::string path = text(workspace, QStringLiteral("PathName"));
        const UINT templateId = workspace.value(QStringLiteral("Template")).toUInt();
        platform::app::CDocument* document = path.empty() ? nullptr : reopenDocument(path, templateId);
        if (auto* program = dynamic_cast<CKelvaneDoc*>(document))
            LoadDocumentSettings(workspace, *program);
        workspace.endGroup();
        if (document)
            documents[number] = document;
    }
    for (int number = 1; groups.contains(key("Frame%i", number)); ++number) {
        workspace.beginGroup(key("Frame%i", number));
        const auto found = documents.find(workspace.value(QStringLiteral("Document")).toInt());
        auto* program = found == documents.end() ? nullptr : dynamic_cast<CKelvaneDoc*>(found->second);
        if (program && text(workspace, QStringLiteral("View")) == kGraphicView)
            if (platform::app::CMDIChildWnd* frame = m_app.OpenGraphicWindow(*program))
                if (auto* view = dynamic_cast<CLomarGraphicView*>(frame->GetActiveView()))
                    LoadGraphicView(workspace, *view);
        workspace.endGroup();
    }
}

// A brush table or colour-change file opens in its own template's window; a program the application's way
// (which may take the empty start document).
platform::app::CDocument* CKelvaneWorkspaceManagerEx::reopenDocument(const std::string& path, UINT templateId)
{
    const std::vector<platform::app::CMultiDocTemplate*> templates = m_app.GetTemplates();
    for (platform::app::CMultiDocTemplate* docTemplate : templates)
        if (docTemplate != templates.front() && docTemplate->GetResourceId() == templateId)
            return docTemplate->OpenDocumentFile(path);
    return m_app.OpenDocumentFile(path);
}

// Each brush table goes to the program of the same path, whatever order the documents opened in; a program
// that did not open again takes its brush table with it.
void CKelvaneWorkspaceManagerEx::attachPendingBrushTables()
{
    for (const PendingBrushTable& pending : std::exchange(m_pendingBrushTables, {}))
        if (CKelvaneDoc* program = programOfPath(pending.document))
            program->AttachBrushTable(pending.brushFile);
}

// The path compared as it stands: the document was opened under the name the workspace gave.
CKelvaneDoc* CKelvaneWorkspaceManagerEx::programOfPath(const std::string& path) const
{
    for (const platform::app::CMultiDocTemplate* docTemplate : m_app.GetTemplates())
        for (platform::app::CDocument* document : docTemplate->GetDocuments())
            if (auto* program = dynamic_cast<CKelvaneDoc*>(document); program && program->GetPathName() == path)
                return program;
    return nullptr;
}

bool CKelvaneWorkspaceManagerEx::CloseWorkspace()
{
    if (!m_app.SaveAllModified())
        return false;
    m_app.CloseAllDocuments(false);
    m_strWorkspaceFile.clear();
    return true;
}

} // namespace kelvane
