// A line opened near the start of a 1,000,000-line program of 1,000 modules (bench/generate_program.py), the way
// the user makes it: Enter pressed at the end of the first routine's first line, in the text control of the opened
// program document with its text view, until the control has handled the key (the view has told the model, which
// is in step: "_handled_ms") and until it has painted ("_ms"). Of the handling, "_model_ms" is what the model took
// ("_model_cpu_ms" in processor time, which a loaded machine does not inflate).
// The floor, in the same run: the same key in a bare text control that holds the same file and is painted alike
// ("floor_"). The first edit after opening ("first_handled_ms", bound one frame, 16 ms) apart from the median of
// the edits after it ("median_handled_ms", bound 5 ms); the paint that follows is Qt's raster engine drawing the
// viewport, the same in the bare control ("floor_median_ms"). Each edit is taken back outside the timing. The
// program's main makes the QApplication.

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/document/tests/FakeTextEditingFrame.h"
#include "Applications/Kelvane/shell/CKelvaneView.h"
#include "Platform/Com/BstrPath.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/Textpane3/CTextpane3.h"
#include "Shared/Textpane3/TextLanguageSetup.h"
#include "bench/GeneratedProgram.h"
#include "bench/SmokeRun.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>

#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace kelvane;

const int programLines = kelvane_bench::CaseSize(1'000'000, 10'000);
// The first edit, then the edits whose median is taken.
constexpr int laterEdits = 9;

const std::string& ProgramFile()
{
    setenv("KELVANE_REGISTRY", testing_support::BuildFolders::inBuild(KELVANE_BUILD_REGISTRY).c_str(), 0);
    static const std::string file = bench_program::Programs().File(programLines).string();
    return file;
}

// The first line of the first routine of the first module after the paint system's.
LONG LineNearStart()
{
    const std::vector<std::string> lines = bench_program::ReadLines(ProgramFile());
    int modules = 0;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        modules += lines[line].rfind("MODULE", 0) == 0 ? 1 : 0;
        if (modules == 2 && lines[line].find("PROC ") != std::string::npos)
            return static_cast<LONG>(line + 1);
    }
    return 0;
}

// The control has handled the key when it has told the view what was typed, which it does in a queued call
// right after the input; painting is left to the caller.
void PressUnpainted(QWidget& editor, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&editor, &press);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

void Press(QWidget& editor, int key)
{
    PressUnpainted(editor, key);
    QApplication::processEvents();
}

// Milliseconds of processor time the calling thread has used: on a loaded machine the model's share is read off
// this as well as off the clock.
double ThreadProcessorMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The program document that also adds up the time its model takes to follow the text.
class TimedDocument : public CKelvaneDoc {
public:
    explicit TimedDocument(kelvane::FrameLinks links) : CKelvaneDoc(std::move(links)) {}

    void ParseLines(int line, HintOrigin origin) override
    {
        Timed([&] { CKelvaneDoc::ParseLines(line, origin); });
    }
    void ShiftLines(int line, int delta, HintOrigin origin) override
    {
        Timed([&] { CKelvaneDoc::ShiftLines(line, delta, origin); });
    }

