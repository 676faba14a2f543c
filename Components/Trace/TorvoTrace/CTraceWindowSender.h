#pragma once
// The sending of lines to one trace window in another process, for as long as the window is connected. The
// lines wait in a queue of the window's own, bounded in lines and in bytes, and a thread of the window's own
// sends them one at a time and awaits each answer (CTraceSinkPace): whoever traces returns once the line is
// queued, and a slow or stopped window holds up nothing but its own lines. A line that finds the queue full is
// lost to this window alone, which is told how many it lost with the next line it hears.

#include "Components/Trace/TorvoTrace/CTraceLine.h"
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
    explicit CTraceWindowSender(com::ComPtr<IDispatch> window);
    // Waits for the thread: stop() it first, and destroy it once it hasEnded(), not to wait for a window.
    ~CTraceWindowSender();
    CTraceWindowSender(const CTraceWindowSender&) = delete;
    CTraceWindowSender& operator=(const CTraceWindowSender&) = delete;

    // Queues the line, or counts it lost when the queue is full; never waits for the window.
    void post(std::shared_ptr<const CTraceLine> line);
    // Asks the thread to end after the line under way; the queued lines are dropped.
    void stop();
    // Whether the thread has ended, stopped or because the window's process has gone; it has let go of the
    // window then.
    bool hasEnded() const { return m_ended; }

    // A window this far behind loses lines rather than let the server hold more of them for it.
    static constexpr std::size_t maximumQueuedLines = 4096;
    static constexpr std::size_t maximumQueuedBytes = 32 * 1024 * 1024;
    // Lines are sent without waiting for their answers, up to this many lines or bytes since the last line whose
    // answer was awaited: a window that keeps up costs no wait (and no wake of the server's threads) per line,
    // and one that stops answering is found within a few lines, with few of them in its socket.
    static constexpr std::size_t unansweredLines = 32;
    static constexpr std::size_t unansweredBytes = 1024 * 1024;
    // A line that finds the window's thread idle waits this long for the lines that follow it close behind, so
    // that they go out together and the window wakes once for them all, not once a line; far below what a
    // reader of the window notices.
    static constexpr std::chrono::milliseconds gatheringTime{2};

private:
    struct Queued {
        std::shared_ptr<const CTraceLine> line;
        // The lines lost to a full queue just before this one.
        std::size_t lostBefore = 0;
    };

    void run();
    // The next line to send; nothing once stopped.
    std::optional<Queued> next();
    bool isFull(const CTraceLine& line) const;
    CTraceSinkPace::Answer answerFor(const CTraceLine& line);

    // Used by the thread only.
    com::ComPtr<IDispatch> m_window;
    CTraceSinkPace m_pace;
    std::size_t m_unansweredLines = 0;
    std::size_t m_unansweredBytes = 0;
    // Guarded by m_mutex.
    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::deque<Queued> m_queue;
    std::size_t m_queuedBytes = 0;
    std::size_t m_lost = 0;
    bool m_stopping = false;
    std::atomic<bool> m_ended{false};
    // Last: started once everything it uses is there.
    std::thread m_thread;
};

} // namespace torvotrace
