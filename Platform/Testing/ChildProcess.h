#pragma once
// Programs that a test starts and waits for: server programs and client programs of the local-server
// layer. Every wait is bounded; a program that does not end in time is killed.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support {

class ChildProcess {
public:
    using Clock = std::chrono::steady_clock;

    // The process id, or -1 when the program cannot be started. arguments[0] is the program's path.
    static pid_t spawn(const std::vector<std::string>& arguments);
    // The exit code, or nothing when the process ended by a signal or did not end in time (it is then killed).
    static std::optional<int> waitForExit(pid_t pid, Clock::duration limit = std::chrono::seconds(30));
    static std::optional<int> run(const std::vector<std::string>& arguments);
    // A forked copy of this process that has run setUp and waits for a signal; -1 when it could not be made.
    static pid_t forkWaitingAfter(const std::function<void()>& setUp);
    // A process that is not a child (a server started by a client) counts as ended once it is a zombie.
    static bool isRunning(pid_t pid);
    // Polls done() until it holds or the time is up; true when it held.
    static bool waitUntil(const std::function<bool()>& done, Clock::duration limit);
};

} // namespace testing_support
