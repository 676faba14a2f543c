/*
 * Connects a brush-table document to the editor control in its first view. Opening, saving and
 * value requests are passed on to that control, while the document looks after the file lock, the
 * headings and the back link to a program document. The control is looked up afresh for each
 * request and is null while there is no view, so a request has to cope with finding none.
 */
#include "Applications/Kelvane/document/CBrushEditorDoc.h"

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Platform/App/CWinApp.h"

namespace kelvane {

IBrushEditorControl* CBrushEditorDoc::Control() const
{
    IEditorControlView* view = FirstView();
    return view ? view->BrushEditorControl() : nullptr;
}

// Needs an existing control: the pointer is used unchecked, so callers test Control() first.
void CBrushEditorDoc::SetHeadings() const
{
    Control()->strBrushHeadings(QString::fromStdString(GetFrameLinks().editorSettings->GetBrushHeadings()));
}

bool CBrushEditorDoc::OnNewDocument()
{
    if (!CEditorControlDocument::OnNewDocument())
        return false;
    // Without a view there is no control to configure, and the new document counts as made.
    if (!Control())
        return true;
    SetHeadings();
    return Control()->ConfigureBrushtable() == 0;
}

// A file another instance holds is not read: the two would overwrite each other's tables.
bool CBrushEditorDoc::OnOpenDocument(const std::string& path)
{
    if (!CEditorControlDocument::OnOpenDocument(path) || !platform::app::AfxGetApp() || !MayLockFile(path))
        return false;
    if (IBrushEditorControl* control = Control()) {
        // Only the answer 1 means failure here; the lock is then given up because the document
        // does not stay open.
        if (control->Open(QString::fromStdString(path)) == 1) {
            UnlockFile();
            return false;
        }
        SetHeadings();
        if (GetFrameLinks().application->IsReadOnly())
            control->SetReadOnly(1);
    }
    return true;
}

// The control answers 0 for a written file; anything else keeps the document modified and its old name.
bool CBrushEditorDoc::OnSaveDocument(const std::string& path)
{
    // The document's own lock goes first, so that it cannot stand in the way of saving under the
    // same name.
    UnlockFile();
    bool saved = MayLockFile(path);
    if (IBrushEditorControl* control = Control(); saved && control) {
        BeginSave(path);
        saved = control->SaveAs(QString::fromStdString(path)) == 0;
        EndSave();
        if (!saved)
            ShowSaveFailure(path);
    }
    // After a failed save the lock returns to the old name, which the document still carries.
    LockFile(saved ? path : GetPathName());
    return saved;
}

void CBrushEditorDoc::OnCloseDocument()
{
    // The program drops its pointer before the base class closes this document, so it is not left
    // with a stale one.
    if (m_pProgramDocument)
        m_pProgramDocument->DetachBrushTable();
    m_pProgramDocument = nullptr;
    CEditorControlDocument::OnCloseDocument();
}

void CBrushEditorDoc::EditBrushValues(SHORT brush, SHORT applicator) const
{
    if (IBrushEditorControl* control = Control())
        control->EditBrushValues(brush, applicator);
}

std::string CBrushEditorDoc::GetBrushValues(SHORT brush, SHORT applicator) const
{
    IBrushEditorControl* control = Control();
    return control ? control->GetBrushValues(brush, applicator).toStdString() : std::string();
}

LONG CBrushEditorDoc::SetActiveBrushTable(const std::string& table) const
{
    IBrushEditorControl* control = Control();
    return control ? control->SetActiveBrushTable(QString::fromStdString(table)) : -1;
}

bool CBrushEditorDoc::IsControlReadOnly() const
{
    IBrushEditorControl* control = Control();
    return control && control->GetReadOnly() != 0;
}

} // namespace kelvane
