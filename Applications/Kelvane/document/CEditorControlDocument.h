#pragma once
// What the brush-table and colour-change documents share: the editor control of their first view, the lock on
// their file while the application asks for file locks (as the program document's), and the title with its
// modified mark.

#include "Applications/Kelvane/modeldoc/CFileServicesDocument.h"
#include "Applications/Kelvane/document/IEditorControls.h"
#include "Applications/Kelvane/document/ProgramFileLock.h"

namespace kelvane {

class CEditorControlDocument : public CFileServicesDocument {
public:
    using CFileServicesDocument::CFileServicesDocument;

    ~CEditorControlDocument() override;
    void OnCloseDocument() override;
    void SetModifiedFlag(bool bModified = true) override;
    // The title of the file's name takes the marks at once, whichever way the file was opened.
    void SetPathName(const std::string& path, bool bAddToMRU = true) override;
    // Under the application's read-only switch the file is never written: a change made in the window (the
    // brush values the graphic window's event menu edits) is not offered for saving when the document closes,
    // and a save fails untried.
    bool SaveModified() override;
    bool DoSave(const std::string& path, bool bReplace = true) override;

    // The title without its marks, then " (Read Only)" when the control is read-only, then " *" when modified.
    void UpdateTitle();

protected:
    std::string titleForFileName() const override;
    IEditorControlView* FirstView() const;
    // Locks the document's file against other instances, ignoring failures.
    void LockFile(const std::string& path);
    // Takes the lock of path; false, and the user told, when another instance holds it.
    bool MayLockFile(const std::string& path);
    void UnlockFile();
    virtual bool IsControlReadOnly() const { return false; }
    // Tells the user that the control could not write the file, with the reason the file refuses a write
    // where it does (the control itself gives none).
    static void ShowSaveFailure(const std::string& path);

private:
    bool LocksFiles() const;

    ProgramFileLock m_lock;
};

} // namespace kelvane
