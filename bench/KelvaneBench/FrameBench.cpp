// One frame of a large program's 3D view under the software renderer (Mesa's llvmpipe in a GL context of Qt's under
// Xvfb; the program runs itself under xvfb-run when it has no display): the benchmarks' generated program of
// 166,666 lines (100,000 movements asked, 68,180 drawn), the view's default display flags, the whole scene in a
// 1280x1024 window. The frame is drawn from the routines' kept arrays (RoutineDrawing), made by the first frame
// ("first_frame_s", not counted in the time). Its floor, from the same iteration under the same camera and in the
// same context: the same segments and points (every line segment, with its width and pattern, and every marker's
// and name's point the frame draws, gathered by a callback action) drawn as plain glDrawArrays from client arrays,
// GL_LINES one a line style and GL_POINTS ("floor_s"); "times_floor" is the frame against it. Each is the least of
// nine iterations that draw frame and floor in turn. The GL calls a frame makes are counted by entry points of
// the benchmark's own that stand before the GL library's and pass each call on (scene_test::GLCallCount: the draw
// calls and the state, matrix, vertex and colour calls Coin and the arrays make): "gl_calls", of them
// "array_draws", "immediate_primitives" (glBegin) and "bitmaps"; "segments" and "points" say what the floor drew.

// Before Coin's headers, which make TRUE and FALSE macros: the scene's headers speak in the platform's own.
#include "Platform/WinTypes.h"

#include "Applications/Kelvane/scene/tests/GLCallCount.h"
#include "Applications/Kelvane/scene/tests/OffscreenFrame.h"
#include "Applications/Kelvane/scene/tests/TestSceneDocument.h"
#include "Platform/Testing/VirtualDisplay.h"
#include "Platform/Ui/PromptCodes.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Shared/Testing/BenchProgram.h"
#include "bench/SkippedCase.h"
#include "bench/SmokeRun.h"

#include <Inventor/SoPrimitiveVertex.h>
#include <Inventor/actions/SoCallbackAction.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/nodes/SoCallback.h>
#include <Inventor/nodes/SoDirectionalLight.h>
#include <Inventor/nodes/SoMarkerSet.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShape.h>
#include <Inventor/nodes/SoText2.h>

#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const SbViewportRegion window(1280, 1024);

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The segments and points a frame of the scene draws, in world space, the segments by their width and pattern,
// and their floor's drawing: one glDrawArrays a style, which draws them as wide and as dashed as the frame does.
struct FloorArrays {
    using Style = std::pair<float, unsigned short>;
    std::map<Style, std::vector<SbVec3f>> segmentEnds;
    std::vector<SbVec3f> points;

    explicit FloorArrays(SoNode* scene)
    {
        SoCallbackAction gather;
        gather.addLineSegmentCallback(SoShape::getClassTypeId(), Segment, this);
        gather.addPreCallback(SoShape::getClassTypeId(), Point, this);
        gather.apply(scene);
    }

    std::size_t SegmentCount() const
    {
        std::size_t ends = 0;
        for (const auto& [style, styleEnds] : segmentEnds)
            ends += styleEnds.size();
        return ends / 2;
    }

    static void Segment(void* closure, SoCallbackAction* action, const SoPrimitiveVertex* from,
                        const SoPrimitiveVertex* to)
    {
        auto& arrays = *static_cast<FloorArrays*>(closure);
        const Style style{action->getLineWidth() > 0.0f ? action->getLineWidth() : 1.0f, action->getLinePattern()};
        std::vector<SbVec3f>& ends = arrays.segmentEnds[style];
        for (const SoPrimitiveVertex* end : {from, to}) {
            SbVec3f world;
            action->getModelMatrix().multVecMatrix(end->getPoint(), world);
            ends.push_back(world);
        }
    }

    static SoCallbackAction::Response Point(void* closure, SoCallbackAction* action, const SoNode* node)
    {
        auto& arrays = *static_cast<FloorArrays*>(closure);
        if (node->isOfType(SoText2::getClassTypeId())) {
            SbVec3f world;
            action->getModelMatrix().multVecMatrix(SbVec3f(0, 0, 0), world);
            arrays.points.push_back(world);
        } else if (node->isOfType(SoMarkerSet::getClassTypeId())) {
            for (int index = 0; index < action->getNumCoordinates(); ++index) {
                SbVec3f world;
                action->getModelMatrix().multVecMatrix(action->getCoordinate3(index), world);
                arrays.points.push_back(world);
            }
        }
        return SoCallbackAction::CONTINUE;
    }

