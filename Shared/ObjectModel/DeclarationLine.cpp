/*
 * Splits one declaration line into its parts by reading words from left to right with a shared
 * position. Each word read also moves past the separators behind it, so the next read starts on
 * the next part, and a ';' stops all further movement. The order of the reads is therefore the
 * grammar: optional scope word, storage class, type, name, value.
 */
#include "Shared/ObjectModel/DeclarationLine.h"

#include "Shared/ObjectModel/ValueText.h"

#include "Platform/Text/CodePage.h"
#include "Platform/Text/NumberText.h"
#include "Shared/ProgramText/AsciiText.h"

namespace kvshared {

namespace {

using kvtext::AsciiText;

// A declaration needs at least this many characters from its first word on ("VAR x").
constexpr std::size_t shortestDeclaration = 5;

bool endsWord(char16_t character) { return character == u'\t' || character == u' ' || character == u':' ||
                                           character == u';' || character == u'='; }

bool isStorageClass(std::u16string_view word)
{
    return AsciiText::EqualNoCase(word, u"var") || AsciiText::EqualNoCase(word, u"pers") ||
           AsciiText::EqualNoCase(word, u"const");
}

} // namespace

bool DeclarationLine::SkipBlanks(std::u16string_view line, std::size_t& position)
{
    while (position < line.size() && (line[position] == u' ' || line[position] == u'\t'))
        ++position;
    return position + 1 < line.size();
}

std::u16string DeclarationLine::GetNextDeclarationWord(std::u16string_view line, std::size_t& position)
{
    std::u16string word;
    int depth = 0;
    for (; position < line.size(); ++position) {
        const char16_t character = line[position];
        // Separators inside brackets belong to the word, so "[1, 2]" stays whole. A stray ']'
        // makes the depth negative, which still lets the word end.
        if (endsWord(character) && depth <= 0)
            break;
        word += character;
        if (character == u'[')
            ++depth;
        else if (character == u']')
            --depth;
    }
    // This takes the ":=" too: in "VAR num x:=5;" the position after the name is at the 5. The ';'
    // is left so that parse can tell that no value follows.
    while (position < line.size() && endsWord(line[position]) && line[position] != u';')
        ++position;
    return word;
}

bool DeclarationLine::splitDimension(std::u16string& name, int& dimension)
{
    const std::size_t open = name.find(u'{');
    if (open == std::u16string::npos)
        return true;
    if (name.find(u'}') == std::u16string::npos || name.back() != u'}')
        return false;
    // For "a{10}" open is 1 and the size 5, so the two characters from index 2 are taken: "10".
    const std::u16string inside = name.substr(open + 1, name.size() - open - 2);
    // Braces holding nothing the scan can store give dimension 0, the same as a name without
    // braces.
    dimension = 0;
    platform::NumberText::scan(platform::CodePage::utf16ToAnsi(inside).c_str(), "%i", &dimension);
    name.resize(open);
    return true;
}

bool DeclarationLine::parse(std::u16string_view line)
{
    std::size_t position = 0;
    if (!SkipBlanks(line, position) || line.size() - position < shortestDeclaration)
        return false;
    std::u16string first = GetNextDeclarationWord(line, position);
    if (first.find(u'!') != std::u16string::npos)
        return false;
    int isLocal = 0;
    if (AsciiText::EqualNoCase(first, u"local")) {
        isLocal = 1;
        first = GetNextDeclarationWord(line, position);
    }
    if (!isStorageClass(first))
        return false;
    std::u16string type = GetNextDeclarationWord(line, position);
    std::u16string dataName = GetNextDeclarationWord(line, position);
    int dataDimension = 0;
    if (!splitDimension(dataName, dataDimension))
        return false;
    std::u16string value;
    if (position < line.size() && line[position] != u';')
        value = GetNextDeclarationWord(line, position);
    // The members are written only after the last check, so a rejected line cannot leave a mix of
    // old and new parts.
    local = isLocal;
    storageClass = std::move(first);
    typeWord = std::move(type);
    name = std::move(dataName);
    valueText = std::move(value);
    dimension = dataDimension;
    return true;
}

} // namespace kvshared
