/*
 * Checks how single instruction lines become objects and are written back as text. Lines go either
 * through ModelTextHost, which chooses the class from the line, or through Parsed, which hands the
 * line to one given class. Most tests then change or query the object and compare Format, which
 * gives no closing semicolon, or FormatStatement, which gives the whole statement.
 */
#include "Shared/LomarModel/CLomar_ConfL.h"
#include "Shared/LomarModel/CLomar_DispL.h"
#include "Shared/LomarModel/CLomar_GlueL.h"
#include "Shared/LomarModel/CLomar_MoveC.h"
#include "Shared/LomarModel/CLomar_MoveL.h"
#include "Shared/LomarModel/CLomar_PaintLSync.h"
#include "Shared/LomarModel/CLomar_SetBrush.h"
#include "Shared/LomarModel/CLomar_SetCCStart.h"
#include "Shared/LomarModel/CLomar_SingArea.h"
#include "Shared/LomarModel/CLomar_VelSet.h"
#include "Shared/LomarModel/CLomar_WaitSensor.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarParseResult.h"
#include "Shared/LomarModel/tests/LomarTestPrograms.h"

#include <gtest/gtest.h>

using namespace kelvane;
using model_testing::ModelTextHost;

namespace {

// Reads the line with the class asked for, bypassing the host's choice. A failed read is reported
// but the object is still returned, so the caller's own checks run as well.
template <typename Instruction>
std::unique_ptr<Instruction> Parsed(const std::string& line)
{
    auto instruction = std::make_unique<Instruction>();
    EXPECT_EQ(instruction->ParseString(line), LomarParseResult::kRead) << line;
    return instruction;
}

} // namespace

TEST(LomarInstructionText, EveryClassWritesItsCanonicalLineBackByteForByte)
{
    ModelTextHost host;
    int count = 0;
    for (const std::string& line : model_testing::ReadDataLines("all_instructions.prg")) {
        std::unique_ptr<CLomar_Item> item = host.ParseLine(line, count++);
        auto* instruction = dynamic_cast<CLomar_Instruction*>(item.get());
        ASSERT_NE(instruction, nullptr) << line;
        // The word ahead of the first blank; a line without a blank is taken whole, as find then
        // gives npos.
        const std::string keyword = line.substr(0, line.find(' '));
        EXPECT_EQ(instruction->GetName(), keyword);
        EXPECT_EQ(instruction->FormatStatement(), line);
        // The type code and the C++ class must agree on what a move is, because either may be used
        // to tell.
        EXPECT_EQ(LomarItemType::IsMove(instruction->GetType()), dynamic_cast<CLomar_Move*>(instruction) != nullptr);
    }
    // Keeps the test from passing on an empty or shortened data file. A line added to that file
    // needs this number raised.
    EXPECT_EQ(count, 35);
    // The classes read and write these two lines, yet the host returns no item for them.
    const std::vector<std::string> notFromLines = {"WaitSensor CSync\\RelDist:=100\\PredTime:=0.05;",
                                                   "SetCCStart 0.5;"};
    EXPECT_EQ(Parsed<CLomar_WaitSensor>(notFromLines[0])->FormatStatement(), notFromLines[0]);
    EXPECT_EQ(Parsed<CLomar_SetCCStart>(notFromLines[1])->FormatStatement(), notFromLines[1]);
    for (const std::string& line : notFromLines)
        EXPECT_EQ(host.ParseLine(line, 0), nullptr) << line;
}

TEST(LomarInstructionText, ClassesNormaliseWhatTheyRead)
{
    // Shows what changes on the way through: keywords and switches take their fixed spelling,
    // blanks around arguments go, and some classes write two blanks behind the keyword. Number
    // texts such as 50.0 stay as typed. Without a semicolon the comment is taken into the last
    // argument, giving tool0!approach.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"  DispL \\on,p10,v100,dd1,z10,tool1;", "DispL \\On,p10,v100,dd1,z10,tool1"},
        {"VelSet 50.0,abc;", "VelSet 50.0,abc"},
        {"PaintL p10,v800\\E3:=ev3,z10,tGun;", "PaintL p10,v800\\E3:=ev3,z10,tGun"},
        {"PaintL p10,v800,z10,tGun\\Wait;", "PaintL p10,v800,z10,tGun\\Wait"},
        {"singarea \\wrist;", "SingArea  \\Wrist"},
        {"ConfL \\On;", "ConfL  \\On"},
        {"MoveL p10, v500, z80, tool0 ! approach", "MoveL p10,v500,z80,tool0!approach"},
    };
    ModelTextHost host;
    for (const auto& [line, expected] : cases) {
        std::unique_ptr<CLomar_Item> item = host.ParseLine(line, 0);
        auto* instruction = dynamic_cast<CLomar_Instruction*>(item.get());
        ASSERT_NE(instruction, nullptr) << line;
        EXPECT_EQ(instruction->Format(), expected) << line;
    }
    // A prediction time missing from the line is written out with its default, 0.025.
    EXPECT_EQ(Parsed<CLomar_WaitSensor>("WaitSensor CSync;")->Format(), "WaitSensor CSync\\PredTime:=0.025");
    EXPECT_EQ(Parsed<CLomar_SingArea>("SingArea \\Wrist;")->GetMode(), CLomar_SingArea::kWrist);
    EXPECT_EQ(CLomar_SingArea().ParseString("SingArea \\Other;"), LomarParseResult::kNotThisKind);
    // A MoveC needs two points, so a line with one is refused for its argument count and not as
    // another kind of instruction.
    EXPECT_EQ(CLomar_MoveC().ParseString("MoveC p30,v500,z10,tGun;"), LomarParseResult::kWrongArgumentCount);
}

