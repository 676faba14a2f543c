// How long a large program's 3D view keeps the program from answering, BM_LargeViewStall: a graphic view of the
// benchmarks' generated program (250,000 lines, about 100,000 movements drawn) in a 1280x1024 window under the software
// renderer, as a user meets it: the view opened (its scene built, then its first drawing, the pointer moved over it
// meanwhile), exposed (as a menu closed over it exposes it), redrawn after a turn of 10 degrees, the pointer moved over
// it (48 moves over a grid of the window, each picking what lies under the pointer: "hover_ms" a move on average), and
// a second view's first drawing cancelled once its first slice has been drawn. A timer of a millisecond counts the
// turns of the event loop meanwhile; each phase's counter "<phase>_stall_ms" is the longest time between two of them:
// what a click waits at most. A run's time is the longest of them all. Beside them, from the same run and window, the
// plainest drawing: "frame_s", one frame of the drawn view in one traversal, its slices' stops taken away (what a user
// waited on every redraw before); "first_frame_s" the first frame of another copy of the program's scene, just built,
// under the first drawing's camera: the box the camera's clipping planes are fitted to measured and the routines'
// arrays made in it, as the first drawing does. "<phase>_s" is the phase's drawing from its first slice (or, where it
// draws none, from its begin) to its end, "<phase>_times_frame" the one against the other (the first drawing against
// the first frame): what drawing in slices costs in all; the turn's are of the turn drawn again from a frame of the
// camera before it, in slices and in one traversal ("turn_frame_s"). "open_processor_times_frame" is the processor
// time the process spent (all its threads, the software renderer's among them) from the first drawing's first slice
// to its end against what it spent on the first frame: the drawing's work, without the waits for a processor that its
// time holds on a busy machine. "build_s" is the scene's build, which the first drawing's figures leave out. The case
// runs three times: each stall is the longest of the runs, each other figure the median.

// Before Coin's headers, which make TRUE and FALSE macros: the scene's headers speak in the platform's own.
#include "Platform/WinTypes.h"

#include "Applications/Kelvane/scene/CLomarGraphicView.h"
#include "Applications/Kelvane/scene/SceneTeardown.h"
#include "Applications/Kelvane/scene/tests/ActiveViewFrame.h"
#include "Applications/Kelvane/scene/tests/TestSceneDocument.h"
#include "Platform/Ui/PromptCodes.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Shared/Ivf/IFrameSlices.h"
#include "Shared/Ivf/SliceableExaminerViewer.h"
#include "Shared/Testing/BenchProgram.h"
#include "bench/SkippedCase.h"
#include "bench/SmokeRun.h"

#include <Inventor/SbRotation.h>
#include <Inventor/SbVec3f.h>
#include <Inventor/SoDB.h>
#include <Inventor/SoPath.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/sensors/SoSensorManager.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <time.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// The processor time of the process, its every thread (the software renderer's among them).
std::chrono::nanoseconds ProcessorTime()
{
    timespec spent{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
    return std::chrono::seconds(spent.tv_sec) + std::chrono::nanoseconds(spent.tv_nsec);
}

QProgressDialog* BuildProgressWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "SceneBuildProgress" && widget->isVisible())
            return qobject_cast<QProgressDialog*>(widget);
    return nullptr;
}

// The slices the viewer's render action begins, and when the first of them began.
struct Slices {
    int begun = 0;
    Clock::time_point first;
    std::chrono::nanoseconds processorAtFirst{};
    Clock::time_point last;

    static void Count(void* slices, SoGLRenderAction* render)
    {
        if (render->getWhatAppliedTo() != SoAction::NODE)
            return;
        auto& counted = *static_cast<Slices*>(slices);
        counted.last = Clock::now();
        if (counted.begun++ == 0) {
            counted.first = counted.last;
            counted.processorAtFirst = ProcessorTime();
        }
    }
};

