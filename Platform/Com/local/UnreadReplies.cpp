#include "Platform/Com/local/UnreadReplies.h"

#include "Platform/Com/local/ChannelLimits.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>

namespace com {

namespace {

// How often a receiver waiting for room looks whether its peer is still there.
constexpr std::chrono::milliseconds goneCheckInterval{50};

struct OfProcess {
    std::size_t bytes = 0;
    std::size_t waiting = 0;
};

struct Unread {
    std::mutex mutex;
    std::condition_variable freed;
    // Only processes with bytes unread or connections waiting have an entry.
    std::map<pid_t, OfProcess> ofProcess;
    // Guarded by the mutex: the bytes of all, and the processes that hold any.
    std::size_t bytes = 0;
    std::size_t holders = 0;

    // Called with the lock held.
    bool isFull(pid_t process) const
    {
        const auto held = ofProcess.find(process);
        if (held == ofProcess.end() || held->second.bytes == 0)
            return false;
        const std::size_t bound = ChannelLimits::unreadBytes();
        return bytes >= bound && held->second.bytes >= bound / holders;
    }
    void change(OfProcess& of, std::size_t before)
    {
        bytes += of.bytes;
        bytes -= before;
        holders += (before == 0 && of.bytes > 0) ? 1 : 0;
        holders -= (before > 0 && of.bytes == 0) ? 1 : 0;
    }
};

Unread& unread()
{
    // Never destroyed: sending threads may outlive the statics of the process.
    static Unread* shared = new Unread();
    return *shared;
}

} // namespace

void UnreadReplies::add(pid_t process, std::size_t bytes)
{
    Unread& shared = unread();
    std::lock_guard lock(shared.mutex);
    OfProcess& of = shared.ofProcess[process];
    const std::size_t before = of.bytes;
    of.bytes += bytes;
    shared.change(of, before);
}

void UnreadReplies::remove(pid_t process, std::size_t bytes)
{
    Unread& shared = unread();
    {
        std::lock_guard lock(shared.mutex);
        const auto held = shared.ofProcess.find(process);
        if (held == shared.ofProcess.end())
            return;
        const std::size_t before = held->second.bytes;
        held->second.bytes -= std::min(before, bytes);
        shared.change(held->second, before);
        if (held->second.bytes == 0 && held->second.waiting == 0)
            shared.ofProcess.erase(held);
    }
    shared.freed.notify_all();
}

void UnreadReplies::waitForRoom(pid_t process, const std::function<bool()>& abandoned)
{
    Unread& shared = unread();
    std::unique_lock lock(shared.mutex);
    const auto full = [&] { return shared.isFull(process); };
    if (!full())
        return;
    ++shared.ofProcess[process].waiting;
    // A peer that goes while its receiver waits here tells nobody: its receiver looks now and then.
    while (full() && !abandoned())
        shared.freed.wait_for(lock, goneCheckInterval);
    OfProcess& ofProcess = shared.ofProcess[process];
    --ofProcess.waiting;
    if (ofProcess.bytes == 0 && ofProcess.waiting == 0)
        shared.ofProcess.erase(process);
}

void UnreadReplies::wake()
{
    unread().freed.notify_all();
}

std::size_t UnreadReplies::heldBy(pid_t process)
{
    Unread& shared = unread();
    std::lock_guard lock(shared.mutex);
    const auto held = shared.ofProcess.find(process);
    return held == shared.ofProcess.end() ? 0 : held->second.bytes;
}

std::size_t UnreadReplies::waitingOf(pid_t process)
{
    Unread& shared = unread();
    std::lock_guard lock(shared.mutex);
    const auto held = shared.ofProcess.find(process);
    return held == shared.ofProcess.end() ? 0 : held->second.waiting;
}

} // namespace com
