// Edits of an instruction keep what its model does not hold, colour-change distances keep their
// unit, and degenerate moves give no infinite or undefined numbers.
#include "Shared/LomarModel/CLomar_MoveL.h"
#include "Shared/LomarModel/CLomar_PaintL.h"
#include "Shared/LomarModel/CLomar_ProceedCC.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/CLomar_SetBrush.h"
#include "Shared/LomarModel/LomarRoutinePath.h"
#include "Shared/LomarModel/tests/LomarTestPrograms.h"

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

using namespace kelvane;
using model_testing::ModelTextHost;
using model_testing::ParsedProgram;
using model_testing::RobtargetLine;
using model_testing::TargetAt;

namespace {

// A source line, the edit made on the instruction read from it, and the full statement expected
// afterwards.
struct KeepCase {
    std::string line;
    std::function<void(CLomar_Instruction&)> edit;
    std::string statement;
};

// Looks at the position only; an undefined number in the orientation would not be noticed here.
bool IsFinite(const CLomarRobtarget& target)
{
    return std::isfinite(target.GetTrans().GetXValue()) && std::isfinite(target.GetTrans().GetYValue())
           && std::isfinite(target.GetTrans().GetZValue());
}

} // namespace

TEST(LomarEditKeepsText, ArgumentsAndCommentsTheModelDoesNotHoldSurviveAnEdit)
{
    // Builds an edit that sets the speed. The inner lambda holds the text by value because the
    // argument is gone by the time the edit runs.
    const auto speed = [](const std::string& value) {
        return [value](CLomar_Instruction& instruction) { dynamic_cast<CLomar_Move&>(instruction).SetSpeed(value); };
    };
    // Each line carries something besides the edited argument: optional arguments, switches ahead
    // of the point, or a comment behind the semicolon. These must come back in their old places,
    // while blanks behind commas may go. With v500\V:=900 only v500 is replaced. The SingArea case
    // makes no edit and checks the writing alone.
    const std::vector<KeepCase> cases = {
        {"    MoveL p10\\ID:=id1, v500, z80\\Inpos:=inpos50, tool0; ! approach", speed("v200"),
         "MoveL p10\\ID:=id1,v200,z80\\Inpos:=inpos50,tool0; ! approach"},
        {"PaintLCSync p10,v800\\E1:=ev1,z10,tGun\\WObj:=wobj1\\Wait;", speed("v600"),
         "PaintLCSync p10,v600\\E1:=ev1,z10,tGun\\WObj:=wobj1\\Wait;"},
        {"MoveL \\Conc,p10,v500\\V:=900,z80,tool0\\WObj:=wobj1\\Corr\\Extra;", speed("v100"),
         "MoveL \\Conc,p10,v100\\V:=900,z80,tool0\\WObj:=wobj1\\Corr\\Extra;"},
        {"MoveJ \\Flag,p10,v500,z80,tool0;", speed("v100"), "MoveJ \\Flag,p10,v100,z80,tool0;"},
        {"MoveL \\Flag\\Conc,p10,v500,z80,tool0;", speed("v100"), "MoveL \\Flag\\Conc,p10,v100,z80,tool0;"},
        {"SetBrush 5\\X:=100\\Sync;",
         [](CLomar_Instruction& instruction) {
             auto& setBrush = dynamic_cast<CLomar_SetBrush&>(instruction);
             setBrush.SetBrushNumber(7);
             // The setter changes the number held; UpdateArguments then carries it into the
             // argument texts from which the statement is written.
             setBrush.UpdateArguments();
         },
         "SetBrush 7\\X:=100\\Sync;"},
        {"SingArea \\Wrist\\Extra;", [](CLomar_Instruction&) {}, "SingArea  \\Wrist\\Extra;"},
    };
    ModelTextHost host;
    for (const KeepCase& item : cases) {
        std::unique_ptr<CLomar_Item> parsed = host.ParseLine(item.line, 0);
        auto* instruction = dynamic_cast<CLomar_Instruction*>(parsed.get());
        ASSERT_NE(instruction, nullptr) << item.line;
        item.edit(*instruction);
        EXPECT_EQ(instruction->FormatStatement(), item.statement) << item.line;
        // Reading the written statement and writing it once more must change nothing, otherwise
        // each further edit could alter the line again.
        std::unique_ptr<CLomar_Item> reread = host.ParseLine(instruction->FormatStatement(), 0);
        EXPECT_EQ(dynamic_cast<CLomar_Instruction&>(*reread).FormatStatement(), item.statement);
    }
}