struct Phase {
    Clock::time_point begin;
    Clock::duration longestStall{};
    Slices slices;
    Clock::time_point end;
    std::chrono::nanoseconds processorAtEnd{};
    bool ended = false;
};

// Turns the event loop from the phase's begin until it is done or the bound has passed, the longest wait between two
// turns measured from before the begin, which returns the viewer whose slices count.
Phase Measure(const std::function<SoQtViewer&()>& begin, const std::function<bool(const Phase&)>& done)
{
    Phase phase;
    QEventLoop loop;
    QTimer turn;
    // Not a zero timer: one would keep the event loop turning without rest between the slices, which a user's event
    // loop does not, and on a busy machine the processor time it took was missed by the slices after it (the first
    // drawing 1.26-1.41 times the first frame at load 8-9, 1.10-1.15 with the loop resting between its turns).
    turn.setInterval(1);
    const Clock::time_point start = Clock::now();
    Clock::time_point last = start;
    bool begun = false;
    QObject::connect(&turn, &QTimer::timeout, [&] {
        const Clock::time_point now = Clock::now();
        phase.longestStall = std::max(phase.longestStall, now - last);
        last = now;
        if (begun && done(phase)) {
            phase.ended = true;
            phase.end = now;
            phase.processorAtEnd = ProcessorTime();
            loop.quit();
        } else if (now - start > std::chrono::minutes(10)) {
            loop.quit();
        }
    });
    turn.start();
    phase.begin = Clock::now();
    SoQtViewer& viewer = begin();
    viewer.getGLRenderAction()->addPreRenderCallback(&Slices::Count, &phase.slices);
    begun = true;
    loop.exec();
    viewer.getGLRenderAction()->removePreRenderCallback(&Slices::Count, &phase.slices);
    return phase;
}

// One frame of the view in one traversal, its slices' stops taken away for it.
Clock::duration UnslicedFrame(kvshared::SliceableExaminerViewer& viewer)
{
    kvshared::IFrameSlices* slices = viewer.GetFrameSlices();
    SoGLRenderAction& render = *viewer.getGLRenderAction();
    SoGLRenderAction::SoGLRenderAbortCB* abort = nullptr;
    void* abortData = nullptr;
    render.getAbortCallback(abort, abortData);
    viewer.SetFrameSlices(nullptr);
    render.setAbortCallback(nullptr, nullptr);
    const Clock::time_point start = Clock::now();
    viewer.render();
    const Clock::duration frame = Clock::now() - start;
    render.setAbortCallback(abort, abortData);
    viewer.SetFrameSlices(slices);
    return frame;
}

void TurnCamera(SoCamera& camera, float degrees)
{
    const SbRotation turn(SbVec3f(0, 1, 0), degrees * 3.14159265f / 180.0f);
    SbVec3f direction;
    camera.orientation.getValue().multVec(SbVec3f(0, 0, -1), direction);
    const SbVec3f focal = camera.position.getValue() + direction * camera.focalDistance.getValue();
    SbVec3f turned;
    turn.multVec(camera.position.getValue() - focal, turned);
    camera.position = focal + turned;
    camera.orientation = camera.orientation.getValue() * turn;
}

// Where a camera stands and looks, put back as it was.
struct CameraPlace {
    SbVec3f position;
    SbRotation orientation;

    static CameraPlace Of(const SoCamera& camera)
    {
        return {camera.position.getValue(), camera.orientation.getValue()};
    }
    void PutOn(SoCamera& camera) const
    {
        camera.position = position;
        camera.orientation = orientation;
    }
};

struct OpenedView {
    explicit OpenedView(scene_test::TestSceneDocument& document) : document(document)
    {
        document.CDocument::AddView(&view);
        view.resize(1280, 1024);
    }
    ~OpenedView() { document.CDocument::RemoveView(&view); }
    kvshared::SliceableExaminerViewer& Viewer() { return *view.IvfGetViewer(); }

    scene_test::TestSceneDocument& document;
    kelvane::CLomarGraphicView view;
};

