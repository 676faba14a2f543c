// Opening a 1,000,000-line program in the program document: the file into the text control, the control's lines
// into the model (offscreen, no view). Beside it, in the same iteration, the floor: reading the file's lines
// into a std::vector<std::string> (counter "times_floor", bound 20). The floor and the open each start from a
// heap whose free memory went back to the system: a read that happens to reuse pages the last iteration left
// behind would otherwise be measured against one that must take fresh ones, and fresh pages cost far more than
// reading the lines on a virtual machine. Neither time holds the freeing of what was read: the opened document
// is destroyed after its time was taken, and so are the floor's lines. "held_mb" is the heap the opened document
// holds (every malloc arena and mapping), "rss_growth_mb" the growth of the resident memory while it lives. The
// program's main makes the QApplication.
//
// Bad input through the same open, each beside a normal program of the same size opened in the same iteration:
// the million lines with CR-only line ends, one line of 10 MB, and random bytes as long as the million lines.
// "times_floor" is the open's time over reading the file's lines (a line ends at CR, LF or CR LF; bound 5),
// "times_normal_open" over opening the normal program; "memory_ratio" is the heap it holds over what the normal
// program's holds (bound 2). Resident growth is no measure of that: the parse's worker threads leave pages in
// their own arenas, which the next open reuses. An open that refuses the file counts as well: what is measured
// is that it answers within the bounds.

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "bench/KelvaneBench/ProgramFiles.h"
#include "bench/HeapInUse.h"
#include "bench/SmokeRun.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

namespace {

const int openedProgramLines = kelvane_bench::CaseSize(1'000'000, 10'000);

double HeapHeldMegabytes()
{
    return static_cast<double>(kelvane_bench::HeapInUse()) / (1024.0 * 1024.0);
}

template <typename Work>
double SecondsOf(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The floor's lines are freed once its time was taken.
template <typename Read>
double FloorSeconds(Read&& read)
{
    malloc_trim(0);
    std::vector<std::string> lines;
    const double seconds = SecondsOf([&] { lines = read(); });
    benchmark::DoNotOptimize(lines);
    return seconds;
}

// One open, started from a heap whose free memory went back to the system: whether it opened, its time, the heap
// the opened document holds and the growth of the resident memory while it lives.
struct Opening {
    bool opened = false;
    double seconds = 0;
    double heldMegabytes = 0;
    double residentGrowthMegabytes = 0;
};

Opening OpenFromTrimmedHeap(const std::filesystem::path& file)
{
    auto document = std::make_unique<kelvane::CKelvaneDoc>();
    malloc_trim(0);
    const double residentBefore = kelvane_bench::ResidentMegabytes();
    const double heldBefore = HeapHeldMegabytes();
    bool opened = false;
    const double seconds = SecondsOf([&] { opened = document->OnOpenDocument(file.string()); });
    return {opened, seconds, HeapHeldMegabytes() - heldBefore, kelvane_bench::ResidentMegabytes() - residentBefore};
}

void BM_OpenMillionLineProgram(benchmark::State& state)
{
    const std::string file = kelvane_bench::ProgramFile(openedProgramLines).string();
    double openSeconds = 0;
    double floorSeconds = 0;
    double growth = 0;
    double held = 0;
    for (auto _ : state) {
        floorSeconds += FloorSeconds([&] { return kelvane_bench::ReadLines(file); });
        const Opening opening = OpenFromTrimmedHeap(file);
        if (!opening.opened)
            state.SkipWithError("the program did not open");
        growth = std::max(growth, opening.residentGrowthMegabytes);
        held = std::max(held, opening.heldMegabytes);
        state.SetIterationTime(opening.seconds);
        openSeconds += opening.seconds;
    }
    state.counters["floor_ms"] = floorSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["times_floor"] = openSeconds / floorSeconds;
    state.counters["rss_growth_mb"] = growth;
    state.counters["held_mb"] = held;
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

void BM_OpenBadInput(benchmark::State& state, kelvane_bench::BadInput kind)
{
    const auto [file, normalProgram] = kelvane_bench::BadInputAndNormalProgram(kind);
    double openSeconds = 0;
    double floorSeconds = 0;
    double normalSeconds = 0;
    Opening memory;
    Opening normalMemory;
    for (auto _ : state) {
        floorSeconds += FloorSeconds([&] { return ReadLinesAtAnyEnd(file); });
        // A refused file answers too: its time counts whole.
        const Opening opened = OpenFromTrimmedHeap(file);
        const Opening normal = OpenFromTrimmedHeap(normalProgram);
        memory.heldMegabytes = std::max(memory.heldMegabytes, opened.heldMegabytes);
        memory.residentGrowthMegabytes = std::max(memory.residentGrowthMegabytes, opened.residentGrowthMegabytes);
        normalMemory.heldMegabytes = std::max(normalMemory.heldMegabytes, normal.heldMegabytes);
        normalMemory.residentGrowthMegabytes =
            std::max(normalMemory.residentGrowthMegabytes, normal.residentGrowthMegabytes);
        state.SetIterationTime(opened.seconds);
        openSeconds += opened.seconds;
        normalSeconds += normal.seconds;
    }
    state.counters["floor_ms"] = floorSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["times_floor"] = openSeconds / floorSeconds;
    state.counters["times_normal_open"] = openSeconds / normalSeconds;
    state.counters["held_mb"] = memory.heldMegabytes;
    state.counters["normal_held_mb"] = normalMemory.heldMegabytes;
    state.counters["rss_growth_mb"] = memory.residentGrowthMegabytes;
    state.counters["normal_rss_growth_mb"] = normalMemory.residentGrowthMegabytes;
    state.counters["memory_ratio"] = memory.heldMegabytes / std::max(normalMemory.heldMegabytes, 1.0);
}

} // namespace

BENCHMARK_CAPTURE(BM_OpenBadInput, cr_only_line_ends, kelvane_bench::BadInput::crOnlyLineEnds)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kelvane_bench::Iterations(3));
BENCHMARK_CAPTURE(BM_OpenBadInput, one_long_line, kelvane_bench::BadInput::oneLongLine)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kelvane_bench::Iterations(3));
BENCHMARK_CAPTURE(BM_OpenBadInput, binary, kelvane_bench::BadInput::binary)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kelvane_bench::Iterations(3));
BENCHMARK(BM_OpenMillionLineProgram)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kelvane_bench::Iterations(3));
