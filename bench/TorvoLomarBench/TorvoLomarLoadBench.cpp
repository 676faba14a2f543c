// Loading a generated program of 100,000 lines (robtarget declarations, then routines of MoveL and MoveJ)
// through TorvoLomar.Program, against the floor of reading the same file's lines into a vector of strings.
// Each run times its floor in the same run and reports the ratio as "vs_floor".

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Com/kvregsvr/RegistrationTool.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "bench/SmokeRun.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// With the routine count below this gives 20000 + 790 * 102 + 2 = 100,582 lines, the 102 being a
// routine's moves with its PROC and ENDPROC lines. The smoke run's 1000 and 10 give 2,022.
const int declarationCount = kelvane_bench::CaseSize(20000, 1000);
const int routineCount = kelvane_bench::CaseSize(790, 10);
constexpr int movesPerRoutine = 100;

std::string generatedProgram()
{
    std::string text = "MODULE Generated\r\n";
    for (int i = 0; i < declarationCount; ++i)
        text += "  PERS robtarget p" + std::to_string(i) + ":=[[" + std::to_string(i) +
                ",20.5,300],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];\r\n";
    for (int r = 0; r < routineCount; ++r) {
        text += "  PROC path" + std::to_string(r) + "()\r\n";
        // The target index runs on across routines and wraps at the declaration count, so each
        // move names a declared robtarget: with 20,000 declarations routine 199 ends at p19999 and
        // routine 200 starts again at p0.
        for (int m = 0; m < movesPerRoutine; ++m)
            text += std::string(m % 2 ? "    MoveJ p" : "    MoveL p") + std::to_string((r * movesPerRoutine + m) % declarationCount) +
                    ",v1000,z10,tool0\\WObj:=wobj0;\r\n";
        text += "  ENDPROC\r\n";
    }
    return text + "ENDMODULE";
}

struct Setup {
    // Declared first, so the store is in place before the constructor body registers the
    // components and is the last member destroyed.
    testing_support::TemporaryRegistryStore store;
    testing_support::TemporaryFolder folder;
    std::filesystem::path file;
    std::size_t lineCount = 0;

    Setup()
    {
        std::ostringstream out;
        std::ostringstream err;
        // Registration has to come before loadProgram, which creates its object by the name
        // TorvoLomar.Program. The tool's messages go into the two local streams and are dropped
        // with them.
        kvregsvr::RegistrationTool::run({testing_support::BuildFolders::programFolder() + "/libTorvoLomar.so"}, out, err);
        kvregsvr::RegistrationTool::run({testing_support::BuildFolders::programFolder() + "/libTorvoEditor.so"}, out, err);
        const std::string text = generatedProgram();
        file = folder.write("Generated.mod", text);
        for (const char byte : text)
            lineCount += byte == '\n';
        // The text ends in ENDMODULE without a line break, so counting the breaks misses that last
        // line.
        ++lineCount;
    }
};

Setup& setup()
{
    // Built on the first call and shared by both benchmarks, so the file is generated and the
    // libraries registered once per process.
    static Setup instance;
    return instance;
}

void readLines()
{
    std::ifstream in(setup().file, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    // Splits at the line feed alone, so each string keeps its carriage return; the unterminated
    // last line is read too.
    while (std::getline(in, line))
        lines.push_back(line);
    benchmark::DoNotOptimize(lines.data());
}

void loadProgram()
{
    // A fresh object for each pass, so the measured time covers its creation as well as the load.
    com::ComPtr<TORVOLOMARLib::IProgram> program;
    com::InstanceCreation::create(u"TorvoLomar.Program", program);
    int result = -1;
    program->Load(BSTR::fromUtf8(setup().file.string()), &result);
    benchmark::DoNotOptimize(result);
}

double secondsOf(void (*pass)(), benchmark::IterationCount passes)
{
    const auto start = std::chrono::steady_clock::now();
    for (benchmark::IterationCount i = 0; i < passes; ++i)
        pass();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void LoadGeneratedProgram(benchmark::State& state)
{
    // Called ahead of the timed loop so that generating and registering do not count towards the
    // first pass.
    setup();
    double loadSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        loadProgram();
        loadSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // The floor is read warm and averaged over several passes, so that one cold read does not flatter the ratio.
    constexpr benchmark::IterationCount floorPasses = 20;
    // The mean floor pass is scaled to the number of loads, so both totals cover the same lines:
    // 20 passes in 0.2 s make 0.01 s each, or 0.05 s against 5 loads.
    const double floorSeconds = secondsOf(readLines, floorPasses) / floorPasses * static_cast<double>(state.iterations());
    const double lines = static_cast<double>(setup().lineCount) * static_cast<double>(state.iterations());
    state.counters["lines"] = static_cast<double>(setup().lineCount);
    state.counters["ns_per_line"] = loadSeconds * 1e9 / lines;
    state.counters["floor_ns_per_line"] = floorSeconds * 1e9 / lines;
    state.counters["vs_floor"] = floorSeconds > 0 ? loadSeconds / floorSeconds : 0;
}

void FloorReadLines(benchmark::State& state)
{
    setup();
    for (auto _ : state)
        readLines();
}

} // namespace

BENCHMARK(LoadGeneratedProgram)->Unit(benchmark::kMillisecond);
BENCHMARK(FloorReadLines)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
