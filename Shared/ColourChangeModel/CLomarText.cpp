/*
 * Holds text as lines and takes it apart by positions given as a line index and a column. Read
 * stores lines until the end line, a refused line or the end of the archive. Extract finds its
 * markers with FindMarker, which steps from token to token through SkipBlanks, GetToken and
 * Advance, and then copies the three stretches with AppendRange. Whether the last held line is
 * complete is recorded on each copy, and writing relies on it to put the pieces back together
 * without adding or losing a line end.
 */
#include "Shared/ColourChangeModel/CLomarText.h"

#include "Shared/ColourChangeModel/CTextArchive.h"
#include "Shared/ColourChangeModel/LineText.h"
#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>
#include <array>

namespace kvcolourchange {

namespace {

// Indexed by the Keyword enumerators, so the order here and in the enum must stay the same.
constexpr std::array<std::u16string_view, 15> keywords{
    u"LOCAL", u"MODULE", u"ENDMODULE", u"RECORD", u"ENDRECORD", u"ALIAS", u"VAR",    u"PERS",
    u"CONST", u"PROC",   u"ENDPROC",   u"FUNC",   u"ENDFUNC",   u"TRAP",  u"ENDTRAP"};
// Indexed by the Delimiter enumerators, in the same order as the enum.
constexpr std::array<std::u16string_view, 7> delimiters{u"(", u")", u"!", u";", u",", u"\\", u":="};
// Each of these characters is a token by itself, so ":=" is read as two tokens, ":" and "=". The
// "!" is not among them and stays part of the word it touches.
constexpr std::u16string_view tokenDelimiters = u";:=\\(),";
constexpr std::u16string_view lineEnd = u"\r\n";

bool isWhiteSpace(char16_t unit)
{
    return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n' || unit == u'\v' || unit == u'\f';
}

std::u16string_view withoutLeadingWhiteSpace(std::u16string_view line)
{
    while (!line.empty() && isWhiteSpace(line.front()))
        line.remove_prefix(1);
    return line;
}

int lineLength(const CLomarText::Lines& lines, int lineIndex)
{
    return static_cast<int>(lines[static_cast<std::size_t>(lineIndex)].size());
}

} // namespace

CLomarText::CLomarText() = default;

CLomarText::~CLomarText() = default;

void CLomarText::SetEndMarker(std::u16string_view marker, bool active)
{
    m_endMarker = marker;
    m_endMarkerActive = active;
}

bool CLomarText::OnEndLine(std::u16string_view)
{
    return true;
}

bool CLomarText::AcceptLine(std::u16string_view)
{
    return true;
}

// The line has to be a beginning of the marker, not the reverse: with ENDPROC active, "ENDP"
// matches and "ENDPROC !x" does not. Read passes the line trimmed at the front and in upper case,
// so the marker has to be given in upper case.
bool CLomarText::IsEndLine(std::u16string_view line) const
{
    return m_endMarkerActive && std::u16string_view(m_endMarker).starts_with(line);
}

// The parts are written in text order, so a segment filled by Extract comes out as the text it was
// cut from. A custom write replaces only this segment's own lines; both parts are still written
// around them.
bool CLomarText::Write(CTextArchive& archive) const
{
    if (archive.IsLoading())
        return false;
    if (m_firstPart != nullptr)
        m_firstPart->Write(archive);
    if (UsesCustomWrite())
        WriteCustom(archive);
    else
        writeLines(archive);
    if (m_secondPart != nullptr)
        m_secondPart->Write(archive);
    return true;
}

bool CLomarText::WriteCustom(CTextArchive&) const
{
    return true;
}

void CLomarText::writeLines(CTextArchive& archive) const
{
    for (std::size_t index = 0; index < m_lines.size(); ++index) {
        archive.WriteText(m_lines[index]);
        // An incomplete last line gets no line end, so the next part's text continues on the same
        // line.
        if (index + 1 < m_lines.size() || m_lastLineComplete)
            archive.WriteText(lineEnd);
    }
}

bool CLomarText::StartsWith(std::u16string_view line, Keyword keyword) const
{
    return withoutLeadingWhiteSpace(line).starts_with(GetKeyword(keyword));
}

// Lines are added to those already held; nothing is cleared first. GetEndFound afterwards tells
// whether the end line stopped the read, as opposed to a refused line or the end of the archive.
bool CLomarText::Read(CTextArchive& archive, std::optional<std::u16string> firstLine)
{
    if (archive.IsStoring())
        return false;
    m_readState = false;
    m_endFound = false;
    std::optional<std::u16string> line = firstLine ? std::move(firstLine) : archive.ReadLine();
    while (line && readLine(std::move(*line)))
        line = archive.ReadLine();
    return true;
}

// True while the read goes on.
bool CLomarText::readLine(std::u16string line)
{
    // Kept before any check, so a line that AcceptLine refuses, which is not stored, can still be
    // fetched with GetCurrentLine and handed to another text as its firstLine.
    m_currentLine = line;
    if (IsEndLine(kvtext::AsciiText::Upper(withoutLeadingWhiteSpace(line)))) {
        // Called before the line is stored, so an override still sees the held lines without it.
        OnEndLine(line);
        m_lines.push_back(std::move(line));
        m_endFound = true;
        return false;
    }
    if (!AcceptLine(line))
        return false;
    m_lines.push_back(std::move(line));
    return true;
}

std::unique_ptr<CLomarText> CLomarText::CreateFirstPart() const
{
    return std::make_unique<CLomarText>();
}

std::unique_ptr<CLomarText> CLomarText::CreateSecondPart() const
{
    return std::make_unique<CLomarText>();
}

bool CLomarText::CanExtract(const std::vector<std::u16string>&) const
{
    return true;
}

bool CLomarText::Extract(const Lines& lines, int& lineIndex, int& cursor)
{
    const std::u16string begin = GetBeginMarker();
    const std::u16string end = GetEndMarker();
    if (begin.empty() || end.empty() || lines.empty() || !CanExtract({begin, end}))
        return false;
    // The search runs on copies, so a failed search leaves the caller's position as it was.
    int line = lineIndex;
    int column = cursor;
    // The search also stops at an end marker, so an end marker that comes before the begin marker
    // makes the extraction fail.
    if (!FindMarker(lines, begin, end, {}, line, column) || GetToken(lines, line, column, false) != begin)
        return false;
    const int beginLine = line;
    const int beginColumn = column;
    // Stepping over the begin marker first lets begin and end be the same word without one
    // occurrence serving as both. Begin markers met after this are not counted, so the segment
    // closes at the first end marker.
    Advance(line, lines, column, static_cast<int>(begin.size()));
    if (!FindMarker(lines, end, end, {}, line, column))
        return false;
    // Now just behind the end marker. For begin A and end B, the lines "x A y B" and "z" give "x "
    // to the first part, "A y B" as a whole line to this segment, and "z" to the second part.
    Advance(line, lines, column, static_cast<int>(end.size()));
    std::unique_ptr<CLomarText> first = CreateFirstPart();
    first->AppendRange(lines, lineIndex, cursor, beginLine, beginColumn);
    SetFirstPart(std::move(first));
    AppendRange(lines, beginLine, beginColumn, line, column);
    const int lastLine = static_cast<int>(lines.size()) - 1;
    std::unique_ptr<CLomarText> second = CreateSecondPart();
    second->AppendRange(lines, line, column, lastLine, lineLength(lines, lastLine));
    SetSecondPart(std::move(second));
    lineIndex = lastLine;
    cursor = lineLength(lines, lastLine);
    return true;
}

void CLomarText::CopyRange(const Lines& lines, int fromLine, int fromColumn, int toLine, int toColumn)
{
    AppendRange(lines, fromLine, fromColumn, toLine, toColumn);
}

bool CLomarText::IsFirstPartValid() const
{
    return m_firstPart == nullptr || m_firstPart->IsTreeValid();
}

bool CLomarText::IsSecondPartValid() const
{
    return m_secondPart == nullptr || m_secondPart->IsTreeValid();
}

bool CLomarText::IsTreeValid() const
{
    return IsFirstPartValid() && IsOwnPartValid() && IsSecondPartValid();
}

std::u16string CLomarText::GetDelimiter(Delimiter delimiter) const
{
    return std::u16string(delimiters[static_cast<std::size_t>(delimiter)]);
}

std::u16string CLomarText::GetKeyword(Keyword keyword) const
{
    return std::u16string(keywords[static_cast<std::size_t>(keyword)]);
}

// An empty result means that no text is left, since a line that is found holds at least one
// non-blank character. The position then rests at the end of the last line. Negative positions are
// raised to 0.
std::u16string CLomarText::SkipBlanks(const Lines& lines, int& lineIndex, int& cursor)
{
    lineIndex = std::max(lineIndex, 0);
    cursor = std::max(cursor, 0);
    for (; static_cast<std::size_t>(lineIndex) < lines.size(); ++lineIndex, cursor = 0) {
        const std::u16string& line = lines[static_cast<std::size_t>(lineIndex)];
        while (static_cast<std::size_t>(cursor) < line.size() && LineText::isBlank(line[cursor]))
            ++cursor;
        if (static_cast<std::size_t>(cursor) < line.size())
            return line;
    }
    if (!lines.empty()) {
        lineIndex = static_cast<int>(lines.size()) - 1;
        cursor = lineLength(lines, lineIndex);
    }
    return {};
}

std::u16string CLomarText::GetToken(const Lines& lines, int lineIndex, int cursor, bool upperCase)
{
    const std::u16string line = SkipBlanks(lines, lineIndex, cursor);
    if (line.empty())
        return {};
    const auto start = static_cast<std::size_t>(cursor);
    std::size_t end = start + 1;
    // A delimiter at the start is the whole token; any other token runs up to white space, a
    // delimiter or the end of the line.
    if (tokenDelimiters.find(line[start]) == std::u16string_view::npos) {
        while (end < line.size() && !isWhiteSpace(line[end]) &&
               tokenDelimiters.find(line[end]) == std::u16string_view::npos)
            ++end;
    }
    const std::u16string token = line.substr(start, end - start);
    return upperCase ? kvtext::AsciiText::Upper(token) : token;
}

// Leaving a line's last character lands at column 0 of the next line, so line ends cost no step,
// but an empty line costs one. With "ab" and "c", one step from column 1 of the first line leads
// to the "c".
bool CLomarText::Advance(int& lineIndex, const Lines& lines, int& cursor, int count)
{
    if (lines.empty() || lineIndex < 0 || static_cast<std::size_t>(lineIndex) >= lines.size())
        return false;
    const int lastLine = static_cast<int>(lines.size()) - 1;
    for (; count > 0; --count) {
        const int length = lineLength(lines, lineIndex);
        if (cursor < length)
            ++cursor;
        if (cursor >= length) {
            if (lineIndex == lastLine) {
                cursor = length;
                return false;
            }
            ++lineIndex;
            cursor = 0;
        }
    }
    return !(lineIndex == lastLine && cursor >= lineLength(lines, lineIndex));
}

bool CLomarText::FindMarker(const Lines& lines, std::u16string_view begin, std::u16string_view end,
                            const std::vector<std::u16string>& markers, int& lineIndex, int& cursor)
{
    const auto matches = [&](const std::u16string& token) {
        return token == begin || token == end || std::find(markers.begin(), markers.end(), token) != markers.end();
    };
    for (;;) {
        if (SkipBlanks(lines, lineIndex, cursor).empty())
            return false;
        const std::u16string token = GetToken(lines, lineIndex, cursor, false);
        if (!matches(token)) {
            if (!Advance(lineIndex, lines, cursor, static_cast<int>(token.size())))
                return false;
            continue;
        }
        // A match behind the line's first "!" is comment text, so the search goes on with the next
        // line. A token that starts at the "!" itself still counts.
        const std::size_t comment = lines[static_cast<std::size_t>(lineIndex)].find(u'!');
        if (comment == std::u16string::npos || comment >= static_cast<std::size_t>(cursor))
            return true;
        if (static_cast<std::size_t>(lineIndex) + 1 >= lines.size())
            return false;
        ++lineIndex;
        cursor = 0;
    }
}

void CLomarText::AppendRange(const Lines& lines, int fromLine, int fromColumn, int toLine, int toColumn)
{
    if (lines.empty())
        return;
    const int lastLine = static_cast<int>(lines.size()) - 1;
    fromLine = std::clamp(fromLine, 0, lastLine);
    toLine = std::clamp(toLine, 0, lastLine);
    fromColumn = std::clamp(fromColumn, 0, lineLength(lines, fromLine));
    toColumn = std::clamp(toColumn, 0, lineLength(lines, toLine));
    // An empty or reversed range changes nothing, not even the record of whether the last line is
    // complete. It also guarantees that a range ending at column 0 ends below its first line, so
    // the step back below stays in range.
    if (toLine < fromLine || (toLine == fromLine && toColumn <= fromColumn))
        return;
    // A copy that ends at the start of a line ends with the whole line before it.
    const bool endsWithWholeLine = toColumn == 0;
    if (endsWithWholeLine) {
        --toLine;
        toColumn = lineLength(lines, toLine);
    }
    for (int line = fromLine; line <= toLine; ++line) {
        const std::u16string& source = lines[static_cast<std::size_t>(line)];
        const int start = line == fromLine ? fromColumn : 0;
        const int stop = line == toLine ? toColumn : static_cast<int>(source.size());
        std::u16string piece = source.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(stop - start));
        // The held text broke off inside a line, so the first piece continues that line: "x "
        // followed by "A y" becomes "x A y".
        if (line == fromLine && !m_lastLineComplete && !m_lines.empty())
            m_lines.back() += piece;
        else
            m_lines.push_back(std::move(piece));
    }
    m_lastLineComplete = endsWithWholeLine;
}

} // namespace kvcolourchange
