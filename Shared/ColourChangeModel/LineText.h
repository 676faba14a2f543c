#pragma once
// Small scans over one line of program text, made without upper-cased copies so that a full parse
// allocates little; case follows the program-text rule of AsciiText.

#include <cstddef>
#include <string>
#include <string_view>

namespace kvcolourchange {

class LineText {
public:
    static constexpr std::size_t npos = std::u16string_view::npos;

    // A blank is a space or a tab.
    static bool isBlank(char16_t unit) { return unit == u' ' || unit == u'\t'; }
    // Index of the first unit that is neither space nor tab, npos when none.
    static std::size_t firstNonBlank(std::u16string_view text, std::size_t start = 0);
    // Spaces, tabs, line ends, vertical tabs and form feeds removed from both ends.
    static std::u16string_view trimmed(std::u16string_view text);
    static bool startsAfterBlankOrLineStart(std::u16string_view text, std::size_t position);
    // The end of the line, a blank or a '!' at position: what may follow an end keyword.
    static bool endsKeyword(std::u16string_view text, std::size_t position);
    // Before the line's first '!' and its first double quote (true where the line has none).
    static bool beforeCommentAndString(std::u16string_view text, std::size_t position);
    // The first occurrence of needle before the line's first '!' and first double quote: where an occurrence
    // further on would not count anyway, the search stops early.
    static std::size_t findInCode(std::u16string_view text, std::u16string_view needle);
    // The first keyword occurrence when it is a word of the code part of the line: not after the first double
    // quote or '!', at the line start or after a blank, followed by the end of the line, a blank or a '!'.
    // npos otherwise.
    static std::size_t findEndKeyword(std::u16string_view text, std::u16string_view keyword);
    // The 8-bit form of a number written in a line: units outside the code page cannot be part of it.
    static std::string numberText(std::u16string_view text);
    // A number read as "%lf" reads it. A plain number that is the whole text is converted without the C library's
    // scanf, which costs a third of a full parse; anything else goes through it.
    static bool parseNumber(std::u16string_view text, double& value);
    static std::u16string fromAscii(std::string_view text);
};

} // namespace kvcolourchange
