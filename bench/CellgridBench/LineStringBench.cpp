// A host handing the grid control a program line whose array holds 10,000 values, through SetLineString (both
// sheets filled, headings numbered, the window there), against the floor of splitting the same text at its
// commas into strings. The benchmark times its floor in the same run and reports the ratio as "vs_floor".

#include "Components/Controls/Cellgrid/control/CCellgridCtrl.h"

#include "bench/CellgridBench/BenchApplication.h"

#include "Platform/Com/ComObject.h"

#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int elementCount = 10000;

const std::u16string& arrayLine()
{
    static const std::u16string line = [] {
        std::u16string text = u"PERS num nValues{10000} := [";
        for (int element = 0; element < elementCount; ++element) {
            if (element > 0)
                text += u',';
            const std::string value = std::to_string(element) + ".25";
            text.append(value.begin(), value.end());
        }
        return text + u"];";
    }();
    return line;
}

void splitAtCommas(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
        parts.emplace_back(text, start, comma - start);
        start = comma + 1;
    }
    parts.emplace_back(text, start);
    benchmark::DoNotOptimize(parts.data());
}

void SetLineStringOfTenThousandValues(benchmark::State& state)
{
    cellgridbench::application();
    com::ComPtr<com::ComObject<cellgridcontrol::CCellgridCtrl>> control;
    com::ComObject<cellgridcontrol::CCellgridCtrl>::create(control);
    const std::unique_ptr<QWidget> window(control->widget(nullptr));
    window->resize(600, 400);
    const BSTR line(arrayLine());
    const std::string text = line.toUtf8();
    double controlSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        SHORT result = -1;
        control->SetLineString(line, &result);
        benchmark::DoNotOptimize(result);
        controlSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        splitAtCommas(text);
        floorSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["ms_per_line"] = controlSeconds * 1e3 / iterations;
    state.counters["floor_ms_per_line"] = floorSeconds * 1e3 / iterations;
    state.counters["vs_floor"] = floorSeconds > 0 ? controlSeconds / floorSeconds : 0;
}

} // namespace

BENCHMARK(SetLineStringOfTenThousandValues)->Unit(benchmark::kMillisecond);
