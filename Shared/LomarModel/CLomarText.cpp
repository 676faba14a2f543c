/*
 * Keeps program text as a list of lines and offers a tokenizer, a keyword search and block reading
 * on top of it. A position is a line and a column that the caller owns and the methods move. A
 * text can have a first and a second part, which Write puts before and after its own lines.
 * ReadBlock fills the lines from a stream through the current line, while ReadSegment cuts them
 * out of another text. Subclasses steer both through markers, keywords and hooks such as
 * AcceptLine.
 */
#include "Shared/LomarModel/CLomarText.h"

#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace kelvane {

namespace {

// Each of these characters ends a token and is a token of its own, so ":=" is read as two tokens.
// Quotes and square brackets are not among them.
bool IsTokenDelimiter(char character)
{
    switch (character) {
    case ';': case ':': case '=': case '\\': case '(': case ')': case ',':
        return true;
    default:
        return false;
    }
}

// Gives the text's size when it is empty or all blank, which erase and compare accept as a start
// position.
std::size_t FirstNonBlank(const std::string& text)
{
    std::size_t index = 0;
    while (index < text.size() && kvtext::AsciiText::IsWhiteSpace(text[index]))
        ++index;
    return index;
}

std::string TrimRight(const std::string& text)
{
    std::size_t end = text.size();
    while (end > 0 && kvtext::AsciiText::IsWhiteSpace(text[end - 1]))
        --end;
    return text.substr(0, end);
}

const char* const kLineBreak = "\r\n";

} // namespace

CLomarText::CLomarText() = default;
CLomarText::~CLomarText() = default;

// Throws for an index outside the list. The reference is good only until the lines are changed.
const std::string& CLomarText::GetAt(int index) const
{
    if (index < 0 || index >= GetSize())
        throw std::invalid_argument("CLomarText: line index out of range");
    return m_lines[static_cast<std::size_t>(index)];
}

int CLomarText::Add(std::string text)
{
    m_lines.push_back(std::move(text));
    return GetSize() - 1;
}

bool CLomarText::InsertLine(int index, const std::string& text)
{
    // An index below 0 inserts at the front and one past the end appends, so no index is refused.
    const int position = std::clamp(index, 0, GetSize());
    m_lines.insert(m_lines.begin() + position, text);
    return true;
}

void CLomarText::SetLineAt(int index, const std::string& text)
{
    if (index < 0 || index >= GetSize())
        throw std::invalid_argument("CLomarText: line index out of range");
    m_lines[static_cast<std::size_t>(index)] = text;
}

// Moves the position to the next character that is not blank, across line ends, and returns that
// line. An empty result means that nothing is left; a found line cannot be empty, so callers need
// no other test. At the end of the text the position is column 0 behind the last line.
const std::string& CLomarText::SkipBlanks(int& line, int& column) const
{
    static const std::string noLine;
    if (line < 0)
        return noLine;
    column = std::max(column, 0);
    for (; line < GetSize(); ++line, column = 0) {
        const std::string& text = m_lines[static_cast<std::size_t>(line)];
        while (column < static_cast<int>(text.size()) && kvtext::AsciiText::IsWhiteSpace(text[static_cast<std::size_t>(column)]))
            ++column;
        if (column < static_cast<int>(text.size()))
            return text;
    }
    column = 0;
    return noLine;
}

std::string CLomarText::NextToken(int& line, int& column, bool upperCase) const
{
    const std::string_view token = TokenAt(line, column);
    return upperCase ? kvtext::AsciiText::Upper(token) : std::string(token);
}

// Moves the position to the start of the token but not past it, so a second call gives the same
// token and the caller must add its length to go on. The view points into the stored line and must
// not be used after the lines change.
std::string_view CLomarText::TokenAt(int& line, int& column) const
{
    const std::string& text = SkipBlanks(line, column);
    if (text.empty())
        return {};
    const std::size_t begin = static_cast<std::size_t>(column);
    std::size_t end = begin + 1;
    // A delimiter keeps the length of 1 set above; any other token runs to the next blank or
    // delimiter.
    if (!IsTokenDelimiter(text[begin]))
        while (end < text.size() && !kvtext::AsciiText::IsWhiteSpace(text[end]) && !IsTokenDelimiter(text[end]))
            ++end;
    return std::string_view(text).substr(begin, end - begin);
}

