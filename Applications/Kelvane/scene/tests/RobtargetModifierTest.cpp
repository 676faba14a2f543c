/*
 * Checks how robtarget modifiers (offset, mirror, tool and work object exchange) rewrite a small
 * program, and how the mirror settings file is written and read. A test builds a document from
 * lines of text, parses it, runs a modifier over routine "main" and compares the text the model
 * then gives for chosen lines. Parsing has to come first, because the modifiers work on the parsed
 * items and not on the text. The mirror tests also share a settings file in the fixture's folder,
 * which the first mirror of a test creates.
 */
#include "TestSceneDocument.h"

#include "Applications/Kelvane/scene/CINIFile.h"
#include "Applications/Kelvane/scene/CRobarget_Offset.h"
#include "Applications/Kelvane/scene/CRobtarget_ExchangeTool.h"
#include "Applications/Kelvane/scene/CRobtarget_ExchangeWObj.h"
#include "Applications/Kelvane/scene/CRobtarget_Mirror.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Shared/LomarModel/CLomar_Data.h"
#include "Shared/LomarModel/CLomar_Instruction.h"
#include "Shared/LomarModel/CLomar_Program.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

using kelvane::CLomar_Data;
using kelvane::CLomar_Instruction;
using kelvane::CRobtarget_Mirror;

// Gives one declaration line for a program's text. The rotation is a quaternion with its scalar
// part first, so the default 1,0,0,0 means no rotation. The arguments are pasted in unchecked, so
// each must hold the right count of comma-separated numbers.
std::string ModifierRobtarget(const std::string& name, const std::string& position, const std::string& rot = "1,0,0,0",
                              const std::string& conf = "0,0,0,0")
{
    // The external axes go in as 9E9 but the model writes them back as 9E+09, without the indent
    // or the closing semicolon. Expected texts therefore never equal this input, even for a point
    // that did not change.
    return "  CONST robtarget " + name + ":=[[" + position + "],[" + rot + "],[" + conf +
           "],[9E9,9E9,9E9,9E9,9E9,9E9]];";
}

// Records the undefined points reported, as the output window would list them.
class ModifierDocument : public scene_test::TestSceneDocument {
public:
    using TestSceneDocument::TestSceneDocument;
    void ReportUndefinedRobtarget(int line, const std::string& name) override
    {
        reported.push_back(std::to_string(line) + " Undefined robtarget: " + name);
    }
    std::vector<std::string> reported;
};

// The line's item as the model now writes it.
std::string Written(ModifierDocument& document, int line)
{
    // A line without an item needs no check of its own: dynamic_cast of a null pointer gives null,
    // so both casts fail and "no item" shows up in the failed comparison.
    kelvane::CLomar_Item* item = document.GetProgram().FindItemByLine(line);
    if (auto* data = dynamic_cast<CLomar_Data*>(item))
        return data->Format();
    if (auto* instruction = dynamic_cast<CLomar_Instruction*>(item))
        return instruction->Format();
    return "no item";
}

// Mirror is public because the lambdas in the case table reach it through a reference to this base
// class, which protected access would not allow from a derived test.
class RobtargetModifierTest : public ::testing::Test {
public:
    // A mirror with the default settings, written into the test's own folder.
    CRobtarget_Mirror Mirror(int plane, double offset)
    {
        // The constructor writes the settings file if it is missing. Later mirrors of the same
        // test find that file in place, so a test that wants other settings has to write them
        // before its first mirror.
        CRobtarget_Mirror mirror(folder.file("LomarOp.ini"));
        mirror.SetPlane(plane, offset);
        return mirror;
    }

protected:
    testing_support::TemporaryFolder folder;
};

// One row of the table test: a program, the change made to it, and what must be found afterwards.
// Lines not named in expectedLines are not compared.
struct ModifierCase {
    const char* label;
    std::vector<std::string> program;
    // Applies the modifiers to routine "main" of the document.
    std::function<void(RobtargetModifierTest&, ModifierDocument&)> apply;
    // Pairs of a line number, counted from 0, and the text Written must return for it.
    std::vector<std::pair<int, std::string>> expectedLines;
    // Compared as a whole list, so an empty one demands that nothing was reported.
    std::vector<std::string> expectedReports;
};

void Offset(ModifierDocument& document, double x, double y, double z)
{
    kelvane::CRobarget_Offset offset;
    offset.SetOffset(x, y, z);
    document.ModifyRoutineRobtargets("main", offset);
}

