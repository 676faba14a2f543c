// A hover pick over the scene of a 100,000-MoveL program: every object within 2 pixels along the ray through the
// cursor (of the movements' path lines and the routines' names only the first met), classified as the graphic view
// does it (the bound is one frame, 16 ms: counter "frames"). Its floor, measured in the same iteration, tests each
// target's window position against the cursor directly (counter "times_floor"). Counters "paths" and "targets" say
// what the pick found. On 8 cores at load 6, 412 picks took 1.70 ms each (0.11 frames, 6.9 times the floor's
// 0.25 ms): the pick passes over the runs of movements its ray misses and over the names whose letters cannot reach
// it (at load 19, before the names were let go and while a run holding a name was looked into whole, 15.3-18.2 ms).
// A whole run (--benchmark_min_time=0) times one pick, the process's first, which also fills Coin's bounding-box
// caches of the scene and makes the routine's kept drawing that the view's first frame makes (the pick reads the
// children's points from it): 1,356 ms at load 1, where measuring the runs' boxes alone took 624 ms. With
// --benchmark_min_time=5 at load 1 the picks after it took 5.2 ms each (0.33 frames), 7.9 ms before a pick passed
// the movements whose lines come nowhere near its ray; with --benchmark_min_time=3 at load 1, once a hover's pick met
// only the first of the movements' path lines, 2.9 ms (44 paths, 43 of them targets), and once it looked into a
// movement past the first path line only for what lies beside its path, 2.47 ms.
//
// A click's pick, BM_ClickPick: the pick the view's selection makes on a left press (the nearest object within
// Coin's 5 pixels of the cursor), over the generated program of 1,000,000 lines in modules of 1,000 (287,001
// movements in 41,000 routines, every module's targets in one cell of the workshop: the view is dense wherever it
// shows the program), at 48 cursor points over a grid of the window, and the hover's pick at the same points. The
// case's time is the clicks' picks of the grid. Counters: "click_ms" and "hover_ms" a pick on average (12 of the
// points lie over the program, the others pass beside it), "click_longest_ms" and "hover_longest_ms" the longest;
// the floor, "floor_ms", finds the nearest of the program's targets within the click's radius of each point from
// their window positions alone; "times_floor" is the clicks against it; "picked" how many points picked something.
// On 8 cores at load 1: the longest click 165-178 ms (230-233 ms before a click's pick passed what lies wholly behind
// the nearest point it had met), 27-30 ms on average; the longest hover 186-236 ms; the floor 42-46 ms. Both picks
// still test every routine and every movement whose box the ray meets, which in this program are all of them.

#include "Applications/Kelvane/scene/CLomarGraphicView.h"
#include "Applications/Kelvane/scene/SceneMarkers.h"
#include "Applications/Kelvane/scene/tests/TestSceneDocument.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"
#include "Platform/Testing/TextFileLines.h"
#include "bench/GeneratedProgram.h"
#include "bench/SmokeRun.h"

#include <Inventor/SbViewVolume.h>
#include <Inventor/SoInteraction.h>
#include <Inventor/SoPath.h>
#include <Inventor/SoPickedPoint.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSelection.h>
#include <Inventor/nodes/SoSeparator.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace kelvane;

const int targetCount = kelvane_bench::CaseSize(100'000, 1'000);
constexpr double frameMilliseconds = 16.0;
constexpr float pickRadiusPixels = 2.0f;
const SbViewportRegion window(1280, 1024);

std::vector<std::string> ProgramLines()
{
    std::vector<std::string> lines = {"MODULE Big", "  PROC Path()"};
    for (int index = 0; index < targetCount; ++index)
        lines.push_back("    MoveL [[" + std::to_string(1000 + index % 1000) + "," +
                        std::to_string(200 + (index / 1000) * 5) + "," + std::to_string(500 + index % 7) +
                        "],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]],v500,z10,tool0;");
    lines.push_back("  ENDPROC");
    lines.push_back("ENDMODULE");
    return lines;
}

