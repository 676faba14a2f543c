// Painting the colour-change chart of a routine of 5,000 changes over 20 signals, scrolled to its middle, into
// an image of 1600 x 240 pixels, against the floor of filling the same image with one colour per cell. The
// benchmark times its floor in the same run and reports the ratio as "vs_floor"; the chart must stay within 20
// times its floor.

#include "Components/Controls/TorvoColorChange/CIODiagramWnd.h"
#include "bench/SmokeRun.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using torvocolorchange::CIODiagramWnd;

constexpr int signalCount = 20;
constexpr int changeCount = 5000;
constexpr int boxSize = 12;
const QSize imageSize(1600, signalCount * boxSize);

QGuiApplication& application()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "TorvoColorChangeBench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

// Every 50 ms one signal in turn switches, set and reset by turns, as digital outputs do.
const CIODiagramWnd::ChartState& chart()
{
    static const CIODiagramWnd::ChartState state = [] {
        CIODiagramWnd::ChartState built;
        for (int signal = 0; signal < signalCount; ++signal) {
            const std::string number = std::to_string(signal);
            built.rows.push_back(u"doSignal" + std::u16string(number.begin(), number.end()));
            built.types.push_back(u"DO");
        }
        for (int change = 0; change < changeCount; ++change)
            built.changes.push_back({change * 50LL, built.rows[change % signalCount],
                                     (change / signalCount) % 2 == 0 ? u"1" : u"0"});
        built.hasRoutine = true;
        built.sequenceLength = (changeCount - 1) * 50LL;
        built.grid = 50.0;
        built.boxSize = boxSize;
        built.firstColumn = changeCount / 2;
        return built;
    }();
    return state;
}

void fillCells(QImage& image)
{
    QPainter painter(&image);
    for (int row = 0; row < signalCount; ++row)
        for (int column = 0; column * boxSize < image.width(); ++column)
            painter.fillRect(column * boxSize, row * boxSize, boxSize, boxSize,
                             (row + column) % 2 == 0 ? Qt::black : Qt::white);
}

void PaintChart(benchmark::State& state)
{
    application();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(CIODiagramWnd::Render(chart(), imageSize));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    double floorSeconds = 0;
    for (benchmark::IterationCount pass = 0; pass < state.iterations(); ++pass) {
        const auto start = std::chrono::steady_clock::now();
        QImage image(imageSize, QImage::Format_RGB32);
        fillCells(image);
        benchmark::DoNotOptimize(image);
        floorSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double passes = static_cast<double>(state.iterations());
    state.counters["ms_per_pass"] = seconds * 1e3 / passes;
    state.counters["floor_ms_per_pass"] = floorSeconds * 1e3 / passes;
    state.counters["vs_floor"] = floorSeconds > 0 ? seconds / floorSeconds : 0;
}

} // namespace

// Half a second of paints also in a whole run: the first paint of a process also loads the fonts, 9 ms where the
// paints after it take 1.4 ms, which alone took a whole run's one paint to 20x its floor at load 55.
BENCHMARK(PaintChart)->Unit(benchmark::kMillisecond)->MinTime(kelvane_bench::MinTime(0.5));
BENCHMARK_MAIN();