// Names are matched without regard to case, as the row passing "WOBJ0" shows. This helper does not
// ask CheckProgram first, so the row with wMissing tests that applying the exchange itself leaves
// the program alone.
void ExchangeWObj(ModifierDocument& document, const std::string& from, const std::string& to)
{
    kelvane::CRobtarget_ExchangeWObj exchange;
    exchange.m_strFrom = from;
    exchange.m_strTo = to;
    document.ModifyRoutineRobtargets("main", exchange);
}

TEST_F(RobtargetModifierTest, EachModifierChangesTargetsTriggersAndEventsAsItSays)
{
    // The frames of w1 add up to a shift of 100 in x. A point at x 0 in wobj0 must become 0 - 100
    // = -100 in w1 to stay at the same place in the world.
    const std::string wobj1 = "  PERS wobjdata w1:=[FALSE,TRUE,\"\",[[100,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];";
    // In the offset row p2 is used by a MoveL and a PaintL, yet must end at 100 + 10 = 110, not
    // 120. Of the PaintL events, the one starting with 0 moves from 30 to 40, and the one starting
    // with 1 keeps its 20.
    const ModifierCase cases[] = {
        {"offset (10,0,0): x, X triggers and X events move; Y stays; p2 of two moves moves once",
         {"MODULE M", ModifierRobtarget("p1", "0,0,0"), ModifierRobtarget("p2", "100,0,0"), "  PROC main()",
          "    MoveL p1,v500,z10,tool0;", "    SetBrush 3\\X:=50;", "    SetBrush 4\\Y:=40;",
          "    MoveL p2,v500,z10,tool0;", "    PaintL p2,v500\\E1:=[0,30,3]\\E2:=[1,20,2],z10,tool0;",
          "  ENDPROC", "ENDMODULE"},
         [](RobtargetModifierTest&, ModifierDocument& document) { Offset(document, 10, 0, 0); },
         {{1, "CONST robtarget p1:=[[10,0,0],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]"},
          {2, "CONST robtarget p2:=[[110,0,0],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]"},
          {5, "SetBrush 3\\X:=60"},
          {6, "SetBrush 4\\Y:=40"},
          {8, "PaintL p2,v500\\E1:=[0,40,3]\\E2:=[1,20,2],z10,tool0"}},
         {}},
        {"mirror XZ at 100: y 30 becomes 170, x and z stay",
         {"MODULE M", ModifierRobtarget("p1", "5,30,7"), "  PROC main()", "    MoveL p1,v500,z10,tool0;", "  ENDPROC",
          "ENDMODULE"},
         [](RobtargetModifierTest& test, ModifierDocument& document) {
             // A mirrored coordinate is twice the offset minus the old value: 2 * 100 - 30 = 170.
             CRobtarget_Mirror mirror = test.Mirror(CRobtarget_Mirror::kPlaneXZ, 100);
             document.ModifyRoutineRobtargets("main", mirror);
         },
         {{1, "CONST robtarget p1:=[[5,170,7],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]"}},
         {}},
        {"mirror XZ twice gives the start back; a point of two moves is mirrored once per run",
         {"MODULE M", ModifierRobtarget("p1", "5,30,7"), "  PROC main()", "    MoveL p1,v500,z10,tool0;",
          "    MoveL p1,v500,z10,tool0;", "  ENDPROC", "ENDMODULE"},
         [](RobtargetModifierTest& test, ModifierDocument& document) {
             CRobtarget_Mirror first = test.Mirror(CRobtarget_Mirror::kPlaneXZ, 100);
             document.ModifyRoutineRobtargets("main", first);
             // Same plane and offset as the first, so y goes from 30 to 170 and back to 200 - 170
             // = 30.
             CRobtarget_Mirror second = test.Mirror(CRobtarget_Mirror::kPlaneXZ, 100);
             document.ModifyRoutineRobtargets("main", second);
         },
         {{1, "CONST robtarget p1:=[[5,30,7],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]"}},
         {}},
        {"mirror YZ turns (0.5,0.5,0.5,0.5) into (0.5,-0.5,-0.5,0.5); cf1 2 to -2, cf4 -3 to 1, cfx kept",
         {"MODULE M", ModifierRobtarget("p1", "30,0,0", "0.5,0.5,0.5,0.5", "2,-3,1,5"), "  PROC main()",
          "    MoveL p1,v500,z10,tool0;", "  ENDPROC", "ENDMODULE"},
         [](RobtargetModifierTest& test, ModifierDocument& document) {
             // The default settings mirror the first three configuration numbers and leave the
             // fourth, so its 5 comes back unchanged. With the plane at 0, x just changes sign.
             CRobtarget_Mirror mirror = test.Mirror(CRobtarget_Mirror::kPlaneYZ, 0);
             document.ModifyRoutineRobtargets("main", mirror);
         },
         {{1, "CONST robtarget p1:=[[-30,0,0],[0.5,-0.5,-0.5,0.5],[-2,1,1,5],[9E+09,9E+09,9E+09,9E+09,9E+09,"
              "9E+09]]"}},
         {}},
        {"an empty \\WObj exchanges from wobj0 and takes the new name; the point keeps its world place",
         {"MODULE M", wobj1, ModifierRobtarget("p1", "0,0,0"), "  PROC main()", "    MoveL p1,v500,z10,tool0;",
          "  ENDPROC", "ENDMODULE"},
         [](RobtargetModifierTest&, ModifierDocument& document) { ExchangeWObj(document, "WOBJ0", "w1"); },
         {{2, "CONST robtarget p1:=[[-100,0,0],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]"},
          {4, "MoveL p1,v500,z10,tool0\\WObj:=w1"}},
         {}},
        {"an exchange to an undefined work object changes neither the targets nor the names",
         {"MODULE M", ModifierRobtarget("p1", "0,0,0"), "  PROC main()", "    MoveL p1,v500,z10,tool0;", "  ENDPROC",
          "ENDMODULE"},
         [](RobtargetModifierTest&, ModifierDocument& document) { ExchangeWObj(document, "wobj0", "wMissing"); },
         {{1, "CONST robtarget p1:=[[0,0,0],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]"},
          {3, "MoveL p1,v500,z10,tool0"}},
         {}},
        {"an undefined point is reported once per name and the rest still changes",
         {"MODULE M", ModifierRobtarget("p1", "0,0,0"), "  PROC main()", "    MoveL p7,v500,z10,tool0;",
          "    MoveL p7,v500,z10,tool0;", "    MoveL p1,v500,z10,tool0;", "  ENDPROC", "ENDMODULE"},
         [](RobtargetModifierTest&, ModifierDocument& document) { Offset(document, 0, 0, 5); },
         {{1, "CONST robtarget p1:=[[0,0,5],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]"}},
         {"3 Undefined robtarget: p7"}},
    };
    for (const ModifierCase& modifierCase : cases) {
        SCOPED_TRACE(modifierCase.label);
        // Each row gets a new document, so neither changed targets nor reports carry over to the
        // next one.
        ModifierDocument document(modifierCase.program);
        document.ParseAll(kelvane::HintOrigin::document);
        modifierCase.apply(*this, document);
        for (const auto& [line, text] : modifierCase.expectedLines)
            EXPECT_EQ(Written(document, line), text) << "line " << line;
        // Two moves to p7 must leave a single entry, carrying the line of the first move.
        EXPECT_EQ(document.reported, modifierCase.expectedReports);
    }
}