// The document's scene below a selection root, looked at from a camera that shows all of it.
struct PickScene {
    explicit PickScene(std::vector<std::string> lines) : document(std::move(lines))
    {
        document.ParseAll(HintOrigin::document);
        // The nodes are made once the document's scene has started Coin: a run of this benchmark alone has
        // nothing else that starts it.
        root = new SoSeparator;
        camera = new SoPerspectiveCamera;
        // The selection root is one of the interaction nodes, which the viewer's toolkit sets up otherwise.
        SoInteraction::init();
        selection = new SoSelection;
        document.RebuildProgramNode();
        root->ref();
        root->addChild(camera);
        root->addChild(selection);
        selection->addChild(document.IvfGetDocSceneGraph());
        camera->viewAll(root, window);
        const CLomar_Program& program = document.GetProgram();
        for (int module = 0; module < program.GetModuleCount(); ++module)
            for (int routine = 0; routine < program.GetModuleAt(module)->GetRoutineCount(); ++routine)
                AddTargets(program, *program.GetModuleAt(module)->GetRoutineAt(routine));
    }
    ~PickScene() { root->unref(); }

    void AddTargets(const CLomar_Program& program, const CLomar_Routine& routine)
    {
        for (int move = 0; move < routine.GetMoveCount(); ++move)
            targets.push_back(SceneMarkers::ToScene(
                LomarTargetMatrix::Position(routine.GetMoveAt(move)->GetToPointInWorld(program))));
    }

    SbVec2s WindowPoint(const SbVec3f& point) const
    {
        SbVec3f screen;
        camera->getViewVolume(window.getViewportAspectRatio()).projectToScreen(point, screen);
        const SbVec2s size = window.getViewportSizePixels();
        return {short(screen[0] * size[0]), short(screen[1] * size[1])};
    }

    scene_test::TestSceneDocument document;
    SoSeparator* root = nullptr;
    SoPerspectiveCamera* camera = nullptr;
    SoSelection* selection = nullptr;
    std::vector<SbVec3f> targets;
};

// The window depths of the targets within radius pixels of the cursor, from their window positions alone.
std::vector<float> TargetDepthsNear(const PickScene& scene, const SbVec2s& cursor, float radius)
{
    const SbViewVolume volume = scene.camera->getViewVolume(window.getViewportAspectRatio());
    const SbVec2s size = window.getViewportSizePixels();
    std::vector<float> depths;
    for (const SbVec3f& target : scene.targets) {
        SbVec3f screen;
        volume.projectToScreen(target, screen);
        const float dx = screen[0] * size[0] - cursor[0];
        const float dy = screen[1] * size[1] - cursor[1];
        if (dx * dx + dy * dy <= radius * radius)
            depths.push_back(screen[2]);
    }
    return depths;
}

void BM_HoverPick(benchmark::State& state)
{
    static PickScene scene(ProgramLines());
    const SbVec2s cursor = scene.WindowPoint(scene.targets[targetCount / 2]);
    double pickSeconds = 0;
    double floorSeconds = 0;
    std::size_t pathsFound = 0;
    int targetsFound = 0;
    int targetsNear = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::vector<SoPath*> paths = CLomarGraphicView::PickPathsAt(scene.root, scene.selection, window, cursor);
        int targetsHit = 0;
        for (SoPath* path : paths) {
            targetsHit += CLomarGraphicView::IsTargetPath(*path) ? 1 : 0;
            path->unref();
        }
        const std::chrono::duration<double> pick = std::chrono::steady_clock::now() - start;
        start = std::chrono::steady_clock::now();
        const int near = int(TargetDepthsNear(scene, cursor, pickRadiusPixels).size());
        const std::chrono::duration<double> floor = std::chrono::steady_clock::now() - start;
        pathsFound = paths.size();
        targetsFound = targetsHit;
        targetsNear = near;
        benchmark::DoNotOptimize(targetsHit);
        benchmark::DoNotOptimize(near);
        if (targetsHit == 0)
            state.SkipWithError("the pick found no target under the cursor");
        state.SetIterationTime(pick.count());
        pickSeconds += pick.count();
        floorSeconds += floor.count();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["frames"] = pickSeconds * 1000.0 / iterations / frameMilliseconds;
    state.counters["floor_ms"] = floorSeconds * 1000.0 / iterations;
    state.counters["times_floor"] = pickSeconds / floorSeconds;
    // What was picked, so that a faster pick can be seen to pick the same.
    state.counters["paths"] = static_cast<double>(pathsFound);
    state.counters["targets"] = targetsFound;
    state.counters["targets_near"] = targetsNear;
}

