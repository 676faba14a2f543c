// The Check Syntax command on a 100,000-line program against its floor: the compiler library's CheckSyntax
// called directly on the same text, measured in the same iteration (counter "times_floor", bound 1.3). The
// command runs in a program document with its text control, reporting into a main frame that keeps the records.

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/document/SyntaxCheckWorkFolder.h"
#include "Applications/Kelvane/document/tests/RecordingFrame.h"
#include "Platform/App/CWinApp.h"
#include "Platform/Testing/BuildFolders.h"
#include "Shared/Testing/BenchProgram.h"
#include "bench/SmokeRun.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>

namespace {

const int checkedProgramLines = kelvane_bench::CaseSize(100'000, 1'000);

std::filesystem::path WriteProgram()
{
    setenv("KELVANE_REGISTRY", testing_support::BuildFolders::inBuild(KELVANE_BUILD_REGISTRY).c_str(), 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kelvane-check-bench-" + std::to_string(getpid()) + ".prg");
    std::ofstream out(path, std::ios::binary);
    for (const std::string& line : bench_program::Lines(checkedProgramLines))
        out << line << "\r\n";
    return path;
}

// The library as the command finds it, called without the document around it, in the work folder the command
// prepares: the program folder holds no Temp folder of its own, and a check there failed at once on its log.
class DirectChecker {
public:
    DirectChecker()
        : m_handle(dlopen((testing_support::BuildFolders::programFolder() + "/libVq7SynChk.so").c_str(), RTLD_NOW | RTLD_LOCAL))
        , m_workFolder(kelvane::SyntaxCheckWorkFolder::Prepare(testing_support::BuildFolders::programFolder()).string())
    {
    }
    ~DirectChecker() { dlclose(m_handle); }

    int Check(const std::string& file) const
    {
        auto setProgramPath = reinterpret_cast<int (*)(const char*)>(dlsym(m_handle, "SetProgramPath"));
        auto checkSyntax = reinterpret_cast<int (*)(const char*)>(dlsym(m_handle, "CheckSyntax"));
        setProgramPath(m_workFolder.c_str());
        return checkSyntax(file.c_str());
    }

private:
    void* m_handle;
    std::string m_workFolder;
};

double SecondsSinceCheckStart(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_CheckSyntaxCommand(benchmark::State& state)
{
    const std::filesystem::path program = WriteProgram();
    platform::app::CWinApp app("KelvaneBench");
    const auto frame = std::make_shared<kelvane_testing::RecordingFrame>();
    kelvane::CKelvaneDoc document{kelvane::FrameLinks::Of(frame)};
    document.OnOpenDocument(program.string());
    document.SetPathName(program.string(), false);
    const DirectChecker direct;
    double commandSeconds = 0;
    double floorSeconds = 0;
    int errors = 0;
    // Each starts from a trimmed heap, so that neither reuses the pages the other has just freed.
    for (auto _ : state) {
        malloc_trim(0);
        auto start = std::chrono::steady_clock::now();
        errors = document.CheckSyntaxOfProgram(false);
        const double command = SecondsSinceCheckStart(start);
        malloc_trim(0);
        start = std::chrono::steady_clock::now();
        const int directStatus = direct.Check(program.string());
        const double floor = SecondsSinceCheckStart(start);
        if (directStatus != 0) {
            state.SkipWithError("the direct check does not end cleanly");
            break;
        }
        state.SetIterationTime(command);
        commandSeconds += command;
        floorSeconds += floor;
    }
    state.counters["errors"] = errors;
    state.counters["records"] = static_cast<double>(frame->records.size());
    state.counters["times_floor"] = commandSeconds / floorSeconds;
    std::filesystem::remove(program);
}

BENCHMARK(BM_CheckSyntaxCommand)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kelvane_bench::Iterations(3));

} // namespace
