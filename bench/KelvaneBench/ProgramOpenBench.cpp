// Opening a 1,000,000-line program in the program document: the file into the text control, the control's lines
// into the model (offscreen, no view). Beside it, in the same iteration, the floor: reading the file's lines
// into a std::vector<std::string> (counter "times_floor", bound 20). "rss_growth_mb" is the growth of the
// resident memory while the opened document lives. The program's main makes the QApplication.
//
// Bad input through the same open, each beside a normal program of the same size opened in the same iteration:
// the million lines with CR-only line ends, one line of 10 MB, and random bytes as long as the million lines.
// "times_floor" is the open's time over reading the file's lines (a line ends at CR, LF or CR LF; bound 5),
// "times_normal_open" over opening the normal program; "memory_ratio" is its resident growth over the normal
// program's (bound 2). An open that refuses the file
// counts as well: what is measured is that it answers within the bounds.

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "bench/KelvaneBench/ProgramFiles.h"
#include "bench/SmokeRun.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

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

// A line ends at CR, LF or CR LF.
std::vector<std::string> ReadLinesAtAnyEnd(const std::filesystem::path& file)
{
    const std::string bytes = bench_program::ReadText(file);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
        lines.emplace_back(bytes, start, end - start);
        start = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

// The open's resident growth while the document lives. The memory freed before goes back to the system first, so
// that neither open is measured reusing what the other left.
double OpeningGrowth(const std::filesystem::path& file, double& seconds)
{
    malloc_trim(0);
    auto document = std::make_unique<kelvane::CKelvaneDoc>();
    const double residentBefore = ResidentMegabytes();
    const auto start = std::chrono::steady_clock::now();
    document->OnOpenDocument(file.string());
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return ResidentMegabytes() - residentBefore;
}

void BM_OpenBadInput(benchmark::State& state, kelvane_bench::BadInput kind)
{
    const auto [file, normalProgram] = kelvane_bench::BadInputAndNormalProgram(kind);
    double openSeconds = 0;
    double floorSeconds = 0;
    double normalSeconds = 0;
    double growth = 0;
    double normalGrowth = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ReadLinesAtAnyEnd(file));
        const std::chrono::duration<double> floor = std::chrono::steady_clock::now() - start;
        double open = 0;
        growth = std::max(growth, OpeningGrowth(file, open));
        double normalOpen = 0;
        normalGrowth = std::max(normalGrowth, OpeningGrowth(normalProgram, normalOpen));
        state.SetIterationTime(open);
        openSeconds += open;
        floorSeconds += floor.count();
        normalSeconds += normalOpen;
    }
    state.counters["floor_ms"] = floorSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["times_floor"] = openSeconds / floorSeconds;
    state.counters["times_normal_open"] = openSeconds / normalSeconds;
    state.counters["rss_growth_mb"] = growth;
    state.counters["normal_rss_growth_mb"] = normalGrowth;
    state.counters["memory_ratio"] = growth / std::max(normalGrowth, 1.0);
}

} // namespace

BENCHMARK_CAPTURE(BM_OpenBadInput, cr_only_line_ends, kelvane_bench::BadInput::crOnlyLineEnds)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kelvane_bench::Iterations(3));
BENCHMARK_CAPTURE(BM_OpenBadInput, one_long_line, kelvane_bench::BadInput::oneLongLine)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kelvane_bench::Iterations(3));
BENCHMARK_CAPTURE(BM_OpenBadInput, binary, kelvane_bench::BadInput::binary)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kelvane_bench::Iterations(3));
BENCHMARK(BM_OpenMillionLineProgram)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kelvane_bench::Iterations(3));
