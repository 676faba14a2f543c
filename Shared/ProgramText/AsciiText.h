#pragma once
// Character rules for robot program text (Windows-1252). Keywords and names compare without regard
// to the case of the ASCII letters only, and white space is that of the C locale: bytes above 0x7F
// pass unchanged whatever locale the process runs in, so a program's own characters survive.

#include <string>
#include <string_view>

namespace kvtext {

class AsciiText {
public:
    static char Upper(char character)
    {
        return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
    }
    static std::string Upper(std::string_view text);
    // Inline: keyword look-ups call it for every word of a program.
    static bool EqualNoCase(std::string_view a, std::string_view b)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t index = 0; index < a.size(); ++index)
            if (Upper(a[index]) != Upper(b[index]))
                return false;
        return true;
    }
    // The first position at which word stands in text, without regard to case; npos when nowhere.
    static std::size_t FindNoCase(std::string_view text, std::string_view word, std::size_t from = 0);

    static bool IsBlankOrTab(int character) { return character == ' ' || character == '\t'; }
    // Blank, tab, line feed, vertical tab, form feed, carriage return.
    static bool IsWhiteSpace(int character) { return character == ' ' || (character >= '\t' && character <= '\r'); }
    static bool IsDigit(int character) { return character >= '0' && character <= '9'; }
};

} // namespace kvtext
