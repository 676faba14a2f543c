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

#include "Applications/Kelvane/scene/CLomarGraphicView.h"
#include "Applications/Kelvane/scene/SceneMarkers.h"
#include "Applications/Kelvane/scene/tests/TestSceneDocument.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"
#include "bench/SmokeRun.h"

#include <Inventor/SbViewVolume.h>
#include <Inventor/SoInteraction.h>
#include <Inventor/SoPath.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSelection.h>
#include <Inventor/nodes/SoSeparator.h>

#include <benchmark/benchmark.h>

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
    PickScene()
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
        for (int index = 0; index < targetCount; ++index)
            targets.push_back(SceneMarkers::ToScene(LomarTargetMatrix::Position(
                document.GetProgram().FindRoutine("Path")->GetMoveAt(index)->GetToPointInWorld(document.GetProgram()))));
    }
    ~PickScene() { root->unref(); }

    SbVec2s WindowPoint(const SbVec3f& point) const
    {
        SbVec3f screen;
        camera->getViewVolume(window.getViewportAspectRatio()).projectToScreen(point, screen);
        const SbVec2s size = window.getViewportSizePixels();
        return {short(screen[0] * size[0]), short(screen[1] * size[1])};
    }

    scene_test::TestSceneDocument document{ProgramLines()};
    SoSeparator* root = nullptr;
    SoPerspectiveCamera* camera = nullptr;
    SoSelection* selection = nullptr;
    std::vector<SbVec3f> targets;
};

// The targets within the pick radius of the cursor, from their window positions alone.
int TargetsNear(const PickScene& scene, const SbVec2s& cursor)
{
    const SbViewVolume volume = scene.camera->getViewVolume(window.getViewportAspectRatio());
    const SbVec2s size = window.getViewportSizePixels();
    int near = 0;
    for (const SbVec3f& target : scene.targets) {
        SbVec3f screen;
        volume.projectToScreen(target, screen);
        const float dx = screen[0] * size[0] - cursor[0];
        const float dy = screen[1] * size[1] - cursor[1];
        if (dx * dx + dy * dy <= pickRadiusPixels * pickRadiusPixels)
            ++near;
    }
    return near;
}

void BM_HoverPick(benchmark::State& state)
{
    static PickScene scene;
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
        const int near = TargetsNear(scene, cursor);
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

} // namespace

BENCHMARK(BM_HoverPick)->UseManualTime()->Unit(benchmark::kMillisecond);
