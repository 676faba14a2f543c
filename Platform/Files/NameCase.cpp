#include "Platform/Files/NameCase.h"

#include "Platform/Text/CodePage.h"

#include <algorithm>

namespace platform {

char16_t NameCase::upperCase(char16_t unit)
{
    const bool asciiLower = unit >= u'a' && unit <= u'z';
    const bool latin1Lower = unit >= 0xE0 && unit <= 0xFE && unit != 0xF7;
    if (asciiLower || latin1Lower)
        return static_cast<char16_t>(unit - 0x20);
    if (unit == 0xFF)
        return 0x178;
    return unit;
}

std::u16string NameCase::folded(std::string_view utf8)
{
    std::u16string text = CodePage::utf8ToUtf16(utf8);
    for (char16_t& unit : text)
        unit = upperCase(unit);
    return text;
}

bool NameCase::equal(std::string_view left, std::string_view right)
{
    if (left == right)
        return true;
    // Most names are ASCII, whose folded units are their bytes in upper case: they are compared without
    // converting, which a batch of registry changes does for each key path against each tree it replaces.
    const auto isAscii = [](std::string_view name) {
        return std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    if (isAscii(left) && isAscii(right))
        return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                          [](char a, char b) { return upperCase(static_cast<char16_t>(a)) == upperCase(static_cast<char16_t>(b)); });
    return folded(left) == folded(right);
}

bool NameCase::less(std::string_view left, std::string_view right)
{
    const int order = folded(left).compare(folded(right));
    if (order != 0)
        return order < 0;
    return left < right;
}

} // namespace platform