bool CLomarText::Advance(int& line, int& column, int count) const
{
    if (line < 0 || line >= GetSize())
        return false;
    const int length = static_cast<int>(m_lines[static_cast<std::size_t>(line)].size());
    // The position may not come to rest behind the last character while another line follows:
    // column 3 plus 2 in a line of 5 characters goes to column 0 of the next line.
    if (column + count < length) {
        column += count;
        return true;
    }
    if (line + 1 < GetSize()) {
        ++line;
        column = 0;
        return true;
    }
    return column < length;
}

// Finds the next token that equals one of the words and leaves the position at its start, not
// behind it. Whole tokens are compared, so a longer word that merely contains a keyword does not
// match. With upperCase set only the text is converted, so the words must be passed in upper case.
bool CLomarText::FindKeyword(const std::string& firstWord, const std::string& secondWord,
                             const std::vector<std::string>& moreWords, int& line, int& column,
                             bool upperCase) const
{
    for (;;) {
        const std::string token = NextToken(line, column, upperCase);
        if (token.empty())
            return false;
        const bool matches = token == firstWord || token == secondWord
            || std::find(moreWords.begin(), moreWords.end(), token) != moreWords.end();
        if (!matches) {
            // NextToken stays at the token it returns, so without this step the loop would see the
            // same one again.
            column += static_cast<int>(token.size());
            continue;
        }
        // A match counts only if no comment begins before it on its line. With a comment starting
        // at column 4, a keyword at column 10 is passed over and the search goes on in the next
        // line.
        const std::size_t comment = GetAt(line).find(GetCommentStart());
        if (comment == std::string::npos || static_cast<int>(comment) >= column)
            return true;
        ++line;
        column = 0;
    }
}

// Removes the word and the blanks around it. With the word IF, "  IF  a" becomes "a" and "IF"
// becomes empty, while "IFx" is refused. Leading blanks are gone even when the result is false.
bool CLomarText::StripLeadingWord(std::string& text, const std::string& word)
{
    text.erase(0, FirstNonBlank(text));
    if (word.empty())
        return true;
    if (text.compare(0, word.size(), word) != 0)
        return false;
    if (text.size() == word.size()) {
        text.clear();
        return true;
    }
    // The text is longer than the word at this point, so the index is valid.
    if (!kvtext::AsciiText::IsWhiteSpace(text[word.size()]))
        return false;
    text.erase(0, word.size());
    text.erase(0, FirstNonBlank(text));
    return true;
}

bool CLomarText::SetCurrentLine(const char* text)
{
    if (text == nullptr)
        return false;
    m_currentLine = text;
    m_lineConsumed = false;
    return true;
}

bool CLomarText::ReadLine(std::istream& archive)
{
    std::string text;
    if (!std::getline(archive, text))
        return false;
    // getline removes only the line feed; the carriage return must go too, as Write adds both
    // again.
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    // Reached only after a successful read, so at the end of the stream the previous current line
    // is kept.
    m_currentLine = text;
    m_lineConsumed = false;
    return true;
}

std::string CLomarText::GetCurrentLine(bool trimLeft, bool trimRight, bool upperCase) const
{
    std::string text = m_currentLine;
    if (trimLeft)
        text.erase(0, FirstNonBlank(text));
    if (trimRight)
        text = TrimRight(text);
    return upperCase ? kvtext::AsciiText::Upper(text) : text;
}

bool CLomarText::IsEndMarkerLine(const std::string& line) const
{
    return m_endMarkerActive && m_endMarker.compare(0, line.size(), line) == 0 && line.size() <= m_endMarker.size();
}

void CLomarText::SetEndMarker(const std::string& marker, bool active)
{
    m_endMarker = marker;
    m_endMarkerActive = active;
}

// Writes in the order first part, own content, second part, so that the pieces taken apart by
// ReadSegment come out in their old order.
bool CLomarText::Write(std::ostream& archive) const
{
    if (m_firstPart)
        m_firstPart->Write(archive);
    if (ReadsItself()) {
        WriteBody(archive);
    } else {
        for (int index = 0; index < GetSize(); ++index) {
            archive << m_lines[static_cast<std::size_t>(index)];
            // If the text was cut in the middle of a line, no break may follow its last piece, or
            // the second part would move to a new line.
            if (index + 1 < GetSize() || m_breakAfterLastLine)
                archive << kLineBreak;
        }
    }
    if (m_secondPart)
        m_secondPart->Write(archive);
    return true;
}

