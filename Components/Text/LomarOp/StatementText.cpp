/*
 * Finds words, arguments and values in one statement by scanning its characters. FindArgument
 * walks from the end of the first word to the semicolon, with ArgumentEnd jumping from one
 * argument to the next; the lookups by number and by option name are questions put to that walk.
 * They give positions or ranges in the current text, which View reads and Replace rewrites. A
 * replacement of another length shifts what stands behind it, so later positions must then be
 * found again.
 */
#include "Components/Text/LomarOp/StatementText.h"

#include "Shared/ProgramText/AsciiText.h"

#include <array>

namespace lomarop {

namespace {

// A word of its own: one of "(),;[]{}"; a switch, as it is asked for every word looked at.
bool IsSingleCharacterWord(char character)
{
    switch (character) {
    case '(':
    case ')':
    case ',':
    case ';':
    case '[':
    case ']':
    case '{':
    case '}':
        return true;
    default:
        return false;
    }
}

// A delimiter (one of ":;,{}[]()") or a blank; a switch, as it is asked for every character of a statement.
bool IsWordEnd(char character)
{
    switch (character) {
    case ':':
    case ';':
    case ',':
    case '{':
    case '}':
    case '[':
    case ']':
    case '(':
    case ')':
    case ' ':
    case '\t':
    case '\n':
        return true;
    default:
        return false;
    }
}

char ClosingOf(char opening)
{
    switch (opening) {
    case '(':
        return ')';
    case '[':
        return ']';
    case '{':
        return '}';
    case '<':
        return '>';
    default:
        return '\0';
    }
}

// The characters that end, open or close something inside an argument; ArgumentEnd passes any other in one step.
constexpr std::array<bool, 256> kArgumentMarks = [] {
    std::array<bool, 256> marks{};
    for (const char mark : std::string_view("\";,\\()[]"))
        marks[static_cast<unsigned char>(mark)] = true;
    return marks;
}();

std::size_t SkipBlanksIn(std::string_view text, std::size_t position)
{
    while (position < text.size() && StatementText::IsBlank(text[position]))
        ++position;
    return position;
}

} // namespace

bool StatementText::IsBlank(char character)
{
    return character == ' ' || character == '\t' || character == '\n';
}

// The first character after the blanks is taken whatever it is, so a word is empty only at the end
// of the text; the loop in Words needs this to move on. A colon ends a word but does not stand
// alone: "x:=5;" gives "x", ":=5" and ";".
std::string_view StatementText::WordOf(std::string_view text, std::size_t position)
{
    position = SkipBlanksIn(text, position);
    if (position >= text.size())
        return {};
    if (IsSingleCharacterWord(text[position]))
        return text.substr(position, 1);
    std::size_t end = position + 1;
    while (end < text.size() && !IsWordEnd(text[end]))
        ++end;
    return text.substr(position, end - position);
}

std::vector<std::string> StatementText::Words(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t position = SkipBlanksIn(text, 0);
    while (position < text.size()) {
        const std::string_view word = WordOf(text, position);
        position = SkipBlanksIn(text, position + word.size());
        words.emplace_back(word);
    }
    return words;
}

std::size_t StatementText::SkipBlanks(std::size_t position) const
{
    return SkipBlanksIn(m_text, position);
}

std::string_view StatementText::WordAt(std::size_t position) const
{
    return WordOf(m_text, position);
}

// Tests from the character after position on. From 0 in "MoveL p1,v100;" the blank at 5 ends the
// word and the answer is 6. When only blanks follow, the answer is the text's size, not npos, so
// FindArgument compares with the size, which covers both.
std::size_t StatementText::NextWord(std::size_t position) const
{
    for (std::size_t index = position + 1; index < m_text.size(); ++index)
        if (IsWordEnd(m_text[index]))
            return SkipBlanks(index);
    return npos;
}

// Counts only brackets of the kind found at position: in "[[1,2],[3]]" position 0 gives 10 and
// position 1 gives 5. The answer is npos when that character opens nothing or is never closed.
std::size_t StatementText::MatchingBracket(std::size_t position) const
{
    if (position >= m_text.size())
        return npos;
    const char opening = m_text[position];
    const char closing = ClosingOf(opening);
    if (closing == '\0')
        return npos;
    int depth = 0;
    for (std::size_t index = position; index < m_text.size(); ++index) {
        if (m_text[index] == opening) {
            ++depth;
        } else if (m_text[index] == closing) {
            if (depth == 1)
                return index;
            --depth;
        }
    }
    return npos;
}

std::size_t StatementText::ArgumentEnd(std::size_t position) const
{
    int parentheses = 0;
    int brackets = 0;
    for (std::size_t index = position; index < m_text.size(); ++index) {
        const char character = m_text[index];
        if (!kArgumentMarks[static_cast<unsigned char>(character)])
            continue;
        if (character == '"') {
            // Jumps to the closing quote, so marks inside a string do not count. A doubled quote
            // reads as two strings side by side, with the same result.
            index = m_text.find('"', index + 1);
            // An unclosed string takes the rest of the text. The return must come first: the
            // loop's increment would turn npos into 0 and start over.
            if (index == npos)
                return m_text.size();
            continue;
        }
        // Ends the argument at any depth, so an unclosed bracket cannot carry it past the
        // semicolon.
        if (character == ';')
            return index;
        // From 0 in "[1,2],v100" the comma at 2 lies inside the bracket, and the one at 5 ends the
        // argument.
        if ((character == ',' || character == '\\') && parentheses == 0 && brackets == 0)
            return index;
        if (character == '(')
            ++parentheses;
        else if (character == ')')
            --parentheses;
        else if (character == '[')
            ++brackets;
        else if (character == ']')
            --brackets;
    }
    return m_text.size();
}

// In "MoveL p1,v100\WObj:=w1;" the arguments start at 6, 9 and 14: positional numbers 1 and 2,
// then an option with its backslash at 13. An option keeps number 0 and uses up no positional
// number.
template <typename Wanted>
StatementText::Argument StatementText::FindArgument(const Wanted& wanted) const
{
    int count = 0;
    std::size_t position = NextWord(0);
    while (position < m_text.size() && m_text[position] != ';') {
        Argument argument{position, npos, 0};
        if (m_text[position] == '\\') {
            argument.start = position + 1;
            argument.backslash = position;
        } else {
            if (m_text[position] == ',')
                argument.start = position + 1;
            argument.number = ++count;
        }
        if (wanted(argument))
            return argument;
        // Searches from behind the comma or backslash; from the mark itself ArgumentEnd would give
        // the same position again and the walk would not end.
        position = ArgumentEnd(argument.start);
    }
    return {npos, npos, 0};
}

std::size_t StatementText::ArgumentStart(int number) const
{
    return FindArgument([number](const Argument& argument) { return argument.number == number; }).start;
}

StatementText::Range StatementText::BracketedArgumentValue(int number) const
{
    const std::size_t start = ArgumentStart(number);
    if (start == npos)
        return {npos, npos};
    // Any other first character but white space the words do not skip ends the search for the value's end at once:
    // most arguments are names and calls.
    const std::size_t first = SkipBlanks(start);
    if (first < m_text.size() && m_text[first] != '[' && !kvtext::AsciiText::IsWhiteSpace(m_text[first]))
        return {npos, npos};
    return ValueAt(start);
}

std::size_t StatementText::FindOptionValue(std::string_view name) const
{
    const std::string_view text = m_text;
    const auto named = [&](const Argument& argument) {
        const std::size_t nameStart = argument.backslash + 1;
        // ":=" must follow the name directly, so an option whose longer name merely begins with
        // the wanted one does not match. With the backslash of \WObj:=w1 at 13, the value is at 13
        // + 1 + 4 + 2 = 20.
        return argument.backslash != npos && kvtext::AsciiText::EqualNoCase(text.substr(nameStart, name.size()), name)
               && text.substr(nameStart + name.size(), 2) == ":=";
    };
    const Argument found = FindArgument(named);
    return found.backslash == npos ? npos : found.backslash + 1 + name.size() + 2;
}

void StatementText::OptionsWithValues(std::vector<Option>& options) const
{
    const std::string_view text = m_text;
    options.clear();
    // The question answers false each time, so the walk passes through all arguments; options
    // without ":=" are left out.
    FindArgument([&](const Argument& argument) {
        if (argument.backslash == npos)
            return false;
        const std::size_t nameStart = argument.backslash + 1;
        std::size_t nameEnd = nameStart;
        while (nameEnd < text.size() && (kvtext::AsciiText::IsLetter(text[nameEnd]) || kvtext::AsciiText::IsDigit(text[nameEnd]) ||
                                        text[nameEnd] == '_'))
            ++nameEnd;
        if (text.substr(nameEnd, 2) == ":=")
            options.push_back({text.substr(nameStart, nameEnd - nameStart), nameEnd + 2});
        return false;
    });
}

// The blanks between a value and the comma or backslash after it are not part of the value: a
// replaced value keeps them, as it keeps every character around it.
std::size_t StatementText::ValueEnd(std::size_t start) const
{
    std::size_t end = ArgumentEnd(start);
    while (end > start && IsBlank(m_text[end - 1]))
        --end;
    return end;
}

StatementText::Range StatementText::ValueAt(std::size_t position) const
{
    const std::size_t start = SkipBlanks(position);
    // An empty range at the end can still be replaced: Rebuild turns away only a start beyond the
    // size, so the new text is appended.
    if (start >= m_text.size())
        return {m_text.size(), m_text.size()};
    return {start, ValueEnd(start)};
}

std::string_view StatementText::View(Range range) const
{
    if (range.start >= m_text.size())
        return {};
    return std::string_view(m_text).substr(range.start, range.end - range.start);
}

void StatementText::Replace(Range range, std::string_view replacement)
{
    // The replacement may be a view of the current text, as the new text is built in a second
    // string before the two are swapped. A view taken before an earlier replacement may no longer
    // hold.
    Rebuild(range, [replacement](std::string& text) { text.append(replacement); });
}

} // namespace lomarop
