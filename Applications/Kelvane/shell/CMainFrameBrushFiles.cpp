/*
 * Opens brush table and colour change files in their own editors, and gives the active program
 * further point editor windows. Whether the path comes from a dialog or from a caller, it ends in
 * one method, which first looks for the file among the open documents of every template and loads
 * it only when it is not found there. The editor is picked by resource id, both for existing files
 * and for new ones. The methods share no state but the application's template list. A failed open
 * is reported to the user and comes back as null.
 */
#include "Applications/Kelvane/shell/CMainFrame.h"

#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/shell/CKelvaneApp.h"
#include "Applications/Kelvane/shell/CommandTable.h"
#include "Platform/App/CDocManager.h"
#include "Platform/App/CDocument.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/App/CMultiDocTemplate.h"
#include "Platform/App/CView.h"
#include "Platform/App/FrameworkText.h"
#include "Platform/Ui/PromptService.h"

namespace kelvane {

namespace {

void showFrameworkMessage(UINT id, const std::string& caption)
{
    platform::PromptService::current().messageBox(platform::app::FrameworkText::text(id), caption,
                                                  MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

// The first template with this resource id wins. Null comes back when no template has it, so each
// caller must test the result before using it.
platform::app::CMultiDocTemplate* CMainFrame::templateOf(UINT resourceId) const
{
    for (platform::app::CMultiDocTemplate* docTemplate : m_app.GetTemplates())
        if (docTemplate->GetResourceId() == resourceId)
            return docTemplate;
    return nullptr;
}

platform::app::CDocument* CMainFrame::OpenBrushDocument(const std::string& path)
{
    return openEditorDocument(path, IDR_BRUSH_TABLE);
}

platform::app::CDocument* CMainFrame::OpenColorChangeDocument(const std::string& path)
{
    return openEditorDocument(path, IDR_COLOR_CHANGE);
}

// A file open in any window is brought up, a program text with a word that it cannot be opened twice. The
// document keeps the whole path, as programs do, so that a workspace finds it again from any folder.
platform::app::CDocument* CMainFrame::openEditorDocument(const std::string& path, UINT resourceId)
{
    // Made whole before the search, so that the comparison with open documents and the later load
    // work on the same text.
    const std::string wholePath = platform::app::CDocManager::FullPath(path);
    // The search covers every template, not just the one asked for. A .prg file open as a brush
    // table is therefore brought up there even when the colour change editor was requested, and no
    // second document is made for it.
    for (platform::app::CMultiDocTemplate* docTemplate : m_app.GetTemplates()) {
        platform::app::CDocument* open = nullptr;
        if (docTemplate->MatchDocType(wholePath, open) != platform::app::CMultiDocTemplate::yesAlreadyOpen)
            continue;
        // The message only informs. Control goes on to bring up the text window, and the program
        // document is returned, so a caller that asked for a brush table can receive a document of
        // another kind.
        if (dynamic_cast<CKelvaneDoc*>(open))
            platform::PromptService::current().messageBox("The file is already open in the text editor",
                                                          m_app.m_pszAppName, MB_OK);
        // A document may have no view, or its view no frame. In that case just the main window is
        // activated, and the document is still returned.
        if (!open->GetViews().empty())
            if (platform::app::CMDIChildWnd* frame = open->GetViews().front()->GetParentFrame())
                MDIActivate(frame);
        activateWindow();
        return open;
    }
    platform::app::CMultiDocTemplate* docTemplate = templateOf(resourceId);
    if (!docTemplate) {
        showFrameworkMessage(platform::app::AFX_IDP_FAILED_TO_OPEN_DOC, m_app.m_pszAppName);
        return nullptr;
    }
    // The load can fail and give null. The message is then shown here and the null is passed on,
    // so callers need not report it again.
    platform::app::CDocument* document = docTemplate->OpenDocumentFile(wholePath);
    if (!document)
        showOpenFailure(wholePath);
    return document;
}

// The failed command names the file, and why where the system says: the user may not have asked for it by name
// (a workspace, the command line).
void CMainFrame::showOpenFailure(const std::string& path) const
{
    std::string text = platform::app::FrameworkText::text(platform::app::AFX_IDP_COMMAND_FAILURE) + "\n" + path;
    // The reason is a third line, added only when there is one; otherwise the text ends with the
    // path.
    if (const std::string reason = platform::app::CDocManager::ReasonNotReadable(path); !reason.empty())
        text += "\n" + reason;
    platform::PromptService::current().messageBox(text, m_app.m_pszAppName, MB_OK | MB_ICONEXCLAMATION);
}

platform::app::CDocument* CMainFrame::OpenBrushFile()
{
    // Labels and patterns alternate between the bars. Both editors take the same patterns, *.prg
    // and *.mod, so the extension cannot tell the kinds apart and the command chosen decides the
    // editor.
    return openEditorFile("Brush Files", "Brushtable Files  (*.prg;*.mod)|*.prg;*.mod|||", IDR_BRUSH_TABLE);
}

platform::app::CDocument* CMainFrame::OpenColorChangeFile()
{
    return openEditorFile("Color Change Files", "Color Change Files (*.prg;*.mod)|*.prg;*.mod|||",
                          IDR_COLOR_CHANGE);
}

platform::app::CDocument* CMainFrame::openEditorFile(const char* title, const char* filter, UINT resourceId)
{
    platform::FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.initialFolder = m_app.GetDefaultDirectory();
    request.flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    const std::optional<std::string> path = platform::PromptService::current().openFileDialog(request);
    // A cancelled dialog gives no path and so null, the same result as a failed open.
    return path ? openEditorDocument(*path, resourceId) : nullptr;
}

void CMainFrame::newEditorDocument(UINT resourceId)
{
    // An empty path stands for a new document, so there is nothing to search for among the open
    // ones.
    if (platform::app::CMultiDocTemplate* docTemplate = templateOf(resourceId))
        docTemplate->OpenDocumentFile({});
}

void CMainFrame::OnNewBrushFile()
{
    newEditorDocument(IDR_BRUSH_TABLE);
}

void CMainFrame::OnNewColorChangeFile()
{
    newEditorDocument(IDR_COLOR_CHANGE);
}

void CMainFrame::OnOpenBrushFile()
{
    OpenBrushFile();
}

void CMainFrame::OnOpenColorChangeFile()
{
    OpenColorChangeFile();
}

// A further point editor window of the active program.
void CMainFrame::OnNewPointEditorWindow()
{
    // The cast gives null when no document is active or when the active one is not a program, and
    // the command then does nothing.
    auto* document = dynamic_cast<CKelvaneDoc*>(GetActiveDocument());
    platform::app::CMultiDocTemplate* docTemplate = templateOf(IDR_POINT_EDITOR);
    if (!document || !docTemplate)
        return;
    // The new frame is attached to the document that is already open, so all its windows show the
    // same program and the file is not read again.
    platform::app::CMDIChildWnd* frame = docTemplate->CreateNewFrame(document);
    if (!frame) {
        showFrameworkMessage(platform::app::AFX_IDP_COMMAND_FAILURE, m_app.m_pszAppName);
        return;
    }
    // Creating the frame is only the first half: this call gives its views their first update and,
    // with true, shows the window.
    docTemplate->InitialUpdateFrame(frame, document, true);
}

} // namespace kelvane
