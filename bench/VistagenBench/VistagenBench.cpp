// Opening a program of 50,000 robtargets in the scene builder (the model's load, then the "Lomar" scene built
// from it), against the floor of loading the same file into a fresh program object in the same run. The
// counter "build_vs_load" is the time the scene adds to the load, as a multiple of the load (bound 20).
// Importing a DXF drawing of many SPLINEs (a face after them), each holding the items it counts ("honest"), or
// each announcing a count as large as half the file and holding none ("announcing", refused), against the floor
// of reading the same file's lines plainly in the same run: "read_vs_floor" stays flat as the file grows, where
// the announcing file's work grew with the square of the file. Measured at load 27-29 on the 8-core build machine
// (`build/bin/VistagenBench --benchmark_filter=ManySpline`): honest 17-22 times the floor from 6,000 to 96,000
// splines (1.45 s for 11.5 MB), announcing 5 times the floor (47 ms for 2.3 MB, refused).

#include "Applications/Tools/Vistagen/CVistagenDoc.h"
#include "Applications/Tools/Vistagen/DxfWorkpieceReader.h"
#include "Applications/Tools/Vistagen/tests/ManySplineDrawing.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Com/kvregsvr/RegistrationTool.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "bench/SmokeRun.h"

#include <Inventor/SoDB.h>
#include <Inventor/nodes/SoSeparator.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

namespace {

const int robTargetCount = kelvane_bench::CaseSize(50000, 1000);

std::string generatedProgram()
{
    std::string text = "MODULE Targets\r\n";
    for (int i = 0; i < robTargetCount; ++i)
        text += "  PERS robtarget p" + std::to_string(i) + ":=[[" + std::to_string(i % 2000) + "," +
                std::to_string(i / 2000) + ".5,300],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];\r\n";
    return text + "ENDMODULE\r\n";
}

struct Setup {
    testing_support::TemporaryRegistryStore store;
    testing_support::TemporaryFolder folder;
    std::filesystem::path file;

    Setup()
    {
        std::ostringstream out;
        std::ostringstream err;
        kvregsvr::RegistrationTool::run({testing_support::BuildFolders::programFolder() + "/libTorvoLomar.so"}, out, err);
        kvregsvr::RegistrationTool::run({testing_support::BuildFolders::programFolder() + "/libTorvoEditor.so"}, out, err);
        file = folder.write("Targets.mod", generatedProgram());
    }
};

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_OpenProgramScene(benchmark::State& state)
{
    static Setup setup;
    platform::ScriptedPromptService prompts;
    double loadSeconds = 0;
    double openSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            auto program = com::InstanceCreation::createOrThrow<TORVOLOMARLib::IProgram>(u"TorvoLomar.Program");
            int result = 0;
            program->Load(BSTR::fromUtf8(setup.file.string()), &result);
        }
        loadSeconds += secondsSince(start);

        vistagen::CVistagenDoc document;
        start = std::chrono::steady_clock::now();
        document.OnOpenDocument(setup.file.string());
        openSeconds += secondsSince(start);
        if (document.Lomar()->getNumChildren() != robTargetCount)
            state.SkipWithError("not every robtarget became a marker");
    }
    state.counters["build_vs_load"] = (openSeconds - loadSeconds) / loadSeconds;
    state.counters["load_s"] = loadSeconds / double(state.iterations());
    state.counters["open_s"] = openSeconds / double(state.iterations());
}
BENCHMARK(BM_OpenProgramScene)->Unit(benchmark::kMillisecond)->Iterations(kelvane_bench::Iterations(3));

// The floor: every line of the file read, as the DXF library reads them, and nothing done with them.
std::size_t linesOf(const std::string& path)
{
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "r"), &std::fclose);
    char line[1024];
    std::size_t lines = 0;
    while (file && std::fgets(line, sizeof line, file.get()) != nullptr)
        ++lines;
    return lines;
}

void BM_ImportManySplineDxf(benchmark::State& state, bool honest)
{
    SoDB::init();
    const testing_support::TemporaryFolder folder;
    const std::string path =
        folder.write("splines.dxf", vistagentest::manySplineDrawing(int(state.range(0)), honest)).string();
    double floorSeconds = 0;
    double readSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(linesOf(path));
        floorSeconds += secondsSince(start);
        std::string reason;
        start = std::chrono::steady_clock::now();
        SoSeparator* scene =
            vistagen::DxfWorkpieceReader::read(path, vistagen::CVistagenDoc::maxWorkpieceFaces, reason);
        readSeconds += secondsSince(start);
        if ((scene != nullptr) != honest)
            state.SkipWithError(honest ? "the honest drawing was refused" : "the announcing drawing was read");
        if (scene != nullptr) {
            scene->ref();
            scene->unref();
        }
    }
    state.counters["read_vs_floor"] = readSeconds / floorSeconds;
    state.counters["floor_s"] = floorSeconds / double(state.iterations());
    state.counters["read_s"] = readSeconds / double(state.iterations());
}
BENCHMARK_CAPTURE(BM_ImportManySplineDxf, honest, true)
    ->Apply([](auto* benchmark) { kelvane_bench::Sizes(benchmark, {6000, 24000, 96000}); })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kelvane_bench::Iterations(3));
BENCHMARK_CAPTURE(BM_ImportManySplineDxf, announcing, false)
    ->Apply([](auto* benchmark) { kelvane_bench::Sizes(benchmark, {6000, 24000, 96000}); })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kelvane_bench::Iterations(3));

} // namespace

BENCHMARK_MAIN();
