// The main program's model on large programs: opening (the file read into lines and parsed), the
// memory the model takes per line, and single edits. Each benchmark has its floor from the same run:
// the same file read into a std::vector<std::string>, the same edit on such a vector.

#include "Shared/LomarModel/tests/ModelTextHost.h"
#include "Shared/Testing/BenchProgram.h"
#include "bench/HeapInUse.h"
#include "bench/SmokeRun.h"

#include <benchmark/benchmark.h>


#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

namespace {

using model_testing::ModelTextHost;

// The generated program as a file with CR LF line ends, written once per size.
const std::filesystem::path& ProgramFile(int lineCount)
{
    static std::map<int, std::filesystem::path> files;
    auto found = files.find(lineCount);
    if (found != files.end())
        return found->second;
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("LomarModelBench-" + std::to_string(lineCount) + ".prg");
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : bench_program::Lines(lineCount))
        out << line << "\r\n";
    return files.emplace(lineCount, path).first->second;
}

std::vector<std::string> ReadLines(const std::filesystem::path& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

void BM_ReadLinesFloor(benchmark::State& state)
{
    const std::filesystem::path& path = ProgramFile(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadLines(path));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_OpenModel(benchmark::State& state)
{
    const std::filesystem::path& path = ProgramFile(static_cast<int>(state.range(0)));
    std::size_t modelBytes = 0;
    for (auto _ : state) {
        ModelTextHost host(ReadLines(path));
        const std::size_t before = kelvane_bench::HeapInUse();
        host.ParseAll(kelvane::HintOrigin::text);
        modelBytes = kelvane_bench::HeapInUse() - before;
        benchmark::DoNotOptimize(host.GetProgram().GetModuleCount());
        state.PauseTiming();
        host.GetProgram().RemoveAll();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["model_bytes_per_line"] = static_cast<double>(modelBytes) / static_cast<double>(state.range(0));
}

// One parsed program per size, kept across the edit benchmarks.
ModelTextHost& ParsedHost(int lineCount)
{
    static std::map<int, std::unique_ptr<ModelTextHost>> hosts;
    auto found = hosts.find(lineCount);
    if (found != hosts.end())
        return *found->second;
    auto host = std::make_unique<ModelTextHost>(bench_program::Lines(lineCount));
    host->ParseAll(kelvane::HintOrigin::text);
    return *hosts.emplace(lineCount, std::move(host)).first->second;
}

// A move in the middle of the program changes its speed, back and forth.
int MiddleMoveLine(const std::vector<std::string>& lines)
{
    int line = static_cast<int>(lines.size()) / 2;
    while (lines[static_cast<std::size_t>(line)].find("MoveL p") == std::string::npos)
        ++line;
    return line;
}

void BM_ChangeMiddleLine(benchmark::State& state)
{
    ModelTextHost& host = ParsedHost(static_cast<int>(state.range(0)));
    const int line = MiddleMoveLine(host.GetLines());
    std::string texts[2] = {host.GetLine(line), host.GetLine(line)};
    texts[1].replace(texts[1].find("v500"), 4, "v800");
    int turn = 0;
    for (auto _ : state)
        host.ChangeLine(line, texts[++turn % 2]);
    host.ChangeLine(line, texts[0]);
}

void BM_ChangeMiddleLineFloor(benchmark::State& state)
{
    std::vector<std::string> lines = bench_program::Lines(static_cast<int>(state.range(0)));
    const int line = MiddleMoveLine(lines);
    std::string texts[2] = {lines[static_cast<std::size_t>(line)], lines[static_cast<std::size_t>(line)]};
    texts[1].replace(texts[1].find("v500"), 4, "v800");
    int turn = 0;
    for (auto _ : state) {
        lines[static_cast<std::size_t>(line)] = texts[++turn % 2];
        benchmark::DoNotOptimize(lines.data());
    }
}

// A move typed on a new line near the start, in the first routine; removed again outside the timing.
constexpr const char* kInsertedMove = "\tMoveL p1,v200,z10,tool0;";

int FirstRoutineBodyLine(const std::vector<std::string>& lines)
{
    int line = 0;
    while (lines[static_cast<std::size_t>(line)].find("PROC") == std::string::npos)
        ++line;
    return line + 1;
}

void BM_InsertLineNearStart(benchmark::State& state)
{
    ModelTextHost& host = ParsedHost(static_cast<int>(state.range(0)));
    const int line = FirstRoutineBodyLine(host.GetLines());
    for (auto _ : state) {
        host.InsertLines(line, {kInsertedMove});
        state.PauseTiming();
        host.RemoveLines(line, 1);
        state.ResumeTiming();
    }
}

// The model's share of such edits alone: the line numbers of everything below move down by one and
// back (an empty line inserted and removed again). The text the host holds is left as it is, so the
// host's own insert into its line vector (which grows with the program as the floor does) does not
// hide how the model's work grows.
void BM_ShiftModelLinesNearStart(benchmark::State& state)
{
    ModelTextHost& host = ParsedHost(static_cast<int>(state.range(0)));
    const int line = FirstRoutineBodyLine(host.GetLines());
    kelvane::CLomar_Program& program = host.GetProgram();
    for (auto _ : state) {
        program.ShiftLines(line, 1);
        program.ShiftLines(line, -1);
    }
}

const std::string kTypedDeclaration =
    "  CONST robtarget pTyped:=[[1,2,3],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];";

// A declaration typed on a new line at the top of the module; removed again outside the timing.
void BM_InsertDeclarationNearStart(benchmark::State& state)
{
    ModelTextHost& host = ParsedHost(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        host.InsertLines(1, {kTypedDeclaration});
        state.PauseTiming();
        host.RemoveLines(1, 1);
        state.ResumeTiming();
    }
}

// The line of such a declaration removed; typed again outside the timing.
void BM_RemoveDeclarationNearStart(benchmark::State& state)
{
    ModelTextHost& host = ParsedHost(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        host.InsertLines(1, {kTypedDeclaration});
        state.ResumeTiming();
        host.RemoveLines(1, 1);
    }
}

void BM_InsertLineNearStartFloor(benchmark::State& state)
{
    std::vector<std::string> lines = bench_program::Lines(static_cast<int>(state.range(0)));
    const auto line = static_cast<std::ptrdiff_t>(FirstRoutineBodyLine(lines));
    for (auto _ : state) {
        lines.insert(lines.begin() + line, kInsertedMove);
        benchmark::DoNotOptimize(lines.data());
        state.PauseTiming();
        lines.erase(lines.begin() + line);
        state.ResumeTiming();
    }
}

// The model's share of removing that declaration and typing it again. The host's text keeps the
// line throughout (the model is told of its removal, then of its typing, and reads it back), so the
// host's own line vector, whose edit grows with the program as the floor does, neither takes time
// here nor evicts the model from the caches.
void BM_RemoveAndTypeDeclarationModelShare(benchmark::State& state)
{
    ModelTextHost& host = ParsedHost(static_cast<int>(state.range(0)));
    host.InsertLines(1, {kTypedDeclaration});
    for (auto _ : state) {
        host.ShiftLines(1, -1, kelvane::HintOrigin::text);
        host.ShiftLines(1, 1, kelvane::HintOrigin::text);
        host.ParseLines(1, kelvane::HintOrigin::text);
    }
    host.RemoveLines(1, 1);
}

void BM_RemoveLineNearStartFloor(benchmark::State& state)
{
    std::vector<std::string> lines = bench_program::Lines(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        lines.insert(lines.begin() + 1, kTypedDeclaration);
        state.ResumeTiming();
        lines.erase(lines.begin() + 1);
        benchmark::DoNotOptimize(lines.data());
    }
}

} // namespace

// The same number of runs for the floor and the model, so that both reuse the memory of earlier runs
// alike; the first run of a size also pays for fresh pages.
void OpenSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)->Iterations(kelvane_bench::Iterations(5));
    kelvane_bench::Sizes(benchmark, {10'000, 100'000, 1'000'000});
}

void ChangeSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Unit(benchmark::kMicrosecond);
    kelvane_bench::Sizes(benchmark, {100'000, 1'000'000});
}

BENCHMARK(BM_ReadLinesFloor)->Apply(OpenSizes);
BENCHMARK(BM_OpenModel)->Apply(OpenSizes);
BENCHMARK(BM_ChangeMiddleLineFloor)->Apply(ChangeSizes);
BENCHMARK(BM_ChangeMiddleLine)->Apply(ChangeSizes);
// Ten million lines take about 7 GB: run them on their own with --benchmark_filter=/10000000.
void EditSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Unit(benchmark::kMicrosecond);
    kelvane_bench::Sizes(benchmark, {100'000, 1'000'000, 10'000'000});
}

BENCHMARK(BM_InsertLineNearStartFloor)->Apply(EditSizes);
BENCHMARK(BM_InsertLineNearStart)->Apply(EditSizes);
BENCHMARK(BM_ShiftModelLinesNearStart)->Apply(EditSizes);
BENCHMARK(BM_InsertDeclarationNearStart)->Apply(ChangeSizes);
BENCHMARK(BM_RemoveLineNearStartFloor)->Apply(ChangeSizes);
BENCHMARK(BM_RemoveDeclarationNearStart)->Apply(ChangeSizes);
BENCHMARK(BM_RemoveAndTypeDeclarationModelShare)->Apply(EditSizes);

BENCHMARK_MAIN();
