#pragma once
// Builds the payload of one frame of the local-server channel: integers in the machine's own byte order (both
// ends run on the same machine), UTF-16 text with a null flag, identifiers as their 16 bytes.

#include "Platform/Com/Guid.h"

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace com {

class WireWriter {
public:
    void u8(std::uint8_t value) { raw(&value, sizeof value); }
    void u16(std::uint16_t value) { raw(&value, sizeof value); }
    void u32(std::uint32_t value) { raw(&value, sizeof value); }
    void u64(std::uint64_t value) { raw(&value, sizeof value); }
    void i32(std::int32_t value) { raw(&value, sizeof value); }
    void i64(std::int64_t value) { raw(&value, sizeof value); }
    void f64(double value) { raw(&value, sizeof value); }
    void guid(const GUID& value);
    // A null text and an empty one stay apart.
    void text(bool isNull, std::u16string_view text);

    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    // The bytes, handed over without a copy: a large payload is not held twice.
    std::vector<std::uint8_t> takeBytes() { return std::move(m_bytes); }
    // The payload would be larger than a frame may carry: nothing more was written, and it must not be sent.
    bool overflowed() const { return m_overflowed; }

private:
    void raw(const void* data, std::size_t size);

    std::vector<std::uint8_t> m_bytes;
    bool m_overflowed = false;
};

} // namespace com
