// Change Workobject on a program of 20,000 moves to declared targets: every target re-expressed in the other
// work object, every move renamed, each change written into its line of the text control as the text view
// does, and the whole text parsed again. Its floor, measured in the same iteration, is that last full parse
// alone (counter "times_parse"). On 8 cores at load 19, three runs of four exchanges gave 4.8-6.1x (median 6.0x,
// 0.55-0.64 s against a parse of 0.09-0.12 s): the 40,000 changed lines are each written into the text control and
// read back, which one parse of the whole text does not do. The iterations exchange back and forth between wobj0
// and w1. The program's main makes the QApplication.

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Platform/App/CView.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Ui/ScriptedPromptService.h"
#include "Shared/LomarModel/CHint.h"
#include "Shared/LomarModel/CLomar_Data.h"
#include "Shared/LomarModel/CLomar_Instruction.h"
#include "bench/SmokeRun.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

const int exchangedMoveCount = kelvane_bench::CaseSize(20'000, 200);
constexpr int movesPerRoutine = 100;

std::filesystem::path WriteExchangeProgram()
{
    setenv("KELVANE_REGISTRY", testing_support::BuildFolders::inBuild(KELVANE_BUILD_REGISTRY).c_str(), 0);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("kelvane-wobj-bench-" + std::to_string(getpid()) + ".prg");
    std::ofstream out(path, std::ios::binary);
    out << "MODULE Big\r\n"
        << "  PERS wobjdata w1:=[FALSE,TRUE,\"\",[[100,200,0],[0.707107,0,0,0.707107]],[[10,0,0],[1,0,0,0]]];\r\n";
    for (int point = 1; point <= exchangedMoveCount; ++point)
        out << "  CONST robtarget p" << point << ":=[[" << point % 1000 << ".5,200,-300.25],[1,0,0,0],[0,0,0,0],"
            << "[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];\r\n";
    for (int move = 0; move < exchangedMoveCount; ++move) {
        if (move % movesPerRoutine == 0)
            out << "  PROC Path" << move / movesPerRoutine << "()\r\n";
        out << "    MoveL p" << move + 1 << ",v500,z10,tool0;\r\n";
        if (move % movesPerRoutine == movesPerRoutine - 1)
            out << "  ENDPROC\r\n";
    }
    out << "ENDMODULE\r\n";
    return path;
}

// Writes each changed item into its line, as the program's text view does with a modify hint.
class TextWritingView : public platform::app::CView {
public:
    explicit TextWritingView(kelvane::CKelvaneDoc& document) : m_document(document) {}

    void OnUpdate(platform::app::CView*, long hintNumber, platform::app::CObject* object) override
    {
        auto* hint = dynamic_cast<kelvane::CHint*>(object);
        if (!hint || hintNumber != kelvane::CHint::kModify || hint->GetOrigin() == kelvane::HintOrigin::text)
            return;
        kelvane::CLomar_Item* item = m_document.GetProgram().FindItemByLine(hint->GetFirstLine());
        if (auto* instruction = dynamic_cast<kelvane::CLomar_Instruction*>(item))
            m_document.ReplaceProgramLine(hint->GetFirstLine(), "    " + instruction->Format() + ";");
        else if (auto* data = dynamic_cast<kelvane::CLomar_Data*>(item))
            m_document.ReplaceProgramLine(hint->GetFirstLine(), "  " + data->Format() + ";");
    }

private:
    kelvane::CKelvaneDoc& m_document;
};

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ChangeWorkobjectOfTwentyThousandMoves(benchmark::State& state)
{
    const std::filesystem::path file = WriteExchangeProgram();
    // The wait cursor of the full parse; no message is expected.
    platform::ScriptedPromptService prompts;
    kelvane::CKelvaneDoc document;
    TextWritingView view(document);
    document.CDocument::AddView(&view);
    if (!document.OnOpenDocument(file.string()))
        state.SkipWithError("the program did not open");
    double exchangeSeconds = 0;
    double parseSeconds = 0;
    bool toW1 = true;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        document.GetTargetExchange().ExchangeWorkObject(toW1 ? "wobj0" : "w1", toW1 ? "w1" : "wobj0");
        const double exchange = SecondsSince(start);
        start = std::chrono::steady_clock::now();
        document.ParseAll(kelvane::HintOrigin::document);
        const double parse = SecondsSince(start);
        state.SetIterationTime(exchange);
        exchangeSeconds += exchange;
        parseSeconds += parse;
        toW1 = !toW1;
    }
    document.CDocument::RemoveView(&view);
    std::filesystem::remove(file);
    if (!prompts.faults().empty())
        state.SkipWithError(prompts.faults().front().c_str());
    state.counters["parse_ms"] = parseSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["times_parse"] = exchangeSeconds / parseSeconds;
}

} // namespace

BENCHMARK(BM_ChangeWorkobjectOfTwentyThousandMoves)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kelvane_bench::Iterations(4));
