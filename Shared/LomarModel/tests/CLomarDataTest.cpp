/*
 * Checks how declaration lines become data items and how these write themselves back. Most cases
 * go through a parser's ParseLine, which returns an item or null, while others drive a declaration
 * object directly to look at its flags, its value or its frame. Written text is compared exactly,
 * so number format, spacing and the case of keywords are part of what is tested. Bead data is
 * tested apart because reading it needs a server object.
 */
#include "Shared/LomarModel/CLomar_BeadData.h"
#include "Shared/LomarModel/CLomar_Robtarget.h"
#include "Shared/LomarModel/CLomar_WObj.h"
#include "Shared/LomarModel/ILomarBeadDataServer.h"
#include "Shared/LomarModel/ILomarTrace.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarParseResult.h"
#include "Shared/LomarModel/tests/ModelTestDoubles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace kelvane;
using model_testing::FakeBeadDataServer;
using model_testing::TextParser;

namespace {

// The unused axes as they are written: 9E9 in the input comes back as 9E+09.
const std::string kUnusedAxes = "[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]";

// Keeps each traced text, so that a test can demand a certain message or none at all.
class RecordingTrace : public ILomarTrace {
public:
    void TraceError(const std::string& text) override { errors.push_back(text); }
    std::vector<std::string> errors;
};

} // namespace

// Each line is offered to the parser's item factory; the declaration it makes writes itself back.
// No expected text means that no item may come of the line.
TEST(LomarDeclarations, LinesRoundTripToExactText)
{
    // For a refused line written is null, and the type of -1 beside it is not compared.
    struct Case {
        const char* line;
        int type;
        const char* written;
    };
    // These strings must stay alive as long as the table, which holds only pointers into them.
    const std::string p10 = "LOCAL CONST robtarget p10:=[[100,0,50],[1,0,0,0],[0,0,0,0]," + kUnusedAxes + "]";
    const std::string pLocal1 = "CONST robtarget pLocal1:=[[1,2,3],[1,0,0,0],[0,0,0,0]," + kUnusedAxes + "]";
    // The input 0.7071 has a squared sum of 0.99998082, so dividing by the length 0.99999041 gives
    // 0.70710678, written as 0.707107.
    const std::string normalised = "CONST robtarget p30:=[[1,2,3],[0.707107,0,0.707107,0],[0,0,0,0]," + kUnusedAxes + "]";
    // Accepted rows show that spaces go, 1E3 becomes 1000, a quaternion of [2,0,0,0] is normalised
    // to [1,0,0,0], and keywords keep their spelling, as in var RobTarget. A trailing comment or a
    // missing semicolon does no harm. Refused rows include a missing value, a quaternion of zeros,
    // a record that is too short, a line that is all comment, LOCAL run together with CONST, and
    // types that are not read, such as num. BeadData is refused here because no server is set.
    const Case cases[] = {
        {"LOCAL CONST robtarget p10:=[[100,0,50],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];", 0x10, p10.c_str()},
        {"  CONST robtarget pLocal1:=[[1,2,3],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];", 0x10, pLocal1.c_str()},
        {"CONST robtarget p30:=[[1,2,3],[0.7071,0,0.7071,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];", 0x10,
         normalised.c_str()},
        {"CONST robtarget p31:=[[1, 2, 3], [1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];", 0x10,
         "CONST robtarget p31:=[[1,2,3],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]"},
        {"VAR robtarget p32:=[[1E3,0,-0.5],[1,0,0,0],[1,0,1,0],[100,9E9,9E9,9E9,9E9,9E9]]", 0x10,
         "VAR robtarget p32:=[[1000,0,-0.5],[1,0,0,0],[1,0,1,0],[100,9E+09,9E+09,9E+09,9E+09,9E+09]]"},
        {"\tLOCAL PERS robtarget pLocal2:=[[0,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];", 0x10,
         "LOCAL PERS robtarget pLocal2:=[[0,0,0],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]"},
        {"var RobTarget p33:=[[0,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]]; ! VAR in a comment", 0x10,
         "var RobTarget p33:=[[0,0,0],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]]"},
        {"VAR robtarget p20;", -1, nullptr},
        {"CONST robtarget p40:=[[1,2,3],[0,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];", -1, nullptr},
        {"CONST robtarget p41:=[[1,2,3],[1,0,0,0],[0,0,0,0]];", -1, nullptr},
        {"! CONST robtarget p42:=[[1,2,3],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];", -1, nullptr},
        {"LOCALCONST robtarget p43:=[[1,2,3],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];", -1, nullptr},
        {"CONST num n1:=5;", -1, nullptr},
        {"PERS wobjdata wobj1:=[FALSE,TRUE,\"\",[[100,200,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]];", 0x20,
         "PERS wobjdata wobj1:=[FALSE,TRUE,\"\",[[100,200,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]]"},
        {"LOCAL PERS wobjdata wLocal:=[FALSE,FALSE,\"conveyor1\",[[0,0,0],[1,0,0,0]],[[0,0,0],[2,0,0,0]]];", 0x20,
         "LOCAL PERS wobjdata wLocal:=[FALSE,FALSE,\"conveyor1\",[[0,0,0],[1,0,0,0]],[[0,0,0],[1,0,0,0]]]"},
        {"PERS wobjdata wobj2;", -1, nullptr},
        {"  pers tooldata t1 := [TRUE,[[0,0,100],[1,0,0,0]],[1,[0,0,1],[1,0,0,0],0,0,0]];", 0x40,
         "pers tooldata t1:=[TRUE,[[0,0,100],[1,0,0,0]],[1,[0,0,1],[1,0,0,0],0,0,0]]"},
        {"PERS tooldata t2:=[TRUE,[[0,0,100],[0,0,0,0]],[1,[0,0,1],[1,0,0,0],0,0,0]];", -1, nullptr},
        {"PERS eventdata e1:=[2,150.5,3];", 0x30, "PERS eventdata e1:=[2,150.5,3]"},
        {"CONST eventdata e2:=[0,-12.25,7]; ! brush 7", 0x30, "CONST eventdata e2:=[0,-12.25,7]"},
        {"PERS eventdata e3:=[0,1];", -1, nullptr},
        {"VAR", -1, nullptr},
        {"PERS BeadData bd1:=[1,2];", -1, nullptr},
        {"PERS speeddata v1:=[100,500,5000,1000];", -1, nullptr},
    };
    for (const Case& c : cases) {
        // A new parser for each row keeps one line from influencing the next.
        TextParser parser;
        const std::unique_ptr<CLomar_Item> item = parser.ParseLine(c.line, 0);
        if (c.written == nullptr) {
            EXPECT_EQ(item, nullptr) << c.line;
            continue;
        }
        // A missing item ends the whole test here, so the rows after it are not run; the EXPECT
        // checks let the loop go on.
        ASSERT_NE(item, nullptr) << c.line;
        EXPECT_EQ(item->GetType(), c.type) << c.line;
        // The cast to a reference throws when the item is not a CLomar_Data, so a wrong class
        // fails the test as well.
        EXPECT_EQ(dynamic_cast<CLomar_Data&>(*item).Format(), c.written) << c.line;
    }
}