    static void Draw(void* closure, SoAction* action)
    {
        if (!action->isOfType(SoGLRenderAction::getClassTypeId()))
            return;
        const auto& arrays = *static_cast<const FloorArrays*>(closure);
        glDisable(GL_LIGHTING);
        glEnableClientState(GL_VERTEX_ARRAY);
        for (const auto& [style, ends] : arrays.segmentEnds) {
            glLineWidth(style.first);
            if (style.second != 0xFFFF) {
                glEnable(GL_LINE_STIPPLE);
                glLineStipple(1, style.second);
            }
            glVertexPointer(3, GL_FLOAT, sizeof(SbVec3f), ends.data());
            glDrawArrays(GL_LINES, 0, GLsizei(ends.size()));
            glDisable(GL_LINE_STIPPLE);
        }
        glLineWidth(1);
        glVertexPointer(3, GL_FLOAT, sizeof(SbVec3f), arrays.points.data());
        glDrawArrays(GL_POINTS, 0, GLsizei(arrays.points.size()));
        glDisableClientState(GL_VERTEX_ARRAY);
        glEnable(GL_LIGHTING);
    }
};

SoSeparator* Viewed(SoPerspectiveCamera* camera, SoNode* scene)
{
    auto* root = new SoSeparator;
    root->ref();
    root->addChild(camera);
    root->addChild(new SoDirectionalLight);
    root->addChild(scene);
    return root;
}

void BM_LargeViewFrame(benchmark::State& state)
{
    const std::vector<std::string> lines = bench_program::Lines(int(state.range(0)));
    platform::ScriptedPromptService prompts;
    prompts.answerMessageBox(IDOK);
    scene_test::TestSceneDocument document(lines);
    document.ParseAll(kelvane::HintOrigin::document);
    document.RebuildProgramNode();
    scene_test::OffscreenFrame target(window, SbColor(1, 1, 1));
    if (!target.Ready()) {
        kelvane_bench::SkipCase(state, "no GL context on this display");
        return;
    }
    auto* camera = new SoPerspectiveCamera;
    SoSeparator* root = Viewed(camera, document.GetProgramNode());
    camera->viewAll(root, window);
    FloorArrays floor(document.GetProgramNode());
    auto* floorNode = new SoCallback;
    floorNode->setCallback(FloorArrays::Draw, &floor);
    SoSeparator* floorRoot = Viewed(camera, floorNode);
    const Clock::time_point first = Clock::now();
    target.Draw(root);
    const double firstFrame = Seconds(first);
    // The least of the iterations, frame and floor drawn in turn: what the other processes of a busy machine left
    // each of them at best.
    double frameSeconds = std::numeric_limits<double>::infinity();
    double floorSeconds = std::numeric_limits<double>::infinity();
    scene_test::GLCallCount calls;
    for (auto _ : state) {
        const scene_test::GLCallCount before = scene_test::GLCallCount::Now();
        const Clock::time_point start = Clock::now();
        target.Draw(root);
        const double frame = Seconds(start);
        calls = scene_test::GLCallCount::Now() - before;
        const Clock::time_point floorStart = Clock::now();
        target.Draw(floorRoot);
        floorSeconds = std::min(floorSeconds, Seconds(floorStart));
        frameSeconds = std::min(frameSeconds, frame);
        state.SetIterationTime(frame);
    }
    state.counters["movements"] = document.CountDrawnMovements();
    state.counters["first_frame_s"] = firstFrame;
    state.counters["frame_s"] = frameSeconds;
    state.counters["floor_s"] = floorSeconds;
    state.counters["times_floor"] = floorSeconds > 0 ? frameSeconds / floorSeconds : 0;
    state.counters["gl_calls"] = double(calls.calls);
    state.counters["array_draws"] = double(calls.arrayDraws);
    state.counters["immediate_primitives"] = double(calls.primitives);
    state.counters["bitmaps"] = double(calls.bitmaps);
    state.counters["segments"] = double(floor.SegmentCount());
    state.counters["points"] = double(floor.points.size());
    floorRoot->unref();
    root->unref();
}

// The 68,180 movements drawn of the benchmarks' program; 1,000 lines in the smoke run.
BENCHMARK(BM_LargeViewFrame)
    ->Arg(kelvane_bench::CaseSize(166'666, 1'000))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kelvane_bench::Iterations(9));

} // namespace

// A GL context needs an X server: the program runs itself again under a virtual one unless it has a display.
int main(int argc, char** argv)
{
    if (std::getenv("DISPLAY") == nullptr && !testing_support::VirtualDisplay::IsUnderOne())
        return testing_support::VirtualDisplay::RunAgainUnderOne(argc, argv);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
