#pragma once
// The one thread of a process on which its objects are called from other processes. Connections hand it the
// calls and releases they receive; it runs them one at a time on whichever thread is serving: the server's
// main loop, a host's loop, or a thread that waits for the reply to its own outgoing call (so a server may
// call back into a client before it answers, and a sink in the calling process hears an event during the
// call that raised it).

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace com {

class Apartment {
public:
    static Apartment& instance();

    // Queues work received from another process.
    void post(std::function<void()> task);
    // Serves queued work until done() holds (checked under the apartment's lock, which also guards the
    // replies that connections store) or the time is up; true when done() held.
    bool serveUntil(const std::function<bool()>& done,
                    std::chrono::steady_clock::duration limit = std::chrono::hours(24 * 365));
    // Serves until quit(): the main loop of a server program.
    void run();
    // For a program with its own event loop (a Qt program holding a sink): a descriptor that becomes readable
    // when work arrives, and the call that serves the work queued so far without waiting.
    int wakeDescriptor() const { return m_wake; }
    void serveQueued();
    void quit();
    // Wakes the threads waiting in serveUntil, after a reply was stored under lock().
    void notify();
    std::mutex& lock() { return m_mutex; }

private:
    Apartment();
    // Runs the oldest queued task with the lock released; false when none is queued.
    bool runNextTask(std::unique_lock<std::mutex>& guard);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_tasks;
    bool m_quit = false;
    int m_wake;
};

} // namespace com
