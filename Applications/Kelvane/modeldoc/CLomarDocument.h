#pragma once
// The document that owns the program model: the parser over the derived document's text, whose hints it
// passes on to the document's views.

#include "Applications/Kelvane/modeldoc/CFileServicesDocument.h"
#include "Applications/Kelvane/modeldoc/ModelPrompts.h"
#include "Shared/LomarModel/CLomarParser.h"

namespace kelvane {

class CLomarDocument : public CFileServicesDocument, public CLomarParser {
public:
    explicit CLomarDocument(FrameLinks links = {});

    void UpdateViews(int hintNumber, CHint& hint) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;

private:
    ModelPrompts m_modelPrompts;
};

} // namespace kelvane
