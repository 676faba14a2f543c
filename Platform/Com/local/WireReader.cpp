/*
 * Takes values off a frame payload one after another. Every read goes through take, which moves
 * the position on or, once something does not fit, leaves the reader failed for good.
 */
#include "Platform/Com/local/WireReader.h"

#include <cstring>

namespace com {

bool WireReader::take(void* target, std::size_t size)
{
    if (m_failed || m_bytes.size() - m_position < size) {
        m_failed = true;
        std::memset(target, 0, size);
        return false;
    }
    std::memcpy(target, m_bytes.data() + m_position, size);
    m_position += size;
    return true;
}

GUID WireReader::guid()
{
    GUID value;
    value.Data1 = u32();
    value.Data2 = u16();
    value.Data3 = u16();
    take(value.Data4.data(), value.Data4.size());
    return value;
}

std::optional<std::u16string> WireReader::text()
{
    const bool isNull = u8() != 0;
    const std::uint32_t length = u32();
    // Dividing what is left, rather than doubling the length, cannot overflow, and it refuses a
    // false length before memory is allocated for it.
    if (m_failed || (m_bytes.size() - m_position) / sizeof(char16_t) < length) {
        m_failed = true;
        return std::u16string();
    }
    std::u16string text(length, u'\0');
    take(text.data(), length * sizeof(char16_t));
    if (isNull)
        return std::nullopt;
    return text;
}

} // namespace com