    double modelMilliseconds = 0;
    double modelProcessorMilliseconds = 0;

private:
    template <typename Work>
    void Timed(Work work)
    {
        const auto start = std::chrono::steady_clock::now();
        const double processorStart = ThreadProcessorMilliseconds();
        work();
        modelProcessorMilliseconds += ThreadProcessorMilliseconds() - processorStart;
        modelMilliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
};

// Milliseconds from the key until the control has handled it (the model is in step) and until it has painted.
struct EditTime {
    double handled;
    double painted;
    // Of the handling, what the model took, on the clock and in processor time; 0 in a bare control.
    double model;
    double modelProcessor;
};

// Each Enter at the end of the line is taken back by a Backspace outside the timing.
std::vector<EditTime> EnterTimes(CTextpane3& textpane, const TimedDocument* document, LONG line, int edits)
{
    auto& editor = *qobject_cast<QsciScintilla*>(textpane.GetWindow());
    std::vector<EditTime> times;
    for (int edit = 0; edit < edits; ++edit) {
        textpane.SetCaretPos(editor.lineLength(static_cast<int>(line)), line);
        const double modelBefore = document != nullptr ? document->modelMilliseconds : 0;
        const double processorBefore = document != nullptr ? document->modelProcessorMilliseconds : 0;
        const auto start = std::chrono::steady_clock::now();
        PressUnpainted(editor, Qt::Key_Return);
        const std::chrono::duration<double, std::milli> handled = std::chrono::steady_clock::now() - start;
        QApplication::processEvents();
        editor.viewport()->repaint();
        const std::chrono::duration<double, std::milli> painted = std::chrono::steady_clock::now() - start;
        const double model = document != nullptr ? document->modelMilliseconds - modelBefore : 0;
        const double processor = document != nullptr ? document->modelProcessorMilliseconds - processorBefore : 0;
        times.push_back({handled.count(), painted.count(), model, processor});
        Press(editor, Qt::Key_Backspace);
    }
    return times;
}

EditTime Median(std::vector<EditTime> times)
{
    const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    EditTime median;
    std::nth_element(times.begin(), middle, times.end(),
                     [](const EditTime& one, const EditTime& other) { return one.handled < other.handled; });
    median.handled = middle->handled;
    std::nth_element(times.begin(), middle, times.end(),
                     [](const EditTime& one, const EditTime& other) { return one.painted < other.painted; });
    median.painted = middle->painted;
    std::nth_element(times.begin(), middle, times.end(),
                     [](const EditTime& one, const EditTime& other) { return one.model < other.model; });
    median.model = middle->model;
    std::nth_element(times.begin(), middle, times.end(), [](const EditTime& one, const EditTime& other) {
        return one.modelProcessor < other.modelProcessor;
    });
    median.modelProcessor = middle->modelProcessor;
    return median;
}

struct EditTimes {
    EditTime first;
    EditTime median;
};

EditTimes Measure(CTextpane3& textpane, const TimedDocument* document, LONG line)
{
    const EditTime first = EnterTimes(textpane, document, line, 1).front();
    return {first, Median(EnterTimes(textpane, document, line, laterEdits))};
}

EditTimes MeasureBareControl(LONG line)
{
    CTextpane3 textpane;
    QWidget* window = textpane.CreateControl(nullptr);
    TextLanguageSetup::Apply(textpane, true);
    textpane.GetSourceDocument()->LoadFile(com::fromPath(ProgramFile()));
    window->resize(1200, 800);
    window->show();
    const EditTimes times = Measure(textpane, nullptr, line);
    delete window;
    return times;
}

EditTimes MeasureProgramDocument(benchmark::State& state, LONG line)
{
    // The document gets the frame's links as the program gives them: its model follows the text's edits only
    // while the program has a main window with an active view.
    const auto frame = std::make_shared<text_editing_testing::FakeFrame>();
    TimedDocument document(kelvane::FrameLinks::Of(frame));
    if (!document.OnOpenDocument(ProgramFile())) {
        state.SkipWithError("the program did not open");
        return {};
    }
    CKelvaneView view(kelvane::FrameLinks::Of(frame));
    frame->activeView = &view;
    frame->activeDocument = &document;
    document.platform::app::CDocument::AddView(&view);
    view.OnInitialUpdate();
    view.resize(1200, 800);
    view.show();
    const CLomar_Program& program = document.GetParser().GetProgram();
    const int modules = program.GetModuleCount();
    const EditTimes times = Measure(document.GetTextpane(), &document, line);
    if (modules < programLines / 1000 || program.GetModuleCount() != modules)
        state.SkipWithError("the model does not hold the program's modules");
    return times;
}

void BM_EnterNearStartOfMillionLines(benchmark::State& state)
{
    const LONG line = LineNearStart();
    platform::ScriptedPromptService prompts;
    for (auto _ : state) {
        const EditTimes floor = MeasureBareControl(line);
        const EditTimes edit = MeasureProgramDocument(state, line);
        if (!(edit.first.model > 0 && edit.median.model > 0))
            state.SkipWithError("the model did not follow the edits");
        state.SetIterationTime(edit.median.painted / 1000.0);
        state.counters["first_ms"] = edit.first.painted;
        state.counters["median_ms"] = edit.median.painted;
        state.counters["first_handled_ms"] = edit.first.handled;
        state.counters["median_handled_ms"] = edit.median.handled;
        state.counters["first_model_ms"] = edit.first.model;
        state.counters["median_model_ms"] = edit.median.model;
        state.counters["median_model_cpu_ms"] = edit.median.modelProcessor;
        state.counters["floor_first_ms"] = floor.first.painted;
        state.counters["floor_first_handled_ms"] = floor.first.handled;
        state.counters["floor_median_ms"] = floor.median.painted;
        state.counters["floor_median_handled_ms"] = floor.median.handled;
        state.counters["times_floor"] = edit.median.painted / floor.median.painted;
    }
}

} // namespace

BENCHMARK(BM_EnterNearStartOfMillionLines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kelvane_bench::Iterations(1));
