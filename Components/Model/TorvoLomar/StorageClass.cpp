/*
 * Recognises a data declaration by reading its words from left to right with one shared position,
 * and stores the result only once all of them fit.
 */
#include "Components/Model/TorvoLomar/StorageClass.h"

#include "Shared/ObjectModel/ArgumentSplitter.h"
#include "Shared/ObjectModel/ItemName.h"

namespace torvolomar {

using kvshared::ArgumentSplitter;
using kvshared::ItemName;

namespace {

constexpr std::size_t shortestDeclaration = 5;

// Reads a word, then skips the blanks after it; false when either finds nothing.
bool readWord(std::u16string_view text, std::size_t& position, std::u16string& word)
{
    ArgumentSplitter::GetNextWord(text, position, word);
    return ArgumentSplitter::SkipBlanks(text, position);
}

} // namespace

bool StorageClass::ParseStorageClass(std::u16string_view text)
{
    std::size_t position = 0;
    if (!ArgumentSplitter::SkipBlanks(text, position) || text.size() - position < shortestDeclaration)
        return false;
    std::u16string word;
    if (!readWord(text, position, word) || word.find(u'!') != std::u16string::npos)
        return false;
    // After LOCAL the next word replaces it, so the test below sees the storage word in both
    // forms.
    if (ItemName::equal(word, u"local") && !readWord(text, position, word))
        return false;
    if (!ItemName::equal(word, u"var") && !ItemName::equal(word, u"pers") && !ItemName::equal(word, u"const"))
        return false;
    std::u16string type;
    if (!ArgumentSplitter::GetNextWord(text, position, type) || !ArgumentSplitter::SkipBlanks(text, position))
        return false;
    std::u16string name;
    if (!ArgumentSplitter::GetNextWord(text, position, name))
        return false;
    const bool opens = name.find(u'{') != std::u16string::npos;
    const bool closes = name.find(u'}') != std::u16string::npos;
    // A name such as a{3} declares an array, while a{3 without its closing brace is refused.
    if (opens && !closes)
        return false;
    // Both members are set only here, so a refused line leaves the values of an earlier parse in
    // place.
    typeWord = std::move(type);
    isArray = opens;
    return true;
}

} // namespace torvolomar
