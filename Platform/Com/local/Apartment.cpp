#include "Platform/Com/local/Apartment.h"

#include <algorithm>
#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

namespace com {

Apartment& Apartment::instance()
{
    // Never destroyed: connection threads may still post while the process ends.
    static Apartment* apartment = new Apartment();
    return *apartment;
}

void Apartment::post(std::function<void()> task)
{
    post(std::nullopt, std::move(task));
}

void Apartment::post(std::optional<std::thread::id> owner, std::function<void()> task)
{
    post(owner, std::move(task), Share{});
}

void Apartment::post(std::optional<std::thread::id> owner, std::function<void()> task, Share share)
{
    {
        std::lock_guard guard(m_mutex);
        std::uint64_t turn = m_turn;
        if (share.peer) {
            std::uint64_t& peerTurn = m_peerTurns[share.peer];
            turn = std::max(turn, peerTurn) + share.cost;
            peerTurn = turn;
        }
        m_tasks.push_back({owner, std::move(task), share.peer, share.cost, turn});
        wake(owner);
    }
    m_changed.notify_all();
}

// Called with the lock held.
void Apartment::wake(const std::optional<std::thread::id>& owner)
{
    const std::uint64_t one = 1;
    for (const auto& [thread, descriptor] : m_wakeDescriptors) {
        if (!owner || *owner == thread) {
            [[maybe_unused]] const ssize_t written = ::write(descriptor, &one, sizeof one);
        }
    }
}

int Apartment::wakeDescriptor()
{
    std::lock_guard guard(m_mutex);
    const auto [entry, added] = m_wakeDescriptors.try_emplace(std::this_thread::get_id(), -1);
    if (added) {
        entry->second = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        const bool queued = std::any_of(m_tasks.begin(), m_tasks.end(), [this](const Task& task) {
            return mayRun(task, std::this_thread::get_id());
        });
        if (queued)
            wake(std::this_thread::get_id());
    }
    return entry->second;
}

void Apartment::serveQueued()
{
    std::unique_lock guard(m_mutex);
    const auto found = m_wakeDescriptors.find(std::this_thread::get_id());
    if (found != m_wakeDescriptors.end()) {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t read = ::read(found->second, &count, sizeof count);
    }
    while (runNextTask(guard)) {
    }
}

bool Apartment::runNextTask(std::unique_lock<std::mutex>& guard)
{
    const std::thread::id self = std::this_thread::get_id();
    auto next = m_tasks.end();
    for (auto task = m_tasks.begin(); task != m_tasks.end(); ++task) {
        if (mayRun(*task, self) && (next == m_tasks.end() || task->turn < next->turn))
            next = task;
    }
    if (next == m_tasks.end())
        return false;
    // The turns advance by the work served, shared among the peers whose work waits: one that comes now is
    // placed as if it had been taking turns with them all along, not behind the whole of their work.
    m_turn += next->cost / std::max<std::size_t>(m_peerTurns.size(), 1);
    // A peer whose last queued task begins has no work waiting: its turns start again from the present.
    const auto peerTurn = m_peerTurns.find(next->peer);
    if (peerTurn != m_peerTurns.end() && peerTurn->second == next->turn)
        m_peerTurns.erase(peerTurn);
    std::function<void()> task = std::move(next->work);
    m_tasks.erase(next);
    // The task may call out and wait for a reply, which needs the lock.
    guard.unlock();
    task();
    guard.lock();
    return true;
}

bool Apartment::mayRun(const Task& task, std::thread::id thread) const
{
    if (task.owner)
        return *task.owner == thread;
    const bool hasLoop = m_runner || !m_wakeDescriptors.empty();
    return !hasLoop || m_runner == thread || m_wakeDescriptors.contains(thread);
}

void Apartment::notify()
{
    m_changed.notify_all();
}

bool Apartment::serveUntil(const std::function<bool()>& done, std::chrono::steady_clock::duration limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::unique_lock guard(m_mutex);
    for (;;) {
        if (done())
            return true;
        if (runNextTask(guard))
            continue;
        if (m_changed.wait_until(guard, deadline) == std::cv_status::timeout && !done() &&
            !runNextTask(guard))
            return false;
    }
}

void Apartment::run()
{
    {
        std::lock_guard guard(m_mutex);
        m_runner = std::this_thread::get_id();
    }
    serveUntil([this] { return m_quit; });
}

void Apartment::quit()
{
    {
        std::lock_guard guard(m_mutex);
        m_quit = true;
    }
    m_changed.notify_all();
}

} // namespace com
