#pragma once
// Doubles around the text view for its tests and benchmark: a spy parser over the control's text that records
// each re-parse and keeps the real model, and a program document that holds what the view asks; the main frame
// stand-in is the documents' own.

#include "Applications/Kelvane/modeldoc/IKelvaneTextDocument.h"
#include "Applications/Kelvane/modeldoc/ITextFollowHost.h"
#include "Applications/Kelvane/modeldoc/TextFollower.h"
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

// It follows its text as the program document does, through the real follower; as in the running program with
// its text view active, the user's edits are followed.
class FakeDocument : public platform::app::CDocument,
                     public kelvane::IKelvaneTextDocument,
                     private kelvane::ITextFollowHost {
public:
    FakeDocument();

    kelvane::CLomarParser& GetParser() override { return parser; }
    kelvane::CTextpane3& GetTextpane() override { return textpane; }
    void UpdateModifiedFlag() override { ++modifiedFlagUpdates; }
    void LoadEditorSettings() override { ++editorSettingsLoads; }
    void ReplaceProgramLine(int line, const std::string& text) override;
    void UpdateJoggingBar() override {}
    std::string GetPathName() const override { return pathName; }
    kelvane::TextFollower& GetTextFollower() override { return follower; }

    // Mutable: the follower asks for the control's document through a const member.
    mutable kelvane::CTextpane3 textpane;
    SpyParser parser;
    std::string pathName;
    int modifiedFlagUpdates = 0;
    int editorSettingsLoads = 0;
    kelvane::TextFollower follower{parser, *this};

private:
    TextpaneLib::ISourceDocument& SourceDocument() const override;
    bool FollowsUserEdits() const override { return true; }
};

} // namespace text_editing_testing
