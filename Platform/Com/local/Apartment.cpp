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
        queue(owner, {std::move(task), share.cost, share.peer, {}}, turn);
    }
    m_changed.notify_all();
}

void Apartment::endPeer(const void* peer, std::vector<OwnedTask> parting)
{
    // Destroyed once the lock is released: a task may hold the last reference to a connection or a frame's pages.
    std::vector<std::deque<TurnQueue::Task>> dropped;
    {
        std::lock_guard guard(m_mutex);
        for (auto& [owner, queued] : m_queues)
            dropped.push_back(queued.takeAllOf(peer));
        std::erase_if(m_queues, [](const auto& entry) { return entry.second.empty(); });
        m_peerTurns.erase(peer);
        // The lowest turn of all: no other work has a place before it.
        for (auto& [owner, task] : parting)
            queue(owner, {std::move(task), 0, peer, {}}, 0);
    }
    m_changed.notify_all();
}

// Called with the lock held.
void Apartment::queue(const std::optional<std::thread::id>& owner, TurnQueue::Task task, std::uint64_t turn)
{
    task.place = {turn, m_arrivals++};
    m_queues[owner].push(std::move(task));
    wake(owner);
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
        if (nextQueueOf(std::this_thread::get_id()) != m_queues.end())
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
    const auto queue = nextQueueOf(self);
    if (queue == m_queues.end())
        return false;
    TurnQueue::Task task = queue->second.pop();
    if (queue->second.empty())
        m_queues.erase(queue);
    // The turns advance by the work served, shared among the peers whose work waits: one that comes now is
    // placed as if it had been taking turns with them all along, not behind the whole of their work.
    m_turn += task.cost / std::max<std::size_t>(m_peerTurns.size(), 1);
    // A peer whose last queued task begins has no work waiting: its turns start again from the present.
    const auto peerTurn = m_peerTurns.find(task.peer);
    if (peerTurn != m_peerTurns.end() && peerTurn->second == task.place.first)
        m_peerTurns.erase(peerTurn);
    // The task may call out and wait for a reply, which needs the lock.
    guard.unlock();
    task.work();
    task.work = nullptr;
    guard.lock();
    return true;
}

Apartment::Queues::iterator Apartment::nextQueueOf(std::thread::id thread)
{
    auto next = m_queues.end();
    const auto consider = [&](const std::optional<std::thread::id>& owner) {
        const auto found = m_queues.find(owner);
        if (found != m_queues.end() &&
            (next == m_queues.end() || found->second.nextPlace() < next->second.nextPlace()))
            next = found;
    };
    consider(thread);
    if (mayRunUnowned(thread))
        consider(std::nullopt);
    return next;
}

bool Apartment::mayRunUnowned(std::thread::id thread) const
{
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
        // Looked at between the tasks too: work that keeps coming must not hold a reply's wait past its bound.
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        if (!runNextTask(guard))
            m_changed.wait_until(guard, deadline);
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
