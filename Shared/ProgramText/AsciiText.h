#pragma once
// Character rules for robot program text (Windows-1252). Keywords and names compare without regard
// to the case of the ASCII letters only, and white space is that of the C locale: bytes above 0x7F
// pass unchanged whatever locale the process runs in, so a program's own characters survive.
// The one case rule for program words and names (keywords, identifiers, signal names), whether they are
// held as the program's bytes or as UTF-16 units converted from them.

#include <string>
#include <string_view>

namespace kvtext {

class AsciiText {
public:
    static char Upper(char character) { return UpperUnit(character); }
    static char16_t Upper(char16_t unit) { return UpperUnit(unit); }
    static std::string Upper(std::string_view text);
    static std::u16string Upper(std::u16string_view text);
    // Inline: keyword look-ups call it for every word of a program.
    static bool EqualNoCase(std::string_view a, std::string_view b) { return EqualUnits(a, b); }
    static bool EqualNoCase(std::u16string_view a, std::u16string_view b) { return EqualUnits(a, b); }
    // The first position at which word stands in text, without regard to case; npos when nowhere.
    static std::size_t FindNoCase(std::string_view text, std::string_view word, std::size_t from = 0);
    static std::size_t FindNoCase(std::u16string_view text, std::u16string_view word, std::size_t from = 0);

    static bool IsBlankOrTab(int character) { return character == ' ' || character == '\t'; }
    // Blank, tab, line feed, vertical tab, form feed, carriage return.
    static bool IsWhiteSpace(int character) { return character == ' ' || (character >= '\t' && character <= '\r'); }
    static bool IsDigit(int character) { return character >= '0' && character <= '9'; }
    static bool IsLetter(int character) { return (character | 0x20) >= 'a' && (character | 0x20) <= 'z'; }
    // A name of the language: an ASCII letter, then letters, digits and underscores.
    static bool IsIdentifier(std::string_view text)
    {
        if (text.empty() || !IsLetter(text.front()))
            return false;
        for (const char character : text)
            if (!IsLetter(character) && !IsDigit(character) && character != '_')
                return false;
        return true;
    }

private:
    template <typename Unit>
    static Unit UpperUnit(Unit unit)
    {
        return unit >= 'a' && unit <= 'z' ? static_cast<Unit>(unit - 'a' + 'A') : unit;
    }
    template <typename Unit>
    static bool EqualUnits(std::basic_string_view<Unit> a, std::basic_string_view<Unit> b)
    {
        if (a.size() != b.size())
            return false;
        for (std::size_t index = 0; index < a.size(); ++index)
            if (UpperUnit(a[index]) != UpperUnit(b[index]))
                return false;
        return true;
    }
};

} // namespace kvtext
