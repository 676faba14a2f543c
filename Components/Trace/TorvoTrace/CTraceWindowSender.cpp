#include "Components/Trace/TorvoTrace/CTraceWindowSender.h"

#include <utility>

namespace torvotrace {

CTraceWindowSender::CTraceWindowSender(com::ComPtr<IDispatch> window, CTraceQueueBudget& budget)
    : m_window(std::move(window)), m_share(budget.windows()), m_thread([this] { run(); })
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
        dropQueued();
    }
    m_posted.notify_one();
}

void CTraceWindowSender::displace()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping)
            return;
        m_displaced = true;
        m_lost = 0;
        dropQueued();
    }
    m_posted.notify_one();
}

void CTraceWindowSender::dropQueued()
{
    for (const Queued& queued : m_queue)
        m_share.giveBack(queued.cost);
    m_queue.clear();
    m_queuedBytes = 0;
}

// One line larger than the bound still goes to a window that has nothing else queued.
bool CTraceWindowSender::isFull(const CTraceLine& line) const
{
    return m_queue.size() >= maximumQueuedLines ||
           (!m_queue.empty() && m_queuedBytes + line.bytes() > maximumQueuedBytes);
}

// A thread idle with nothing queued is woken to send the notice alone.
void CTraceWindowSender::countLost()
{
    ++m_lost;
    if (m_queue.empty())
        m_posted.notify_one();
}

// The lines dropped are the newest, so the window still hears the lines it has in order, then how many it lost
// after them.
void CTraceWindowSender::shedOverShare()
{
    while (!m_queue.empty() && m_share.isOverShare()) {
        Queued dropped = std::move(m_queue.back());
        m_queue.pop_back();
        m_queuedBytes -= dropped.line->bytes();
        m_share.giveBack(dropped.cost);
        m_lost += dropped.lostBefore + 1;
    }
}

void CTraceWindowSender::post(std::shared_ptr<const CTraceLine> line)
{
    bool awaited = false;
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping || m_displaced)
            return;
        shedOverShare();
        const std::size_t cost = CTraceQueueBudget::costOf(*line);
        if (isFull(*line) || !m_share.tryTake(cost)) {
            countLost();
            return;
        }
        m_queuedBytes += line->bytes();
        m_queue.push_back({std::move(line), cost, std::exchange(m_lost, 0)});
        // The thread waits only for a first line, then for the lines it gathers to reach their number (next()):
        // the lines between wake nobody.
        awaited = m_queue.size() == 1 || m_queue.size() == CTraceSinkPace::unansweredLines;
    }
    if (awaited)
        m_posted.notify_one();
}

std::optional<CTraceWindowSender::Queued> CTraceWindowSender::next()
{
    std::unique_lock lock(m_mutex);
    m_takingSince.reset();
    if (m_queue.empty()) {
        m_posted.wait(lock, [this] { return m_stopping || m_displaced || !m_queue.empty() || m_lost > 0; });
        if (!m_queue.empty())
            m_posted.wait_for(lock, gatheringTime, [this] {
                return m_stopping || m_displaced || m_queue.size() >= CTraceSinkPace::unansweredLines;
            });
    }
    if (m_stopping)
        return std::nullopt;
    m_takingSince = std::chrono::steady_clock::now();
    if (m_displaced) {
        m_stopping = true;
        return Queued{.line = nullptr, .cost = 0, .lostBefore = 0, .displaced = true};
    }
    if (m_queue.empty())
        return Queued{nullptr, 0, std::exchange(m_lost, 0)};
    Queued queued = std::move(m_queue.front());
    m_queue.pop_front();
    m_queuedBytes -= queued.line->bytes();
    return queued;
}

bool CTraceWindowSender::send(const Queued& queued)
{
    if (queued.displaced)
        return m_pace.tellDisplaced(*m_window) != RPC_E_DISCONNECTED;
    if (queued.lostBefore > 0 && m_pace.tellLost(*m_window, queued.lostBefore) == RPC_E_DISCONNECTED)
        return false;
    return !queued.line || m_pace.raise(*m_window, *queued.line) != RPC_E_DISCONNECTED;
}

std::optional<std::chrono::steady_clock::time_point> CTraceWindowSender::takingSince() const
{
    std::lock_guard lock(m_mutex);
    return m_takingSince;
}

void CTraceWindowSender::run()
{
    while (std::optional<Queued> queued = next()) {
        const bool gone = !send(*queued);
        m_share.giveBack(queued->cost);
        if (gone)
            break;
    }
    // Let go of here, on the window's own thread: the release is sent to the window too.
    m_window.reset();
    std::lock_guard lock(m_mutex);
    m_stopping = true;
    dropQueued();
    m_ended = true;
}

} // namespace torvotrace
