#include "Platform/Com/local/FrameSocket.h"

#include "Platform/Com/local/ChannelLimits.h"
#include "Platform/Com/local/PeerCredentials.h"
#include "Platform/Com/local/SocketPoll.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace com {

namespace {

constexpr std::size_t headerSize = FrameHeader::size;

} // namespace

std::optional<FrameHeader> FrameHeader::read(std::span<const std::uint8_t, size> bytes)
{
    FrameHeader header;
    std::copy_n(bytes.begin(), 4, reinterpret_cast<std::uint8_t*>(&header.length));
    const std::uint8_t kind = bytes[4];
    if (header.length > maximumFramePayload || kind < static_cast<std::uint8_t>(FrameKind::call) ||
        kind > static_cast<std::uint8_t>(FrameKind::release))
        return std::nullopt;
    header.kind = static_cast<FrameKind>(kind);
    return header;
}

FrameSocket::FrameSocket(int descriptor)
    : m_descriptor(descriptor), m_sender(descriptor, PeerCredentials::processOf(descriptor))
{
}

FrameSocket::~FrameSocket()
{
    m_sender.stop();
    ::close(m_descriptor);
}

bool FrameSocket::send(FrameKind kind, const std::vector<std::uint8_t>& payload)
{
    return send(kind, payload, FrameDeadline::fixed(std::chrono::steady_clock::now() + ChannelLimits::frameCompletion));
}

bool FrameSocket::send(FrameKind kind, const std::vector<std::uint8_t>& payload, FrameDeadline deadline)
{
    return m_sender.send(kind, payload, deadline);
}

bool FrameSocket::post(FrameKind kind, std::vector<std::uint8_t> payload,
                       std::optional<std::vector<std::uint8_t>> inItsPlace)
{
    return m_sender.post(kind, std::move(payload), std::move(inItsPlace));
}

bool FrameSocket::peerHasHungUp() const
{
    pollfd hangUp{m_descriptor, 0, 0};
    return ::poll(&hangUp, 1, 0) == 1 && (hangUp.revents & (POLLHUP | POLLERR)) != 0;
}

bool FrameSocket::peerCannotComplete(std::size_t stillExpected) const
{
    pollfd hangUp{m_descriptor, POLLRDHUP, 0};
    if (::poll(&hangUp, 1, 0) != 1 || (hangUp.revents & (POLLRDHUP | POLLHUP | POLLERR)) == 0)
        return false;
    int unread = 0;
    return ::ioctl(m_descriptor, FIONREAD, &unread) != 0 || static_cast<std::size_t>(unread) < stillExpected;
}

bool FrameSocket::readExactly(std::uint8_t* target, std::size_t size,
                              std::optional<std::chrono::steady_clock::time_point> deadline)
{
    std::size_t received = 0;
    while (received < size) {
        // The wait for the bytes tells, without a call of its own, when the peer has gone.
        short seen = 0;
        if (deadline && !SocketPoll::ready(m_descriptor, POLLIN, *deadline, &seen))
            return false;
        m_peerGone = m_peerGone || (seen & POLLHUP) != 0;
        const ssize_t count = ::recv(m_descriptor, target + received, size - received, 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        received += static_cast<std::size_t>(count);
    }
    return true;
}

// The frame's declared length is only the peer's word: the buffer grows as its bytes arrive, within the
// connection's share of the process's frame budget, and a frame that has begun must end within a bound, so a peer
// that declares much and sends little holds little, and many such peers together hold no more than the budget and
// a share each.
std::optional<Frame> FrameSocket::receive()
{
    std::uint8_t header[headerSize];
    if (!readExactly(header, 1, std::nullopt))
        return std::nullopt;
    FrameDeadline deadline = FrameDeadline::followingProgress(ChannelLimits::frameCompletion);
    if (!readExactly(header + 1, headerSize - 1, deadline.deadline()))
        return std::nullopt;
    const std::optional<FrameHeader> read = FrameHeader::read(header);
    if (!read)
        return std::nullopt;
    const std::uint32_t length = read->length;
    Frame frame{read->kind, {}};
    // The wait for room ends in time to read past the rest before the sender's own bound ends, so that the
    // sender hears why its frame was refused.
    const auto roomDeadline = std::chrono::steady_clock::now() + ChannelLimits::frameCompletion / 2;
    while (frame.payload.size() < length) {
        const std::size_t start = frame.payload.size();
        const std::size_t chunk = std::min<std::size_t>(ChannelLimits::receiveChunk, length - start);
        const auto abandoned = [&] { return peerCannotComplete(length - start); };
        if (!frame.payload.grow(start + chunk, length, roomDeadline, abandoned, m_frames)) {
            if (!skip(length - start, deadline))
                return std::nullopt;
            frame.refused = true;
            return frame;
        }
        if (!readExactly(frame.payload.data() + start, chunk, deadline.deadline()))
            return std::nullopt;
        deadline.took(chunk);
    }
    return frame;
}

bool FrameSocket::skip(std::size_t size, FrameDeadline& deadline)
{
    std::vector<std::uint8_t> scratch(std::min(size, ChannelLimits::receiveChunk));
    while (size > 0) {
        const std::size_t chunk = std::min(size, scratch.size());
        if (!readExactly(scratch.data(), chunk, deadline.deadline()))
            return false;
        deadline.took(chunk);
        size -= chunk;
    }
    return true;
}

void FrameSocket::shutdown()
{
    m_sender.shutdown();
}

} // namespace com
