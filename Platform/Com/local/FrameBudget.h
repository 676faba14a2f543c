#pragma once
// The bytes of received frames that all the connections of this process hold at once, against
// ChannelLimits::frameBytesInFlight. A receiver takes its share before it reads more of a frame and gives it
// back when the frame is done with; one that cannot have it waits, reading nothing, until its frame's bound or
// until its peer has gone.

#include <chrono>
#include <cstddef>
#include <functional>

namespace com {

class FrameBudget {
public:
    // False when the bytes were not free before the deadline, or the frame was abandoned while it waited.
    static bool take(std::size_t bytes, std::chrono::steady_clock::time_point deadline,
                     const std::function<bool()>& abandoned);
    static void giveBack(std::size_t bytes);
    static std::size_t inUse();
};

} // namespace com
