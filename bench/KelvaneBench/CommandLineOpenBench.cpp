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
#include "bench/SmokeRun.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::filesystem::path programFolder = testing_support::BuildFolders::programFolder();

void BM_CommandLineOpenToIdleWindow(benchmark::State& state)
{
    const std::filesystem::path file = bench_program::Programs().File(static_cast<int>(state.range(0)));
    testing_support::TemporaryRegistryStore store;
    kelvane_bench::RegisterComponents(kelvane_bench::programWindowLibraries);
    platform::ScriptedPromptService prompts;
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

        auto app = std::make_unique<kelvane::CKelvaneApp>();
        app->SetArguments({(programFolder / "Kelvane").string(), file.string()});
        start = std::chrono::steady_clock::now();
        if (!app->InitInstance())
            state.SkipWithError("the start-up failed");
        kelvane_bench::RunUntilIdle();
        const std::chrono::duration<double> open = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(open.count());
        openSeconds += open.count();
        floorSeconds += floor.count();
        app->ExitInstance();
    }
    state.counters["floor_ms"] = floorSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["times_floor"] = openSeconds / floorSeconds;
}

} // namespace

BENCHMARK(BM_CommandLineOpenToIdleWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Apply([](benchmark::internal::Benchmark* benchmark) { kelvane_bench::Sizes(benchmark, {100'000, 1'000'000}); });
