#include "Shared/ObjectModel/ArgumentSplitter.h"

#include "Shared/ObjectModel/DeclarationLine.h"

#include <algorithm>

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

} // namespace

bool ArgumentSplitter::SkipBlanks(std::u16string_view line, std::size_t& position)
{
    return DeclarationLine::SkipBlanks(line, position);
}

bool ArgumentSplitter::GetNextWord(std::u16string_view line, std::size_t& position, std::u16string& word)
{
    word.clear();
    int depth = 0;
    bool quoted = false;
    for (; position < line.size(); ++position) {
        const char16_t character = line[position];
        if (!quoted && depth <= 0 && isDelimiter(character))
            break;
        if (character == u'"')
            quoted = !quoted;
        else if (!quoted && character == u'[')
            ++depth;
        else if (!quoted && character == u']')
            --depth;
        word.push_back(character);
    }
    return !word.empty();
}

ArgumentSplitter::ArgumentKind ArgumentSplitter::GetNextArgument(std::u16string_view line, std::size_t& position,
                                                                 std::u16string& name, std::u16string& value)
{
    name.clear();
    value.clear();
    if (!SkipBlanks(line, position) || line[position] == u';')
        return endOfList;
    if (line[position] == u'\\') {
        ++position;
        if (!GetNextWord(line, position, name))
            return endOfList;
        if (!isAt(line, position, u':'))
            return switchWithoutValue;
        ++position;
        if (!isAt(line, position, u'='))
            return endOfList;
        ++position;
        return GetNextWord(line, position, value) ? switchWithValue : endOfList;
    }
    if (line[position] == u',')
        ++position;
    return GetNextWord(line, position, value) ? positional : endOfList;
}

bool ArgumentSplitter::SplitInstructionArguments(std::u16string_view line, SplitArguments& result)
{
    std::size_t position = 0;
    SkipBlanks(line, position);
    std::u16string word;
    if (!GetNextWord(line, position, word))
        return false;
    std::u16string name;
    std::u16string value;
    for (;;) {
        const ArgumentKind kind = GetNextArgument(line, position, name, value);
        if (kind == endOfList) {
            result.end = position;
            break;
        }
        if (kind == positional) {
            result.arguments.push_back(value);
        } else {
            result.switchSlots.push_back(result.arguments.size());
            result.switches.push_back(name);
            result.switchValues.push_back(value);
        }
    }
    result.instruction = std::move(word);
    // Every quote before the end lies in a word, and a word that leaves a quote open runs to the end of the
    // line: the count of quotes is odd exactly when the last word did.
    const std::u16string_view read = line.substr(0, result.end);
    result.endsInOpenQuote = std::count(read.begin(), read.end(), u'"') % 2 != 0;
    return true;
}

} // namespace kvshared
