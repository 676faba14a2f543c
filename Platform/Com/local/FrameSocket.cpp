#include "Platform/Com/local/FrameSocket.h"

#include <algorithm>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace com {

FrameSocket::~FrameSocket()
{
    ::close(m_descriptor);
}

bool FrameSocket::send(FrameKind kind, const std::vector<std::uint8_t>& payload)
{
    std::vector<std::uint8_t> frame(5 + payload.size());
    const auto length = static_cast<std::uint32_t>(payload.size());
    std::copy_n(reinterpret_cast<const std::uint8_t*>(&length), 4, frame.begin());
    frame[4] = static_cast<std::uint8_t>(kind);
    std::copy(payload.begin(), payload.end(), frame.begin() + 5);
    std::lock_guard lock(m_sendMutex);
    std::size_t sent = 0;
    while (sent < frame.size()) {
        // A peer that has gone must not end this process with SIGPIPE.
        const ssize_t written = ::send(m_descriptor, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        sent += static_cast<std::size_t>(written);
    }
    return true;
}

bool FrameSocket::readExactly(void* target, std::size_t size)
{
    auto* bytes = static_cast<std::uint8_t*>(target);
    std::size_t received = 0;
    while (received < size) {
        const ssize_t count = ::recv(m_descriptor, bytes + received, size - received, 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        received += static_cast<std::size_t>(count);
    }
    return true;
}

std::optional<Frame> FrameSocket::receive()
{
    std::uint32_t length = 0;
    std::uint8_t kind = 0;
    if (!readExactly(&length, sizeof length) || !readExactly(&kind, sizeof kind))
        return std::nullopt;
    if (length > maximumFramePayload || kind < static_cast<std::uint8_t>(FrameKind::call) ||
        kind > static_cast<std::uint8_t>(FrameKind::release))
        return std::nullopt;
    Frame frame{static_cast<FrameKind>(kind), std::vector<std::uint8_t>(length)};
    if (!readExactly(frame.payload.data(), length))
        return std::nullopt;
    return frame;
}

void FrameSocket::shutdown()
{
    ::shutdown(m_descriptor, SHUT_RDWR);
}

} // namespace com
