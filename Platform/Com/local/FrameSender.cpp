#include "Platform/Com/local/FrameSender.h"

#include "Platform/Com/local/ChannelLimits.h"
#include "Platform/Com/local/SocketPoll.h"
#include "Platform/Com/local/UnreadReplies.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <utility>

namespace com {

FrameSender::Outgoing::Outgoing(FrameKind kind, const std::vector<std::uint8_t>& bytes)
    : payload(bytes.data()), payloadSize(bytes.size())
{
    const auto length = static_cast<std::uint32_t>(bytes.size());
    std::copy_n(reinterpret_cast<const std::uint8_t*>(&length), 4, header);
    header[4] = static_cast<std::uint8_t>(kind);
}

// The moved vector keeps its heap bytes: the payload pointer stays valid wherever the frame is moved.
FrameSender::Outgoing::Outgoing(FrameKind kind, std::vector<std::uint8_t>&& bytes) : Outgoing(kind, bytes)
{
    owned = std::move(bytes);
}

FrameSender::~FrameSender()
{
    if (m_thread.joinable())
        stop();
}

void FrameSender::stop()
{
    shutdown();
    if (m_thread.joinable())
        m_thread.join();
}

// A frame is queued only when the socket is full: the peer has taken nothing since the socket last took bytes.
bool FrameSender::peerHasStoppedTaking() const
{
    {
        std::lock_guard lock(m_mutex);
        if (m_queue.empty())
            return false;
    }
    const std::chrono::steady_clock::time_point lastTaken{std::chrono::steady_clock::duration(m_lastTaken.load())};
    return std::chrono::steady_clock::now() - lastTaken >= m_stall;
}

void FrameSender::shutdown()
{
    ::shutdown(m_descriptor, SHUT_RDWR);
    {
        std::lock_guard lock(m_mutex);
        m_shut = true;
    }
    m_changed.notify_all();
}

bool FrameSender::send(FrameKind kind, const std::vector<std::uint8_t>& payload, FrameDeadline deadline)
{
    if (payload.size() > maximumFramePayload)
        return false;
    {
        std::unique_lock lock(m_mutex);
        // The frames before this one may be an event to a peer that reads slowly, which may go on for long, or
        // frames queued for a peer that reads nothing. The wait ends as the frame's own sending would: by a
        // fixed deadline, or once the peer has taken next to nothing of the frames before it for the stall.
        const auto streamFree = [this] { return m_shut || (m_writer == Writer::none && m_queue.empty()); };
        std::uint64_t writtenBefore = m_bytesWritten;
        while (!m_changed.wait_until(lock, deadline.deadline(), streamFree)) {
            const std::uint64_t written = m_bytesWritten;
            deadline.took(written - writtenBefore);
            writtenBefore = written;
            if (FrameDeadline::Clock::now() >= deadline.deadline()) {
                lock.unlock();
                shutdown();
                return false;
            }
        }
        if (m_shut)
            return false;
        m_writer = Writer::caller;
    }
    Outgoing frame(kind, payload);
    const bool whole = writeWhole(frame, deadline) == Written::whole;
    {
        std::lock_guard lock(m_mutex);
        giveUpStream();
    }
    // A frame sent in part leaves the stream broken.
    if (!whole)
        shutdown();
    return whole;
}

bool FrameSender::post(FrameKind kind, std::vector<std::uint8_t> payload,
                       std::optional<std::vector<std::uint8_t>> inItsPlace)
{
    if (payload.size() > maximumFramePayload)
        return false;
    Outgoing frame(kind, std::move(payload));
    std::unique_lock lock(m_mutex);
    if (m_shut)
        return false;
    if (m_writer == Writer::none && m_queue.empty()) {
        m_writer = Writer::caller;
        lock.unlock();
        const bool intact = writeAvailable(frame).has_value();
        lock.lock();
        if (!intact || frame.whole()) {
            giveUpStream();
            lock.unlock();
            if (!intact)
                shutdown();
            return intact;
        }
        // The socket is full: the rest of the frame goes from the queue, which holds the stream meanwhile.
        m_writer = Writer::queue;
        queue(std::move(frame));
        return true;
    }
    // A frame is queued whatever its size when none waits; a peer that leaves more unread is dropped.
    if (!m_queue.empty() && m_queuedBytes + frame.queuedBytes() > ChannelLimits::unreadFrameBytes) {
        if (inItsPlace) {
            Outgoing replacement(kind, std::move(*inItsPlace));
            const std::size_t behindFront = m_queuedBytes - m_queue.front().counted;
            if (behindFront + replacement.queuedBytes() <= ChannelLimits::unreadFrameBytes) {
                queue(std::move(replacement));
                return true;
            }
        }
        lock.unlock();
        shutdown();
        return false;
    }
    queue(std::move(frame));
    return true;
}

void FrameSender::queue(Outgoing&& frame)
{
    frame.counted = frame.queuedBytes();
    m_queuedBytes += frame.counted;
    UnreadReplies::add(m_peerProcess, frame.counted);
    m_queue.push_back(std::move(frame));
    if (!m_thread.joinable())
        m_thread = std::thread([this] { sendQueued(); });
    m_changed.notify_all();
}

void FrameSender::giveUpStream()
{
    m_writer = Writer::none;
    m_changed.notify_all();
}

void FrameSender::sendQueued()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_shut || (!m_queue.empty() && m_writer != Writer::caller); });
        if (m_shut)
            break;
        m_writer = Writer::queue;
        // The front stays in place while it is written: frames are only added behind it meanwhile.
        Outgoing& frame = m_queue.front();
        lock.unlock();
        const bool whole = writeQueued(frame);
        lock.lock();
        m_queuedBytes -= frame.counted;
        UnreadReplies::remove(m_peerProcess, frame.counted);
        m_queue.pop_front();
        if (!whole) {
            lock.unlock();
            shutdown();
            lock.lock();
            break;
        }
        if (m_queue.empty())
            giveUpStream();
    }
    m_queue.clear();
    UnreadReplies::remove(m_peerProcess, std::exchange(m_queuedBytes, 0));
    giveUpStream();
}

