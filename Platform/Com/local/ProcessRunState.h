#pragma once
// Whether a peer's process runs at all, as the system tells it: a process stopped by a signal or held by a
// debugger takes nothing it is sent until it goes on, however long that is.

#include <sys/types.h>

namespace com {

class ProcessRunState {
public:
    // False also when the process cannot be looked at (gone, or 0 for one whose credentials were not read).
    static bool isStopped(pid_t process);
};

} // namespace com
