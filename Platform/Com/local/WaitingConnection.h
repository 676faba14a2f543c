#pragma once
// A connection a server has accepted and not served yet: its client's activation arrives in its first frame.

#include "Platform/Com/local/FirstFrame.h"

#include <chrono>
#include <sys/types.h>

namespace com {

struct WaitingConnection {
    int descriptor;
    pid_t process;
    std::chrono::steady_clock::time_point since;
    // Once whole, the connection is a client's and is served as soon as there is room.
    FirstFrame first;
};

} // namespace com
