// How long the program stops answering while the 3D scene of a large program is taken down, BM_SceneTeardownStall:
// the scene of the generated program (bench/generate_program.py, 100,000 and 1,000,000 lines in modules of 1,000) is
// built as the graphic window's opening builds it, then taken down as the drawing's Cancel takes it down (case
// "cancel", the document's StopProgramScene) or as closing the program's last graphic window does ("close",
// ReleaseProgramScene), while a zero timer counts the turns of the event loop until the scene's memory is given
// back. Counters, in milliseconds:
// - "stall_ms" (the case's time): the longest time between two turns of the event loop, the call itself included:
//   what a user's click waits at most;
// - "teardown_ms": from the call to the teardown's end, the heap trimmed;
// - "floor_ms": the plainest teardown, the same scene built again, its children removed from the program's node in
//   one call, which frees them all before it returns, and the heap trimmed (the stall a user had before);
//   "times_floor" is teardown_ms against it, what freeing in slices costs in all;
// - "heap_left_mb": the heap in use after the teardown above what it was before the build.
// Without a display there is no viewer: what a renderer keeps of a drawn scene goes with its window, not here.

#include "Applications/Kelvane/scene/SceneTeardown.h"
#include "Applications/Kelvane/scene/SceneMemoryLimit.h"
#include "Applications/Kelvane/scene/tests/TestSceneDocument.h"
#include "Platform/Ui/PromptCodes.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Platform/Testing/TextFileLines.h"
#include "bench/GeneratedProgram.h"
#include "bench/HeapInUse.h"
#include "bench/SkippedCase.h"
#include "bench/SmokeRun.h"

#include <Inventor/nodes/SoSeparator.h>

#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using scene_test::TestSceneDocument;

enum class Way : std::int64_t { cancel, close };

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

std::vector<std::string> ProgramLines(int lineCount)
{
    return testing_support::TextFileLines::read(bench_program::Programs().File(lineCount));
}

// The program parsed into a document whose scene is not built yet, as a text window opens it.
std::unique_ptr<TestSceneDocument> OpenedWithoutScene(const std::vector<std::string>& lines)
{
    auto document = std::make_unique<TestSceneDocument>(lines);
    document->m_bGraphicView = false;
    document->ParseAll(kelvane::HintOrigin::document);
    document->IvfGetDocSceneGraph();
    document->m_bGraphicView = true;
    return document;
}

struct Stall {
    Clock::duration longest{};
    Clock::duration teardown{};
};

// The event loop turned until the teardown has ended, the longest wait between two turns measured from before the
// call that starts it.
Stall TurnsWhileTakenDown(const std::function<void()>& takeDown)
{
    const kelvane::SceneTeardown& teardown = kelvane::SceneTeardown::OfProgram();
    Stall stall;
    QEventLoop loop;
    QTimer turn;
    turn.setInterval(0);
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    QObject::connect(&turn, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        stall.longest = std::max(stall.longest, now - last);
        last = now;
        if (!teardown.IsBusy()) {
            stall.teardown = now - start;
            loop.quit();
        }
    });
    turn.start();
    takeDown();
    loop.exec();
    return stall;
}

void BM_SceneTeardownStall(benchmark::State& state)
{
    const std::vector<std::string> lines = ProgramLines(static_cast<int>(state.range(0)));
    const auto way = static_cast<Way>(state.range(1));
    platform::ScriptedPromptService prompts;
    prompts.answerMessageBox(IDOK);
    state.SetLabel(way == Way::cancel ? "cancel" : "close");
    for (auto _ : state) {
        std::unique_ptr<TestSceneDocument> document = OpenedWithoutScene(lines);
        kelvane::SceneMemoryLimit::ReturnFreedMemory();
        const std::size_t heapBefore = kelvane_bench::HeapInUse();
        document->RebuildProgramNode();
        if (!prompts.prompts().empty()) {
            kelvane_bench::SkipCase(state, "the 3D view refused the scene: " + prompts.prompts().front().text);
            continue;
        }
        const Stall stall = TurnsWhileTakenDown([&] {
            if (way == Way::cancel)
                document->StopProgramScene();
            else
                document->ReleaseProgramScene();
        });
        state.SetIterationTime(Milliseconds(stall.longest) / 1000.0);
        state.counters["heap_left_mb"] =
            (static_cast<double>(kelvane_bench::HeapInUse()) - static_cast<double>(heapBefore)) / (1024.0 * 1024.0);
        document->RebuildProgramNode();
        const Clock::time_point floorStart = Clock::now();
        document->GetProgramNode()->removeAllChildren();
        kelvane::SceneMemoryLimit::ReturnFreedMemory();
        const Clock::duration floor = Clock::now() - floorStart;
        state.counters["stall_ms"] = Milliseconds(stall.longest);
        state.counters["teardown_ms"] = Milliseconds(stall.teardown);
        state.counters["floor_ms"] = Milliseconds(floor);
        state.counters["times_floor"] = Milliseconds(stall.teardown) / Milliseconds(floor);
    }
}

} // namespace

BENCHMARK(BM_SceneTeardownStall)
    ->Apply([](benchmark::internal::Benchmark* benchmark) {
        for (const Way taken : {Way::cancel, Way::close}) {
            const auto way = static_cast<std::int64_t>(taken);
            if (kelvane_bench::IsSmokeRun()) {
                benchmark->Args({5'000, way});
                continue;
            }
            for (const std::int64_t lineCount : {100'000, 1'000'000})
                benchmark->Args({lineCount, way});
        }
    })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