TEST(LomarDeclarations, LocalCountsOnlyAsTheFirstWord)
{
    CLomar_Robtarget declaration;
    // The name contains the word Local, which a plain search of the line would take for the
    // keyword. A new declaration starts out local, so reading this line must also clear the flag.
    ASSERT_EQ(declaration.ParseString("CONST robtarget pLocal1:=[[0,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];"), LomarParseResult::kRead);
    EXPECT_FALSE(declaration.GetLocal());
    EXPECT_EQ(declaration.GetStorage(), "CONST");
    EXPECT_EQ(declaration.GetName(), "pLocal1");
    // The name is held by the declaration and by its value, and reading must set both.
    EXPECT_EQ(declaration.GetValue().GetName(), "pLocal1");
}

TEST(LomarDeclarations, FreshRobtargetIsALocalConstantWithTheDefaultValue)
{
    CLomar_Robtarget declaration;
    declaration.SetName("p10");
    EXPECT_EQ(declaration.Format(), "LOCAL CONST robtarget p10:=[[0,0,0],[1,0,0,0],[0,0,0,0]," + kUnusedAxes + "]");
    EXPECT_EQ(declaration.GetValue().GetName(), "p10");
    // Returns 0 for a value that is refused, here because of the zero quaternion, and 1 for one
    // that was taken.
    EXPECT_EQ(declaration.SetValueText("[[0,0,0],[0,0,0,0],[0,0,0,0]," + kUnusedAxes + "]"), 0);
    EXPECT_EQ(declaration.SetValueText("[[5,6,7],[1,0,0,0],[0,0,0,0]," + kUnusedAxes + "]"), 1);
    EXPECT_EQ(declaration.GetValue().GetTrans().Format(), "[5,6,7]");
}

