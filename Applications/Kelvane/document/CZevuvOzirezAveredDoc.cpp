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

// A file another instance holds is not read: the two would overwrite each other's sequences.
bool CZevuvOzirezAveredDoc::OnOpenDocument(const std::string& path)
{
    if (!CEditorControlDocument::OnOpenDocument(path) || !platform::app::AfxGetApp())
        return false;
    IColorChangeControl* control = Control();
    if (!control || !MayLockFile(path))
        return false;
    if (control->Open(QString::fromStdString(path)) == 0) {
        UnlockFile();
        return false;
    }
    // Under the read-only switch the file is never written: the control refuses every edit with its own
    // message rather than take edits that would be dropped without a word when the window closes.
    if (GetFrameLinks().application->IsReadOnly())
        control->SetReadOnly(1);
    return true;
}

// A failed save leaves the lock released.
bool CZevuvOzirezAveredDoc::OnSaveDocument(const std::string& path)
{
    IColorChangeControl* control = Control();
    if (!control)
        return false;
    UnlockFile();
    if (!MayLockFile(path))
        return false;
    BeginSave(path);
    const bool saved = control->SaveAs(QString::fromStdString(path)) != 0;
    EndSave();
    if (!saved) {
        UnlockFile();
        ShowSaveFailure(path);
        return false;
    }
    LockFile(path);
    return true;
}

bool CZevuvOzirezAveredDoc::IsControlReadOnly() const
{
    IColorChangeControl* control = Control();
    return control && control->GetReadOnly() != 0;
}

} // namespace kelvane
