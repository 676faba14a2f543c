#pragma once
// A brush-table file in the brush-table editor control of its view. A program document may link it as its
// brush table; the link goes when either document closes.

#include "Applications/Kelvane/document/CEditorControlDocument.h"

namespace kelvane {

class CKelvaneDoc;

class CBrushEditorDoc : public CEditorControlDocument {
public:
    using CEditorControlDocument::CEditorControlDocument;
    // A new file exists only once its first table is configured.
    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& path) override;
    // Fails, the document still modified, when the control could not write the file.
    bool OnSaveDocument(const std::string& path) override;
    void OnCloseDocument() override;

    void EditBrushValues(SHORT brush, SHORT applicator) const;
    // Empty without a view.
    std::string GetBrushValues(SHORT brush, SHORT applicator) const;
    // The control's result; -1 without a view.
    LONG SetActiveBrushTable(const std::string& table) const;

    CKelvaneDoc* GetProgramDocument() const { return m_pProgramDocument; }
    void SetProgramDocument(CKelvaneDoc* document) { m_pProgramDocument = document; }

protected:
    bool IsControlReadOnly() const override;

private:
    IBrushEditorControl* Control() const;
    void SetHeadings() const;

    CKelvaneDoc* m_pProgramDocument = nullptr;
};

} // namespace kelvane
