// Opening a colour-change file whose I/O configuration lists 10,000 signals in the main program's colour-change
// window, the user's path from the chosen file to the drawn window (the text, the model, the signal rows, the
// interlocks and the chart), beside reading the same two files' lines into std::vector<std::string> in the same
// iteration (counter "times_floor", bound 20). Two files:
// - interlocked: every signal interlocked with every other and 50 of them set one after the other, so the open
//   finds the conflicts, says so, and resets 9,999 partners. The open writes those 9,999 resets into the
//   program, so its floor writes them too, each a line put into the program's lines where the first set stands:
//   a floor that only read would leave out the work that makes this file differ from the plain one;
// - plain: no interlocks, and every signal set and reset once (20,000 changes).
// The bound holds for the interlocked file and stands at the plain one's: alternated with the build of c608a95 (whose
// open did not yet paint the chart) at load 36-46, interlocked 41-57 ms (13.7-16.7x) against 37-46 ms (13.1-15.7x),
// plain 37-59 ms (19.8-21.2x) against 44-71 ms (18.6-26.0x). A whole run at load 14-77, one open each, gave 67x and
// 12x: a single open and its floor of a few milliseconds scatter too much there, hence ten.

#include "Applications/Kelvane/shell/CKelvaneApp.h"
#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "bench/GeneratedProgram.h"
#include "bench/KelvaneBench/MainProgramRun.h"
#include "bench/SmokeRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

const int signalCount = kelvane_bench::CaseSize(10'000, 100);
constexpr int interlockedSetCount = 50;

enum class Sequence { interlocked, plain };

// Writes the configuration and the program into the folder; returns the program.
std::filesystem::path WriteColourChangeFile(const testing_support::TemporaryFolder& folder, Sequence sequence)
{
    const char* const mask = sequence == Sequence::interlocked ? "1" : "0";
    std::string configuration = "ColorChange Config File";
    std::string changes;
    for (int index = 0; index < signalCount; ++index) {
        const std::string name = "S" + std::to_string(index);
        configuration += "\r\nIO=[" + name + ",DO,\"\"," + mask + "]";
        if (sequence == Sequence::plain)
            changes += "    SetTMSignal \"" + name + "\",1,0.1;\r\n    SetTMSignal \"" + name + "\",0,0.1;\r\n";
        else if (index < interlockedSetCount)
            changes += "    SetTMSignal \"" + name + "\",1,0.1;\r\n";
    }
    folder.write("many.cfg", configuration);
    folder.write("many.prg", "MODULE Many\r\n  ! ColorChange Config: File=[many.cfg]\r\n  PROC main()\r\n" + changes +
                                 "  ENDPROC\r\nENDMODULE\r\n");
    return folder.file("many.prg");
}

// The resets of every signal but the first, as the resolution writes them.
std::vector<std::string> ResetLines()
{
    std::vector<std::string> resets;
    for (int index = 1; index < signalCount; ++index)
        resets.push_back("    SetTMSignal \"S" + std::to_string(index) + "\",0,0;\r");
    return resets;
}

// The floor: the program's and the configuration's lines read into vectors, and for the interlocked file the
// resets put in after the first set. They are freed outside the time, as the window's teardown is outside the
// open.
std::chrono::duration<double> LinesReadingTime(const std::filesystem::path& program,
                                               const std::filesystem::path& configuration, Sequence sequence)
{
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::string> programLines = bench_program::ReadLines(program);
    std::vector<std::string> signalLines = bench_program::ReadLines(configuration);
    if (sequence == Sequence::interlocked) {
        const std::vector<std::string> resets = ResetLines();
        const auto firstSet = std::find_if(programLines.begin(), programLines.end(), [](const std::string& line) {
            return line.find("SetTMSignal") != std::string::npos;
        });
        programLines.insert(firstSet == programLines.end() ? firstSet : firstSet + 1, resets.begin(), resets.end());
    }
    const std::chrono::duration<double> reading = std::chrono::steady_clock::now() - start;
    benchmark::DoNotOptimize(programLines);
    benchmark::DoNotOptimize(signalLines);
    return reading;
}

void BM_ColourChangeFileToDrawnWindow(benchmark::State& state, Sequence sequence)
{
    testing_support::TemporaryRegistryStore store;
    kelvane_bench::RegisterComponents(kelvane_bench::programWindowLibraries);
    kelvane_bench::RegisterComponents({"libTorvoEditorSimulator.so", "libTorvoColorChange.so", "libTorvoColorChangeConfig.so"});
    testing_support::TemporaryFolder folder;
    const std::filesystem::path file = WriteColourChangeFile(folder, sequence);
    platform::ScriptedPromptService prompts;
    double openSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        const std::chrono::duration<double> floor = LinesReadingTime(file, folder.file("many.cfg"), sequence);
        auto app = std::make_unique<kelvane::CKelvaneApp>();
        app->SetArguments({testing_support::BuildFolders::programFolder() + "/Kelvane"});
        if (!app->InitInstance())
            state.SkipWithError("the start-up failed");
        kelvane_bench::RunUntilIdle();
        auto* frame = dynamic_cast<kelvane::CMainFrame*>(app->m_pMainWnd.data());
        if (!frame)
            state.SkipWithError("the start-up made no main frame");
        if (sequence == Sequence::interlocked)
            prompts.answerMessageBox(IDOK);
        const auto start = std::chrono::steady_clock::now();
        platform::app::CDocument* document = frame ? frame->OpenColorChangeDocument(file.string()) : nullptr;
        kelvane_bench::RunUntilIdle();
        const std::chrono::duration<double> open = std::chrono::steady_clock::now() - start;
        if (!document)
            state.SkipWithError("the colour-change file did not open");
        state.SetIterationTime(open.count());
        openSeconds += open.count();
        floorSeconds += floor.count();
        app->ExitInstance();
    }
    // The interlocked file is only measured as it should open: with its one message about the conflicts.
    const auto messages = std::count_if(prompts.prompts().begin(), prompts.prompts().end(),
                                        [](const platform::RecordedPrompt& prompt) {
                                            return prompt.kind == platform::PromptKind::MessageBox;
                                        });
    const auto expectedMessages = sequence == Sequence::interlocked ? state.iterations() : 0;
    if (!prompts.faults().empty())
        state.SkipWithError(prompts.faults().front().c_str());
    else if (messages != static_cast<std::ptrdiff_t>(expectedMessages))
        state.SkipWithError("the open did not show the one message it should");
    state.counters["floor_ms"] = floorSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["times_floor"] = openSeconds / floorSeconds;
}

} // namespace

// Ten opens each, also in a whole run.
BENCHMARK_CAPTURE(BM_ColourChangeFileToDrawnWindow, interlocked, Sequence::interlocked)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kelvane_bench::Iterations(10));
BENCHMARK_CAPTURE(BM_ColourChangeFileToDrawnWindow, plain, Sequence::plain)
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kelvane_bench::Iterations(10));
