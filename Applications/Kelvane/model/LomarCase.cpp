/*
 * Converts and compares text with only the letters a to z changing case, whatever the locale.
 */
#include "Applications/Kelvane/model/LomarCase.h"

namespace kelvane {

namespace {
char UpperAscii(char character)
{
    // 'e' becomes 'E', while a byte above 0x7F lies outside the range whether char is signed or
    // not.
    return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
}
} // namespace

std::string LomarCase::Upper(std::string_view text)
{
    std::string upper(text);
    for (char& character : upper)
        character = UpperAscii(character);
    return upper;
}

bool LomarCase::EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t index = 0; index < a.size(); ++index)
        if (UpperAscii(a[index]) != UpperAscii(b[index]))
            return false;
    return true;
}

bool LomarCase::IsWhiteSpace(char character)
{
    // The range from tab to carriage return also covers line feed, vertical tab and form feed.
    return character == ' ' || (character >= '\t' && character <= '\r');
}

} // namespace kelvane
