// How the parser cuts statements, seen through a mirror in the XZ plane at 0, which changes every
// inline robtarget it reaches.

#include "Components/Text/LomarOp/tests/LomarOpTesting.h"

#include <algorithm>
#include <regex>

using lomarop_testing::kFailed;
using lomarop_testing::kSucceeded;
using lomarop_testing::LomarOpTest;

namespace {

constexpr const char* kTarget = "[[1,2,3],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]]";
constexpr const char* kMirrored = "[[1,-2,3],[1,-0,0,-0],[0,0,0,0],[9e+09,9e+09,9e+09,9e+09,9e+09,9e+09]]";

// TGT stands for the target before and MIR for it mirrored.
std::string WithTargets(std::string text)
{
    text = std::regex_replace(text, std::regex("TGT"), kTarget);
    return std::regex_replace(text, std::regex("MIR"), kMirrored);
}

class Parser : public LomarOpTest {};

} // namespace

TEST_F(Parser, StatementsAreClassifiedAndCopied)
{
    const struct {
        const char* program;
        const char* expected;
        int result;
    } cases[] = {
        {"moveL TGT, v1, z1, tool0;\nMOVEL TGT, v1;\n", "moveL MIR, v1, z1, tool0;\nMOVEL MIR, v1;\n", kSucceeded},
        {"MoveL1 TGT, v1;\n", "MoveL1 TGT, v1;\n", kSucceeded},
        {"MoveL \\Conc, TGT, v1;\n", "MoveL \\Conc, MIR, v1;\n", kSucceeded},
        {"MoveL TGT , v1;\n", "MoveL MIR , v1;\n", kSucceeded},
        {"IF reg1 = 1 THEN\n  MoveL TGT, v1;\nENDIF\n", "IF reg1 = 1 THEN\n  MoveL MIR, v1;\nENDIF\n", kSucceeded},
        {"IF reg1 = 1 MoveL p1, v100, fine, tool0;\n", "IF reg1 = 1 MoveL p1, v100, fine, tool0;\n", kSucceeded},
        {"TEST x CASE 1: MoveL TGT, v1;\nCASE 2: MoveL TGT, v1;\nENDTEST\n",
         "TEST x CASE 1: MoveL MIR, v1;\nCASE 2: MoveL MIR, v1;\nENDTEST\n", kSucceeded},
        {"next: MoveL TGT, v1;\nreg1:=5;\n", "next: MoveL MIR, v1;\nreg1:=5;\n", kSucceeded},
        {"LOCAL PERS robtarget p1:=TGT;\n", "LOCAL PERS robtarget p1:=MIR;\n", kSucceeded},
        {"PERS robtarget p1:=\n  TGT;\nPERS robtarget p2:=p1;\n", "PERS robtarget p1:=\n  MIR;\nPERS robtarget p2:=p1;\n", kSucceeded},
        {"VAR robtarget grid{1,2}:=[[TGT,TGT]];\n", "VAR robtarget grid{1,2}:=[[MIR,MIR]];\n", kSucceeded},
        {"LOCAL foo;\n", "LOCAL foo;\n", kSucceeded},
        {"! MoveL TGT, v1;\n", "! MoveL TGT, v1;\n", kSucceeded},
        {"<SMT>\n%\"Path\"%;\n", "<SMT>\n%\"Path\"%;\n", kSucceeded},
        {"! last", "! last <-- Syntax error: Newline expected\n", kFailed},
        {"%%x;\nMoveL TGT, v1;\n", "%%x <-- Syntax error: Start of file header expected\n;\nMoveL MIR, v1;\n", kFailed},
        {"MODULE  M\n  MoveL TGT, v1;\n", "MODULE   <-- Syntax error: Identifier expected\nM\n  MoveL TGT, v1;\n", kFailed},
        {"LOCAL 42;\n", "LOCAL 42 <-- Syntax error: Unknown token\n;\n", kFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const auto run = MirrorText(Crlf(WithTargets(c.program)), 0, 0.0);
        EXPECT_EQ(run.output, Crlf(WithTargets(c.expected)));
        EXPECT_EQ(run.result, c.result);
    }
}

// Statements no rule classifies are copied as they stand, so the output is never cut short.
TEST_F(Parser, UnclassifiedStatementsAreCopiedThrough)
{
    const struct {
        const char* program;
        const char* expected;
    } cases[] = {
        {";\n>\nMoveL TGT, v1;\n", ";\n>\nMoveL MIR, v1;\n"},
        {"ENDIF;\n", "ENDIF;\n"},
        {"LOCAL  PERS robtarget p1:=TGT;\n", "LOCAL  PERS robtarget p1:=MIR;\n"},
        {"LOCAL", "LOCAL"},
        {"LOCAL ;MoveL TGT, v1;", "LOCAL ;MoveL MIR, v1;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const auto run = MirrorText(Crlf(WithTargets(c.program)), 0, 0.0);
        EXPECT_EQ(run.output, Crlf(WithTargets(c.expected)));
        EXPECT_EQ(run.result, kSucceeded);
    }
}

// The instruction of a one-line IF is not changed; a value in it that should have changed makes the
// run fail instead of passing silently.
TEST_F(Parser, TargetInOneLineIfIsLeftAndFailsTheRun)
{
    const struct {
        const char* program;
    } cases[] = {
        {"IF reg1 = 1 MoveL TGT, v100, fine, tool0;\n"},
        {"IF reg1 = 1 PaintC TGT, TGT, v100, fine, gun1;\n"},
        {"IF reg1 = 1 SetBrush 3 \\Y:=100;\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        const auto run = MirrorText(Crlf(WithTargets(c.program)), 0, 0.0);
        EXPECT_EQ(run.output, Crlf(WithTargets(c.program)));
        EXPECT_EQ(run.result, kFailed);
    }
}

// Strings holding ; , [ ( and !, comments after statements, computed targets and settings with
// variables: an offset by 0 changes no byte and the run succeeds.
TEST_F(Parser, RealWorldLinesPassAnOffsetByZeroUnchanged)
{
    Library().FilterClear();
    Library().FilterIncludeImmediateData();
    Library().FilterIncludeAllAutonamed();
    ASSERT_EQ(Library().OperationsAdd(0, 0, 0.0), kSucceeded);
    const std::string program = Fixture("real_world_lines.mod");
    const auto run = OperateText(program);
    EXPECT_EQ(run.output, program);
    EXPECT_EQ(run.result, kSucceeded);
}

// Each of these was read again and again for ever when the keyword was followed by a vertical tab,
// a form feed or a CR without LF.
TEST_F(Parser, RarerWhiteSpaceAfterABlockKeywordIsReadOnce)
{
    const std::string blocks[] = {
        "IF#a=1 THEN\nMoveL TGT, v1;\nENDIF\n",          "IF a=1#THEN\nMoveL TGT, v1;\nELSEIF#b THEN\nENDIF\n",
        "WHILE#a DO\nMoveL TGT, v1;\nENDWHILE\n",       "FOR#i FROM 1 TO 2 DO\nMoveL TGT, v1;\nENDFOR\n",
        "TEST#a\nCASE 1:\nMoveL TGT, v1;\nENDTEST\n", "RECORD#r\nnum a;\nENDRECORD\nMoveL TGT, v1;\n",
    };
    for (const std::string& block : blocks) {
        for (const char space : {'\v', '\f', '\r'}) {
            std::string program = block;
            std::replace(program.begin(), program.end(), '#', space);
            SCOPED_TRACE(testing::PrintToString(program));
            const auto run = MirrorText(Crlf(WithTargets(program)), 0, 0.0);
            EXPECT_EQ(run.output, Crlf(WithTargets(std::regex_replace(program, std::regex("TGT"), "MIR"))));
            EXPECT_EQ(run.result, kSucceeded);
        }
    }
}
