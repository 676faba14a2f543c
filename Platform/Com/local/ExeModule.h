#pragma once
// The module of a server program: the lock count that its objects and class objects raise while clients hold
// them, and the delayed shutdown: at start-up and whenever the count falls to 0 a monitor thread waits for a
// quiet time-out in which no client came, then ends the program's main loop; after it the program waits a
// short pause.

#include "Platform/WinTypes.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace com {

class ExeModule {
public:
    static ExeModule& instance();

    LONG Lock();
    LONG Unlock();

    std::chrono::milliseconds timeout{5000};
    std::chrono::milliseconds pause{1000};
    bool delayedShutdown = true;

    // Starts the monitor thread; then runs the Apartment until the monitor ends it.
    void run();
    // The wait after the main loop, before the program ends.
    void pauseBeforeExit() const;

private:
    ExeModule() = default;
    void monitor();

    std::mutex m_mutex;
    std::condition_variable m_shutdownEvent;
    bool m_signalled = false;
    bool m_activity = false;
    LONG m_lockCount = 0;
    std::thread m_monitor;
};

} // namespace com
