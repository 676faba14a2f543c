// The 3D scene of painting programs of 10,000 to 1,000,000 targets (written by paint_program.py: modules of
// fifty routines, paint movements with path events, brush changes, arcs), on the user's path: the program text
// opened into a document with a graphic view (model and scene), the scene rebuilt, the document closed. Each
// beside its floor from the same iteration, counter "times_floor":
// - open: the same text parsed into a document without a view, plus a plain copy of the scene it built;
// - rebuild: releasing a plain copy of the scene and copying it again;
// - close: releasing a plain copy of the scene, plus closing the document without a view. The two parts of that
//   floor are reported apart ("floor_copy_free_ms", "floor_model_close_ms"). The close with a view releases the
//   same Coin graph as the copy, node for node, so its scene costs what Coin's own free does; but it frees its model
//   in another heap: the model of a document with a view was allocated between the scene's nodes, the floor's in a
//   heap of its own, and glibc's free coalesces and gives memory back differently for the two (the same 100,000-target
//   model has taken from 0.14 s to 2.7 s to free on one machine, the scene 1.5 s to 2.9 s against the copy's 1.3 s
//   to 3.0 s in the same runs). Above 1 at the large sizes, times_floor measures the allocator's state, not the scene.
//
// The 3D view refuses a scene that would not fit in the memory it may have drawn (4.25 KB a movement and 144 MB:
// the 825,000 movements of the million-target program ask for 3.5 GB) and tells the user in a message box: the
// benchmark answers it and skips the case with the view's own words (bench/SkippedCase.h), without figures.
//
// The memory of the scene, BM_SceneMemory: the heap in use (every malloc arena and mapping) that the document
// opened with a graphic view holds, less what the same document opened without a view holds, per target point of
// the program ("scene_kib_per_target"); beside it what the document without a view holds ("model_kib_per_target").
// The difference is the scene's nodes and what building them adds to the model. Coin's own start-up, made once a
// process, is made before either is counted. What a renderer keeps of a drawn scene is not counted: nothing is
// drawn here.
//
// The memory a closed graphic window gives back, BM_GraphicWindowClose: the document opened without a view, with
// its text frame and a graphic window's frame beside it, the scene built as the window's opening builds it, then the
// graphic window's frame closed as the user closes it and what its close leaves to the event loop handled, the scene's
// teardown in slices included (its time and its longest stall are BM_SceneTeardownStall's). In MB:
// "scene_mb" the heap the scene took; "kept_heap_mb" and "kept_rss_mb" the heap in use and the resident memory
// after the close above what they were before the build; "reopened_rss_growth_mb" how much more resident memory
// the scene built again (as the next graphic window builds it) takes than the first did. The floor, from the same
// iteration: a plain Coin copy of the scene made and freed, "floor_kept_rss_mb" the resident memory that leaves;
// "times_floor" the close's time against the copy's free. The window has no viewer here (the benchmarks run
// without a display): what a renderer keeps of a drawn scene goes with the viewer's GL context and is not in
// these figures.

#include "Applications/Kelvane/scene/CLomarGraphicView.h"
#include "Applications/Kelvane/scene/SceneTeardown.h"
#include "Applications/Kelvane/scene/tests/TestSceneDocument.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/App/CView.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/TextFileLines.h"
#include "Platform/Ui/PromptCodes.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "bench/KelvaneBench/ProgramFiles.h"
#include "bench/HeapInUse.h"
#include "bench/SkippedCase.h"
#include "bench/SmokeRun.h"

#include <Inventor/nodes/SoSeparator.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <malloc.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using scene_test::TestSceneDocument;
using Clock = std::chrono::steady_clock;

