#include "Platform/Com/local/WireWriter.h"

#include "Platform/Com/local/Frame.h"

#include <cstring>

namespace com {

void WireWriter::raw(const void* data, std::size_t size)
{
    if (m_overflowed || size > maximumFramePayload - m_bytes.size()) {
        m_overflowed = true;
        return;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), bytes, bytes + size);
}

void WireWriter::guid(const GUID& value)
{
    u32(value.Data1);
    u16(value.Data2);
    u16(value.Data3);
    raw(value.Data4.data(), value.Data4.size());
}

void WireWriter::text(bool isNull, std::u16string_view text)
{
    u8(isNull ? 1 : 0);
    // A text longer than a frame can carry is refused whole before its length could be cut to 32 bits.
    if (text.size() > maximumFramePayload / sizeof(char16_t)) {
        m_overflowed = true;
        return;
    }
    u32(static_cast<std::uint32_t>(text.size()));
    raw(text.data(), text.size() * sizeof(char16_t));
}

} // namespace com
