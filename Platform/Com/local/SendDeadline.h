#pragma once
// How long the sending of one frame may go on. A fixed deadline bounds the whole frame: the sender (a server's
// only thread) is held no longer than that by any peer. A deadline that follows progress is for a sender of its
// own, such as an event source's thread for one sink: it moves on by the stall each time the peer has taken at
// least ChannelLimits::sendProgress more bytes, so a peer that keeps reading gets a frame of any length, however
// slowly, and one that reads nothing, or next to nothing, for the stall is cut off.

#include <chrono>
#include <cstddef>
#include <optional>

namespace com {

class SendDeadline {
public:
    using Clock = std::chrono::steady_clock;

    static SendDeadline fixed(Clock::time_point deadline) { return SendDeadline(deadline, std::nullopt); }
    static SendDeadline followingProgress(std::chrono::milliseconds stall)
    {
        return SendDeadline(Clock::now() + stall, stall);
    }

    // The peer has taken bytes more of the frame.
    void took(std::size_t bytes);
    Clock::time_point deadline() const { return m_deadline; }
    bool followsProgress() const { return m_stall.has_value(); }

private:
    SendDeadline(Clock::time_point deadline, std::optional<std::chrono::milliseconds> stall)
        : m_deadline(deadline), m_stall(stall)
    {
    }

    Clock::time_point m_deadline;
    std::optional<std::chrono::milliseconds> m_stall;
    std::size_t m_takenInStall = 0;
};

} // namespace com
