#pragma once
// The sending of lines to one trace window in another process, for as long as the window is connected. The
// lines wait in a queue of the window's own, bounded in lines and in bytes and by the window's share of the
// memory of all the windows' queues (CTraceQueueBudget), and a thread of the window's own sends them in order
// (CTraceSinkPace): whoever traces returns once the line is queued, and a slow or stopped window holds up nothing
// but its own lines. A window hears every line while its queue has room; a line that finds no room is lost to
// this window alone, which is told how many it lost in their place, as soon as the lines before them are sent,
// whether or not a line follows. A window over its share while the windows together hold more than their bound
// (its share shrank as other windows fell behind) loses its newest queued lines down to its share, counted the
// same way. A window whose place another window takes is told so once the line under way has gone.

#include "Components/Trace/TorvoTrace/CTraceLine.h"
#include "Components/Trace/TorvoTrace/CTraceQueueBudget.h"
#include "Components/Trace/TorvoTrace/CTraceSinkPace.h"
#include "Platform/Com/ComPtr.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace torvotrace {

class CTraceWindowSender {
public:
    // Starts the window's thread; std::system_error when the system gives no thread.
    CTraceWindowSender(com::ComPtr<IDispatch> window, CTraceQueueBudget& budget);
    // Waits for the thread: stop() it first, and destroy it once it hasEnded(), not to wait for a window.
    ~CTraceWindowSender();
    CTraceWindowSender(const CTraceWindowSender&) = delete;
    CTraceWindowSender& operator=(const CTraceWindowSender&) = delete;

    // Queues the line, or counts it lost when there is no room for it; never waits for the window.
    void post(std::shared_ptr<const CTraceLine> line);
    // Asks the thread to end after the line under way; the queued lines are dropped.
    void stop();
    // The same for a window whose place another window has taken: after the line under way, it is told that it
    // hears no more lines, then the thread ends.
    void displace();
    // Whether the thread has ended, stopped or because the window's process has gone; it has let go of the
    // window then.
    bool hasEnded() const { return m_ended; }
    // Since when a line or notice has been on its way to the window without the window having taken it; nothing
    // while the window has nothing to take.
    std::optional<std::chrono::steady_clock::time_point> takingSince() const;

    // A window this far behind loses lines rather than let the server hold more of them for it.
    static constexpr std::size_t maximumQueuedLines = 4096;
    static constexpr std::size_t maximumQueuedBytes = 32 * 1024 * 1024;
    // A line that finds the window's thread idle waits this long for the lines that follow it close behind, so
    // that they go out together and the window wakes once for them all, not once a line; far below what a
    // reader of the window notices.
    static constexpr std::chrono::milliseconds gatheringTime{2};

private:
    // A line to send, after the notice of the lines lost just before it; a notice alone when no line has come
    // after them.
    struct Queued {
        std::shared_ptr<const CTraceLine> line;
        // What it is charged against the window's share until it is sent or dropped.
        std::size_t cost = 0;
        std::size_t lostBefore = 0;
        // The window's last: the notice that its place was taken.
        bool displaced = false;
    };

    void run();
    // Tells the window the lines lost before this one, then sends it; false once the window has gone.
    bool send(const Queued& queued);
    // The next line or notice to send; nothing once stopped.
    std::optional<Queued> next();
    bool isFull(const CTraceLine& line) const;
    // Called with the lock held.
    void countLost();
    // Drops the newest queued lines while the window is over its share; called with the lock held.
    void shedOverShare();
    // Drops every queued line; called with the lock held.
    void dropQueued();

    // Used by the thread only.
    com::ComPtr<IDispatch> m_window;
    CTraceSinkPace m_pace;
    com::SharedByteBudget::Share m_share;
    // Guarded by m_mutex.
    mutable std::mutex m_mutex;
    std::condition_variable m_posted;
    std::deque<Queued> m_queue;
    std::size_t m_queuedBytes = 0;
    // Lines lost after the last one queued.
    std::size_t m_lost = 0;
    bool m_stopping = false;
    // Displaced, and not told yet.
    bool m_displaced = false;
    std::optional<std::chrono::steady_clock::time_point> m_takingSince;
    std::atomic<bool> m_ended{false};
    // Last: started once everything it uses is there.
    std::thread m_thread;
};

} // namespace torvotrace
