/*
 * Keeps the views of one body of data in step and carries that data through new, open, save and
 * close. The link to a view is held on both sides, in m_views and in the view's m_pDocument, so
 * code that changes one must change the other. Saves meet in DoSave, which writes through the
 * virtual OnSaveDocument. OnCloseDocument asks nothing itself: a caller that must not lose changes
 * runs SaveModified first.
 */
#include "Platform/App/CDocument.h"

#include "Platform/App/CMDIChildWnd.h"
#include "Platform/App/CMultiDocTemplate.h"
#include "Platform/App/CView.h"
#include "Platform/App/CWinApp.h"
#include "Platform/App/CommandIds.h"
#include "Platform/App/FrameworkText.h"
#include "Platform/Ui/PromptService.h"

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace platform::app {

CDocument::CDocument()
{
    addCommand(ID_FILE_SAVE, [this] { OnFileSave(); });
    addCommand(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    addCommand(ID_FILE_CLOSE, [this] { OnFileClose(); });
}

// Views may outlive the document by a moment (their frames are deleted later): they must not reach back.
CDocument::~CDocument()
{
    for (CView* view : m_views)
        view->m_pDocument = nullptr;
}

void CDocument::AddView(CView* pView)
{
    // Null and repeated views are ignored, so a view gets one OnUpdate per change.
    if (!pView || std::find(m_views.begin(), m_views.end(), pView) != m_views.end())
        return;
    m_views.push_back(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView)
{
    // The pointer is only compared until it is found, so a null or unknown view changes nothing.
    const auto found = std::find(m_views.begin(), m_views.end(), pView);
    if (found == m_views.end())
        return;
    m_views.erase(found);
    pView->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* pSender, long lHint, CObject* pHint)
{
    // A view may close views of the document while it updates: walk a copy and skip the ones gone.
    const std::vector<CView*> views = m_views;
    for (CView* view : views)
        if (view != pSender && std::find(m_views.begin(), m_views.end(), view) != m_views.end())
            view->OnUpdate(pSender, lHint, pHint);
}

void CDocument::SetModifiedFlag(bool bModified)
{
    m_bModified = bModified;
}

void CDocument::SetPathName(const std::string& path, bool bAddToMRU)
{
    m_strPathName = path;
    SetTitle(std::filesystem::path(path).filename().string());
    if (bAddToMRU)
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(path);
}

void CDocument::SetTitle(const std::string& title)
{
    m_strTitle = title;
    updateFrameTitles();
}

std::vector<CMDIChildWnd*> CDocument::GetFrames() const
{
    std::vector<CMDIChildWnd*> frames;
    for (CView* view : m_views) {
        CMDIChildWnd* frame = view->GetParentFrame();
        // The order of first appearance matters, since a frame's title number is its position
        // here: views in frames A, A, B number A as 1 and B as 2.
        if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    }
    return frames;
}

bool CDocument::OnNewDocument()
{
    DeleteContents();
    // Without a path, the next Save asks for a name. The title stays, because the template sets it
    // before this call.
    m_strPathName.clear();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const std::string& path)
{
    DeleteContents();
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const std::string& path)
{
    return false;
}

void CDocument::OnCloseDocument()
{
    // The loop needs the copy GetFrames returns, as each closing frame takes its views out of
    // m_views. The frames' closing flag also keeps closeEvent from calling this function again.
    for (CMDIChildWnd* frame : GetFrames())
        frame->closeWithoutAsking();
    DeleteContents();
    if (m_pDocTemplate) {
        // The document ends when this function returns; nothing of it is touched after this line.
        const std::unique_ptr<CDocument> self = m_pDocTemplate->RemoveDocument(this);
    }
}

void CDocument::DeleteContents()
{
}

bool CDocument::SaveModified()
{
    if (!IsModified())
        return true;
    // A new document is named by its title without the marks its windows show ("Brush1", not "Brush1 *").
    const std::string name = m_strPathName.empty() ? titleForFileName() : m_strPathName;
    const int answer = PromptService::current().messageBox(FrameworkText::format(AFX_IDP_ASK_TO_SAVE, name),
                                                           AfxGetApp() ? AfxGetApp()->m_pszAppName : std::string(),
                                                           MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    if (answer == IDCANCEL)
        return false;
    if (answer == IDYES)
        return DoFileSave();
    // No leaves the modified flag set and only lets the caller go on.
    return true;
}

bool CDocument::CanCloseFrame(CMDIChildWnd* pFrame)
{
    // With two frames open, closing the first finds the other and passes without a question;
    // closing the second finds none and asks.
    for (CMDIChildWnd* frame : GetFrames())
        if (frame != pFrame)
            return true;
    return SaveModified();
}

std::string CDocument::proposedFileName() const
{
    if (!m_strPathName.empty())
        return m_strPathName;
    std::string name = titleForFileName();
    std::string extension;
    if (m_pDocTemplate && m_pDocTemplate->GetDocString(extension, CMultiDocTemplate::filterExt)) {
        // Only the first extension is used: Brush1 with .brs;.bru gives Brush1.brs. Without a
        // semicolon, end is npos and substr takes the whole text.
        const std::size_t end = extension.find(';');
        name += extension.substr(0, end);
    }
    return name;
}

bool CDocument::DoSave(const std::string& path, bool bReplace)
{
    std::string newName = path;
    if (newName.empty()) {
        newName = proposedFileName();
        CWinApp* app = AfxGetApp();
        if (!app || !app->DoPromptFileName(newName, bReplace ? AFX_IDS_SAVEFILE : AFX_IDS_SAVEFILECOPY,
                                           OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, false, m_pDocTemplate))
            return false;
    }
    if (!OnSaveDocument(newName))
        return false;
    // The name changes only after a successful write, so a failed or cancelled save keeps the old
    // path and title.
    if (bReplace)
        SetPathName(newName);
    return true;
}

bool CDocument::DoFileSave()
{
    std::error_code error;
    // The error_code overload keeps exists from throwing. A file that has since gone does not
    // count as read-only, so it is written again under its name.
    const bool readOnlyFile = !m_strPathName.empty() && std::filesystem::exists(m_strPathName, error) &&
                              ::access(m_strPathName.c_str(), W_OK) != 0;
    if (m_strPathName.empty() || readOnlyFile)
        return DoSave({});
    return DoSave(m_strPathName);
}

bool CDocument::OnCmdMsg(UINT nID, CCmdUI* pCmdUI)
{
    if (handleOwnCommand(nID, pCmdUI))
        return true;
    return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, pCmdUI);
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave({});
}

void CDocument::OnFileClose()
{
    // With a template, this object is destroyed before OnCloseDocument returns, so no member may
    // be used after the call.
    if (SaveModified())
        OnCloseDocument();
}

void CDocument::updateFrameTitles()
{
    for (CMDIChildWnd* frame : GetFrames())
        frame->OnUpdateFrameTitle();
}

} // namespace platform::app