const std::vector<std::string>* ScaledPaintProgram(int targets)
{
    static std::map<int, std::vector<std::string>> programs;
    auto found = programs.find(targets);
    if (found != programs.end())
        return &found->second;
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("kelvane-scene-" + std::to_string(getpid()) + ".prg");
    const pid_t writer = testing_support::ChildProcess::spawn(
        {KELVANE_PYTHON, testing_support::BuildFolders::inSources(KELVANE_BENCH_FOLDER "/KelvaneBench/paint_program.py"), std::to_string(targets), file.string()});
    const std::optional<int> status = testing_support::ChildProcess::waitForExit(writer, std::chrono::minutes(5));
    std::vector<std::string> lines = testing_support::TextFileLines::read(file);
    std::filesystem::remove(file);
    if (writer < 0 || status != 0 || lines.empty())
        return nullptr;
    return &programs.emplace(targets, std::move(lines)).first->second;
}

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::unique_ptr<TestSceneDocument> OpenDocument(const std::vector<std::string>& lines, bool withView)
{
    auto document = std::make_unique<TestSceneDocument>(lines);
    document->m_bGraphicView = withView;
    document->ParseAll(kelvane::HintOrigin::document);
    return document;
}

// Answers the 3D view's refusal of a scene for as long as it lives: a case builds the scene of a document with a
// view at most twice (its open, and a rebuild).
class SceneRefusal {
public:
    SceneRefusal()
    {
        for (int build = 0; build < 2; ++build)
            m_prompts.answerMessageBox(IDOK);
    }

    // True, with the case skipped for the reason the view gave, when it refused a scene so far. A case runs one
    // iteration: the one that finds the refusal goes on to its end without the work.
    bool Skips(benchmark::State& state) const
    {
        const std::optional<std::string> refusal = ViewsRefusal();
        if (refusal)
            kelvane_bench::SkipCase(state, "the 3D view refused the scene: " + *refusal);
        return refusal.has_value();
    }

    // Whether the case has figures to report: none once the view refused its scene.
    bool Refused() const { return ViewsRefusal().has_value(); }

private:
    std::optional<std::string> ViewsRefusal() const
    {
        for (const platform::RecordedPrompt& prompt : m_prompts.prompts())
            if (prompt.kind == platform::PromptKind::MessageBox)
                return prompt.text;
        return std::nullopt;
    }

    platform::ScriptedPromptService m_prompts;
};

// The plainest way to make the scene's nodes: Coin's own copy of the program node.
SoNode* PlainCopy(TestSceneDocument& document)
{
    SoNode* copy = document.GetProgramNode()->copy();
    copy->ref();
    return copy;
}

double Milliseconds(double seconds, const benchmark::State& state)
{
    return seconds * 1000.0 / static_cast<double>(state.iterations());
}

// The timing of one step and of its floor, summed over the iterations.
struct Split {
    double measured = 0;
    double floor = 0;

    void Report(benchmark::State& state) const
    {
        state.counters["floor_ms"] = Milliseconds(floor, state);
        state.counters["times_floor"] = measured / floor;
    }
};

// The generated program of the benchmark's size; none, and the benchmark skipped, when the script wrote none.
const std::vector<std::string>* PaintProgramOf(benchmark::State& state)
{
    const std::vector<std::string>* lines = ScaledPaintProgram(static_cast<int>(state.range(0)));
    if (lines == nullptr)
        state.SkipWithError("paint_program.py wrote no program");
    return lines;
}

void BM_SceneOpenFromText(benchmark::State& state)
{
    const std::vector<std::string>* lines = PaintProgramOf(state);
    if (lines == nullptr)
        return;
    const SceneRefusal refusal;
    Split split;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        std::unique_ptr<TestSceneDocument> document = OpenDocument(*lines, true);
        const double opened = Seconds(start);
        if (refusal.Skips(state))
            continue;
        state.SetIterationTime(opened);
        split.measured += opened;
        start = Clock::now();
        SoNode* copy = PlainCopy(*document);
        split.floor += Seconds(start);
        copy->unref();
        document.reset();
        start = Clock::now();
        document = OpenDocument(*lines, false);
        split.floor += Seconds(start);
    }
    if (refusal.Refused())
        return;
    split.Report(state);
}

