// A program tracing lines while trace windows listen, as components do (TraceMessage, which reaches the trace
// server program), from its first line until every window has heard its last: 1, 4 and 16 windows, each a process
// of its own holding a sink of the server's events (the tests' TorvoTraceTestClient). Beside it, its floor from the
// same iteration (counters "floor_ms", "times_floor"): the same bytes written line by line to as many plain
// sockets, each read whole by a thread of its own.
// `build/bin/TraceBench --benchmark_repetitions=5` on 8 cores, means of the repetitions: at load 10, 1 window
// 95-113 ms, 16 windows 110-168 ms; at load 32-67, 1 window 112-149 ms, 16 windows 116-145 ms. While every line
// still asked its window for an answer and woke the window's sender, 16 windows took 267-372 ms at load 10 and
// 313-360 ms at load 40-66, 2.2-3.5 times one window. With every awaited answer awaited however long the window
// takes, means and medians at load 48-75: 1 window 445-543 ms, 16 windows 314-456 ms; the code before, in the same
// hour, 424-497 ms and 391-393 ms. With each window's queue charged to its own share of the windows' memory, 3
// repetitions at load 70-74: 1 window 581 ms mean (613 median), 4 windows 291 ms (224), 16 windows 445 ms (464); the
// code before, right after at load 73-77: 634 ms (610), 214 ms (232), 907 ms (791).

#include "Components/Trace/TorvoTrace/TorvoTraceInterfaces.h"
#include "Components/Trace/TorvoTrace/tests/TraceServerPlace.h"
#include "Platform/Testing/ChildProcess.h"
#include "Shared/Trace/TraceMessage.h"
#include "bench/SmokeRun.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using testing_support::ChildProcess;
using Clock = std::chrono::steady_clock;
using torvotrace_test::TraceServerPlace;

// Trace windows, each waiting for lineCount lines.
class TraceWindows {
public:
    TraceWindows(const TraceServerPlace& place, int windowCount, int lineCount)
    {
        for (int window = 0; window < windowCount; ++window) {
            const pid_t started = place.startWindow("window-" + std::to_string(window), lineCount);
            if (started < 0)
                return;
            m_windows.push_back(started);
        }
        m_ready = true;
    }
    ~TraceWindows()
    {
        for (const pid_t window : m_windows) {
            ::kill(window, SIGKILL);
            ChildProcess::waitForExit(window);
        }
    }
    bool isReady() const { return m_ready; }

    // Whether every window heard all its lines and ended.
    bool heardAll()
    {
        bool all = true;
        for (const pid_t window : m_windows)
            all = ChildProcess::waitForExit(window) == 0 && all;
        m_windows.clear();
        return all;
    }

private:
    std::vector<pid_t> m_windows;
    bool m_ready = false;
};

std::string lineText(int line)
{
    return "line " + std::to_string(line);
}

// The bytes a window is sent of each line: the reporting module's name and the text, in UTF-16.
std::vector<std::u16string> lineBytes(int lineCount)
{
    std::vector<std::u16string> lines;
    for (int line = 1; line <= lineCount; ++line) {
        const std::string text = "TraceBench" + lineText(line);
        lines.emplace_back(text.begin(), text.end());
    }
    return lines;
}

// Seconds to write every line to windowCount plain sockets, one line to each in turn, until each reader has
// read them all.
double writeToPlainSockets(const std::vector<std::u16string>& lines, int windowCount)
{
    std::size_t total = 0;
    for (const std::u16string& line : lines)
        total += line.size() * sizeof(char16_t);
    std::vector<int> writers;
    std::vector<std::jthread> readers;
    for (int window = 0; window < windowCount; ++window) {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            return -1;
        writers.push_back(ends[0]);
        readers.emplace_back([reader = ends[1], total] {
            std::vector<char> buffer(64 * 1024);
            for (std::size_t read = 0; read < total;) {
                const ssize_t count = ::recv(reader, buffer.data(), buffer.size(), 0);
                if (count <= 0)
                    break;
                read += static_cast<std::size_t>(count);
            }
            ::close(reader);
        });
    }
    const Clock::time_point start = Clock::now();
    for (const std::u16string& line : lines) {
        for (const int writer : writers)
            benchmark::DoNotOptimize(::send(writer, line.data(), line.size() * sizeof(char16_t), MSG_NOSIGNAL));
    }
    readers.clear();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (const int writer : writers)
        ::close(writer);
    return seconds;
}

void BM_TraceLinesToWindows(benchmark::State& state)
{
    const int windowCount = static_cast<int>(state.range(0));
    const int lineCount = kelvane_bench::CaseSize(300, 20);
    const TraceServerPlace place;
    if (!place.isRegistered()) {
        state.SkipWithError("the trace server could not be registered");
        return;
    }
    const std::vector<std::u16string> bytes = lineBytes(lineCount);
    double traced = 0;
    double floor = 0;
    for (auto _ : state) {
        TraceWindows windows(place, windowCount, lineCount);
        if (!windows.isReady()) {
            state.SkipWithError("a trace window did not connect");
            return;
        }
        const Clock::time_point start = Clock::now();
        for (int line = 1; line <= lineCount; ++line)
            kvshared::TraceMessage(TorvoTrace::typeError, "%s", lineText(line).c_str());
        if (!windows.heardAll()) {
            state.SkipWithError("a trace window did not hear every line");
            return;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        const double plain = writeToPlainSockets(bytes, windowCount);
        if (plain < 0) {
            state.SkipWithError("no plain socket could be made");
            return;
        }
        traced += seconds;
        floor += plain;
    }
    state.counters["lines"] = lineCount;
    state.counters["floor_ms"] = floor * 1000.0 / static_cast<double>(state.iterations());
    state.counters["times_floor"] = traced / floor;
}
BENCHMARK(BM_TraceLinesToWindows)
    ->Apply([](benchmark::internal::Benchmark* benchmark) { kelvane_bench::Sizes(benchmark, {1, 4, 16}); })
    ->Iterations(kelvane_bench::Iterations(5))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace

BENCHMARK_MAIN();
