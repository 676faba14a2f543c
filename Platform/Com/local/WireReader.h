#pragma once
// Reads a frame payload written by WireWriter. The bytes come from another process: every read is checked
// against the end, and a short or malformed payload leaves the reader failed (reads then give zeros).

#include "Platform/Com/Guid.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace com {

class WireReader {
public:
    explicit WireReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::uint8_t u8() { return number<std::uint8_t>(); }
    std::uint16_t u16() { return number<std::uint16_t>(); }
    std::uint32_t u32() { return number<std::uint32_t>(); }
    std::uint64_t u64() { return number<std::uint64_t>(); }
    std::int32_t i32() { return number<std::int32_t>(); }
    std::int64_t i64() { return number<std::int64_t>(); }
    double f64() { return number<double>(); }
    GUID guid();
    // Nothing for a null text.
    std::optional<std::u16string> text();

    bool failed() const { return m_failed; }
    // The payload holds something no writer of ours writes.
    void markFailed() { m_failed = true; }
    // The bytes not read yet: what any count read from the payload is checked against.
    std::size_t remaining() const { return m_failed ? 0 : m_bytes.size() - m_position; }

private:
    bool take(void* target, std::size_t size);
    template <typename T>
    T number()
    {
        T value{};
        take(&value, sizeof value);
        return value;
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
    bool m_failed = false;
};

} // namespace com