Clock::duration Drawing(const Phase& phase)
{
    return phase.end - (phase.slices.begun > 0 ? phase.slices.first : phase.begin);
}

// The figures of the runs: of a wait the longest any run met, of the rest the median of the runs. What the machine's
// other work and the memory the renderer takes anew leave to one drawing varies by half a frame and more.
class RunFigures {
public:
    void AddStall(const std::string& name, Clock::duration stall)
    {
        double& longest = m_longestStalls[name + "_stall_ms"];
        longest = std::max(longest, Seconds(stall) * 1000.0);
    }
    void AddValue(const std::string& name, double value) { m_values[name].push_back(value); }
    void AddDrawing(const std::string& name, Clock::duration drawing, Clock::duration frame)
    {
        AddValue(name + "_s", Seconds(drawing));
        if (frame.count() > 0)
            AddValue(name + "_times_frame", Seconds(drawing) / Seconds(frame));
    }
    void AddPhase(const std::string& name, const Phase& phase, Clock::duration frame)
    {
        AddStall(name, phase.longestStall);
        AddValue(name + "_slices", phase.slices.begun);
        AddDrawing(name, Drawing(phase), frame);
    }
    void SetOn(benchmark::State& state) const
    {
        for (const auto& [name, longest] : m_longestStalls)
            state.counters[name] = longest;
        for (auto [name, values] : m_values) {
            std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
            state.counters[name] = values[values.size() / 2];
        }
    }

private:
    std::map<std::string, double> m_longestStalls;
    std::map<std::string, std::vector<double>> m_values;
};

// The view has drawn what it was asked for: no redraw waits, no frame is partway, and the drawing's progress has
// gone.
bool Idle(const kvshared::SliceableExaminerViewer& viewer)
{
    return BuildProgressWindow() == nullptr && !SoDB::getSensorManager()->isDelaySensorPending() &&
           !viewer.GetFrameSlices()->AwaitsNextSlice();
}

// The view has drawn a frame asked for: a slice was drawn, and the view is idle.
bool Drawn(const Phase& phase, const kvshared::SliceableExaminerViewer& viewer)
{
    return phase.slices.begun > 0 && Idle(viewer);
}

// The pointer moved over the view without a button to the middle of each cell of a grid over it, one move a turn of
// the event loop, as the window system hands a moving mouse's positions to the program: each move has the view pick
// what lies under the pointer.
constexpr int kHoverColumns = 8;
constexpr int kHoverRows = 6;

