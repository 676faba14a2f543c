// LomarOp mirroring a large program through the library as the main program calls it, against its
// floor from the same run: copying the same file (what "cat IN > OUT" does).

#include "Components/Text/LomarOp/client/LomarOpClient.h"
#include "bench/BenchProgram.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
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

const std::filesystem::path& ProgramFile(int lineCount)
{
    static std::map<int, std::filesystem::path> files;
    auto found = files.find(lineCount);
    if (found != files.end())
        return found->second;
    const std::filesystem::path path = Folder() / ("program-" + std::to_string(lineCount) + ".mod");
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : bench_program::Lines(lineCount))
        out << line << "\r\n";
    return files.emplace(lineCount, path).first->second;
}

void CopyFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    std::vector<char> buffer(1 << 17);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0)
        out.write(buffer.data(), in.gcount());
}

void BM_CopyFileFloor(benchmark::State& state)
{
    const std::filesystem::path& input = ProgramFile(static_cast<int>(state.range(0)));
    const std::filesystem::path output = Folder() / "copy.mod";
    for (auto _ : state)
        CopyFile(input, output);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Mirror(benchmark::State& state)
{
    const std::filesystem::path& input = ProgramFile(static_cast<int>(state.range(0)));
    const std::filesystem::path output = Folder() / "mirrored.mod";
    LomarOpClient library(LomarOpClient::DefaultLibrary());
    if (!library.IsLoaded()) {
        state.SkipWithError(library.Error().c_str());
        return;
    }
    for (auto _ : state) {
        library.SelectAllValues();
        library.SetInputFileName(input.string());
        library.SetOutputFileName(output.string());
        if (library.Mirror(0, 0, 250.0) != 1)
            state.SkipWithError("the mirror failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Unit(benchmark::kMillisecond)->Iterations(3);
    for (const int lineCount : {100'000, 1'000'000})
        benchmark->Arg(lineCount);
}

} // namespace

BENCHMARK(BM_CopyFileFloor)->Apply(Sizes);
BENCHMARK(BM_Mirror)->Apply(Sizes);

BENCHMARK_MAIN();
