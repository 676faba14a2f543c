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
#include "Platform/App/CDocManager.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/App/CMultiDocTemplate.h"
#include "Platform/App/CRecentFileList.h"
#include "Platform/Files/SafeSave.h"
#include "Platform/Text/NumberText.h"
#include "Platform/Ui/PromptService.h"

#include <QMdiArea>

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

// A name the scene gives a workpiece is its file followed by " (n)"; the file is what reopens it.
std::string workpieceFileOfName(const std::string& name)
{
    const std::size_t open = name.rfind(" (");
    return open == std::string::npos || name.back() != ')' ? name : name.substr(0, open);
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
    m_recentWorkspaces->Add(platform::app::CDocManager::FullPath(file));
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
    const std::optional<std::string> workspace = workspaceContent().Text();
    if (std::string reason; !workspace || !platform::SafeSave::write(file, *workspace, &reason)) {
        showError(platform::NumberText::format(kNotWritten, file.c_str()) + (reason.empty() ? "" : "\n" + reason));
        return false;
    }
    m_strWorkspaceFile = file;
    addRecent(file);
    return true;
}

WorkspaceContent CKelvaneWorkspaceManagerEx::workspaceContent() const
{
    WorkspaceContent workspace;
    CWindowPlacement placement;
    placement.Store(m_app.mainFrame());
    workspace.placement = placement.text();
    std::map<const platform::app::CDocument*, int> numbers;
    for (const platform::app::CMultiDocTemplate* docTemplate : m_app.GetTemplates())
        for (const platform::app::CDocument* document : docTemplate->GetDocuments()) {
            if (document->GetPathName().empty())
                continue;
            numbers[document] = static_cast<int>(numbers.size()) + 1;
            WorkspaceContent::Document& entry = workspace.documents.emplace_back();
            entry.pathName = document->GetPathName();
            entry.templateId = docTemplate->GetResourceId();
            SaveDocumentSettings(entry, *document);
        }
    for (platform::app::CMDIChildWnd* frame : framesInCreationOrder(*m_app.mainFrame())) {
        const auto found = numbers.find(frame->GetActiveDocument());
        if (found == numbers.end())
            continue;
        WorkspaceContent::Frame& entry = workspace.frames.emplace_back();
        entry.document = found->second;
        auto* graphicView = dynamic_cast<CLomarGraphicView*>(frame->GetActiveView());
        entry.view = graphicView ? kGraphicView : kDocumentView;
        if (graphicView)
            SaveGraphicView(entry, *graphicView);
    }
    return workspace;
}

// Without a named document there is nothing to bring back: an older run's windows are forgotten as well.
void CKelvaneWorkspaceManagerEx::SaveLastRun()
{
    const std::optional<std::string> workspace = hasNamedDocument() ? workspaceContent().Text() : std::string();
    if (workspace)
        m_app.WriteProfileString(kLastRunSection, kLastRunEntry, *workspace);
}

void CKelvaneWorkspaceManagerEx::RestoreLastRun()
{
    const std::string lastRun = m_app.GetProfileString(kLastRunSection, kLastRunEntry, {});
    if (lastRun.empty())
        return;
    const std::optional<WorkspaceContent> workspace = WorkspaceContent::ReadText(lastRun);
    if (!workspace)
        return;
    restoreFrames(*workspace);
    attachPendingBrushTables();
}

void CKelvaneWorkspaceManagerEx::SaveDocumentSettings(WorkspaceContent::Document& entry,
                                                      const platform::app::CDocument& document)
{
    const auto* program = dynamic_cast<const CKelvaneDoc*>(&document);
    if (program == nullptr)
        return;
    entry.isProgram = true;
    for (int index = 0, count = program->GetWorkpieceCount(); index < count; ++index) {
        const std::string name = program->GetWorkpieceName(index);
        WorkspaceContent::Workpiece& workpiece = entry.workpieces.emplace_back();
        workpiece.file = workpieceFileOfName(name);
        const std::unique_ptr<kvmath::CTransformationMatrix> transform = program->GetWorkpieceTransform(name);
        if (!transform)
            continue;
        workpiece.transform = WorkspaceTransformText::Write(*transform);
        workpiece.scale = platform::NumberText::format("%G", program->GetWorkpieceScale(name));
    }
    entry.tool = program->m_strToolFile;
    entry.machineType = std::to_string(program->m_nMachineType);
    if (const CBrushEditorDoc* brushTable = program->GetBrushTable())
        entry.brushFile = brushTable->GetPathName();
}

// Workpiece i's transform and scale belong to the workpiece the file of entry i gave, whatever name the scene
// gives it now; a file that no longer opens takes its values with it.
void CKelvaneWorkspaceManagerEx::LoadDocumentSettings(const WorkspaceContent::Document& entry, CKelvaneDoc& document)
{
    for (const WorkspaceContent::Workpiece& workpiece : entry.workpieces) {
        if (workpiece.file.empty() || document.AddWorkpiece(workpiece.file) != 1)
            continue;
        const std::string name = document.GetWorkpieceName(document.GetWorkpieceCount() - 1);
        if (const auto transform = WorkspaceTransformText::Read(workpiece.transform))
            document.SetWorkpieceTransform(name, *transform);
        double scale = 0;
        if (!workpiece.scale.empty() && platform::NumberText::parseDouble(workpiece.scale, scale))
            document.SetWorkpieceScale(name, scale == 0 ? kDefaultScale : scale);
    }
    if (!entry.tool.empty())
        document.LoadToolModel(entry.tool);
    int machineType = 0;
    if (platform::NumberText::parseInt(entry.machineType, machineType) && machineType != document.m_nMachineType) {
        document.m_nMachineType = machineType;
        // The scene draws the machine of the type it was built with.
        document.RebuildProgramNode();
    }
    if (!entry.brushFile.empty())
        m_pendingBrushTables.push_back({document.GetPathName(), entry.brushFile});
}

