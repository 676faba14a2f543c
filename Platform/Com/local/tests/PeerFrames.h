#pragma once
// Frames as a peer writes them on the wire, for tests that speak to a server without a Connection of their own.

#include "Platform/Com/local/Frame.h"
#include "Platform/Com/local/WireWriter.h"
#include "Platform/Com/local/tests/ChannelTestObject.h"

#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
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

// The payload of the next frame the peer's socket holds, read whole; nothing when it did not come within the wait.
inline std::optional<std::vector<std::uint8_t>> nextPayload(int descriptor, std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    const auto readExactly = [&](std::uint8_t* target, std::size_t size) {
        for (std::size_t received = 0; received < size;) {
            pollfd readable{descriptor, POLLIN, 0};
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) != 1)
                return false;
            const ssize_t count = ::recv(descriptor, target + received, size - received, 0);
            if (count <= 0)
                return false;
            received += static_cast<std::size_t>(count);
        }
        return true;
    };
    std::uint8_t header[5];
    std::uint32_t length = 0;
    if (!readExactly(header, sizeof header))
        return std::nullopt;
    std::memcpy(&length, header, 4);
    std::vector<std::uint8_t> payload(length);
    if (!readExactly(payload.data(), length))
        return std::nullopt;
    return payload;
}

} // namespace comlocaltest