TEST(LomarDeclarations, FailingLineLeavesTheDeclarationUnchanged)
{
    CLomar_Robtarget declaration;
    // ALIAS is not a storage word. The checks below expect the values of a new declaration, so a
    // line that fails must not leave part of itself behind.
    EXPECT_NE(declaration.ParseString("ALIAS num counter;"), LomarParseResult::kRead);
    EXPECT_TRUE(declaration.GetLocal());
    EXPECT_EQ(declaration.GetStorage(), "CONST");
    EXPECT_EQ(declaration.GetTypeName(), "robtarget");
}

TEST(LomarDeclarations, TokenReaderKeepsRecordsTogetherAndSkipsAssignment)
{
    const std::string line = "t1 := [TRUE, [1]];";
    std::size_t position = 0;
    EXPECT_EQ(CLomar_Data::ReadToken(line, position), "t1");
    // The reader has moved past the blank, the := and the next blank: position 6 is the opening
    // bracket of the record.
    EXPECT_EQ(position, 6u);
    // The comma, the blank and the inner brackets do not end the token, because it runs to the
    // bracket that closes the outer record.
    EXPECT_EQ(CLomar_Data::ReadToken(line, position), "[TRUE, [1]]");
    EXPECT_EQ(line[position], ';');
}

TEST(LomarDeclarations, WorkObjectFrameAppliesTheObjectFrameFirst)
{
    CLomar_WObj declaration;
    ASSERT_EQ(declaration.ParseString(
                  "PERS wobjdata w:=[FALSE,TRUE,\"\",[[100,200,0],[1,0,0,0]],[[10,0,0],[0.7071068,0,0,0.7071068]]];"),
              0);
    // The object frame turns (1,0,0) by 90 degrees about Z to (0,1,0) and shifts it to (10,1,0);
    // the user frame then adds (100,200,0), giving (110,201,0). In the opposite order the result
    // would be (-190,101,0).
    const kvmath::CVector3 world = declaration.GetFrameMatrix().TransformPoint(kvmath::CVector3(1, 0, 0));
    EXPECT_NEAR(world.GetX(), 110, 1e-6);
    EXPECT_NEAR(world.GetY(), 201, 1e-6);
    EXPECT_NEAR(world.GetZ(), 0, 1e-6);
}

TEST(LomarDeclarations, BeadDataIsReadByThePlugIn)
{
    // Server and trace are declared before the parser that is given their addresses, so they are
    // destroyed after it.
    FakeBeadDataServer server;
    RecordingTrace trace;
    TextParser parser;
    parser.SetBeadDataServer(&server);
    parser.SetTrace(&trace);
    const std::unique_ptr<CLomar_Item> item = parser.ParseLine("PERS BeadData bead1:=[1,2];", 4);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetType(), LomarItemType::kBeadData);
    EXPECT_EQ(dynamic_cast<CLomar_Data&>(*item).Format(), "PERS BeadData bead1:=[1,2]");
    // The value is the same as before and only the name differs, so the refusal comes from the
    // fake server. It must not be traced as an error.
    EXPECT_EQ(parser.ParseLine("PERS BeadData other:=[1,2];", 5), nullptr);
    EXPECT_THAT(trace.errors, testing::IsEmpty());
}

TEST(LomarDeclarations, MissingBeadDataPlugInIsTracedAndTheLineStaysOut)
{
    RecordingTrace trace;
    TextParser parser;
    parser.SetTrace(&trace);
    // Only the trace is set, no server. The line gives no item, and exactly one message with this
    // full text must arrive.
    EXPECT_EQ(parser.ParseLine("PERS BeadData bead1:=[1,2];", 4), nullptr);
    EXPECT_THAT(trace.errors,
                testing::ElementsAre(
                    "CLomar_BeadData::ParseString(CString c_strLine): Fail in call m_iBeadData->Parse(bstrText)"));
}