// A move's speed, zone, tool and work object each keep their text while the others grow, shrink or empty, and
// the statement written from them reads back as the same move.
TEST(LomarEditKeepsText, EachFieldOfAMoveKeepsItsTextWhileTheOthersChange)
{
    struct Fields {
        std::string speed;
        std::string zone;
        std::string tool;
        std::string wobj;
    };
    // 301 characters, far longer than the text it replaces, so a field that grows would show if it
    // ran into its neighbours.
    const std::string longZone = "z" + std::string(300, '9');
    // The edits build on each other: all act on one move, and each entry lists all four fields as
    // they stand after its edit. A new step in the middle therefore changes the expectations of
    // the steps behind it.
    const std::pair<std::function<void(CLomar_Move&)>, Fields> steps[] = {
        {[](CLomar_Move&) {}, {"v500", "z80", "tool0", "wobj1"}},
        {[&longZone](CLomar_Move& move) { move.SetZone(longZone); }, {"v500", longZone, "tool0", "wobj1"}},
        {[](CLomar_Move& move) { move.SetSpeed("vFastestOfAllSpeeds"); },
         {"vFastestOfAllSpeeds", longZone, "tool0", "wobj1"}},
        {[](CLomar_Move& move) { move.SetTool("t"); }, {"vFastestOfAllSpeeds", longZone, "t", "wobj1"}},
        {[](CLomar_Move& move) { move.SetWObj(""); }, {"vFastestOfAllSpeeds", longZone, "t", ""}},
        {[](CLomar_Move& move) { move.SetZone("fine"); }, {"vFastestOfAllSpeeds", "fine", "t", ""}},
        {[](CLomar_Move& move) { move.SetWObj("wobjConveyor"); }, {"vFastestOfAllSpeeds", "fine", "t", "wobjConveyor"}},
        {[](CLomar_Move& move) { move.SetSpeed("v5"); }, {"v5", "fine", "t", "wobjConveyor"}},
    };
    ModelTextHost host;
    std::unique_ptr<CLomar_Item> parsed = host.ParseLine("  MoveL p10,v500,z80,tool0\\WObj:=wobj1;", 0);
    auto& move = dynamic_cast<CLomar_Move&>(*parsed);
    int step = 0;
    for (const auto& [edit, expected] : steps) {
        edit(move);
        std::unique_ptr<CLomar_Item> reread = host.ParseLine(move.FormatStatement(), 0);
        const CLomar_Move* read = dynamic_cast<const CLomar_Move*>(reread.get());
        // Checks the edited move and the one read back from its statement alike. The second
        // pointer is null if the statement no longer reads as a move, which the assertion reports
        // before the fields are used.
        for (const CLomar_Move* fields : {static_cast<const CLomar_Move*>(&move), read}) {
            ASSERT_NE(fields, nullptr) << step;
            EXPECT_EQ(fields->GetSpeed(), expected.speed) << step;
            EXPECT_EQ(fields->GetZone(), expected.zone) << step;
            EXPECT_EQ(fields->GetTool(), expected.tool) << step;
            // An empty work object must also read back as empty once the statement has been
            // written without it.
            EXPECT_EQ(fields->GetWObj(), expected.wobj) << step;
            EXPECT_EQ(fields->GetToPointText(), "p10") << step;
        }
        ++step;
    }
}

TEST(LomarEditKeepsText, ColourChangeDistancesAreReadAndWrittenInMetres)
{
    ModelTextHost host;
    std::unique_ptr<CLomar_Item> parsed = host.ParseLine("    ProceedCC 0.35;", 0);
    auto& distance = dynamic_cast<CLomar_ProceedCC&>(*parsed);
    // The held distance is 1000 times the number in the text: 0.35 is read as 350, and 1250 is
    // written as 1.25.
    EXPECT_DOUBLE_EQ(distance.GetDistance(), 350);
    EXPECT_EQ(distance.Format(), "ProceedCC 0.35");
    distance.SetDistance(1250);
    distance.UpdateArguments();
    EXPECT_EQ(distance.Format(), "ProceedCC 1.25");
    EXPECT_EQ(distance.GetArgument(0), "1.25");
}

TEST(LomarEditKeepsText, ZeroLengthAndPerpendicularMovesGiveNoUndefinedNumbers)
{
    auto host = ParsedProgram({RobtargetLine("p0", 0, 0, 0), RobtargetLine("p10", 0, 100, 0)},
                              {"MoveL p0,v500,z10,tool0;", "MoveL p0,v500,z10,tool0;", "SetBrush 2\\X:=50;",
                               "PaintL p10,v500\\E1:=[0,0,3]\\E2:=[0,50,3],z10,tGun;",
                               "PaintL p10,v500\\E1:=[1,50,3],z10,tGun;"});
    const CLomar_Program& program = host->GetProgram();
    const CLomar_Routine& routine = *program.FindRoutine("path");
    const CLomarRobtarget origin = TargetAt(0, 0, 0);
    // The second move goes from p0 to p0, so its length is zero and dividing by it to get a
    // direction would give undefined numbers. The point expected is the start itself.
    const CLomarRobtarget stillPoint = routine.GetMoveAt(1)->GetPointAtDistance(program, &origin, 0);
    EXPECT_TRUE(IsFinite(stillPoint));
    EXPECT_EQ(stillPoint.Format(), TargetAt(0, 0, 0).Format());

    // The first paint move runs along Y, its events and the SetBrush before it trigger along X; the
    // second paint move does not move at all.
    const CLomarRobtarget end = TargetAt(0, 100, 0);
    // Pairs of move number and event slot. SetBrush is not counted among the moves, so 2 is the
    // first PaintL with its two events and 3 is the second PaintL with one.
    const std::pair<int, int> events[] = {{2, 0}, {2, 1}, {3, 0}};
    for (const auto& [move, slot] : events) {
        auto& paint = dynamic_cast<CLomar_PaintL&>(*routine.GetMoveAt(move));
        // Move 2 starts at the origin and runs to p10. Move 3 starts where move 2 ended, at p10,
        // and so has no length.
        const kvmath::CVector3 point = paint.GetEventPointAt(program, slot, move == 2 ? origin : end);
        EXPECT_TRUE(std::isfinite(point.GetX()) && std::isfinite(point.GetY()) && std::isfinite(point.GetZ()))
            << move << " " << slot;
    }
    // The path stays at X = 0 and never comes to the SetBrush position X = 50, so no line is
    // generated for it.
    const std::string lines = LomarRoutinePath(routine).GenerateSetBrushLines(program, 0, 1000);
    EXPECT_EQ(lines, "");
}
