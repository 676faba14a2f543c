#pragma once
// A colour-change file in the colour-change editor control of its view.

#include "Applications/Kelvane/document/CEditorControlDocument.h"

namespace kelvane {

class CZevuvOzirezAveredDoc : public CEditorControlDocument {
public:
    using CEditorControlDocument::CEditorControlDocument;
    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& path) override;
    // Fails without a view or when the control could not write the file; the document stays modified then.
    bool OnSaveDocument(const std::string& path) override;

protected:
    bool IsControlReadOnly() const override;

private:
    IColorChangeControl* Control() const;
};

} // namespace kelvane
