#pragma once
// A bound on the run time of one input: a reader whose work grows faster than its input (an exponential
// retry, a quadratic rescan) aborts with the input's size, so libFuzzer keeps the input, where a short CI run
// would only pass by not waiting long enough. The bound is on the time the process works, not on the time that
// passes: on a loaded machine the wall clock runs on while the reader waits for a processor, and a linear input
// outran a bound of wall time. It is generous: a linear reader stays far below it under the sanitizers. A watch
// thread of its own keeps the bound, as libFuzzer's own time-out owns the process's alarm signal.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <time.h>

namespace kelvanefuzz {

class InputDeadline {
public:
    explicit InputDeadline(std::size_t inputSize)
    {
        static std::thread watch(&InputDeadline::watch);
        static const bool detached = (watch.detach(), true);
        static_cast<void>(detached);
        const auto allowed = base + perByte * static_cast<long long>(inputSize);
        deadline().store((workedTime() + allowed).count());
    }
    ~InputDeadline() { deadline().store(none); }
    InputDeadline(const InputDeadline&) = delete;
    InputDeadline& operator=(const InputDeadline&) = delete;

private:
    using Duration = std::chrono::nanoseconds;
    static constexpr Duration::rep none = 0;
    static constexpr std::chrono::milliseconds base{5000};
    static constexpr std::chrono::milliseconds perByte{10};

    static std::atomic<Duration::rep>& deadline()
    {
        static std::atomic<Duration::rep> until{none};
        return until;
    }

    static Duration workedTime()
    {
        timespec worked{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &worked);
        return std::chrono::seconds(worked.tv_sec) + Duration(worked.tv_nsec);
    }

    [[noreturn]] static void watch()
    {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const Duration::rep until = deadline().load();
            if (until != none && workedTime().count() > until) {
                std::fputs("invariant broken: the input took longer than its size allows\n", stderr);
                std::abort();
            }
        }
    }
};

} // namespace kelvanefuzz