std::optional<std::size_t> FrameSender::writeAvailable(Outgoing& frame)
{
    const std::size_t before = frame.sent;
    while (!frame.whole()) {
        // The payload is sent where it lies: a large one is not copied behind its header first.
        iovec parts[2];
        std::size_t partCount = 0;
        constexpr std::size_t headerSize = sizeof frame.header;
        if (frame.sent < headerSize)
            parts[partCount++] = {frame.header + frame.sent, headerSize - frame.sent};
        const std::size_t payloadSent = frame.sent > headerSize ? frame.sent - headerSize : 0;
        parts[partCount++] = {const_cast<std::uint8_t*>(frame.payload) + payloadSent, frame.payloadSize - payloadSent};
        msghdr message{};
        message.msg_iov = parts;
        message.msg_iovlen = partCount;
        // A peer that has gone must not end this process with SIGPIPE.
        const ssize_t written = ::sendmsg(m_descriptor, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (written <= 0)
            return std::nullopt;
        frame.sent += static_cast<std::size_t>(written);
        m_bytesWritten += static_cast<std::uint64_t>(written);
        m_lastTaken = std::chrono::steady_clock::now().time_since_epoch().count();
    }
    return frame.sent - before;
}

// A peer that reads nothing for a while with a few replies waiting may be busy, stopped in a debugger or
// swapped out: no time decides it has gone while what waits for it is within its bound. Once the bound is
// reached, it must take frameProgress bytes within each stall.
bool FrameSender::writeQueued(Outgoing& frame)
{
    for (;;) {
        FrameDeadline deadline = FrameDeadline::followingProgress(m_stall);
        const Written written = writeWhole(frame, deadline);
        if (written != Written::stalled)
            return written == Written::whole;
        std::lock_guard lock(m_mutex);
        if (m_shut || m_queuedBytes >= ChannelLimits::unreadFrameBytes)
            return false;
    }
}

FrameSender::Written FrameSender::writeWhole(Outgoing& frame, FrameDeadline& deadline)
{
    for (;;) {
        const std::optional<std::size_t> written = writeAvailable(frame);
        if (!written)
            return Written::broken;
        deadline.took(*written);
        if (frame.whole())
            return Written::whole;
        if (!SocketPoll::ready(m_descriptor, POLLOUT, deadline.deadline()))
            return Written::stalled;
    }
}

} // namespace com
