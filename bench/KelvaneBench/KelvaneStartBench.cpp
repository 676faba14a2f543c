// The start-up of the main program, from InitInstance to the shown main window (offscreen), beside its
// floor: showing a bare main window with an MDI area. The start-up runs in a registry store of its own, with
// the components of the program's main window registered; the prompts would record any message, and none is
// expected.

#include "Applications/Kelvane/shell/CKelvaneApp.h"
#include "Platform/App/CMDIFrameWnd.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "bench/KelvaneBench/MainProgramRun.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

const std::filesystem::path builtProgramFolder = testing_support::BuildFolders::programFolder();

void BM_ShowMainWindowFloor(benchmark::State& state)
{
    for (auto _ : state) {
        auto window = std::make_unique<QMainWindow>();
        window->setCentralWidget(new QMdiArea);
        window->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window->isVisible());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

void BM_InitInstanceToShownMainWindow(benchmark::State& state)
{
    testing_support::TemporaryRegistryStore store;
    kelvane_bench::RegisterComponents(kelvane_bench::programWindowLibraries);
    platform::ScriptedPromptService prompts;
    for (auto _ : state) {
        // Made and ended outside the timing: only the start-up counts.
        state.PauseTiming();
        auto app = std::make_unique<kelvane::CKelvaneApp>();
        app->SetArguments({(builtProgramFolder / "Kelvane").string()});
        state.ResumeTiming();
        if (!app->InitInstance())
            state.SkipWithError("the start-up failed");
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(app->m_pMainWnd->isVisible());
        state.PauseTiming();
        app->ExitInstance();
        app.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_ShowMainWindowFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InitInstanceToShownMainWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    // As the program's own: the documents ask through it (a wait cursor, a question); a prompt that comes
    // unasked fails the benchmark that raised it.
    platform::ScriptedPromptService prompts;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
