/*
 * Compares names and finds keywords without regard to case, for the ASCII letters and the accented
 * letters of Latin-1. The ordering and the search use the local case helpers, while equality is
 * left to the dispatch name comparison.
 */
#include "Shared/ObjectModel/ItemName.h"

#include "Platform/Com/DispatchNames.h"

namespace kvshared {

namespace {

bool isUpperLetter(char16_t character)
{
    // Upper and lower case lie 0x20 apart in both ranges, as 0xC4 and 0xE4 do. 0xD7 and 0xF7 are
    // the multiplication and division signs, not a letter pair, and must stay unchanged.
    return (character >= u'A' && character <= u'Z') || (character >= 0xC0 && character <= 0xDE && character != 0xD7);
}

bool isLowerLetter(char16_t character)
{
    return (character >= u'a' && character <= u'z') || (character >= 0xE0 && character <= 0xFE && character != 0xF7);
}

char16_t folded(char16_t character) { return isUpperLetter(character) ? character + 0x20 : character; }

char16_t upper(char16_t character) { return isLowerLetter(character) ? character - 0x20 : character; }

} // namespace

bool ItemName::equal(std::u16string_view left, std::u16string_view right)
{
    return com::DispatchNames::equalIgnoringCase(left, right);
}

bool ItemName::before(std::u16string_view left, std::u16string_view right)
{
    const std::size_t common = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (folded(left[i]) != folded(right[i]))
            return folded(left[i]) < folded(right[i]);
    }
    if (left.size() != right.size())
        return left.size() < right.size();
    // Names equal but for case still get a fixed order, the lower case letter first: "ab" comes
    // before "aB". Identical names give false both ways, as a strict ordering for sorted
    // containers requires.
    for (std::size_t i = 0; i < common; ++i) {
        if (left[i] != right[i])
            return isLowerLetter(left[i]);
    }
    return false;
}

std::size_t ItemName::findKeyword(std::u16string_view text, std::u16string_view upperKeyword)
{
    if (upperKeyword.empty() || text.size() < upperKeyword.size())
        return upperKeyword.empty() ? 0 : std::u16string_view::npos;
    for (std::size_t at = 0; at + upperKeyword.size() <= text.size(); ++at) {
        std::size_t matched = 0;
        // Only the text is raised to upper case, so a keyword passed with lower case letters never
        // matches. Searching "x To 5" for "TO" gives 2.
        while (matched < upperKeyword.size() && upper(text[at + matched]) == upperKeyword[matched])
            ++matched;
        if (matched == upperKeyword.size())
            return at;
    }
    return std::u16string_view::npos;
}

} // namespace kvshared
