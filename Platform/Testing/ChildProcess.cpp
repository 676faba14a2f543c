/*
 * Starts child processes and waits for them with a time limit. A process id from spawn or
 * forkWaitingAfter goes to waitForExit, which also reaps the child, so each id may be waited for
 * only once. The wait sleeps on a process descriptor where there is one and otherwise falls back
 * to the polling of waitUntil.
 */
#include "Platform/Testing/ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <limits>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace testing_support {

namespace {

constexpr auto pollInterval = std::chrono::milliseconds(20);

// Waits on the child's process descriptor, so that its end is seen when it happens rather than at the next poll
// (benchmarks time whole processes by this wait); polls where the kernel gives no descriptor.
bool waitUntilEnded(pid_t pid, int& status, ChildProcess::Clock::duration limit)
{
    const int descriptor = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (descriptor < 0)
        return ChildProcess::waitUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, limit);
    const auto deadline = ChildProcess::Clock::now() + limit;
    pollfd ended{descriptor, POLLIN, 0};
    int ready = 0;
    do {
        // Rounded up, so that the last 0.4 ms wait as 1 ms instead of ending early. The clamp
        // turns a passed deadline into 0, because a negative timeout would make poll wait without
        // end.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - ChildProcess::Clock::now());
        ready = ::poll(&ended, 1, static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, std::numeric_limits<int>::max())));
    } while (ready < 0 && errno == EINTR);
    const bool done = ready > 0 && ::waitpid(pid, &status, WNOHANG) == pid;
    ::close(descriptor);
    return done;
}

} // namespace

// The pointers in argv refer to the caller's strings, which is enough because they are used only
// during the call. The program is not searched for in PATH.
pid_t ChildProcess::spawn(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    return ::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

std::optional<int> ChildProcess::waitForExit(pid_t pid, Clock::duration limit)
{
    int status = 0;
    // After the kill, the wait without a limit collects the child so that it does not remain a
    // zombie.
    if (!waitUntilEnded(pid, status, limit)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return std::nullopt;
    }
    return WIFEXITED(status) ? std::optional(WEXITSTATUS(status)) : std::nullopt;
}

std::optional<int> ChildProcess::run(const std::vector<std::string>& arguments)
{
    const pid_t pid = spawn(arguments);
    return pid > 0 ? waitForExit(pid) : std::nullopt;
}

pid_t ChildProcess::forkWaitingAfter(const std::function<void()>& setUp)
{
    // The child sends one byte through this pipe once setUp has returned, so the caller never gets
    // the id of a half-prepared process.
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        setUp();
        const char done = 1;
        if (::write(ready[1], &done, 1) != 1)
            ::_exit(2);
        // pause returns after a handled signal, hence the loop.
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    // The parent's write end is closed by now, so if the child dies in setUp the read ends with 0
    // bytes instead of blocking.
    char done = 0;
    const bool setUpDone = child > 0 && ::read(ready[0], &done, 1) == 1;
    ::close(ready[0]);
    return setUpDone ? child : -1;
}

bool ChildProcess::isRunning(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/stat");
    std::string pidText, name, state;
    // The state is the third field. When no such process exists the file cannot be opened, the
    // reads fail and the result is false.
    return status >> pidText >> name >> state && state != "Z";
}

bool ChildProcess::waitUntil(const std::function<bool()>& done, Clock::duration limit)
{
    const auto deadline = Clock::now() + limit;
    // The condition is tested before the time, so it is tried at least once, even with a limit of
    // 0, and once more after the last sleep.
    while (!done()) {
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(pollInterval);
    }
    return true;
}

} // namespace testing_support
