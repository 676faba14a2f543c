/*
 * Reads an instruction line from left to right with one position that each reader moves forward.
 * SplitInstructionArguments takes the first word, then calls GetNextArgument until it returns
 * endOfList, sorting each result into the positional or the switch lists. Words are cut by
 * GetNextWord, which uses WordState to ignore delimiters inside quotes and brackets.
 */
#include "Shared/ObjectModel/ArgumentSplitter.h"

#include "Shared/ObjectModel/DeclarationLine.h"

namespace kvshared {

namespace {

bool isDelimiter(char16_t character)
{
    return std::u16string_view(u" \t!(,;\\:").find(character) != std::u16string_view::npos;
}

bool isAt(std::u16string_view line, std::size_t position, char16_t character)
{
    return position < line.size() && line[position] == character;
}

// Where a word stands inside its double quotes and square brackets, character by character.
class WordState {
public:
    // Whether the character ends the word here.
    bool endsAt(char16_t character) const { return !m_quoted && m_depth <= 0 && isDelimiter(character); }
    // Brackets inside quotes are plain text and leave the depth alone.
    void take(char16_t character)
    {
        if (character == u'"')
            m_quoted = !m_quoted;
        else if (!m_quoted && character == u'[')
            ++m_depth;
        else if (!m_quoted && character == u']')
            --m_depth;
    }
    // A word left open runs to the end of the line, whatever delimiters stand in it.
    bool isOpen() const { return m_quoted || m_depth > 0; }

private:
    // A ']' without its '[' takes this below zero, which endsAt still counts as outside brackets.
    int m_depth = 0;
    bool m_quoted = false;
};

// GetNextWord does not pass on the state it ended in, so the finished word is run through a fresh
// one.
bool isUnclosed(std::u16string_view word)
{
    WordState state;
    for (const char16_t character : word)
        state.take(character);
    return state.isOpen();
}

} // namespace

bool ArgumentSplitter::SkipBlanks(std::u16string_view line, std::size_t& position)
{
    return DeclarationLine::SkipBlanks(line, position);
}

bool ArgumentSplitter::GetNextWord(std::u16string_view line, std::size_t& position, std::u16string& word)
{
    word.clear();
    WordState state;
    // The end is tested before the character is taken, so position stays on the delimiter for the
    // caller to look at.
    for (; position < line.size() && !state.endsAt(line[position]); ++position) {
        state.take(line[position]);
        word.push_back(line[position]);
    }
    return !word.empty();
}

ArgumentSplitter::ArgumentKind ArgumentSplitter::GetNextArgument(std::u16string_view line, std::size_t& position,
                                                                 std::u16string& name, std::u16string& value)
{
    name.clear();
    value.clear();
    // SkipBlanks is false with fewer than two characters left, so a lone last character ends the
    // list whatever it is. The order also keeps the index within the line.
    if (!SkipBlanks(line, position) || line[position] == u';')
        return endOfList;
    if (line[position] == u'\\') {
        ++position;
        if (!GetNextWord(line, position, name))
            return endOfList;
        // "\V:=1000" gives the name V and, past ":=", the value 1000; "\Conc" stops here with its
        // name alone.
        if (!isAt(line, position, u':'))
            return switchWithoutValue;
        ++position;
        if (!isAt(line, position, u'='))
            return endOfList;
        ++position;
        return GetNextWord(line, position, value) ? switchWithValue : endOfList;
    }
    // The comma is optional because the first argument follows the instruction word after a blank.
    // Blanks behind a comma are not skipped, so the word is then empty and the list ends.
    if (line[position] == u',')
        ++position;
    return GetNextWord(line, position, value) ? positional : endOfList;
}

// The lists are appended to and not cleared, so the caller has to pass an empty result.
bool ArgumentSplitter::SplitInstructionArguments(std::u16string_view line, SplitArguments& result)
{
    std::size_t position = 0;
    SkipBlanks(line, position);
    std::u16string word;
    if (!GetNextWord(line, position, word))
        return false;
    std::u16string name;
    std::u16string value;
    bool lastWordUnclosed = isUnclosed(word);
    for (;;) {
        const ArgumentKind kind = GetNextArgument(line, position, name, value);
        if (kind == endOfList) {
            result.end = position;
            break;
        }
        lastWordUnclosed = isUnclosed(kind == switchWithoutValue ? name : value);
        if (kind == positional) {
            result.arguments.push_back(value);
        } else {
            // In "MoveL p1,v100\V:=1000,z50" two arguments precede the switch, so its slot is 2.
            // The three switch lists grow together and share one index.
            result.switchSlots.push_back(result.arguments.size());
            result.switches.push_back(name);
            result.switchValues.push_back(value);
        }
    }
    result.instruction = std::move(word);
    result.lastWordUnclosed = lastWordUnclosed;
    return true;
}

} // namespace kvshared