// Collects lines until the end marker, a line that AcceptLine refuses, or the end of the stream;
// each of these returns true. The end marker line belongs to the block, a refused line does not.
bool CLomarText::ReadBlock(std::istream& archive, const char* firstLine)
{
    SetReadFlag(false);
    if (firstLine != nullptr)
        SetCurrentLine(firstLine);
    else if (!ReadLine(archive))
        return true;
    for (;;) {
        // This copy, without leading blanks and in upper case, serves the tests only; the line is
        // stored as it was read.
        const std::string line = GetCurrentLine(true, false, true);
        if (IsEndMarkerLine(line)) {
            OnEndLine(line);
            m_lines.push_back(m_currentLine);
            m_lineConsumed = true;
            return true;
        }
        if (!AcceptLine(line))
            return true;
        m_lines.push_back(m_currentLine);
        m_lineConsumed = true;
        if (!ReadLine(archive))
            return true;
    }
}

CLomarText* CLomarText::GetOrCreateFirstPart()
{
    if (!m_firstPart)
        m_firstPart = CreatePart();
    return m_firstPart.get();
}

bool CLomarText::ReadSegment(const CLomarText& source, int& line, int& column)
{
    const std::string startMarker = GetStartMarker();
    if (startMarker.empty())
        return false;
    const std::string endMarker = GetEndMarker();
    std::vector<std::string> keywords;
    CollectKeywords(keywords);
    int markerLine = line;
    int markerColumn = column;
    if (!source.FindKeyword(startMarker, endMarker, keywords, markerLine, markerColumn, false)
        || source.NextToken(markerLine, markerColumn, false) != startMarker)
        return false;
    const int afterStartColumn = markerColumn + static_cast<int>(startMarker.size());
    CLomarText* firstPart = GetOrCreateFirstPart();
    if (firstPart->ReadsItself())
        firstPart->ReadSegment(source, line, column);
    else
        firstPart->CopyRange(source, line, column, markerLine, afterStartColumn);
    line = markerLine;
    column = afterStartColumn;
    if (endMarker.empty())
        return true;
    int endLine = line;
    int endColumn = column;
    if (!source.FindKeyword(endMarker, endMarker, {}, endLine, endColumn, false))
        return true;
    CopyRange(source, line, column, endLine, endColumn);
    m_secondPart = CreateSecondPart();
    const int afterEndColumn = endColumn + static_cast<int>(endMarker.size());
    m_secondPart->CopyRange(source, endLine, endColumn, endLine, afterEndColumn);
    line = endLine;
    column = afterEndColumn;
    return true;
}

bool CLomarText::AppendPiece(const std::string& piece, bool joinToLast)
{
    if (joinToLast && !m_lines.empty())
        m_lines.back() += piece;
    else
        m_lines.push_back(piece);
    return true;
}

bool CLomarText::CopyRange(const CLomarText& source, int fromLine, int fromColumn, int toLine, int toColumn)
{
    if (toLine < fromLine || (toLine == fromLine && toColumn < fromColumn))
        return false;
    if (toLine == fromLine && toColumn == fromColumn)
        return true;
    if (toColumn == 0) {
        --toLine;
        toColumn = static_cast<int>(source.GetAt(toLine).size());
    }
    bool joinToLast = !m_breakAfterLastLine;
    for (int index = fromLine; index <= toLine; ++index) {
        const std::string& text = source.GetAt(index);
        const int size = static_cast<int>(text.size());
        const int begin = std::min(index == fromLine ? fromColumn : 0, size);
        const int end = std::min(index == toLine ? toColumn : size, size);
        AppendPiece(text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(std::max(end - begin, 0))),
                    joinToLast);
        joinToLast = false;
    }
    m_breakAfterLastLine = toColumn >= static_cast<int>(source.GetAt(toLine).size());
    return true;
}

bool CLomarText::CheckFirstPart(int first, int second) const
{
    return m_firstPart ? m_firstPart->Check(first, second) : true;
}

bool CLomarText::CheckSecondPart(int first, int second) const
{
    return m_secondPart ? m_secondPart->Check(first, second) : true;
}

bool CLomarText::Check(int first, int second) const
{
    return CheckFirstPart(first, second) && CheckSecondPart(first, second);
}

bool CLomarText::BeginsWith(const std::string& line, const std::string& keyword)
{
    return line.compare(FirstNonBlank(line), keyword.size(), keyword) == 0;
}

} // namespace kelvane
