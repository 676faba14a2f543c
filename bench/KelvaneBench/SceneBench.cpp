// The scene of a 100,000-MoveL program: RebuildProgramNode against the floor, the same nodes built straight
// from an array of positions, measured in the same iteration (counter "times_floor", bound 2); one modified
// MoveL brought into the scene (the bound is one frame, 16 ms: counter "frames").

#include "Applications/Kelvane/scene/BrushMaterial.h"
#include "Applications/Kelvane/scene/SceneMarkers.h"
#include "Applications/Kelvane/scene/SharedSceneNodes.h"
#include "Applications/Kelvane/scene/tests/TestSceneDocument.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "bench/SmokeRun.h"

#include <Inventor/nodes/SoCoordinate3.h>
#include <Inventor/nodes/SoLabel.h>
#include <Inventor/nodes/SoLineSet.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTransform.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace kelvane;

// This one count sizes the program text, the array of positions and the choice of the middle move,
// so all three stay in step when it changes.
const int sceneMoveCount = kelvane_bench::CaseSize(100'000, 1'000);
constexpr double sceneFrameMilliseconds = 16.0;

// Whole-number coordinates, so the int casts that write them into the program text lose nothing
// and both sides of the comparison get the same points. Index 1003 gives x 1003, y 205, z 502.
// Neighbouring indices always differ in x, so no segment has zero length.
kvmath::CVector3 Position(int index)
{
    return kvmath::CVector3(1000 + index % 1000, 200 + (index / 1000) * 5, 500 + index % 7);
}

std::vector<std::string> SceneProgramLines()
{
    std::vector<std::string> lines = {"MODULE Big", "  PROC Path()"};
    // Two header lines and two closing lines besides the moves.
    lines.reserve(sceneMoveCount + 4);
    for (int index = 0; index < sceneMoveCount; ++index) {
        const kvmath::CVector3 point = Position(index);
        lines.push_back("    MoveL [[" + std::to_string(int(point.GetX())) + "," + std::to_string(int(point.GetY())) +
                        "," + std::to_string(int(point.GetZ())) +
                        "],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]],v500,z10,tool0;");
    }
    lines.push_back("  ENDPROC");
    lines.push_back("ENDMODULE");
    return lines;
}

// Built and parsed on the first call, then shared by both benchmarks, so a zone changed by one run
// is still there in the next. The static bool makes the parse happen once, however often a
// benchmark function is entered.
scene_test::TestSceneDocument& Document()
{
    static scene_test::TestSceneDocument document(SceneProgramLines());
    static const bool parsed = [] {
        document.ParseAll(HintOrigin::document);
        return true;
    }();
    (void)parsed;
    return document;
}

// What the rebuild makes of each MoveL, from positions alone.
SoSeparator* NodesFromPositions(const std::vector<kvmath::CVector3>& positions, SoSeparator* frame)
{
    const BrushMaterial::ColorTable colors{};
    SharedSceneNodes shared;
    // Returned with a reference count of zero: the caller must ref it before it can release the
    // tree with unref.
    auto* routine = new SoSeparator;
    for (std::size_t index = 0; index < positions.size(); ++index) {
        auto* movement = new SoSeparator;
        auto* point = new SoSeparator;
        // The first position has no predecessor to draw from, so three positions give three
        // movements but two paths.
        if (index > 0) {
            auto* path = new SoSeparator;
            BrushMaterial::AddBrushMaterial(path, 0, true, colors, shared);
            auto* coordinates = new SoCoordinate3;
            coordinates->point.set1Value(0, SceneMarkers::ToScene(positions[index - 1]));
            coordinates->point.set1Value(1, SceneMarkers::ToScene(positions[index]));
            path->addChild(coordinates);
            // Left at its defaults, the line set takes all the coordinates before it, here the two
            // ends of the segment.
            path->addChild(new SoLineSet);
            SceneMarkers::AddMoveDirection(path, positions[index - 1], positions[index], 0.03, 48095, shared);
            point->addChild(path);
        }
        auto* target = new SoSeparator;
        auto* transform = new SoTransform;
        transform->translation.setValue(SceneMarkers::ToScene(positions[index]));
        // The transform goes in before the frame because it moves only what follows it; the
        // separator keeps it from moving the next target. The frame is one node shared by all
        // targets, not a copy for each.
        target->addChild(transform);
        target->addChild(frame);
        point->addChild(target);
        movement->addChild(point);
        routine->addChild(movement);
    }
    return routine;
}

void BM_RebuildProgramNode(benchmark::State& state)
{
    scene_test::TestSceneDocument& document = Document();
    std::vector<kvmath::CVector3> positions;
    for (int index = 0; index < sceneMoveCount; ++index)
        positions.push_back(Position(index));
    double rebuildSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        SoSeparator* floor = NodesFromPositions(positions, document.GetFrameNode());
        floor->ref();
        const std::chrono::duration<double> floorTime = std::chrono::steady_clock::now() - start;
        // The unref frees the floor's tree after its time is taken, so the floor counts building
        // alone.
        floor->unref();
        start = std::chrono::steady_clock::now();
        document.RebuildProgramNode();
        const std::chrono::duration<double> rebuild = std::chrono::steady_clock::now() - start;
        // Only the rebuild is reported as the benchmark's time; the floor reaches the counters
        // alone.
        state.SetIterationTime(rebuild.count());
        rebuildSeconds += rebuild.count();
        floorSeconds += floorTime.count();
    }
    state.counters["floor_ms"] = floorSeconds * 1000.0 / static_cast<double>(state.iterations());
    // Both sums cover the same iterations, so their count cancels out: 3 s against 2 s gives 1.5.
    state.counters["times_floor"] = rebuildSeconds / floorSeconds;
}

void BM_ModifyOneMoveL(benchmark::State& state)
{
    scene_test::TestSceneDocument& document = Document();
    // The name must match the PROC written by SceneProgramLines. The middle move has neighbours on
    // both sides.
    CLomar_Move* move = document.GetProgram().FindRoutine("Path")->GetMoveAt(sceneMoveCount / 2);
    double total = 0;
    bool wide = false;
    for (auto _ : state) {
        // The zone alternates so that each pass brings in a value different from the pass before.
        // It is set before the clock starts, which leaves only the notification measured.
        move->SetZone(wide ? "z10" : "z50");
        wide = !wide;
        const auto start = std::chrono::steady_clock::now();
        document.NotifyModify(move->GetLine(), kelvane::HintOrigin::itemEdit);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        total += elapsed.count();
    }
    // Mean time of one change as a share of a frame: 8 ms gives 0.5, and above 1 the bound is
    // exceeded.
    state.counters["frames"] = total * 1000.0 / static_cast<double>(state.iterations()) / sceneFrameMilliseconds;
}

} // namespace

// Manual time is needed here, as the loop also builds and frees the floor.
BENCHMARK(BM_RebuildProgramNode)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModifyOneMoveL)->UseManualTime()->Unit(benchmark::kMicrosecond);
