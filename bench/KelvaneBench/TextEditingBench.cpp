// Editing a 100,000-line program through the text view and the real text control: a typed character and an
// Enter each bring the model in step (the bound is one frame, 16 ms: counter "frames"); loading the program into
// the control against the floor, reading its lines into a std::vector<std::string> (counter "times_floor", bound
// 10), measured in the same iteration. The program's main makes the QApplication.

#include "Applications/Kelvane/shell/CKelvaneView.h"
#include "Applications/Kelvane/shell/tests/TextEditingDoubles.h"
#include "Platform/Com/BstrPath.h"
#include "bench/KelvaneBench/ProgramFiles.h"
#include "bench/SmokeRun.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

using namespace kelvane;
using text_editing_testing::FakeDocument;
using text_editing_testing::FakeFrame;

const int editedProgramLines = kelvane_bench::CaseSize(100'000, 1'000);
constexpr double editorFrameMilliseconds = 16.0;

const std::filesystem::path& EditedProgramFile()
{
    return kelvane_bench::ProgramFile(editedProgramLines);
}

// Member order matters: the view is built from the frame's links, so the frame is declared before
// it. Destruction runs in reverse, so the source pointer is released before the document it came
// from.
struct EditedProgram {
    EditedProgram()
    {
        document.AddView(&view);
        view.OnCreate();
        frame->activeView = &view;
        source = document.textpane.GetSourceDocument();
        // Loaded only after the view has been added and created, so the program reaches a control
        // that already has its view. ParseAll then runs before any edit is timed.
        source->LoadFile(com::fromPath(EditedProgramFile()));
        document.parser.ParseAll(HintOrigin::document);
    }

    FakeDocument document;
    const std::shared_ptr<FakeFrame> frame = std::make_shared<FakeFrame>();
    CKelvaneView view{kelvane::FrameLinks::Of(frame)};
    com::ComPtr<TextpaneLib::ISourceDocument> source;
};

void ReportFrames(benchmark::State& state, double totalSeconds)
{
    // The mean over the run, so one slow edit can hide among fast ones. A mean of 8 ms gives 0.5
    // frames, and anything above 1 misses the bound.
    const double milliseconds = totalSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["frames"] = milliseconds / editorFrameMilliseconds;
}

// Only the edit lies between the two clock readings. The undo must restore the text exactly, since
// the next iteration edits the same place in the same program.
template <typename Edit, typename Undo>
void MeasureEdit(benchmark::State& state, Edit edit, Undo undo)
{
    EditedProgramFile();
    EditedProgram program;
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        edit(program);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        total += elapsed.count();
        undo(program);
        // Emptied outside the timed span, so the recorded calls do not pile up over the
        // iterations.
        program.document.parser.calls.clear();
    }
    ReportFrames(state, total);
}

void BM_TypeACharacter(benchmark::State& state)
{
    const LONG line = editedProgramLines / 2;
    // The character goes in at column 1 and ends at column 2, so deleting that range takes out
    // just what was typed.
    MeasureEdit(
        state, [&](EditedProgram& program) { program.source->InsertText(1, line, BSTR(u"x")); },
        [&](EditedProgram& program) { program.source->DeleteText(1, line, 2, line); });
}

void BM_Enter(benchmark::State& state)
{
    const LONG line = editedProgramLines / 2;
    // The break splits the line at column 5. Deleting from there to column 0 of the line below
    // joins the halves again.
    MeasureEdit(
        state, [&](EditedProgram& program) { program.source->InsertText(5, line, BSTR(u"\r\n")); },
        [&](EditedProgram& program) { program.source->DeleteText(5, line, 0, line + 1); });
}

void BM_LoadIntoControl(benchmark::State& state)
{
    // Fetched before the loop, so that preparing the file counts in neither time.
    const std::filesystem::path& file = EditedProgramFile();
    FakeDocument document;
    const auto source = document.textpane.GetSourceDocument();
    double loadSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // Keeps the compiler from dropping a read whose result nobody uses.
        benchmark::DoNotOptimize(kelvane_bench::ReadLines(file));
        const std::chrono::duration<double> floor = std::chrono::steady_clock::now() - start;
        start = std::chrono::steady_clock::now();
        source->LoadFile(com::fromPath(file));
        const std::chrono::duration<double> load = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(load.count());
        loadSeconds += load.count();
        floorSeconds += floor.count();
    }
    state.counters["floor_ms"] = floorSeconds * 1000.0 / static_cast<double>(state.iterations());
    // A ratio of sums: loads of 0.9 s in all against reads of 0.3 s give 3.
    state.counters["times_floor"] = loadSeconds / floorSeconds;
}

} // namespace

// Manual time makes the library count what SetIterationTime reports, which leaves out the undo.
BENCHMARK(BM_TypeACharacter)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Enter)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadIntoControl)->UseManualTime()->Unit(benchmark::kMillisecond);
