// LomarOp mirroring and offsetting a large program through the library as the main program calls it, against
// the floor measured in the same iteration: copying the same file (what "cat IN > OUT" does); "times_floor" is
// the ratio. The library saves as every writer of the suite does, into a temporary file flushed to the disk and
// renamed over the output, which cat does not; "times_durable_copy" is the ratio to the same file written that
// way, so that the part of the gap that is the durable save shows. The programs are painting programs of modules of 1,000 lines written by bench/generate_program.py.

#include "Platform/Files/SafeSave.h"
#include "Shared/LomarOp/LomarOpClient.h"
#include "bench/GeneratedProgram.h"
#include "bench/SmokeRun.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace {

using lomarop_client::LomarOpClient;

const std::filesystem::path& Folder()
{
    static const std::filesystem::path folder = [] {
        std::filesystem::path path = std::filesystem::temp_directory_path() / "LomarOpBench";
        std::filesystem::create_directories(path / "config");
        // The library keeps its settings there; the user's own stay untouched.
        setenv("XDG_CONFIG_HOME", (path / "config").c_str(), 1);
        return path;
    }();
    return folder;
}

void CopyFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    std::vector<char> buffer(1 << 17);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
        out.write(buffer.data(), in.gcount());
}

// The copy into a temporary file, flushed to the disk and renamed over the target, its folder flushed too.
void CopyDurably(const std::filesystem::path& from, const std::filesystem::path& to)
{
    const std::filesystem::path temporary = to.string() + ".new";
    CopyFile(from, temporary);
    const int written = open(temporary.c_str(), O_RDONLY);
    fsync(written);
    close(written);
    std::filesystem::rename(temporary, to);
    platform::SafeSave::syncFolder(to.parent_path());
}

double SecondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs the library's call on the program of state.range(0) lines into an output file, each iteration beside
// copying the file.
void MeasureAgainstCopy(benchmark::State& state, const std::function<int(LomarOpClient&, const std::string&,
                                                                       const std::string&)>& call)
{
    const std::filesystem::path& input = bench_program::Programs().File(static_cast<int>(state.range(0)));
    const std::filesystem::path output = Folder() / "written.mod";
    const std::filesystem::path copy = Folder() / "copy.mod";
    LomarOpClient library(LomarOpClient::DefaultLibrary());
    if (!library.IsLoaded()) {
        state.SkipWithError(library.Error().c_str());
        return;
    }
    const std::filesystem::path durableCopy = Folder() / "durable-copy.mod";
    double callSeconds = 0;
    double floorSeconds = 0;
    double durableCopySeconds = 0;
    for (auto _ : state) {
        int result = 0;
        const double seconds = SecondsOf([&] { result = call(library, input.string(), output.string()); });
        if (result != 1)
            state.SkipWithError("the library's call failed");
        state.SetIterationTime(seconds);
        callSeconds += seconds;
        floorSeconds += SecondsOf([&] { CopyFile(input, copy); });
        durableCopySeconds += SecondsOf([&] { CopyDurably(input, durableCopy); });
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["floor_ms"] = floorSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["times_floor"] = callSeconds / floorSeconds;
    state.counters["times_durable_copy"] = callSeconds / durableCopySeconds;
}

void BM_Mirror(benchmark::State& state)
{
    MeasureAgainstCopy(state, [](LomarOpClient& library, const std::string& input, const std::string& output) {
        return library.MirrorProgram(0, 250.0, input, output);
    });
}

// An offset of every value: 12.5 mm added to x.
void BM_Offset(benchmark::State& state)
{
    MeasureAgainstCopy(state, [](LomarOpClient& library, const std::string& input, const std::string& output) {
        library.SelectAllValues();
        library.SetInputFileName(input);
        library.SetOutputFileName(output);
        library.OperationsClear();
        library.OperationsAdd(0, 0, 12.5);
        return library.OperationsDo();
    });
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kelvane_bench::Iterations(3));
    kelvane_bench::Sizes(benchmark, {100'000, 1'000'000});
}

} // namespace

BENCHMARK(BM_Mirror)->Apply(Sizes);
BENCHMARK(BM_Offset)->Apply(Sizes);

BENCHMARK_MAIN();
