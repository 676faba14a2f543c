/*
 * Turns identifiers into text and back for callers that use UTF-8, UTF-16 or caller-owned buffers.
 * All formatting goes through formatUtf8, and reading goes through GuidText::parse.
 */
#include "Platform/Com/Guid.h"

#include <cstdio>

namespace com {

std::string GuidText::formatUtf8(REFGUID guid)
{
    // 38 characters with braces and dashes, plus the terminating null.
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.Data1, guid.Data2,
                  guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4],
                  guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return text;
}

std::u16string GuidText::format(REFGUID guid)
{
    const std::string text = formatUtf8(guid);
    // The text is plain ASCII, so widening each char gives valid UTF-16.
    return std::u16string(text.begin(), text.end());
}

} // namespace com

HRESULT IIDFromString(LPCOLESTR text, IID* iid)
{
    if (!iid)
        return E_POINTER;
    const auto parsed = text ? com::GuidText::parse(std::u16string_view(text)) : std::nullopt;
    if (!parsed)
        return E_INVALIDARG;
    *iid = *parsed;
    return S_OK;
}

int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int bufferLength)
{
    const std::u16string text = com::GuidText::format(guid);
    // bufferLength counts characters, not bytes, and must be at least 39.
    if (!buffer || bufferLength < static_cast<int>(text.size()) + 1)
        return 0;
    text.copy(buffer, text.size());
    buffer[text.size()] = u'\0';
    return static_cast<int>(text.size()) + 1;
}
