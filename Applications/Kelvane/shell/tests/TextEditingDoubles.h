#pragma once
// Doubles around the text view for its tests and benchmark: a spy parser over the control's text that records
// each re-parse and keeps the real model, and a program document that holds what the view asks; the main frame
// stand-in is the documents' own.

#include "Applications/Kelvane/modeldoc/IKelvaneTextDocument.h"
#include "Applications/Kelvane/document/tests/FakeTextEditingFrame.h"
#include "Platform/App/CDocument.h"
#include "Shared/LomarModel/CLomarParser.h"
#include "Shared/Textpane3/CTextpane3.h"

#include <string>
#include <vector>

namespace text_editing_testing {

class SpyParser : public kelvane::CLomarParser {
public:
    SpyParser(kelvane::CTextpane3& textpane, platform::app::CDocument& document);

    int GetLineCount() const override;
    std::string GetLine(int index) const override;
    void ShowProgress(int) override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    void ParseAll(kelvane::HintOrigin origin) override;
    void ShiftLines(int line, int delta, kelvane::HintOrigin origin) override;
    void ParseLines(int line, kelvane::HintOrigin origin) override;
    // The hints go to the document's views, as the program document passes them on.
    void UpdateViews(int hintNumber, kelvane::CHint& hint) override;

    std::vector<std::string> calls;
    // The numbers of the hints sent.
    std::vector<int> hints;

private:
    kelvane::CTextpane3& m_textpane;
    platform::app::CDocument& m_document;
};

class FakeDocument : public platform::app::CDocument, public kelvane::IKelvaneTextDocument {
public:
    FakeDocument();

    kelvane::CLomarParser& GetParser() override { return parser; }
    kelvane::CTextpane3& GetTextpane() override { return textpane; }
    void UpdateModifiedFlag() override { ++modifiedFlagUpdates; }
    void LoadEditorSettings() override { ++editorSettingsLoads; }
    void ReplaceProgramLine(int line, const std::string& text) override;
    void UndoText(bool undo) override;
    void UpdateJoggingBar() override {}
    std::string GetPathName() const override { return pathName; }

    kelvane::CTextpane3 textpane;
    SpyParser parser;
    std::string pathName;
    int modifiedFlagUpdates = 0;
    int editorSettingsLoads = 0;
};

} // namespace text_editing_testing