void BM_SceneRebuild(benchmark::State& state)
{
    const std::vector<std::string>* lines = PaintProgramOf(state);
    if (lines == nullptr)
        return;
    const SceneRefusal refusal;
    std::unique_ptr<TestSceneDocument> document = OpenDocument(*lines, true);
    if (refusal.Skips(state)) {
        for (auto _ : state) {
        }
        return;
    }
    SoNode* copy = PlainCopy(*document);
    Split split;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        document->RebuildProgramNode();
        const double rebuilt = Seconds(start);
        if (refusal.Skips(state))
            continue;
        state.SetIterationTime(rebuilt);
        split.measured += rebuilt;
        start = Clock::now();
        copy->unref();
        copy = PlainCopy(*document);
        split.floor += Seconds(start);
    }
    copy->unref();
    if (refusal.Refused())
        return;
    split.Report(state);
}

void BM_SceneClose(benchmark::State& state)
{
    const std::vector<std::string>* lines = PaintProgramOf(state);
    if (lines == nullptr)
        return;
    Split split;
    double copyFree = 0;
    double modelClose = 0;
    const SceneRefusal refusal;
    for (auto _ : state) {
        std::unique_ptr<TestSceneDocument> document = OpenDocument(*lines, true);
        if (refusal.Skips(state))
            continue;
        SoNode* copy = PlainCopy(*document);
        Clock::time_point start = Clock::now();
        document.reset();
        const double closed = Seconds(start);
        state.SetIterationTime(closed);
        split.measured += closed;
        document = OpenDocument(*lines, false);
        start = Clock::now();
        copy->unref();
        copyFree += Seconds(start);
        start = Clock::now();
        document.reset();
        modelClose += Seconds(start);
    }
    if (refusal.Refused())
        return;
    split.floor = copyFree + modelClose;
    split.Report(state);
    state.counters["floor_copy_free_ms"] = Milliseconds(copyFree, state);
    state.counters["floor_model_close_ms"] = Milliseconds(modelClose, state);
}

// The heap in use that opening the program adds.
std::size_t HeapOfOpened(const std::vector<std::string>& lines, bool withView,
                         std::unique_ptr<TestSceneDocument>& document)
{
    const std::size_t before = kelvane_bench::HeapInUse();
    document = OpenDocument(lines, withView);
    return kelvane_bench::HeapInUse() - before;
}

double KibPerTarget(double bytes, const benchmark::State& state)
{
    return bytes / 1024.0 / static_cast<double>(state.range(0));
}

void BM_SceneMemory(benchmark::State& state)
{
    const std::vector<std::string>* lines = PaintProgramOf(state);
    if (lines == nullptr)
        return;
    // Coin starts with the first scene a process makes.
    OpenDocument({}, true);
    const SceneRefusal refusal;
    double sceneBytes = 0;
    double modelBytes = 0;
    for (auto _ : state) {
        std::unique_ptr<TestSceneDocument> document;
        const Clock::time_point start = Clock::now();
        const std::size_t withView = HeapOfOpened(*lines, true, document);
        if (refusal.Skips(state))
            continue;
        state.SetIterationTime(Seconds(start));
        document.reset();
        const std::size_t withoutView = HeapOfOpened(*lines, false, document);
        sceneBytes = static_cast<double>(withView) - static_cast<double>(withoutView);
        modelBytes = static_cast<double>(withoutView);
    }
    if (refusal.Refused())
        return;
    state.counters["scene_kib_per_target"] = KibPerTarget(sceneBytes, state);
    state.counters["model_kib_per_target"] = KibPerTarget(modelBytes, state);
}

