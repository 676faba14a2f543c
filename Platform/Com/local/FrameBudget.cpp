#include "Platform/Com/local/FrameBudget.h"

#include "Platform/Com/local/ChannelLimits.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

namespace com {

namespace {

// How often a frame waiting for room looks whether its peer is still there.
constexpr std::chrono::milliseconds abandonCheckInterval{50};

struct Budget {
    std::mutex mutex;
    std::condition_variable freed;
    std::size_t used = 0;
};

Budget& budget()
{
    // Never destroyed: receiving threads may outlive the statics of the process.
    static Budget* shared = new Budget();
    return *shared;
}

} // namespace

bool FrameBudget::take(std::size_t bytes, std::chrono::steady_clock::time_point deadline,
                       const std::function<bool()>& abandoned)
{
    Budget& shared = budget();
    std::unique_lock lock(shared.mutex);
    const std::size_t total = ChannelLimits::frameBytesInFlight();
    const auto fits = [&] { return shared.used <= total && bytes <= total - shared.used; };
    // When every holder of the budget waits for more, none gives any back until its frame's bound: a waiter
    // whose peer has gone lets its share go at once instead of holding it for the rest of that bound.
    while (!fits()) {
        if (abandoned() || std::chrono::steady_clock::now() >= deadline)
            return false;
        shared.freed.wait_until(lock, std::min(deadline, std::chrono::steady_clock::now() + abandonCheckInterval));
    }
    shared.used += bytes;
    return true;
}

void FrameBudget::giveBack(std::size_t bytes)
{
    Budget& shared = budget();
    {
        std::lock_guard lock(shared.mutex);
        shared.used -= bytes;
    }
    shared.freed.notify_all();
}

std::size_t FrameBudget::inUse()
{
    Budget& shared = budget();
    std::lock_guard lock(shared.mutex);
    return shared.used;
}

} // namespace com
