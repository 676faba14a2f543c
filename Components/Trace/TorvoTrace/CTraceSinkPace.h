#pragma once
// How lines are raised on one trace window, and what it is told of those it missed. A window that does not
// answer within the event time-out (busy or stopped) rests for a time that doubles while it stays slow, up to a
// minute, and is sent nothing meanwhile; the lines it misses, resting or for any other reason, are counted, and
// the next line it hears is preceded by "<n> lines skipped".
//
// Used by one thread at a time: the sender of a window in another process (CTraceWindowSender), or, for a sink
// of the trace server's own process, the thread that traces.

#include "Components/Trace/TorvoTrace/CTraceLine.h"

#include <chrono>
#include <cstddef>

namespace torvotrace {

class CTraceSinkPace {
public:
    // Whether the raising of a line waits for the sink's answer. A sink serves its events in order, so the answer
    // to one line tells how it has kept up with those sent before it unanswered; a sink that missed lines or
    // timed out is always awaited, until it answers again.
    enum class Answer { awaited, left };

    // Raises the line on the sink, after the notice of the lines it missed; while the sink rests, counts the
    // line missed instead. The sink's answer (S_OK while it rests or once sent unanswered), RPC_E_DISCONNECTED
    // when it has gone.
    HRESULT raise(IDispatch& sink, const CTraceLine& line, Answer answer);
    // Lines the sink lost before it was raised on again.
    void missed(std::size_t lines) { m_missed += lines; }

    // The first rest of a slow sink (the event time-out unless a test sets another).
    static void setFirstRest(std::chrono::milliseconds rest);

private:
    bool isResting() const;
    static HRESULT awaited(com::EventCall call);
    HRESULT answered(HRESULT answer);

    std::size_t m_missed = 0;
    std::chrono::steady_clock::time_point m_lastTimeout{};
    int m_timeoutsInRow = 0;
};

} // namespace torvotrace
