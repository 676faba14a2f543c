#pragma once
// The searches of the text view and its find and replace dialogs through the text control: how a match is
// shown, the seed text, and the forward and backward searches that start again at the other end.

#include "Shared/Textpane3/CTextpane3.h"

#include <string>

namespace kelvane {

class IFrameBars;

struct SearchPosition {
    LONG column = 0;
    LONG line = 0;
};

struct SearchOptions {
    bool matchCase = false;
    bool wholeWord = false;
};

struct SeedText {
    std::string text;
    SearchPosition start;
};

class EditSearch {
public:
    static constexpr const char* passedEndText = "Passed the end of the file";
    static constexpr const char* readyText = "Ready";
    static constexpr const char* informationCaption = "Information";

    EditSearch(CTextpane3& textpane, IFrameBars& bars);

    // One search of the control; the match's position when found.
    bool Find(const std::string& text, SearchPosition from, LONG direction, SearchOptions options,
              SearchPosition& match);
    // Caret to the end of the match, the match selected, scrolled back to column 0 when it starts left of the
    // view; the position becomes the match's end.
    void ShowMatch(SearchPosition match, const std::string& text, SearchPosition& position);
    SeedText Seed();
    // The selection on one line, or the word at the caret trimmed at both ends; empty when there is none.
    std::string SelectedOrWordText(bool forward, SearchPosition& position);
    // Forward from the position, then from the top; the not-found message when neither finds it.
    bool FindNextWrapping(const std::string& text, SearchOptions options, SearchPosition& position);
    // Backward in front of the position, then from the end.
    bool FindPreviousWrapping(const std::string& text, SearchOptions options, SearchPosition& position);
    // Backward from the end of the text.
    bool FindFromEnd(const std::string& text, SearchOptions options, SearchPosition& position);
    void ShowNotFound(const std::string& text);
    void ShowFinished(const std::string& text);
    void SetStatus(const std::string& text);
    LONG LastLine();
    LONG LineLength(LONG line);

    CTextpane3& Textpane() { return m_textpane; }
    TextpaneLib::ISourceDocument& Document() { return *m_document; }

private:
    CTextpane3& m_textpane;
    IFrameBars& m_bars;
    com::ComPtr<TextpaneLib::ISourceDocument> m_document;
};

} // namespace kelvane
