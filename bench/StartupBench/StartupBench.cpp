// The main program started as a whole process until its window is shown and idle, beside its floor from the
// same iteration: a process showing a bare main window with an MDI area (counter "times_floor"). Both run
// offscreen; the main program in a registry store of its own with the components it starts with registered (the
// change log among them), and without a file argument, so it opens its empty first document.

#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "bench/SmokeRun.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace {

using testing_support::ChildProcess;
using Clock = std::chrono::steady_clock;

const std::filesystem::path programFolder = testing_support::BuildFolders::programFolder();

// Seconds from the start of the process to its end; negative when it did not end well.
double RunToIdle(const std::filesystem::path& program)
{
    const Clock::time_point start = Clock::now();
    const pid_t pid = ChildProcess::spawn({program.string()});
    const std::optional<int> status = ChildProcess::waitForExit(pid, std::chrono::seconds(30));
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return pid > 0 && status == 0 ? seconds : -1;
}

void BM_KelvaneProcessToIdleWindow(benchmark::State& state)
{
    testing_support::TemporaryRegistryStore store;
    testing_support::TemporaryFolder home;
    testing_support::ScopedEnvironmentVariable homeVariable("HOME", home.path().string().c_str());
    testing_support::ScopedEnvironmentVariable display("QT_QPA_PLATFORM", "offscreen");
    for (const char* library : {"libTorvoTools.so", "libTextpane.so", "libQorXml.so", "libTorvoMotionbank.so",
                                "libTorvoLomar.so", "libTorvoEditor.so", "libVynChangeLog.so"})
        ChildProcess::run({(programFolder / "kvregsvr").string(), (programFolder / library).string()});
    double measured = 0;
    double floor = 0;
    for (auto _ : state) {
        const double kelvane = RunToIdle(programFolder / "KelvaneToIdle");
        const double bare = RunToIdle(programFolder / "BareWindowToIdle");
        if (kelvane < 0 || bare < 0) {
            state.SkipWithError("a program did not reach an idle window");
            return;
        }
        state.SetIterationTime(kelvane);
        measured += kelvane;
        floor += bare;
    }
    state.counters["floor_ms"] = floor * 1000.0 / static_cast<double>(state.iterations());
    state.counters["times_floor"] = measured / floor;
}

} // namespace

BENCHMARK(BM_KelvaneProcessToIdleWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kelvane_bench::Iterations(20));

BENCHMARK_MAIN();
