#pragma once
// Where a process's objects are called from other processes. Connections hand it the calls and releases they
// receive. An object lives on the thread that created it (the thread that first handed it to another
// process): work for it runs only on that thread, one task at a time, while the thread serves: the server's
// main loop, a host's loop woken through its wake descriptor, or a wait for the reply to its own outgoing call
// (so a server may call back into a client before it answers, and a sink hears an event during the call that
// raised it). Work for no particular object (activation) runs on the thread of the process's loop (run(), or
// a thread that took a wake descriptor), or on any serving thread while the process has no loop.

#include "Platform/Com/local/TurnQueue.h"

#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace com {

class Apartment {
public:
    // Whose work a task is and what serving it costs (the bytes it was sent in). A peer's work runs in the order
    // it came; peers take turns by the cost of the work each has had served, so that one peer's small call does
    // not wait behind the large calls of many others, and a peer that floods waits its own turn.
    struct Share {
        const void* peer = nullptr;
        std::size_t cost = 0;
    };

    static Apartment& instance();

    // Queues work received from another process, for any serving thread or for the owner thread only. Work
    // without a share runs before the peers' work that waits.
    void post(std::function<void()> task);
    void post(std::optional<std::thread::id> owner, std::function<void()> task);
    void post(std::optional<std::thread::id> owner, std::function<void()> task, Share share);
    // A peer whose connection has ended: its work still queued is dropped, and its parting work (the release of
    // what it held) is queued before any other, so that a peer that floods and goes costs nothing more.
    using OwnedTask = std::pair<std::optional<std::thread::id>, std::function<void()>>;
    void endPeer(const void* peer, std::vector<OwnedTask> parting);
    // Serves this thread's queued work until done() holds (checked under the apartment's lock, which also
    // guards the replies that connections store) or the time is up; true when done() held.
    bool serveUntil(const std::function<bool()>& done,
                    std::chrono::steady_clock::duration limit = std::chrono::hours(24 * 365));
    // Serves until quit(): the main loop of a server program.
    void run();
    // For a thread with its own event loop (a Qt thread holding a sink): a descriptor of this thread that
    // becomes readable when work for it arrives, and the call that serves the work queued so far without
    // waiting.
    int wakeDescriptor();
    void serveQueued();
    void quit();
    // Wakes the threads waiting in serveUntil, after a reply was stored under lock().
    void notify();
    std::mutex& lock() { return m_mutex; }

private:
    // An empty queue is taken out at once.
    using Queues = std::map<std::optional<std::thread::id>, TurnQueue>;

    Apartment() = default;
    // Called with the lock held.
    void queue(const std::optional<std::thread::id>& owner, TurnQueue::Task task, std::uint64_t turn);
    // Runs the task of the lowest turn this thread may run, with the lock released; false when there is none.
    bool runNextTask(std::unique_lock<std::mutex>& guard);
    // Called with the lock held: the queue of the thread's next task, or the end.
    Queues::iterator nextQueueOf(std::thread::id thread);
    bool mayRunUnowned(std::thread::id thread) const;
    void wake(const std::optional<std::thread::id>& owner);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    // The work queued for each thread, and (none) for any serving thread: a thread finds its next task without
    // looking at the others', however many wait.
    Queues m_queues;
    std::uint64_t m_arrivals = 0;
    // How far the turns have come, and the turn of the last task queued of each peer with work waiting.
    std::uint64_t m_turn = 0;
    std::map<const void*, std::uint64_t> m_peerTurns;
    std::map<std::thread::id, int> m_wakeDescriptors;
    bool m_quit = false;
    std::optional<std::thread::id> m_runner;
};

} // namespace com
