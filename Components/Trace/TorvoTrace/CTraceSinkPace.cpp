#include "Components/Trace/TorvoTrace/CTraceSinkPace.h"

#include "Platform/Com/local/ChannelLimits.h"

#include <algorithm>
#include <atomic>
#include <string>

namespace torvotrace {

namespace {

std::atomic<std::chrono::milliseconds::rep> firstRest{com::ChannelLimits::eventTimeout.count()};
constexpr std::chrono::milliseconds longestRest{60000};

// Each time-out in a row doubles the rest, up to a minute.
std::chrono::milliseconds restAfter(int timeoutsInRow)
{
    const std::chrono::milliseconds first(firstRest.load());
    std::chrono::milliseconds rest = first;
    for (int timeout = 1; timeout < timeoutsInRow && rest < longestRest; ++timeout)
        rest *= 2;
    return std::min(rest, std::max(longestRest, first));
}

} // namespace

void CTraceSinkPace::setFirstRest(std::chrono::milliseconds rest)
{
    firstRest = rest.count();
}

bool CTraceSinkPace::isResting() const
{
    return m_timeoutsInRow > 0 && std::chrono::steady_clock::now() - m_lastTimeout < restAfter(m_timeoutsInRow);
}

HRESULT CTraceSinkPace::awaited(com::EventCall call)
{
    return call.wait(std::chrono::steady_clock::now() + com::ChannelLimits::eventTimeout);
}

HRESULT CTraceSinkPace::raise(IDispatch& sink, const CTraceLine& line, Answer answer)
{
    if (isResting()) {
        ++m_missed;
        return S_OK;
    }
    if (m_missed > 0) {
        const HRESULT noticed =
            awaited(line.raiseOn(sink, BSTR::fromUtf8(std::to_string(m_missed) + " lines skipped")));
        // A sink that did not hear the notice in time is not sent the line after it either.
        if (noticed == RPC_E_TIMEOUT || noticed == RPC_E_DISCONNECTED)
            return answered(noticed);
        if (SUCCEEDED(noticed))
            m_missed = 0;
    }
    if (answer == Answer::left && m_timeoutsInRow == 0)
        return line.raiseOn(sink, line.text, com::EventCall::Answer::unwanted).leaveUnanswered();
    return answered(awaited(line.raiseOn(sink, line.text)));
}

// The line that timed out counts as missed: the sink may never read it.
HRESULT CTraceSinkPace::answered(HRESULT answer)
{
    if (answer == RPC_E_TIMEOUT) {
        ++m_missed;
        ++m_timeoutsInRow;
        m_lastTimeout = std::chrono::steady_clock::now();
    } else if (SUCCEEDED(answer)) {
        m_missed = 0;
        m_timeoutsInRow = 0;
    }
    return answer;
}

} // namespace torvotrace
