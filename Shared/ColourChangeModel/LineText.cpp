/*
 * Scans one line of text through views and converts the numbers in it. The views returned point
 * into the caller's text, which must outlive them. For end keywords, findInCode finds a candidate
 * in the code part and findEndKeyword then checks the characters on both sides of it. Numbers try
 * a quick conversion first and fall back to the platform's parser.
 */
#include "Shared/ColourChangeModel/LineText.h"

#include "Platform/Text/CodePage.h"
#include "Platform/Text/NumberText.h"
#include "Shared/ProgramText/AsciiText.h"

#include <algorithm>
#include <charconv>

namespace kvcolourchange {

std::size_t LineText::firstNonBlank(std::u16string_view text, std::size_t start)
{
    for (std::size_t position = start; position < text.size(); ++position) {
        if (!isBlank(text[position]))
            return position;
    }
    return npos;
}

std::u16string_view LineText::trimmed(std::u16string_view text)
{
    // Wider than isBlank, which knows only the space and the tab.
    const auto isSpace = [](char16_t unit) {
        return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n' || unit == u'\v' || unit == u'\f';
    };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isSpace(text[begin]))
        ++begin;
    while (end > begin && isSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

bool LineText::startsAfterBlankOrLineStart(std::u16string_view text, std::size_t position)
{
    return position == 0 || isBlank(text[position - 1]);
}

bool LineText::endsKeyword(std::u16string_view text, std::size_t position)
{
    return position >= text.size() || isBlank(text[position]) || text[position] == u'!';
}

bool LineText::beforeCommentAndString(std::u16string_view text, std::size_t position)
{
    const std::size_t comment = text.find(u'!');
    const std::size_t quote = text.find(u'"');
    return (comment == npos || position < comment) && (quote == npos || position < quote);
}

std::size_t LineText::findInCode(std::u16string_view text, std::u16string_view needle)
{
    // With neither character present this is npos, and substr then takes the whole line. In "x !
    // ENDPROC" the search covers only the first two characters.
    const std::size_t codeEnd = std::min(text.find(u'!'), text.find(u'"'));
    return kvtext::AsciiText::FindNoCase(text.substr(0, codeEnd), needle);
}

std::size_t LineText::findEndKeyword(std::u16string_view text, std::u16string_view keyword)
{
    // Only the first occurrence is tested: "XENDPROC ENDPROC" gives npos, although the second one
    // stands as a word.
    const std::size_t position = findInCode(text, keyword);
    if (position == npos || !beforeCommentAndString(text, position) || !startsAfterBlankOrLineStart(text, position) ||
        !endsKeyword(text, position + keyword.size()))
        return npos;
    return position;
}

std::string LineText::numberText(std::u16string_view text)
{
    return platform::CodePage::utf16ToAnsi(text);
}

bool LineText::parseNumber(std::u16string_view text, double& value)
{
    constexpr std::size_t longestPlainNumber = 64;
    char ascii[longestPlainNumber];
    // The length test keeps the copy inside the buffer, and the character range makes narrowing to
    // char lossless. A text with a blank in it, such as " 0.5", takes the slower way below.
    const bool plain = !text.empty() && text.size() <= longestPlainNumber &&
                       std::all_of(text.begin(), text.end(), [](char16_t unit) { return unit > u' ' && unit < 0x7F; });
    if (plain) {
        std::copy(text.begin(), text.end(), ascii);
        double converted = 0.0;
        // The range is passed by its two ends, so the buffer needs no terminating zero.
        const auto [end, error] = std::from_chars(ascii, ascii + text.size(), converted);
        // Where all of it converts, "%lf" gives the same correctly rounded value; a prefix ("1e", "100ergs"), a
        // sign "+", hexadecimal or a value out of range is left to scanf's own rules.
        if (error == std::errc() && end == ascii + text.size()) {
            value = converted;
            return true;
        }
    }
    return platform::NumberText::parseDouble(numberText(text), value);
}

std::u16string LineText::fromAscii(std::string_view text)
{
    // Widens byte by byte, which is right for ASCII only.
    return std::u16string(text.begin(), text.end());
}

} // namespace kvcolourchange
