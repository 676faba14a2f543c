// The linear path wizard's generator on a 100,000-line program: a routine of 2,000 paint moves copied move by
// move into a new path routine with a new target each, written through the text control, the model reading
// just the inserted lines. Its floor, measured in the same iteration, is inserting the same generated lines
// with one ReplaceText of the control (counter "times_floor", bound 10), and beside it one full parse of the
// program (counter "times_parse"). The program's main makes the QApplication.

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Platform/Com/Bstr.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Shared/Textpane3/CTextpane3.h"
#include "bench/SmokeRun.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

constexpr int inputMoves = 2'000;
const int pathProgramLines = kelvane_bench::CaseSize(100'000, 5'000);

std::filesystem::path WriteLinearProgram()
{
    setenv("KELVANE_REGISTRY", testing_support::BuildFolders::inBuild(KELVANE_BUILD_REGISTRY).c_str(), 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kelvane-linear-bench-" + std::to_string(getpid()) + ".prg");
    std::ofstream out(path, std::ios::binary);
    out << "MODULE Big\r\n";
    for (int point = 1; point <= inputMoves; ++point)
        out << "  CONST robtarget t" << point << ":=[[" << point << ",200,-300.25],[1,0,0,0],[0,0,0,0],"
            << "[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];\r\n";
    out << "  PROC line()\r\n";
    for (int move = 1; move <= inputMoves; ++move)
        out << "    PaintL t" << move << ",v500,z10,tool0;\r\n";
    out << "  ENDPROC\r\n  PROC filler()\r\n";
    for (int line = 2 * inputMoves + 6; line < pathProgramLines; ++line)
        out << "    WaitTime 1;\r\n";
    out << "  ENDPROC\r\nENDMODULE\r\n";
    return path;
}

double PathSecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The lines the generator added stand together before the first routine; they are taken out again, untimed.
std::string TakeOutAddedLines(kelvane::CKelvaneDoc& document, int first, int count)
{
    std::string text;
    for (int line = first; line < first + count; ++line)
        text += document.GetLine(line) + "\r\n";
    document.DeleteLines(first, first + count - 1);
    document.ParseAll(kelvane::HintOrigin::document);
    return text;
}

void BM_LinearPathFromTwoThousandMoves(benchmark::State& state)
{
    const std::filesystem::path file = WriteLinearProgram();
    platform::ScriptedPromptService prompts;
    kelvane::CKelvaneDoc document;
    if (!document.OnOpenDocument(file.string()))
        state.SkipWithError("the program did not open");
    const int linesBefore = document.GetLineCount();
    const int firstRoutineLine = inputMoves + 1;
    const auto source = document.GetTextpane().GetSourceDocument();
    double generateSeconds = 0;
    double floorSeconds = 0;
    double parseSeconds = 0;
    for (auto _ : state) {
        kelvane::LinearPathInput input;
        input.routine = "line";
        input.pathName = "mvPath1";
        input.splitUp = 0;
        auto start = std::chrono::steady_clock::now();
        document.GetPathWriter().WriteLinearPath(input);
        const double generate = PathSecondsSince(start);
        const std::string added =
            TakeOutAddedLines(document, firstRoutineLine, document.GetLineCount() - linesBefore);
        start = std::chrono::steady_clock::now();
        source->ReplaceText(0, firstRoutineLine, 0, firstRoutineLine, BSTR::fromAnsi(added));
        const double floor = PathSecondsSince(start);
        TakeOutAddedLines(document, firstRoutineLine, document.GetLineCount() - linesBefore);
        start = std::chrono::steady_clock::now();
        document.ParseAll(kelvane::HintOrigin::document);
        parseSeconds += PathSecondsSince(start);
        state.SetIterationTime(generate);
        generateSeconds += generate;
        floorSeconds += floor;
    }
    std::filesystem::remove(file);
    if (!prompts.faults().empty())
        state.SkipWithError(prompts.faults().front().c_str());
    state.counters["floor_ms"] = floorSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["times_floor"] = generateSeconds / floorSeconds;
    // Beyond the floor the generator makes its targets and reads the lines it inserted; a full parse for scale.
    state.counters["times_parse"] = generateSeconds / parseSeconds;
}

} // namespace

BENCHMARK(BM_LinearPathFromTwoThousandMoves)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kelvane_bench::Iterations(10));
