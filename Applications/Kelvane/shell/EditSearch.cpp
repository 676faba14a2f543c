/*
 * Runs text searches through the text control's source document and shows the results in the
 * control. The searches all go through Find; the wrapping ones try the given position first and
 * then start again at the other end, show a hit with ShowMatch and report a miss in a message box.
 * The caller keeps the position between calls: a shown match moves it to the match's end, and a
 * failed wrapping search sets it to the top.
 */
#include "Applications/Kelvane/shell/EditSearch.h"

#include "Applications/Kelvane/modeldoc/IFrameBars.h"
#include "Platform/Com/ComError.h"
#include "Platform/Ui/PromptService.h"

#include <algorithm>

namespace kelvane {

using namespace TextpaneLib;

namespace {

constexpr const char* notFoundText = "Could not find the string";
constexpr const char* finishedText = "Finished searching for ";

std::string trimmedAtBothEnds(const std::string& text)
{
    // Only blanks and tabs are cut. In "  ab " the first kept index is 2 and the last is 3, so two
    // characters are taken.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string trimmedAtEnd(const std::string& text)
{
    const auto last = text.find_last_not_of(" \t");
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

} // namespace

EditSearch::EditSearch(CTextpane3& textpane, IFrameBars& bars)
    : m_textpane(textpane), m_bars(bars), m_document(textpane.GetSourceDocument())
{
    // Without the source document no search can run, so the constructor throws and the other
    // methods may use m_document unchecked.
    if (!m_document)
        throw com::ComError(E_NOINTERFACE);
}

bool EditSearch::Find(const std::string& text, SearchPosition from, LONG direction, SearchOptions options,
                      SearchPosition& match)
{
    VARIANT_BOOL found = VARIANT_FALSE;
    // A failing call throws, which keeps it apart from a search without a hit, which returns
    // false.
    com::ComError::check(m_document->FindText(BSTR::fromAnsi(text), from.column, from.line, direction,
                                              options.matchCase ? VARIANT_TRUE : VARIANT_FALSE,
                                              options.wholeWord ? VARIANT_TRUE : VARIANT_FALSE, &match.column,
                                              &match.line, &found));
    return found != VARIANT_FALSE;
}

void EditSearch::ShowMatch(SearchPosition match, const std::string& text, SearchPosition& position)
{
    // The end is counted from the search text, one column for each byte: "MoveL" found at column 4
    // ends at column 9.
    const LONG end = match.column + static_cast<LONG>(text.size());
    LONG topColumn = 0;
    LONG topLine = 0;
    m_textpane.GetTopLeft(&topColumn, &topLine);
    if (match.column < topColumn)
        m_textpane.ScrollTo(0, topLine);
    m_textpane.SetCaretPos(end, match.line);
    m_textpane.SetSelection(match.column, match.line, end, match.line);
    position = {end, match.line};
}

SeedText EditSearch::Seed()
{
    const TextRange selection = m_textpane.GetSelection();
    if (m_textpane.HasSelection() && selection.startLine == selection.endLine) {
        // The selection's ends may come in reverse order, and GetText is given the left one first.
        const LONG left = std::min(selection.startColumn, selection.endColumn);
        const LONG right = std::max(selection.startColumn, selection.endColumn);
        BSTR text;
        com::ComError::check(m_document->GetText(left, selection.startLine, right, selection.startLine, &text));
        return {text.toAnsi(), {right, selection.startLine}};
    }
    // With no selection, or one over several lines, the word at the caret is the seed. Its bounds
    // are found by moving the caret, so the selection is cleared first and the old one put back at
    // the end.
    m_textpane.SetSelection(0, 0, 0, 0);
    m_textpane.CaretToWordStart();
    const LONG wordStart = m_textpane.GetCaretColumn();
    m_textpane.CaretToWordEnd();
    const LONG wordEnd = m_textpane.GetCaretColumn();
    const LONG line = m_textpane.GetCaretLine();
    m_textpane.SetSelection(wordStart, line, wordEnd, line);
    BSTR word;
    com::ComError::check(m_document->GetText(wordStart, line, wordEnd, line, &word));
    // Only the end is trimmed, so the word's start stays the end column less the text's length,
    // which SelectedOrWordText counts on: "speed " from column 4 gives "speed" and the end 9.
    const std::string seed = trimmedAtEnd(word.toAnsi());
    m_textpane.SetSelection(selection.startColumn, selection.startLine, selection.endColumn, selection.endLine);
    return {seed, {wordStart + static_cast<LONG>(seed.size()), line}};
}

std::string EditSearch::SelectedOrWordText(bool forward, SearchPosition& position)
{
    TextRange range = m_textpane.GetSelection();
    // A selection over several lines collapses to its end, which makes the columns equal and leads
    // to the word branch.
    if (range.startLine != range.endLine)
        range = {range.endColumn, range.endLine, range.endColumn, range.endLine};
    std::string text;
    if (range.startColumn == range.endColumn) {
        const SeedText word = Seed();
        text = trimmedAtBothEnds(word.text);
        const LONG end = word.start.column;
        // The length is that of the seed, not of the trimmed text, because blanks in front of the
        // word take up columns too.
        range = {end - static_cast<LONG>(word.text.size()), word.start.line, end, word.start.line};
    } else {
        if (range.startColumn > range.endColumn)
            std::swap(range.startColumn, range.endColumn);
        BSTR selected;
        com::ComError::check(
            m_document->GetText(range.startColumn, range.startLine, range.endColumn, range.endLine, &selected));
        text = selected.toAnsi();
    }
    // Forward sets off behind the text and backward from its start. Empty text leaves the position
    // as it was.
    if (!text.empty())
        position = forward ? SearchPosition{range.endColumn, range.endLine} : SearchPosition{range.startColumn, range.startLine};
    return text;
}

bool EditSearch::FindNextWrapping(const std::string& text, SearchOptions options, SearchPosition& position)
{
    SearchPosition match;
    if (Find(text, position, searchForward, options, match)) {
        ShowMatch(match, text, position);
        return true;
    }
    // This second try covers the text from the top, so a match in front of the position is found,
    // and so is a lone match that was already shown.
    if (Find(text, {0, 0}, searchForward, options, match)) {
        ShowMatch(match, text, position);
        SetStatus(passedEndText);
        return true;
    }
    ShowNotFound(text);
    position = {0, 0};
    return false;
}

bool EditSearch::FindFromEnd(const std::string& text, SearchOptions options, SearchPosition& position)
{
    const LONG last = LastLine();
    SearchPosition match;
    // The search starts behind the last character of the last line. A miss leaves the position
    // alone and shows no message; that is up to the caller.
    if (!Find(text, {std::max(LineLength(last), LONG{0}), last}, searchBackward, options, match))
        return false;
    ShowMatch(match, text, position);
    return true;
}

bool EditSearch::FindPreviousWrapping(const std::string& text, SearchOptions options, SearchPosition& position)
{
    SearchPosition match;
    // Nothing lies in front of the first character, so at the top the search goes straight to the
    // end of the text.
    const bool atTop = position.column == 0 && position.line == 0;
    if (!atTop && Find(text, position, searchBackward, options, match)) {
        ShowMatch(match, text, position);
        return true;
    }
    if (FindFromEnd(text, options, position)) {
        SetStatus(passedEndText);
        return true;
    }
    ShowNotFound(text);
    position = {0, 0};
    return false;
}

void EditSearch::ShowNotFound(const std::string& text)
{
    platform::PromptService::current().messageBox(std::string(notFoundText) + " '" + text + " '.",
                                                  informationCaption, MB_ICONWARNING);
}

void EditSearch::ShowFinished(const std::string& text)
{
    platform::PromptService::current().messageBox(finishedText + text + ".", informationCaption, MB_ICONWARNING);
}

void EditSearch::SetStatus(const std::string& text)
{
    m_bars.SetStatusText(text);
}

LONG EditSearch::LastLine()
{
    LONG count = 0;
    com::ComError::check(m_document->GetLineCount(&count));
    return std::max(count - 1, LONG{0});
}

LONG EditSearch::LineLength(LONG line)
{
    LONG length = 0;
    com::ComError::check(m_document->GetLineLength(line, &length));
    return length;
}

} // namespace kelvane
