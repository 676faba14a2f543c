// A generated colour-change module of 1,000 routines with 100 changes each (about 100,000 lines): a full parse
// against its floor, splitting the same text into a vector of lines; one line resynchronised against its floor,
// the item that line makes parsed on its own.

#include "Shared/ColourChangeModel/CLomarParser.h"
#include "bench/SmokeRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

constexpr int routineCount = 1000;
constexpr int changesPerRoutine = 100;

std::u16string generatedText()
{
    std::u16string text = u"MODULE Generated\r\n";
    for (int routine = 0; routine < routineCount; ++routine) {
        const std::string number = std::to_string(routine);
        text += u"  PROC main" + std::u16string(number.begin(), number.end()) + u"()\r\n";
        for (int change = 0; change < changesPerRoutine; ++change)
            text += change % 2 == 0 ? u"    SetTMSignal \"doColourValve\",1,0.125;\r\n"
                                    : u"    SetTMSignal \"doColourValve\",0,0.25\\Wait;\r\n";
        text += u"  ENDPROC\r\n";
    }
    return text + u"ENDMODULE\r\n";
}

std::vector<std::u16string> splitLines(const std::u16string& text)
{
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find(u"\r\n"); end != std::u16string::npos; end = text.find(u"\r\n", start)) {
        lines.emplace_back(text, start, end - start);
        start = end + 2;
    }
    return lines;
}

class VectorHost : public kvcolourchange::CLomarParser {
public:
    explicit VectorHost(std::vector<std::u16string> lines) : lines(std::move(lines)) {}
    int GetLineCount() override { return static_cast<int>(lines.size()); }
    std::u16string GetLine(int line) override { return lines[static_cast<std::size_t>(line)]; }
    void ShowProgress(int) override {}
    void UpdateViews(int, kvcolourchange::CHint*) override {}
    void NotifyItem(int, int, kvcolourchange::CLomar_Item*, const std::u16string&) override {}
    void EndWaitCursor() override {}
    void BeginWaitCursor() override {}

    std::vector<std::u16string> lines;
};

const std::u16string& text()
{
    static const std::u16string generated = generatedText();
    return generated;
}

double floorSeconds()
{
    double best = 1e9;
    for (int round = 0; round < 10; ++round) {
        const auto start = std::chrono::steady_clock::now();
        auto lines = splitLines(text());
        benchmark::DoNotOptimize(lines.data());
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void ReadLinesFloor(benchmark::State& state)
{
    benchmark::DoNotOptimize(splitLines(text()).size());
    for (auto _ : state) {
        auto lines = splitLines(text());
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(ReadLinesFloor)->Unit(benchmark::kMillisecond)->MinTime(kelvane_bench::MinTime(1.0));

void ParseAll(benchmark::State& state)
{
    VectorHost host(splitLines(text()));
    // The first parse takes its memory from the system; the measured ones reuse what the one before freed, as
    // the floor's rounds do.
    host.ParseAll(0);
    // Best rounds against best rounds: on a shared machine the means carry other programs' load.
    double bestParse = 1e9;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        host.ParseAll(0);
        benchmark::DoNotOptimize(host.GetProgram().GetModuleCount());
        bestParse = std::min(bestParse, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    const double floor = floorSeconds();
    state.counters["lines"] = static_cast<double>(host.lines.size());
    state.counters["best_ms"] = bestParse * 1e3;
    state.counters["floor_ms"] = floor * 1e3;
    state.counters["times_floor"] = bestParse / floor;
}
BENCHMARK(ParseAll)->Unit(benchmark::kMillisecond)->MinTime(kelvane_bench::MinTime(1.0));

// The middle routine's middle change, turned back and forth between its two values.
void ResyncLine(benchmark::State& state)
{
    VectorHost host(splitLines(text()));
    host.ParseAll(0);
    const int line = 1 + (routineCount / 2) * (changesPerRoutine + 2) + 1 + changesPerRoutine / 2;
    const std::u16string texts[] = {u"    SetTMSignal \"doColourValve\",0,0.5;",
                                    u"    SetTMSignal \"doColourValve\",1,0.125;"};
    int turn = 0;
    for (auto _ : state) {
        host.lines[static_cast<std::size_t>(line)] = texts[turn++ % 2];
        host.ResyncLine(line, 0);
    }
}
BENCHMARK(ResyncLine)->Unit(benchmark::kMicrosecond);

void ResyncLineFloor(benchmark::State& state)
{
    VectorHost host({});
    const std::u16string change = u"    SetTMSignal \"doColourValve\",0,0.5;";
    for (auto _ : state)
        benchmark::DoNotOptimize(host.ParseLine(change, 0));
}
BENCHMARK(ResyncLineFloor)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
