#pragma once
// The bounds of the trace windows a trace object serves, and each process's share of them. A window in another
// process holds a place, a queue and a thread of its own (CTraceWindowSender); one let go of keeps its thread
// until the line under way has gone. So many windows go on one connection and so many for one process (by the
// peer credentials of its connections), so that one process cannot take every place. When every place is
// taken, a newcomer of a process that holds fewer places than another takes the place of a window of that other
// whose process has stopped taking lines (the one that has not taken the line on its way to it for longest, else
// one of the process holding the most places). A window whose process keeps its connection and reads keeps its
// place, however long it works on a line: stopped processes holding places never keep out the user's own window,
// and the user's window that is busy is never given up for another.

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <sys/types.h>

namespace torvotrace {

class CTraceWindowShares {
public:
    struct Window {
        // The connection it is reached by, and its process; none and the server's own for a sink of this process.
        const void* connection = nullptr;
        pid_t process = 0;
        // Its place, or none for a window let go of whose thread has not ended yet.
        std::optional<std::size_t> place;
        // Since when a line or notice has been on its way to it without having been taken (CTraceWindowSender).
        std::optional<std::chrono::steady_clock::time_point> takingSince;
        // Whether its process has stopped taking lines (com::Connection::peerHasStoppedReading).
        bool stoppedTaking = false;
    };
    // Where the newcomer goes: nowhere, a free place, or the place of the window given, which is let go of.
    struct Room {
        bool found = false;
        std::optional<std::size_t> taken;
    };

    // Room for one window more of the connection and process among the windows served; ownProcess: the server's.
    static Room roomFor(std::span<const Window> windows, const void* connection, pid_t process, pid_t ownProcess);

    static constexpr std::size_t windowsPerConnection = 16;
    static constexpr std::size_t maximumWindows = 256;
    static constexpr std::size_t windowsPerProcess = maximumWindows / 4;
    // The threads of windows served and let go of together: a window whose place another takes may hold its
    // thread until its process reads again or ends.
    static constexpr std::size_t maximumSenders = 2 * maximumWindows;
};

} // namespace torvotrace
