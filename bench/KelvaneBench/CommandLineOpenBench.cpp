// "Kelvane FILE" of a generated program of 100,000 and 1,000,000 lines, from InitInstance until the shown window
// has no more events to handle (the text in its control, the view and the program model), beside reading the same
// file's lines into a std::vector<std::string> in the same iteration (counter "times_floor", bound 20). The
// start-up runs in a registry store of its own with the components the window uses for a program registered.

#include "Applications/Kelvane/shell/CKelvaneApp.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "bench/GeneratedProgram.h"
#include "bench/KelvaneBench/MainProgramRun.h"
#include "bench/KelvaneBench/ProgramFiles.h"
#include "bench/SmokeRun.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::filesystem::path programFolder = testing_support::BuildFolders::programFolder();

// The registry store with the window's components registered, and the prompts, of one benchmark's runs.
struct WindowRuns {
    WindowRuns() { kelvane_bench::RegisterComponents(kelvane_bench::programWindowLibraries); }
    testing_support::TemporaryRegistryStore store;
    platform::ScriptedPromptService prompts;
};

// "Kelvane FILE" from InitInstance until the window has no more events to handle.
double SecondsToIdleWindow(benchmark::State& state, const std::filesystem::path& file)
{
    auto app = std::make_unique<kelvane::CKelvaneApp>();
    app->SetArguments({(programFolder / "Kelvane").string(), file.string()});
    const auto start = std::chrono::steady_clock::now();
    if (!app->InitInstance())
        state.SkipWithError("the start-up failed");
    kelvane_bench::RunUntilIdle();
    const std::chrono::duration<double> open = std::chrono::steady_clock::now() - start;
    app->ExitInstance();
    return open.count();
}

void BM_CommandLineOpenToIdleWindow(benchmark::State& state)
{
    const std::filesystem::path file = bench_program::Programs().File(static_cast<int>(state.range(0)));
    const WindowRuns runs;
    double openSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::vector<std::string> lines = bench_program::ReadLines(file);
        const std::chrono::duration<double> floor = std::chrono::steady_clock::now() - start;
        // Both sides are timed up to what they built: the lines are freed outside the floor as the window's
        // teardown is outside the open, and before the open, whose memory is then taken as it would be.
        benchmark::DoNotOptimize(lines);
        std::vector<std::string>().swap(lines);

        const double open = SecondsToIdleWindow(state, file);
        state.SetIterationTime(open);
        openSeconds += open;
        floorSeconds += floor.count();
    }
    state.counters["floor_ms"] = floorSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["times_floor"] = openSeconds / floorSeconds;
}

// A module around one comment line of 10 MB, beside the normal program of the same size opened the same way in
// the same iteration (counter "times_normal_open"). On 8 cores at load 19, three runs of three opens gave
// 10.8-15.3x (median 14.4x; 5.5-8.1 s against 0.38-0.75 s): the text control lays out a line whole to draw it, so
// the first drawing of the window measures 10 MB of one line, which no number of lines of the normal program asks.
void BM_CommandLineOpenOfOneLongLine(benchmark::State& state)
{
    const auto [file, normalProgram] = kelvane_bench::BadInputAndNormalProgram(kelvane_bench::BadInput::oneLongLine);
    const WindowRuns runs;
    double openSeconds = 0;
    double normalSeconds = 0;
    for (auto _ : state) {
        const double open = SecondsToIdleWindow(state, file);
        state.SetIterationTime(open);
        openSeconds += open;
        normalSeconds += SecondsToIdleWindow(state, normalProgram);
    }
    state.counters["normal_open_ms"] = normalSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["times_normal_open"] = openSeconds / normalSeconds;
}

} // namespace

BENCHMARK(BM_CommandLineOpenOfOneLongLine)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(kelvane_bench::Iterations(3));
BENCHMARK(BM_CommandLineOpenToIdleWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Apply([](benchmark::internal::Benchmark* benchmark) { kelvane_bench::Sizes(benchmark, {100'000, 1'000'000}); });
