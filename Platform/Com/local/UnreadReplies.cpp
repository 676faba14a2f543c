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
    shared.ofProcess[process].bytes += bytes;
}

void UnreadReplies::remove(pid_t process, std::size_t bytes)
{
    Unread& shared = unread();
    {
        std::lock_guard lock(shared.mutex);
        const auto held = shared.ofProcess.find(process);
        if (held == shared.ofProcess.end())
            return;
        held->second.bytes -= std::min(held->second.bytes, bytes);
        if (held->second.bytes == 0 && held->second.waiting == 0)
            shared.ofProcess.erase(held);
    }
    shared.freed.notify_all();
}

void UnreadReplies::waitForRoom(pid_t process, const std::function<bool()>& abandoned)
{
    Unread& shared = unread();
    std::unique_lock lock(shared.mutex);
    const auto full = [&] {
        const auto held = shared.ofProcess.find(process);
        return held != shared.ofProcess.end() && held->second.bytes >= ChannelLimits::unreadBytesPerProcess();
    };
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