constexpr int kGridColumns = 8;
constexpr int kGridRows = 6;

SbVec2s GridPoint(int index)
{
    const SbVec2s size = window.getViewportSizePixels();
    return {short((index % kGridColumns + 0.5) * size[0] / kGridColumns),
            short((index / kGridColumns + 0.5) * size[1] / kGridRows)};
}

// What the selection picks on a left press: Coin's nearest pick within its default radius.
bool ClickPick(const PickScene& scene, const SbVec2s& cursor)
{
    SoRayPickAction pick(window);
    pick.setPoint(cursor);
    pick.apply(scene.root);
    return pick.getPickedPoint() != nullptr;
}

// The window depth of the nearest target within the click's radius (beyond the far plane where there is none), from
// the targets' window positions and depths alone.
float NearestTargetDepth(const PickScene& scene, const SbVec2s& cursor)
{
    const std::vector<float> depths = TargetDepthsNear(scene, cursor, SoRayPickAction(window).getRadius());
    return depths.empty() ? 2.0f : *std::min_element(depths.begin(), depths.end());
}

template <typename Pick>
double Seconds(const Pick& pick)
{
    const auto start = std::chrono::steady_clock::now();
    pick();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ClickPick(benchmark::State& state)
{
    // Made for the case alone: the benchmarks after it measure the heap they take.
    const PickScene scene(testing_support::TextFileLines::read(
        bench_program::Programs().File(kelvane_bench::CaseSize(1'000'000, 10'000))));
    // A drawn view's first frame has made what the picks read of the routines; here the first pick makes it.
    benchmark::DoNotOptimize(ClickPick(scene, window.getViewportSizePixels() / 2));
    double click = 0;
    double clickLongest = 0;
    double hover = 0;
    double hoverLongest = 0;
    double floor = 0;
    int picked = 0;
    for (auto _ : state) {
        double iteration = 0;
        for (int point = 0; point < kGridColumns * kGridRows; ++point) {
            const SbVec2s cursor = GridPoint(point);
            const double clicked = Seconds([&] { picked += ClickPick(scene, cursor) ? 1 : 0; });
            const double hovered = Seconds([&] {
                for (SoPath* path : CLomarGraphicView::PickPathsAt(scene.root, scene.selection, window, cursor))
                    path->unref();
            });
            floor += Seconds([&] { benchmark::DoNotOptimize(NearestTargetDepth(scene, cursor)); });
            click += clicked;
            hover += hovered;
            clickLongest = std::max(clickLongest, clicked);
            hoverLongest = std::max(hoverLongest, hovered);
            iteration += clicked;
        }
        state.SetIterationTime(iteration);
    }
    const double picks = static_cast<double>(state.iterations()) * kGridColumns * kGridRows;
    state.counters["click_ms"] = click * 1000.0 / picks;
    state.counters["click_longest_ms"] = clickLongest * 1000.0;
    state.counters["hover_ms"] = hover * 1000.0 / picks;
    state.counters["hover_longest_ms"] = hoverLongest * 1000.0;
    state.counters["floor_ms"] = floor * 1000.0 / picks;
    state.counters["times_floor"] = click / floor;
    state.counters["picked"] = picked / static_cast<double>(state.iterations());
    state.counters["targets"] = static_cast<double>(scene.targets.size());
}

} // namespace

BENCHMARK(BM_HoverPick)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClickPick)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kelvane_bench::Iterations(3));