TEST_F(RobtargetModifierTest, TheToolExchangeKeepsTheFlangeWhereItWas)
{
    // tGun puts its TCP 200 mm along the flange's Z without turning it, so only the position of p1
    // may change, not its rotation.
    ModifierDocument document({"MODULE M",
                               "  PERS tooldata tGun:=[TRUE,[[0,0,200],[1,0,0,0]],[1,[0,0,1],[1,0,0,0],0,0,0]];",
                               ModifierRobtarget("p1", "10,20,30", "0,1,0,0"), "  PROC main()",
                               "    MoveL p1,v500,z10,tool0;", "  ENDPROC", "ENDMODULE"});
    document.ParseAll(kelvane::HintOrigin::document);
    kelvane::CRobtarget_ExchangeTool exchange;
    exchange.m_strFrom = "tool0";
    exchange.m_strTo = "tGun";
    // With tool0 the flange stands at the target itself, z 30. Keeping it there gives the new
    // target z = 30 - 200 = -170.
    document.ModifyRoutineRobtargets("main", exchange);
    // Turned half about X, the target's Z points down: the new TCP lies 200 mm below the flange.
    EXPECT_EQ(Written(document, 2),
              "CONST robtarget p1:=[[10,20,-170],[0,1,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]");
    // The tool name has to change together with the target: with only one of them exchanged, the
    // flange would move by 200 mm.
    EXPECT_EQ(Written(document, 4), "MoveL p1,v500,z10,tGun");
}