TEST(LomarInstructionText, SetBrushTriggerAxisAndArguments)
{
    std::unique_ptr<CLomar_SetBrush> setBrush = Parsed<CLomar_SetBrush>("SetBrush 5\\X:=100\\Y:=200;");
    // With both \X and \Y on the line, the trigger is the Y one: axis 1 at 200.
    EXPECT_EQ(setBrush->GetTriggerAxis(), 1);
    EXPECT_DOUBLE_EQ(setBrush->GetTriggerPosition(), 200.0);

    setBrush = Parsed<CLomar_SetBrush>("SetBrush 5\\X:=100;");
    // Changing the axis leaves the old \X:=100 in the statement and adds \Y:=250 behind it. Read
    // again, the line still gives axis 1, so the change is not lost.
    setBrush->SetTriggerAxis(1);
    setBrush->SetTriggerPosition(250);
    setBrush->UpdateArguments();
    EXPECT_EQ(setBrush->Format(), "SetBrush 5\\X:=100\\Y:=250");
    EXPECT_EQ(Parsed<CLomar_SetBrush>(setBrush->FormatStatement())->GetTriggerAxis(), 1);

    setBrush = Parsed<CLomar_SetBrush>("SetBrush 3\\CNV:=1000;");
    // The conveyor has an axis code of its own, but its direction is the unit vector along X.
    EXPECT_EQ(setBrush->GetTriggerAxis(), CLomar_SetBrush::kConveyorAxis);
    const kvmath::CVector3 axis = setBrush->GetTriggerAxisVector();
    EXPECT_EQ(axis.GetX(), 1.0);
    EXPECT_EQ(axis.GetY() + axis.GetZ(), 0.0);
    EXPECT_EQ(CLomar_SetBrush().HasNoTrigger(), 1);
}

TEST(LomarInstructionText, MovePointTextsAndApplicatorBrushes)
{
    std::unique_ptr<CLomar_MoveL> move =
        Parsed<CLomar_MoveL>("MoveL [[1,2,3], [1,0,0,0], [0,0,0,0], [9E9,9E9,9E9,9E9,9E9,9E9]],v500,z80,tool0;");
    // A point written out in the line has a value; a point given by name has none. Setting the
    // name p20 below therefore has to drop the value read here.
    ASSERT_NE(move->GetToPointValue(), nullptr);
    EXPECT_EQ(move->GetToPointText(), "[[1,2,3],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]]");
    EXPECT_EQ(CLomar_MoveL().ParseString("MoveL [[1,2],x],v500,z80,tool0;"), LomarParseResult::kNotThisKind);
    move->SetToPoint("p20", CLomar_Move::kToPoint);
    EXPECT_EQ(move->GetToPointValue(), nullptr);
    EXPECT_EQ(move->Format(), "MoveL p20,v500,z80,tool0");

    // The number comes first and the index second. Index 5 is out of range, so the 9 is ignored
    // and reading it gives 0. Index 4 was never set and gives 4, the number set for index 0, while
    // index 2 keeps its own 6.
    move->SetApplicatorBrush(4, 0);
    move->SetApplicatorBrush(9, 5);
    move->SetApplicatorBrush(6, 2);
    EXPECT_EQ(move->GetApplicatorBrush(0), 4);
    EXPECT_EQ(move->GetApplicatorBrush(2), 6);
    EXPECT_EQ(move->GetApplicatorBrush(4), 4);
    EXPECT_EQ(move->GetApplicatorBrush(5), 0);

    std::unique_ptr<CLomar_MoveC> circle = Parsed<CLomar_MoveC>("MoveC p30,P10,v500,z10,tGun;");
    // The method adds to the counter passed in, so it must start at zero. Each call finds one
    // point, whatever the case of its letters.
    int references = 0;
    circle->CountPointReferences("p10", references);
    circle->CountPointReferences("P30", references);
    EXPECT_EQ(references, 2);
    EXPECT_EQ(circle->HasToPoint(), 2);
    EXPECT_EQ(circle->GetPointName(CLomar_Move::kCirPoint), "p30");
}
