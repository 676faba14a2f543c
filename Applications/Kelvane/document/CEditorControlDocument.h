#pragma once
// What the brush-table and colour-change documents share: the editor control of their first view, the lock on
// their file while the application's file-lock mode is 1, and the title with its modified mark.

#include "Applications/Kelvane/document/CFileServicesDocument.h"
#include "Applications/Kelvane/document/IEditorControls.h"

#include <QFile>

namespace kelvane {

class CEditorControlDocument : public CFileServicesDocument {
public:
    // 0 when the application starts; only 1 locks the files.
    static int s_nFileLockMode;

    using CFileServicesDocument::CFileServicesDocument;

    ~CEditorControlDocument() override;
    void OnCloseDocument() override;
    void SetModifiedFlag(bool bModified = true) override;

    // The title without its marks, then " (Read Only)" when the control is read-only, then " *" when modified.
    void UpdateTitle();

protected:
    std::string titleForFileName() const override;
    IEditorControlView* FirstView() const;
    // Opens the document's file for exclusive use, ignoring failures.
    void LockFile(const std::string& path);
    void UnlockFile();
    virtual bool IsControlReadOnly() const { return false; }
    // Tells the user that the control could not write the file, with the reason the file refuses a write
    // where it does (the control itself gives none).
    static void ShowSaveFailure(const std::string& path);

private:
    QFile m_file;
};

} // namespace kelvane
