#include "Applications/Kelvane/document/CZevuvOzirezAveredDoc.h"

#include "Platform/App/CWinApp.h"

namespace kelvane {

IColorChangeControl* CZevuvOzirezAveredDoc::Control() const
{
    IEditorControlView* view = FirstView();
    return view ? view->ColorChangeControl() : nullptr;
}

// A new file whose first sequence the user cancelled is no file: no window is left to ask about saving it.
bool CZevuvOzirezAveredDoc::OnNewDocument()
{
    if (!CEditorControlDocument::OnNewDocument())
        return false;
    IColorChangeControl* control = Control();
    return !control || control->New() != 0;
}

// A file another instance holds is not read: the two would overwrite each other's sequences.
bool CZevuvOzirezAveredDoc::OnOpenDocument(const std::string& path)
{
    if (!CEditorControlDocument::OnOpenDocument(path) || !platform::app::AfxGetApp())
        return false;
    IColorChangeControl* control = Control();
    if (!control || !MayLockFile(path))
        return false;
    // Under the read-only switch the file is never written: the control refuses every edit with its own
    // message rather than take edits that would be dropped without a word when the window closes. It is told
    // before the file loads, so that the open's own interlock resolution leaves the text as it is.
    if (GetFrameLinks().application->IsReadOnly())
        control->SetReadOnly(1);
    if (control->Open(QString::fromStdString(path)) == 0) {
        UnlockFile();
        return false;
    }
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
