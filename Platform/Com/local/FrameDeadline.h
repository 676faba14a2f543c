#pragma once
// How long the sending or the receiving of one frame may go on. A fixed deadline bounds the whole frame: the
// sender (a server's only thread) is held no longer than that by any peer. A deadline that follows progress is for
// a sender of its own, such as an event source's thread for one sink, and for a connection's receiving thread: it
// moves on by the stall each time at least ChannelLimits::frameProgress more bytes have gone, so a peer that keeps
// reading, or keeps sending, gets a frame of any length through however slowly, and one that moves nothing, or
// next to nothing, for the stall is cut off.

#include <chrono>
#include <cstddef>
#include <optional>

namespace com {

class FrameDeadline {
public:
    using Clock = std::chrono::steady_clock;

    static FrameDeadline fixed(Clock::time_point deadline) { return FrameDeadline(deadline, std::nullopt); }
    static FrameDeadline followingProgress(std::chrono::milliseconds stall)
    {
        return FrameDeadline(Clock::now() + stall, stall);
    }

    // bytes more of the frame have gone.
    void took(std::size_t bytes);
    Clock::time_point deadline() const { return m_deadline; }
    bool followsProgress() const { return m_stall.has_value(); }

private:
    FrameDeadline(Clock::time_point deadline, std::optional<std::chrono::milliseconds> stall)
        : m_deadline(deadline), m_stall(stall)
    {
    }

    Clock::time_point m_deadline;
    std::optional<std::chrono::milliseconds> m_stall;
    std::size_t m_takenInStall = 0;
};

} // namespace com
