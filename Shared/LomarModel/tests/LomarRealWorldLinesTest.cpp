// Lines as integrators write them: moves to computed targets, strings holding ; , [ (, settings with
// variables, declarations with comments. Each reads into the right item and is written back byte for
// byte; a line the model could not write back as it is makes no item.
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_Robtarget.h"
#include "Shared/LomarModel/CLomar_SetCCStart.h"
#include "Shared/LomarModel/CLomar_VelSet.h"
#include "Shared/LomarModel/CLomar_WaitSensor.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarParseResult.h"
#include "Shared/LomarModel/tests/LomarTestPrograms.h"

#include <random>
#include <typeinfo>

#include <gtest/gtest.h>

using namespace kelvane;
using model_testing::ModelTextHost;

namespace {

// Numbers are spelled as the model writes them, 9E+09 included, so that an edited declaration can
// be compared as text. The closing semicolon is left to the tests, which add their own line ends.
const std::string kP11 =
    "CONST robtarget p11:=[[100,200.5,-3],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]";

// An instruction is known by its keyword, such as MoveL, a declaration by the name it declares,
// such as p11. The cast picks the GetName of CLomar_Instruction.
std::string Name(const CLomar_Item& item)
{
    const auto* instruction = dynamic_cast<const CLomar_Instruction*>(&item);
    return instruction != nullptr ? instruction->GetName() : item.GetName();
}

// Gives the statement with its semicolon and trailing comment, which is what the round trips
// compare. It takes instructions and data only.
std::string Statement(const CLomar_Item& item)
{
    if (const auto* instruction = dynamic_cast<const CLomar_Instruction*>(&item))
        return instruction->FormatStatement();
    // A cast to a reference throws std::bad_cast for an item that is neither, so a wrong item
    // fails the test instead of yielding an empty text.
    return dynamic_cast<CLomar_Data&>(const_cast<CLomar_Item&>(item)).FormatStatement();
}

} // namespace

TEST(LomarRealWorldLines, ReadIntoTheRightItemAndWrittenBackByteForByte)
{
    struct Case {
        std::string line;
        std::string name;
        std::string target; // the move's target text; empty for other items
    };
    // Commas, brackets and semicolons inside a call or a string must not split the line: in
    // StrLen("a,b);") they belong to the string. In the Msg case the string ends in an escaped
    // backslash, so the quote after it does close the string. For MoveC the target is the second
    // point, not the one passed through.
    const Case cases[] = {
        {"MoveL Offs(p10,0,0,10),v800,z0,tool0\\WObj:=wobj1;", "MoveL", "Offs(p10,0,0,10)"},
        {"MoveL RelTool(p10,0,0,-100\\Rz:=45),v100,fine,tool0;", "MoveL", "RelTool(p10,0,0,-100\\Rz:=45)"},
        {"MoveJ Offs(RelTool(p10, 0, 0, 10\\Rx:=5),0,0,StrLen(\"a,b);\")),v1000,z50,tool0\\WObj:=wobj1; ! nested",
         "MoveJ", "Offs(RelTool(p10, 0, 0, 10\\Rx:=5),0,0,StrLen(\"a,b);\"))"},
        {"MoveC Offs(p10,0,10,0),Offs(p10,10,0,0),v100,z1,tool0;", "MoveC", "Offs(p10,10,0,0)"},
        {"PaintL Offs(p20,0,-5,0),v300\\E1:=ev1,z5,gun1;", "PaintL", "Offs(p20,0,-5,0)"},
        {"MoveL p10,v100,fine,tool0\\Msg:=\"x, [y; (z\\\\\"; ! string", "MoveL", "p10"},
        {"VelSet n_Override,n_MaxTCP;", "VelSet", ""},
        {"AccSet 50.0,ramp; ! slow start", "AccSet", ""},
        {"WaitWObj wobj1\\RelDist:=dist;", "WaitWObj", ""},
        {"SetBrush nBrush\\X:=xStart\\App:=nApp;", "SetBrush", ""},
        {kP11 + ";  ! after lunch", "p11", ""},
    };
    ModelTextHost host;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The indent is added for reading only; the statement compared below comes back without
        // it.
        const std::unique_ptr<CLomar_Item> item = host.ParseLine("    " + c.line, 0);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(Name(*item), c.name);
        EXPECT_EQ(Statement(*item), c.line);
        // An item that is no move must have an empty target in its case, so a move line read as
        // something else fails here.
        if (const auto* move = dynamic_cast<const CLomar_Move*>(item.get()))
            EXPECT_EQ(move->GetToPointText(), c.target);
        else
            EXPECT_EQ("", c.target);
    }
}

// The open bracket would swallow zone and tool; the nameless option would become "\\X" and change
// again at the next read.
TEST(LomarRealWorldLines, LinesThatWouldNotReadBackAreRefused)
{
    ModelTextHost host;
    // The third line never closes the bracket of Offs, and in the fourth the open string takes in
    // the semicolon.
    for (const char* line : {"PaintL p20, v300, z5, gun1\\E1:=[0,123.5;", "SetBrush 3 \\:X:=1200;",
                             "MoveL Offs(p10,0,0,10,v800,z0,tool0;", "MoveL p10,v100,fine,tool0\\Msg:=\"open;"}) {
        EXPECT_EQ(host.ParseLine(line, 0), nullptr) << line;
    }
}

