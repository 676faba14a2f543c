#include "Platform/Com/local/QueuedWork.h"

#include "Platform/Com/local/ChannelLimits.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <malloc.h>
#include <mutex>
#include <utility>

namespace com {

namespace {

// Waiting work that has cost more than this at its height is a flood worth giving the memory back after.
constexpr std::size_t floodBytes = 8 * 1024 * 1024;
// How often a receiver waiting for room looks whether its peer is still there.
constexpr std::chrono::milliseconds goneCheckInterval{50};

struct Queued {
    std::mutex mutex;
    std::condition_variable freed;
    std::size_t used = 0;
    std::size_t height = 0;
};

Queued& queued()
{
    // Never destroyed: receiving threads may outlive the statics of the process.
    static Queued* shared = new Queued();
    return *shared;
}

} // namespace

QueuedWork::QueuedWork(std::size_t cost, std::size_t peerQueued, const std::function<bool()>& abandoned)
    : m_cost(cost)
{
    Queued& shared = queued();
    std::unique_lock lock(shared.mutex);
    // A peer that goes while its receiver waits here tells nobody: its receiver looks now and then.
    while (peerQueued >= ChannelLimits::queuedWorkFloor && shared.used >= ChannelLimits::queuedWorkBytes() &&
           !abandoned())
        shared.freed.wait_for(lock, goneCheckInterval);
    shared.used += cost;
    shared.height = std::max(shared.height, shared.used);
}

QueuedWork::QueuedWork(QueuedWork&& other) noexcept : m_cost(std::exchange(other.m_cost, 0)) {}

void QueuedWork::begun()
{
    if (m_cost == 0)
        return;
    Queued& shared = queued();
    bool flooded = false;
    {
        std::lock_guard lock(shared.mutex);
        shared.used -= std::exchange(m_cost, 0);
        if (shared.used == 0) {
            flooded = shared.height > floodBytes;
            shared.height = 0;
        }
    }
    shared.freed.notify_all();
    if (flooded)
        ::malloc_trim(0);
}

void QueuedWork::wake()
{
    Queued& shared = queued();
    // Under the lock, so that a receiver between its look at abandoned() and its wait does not miss it.
    std::lock_guard lock(shared.mutex);
    shared.freed.notify_all();
}

std::size_t QueuedWork::inUse()
{
    Queued& shared = queued();
    std::lock_guard lock(shared.mutex);
    return shared.used;
}

} // namespace com
