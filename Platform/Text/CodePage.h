#pragma once
// The "ANSI code page" of the original platform: Windows-1252. Program files are 8-bit text in it.
// Conversions are lossless for all 256 bytes: the five bytes Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 code points of the same value and back.

#include <string>
#include <string_view>

namespace platform {

class CodePage {
public:
    static char16_t byteToUtf16(unsigned char byte);
    // A code point outside Windows-1252 has no byte; it becomes '?', as the Windows conversion gives.
    static char utf16ToByte(char16_t unit);

    static std::u16string ansiToUtf16(std::string_view ansi);
    static std::string utf16ToAnsi(std::u16string_view text);
    static std::string ansiToUtf8(std::string_view ansi);
    static std::string utf8ToAnsi(std::string_view utf8);

    // UTF-16 <-> UTF-8; an unpaired surrogate or malformed UTF-8 becomes U+FFFD.
    static std::string utf16ToUtf8(std::u16string_view text);
    static std::u16string utf8ToUtf16(std::string_view utf8);
    // The length of the UTF-8 character that text starts with; 0 when its first byte is no part of a valid one
    // (a continuation byte, an overlong form, a surrogate or a code point beyond U+10FFFF) or text is empty.
    static std::size_t utf8CharacterLength(std::string_view text);
    // For writers that make their UTF-8 one character at a time from code units of their own.
    static void appendUtf8(std::string& utf8, char32_t codePoint);
};

} // namespace platform
