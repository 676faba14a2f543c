// The 3D view of the benchmarks' generated program (Shared/Testing/BenchProgram.h: taught and written-out targets,
// offsets, paint strokes with an event, brush changes) of about 10,000, 100,000 and 600,000 movements, the last the program
// of 1,000,000 lines, BM_ProgramSceneMemory. The program is parsed into a document first; then, as the
// view's opening does, the whole scene is built. Counters:
// - "movements": the movements the scene draws;
// - "scene_bytes_per_movement": the heap in use (bench/HeapInUse.h) the build adds, per movement;
// - "estimate_ratio": the scene's share of what the view estimated before it built (the figure it refuses a scene
//   by, SceneMemoryLimit::SceneBytes; the drawing's share beside it is measured with the program drawn under a
//   window system, not here) against that;
// - "floor_ms" and "times_floor": the build's time against the floor from the same iteration, Coin's own plain
//   copy of the scene just built (the same nodes made the plainest way).
// A scene the view refuses for the memory it may have is skipped with the view's own words (bench/SkippedCase.h).

#include "Applications/Kelvane/scene/SceneMemoryLimit.h"
#include "Applications/Kelvane/scene/tests/TestSceneDocument.h"
#include "Platform/Ui/PromptCodes.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Shared/Testing/BenchProgram.h"
#include "bench/HeapInUse.h"
#include "bench/SkippedCase.h"
#include "bench/SmokeRun.h"

#include <Inventor/nodes/SoSeparator.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The program holds about three movements in five lines: 1,000,000 lines hold 599,984.
int LinesForMovements(std::int64_t movements)
{
    return static_cast<int>(movements * 5 / 3);
}

double Milliseconds(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::optional<std::string> Refusal(const platform::ScriptedPromptService& prompts)
{
    for (const platform::RecordedPrompt& prompt : prompts.prompts())
        if (prompt.kind == platform::PromptKind::MessageBox)
            return prompt.text;
    return std::nullopt;
}

void BM_ProgramSceneMemory(benchmark::State& state)
{
    const int lineCount = LinesForMovements(state.range(0));
    const std::vector<std::string> lines = bench_program::Lines(lineCount);
    // Coin starts with the first scene a process makes.
    scene_test::TestSceneDocument().IvfGetDocSceneGraph();
    platform::ScriptedPromptService prompts;
    prompts.answerMessageBox(IDOK);
    for (auto _ : state) {
        auto document = std::make_unique<scene_test::TestSceneDocument>(lines);
        // The program opens without a view, as a text window opens it; the graphic window comes after.
        document->m_bGraphicView = false;
        document->ParseAll(kelvane::HintOrigin::document);
        document->IvfGetDocSceneGraph();
        document->m_bGraphicView = true;
        const int movements = document->CountDrawnMovements();
        const std::size_t heapBefore = kelvane_bench::HeapInUse();
        const double residentBefore = kelvane_bench::ResidentMegabytes();
        const Clock::time_point start = Clock::now();
        document->RebuildProgramNode();
        const double built = Milliseconds(start);
        const std::size_t heapAfter = kelvane_bench::HeapInUse();
        const double residentAfter = kelvane_bench::ResidentMegabytes();
        if (const std::optional<std::string> refusal = Refusal(prompts)) {
            kelvane_bench::SkipCase(state, "the 3D view refused the scene: " + *refusal);
            continue;
        }
        state.SetIterationTime(built / 1000.0);
        const Clock::time_point floorStart = Clock::now();
        SoNode* copy = document->GetProgramNode()->copy();
        copy->ref();
        const double floor = Milliseconds(floorStart);
        copy->unref();
        const double sceneBytes = static_cast<double>(heapAfter) - static_cast<double>(heapBefore);
        state.counters["movements"] = movements;
        state.counters["scene_bytes_per_movement"] = sceneBytes / movements;
        state.counters["resident_bytes_per_movement"] = (residentAfter - residentBefore) * 1024 * 1024 / movements;
        state.counters["estimate_ratio"] =
            static_cast<double>(kelvane::SceneMemoryLimit::SceneBytes(static_cast<std::uint64_t>(movements))) /
            sceneBytes;
        state.counters["floor_ms"] = floor;
        state.counters["times_floor"] = built / floor;
    }
}

} // namespace

BENCHMARK(BM_ProgramSceneMemory)
    ->Apply([](benchmark::internal::Benchmark* benchmark) {
        kelvane_bench::Sizes(benchmark, {10'000, 100'000, 600'000});
    })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
