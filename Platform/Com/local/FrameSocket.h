#pragma once
// A connected Unix socket that carries frames: a 4-byte length, a 1-byte kind, the payload. Sending is safe
// from several threads; one thread receives.

#include "Platform/Com/local/Frame.h"

#include <mutex>
#include <optional>

namespace com {

class FrameSocket {
public:
    // Takes over the descriptor.
    explicit FrameSocket(int descriptor) : m_descriptor(descriptor) {}
    ~FrameSocket();
    FrameSocket(const FrameSocket&) = delete;
    FrameSocket& operator=(const FrameSocket&) = delete;

    bool send(FrameKind kind, const std::vector<std::uint8_t>& payload);
    // Blocks for the next frame; nothing when the other end closed or sent something that is not a frame.
    std::optional<Frame> receive();
    // Wakes the receiving thread and makes further sends fail; the descriptor stays until destruction.
    void shutdown();

private:
    bool readExactly(void* target, std::size_t size);

    int m_descriptor;
    std::mutex m_sendMutex;
};

} // namespace com
