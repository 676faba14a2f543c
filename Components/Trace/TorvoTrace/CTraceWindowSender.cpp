#include "Components/Trace/TorvoTrace/CTraceWindowSender.h"

#include <utility>

namespace torvotrace {

CTraceWindowSender::CTraceWindowSender(com::ComPtr<IDispatch> window)
    : m_window(std::move(window)), m_thread([this] { run(); })
{
}

CTraceWindowSender::~CTraceWindowSender()
{
    stop();
    m_thread.join();
}

void CTraceWindowSender::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
        m_queuedBytes = 0;
    }
    m_posted.notify_one();
}

// One line larger than the bound still goes to a window that has nothing else queued.
bool CTraceWindowSender::isFull(const CTraceLine& line) const
{
    return m_queue.size() >= maximumQueuedLines ||
           (!m_queue.empty() && m_queuedBytes + line.bytes() > maximumQueuedBytes);
}

void CTraceWindowSender::post(std::shared_ptr<const CTraceLine> line)
{
    bool awaited = false;
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping)
            return;
        if (isFull(*line)) {
            ++m_lost;
            return;
        }
        m_queuedBytes += line->bytes();
        m_queue.push_back({std::move(line), std::exchange(m_lost, 0)});
        // The thread waits only for a first line, then for the lines it gathers to reach their number (next()):
        // the lines between wake nobody.
        awaited = m_queue.size() == 1 || m_queue.size() == unansweredLines;
    }
    if (awaited)
        m_posted.notify_one();
}

std::optional<CTraceWindowSender::Queued> CTraceWindowSender::next()
{
    std::unique_lock lock(m_mutex);
    if (m_queue.empty()) {
        m_posted.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        m_posted.wait_for(lock, gatheringTime, [this] { return m_stopping || m_queue.size() >= unansweredLines; });
    }
    if (m_stopping)
        return std::nullopt;
    Queued queued = std::move(m_queue.front());
    m_queue.pop_front();
    m_queuedBytes -= queued.line->bytes();
    return queued;
}

CTraceSinkPace::Answer CTraceWindowSender::answerFor(const CTraceLine& line)
{
    ++m_unansweredLines;
    m_unansweredBytes += line.bytes();
    if (m_unansweredLines < unansweredLines && m_unansweredBytes < unansweredBytes)
        return CTraceSinkPace::Answer::left;
    m_unansweredLines = 0;
    m_unansweredBytes = 0;
    return CTraceSinkPace::Answer::awaited;
}

void CTraceWindowSender::run()
{
    while (std::optional<Queued> queued = next()) {
        m_pace.missed(queued->lostBefore);
        if (m_pace.raise(*m_window, *queued->line, answerFor(*queued->line)) == RPC_E_DISCONNECTED)
            break;
    }
    // Let go of here, on the window's own thread: the release is sent to the window too.
    m_window.reset();
    std::lock_guard lock(m_mutex);
    m_stopping = true;
    m_queue.clear();
    m_queuedBytes = 0;
    m_ended = true;
}

} // namespace torvotrace
