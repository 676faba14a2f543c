#include "Platform/Com/local/FrameBudget.h"

#include "Platform/Com/local/ChannelLimits.h"

#include <condition_variable>
#include <mutex>

namespace com {

namespace {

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

bool FrameBudget::take(std::size_t bytes, std::chrono::steady_clock::time_point deadline)
{
    Budget& shared = budget();
    std::unique_lock lock(shared.mutex);
    const bool fits = shared.freed.wait_until(
        lock, deadline, [&] { return bytes <= ChannelLimits::frameBytesInFlight - shared.used; });
    if (fits)
        shared.used += bytes;
    return fits;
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