// CheckProgram answers with the reason for a refusal, or with an empty string when the exchange
// may go ahead.
TEST_F(RobtargetModifierTest, AnExchangeIsRefusedForAnUndefinedFrameOrATargetSharedWithAnotherFrame)
{
    const std::string wobj1 = "  PERS wobjdata w1:=[FALSE,TRUE,\"\",[[100,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];";
    ModifierDocument document({"MODULE M", wobj1, ModifierRobtarget("p1", "0,0,0"), ModifierRobtarget("p2", "0,0,0"),
                               "  PROC main()", "    MoveL p1,v500,z10,tool0;", "    MoveL p2,v500,z10,tool0;",
                               "    MoveL p2,v500,z10,tool0\\WObj:=w1;", "  ENDPROC", "ENDMODULE"});
    document.ParseAll(kelvane::HintOrigin::document);
    kelvane::CRobtarget_ExchangeWObj exchange;
    exchange.m_strFrom = "wobj0";
    exchange.m_strTo = "w2";
    EXPECT_EQ(exchange.CheckProgram(document.GetProgram()), "Workobject w2 is not defined in this file.");
    // Now the frame exists, but p2 is used both in wobj0 and in w1. It has one declaration, so
    // converting it for the first movement would shift the second.
    exchange.m_strTo = "w1";
    EXPECT_EQ(exchange.CheckProgram(document.GetProgram()),
              "Robtarget p2 is also used by movements that do not use wobj0. Nothing was changed.");
    // tool0 is accepted although the program does not declare it. The differing work objects of p2
    // do not matter here, since both of its movements use tool0.
    kelvane::CRobtarget_ExchangeTool tools;
    tools.m_strFrom = "tool0";
    tools.m_strTo = "tool0";
    EXPECT_EQ(tools.CheckProgram(document.GetProgram()), "");
}

TEST_F(RobtargetModifierTest, AMissingSettingsFileIsWrittenWithTheDefaultLines)
{
    // The mirror itself is dropped; constructing it is what writes the file.
    Mirror(CRobtarget_Mirror::kPlaneXZ, 0);
    EXPECT_EQ(testing_support::TemporaryFolder::read(folder.file("LomarOp.ini")),
              "! LomarOp Mirror Configuration 0 = NO MIRROR, 1 = MIRROR\r\n"
              "\r\n"
              "! JointTargets 1,2,3,4,5,6\r\n"
              "MirrorJointTargets=0, 0, 0, 0, 0, 0\r\n"
              "\r\n"
              "! ExtJoints 1,2,3,4,5,6\r\n"
              "MirrorExtJoints=0, 0, 0, 0, 0, 0\r\n"
              "\r\n"
              "! RobConf 1,4,6,x\r\n"
              "MirrorRobConf=1, 1, 1, 0\r\n");
}

// A flag changes only where its own token holds a number, and any number but 0 sets it. In "abc, ,
// 0, 7" the first two keep their default true, 0 clears the third and 7 sets the fourth.
TEST_F(RobtargetModifierTest, SettingsTokensThatHoldNoNumberKeepTheirDefaults)
{
    const struct {
        const char* label;
        const char* text;
        bool expected[4];
    } cases[] = {
        {"no MirrorRobConf line", "MirrorJointTargets=1, 1\r\n", {true, true, true, false}},
        {"junk and empty tokens", "MirrorRobConf=abc, , 0, 7\r\n", {true, true, false, true}},
        {"fewer tokens than flags", "MirrorRobConf=0\r\n", {false, true, true, false}},
    };
    for (const auto& settingsCase : cases) {
        SCOPED_TRACE(settingsCase.label);
        // A new object for each row, so flags read from the previous text cannot pass for
        // defaults.
        kelvane::CINIFile settings;
        settings.Load(folder.write("LomarOp.ini", settingsCase.text));
        for (int value = 0; value < kelvane::CINIFile::kRobConfCount; ++value)
            EXPECT_EQ(settings.IsRobConfMirrored(value), settingsCase.expected[value]) << value;
    }
    EXPECT_EQ(kelvane::CINIFile::GetValue("a=1\nMirrorRobConf=2,3\n", "MirrorRobConf=", "\n", "none"), "2,3");
    // A value counts only if its end marker follows. Without the closing line break the default is
    // returned, even though the key was found.
    EXPECT_EQ(kelvane::CINIFile::GetValue("MirrorRobConf=2,3", "MirrorRobConf=", "\n", "none"), "none");
}

} // namespace
