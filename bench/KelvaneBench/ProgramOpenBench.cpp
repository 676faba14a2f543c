// Opening a 1,000,000-line program in the program document: the file into the text control, the control's lines
// into the model (offscreen, no view). Beside it, in the same iteration, the floor: reading the file's lines
// into a std::vector<std::string> (counter "times_floor", bound 20). "rss_growth_mb" is the growth of the
// resident memory while the opened document lives. The program's main makes the QApplication.

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "bench/KelvaneBench/ProgramFiles.h"
#include "bench/SmokeRun.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

const int openedProgramLines = kelvane_bench::CaseSize(1'000'000, 10'000);

double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long sizePages = 0;
    long residentPages = 0;
    statm >> sizePages >> residentPages;
    return static_cast<double>(residentPages) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_OpenMillionLineProgram(benchmark::State& state)
{
    const std::string file = kelvane_bench::ProgramFile(openedProgramLines).string();
    double openSeconds = 0;
    double floorSeconds = 0;
    double growth = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(kelvane_bench::ReadLines(file));
        const std::chrono::duration<double> floor = std::chrono::steady_clock::now() - start;

        auto document = std::make_unique<kelvane::CKelvaneDoc>();
        const double residentBefore = ResidentMegabytes();
        start = std::chrono::steady_clock::now();
        if (!document->OnOpenDocument(file))
            state.SkipWithError("the program did not open");
        const std::chrono::duration<double> open = std::chrono::steady_clock::now() - start;
        growth = std::max(growth, ResidentMegabytes() - residentBefore);
        state.SetIterationTime(open.count());
        openSeconds += open.count();
        floorSeconds += floor.count();
        benchmark::DoNotOptimize(document->GetParser().GetProgram().GetRobtargetCount());
    }
    state.counters["floor_ms"] = floorSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["times_floor"] = openSeconds / floorSeconds;
    state.counters["rss_growth_mb"] = growth;
}

} // namespace

BENCHMARK(BM_OpenMillionLineProgram)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kelvane_bench::Iterations(3));