void MovePointer(QWidget* widget, const QPointF& at)
{
    QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

Phase Hover(kelvane::CLomarGraphicView& view)
{
    kvshared::SliceableExaminerViewer& viewer = *view.IvfGetViewer();
    QWidget* widget = view.IvfGetRenderWidget();
    const QSize size = widget->size();
    int moves = 0;
    return Measure([&]() -> SoQtViewer& { return viewer; },
                   [&](const Phase&) {
                       if (moves == kHoverColumns * kHoverRows)
                           return Idle(viewer);
                       MovePointer(widget, QPointF((moves % kHoverColumns + 0.5) * size.width() / kHoverColumns,
                                                   (moves / kHoverColumns + 0.5) * size.height() / kHoverRows));
                       ++moves;
                       return false;
                   });
}

// The turn drawn again, in slices from the event loop and in one traversal, each after a frame of the view before it.
// One sliced turn against one traversal drawn later at the same camera measured what the renderer's memory taken anew
// costs the first frame after a pause, not the slicing.
struct TurnAgain {
    Clock::duration sliced;
    Clock::duration unsliced;
};

TurnAgain DrawTurnAgain(kvshared::SliceableExaminerViewer& viewer, const CameraPlace& before, const CameraPlace& after)
{
    SoCamera& camera = *viewer.getCamera();
    before.PutOn(camera);
    UnslicedFrame(viewer);
    const Phase turn = Measure(
        [&]() -> SoQtViewer& {
            after.PutOn(camera);
            return viewer;
        },
        [&](const Phase& phase) { return Drawn(phase, viewer); });
    before.PutOn(camera);
    UnslicedFrame(viewer);
    after.PutOn(camera);
    return {Drawing(turn), UnslicedFrame(viewer)};
}

// The program opened as a text window opens it, its scene built only once a graphic view opens.
std::unique_ptr<scene_test::TestSceneDocument> OpenedWithoutScene(const std::vector<std::string>& lines,
                                                                  kelvane::FrameLinks links = {})
{
    auto document = std::make_unique<scene_test::TestSceneDocument>(lines, std::move(links));
    document->m_bGraphicView = false;
    document->ParseAll(kelvane::HintOrigin::document);
    document->IvfGetDocSceneGraph();
    document->m_bGraphicView = true;
    return document;
}

// The first frame of the program's scene just built, in one traversal: another copy's scene, built as the view's
// was and measured by nothing yet, stands in the place of the view's own for the frame, under the camera the first
// drawing drew with.
struct FirstFrame {
    Clock::duration time;
    std::chrono::nanoseconds processor;
};

FirstFrame FirstFrameOfCopy(kvshared::SliceableExaminerViewer& viewer, SoSeparator& shown,
                            const std::vector<std::string>& lines, const CameraPlace& place)
{
    std::unique_ptr<scene_test::TestSceneDocument> copy = OpenedWithoutScene(lines);
    copy->RebuildProgramNode();
    SoSearchAction search;
    search.setNode(&shown);
    search.apply(viewer.getSceneGraph());
    auto* parent = static_cast<SoGroup*>(search.getPath()->getNodeFromTail(1));
    place.PutOn(*viewer.getCamera());
    shown.ref();
    parent->replaceChild(&shown, copy->GetProgramNode());
    const std::chrono::nanoseconds processorBefore = ProcessorTime();
    const Clock::duration frame = UnslicedFrame(viewer);
    const FirstFrame first{frame, ProcessorTime() - processorBefore};
    parent->replaceChild(copy->GetProgramNode(), &shown);
    shown.unrefNoDelete();
    return first;
}

// The view opened on the program: its scene built, then drawn, the pointer moved over the middle of the view while
// it draws, at most as often as a mouse reports its moves.
constexpr std::chrono::milliseconds kMouseReportInterval(10);

Phase Open(OpenedView& opened, Clock::duration& build)
{
    const Clock::time_point opening = Clock::now();
    int moves = 0;
    Clock::time_point lastMove;
    return Measure(
        [&]() -> SoQtViewer& {
            opened.view.OnInitialUpdate();
            build = Clock::now() - opening;
            opened.view.show();
            return opened.Viewer();
        },
        [&](const Phase& phase) {
            if (Drawn(phase, opened.Viewer()))
                return true;
            if (phase.slices.begun > 0 && Clock::now() - lastMove >= kMouseReportInterval) {
                QWidget* widget = opened.view.IvfGetRenderWidget();
                MovePointer(widget, QPointF(widget->width() / 2 + moves++ % 8, widget->height() / 2));
                lastMove = Clock::now();
            }
            return false;
        });
}

// A view of another copy of the program opened, and its drawing's Cancel clicked once its first slice is drawn: until
// the scene has been taken down.
Phase CancelledOpen(const std::vector<std::string>& lines)
{
    std::unique_ptr<scene_test::TestSceneDocument> document = OpenedWithoutScene(lines);
    OpenedView opened(*document);
    const kelvane::SceneTeardown& teardown = kelvane::SceneTeardown::OfProgram();
    return Measure(
        [&]() -> SoQtViewer& {
            opened.view.OnInitialUpdate();
            opened.view.show();
            return opened.Viewer();
        },
        [&](const Phase& phase) {
            if (phase.slices.begun > 0 && BuildProgressWindow() != nullptr)
                BuildProgressWindow()->cancel();
            return phase.slices.begun > 0 && BuildProgressWindow() == nullptr && !teardown.IsBusy();
        });
}

void BM_LargeViewStall(benchmark::State& state)
{
    const std::vector<std::string> lines = bench_program::Lines(int(state.range(0)));
    platform::ScriptedPromptService prompts;
    prompts.answerMessageBox(IDOK);
    RunFigures figures;
    for (auto _ : state) {
        auto application = std::make_shared<scene_test::ActiveViewFrame>();
        std::unique_ptr<scene_test::TestSceneDocument> document =
            OpenedWithoutScene(lines, kelvane::FrameLinks::Of(application));
        auto opened = std::make_unique<OpenedView>(*document);
        application->view = &opened->view;
        Clock::duration build{};
        const Phase open = Open(*opened, build);
        if (!prompts.prompts().empty() || !open.ended) {
            kelvane_bench::SkipCase(state, prompts.prompts().empty() ? "the view was not drawn within its bound"
                                                                     : "the 3D view refused the scene: " +
                                                                           prompts.prompts().front().text);
            return;
        }
        kvshared::SliceableExaminerViewer& viewer = opened->Viewer();
        // Painted at once, as the window system's expose is: the viewer has its redraw pending on return.
        const Phase expose = Measure(
            [&]() -> SoQtViewer& {
                viewer.getGLWidget()->repaint();
                return viewer;
            },
            [&](const Phase&) { return Idle(viewer); });
        const CameraPlace beforeTurn = CameraPlace::Of(*viewer.getCamera());
        const Phase turn = Measure(
            [&]() -> SoQtViewer& {
                TurnCamera(*viewer.getCamera(), 10.0f);
                return viewer;
            },
            [&](const Phase& phase) { return Drawn(phase, viewer); });
        const CameraPlace afterTurn = CameraPlace::Of(*viewer.getCamera());
        const Phase hover = Hover(opened->view);
        // The floors come last: a frame drawn past the viewer leaves it no picture to show an exposed window again.
        const Clock::duration frame = UnslicedFrame(viewer);
        const TurnAgain turnAgain = DrawTurnAgain(viewer, beforeTurn, afterTurn);
        const FirstFrame firstFrame = FirstFrameOfCopy(viewer, *document->GetProgramNode(), lines, beforeTurn);
        figures.AddValue("movements", document->CountDrawnMovements());
        opened.reset();
        document.reset();
        const Phase cancel = CancelledOpen(lines);
        const Clock::duration longest = std::max(
            {open.longestStall, expose.longestStall, turn.longestStall, hover.longestStall, cancel.longestStall});
        state.SetIterationTime(Seconds(longest));
        figures.AddValue("build_s", Seconds(build));
        figures.AddValue("frame_s", Seconds(frame));
        figures.AddValue("first_frame_s", Seconds(firstFrame.time));
        figures.AddPhase("open", open, firstFrame.time);
        figures.AddValue("open_processor_times_frame",
                         Seconds(open.processorAtEnd - open.slices.processorAtFirst) / Seconds(firstFrame.processor));
        figures.AddPhase("expose", expose, frame);
        figures.AddStall("turn", turn.longestStall);
        figures.AddValue("turn_slices", turn.slices.begun);
        figures.AddValue("turn_frame_s", Seconds(turnAgain.unsliced));
        figures.AddDrawing("turn", turnAgain.sliced, turnAgain.unsliced);
        figures.AddStall("hover", hover.longestStall);
        figures.AddValue("hover_ms", Seconds(hover.end - hover.begin) * 1000.0 / (kHoverColumns * kHoverRows));
        figures.AddStall("cancel", cancel.longestStall);
    }
    figures.SetOn(state);
}

} // namespace

BENCHMARK(BM_LargeViewStall)
    ->Arg(kelvane_bench::CaseSize(250'000, 1'000))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kelvane_bench::Iterations(3));