TEST(LomarRealWorldLines, EditedItemsKeepTheirCommentsAndSetNumbersReplaceVariables)
{
    CLomar_Robtarget declaration;
    ASSERT_EQ(declaration.ParseString(kP11 + ";  ! after lunch"), LomarParseResult::kRead);
    // Only X changes, from 100 to 150. The other numbers, the comment and the two blanks before it
    // have to survive the edit.
    declaration.GetValue().OffsetTrans(50, 0, 0);
    EXPECT_EQ(declaration.FormatStatement(),
              "CONST robtarget p11:=[[150,200.5,-3],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]];  ! after lunch");

    CLomar_VelSet velSet;
    ASSERT_EQ(velSet.ParseString("VelSet n_Override,n_MaxTCP; ! set by the cell"), LomarParseResult::kRead);
    // Setting the values replaces both variable names by numbers, while the comment stays.
    velSet.SetValues(50, 800);
    EXPECT_EQ(velSet.FormatStatement(), "VelSet 50,800; ! set by the cell");

    CLomar_SetCCStart setCCStart;
    ASSERT_EQ(setCCStart.ParseString("SetCCStart ccDist;"), LomarParseResult::kRead);
    EXPECT_EQ(setCCStart.FormatStatement(), "SetCCStart ccDist;");

    CLomar_WaitSensor waitSensor;
    ASSERT_EQ(waitSensor.ParseString("WaitSensor CSync\\RelDist:=d0\\PredTime:=pt;"), LomarParseResult::kRead);
    EXPECT_EQ(waitSensor.FormatStatement(), "WaitSensor CSync\\RelDist:=d0\\PredTime:=pt;");
    // A distance of 0 drops the \RelDist option altogether, and the number set for PredTime takes
    // the place of the variable pt.
    waitSensor.SetRelDist(0);
    waitSensor.SetPredTime(0.025);
    EXPECT_EQ(waitSensor.FormatStatement(), "WaitSensor CSync\\PredTime:=0.025;");
}

// Lines put together from pieces of real instructions and declarations: whatever the model makes of
// a line, the line it writes reads back into an item of the same class that writes the same line.
TEST(LomarRealWorldLines, EveryLineTheModelWritesReadsBackTheSame)
{
    const std::vector<std::string> keywords = {
        "MoveL ",  "MoveJ ",    "MoveC ",     "PaintL ", "SetBrush ", "VelSet ", "AccSet ", "WaitWObj ", "SingArea ",
        "TriggL ", "ArcL ", "CONST robtarget p1:=", "LOCAL PERS robtarget p2 := ", "PERS wobjdata w1:=",
        "PERS eventdata e1:="};
    // The comma is listed three times to make it likelier, since arguments need it between them.
    // Lone brackets, quotes and backslashes are there to produce broken lines, which the model may
    // refuse but must not write back changed.
    const std::vector<std::string> pieces = {
        "p10", "v500", "z10", "tool0", "fine", ",", ",", ",", "\\WObj:=wobj1", "\\Conc", "\\V:=900",
        "\\E1:=[0,60,3]", "\\X:=1200", "\\App:=2", "Offs(p10,0,0,10)", "RelTool(p1,0,0,-1\\Rz:=45)",
        "[[1,2,3],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]", "[0,12.5,3]",
        "[FALSE,TRUE,\"\",[[100,200,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]]", "\"a;b,[c\"", "[", "]", "(", ")", "\"",
        "\\", ":=", " ", "\t", "n_1", "50", "! note", ";", "\\Wrist", "\\On", "\\ID:=id1"};
    // The fixed seed gives the same lines on each run, so a failure can be repeated.
    std::mt19937 random(38);
    ModelTextHost host;
    int items = 0;
    for (int round = 0; round < 40000; ++round) {
        std::string line = keywords[random() % keywords.size()];
        const int count = 1 + static_cast<int>(random() % 12);
        for (int piece = 0; piece < count; ++piece)
            line += pieces[random() % pieces.size()];
        line += ";";
        const std::unique_ptr<CLomar_Item> item = host.ParseLine(line, 0);
        // Refused lines are no failure here. Blocks are left out because Statement handles
        // instructions and data only.
        if (!item || LomarItemType::IsBlock(item->GetType()))
            continue;
        ++items;
        const std::string written = Statement(*item);
        const std::unique_ptr<CLomar_Item> again = host.ParseLine(written, 0);
        ASSERT_NE(again, nullptr) << line << "\nwritten: " << written;
        // Applied to the objects and not to the pointers, typeid compares the classes the two
        // items really have.
        EXPECT_EQ(typeid(*again), typeid(*item)) << line;
        // The comparison is with the written text, not with the random line: the first writing may
        // tidy the line, but from then on it must stay the same.
        EXPECT_EQ(Statement(*again), written) << line;
    }
    // Keeps the test from passing emptily: if the parser refused nearly all of the 40000 lines,
    // the checks above would hardly run.
    EXPECT_GT(items, 1000);
}
