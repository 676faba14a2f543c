/*
 * Implements a parser that reads its lines from a text control and logs each parse request before
 * the real parser carries it out, and a document that owns both. Hints take the way back, from the
 * parser through the document to its views.
 */
#include "Applications/Kelvane/shell/tests/TextEditingDoubles.h"

#include "Platform/Com/ComError.h"
#include "Shared/LomarModel/CHint.h"
#include "Shared/LomarModel/LomarInstructionCandidates.h"

namespace text_editing_testing {

using namespace kelvane;

SpyParser::SpyParser(CTextpane3& textpane, platform::app::CDocument& document)
    : m_textpane(textpane), m_document(document)
{
    LomarInstructionCandidates::AddTo(*this);
}

int SpyParser::GetLineCount() const
{
    // Stays 0 if the control does not fill it in, since the call's result is not looked at.
    LONG count = 0;
    m_textpane.GetSourceDocument()->GetLineCount(&count);
    return count;
}

std::string SpyParser::GetLine(int index) const
{
    BSTR text;
    m_textpane.GetSourceDocument()->GetLine(index, &text);
    return text.toAnsi();
}

void SpyParser::ParseAll(HintOrigin origin)
{
    calls.push_back("ParseAll(" + std::to_string(static_cast<int>(origin)) + ")");
    CLomarParser::ParseAll(origin);
}

void SpyParser::ShiftLines(int line, int delta, HintOrigin origin)
{
    calls.push_back("ShiftLines(" + std::to_string(line) + "," + std::to_string(delta) + "," +
                    std::to_string(static_cast<int>(origin)) + ")");
    CLomarParser::ShiftLines(line, delta, origin);
}

void SpyParser::ParseLines(int line, HintOrigin origin)
{
    calls.push_back("ParseLines(" + std::to_string(line) + "," + std::to_string(static_cast<int>(origin)) + ")");
    CLomarParser::ParseLines(line, origin);
}

void SpyParser::UpdateViews(int hintNumber, CHint& hint)
{
    hints.push_back(hintNumber);
    m_document.UpdateAllViews(nullptr, hintNumber, &hint);
}

FakeDocument::FakeDocument() : parser(textpane, *this)
{
    textpane.Create();
}

void FakeDocument::ReplaceProgramLine(int line, const std::string& text)
{
    LONG length = 0;
    const auto source = textpane.GetSourceDocument();
    source->GetLineLength(line, &length);
    // Replaces from column 0 to the line's present length.
    source->ReplaceText(0, line, length, line, BSTR::fromAnsi(text));
}

TextpaneLib::ISourceDocument& FakeDocument::SourceDocument() const
{
    // The control holds its document for its whole life.
    const com::ComPtr<TextpaneLib::ISourceDocument> source = textpane.GetSourceDocument();
    // A reference cannot be null, so a control without a document ends in an exception.
    if (!source)
        throw com::ComError(E_POINTER);
    return *source;
}

} // namespace text_editing_testing
