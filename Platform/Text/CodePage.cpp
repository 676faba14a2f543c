/*
 * Converts text between Windows-1252 bytes, UTF-16 and UTF-8. Two byte-level mappings, one per
 * direction, carry the code page, while the UTF-8 and UTF-16 helpers work on whole code points.
 * Going from UTF-8 to bytes passes through UTF-16; going from bytes to UTF-8 maps and encodes one
 * byte at a time. Input that cannot be represented is replaced by U+FFFD or '?' instead of being
 * reported, so a caller cannot tell a replacement from the same character in the source. The calls
 * share only constant tables and need no particular order.
 */
#include "Platform/Text/CodePage.h"

#include <array>

namespace platform {

namespace {

// 0x80..0x9F of Windows-1252. The five bytes the code page leaves undefined keep their own value,
// a C1 control code point, so that every byte survives a round trip.
constexpr std::array<char16_t, 32> highControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D,
    0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A,
    0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char16_t replacementCharacter = 0xFFFD;

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Picks one to four bytes by the size of the code point, the lead byte holding the top bits and
// each later byte six more. U+20AC takes the third branch: 0xE0 | 2, 0x80 | 0x02, 0x80 | 0x2C, so
// E2 82 AC. The value is not checked here; utf16ToUtf8 replaces unpaired surrogates before it
// calls.
void appendUtf8(std::string& out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t codePoint)
{
    if (codePoint < 0x10000) {
        out += static_cast<char16_t>(codePoint);
        return;
    }
    // Beyond U+FFFF the 20 bits left after the subtraction are split ten and ten. U+1F600 leaves
    // 0xF600, which gives 0xD83D and 0xDE00.
    codePoint -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (codePoint >> 10));
    out += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
}

// Decodes one UTF-8 sequence at position; advances position. Malformed input yields U+FFFD for one byte.
char32_t decodeUtf8(std::string_view utf8, std::size_t& position)
{
    // The caller must ensure that position is inside the text. The lead byte is consumed whatever
    // follows, so a loop over the text always moves forward.
    const auto lead = static_cast<unsigned char>(utf8[position++]);
    if (lead < 0x80)
        return lead;
    int continuationCount = 0;
    char32_t codePoint = 0;
    if ((lead & 0xE0) == 0xC0) {
        continuationCount = 1;
        codePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        continuationCount = 2;
        codePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        continuationCount = 3;
        codePoint = lead & 0x07;
    } else {
        // A continuation byte on its own, or 0xF8 and above, starts no sequence.
        return replacementCharacter;
    }
    // Every failure below returns to this point, so only the lead byte is lost and the bytes after
    // it are decoded afresh. In "\xC3(" the '(' therefore survives.
    const std::size_t start = position;
    for (int i = 0; i < continuationCount; ++i) {
        if (position >= utf8.size() || (static_cast<unsigned char>(utf8[position]) & 0xC0) != 0x80) {
            position = start;
            return replacementCharacter;
        }
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(utf8[position++]) & 0x3F);
    }
    // Indexed by the number of continuation bytes, this rejects overlong forms: C0 AF would decode
    // to 0x2F, which is below the 0x80 that a two-byte sequence must reach.
    static constexpr char32_t smallestOfLength[] = {0, 0x80, 0x800, 0x10000};
    if (codePoint < smallestOfLength[continuationCount] || codePoint > 0x10FFFF ||
        (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        position = start;
        return replacementCharacter;
    }
    return codePoint;
}

} // namespace

char16_t CodePage::byteToUtf16(unsigned char byte)
{
    // Outside 0x80..0x9F the byte value and the code point are the same number.
    if (byte >= 0x80 && byte < 0xA0)
        return highControlRange[byte - 0x80];
    return byte;
}

char CodePage::utf16ToByte(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit < 0x100))
        return static_cast<char>(unit);
    // Searches the table backwards from value to index: U+20AC is at index 0 and gives 0x80. The
    // undefined bytes are entries too, so U+0081 is found at index 1 and gives 0x81.
    for (std::size_t i = 0; i < highControlRange.size(); ++i) {
        if (highControlRange[i] == unit)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

std::u16string CodePage::ansiToUtf16(std::string_view ansi)
{
    // Sized once and written in place: a program's every line passes through here.
    std::u16string text(ansi.size(), u'\0');
    for (std::size_t i = 0; i < ansi.size(); ++i)
        text[i] = byteToUtf16(static_cast<unsigned char>(ansi[i]));
    return text;
}

std::string CodePage::utf16ToAnsi(std::u16string_view text)
{
    // Sized once and written in place: a program's every line passes through here.
    std::string ansi(text.size(), '\0');
    // Counts the bytes written, which falls behind i once a surrogate pair has been skipped; the
    // final resize cuts off the unused tail.
    std::size_t length = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        ansi[length++] = utf16ToByte(text[i]);
        // A surrogate pair is one character and so one '?'.
        if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1]))
            ++i;
    }
    ansi.resize(length);
    return ansi;
}

std::string CodePage::ansiToUtf8(std::string_view ansi)
{
    std::string utf8;
    utf8.reserve(ansi.size());
    // The mapping never yields a surrogate, so each unit is a complete code point and can be
    // encoded alone.
    for (const char byte : ansi)
        appendUtf8(utf8, byteToUtf16(static_cast<unsigned char>(byte)));
    return utf8;
}

std::string CodePage::utf8ToAnsi(std::string_view utf8)
{
    // Malformed UTF-8 turns into U+FFFD on the way, which has no byte in the code page and so ends
    // as '?'.
    return utf16ToAnsi(utf8ToUtf16(utf8));
}

std::string CodePage::utf16ToUtf8(std::u16string_view text)
{
    std::string utf8;
    utf8.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (isHighSurrogate(unit) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
            // Reverses the split in appendUtf16: 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) +
            // 0x200, which is 0x1F600. The extra step of i keeps the low half from being read
            // again as unpaired.
            appendUtf8(utf8, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(utf8, replacementCharacter);
        } else {
            appendUtf8(utf8, unit);
        }
    }
    return utf8;
}

void CodePage::appendUtf8(std::string& utf8, char32_t codePoint)
{
    // The qualifier is needed: an unqualified call would find this member itself and recurse
    // without end.
    platform::appendUtf8(utf8, codePoint);
}

std::size_t CodePage::utf8CharacterLength(std::string_view text)
{
    if (text.empty())
        return 0;
    std::size_t position = 0;
    // Malformed input decodes to U+FFFD from its first byte alone; the character itself takes three.
    const char32_t codePoint = decodeUtf8(text, position);
    // The position tells a genuine U+FFFD, which advances it by three, from a decoding failure,
    // which advances it by one.
    return codePoint == replacementCharacter && position == 1 ? 0 : position;
}

std::u16string CodePage::utf8ToUtf16(std::string_view utf8)
{
    std::u16string text;
    // Enough for any input: a unit comes from at least one byte, and a surrogate pair from four.
    text.reserve(utf8.size());
    std::size_t position = 0;
    while (position < utf8.size())
        appendUtf16(text, decodeUtf8(utf8, position));
    return text;
}

} // namespace platform