double Megabytes(std::size_t bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// The windows of an open program as the user has them: a text frame, and the graphic window that closes.
class DocumentWindows {
public:
    explicit DocumentWindows(TestSceneDocument& document)
        : m_textFrame(new platform::app::CMDIChildWnd), m_graphicFrame(new platform::app::CMDIChildWnd)
    {
        auto* textView = new platform::app::CView;
        auto* graphicView = new kelvane::CLomarGraphicView;
        m_textFrame->setWidget(textView);
        m_graphicFrame->setWidget(graphicView);
        document.platform::app::CDocument::AddView(textView);
        document.platform::app::CDocument::AddView(graphicView);
        m_textFrame->SetActiveView(textView, false);
        m_graphicFrame->SetActiveView(graphicView, false);
    }
    ~DocumentWindows()
    {
        m_textFrame->closeWithoutAsking();
        HandleLeftEvents();
    }
    DocumentWindows(const DocumentWindows&) = delete;
    DocumentWindows& operator=(const DocumentWindows&) = delete;

    // The window closed, and its scene, which the event loop frees in slices, gone.
    void CloseGraphicWindow()
    {
        m_graphicFrame->close();
        HandleLeftEvents();
        while (kelvane::SceneTeardown::OfProgram().IsBusy())
            QCoreApplication::processEvents();
    }

private:
    // A closed frame is deleted from the event loop, and its view's destructor leaves work to it in turn.
    static void HandleLeftEvents()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    platform::app::CMDIChildWnd* m_textFrame;
    platform::app::CMDIChildWnd* m_graphicFrame;
};

// The resident memory a plain Coin copy of the scene leaves once it is freed, and the time of the free.
std::pair<double, double> PlainCopyFreed(TestSceneDocument& document)
{
    const double before = kelvane_bench::ResidentMegabytes();
    SoNode* copy = PlainCopy(document);
    const Clock::time_point start = Clock::now();
    copy->unref();
    const double seconds = Seconds(start);
    return {kelvane_bench::ResidentMegabytes() - before, seconds};
}

void BM_GraphicWindowClose(benchmark::State& state)
{
    const std::vector<std::string>* lines = PaintProgramOf(state);
    if (lines == nullptr)
        return;
    // Coin starts with the first scene a process makes.
    OpenDocument({}, true);
    const SceneRefusal refusal;
    Split split;
    for (auto _ : state) {
        std::unique_ptr<TestSceneDocument> document = OpenDocument(*lines, false);
        document->m_bGraphicView = true;
        DocumentWindows windows(*document);
        // What the cases before freed is given back first, so that the resident memory starts from what is in use.
        ::malloc_trim(0);
        const std::size_t heapBefore = kelvane_bench::HeapInUse();
        const double residentBefore = kelvane_bench::ResidentMegabytes();
        document->RebuildProgramNode();
        if (refusal.Skips(state))
            continue;
        state.counters["scene_mb"] = Megabytes(kelvane_bench::HeapInUse()) - Megabytes(heapBefore);
        const double residentOpen = kelvane_bench::ResidentMegabytes();
        const Clock::time_point start = Clock::now();
        windows.CloseGraphicWindow();
        const double closed = Seconds(start);
        state.SetIterationTime(closed);
        split.measured += closed;
        state.counters["kept_heap_mb"] = Megabytes(kelvane_bench::HeapInUse()) - Megabytes(heapBefore);
        state.counters["kept_rss_mb"] = kelvane_bench::ResidentMegabytes() - residentBefore;
        document->RebuildProgramNode();
        state.counters["reopened_rss_growth_mb"] = kelvane_bench::ResidentMegabytes() - residentOpen;
        const auto [floorKept, floorSeconds] = PlainCopyFreed(*document);
        state.counters["floor_kept_rss_mb"] = floorKept;
        split.floor += floorSeconds;
    }
    if (refusal.Refused())
        return;
    split.Report(state);
}

void ScaledBy(benchmark::internal::Benchmark* benchmark, std::initializer_list<std::int64_t> targets)
{
    kelvane_bench::Sizes(benchmark, targets, 1'000);
    benchmark->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
}

void Sizes(benchmark::internal::Benchmark* benchmark)
{
    ScaledBy(benchmark, {10'000, 100'000, 1'000'000});
}

// A million targets' scene alone takes about 10 GB, more than a shared machine has to spare for one benchmark.
void MemorySizes(benchmark::internal::Benchmark* benchmark)
{
    ScaledBy(benchmark, {10'000, 100'000});
}

} // namespace

BENCHMARK(BM_SceneOpenFromText)->Apply(Sizes);
BENCHMARK(BM_SceneRebuild)->Apply(Sizes);
BENCHMARK(BM_SceneClose)->Apply(Sizes);
BENCHMARK(BM_SceneMemory)->Apply(MemorySizes);
BENCHMARK(BM_GraphicWindowClose)->Apply(MemorySizes);
