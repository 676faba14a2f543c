#include "Platform/Text/VisibleText.h"

#include <cstdio>

namespace platform {

namespace {

// C1 controls, the Arabic letter mark, and the marks, embeddings, overrides and isolates of direction.
bool isHiddenMark(char32_t code)
{
    return (code >= 0x80 && code <= 0x9F) || code == 0x61C || code == 0x200E || code == 0x200F ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

// Longer than needed, a surrogate or beyond Unicode: a UTF-8 decoder takes such a sequence for no character.
bool isCharacter(char32_t code, std::size_t length)
{
    constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    return code >= shortest[length] && (code < 0xD800 || code > 0xDFFF) && code <= 0x10FFFF;
}

// The length of the UTF-8 sequence at the start of text and the character it holds; 0 for a byte that starts no
// whole sequence of a character.
std::size_t sequenceAt(std::string_view text, char32_t& code)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0xC0 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 0;
    if (length == 0 || text.size() < length)
        return 0;
    code = lead & (0x7F >> length);
    for (std::size_t at = 1; at < length; ++at) {
        const auto next = static_cast<unsigned char>(text[at]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    return isCharacter(code, length) ? length : 0;
}

} // namespace

std::string VisibleText::of(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const auto first = static_cast<unsigned char>(text[0]);
        char32_t code = first;
        const std::size_t sequence = first < 0x80 ? 1 : sequenceAt(text, code);
        const std::size_t length = sequence == 0 ? 1 : sequence;
        char escaped[12];
        if (first < 0x20 || first == 0x7F || sequence == 0)
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(first));
        else if (length > 1 && isHiddenMark(code))
            std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(code));
        else
            escaped[0] = '\0';
        shown += escaped[0] ? std::string_view(escaped) : text.substr(0, length);
        text.remove_prefix(length);
    }
    return shown;
}

} // namespace platform
