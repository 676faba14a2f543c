#pragma once
// Case rules of the program model. Program text is Windows-1252, but the model's keyword
// recognisers and stored module names change only the ASCII letters, as the C runtime does in its
// default locale: bytes above 0x7F pass through unchanged, so a program's own characters survive.

#include <string>
#include <string_view>

namespace kelvane {

class LomarCase {
public:
    static std::string Upper(std::string_view text);
    static bool EqualNoCase(std::string_view a, std::string_view b);
    static bool IsBlankOrTab(char character) { return character == ' ' || character == '\t'; }
    // White space as the C runtime's isspace in its default locale.
    static bool IsWhiteSpace(char character);
};

} // namespace kelvane