// The camera is stored in its perspective form; an orthographic one is switched for the moment it is read.
void CKelvaneWorkspaceManagerEx::SaveGraphicView(WorkspaceContent::Frame& entry, CLomarGraphicView& view)
{
    const bool perspective = view.IsPerspectiveCamera();
    if (!perspective)
        view.ToggleCameraType();
    entry.cameraTransformation = view.GetCameraPosText();
    if (!perspective)
        view.ToggleCameraType();
    entry.cameraPerspective = perspective ? "1" : "0";
    entry.viewInEditMode = view.IvfIsViewing() ? "0" : "1";
}

void CKelvaneWorkspaceManagerEx::LoadGraphicView(const WorkspaceContent::Frame& entry, CLomarGraphicView& view)
{
    if (!entry.cameraTransformation.empty())
        view.SetCameraPosText(entry.cameraTransformation);
    int value = 0;
    if (platform::NumberText::parseInt(entry.cameraPerspective, value) && value == 0 && view.IsPerspectiveCamera())
        view.ToggleCameraType();
    if (!platform::NumberText::parseInt(entry.viewInEditMode, value))
        return;
    if (value != 0)
        view.IvfViewmodesSelectionmode();
    else
        view.IvfViewmodesViewingmode();
}

bool CKelvaneWorkspaceManagerEx::OpenWorkspace(const std::string& file)
{
    const std::optional<WorkspaceContent> workspace = WorkspaceContent::ReadFile(file);
    if (!workspace) {
        showError(platform::NumberText::format(kNotRead, file.c_str()));
        return false;
    }
    if (!CloseWorkspace())
        return false;
    m_strWorkspaceFile = file;
    addRecent(file);
    restoreMainFrame(*workspace);
    restoreFrames(*workspace);
    attachPendingBrushTables();
    return true;
}

// A fixed frame (F switch) keeps its place.
void CKelvaneWorkspaceManagerEx::restoreMainFrame(const WorkspaceContent& workspace)
{
    CWindowPlacement placement;
    if (!m_app.m_bFixedFrame && placement.parse(workspace.placement))
        placement.Restore(m_app.mainFrame());
}

// Each document opens in the window its template gives it; the graphic windows recorded with it follow.
// A document that no longer opens has told the user why; its windows are left out.
void CKelvaneWorkspaceManagerEx::restoreFrames(const WorkspaceContent& workspace)
{
    // By the numbers the frames give them: the first document is number 1.
    std::map<int, platform::app::CDocument*> documents;
    int number = 0;
    for (const WorkspaceContent::Document& entry : workspace.documents) {
        ++number;
        platform::app::CDocument* document =
            entry.pathName.empty() ? nullptr : reopenDocument(entry.pathName, entry.templateId);
        if (!document)
            m_notReopened.insert(entry.pathName);
        if (auto* program = dynamic_cast<CKelvaneDoc*>(document))
            LoadDocumentSettings(entry, *program);
        if (document)
            documents[number] = document;
    }
    for (const WorkspaceContent::Frame& entry : workspace.frames) {
        const auto found = documents.find(entry.document);
        auto* program = found == documents.end() ? nullptr : dynamic_cast<CKelvaneDoc*>(found->second);
        if (program && entry.view == kGraphicView)
            if (platform::app::CMDIChildWnd* frame = m_app.OpenGraphicWindow(*program))
                if (auto* view = dynamic_cast<CLomarGraphicView*>(frame->GetActiveView()))
                    LoadGraphicView(entry, *view);
    }
}

// A brush table or colour-change file opens in its own window, as File > Open Brushfile opens it, which names a
// file that does not open; a program the application's way (which may take the empty start document).
platform::app::CDocument* CKelvaneWorkspaceManagerEx::reopenDocument(const std::string& path, UINT templateId)
{
    if (templateId == IDR_BRUSH_TABLE)
        return m_app.mainFrame()->OpenBrushDocument(path);
    if (templateId == IDR_COLOR_CHANGE)
        return m_app.mainFrame()->OpenColorChangeDocument(path);
    const std::vector<platform::app::CMultiDocTemplate*> templates = m_app.GetTemplates();
    for (platform::app::CMultiDocTemplate* docTemplate : templates)
        if (docTemplate != templates.front() && docTemplate->GetResourceId() == templateId)
            return docTemplate->OpenDocumentFile(path);
    return m_app.OpenDocumentFile(path);
}

// Each brush table goes to the program of the same path, whatever order the documents opened in; a program
// that did not open again takes its brush table with it, and a brush table that did not, told once already,
// is not tried again.
void CKelvaneWorkspaceManagerEx::attachPendingBrushTables()
{
    for (const PendingBrushTable& pending : std::exchange(m_pendingBrushTables, {}))
        if (CKelvaneDoc* program = programOfPath(pending.document); program && !m_notReopened.count(pending.brushFile))
            program->AttachBrushTable(pending.brushFile);
    m_notReopened.clear();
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
