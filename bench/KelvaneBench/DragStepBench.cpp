// One drag step of a selected target in a 20,000-move program, the user's path from the pointer motion to the
// text: the target moved by the jog search, the parser told, the scene's movement rebuilt, then the movement's
// line rewritten as the release does (counter "times_floor"). Its floor, measured in the same iteration, replaces
// that one line in the text control of a program of the same size. On 8 cores at load 19, three runs of about
// 7,000 steps each gave 17-29x (median 24x): the floor is 3-7 us, so the ratio is the step's own 100-160 us of jog
// search and movement nodes rebuilt, not the text, and it scatters with the load; the step stays below a hundredth
// of a 16 ms frame.

#include "Applications/Kelvane/scene/TargetDrag.h"
#include "Applications/Kelvane/scene/tests/TestSceneDocument.h"
#include "Applications/Kelvane/shell/tests/TextEditingDoubles.h"
#include "Platform/Com/BstrPath.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "bench/KelvaneBench/ProgramFiles.h"
#include "bench/SmokeRun.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace kelvane;

const int moveCount = kelvane_bench::CaseSize(20'000, 200);

std::vector<std::string> PaintProgram()
{
    std::vector<std::string> lines = {"MODULE Big", "  PROC Path()"};
    for (int index = 0; index < moveCount; ++index)
        lines.push_back("    PaintL [[" + std::to_string(index % 1000) + "," + std::to_string(index / 1000 * 5) +
                        ",500],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]],v500,z10,tool0;");
    lines.push_back("  ENDPROC");
    lines.push_back("ENDMODULE");
    return lines;
}

void BM_DragStepOfASelectedTarget(benchmark::State& state)
{
    const std::filesystem::path& file = kelvane_bench::ProgramFile(moveCount + 4);
    text_editing_testing::FakeDocument textDocument;
    const auto source = textDocument.textpane.GetSourceDocument();
    source->LoadFile(com::fromPath(file));
    scene_test::TestSceneDocument document(PaintProgram());
    document.m_bTextFollowsModel = true;
    document.ParseAll(HintOrigin::document);
    document.RebuildProgramNode();
    const int movement = moveCount / 2;
    document.m_SelectionList.Add({"Big", "Path", movement, 0});
    // One pixel per millimetre seen from above.
    const TargetDrag::Context context{document, [](const kvmath::CVector3& point) {
                                          return SbVec2s(short(std::lround(point.GetX())), short(std::lround(point.GetY())));
                                      },
                                      JogMode()};
    const LONG textLine = movement + 2;
    short pointer = 0;
    double dragSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        pointer = short((pointer + 37) % 900);
        auto start = std::chrono::steady_clock::now();
        LONG length = 0;
        source->GetLineLength(textLine, &length);
        source->ReplaceText(0, textLine, length, textLine, BSTR::fromAnsi(document.GetLine(movement + 2)));
        const std::chrono::duration<double> floor = std::chrono::steady_clock::now() - start;
        start = std::chrono::steady_clock::now();
        CLomar_Move* move = document.GetProgram().GetRoutineMoveAt("Path", movement);
        TargetDrag::DragTarget(context, *move, SbVec2s(pointer, 0), 0);
        move->UpdatePointText();
        document.NotifyModify(move->GetLine(), HintOrigin::itemEdit);
        const std::chrono::duration<double> drag = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(drag.count());
        dragSeconds += drag.count();
        floorSeconds += floor.count();
    }
    state.counters["floor_ms"] = floorSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["times_floor"] = dragSeconds / floorSeconds;
}

} // namespace

BENCHMARK(BM_DragStepOfASelectedTarget)->UseManualTime()->Unit(benchmark::kMicrosecond);
