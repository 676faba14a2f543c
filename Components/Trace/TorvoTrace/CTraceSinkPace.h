#pragma once
// How lines are raised on one trace window in another process. Most lines go without waiting for the window's
// answer; after so many lines or bytes the answer is awaited, for as long as the window takes to give it. A window
// works through its lines in order, so that answer tells it has taken every line sent before, and no more than
// those lines and bytes are ever on their way to a window that has stopped: the rest wait in its queue
// (CTraceWindowSender). No time decides that a working window has gone: a late answer ends the wait like any
// other, and a window is given up only when its connection ends or it stops taking the bytes of a line being sent
// (EventCall). Lines the window lost are told to it by a notice in their place.
//
// Used by the window's sender thread only.

#include "Components/Trace/TorvoTrace/CTraceLine.h"

#include <cstddef>

namespace torvotrace {

class CTraceSinkPace {
public:
    // Raises the line on the window: S_OK once sent unanswered, the window's answer once awaited,
    // RPC_E_DISCONNECTED when the window has gone.
    HRESULT raise(IDispatch& window, const CTraceLine& line);
    // Tells the window, in the place of the lines it lost, how many they were: "<n> lines skipped", as a warning
    // of the trace server's own. What raise gives.
    HRESULT tellLost(IDispatch& window, std::size_t lines);
    // Tells the window, as its last line, that another window has taken its place, as a warning of the
    // trace server's own (displacedNotice). What raise gives.
    HRESULT tellDisplaced(IDispatch& window);

    static constexpr const char16_t* displacedNotice =
        u"This trace window hears no more lines: another window was given its place while this window's process "
        u"took none.";

    // Lines are sent without waiting for their answers, up to this many lines or bytes since the last line whose
    // answer was awaited: a window that keeps up costs no wait (and no wake of the server's threads) per line.
    static constexpr std::size_t unansweredLines = 32;
    static constexpr std::size_t unansweredBytes = 1024 * 1024;

private:
    // Raises a notice of the trace server's own.
    HRESULT tell(IDispatch& window, BSTR text);
    // Whether the line of these bytes is the one whose answer is awaited.
    bool isAwaited(std::size_t bytes);

    std::size_t m_unansweredLines = 0;
    std::size_t m_unansweredBytes = 0;
};

} // namespace torvotrace
