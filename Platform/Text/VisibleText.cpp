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

// The length of the UTF-8 sequence at the start of text and the character it holds; 1 and no character for a
// byte that starts no whole sequence, which is passed on as it is.
std::size_t sequenceAt(std::string_view text, char32_t& code)
{
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    code = 0xFFFD;
    if (length == 1 || text.size() < length)
        return 1;
    code = lead & (0x7F >> length);
    for (std::size_t at = 1; at < length; ++at) {
        const auto next = static_cast<unsigned char>(text[at]);
        if ((next & 0xC0) != 0x80)
            return 1;
        code = (code << 6) | (next & 0x3F);
    }
    return length;
}

} // namespace

std::string VisibleText::of(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const auto first = static_cast<unsigned char>(text[0]);
        char32_t code = first;
        const std::size_t length = first < 0x80 ? 1 : sequenceAt(text, code);
        char escaped[12];
        if (first < 0x20 || first == 0x7F)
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
