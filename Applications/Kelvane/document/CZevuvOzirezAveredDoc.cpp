#include "Applications/Kelvane/document/CZevuvOzirezAveredDoc.h"

#include "Platform/App/CWinApp.h"

namespace kelvane {

IColorChangeControl* CZevuvOzirezAveredDoc::Control() const
{
    IEditorControlView* view = FirstView();
    return view ? view->ColorChangeControl() : nullptr;
}

// The control's result does not decide: a new sequence file is there either way.
bool CZevuvOzirezAveredDoc::OnNewDocument()
{
    if (!CEditorControlDocument::OnNewDocument())
        return false;
    if (IColorChangeControl* control = Control())
        control->New();
    return true;
}

bool CZevuvOzirezAveredDoc::OnOpenDocument(const std::string& path)
{
    if (!CEditorControlDocument::OnOpenDocument(path) || !platform::app::AfxGetApp())
        return false;
    IColorChangeControl* control = Control();
    if (!control || control->Open(QString::fromStdString(path)) == 0)
        return false;
    LockFile(path);
    return true;
}

bool CZevuvOzirezAveredDoc::OnSaveDocument(const std::string& path)
{
    IColorChangeControl* control = Control();
    if (!control)
        return false;
    UnlockFile();
    BeginSave(path);
    const bool saved = control->SaveAs(QString::fromStdString(path)) != 0;
    EndSave();
    if (!saved) {
        ShowSaveFailure(path);
        return false;
    }
    LockFile(path);
    return true;
}

} // namespace kelvane
