/*
 * Converts value data between the registry's UTF-16LE bytes and the ANSI bytes of the ...A calls;
 * types that are not text pass through byte for byte.
 */
#include "Platform/Registry/ValueData.h"

#include "Platform/Registry/Registry.h"
#include "Platform/Text/CodePage.h"

namespace platform::registry {

bool ValueData::isText(DWORD type)
{
    return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
}

std::vector<BYTE> ValueData::fromUtf16(std::u16string_view text)
{
    std::vector<BYTE> data;
    data.reserve(text.size() * 2);
    for (char16_t unit : text) {
        data.push_back(static_cast<BYTE>(unit & 0xFF));
        // Low byte first: U+20AC is stored as AC 20.
        data.push_back(static_cast<BYTE>(unit >> 8));
    }
    return data;
}

std::u16string ValueData::toUtf16(const std::vector<BYTE>& data)
{
    std::u16string text;
    text.reserve(data.size() / 2);
    // Adding to index matters for empty data, where size() - 1 would wrap round to a huge number.
    for (std::size_t index = 0; index + 1 < data.size(); index += 2)
        text.push_back(static_cast<char16_t>(data[index] | (data[index + 1] << 8)));
    return text;
}

std::vector<BYTE> ValueData::fromAnsi(DWORD type, const BYTE* data, DWORD size)
{
    if (!isText(type))
        return std::vector<BYTE>(data, data + size);
    // The length is given explicitly, so NULs inside the data are converted too.
    return fromUtf16(CodePage::ansiToUtf16(std::string_view(reinterpret_cast<const char*>(data), size)));
}

std::vector<BYTE> ValueData::toAnsi(DWORD type, const std::vector<BYTE>& data)
{
    if (!isText(type))
        return data;
    const std::string ansi = CodePage::utf16ToAnsi(toUtf16(data));
    return std::vector<BYTE>(ansi.begin(), ansi.end());
}

} // namespace platform::registry
