#pragma once
// Frames as a peer writes them on the wire, for tests that speak to a server without a Connection of their own.

#include "Platform/Com/local/Frame.h"
#include "Platform/Com/local/WireWriter.h"
#include "Platform/Com/local/tests/ChannelTestObject.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace comlocaltest {

inline std::vector<std::uint8_t> frame(com::FrameKind kind, std::uint32_t declaredLength,
                                       const std::vector<std::uint8_t>& payload)
{
    std::vector<std::uint8_t> bytes(5 + payload.size());
    std::memcpy(bytes.data(), &declaredLength, 4);
    bytes[4] = static_cast<std::uint8_t>(kind);
    std::copy(payload.begin(), payload.end(), bytes.begin() + 5);
    return bytes;
}

inline std::vector<std::uint8_t> frame(com::FrameKind kind, const std::vector<std::uint8_t>& payload)
{
    return frame(kind, static_cast<std::uint32_t>(payload.size()), payload);
}

// The same frame count times over, as a peer that sends without waiting for answers writes them.
inline std::vector<std::uint8_t> repeated(const std::vector<std::uint8_t>& frame, std::size_t count)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(frame.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    return bytes;
}

// A client's activation of a class (the test class unless told), whose answer hands its sender an object.
inline std::vector<std::uint8_t> activation(REFCLSID clsid = CLSID_ChannelTestObject)
{
    com::WireWriter writer;
    writer.u64(1);
    writer.u64(0);
    writer.u8(static_cast<std::uint8_t>(com::CallOperation::activate));
    writer.guid(clsid);
    writer.i32(0);
    writer.u16(0);
    writer.u32(0);
    return frame(com::FrameKind::call, writer.bytes());
}

} // namespace comlocaltest
