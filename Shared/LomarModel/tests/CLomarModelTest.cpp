/*
 * Checks the program model in three areas: reading single header and end lines, moving line
 * numbers when text lines come or go, and finding items by name, line or index. The header tests
 * feed single lines to fresh objects; the others parse kTwoModules, once with a third module
 * behind it, then change the program and compare it with line numbers counted from that text.
 * Those numbers start at 0, so inserting a line into the shared text upsets expectations in many
 * tests. Parsing and matching calls answer 0 for success, which is why several checks compare with
 * 0 where a true value might be expected.
 */
#include "Shared/LomarModel/CLomar_Data.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/CLomar_Robtarget.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarParseResult.h"
#include "Shared/LomarModel/tests/ModelTestDoubles.h"

#include <gtest/gtest.h>

#include <limits>

using namespace kelvane;
using model_testing::DumpProgram;
using model_testing::TextParser;

namespace {

// MODULE A at 0..13 with robtarget p1 (1), PROC r1 (2..5) and PROC r2 (8..12); MODULE B at 14..16.
const std::vector<std::string> kTwoModules = {
    "MODULE A",
    "  CONST robtarget p1:=[[0,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];",
    "  PROC r1()",
    "    MoveL p1,v500,z10,tool0;",
    "    WaitTime 1;",
    "  ENDPROC",
    "",
    "",
    "  PROC r2()",
    "    MoveL p1,v500,z10,tool0;",
    "    MoveL p2,v500,z10,tool0;",
    "    MoveL p1,v500,z10,tool0;",
    "  ENDPROC",
    "ENDMODULE",
    "MODULE B",
    "  CONST robtarget r1:=[[0,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];",
    "ENDMODULE",
};

void ParseTwoModules(TextParser& parser)
{
    // The text has to be in place first, because ParseAll builds the program from the lines the
    // parser holds at that moment.
    parser.SetText(kTwoModules);
    parser.ParseAll(HintOrigin::text);
}

} // namespace

// ParseHeader and IsModuleEndLine both answer 0 for a match, so each result is compared with 0
// before it meets the expected flag. A keyword counts only as the first whole word of the line:
// ENDMODULES, xENDMODULE and keywords behind a comment mark or a string are refused.
TEST(LomarModelHeaders, ModuleHeaderAndEndLines)
{
    struct Case {
        const char* line;
        bool header;
        const char* name;
        bool end;
    };
    // Module names come back in capitals, so cell_1 is read as CELL_1, and the name ends before a
    // bracket, blank or comment. A refused header leaves the name empty, as the bare MODULE shows.
    const Case cases[] = {
        {"  module  Main(SYSMODULE)", true, "MAIN", false},
        {"MODULE\tcell_1 ! the cell", true, "CELL_1", false},
        {"MODULE", false, "", false},
        {"! MODULE hidden", false, "", false},
        {"x := \"MODULE s\"", false, "", false},
        {"ENDMODULE", false, "", true},
        {"  ENDMODULE ! end of Main", false, "", true},
        {"ENDMODULES", false, "", false},
        {"! ENDMODULE", false, "", false},
        {"s := \"a\" ENDMODULE", false, "", false},
        {"xENDMODULE", false, "", false},
    };
    // A new module for each line keeps a name read earlier from hiding a header that failed to set
    // one.
    for (const Case& c : cases) {
        CLomar_Module module;
        EXPECT_EQ(module.ParseHeader(c.line) == 0, c.header) << c.line;
        EXPECT_EQ(module.GetName(), c.name) << c.line;
        EXPECT_EQ(IsModuleEndLine(c.line) == 0, c.end) << c.line;
    }
}

// Unlike module names, routine names keep their spelling, while the kind is given in capitals.
// FormatHeader returns the line without its leading blanks but otherwise as written, including an
// inner tab, the parameters and the comment.
TEST(LomarModelHeaders, RoutineHeadersAreReadAndWrittenBack)
{
    struct Case {
        const char* line;
        const char* kind;
        const char* name;
        const char* returnType;
        int local;
        const char* header;
    };
    const Case cases[] = {
        {"LOCAL PROC Path_10(\\num speed)", "PROC", "Path_10", "", 1, "LOCAL PROC Path_10(\\num speed)"},
        {"  FUNC num Dist()", "FUNC", "Dist", "num", 0, "FUNC num Dist()"},
        {"TRAP t1", "TRAP", "t1", "", 0, "TRAP t1"},
        {"proc lower() ! LOCAL", "PROC", "lower", "", 1, "proc lower() ! LOCAL"},
        {"PROC\tmain()", "PROC", "main", "", 0, "PROC\tmain()"},
        {"\tPROC Pick(num n, robtarget p)  ! picks", "PROC", "Pick", "", 0, "PROC Pick(num n, robtarget p)  ! picks"},
        {"LOCAL FUNC robtarget Offset(robtarget p, \\num dz)", "FUNC", "Offset", "robtarget", 1,
         "LOCAL FUNC robtarget Offset(robtarget p, \\num dz)"},
    };
    for (const Case& c : cases) {
        CLomar_Routine routine;
        // A header that fails to parse ends the test here, since the getters below would have
        // nothing meaningful to compare.
        ASSERT_EQ(routine.ParseHeader(c.line), 0) << c.line;
        EXPECT_EQ(routine.GetKind(), c.kind) << c.line;
        EXPECT_EQ(routine.GetName(), c.name) << c.line;
        EXPECT_EQ(routine.GetReturnType(), c.returnType) << c.line;
        EXPECT_EQ(routine.GetLocal(), c.local) << c.line;
        EXPECT_EQ(routine.FormatHeader(), c.header) << c.line;
        // The end line is built from the kind in capitals, so a header written as proc still ends
        // with ENDPROC.
        EXPECT_EQ(routine.FormatEnd(), std::string("END") + c.kind) << c.line;
    }
    // SetName must exchange the name alone. LOCAL, the parameter list and the comment come from
    // the header as read and have to survive a rename.
    CLomar_Routine renamed;
    ASSERT_EQ(renamed.ParseHeader("LOCAL PROC Pick(num n) ! keep"), 0);
    renamed.SetName("Place");
    EXPECT_EQ(renamed.FormatHeader(), "LOCAL PROC Place(num n) ! keep");
    // The keyword must be a whole word outside comments and strings, with a name after it; PROC
    // followed by just a blank is therefore refused, and so is an end line.
    for (const char* line : {"PROCESS x", "! PROC x()", "s := \"PROC x\"", "PROC ", "  ENDPROC"}) {
        CLomar_Routine routine;
        EXPECT_NE(routine.ParseHeader(line), 0) << line;
    }
}

// IsEndLine answers 0 for a match and depends on the kind read from the header. A routine without
// a kind accepts all three end keywords, which lets a block be handled before its header is known.
TEST(LomarModelHeaders, EndLinesMatchTheRoutineKind)
{
    CLomar_Routine function;
    ASSERT_EQ(function.ParseHeader("FUNC num Dist()"), 0);
    EXPECT_NE(function.IsEndLine("ENDPROC"), 0);
    EXPECT_EQ(function.IsEndLine("  ENDFUNC ! done"), 0);
    EXPECT_NE(function.IsEndLine("! ENDFUNC"), 0);
    EXPECT_NE(function.IsEndLine("ENDFUNCTION"), 0);
    const CLomar_Routine withoutKind;
    for (const char* line : {"ENDPROC", "ENDFUNC", "ENDTRAP"})
        EXPECT_EQ(withoutKind.IsEndLine(line), 0) << line;
}

TEST(LomarModelLines, RemovingLinesDeletesTheirItemsAndMovesTheRestUp)
{
    TextParser parser;
    ParseTwoModules(parser);
    // Lines 9..11 hold the three moves of r2.
    parser.GetProgram().ShiftLines(9, -3);
    EXPECT_EQ(DumpProgram(parser.GetProgram()),
              "MODULE A lines 0-10\n"
              "  CONST robtarget p1:=[[0,0,0],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]] line 1\n"
              "  PROC r1 lines 2-5 moves 1\n"
              "    MoveL p1,v500,z10,tool0 line 3\n"
              "    WaitTime 1 line 4\n"
              "  PROC r2 lines 8-9 moves 0\n"
              "MODULE B lines 11-13\n"
              "  CONST robtarget r1:=[[0,0,0],[1,0,0,0],[0,0,0,0],[9E+09,9E+09,9E+09,9E+09,9E+09,9E+09]] line 12\n");
}

TEST(LomarModelLines, RemovingAHeaderLineRemovesTheWholeBlockAndInsertingMovesLines)
{
    TextParser parser;
    ParseTwoModules(parser);
    CLomar_Program& program = parser.GetProgram();
    program.ShiftLines(2, -1);
    EXPECT_EQ(program.FindRoutine("r1"), nullptr);
    EXPECT_EQ(program.GetRoutineFirstLine("r2"), 7);
    program.ShiftLines(14, 2);
    EXPECT_EQ(program.GetModuleFirstLine("A"), 0);
    EXPECT_EQ(program.GetModuleLastLine("A"), 12);
    EXPECT_EQ(program.GetModuleFirstLine("B"), 13);
    EXPECT_EQ(program.GetModuleLastLine("B"), 17);
    EXPECT_EQ(program.FindData("r1")->GetLine(), 16);
}

// Lines that a shift would carry past the int range stop at its end, whether they move at once or, in a routine
// that moves whole, when next reached.
TEST(LomarModelLines, ShiftsBeyondTheIntRangeStopAtItsEnd)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    TextParser parser;
    ParseTwoModules(parser);
    CLomar_Program& program = parser.GetProgram();
    program.ShiftLines(8, kMax - 10);
    EXPECT_EQ(program.GetModuleFirstLine("A"), 0);
    EXPECT_EQ(program.GetModuleLastLine("A"), kMax);
    EXPECT_EQ(program.GetRoutineLastLine("r1"), 5);
    EXPECT_EQ(program.GetRoutineFirstLine("r2"), kMax - 2);
    EXPECT_EQ(program.GetRoutineLastLine("r2"), kMax);
    EXPECT_EQ(program.GetRoutineMoveAt("r2", 0)->GetLine(), kMax - 1);
    EXPECT_EQ(program.GetRoutineMoveAt("r2", 2)->GetLine(), kMax);
    EXPECT_EQ(program.GetModuleFirstLine("B"), kMax);
    EXPECT_EQ(program.FindData("r1")->GetLine(), kMax);
}

// A removal reaching past the int range removes every line from the changed one on.
TEST(LomarModelLines, RemovingLinesPastTheIntRangeLeavesTheModelOfTheLinesBefore)
{
    // The three starts cover the whole text, the blank line between the routines of A, and the
    // header of B. Cutting at 6 also takes the ENDMODULE of A, so a module that keeps its header
    // still loses its end; cutting at 14 leaves A complete.
    for (const int removedFrom : {0, 6, 14}) {
        TextParser parser;
        ParseTwoModules(parser);
        const std::vector<std::string> kept(kTwoModules.begin(), kTwoModules.begin() + removedFrom);
        parser.SetText(kept);
        // The smallest int is the extreme count, as its positive counterpart does not fit into an
        // int. The parser already holds the shortened text when it is told of the removal.
        parser.ShiftLines(removedFrom, std::numeric_limits<int>::min(), HintOrigin::text);
        TextParser fresh;
        fresh.SetText(kept);
        fresh.ParseAll(HintOrigin::text);
        EXPECT_EQ(DumpProgram(parser.GetProgram()), DumpProgram(fresh.GetProgram())) << removedFrom;
    }
}

// The name r1 belongs to a routine in A and to a declaration in B. The first deletion takes the
// routine and the second the declaration; a module is matched by name too, and an unknown name
// gives -1. Capitals make no difference.
TEST(LomarModelLookups, DeleteItemByNamePrefersTheRoutine)
{
    TextParser parser;
    ParseTwoModules(parser);
    CLomar_Program& program = parser.GetProgram();
    EXPECT_EQ(program.GetModuleNameOf("r1"), "A");
    EXPECT_EQ(program.DeleteItemByName("R1"), LomarItemType::kRoutine);
    EXPECT_NE(program.FindData("r1"), nullptr);
    EXPECT_EQ(program.DeleteItemByName("r1"), LomarItemType::kData);
    EXPECT_EQ(program.DeleteItemByName("b"), LomarItemType::kModule);
    EXPECT_EQ(program.DeleteItemByName("nothing"), -1);
    EXPECT_EQ(program.GetModuleCount(), 1);
}

namespace {

// What the program's look-ups by name must answer: the first module in text order that holds the name decides.
void ExpectLookupsAsAWalkOverTheModules(const CLomar_Program& program, const std::string& step)
{
    // P1 and R2 test look-ups in another case, c becomes the name of both a module and a routine
    // during the test, and none has no match.
    for (const std::string name : {"p1", "P1", "r1", "R2", "r3", "c", "none"}) {
        CLomar_Routine* routine = nullptr;
        CLomar_Data* declaration = nullptr;
        std::string moduleName;
        // Walking from the last module to the first lets each earlier match overwrite a later one,
        // so what remains is the match of the first module.
        for (int index = program.GetModuleCount() - 1; index >= 0; --index) {
            const CLomar_Module& module = *program.GetModuleAt(index);
            if (CLomar_Routine* found = module.FindRoutine(name))
                routine = found;
            if (CLomar_Data* found = module.FindData(name))
                declaration = found;
            if (module.FindRoutine(name) || module.FindData(name))
                moduleName = module.GetName();
        }
        EXPECT_EQ(program.FindRoutine(name), routine) << step << " " << name;
        EXPECT_EQ(program.FindData(name), declaration) << step << " " << name;
        // A name that also belongs to a module is left out of this check, because the walk looks
        // only at routines and declarations. This applies to c as long as module C is in the
        // program.
        if (program.FindModule(name) == nullptr) {
            EXPECT_EQ(program.GetModuleNameOf(name), moduleName) << step << " " << name;
        }
    }
}

} // namespace

TEST(LomarModelLookups, NamesAcrossModulesFollowModulesTakenAddedRenamedAndRemoved)
{
    TextParser parser;
    std::vector<std::string> lines = kTwoModules;
    for (const char* line : {"MODULE C", "  CONST robtarget p1:=[[0,0,0],[1,0,0,0],[0,0,0,0],[9E9,9E9,9E9,9E9,9E9,9E9]];",
                             "  PROC r2()", "  ENDPROC", "  PROC r3()", "  ENDPROC", "ENDMODULE"})
        lines.push_back(line);
    parser.SetText(lines);
    parser.ParseAll(HintOrigin::text);
    CLomar_Program& program = parser.GetProgram();
    ASSERT_EQ(program.GetModuleCount(), 3);
    ExpectLookupsAsAWalkOverTheModules(program, "parsed");

    // A routine found as the only one of its name comes with the lines its list has recorded for it.
    program.ShiftLines(0, 2);
    EXPECT_EQ(program.FindRoutine("r3")->GetFirstLine(), 23);
    EXPECT_EQ(program.FindRoutine("r1")->GetFirstLine(), 4);

    std::unique_ptr<CLomar_Module> a = program.TakeModule(*program.FindModule("A"));
    ExpectLookupsAsAWalkOverTheModules(program, "A taken");
    // The rename happens while A is outside the program, so the program can learn of it only when
    // A is added again.
    a->FindRoutine("r1")->SetName("r3");
    EXPECT_EQ(program.FindRoutine("r1"), nullptr);
    program.AddModule(std::move(a));
    ExpectLookupsAsAWalkOverTheModules(program, "A added again");
    // Both A and C now hold an r3. A answers, which shows that it came back in front of C.
    EXPECT_EQ(program.GetModuleNameOf("r3"), "A");

    program.FindModule("C")->FindRoutine("r2")->SetName("c");
    ExpectLookupsAsAWalkOverTheModules(program, "renamed in place");
    // The r2 of C has just been renamed to c, so the one deleted here is the r2 of A.
    EXPECT_EQ(program.DeleteRoutine("r2"), 0);
    ExpectLookupsAsAWalkOverTheModules(program, "routine deleted");

    // Removing the item at a module's header line hands over the whole module, so its routine c
    // can no longer be found afterwards.
    const std::unique_ptr<CLomar_Item> c = program.RemoveItemAtLine(program.FindModule("C")->GetFirstLine());
    ASSERT_NE(c, nullptr);
    ExpectLookupsAsAWalkOverTheModules(program, "C removed at its line");
    EXPECT_EQ(program.FindRoutine("c"), nullptr);
    EXPECT_EQ(program.DeleteModule("b"), 0);
    ExpectLookupsAsAWalkOverTheModules(program, "B deleted");
    program.RemoveAll();
    EXPECT_EQ(program.FindRoutine("r3"), nullptr);
    EXPECT_EQ(program.FindData("p1"), nullptr);
}

TEST(LomarModelLookups, LinesLeadToTheirItemsAndBlocks)
{
    TextParser parser;
    ParseTwoModules(parser);
    const CLomar_Program& program = parser.GetProgram();
    EXPECT_EQ(program.FindItemByLine(0)->GetType(), LomarItemType::kModule);
    EXPECT_EQ(program.FindItemByLine(5)->GetName(), "r1");
    EXPECT_EQ(program.FindItemByLine(4)->GetType(), LomarItemType::kOtherInstruction);
    EXPECT_EQ(program.FindItemByLine(1)->GetName(), "p1");
    EXPECT_EQ(program.FindItemByLine(6), nullptr);
    EXPECT_EQ(program.FindBlockContainingLine(6)->GetName(), "A");
    EXPECT_EQ(program.FindBlockContainingLine(10)->GetName(), "r2");
    EXPECT_EQ(program.FindBlockContainingLine(20), nullptr);

    // A declaration needs a module around it and must stay out of routines, a routine needs a
    // module, and a module may stand behind the others.
    CLomar_Robtarget declaration;
    CLomar_Routine routine;
    EXPECT_TRUE(program.IsValidPlacement(declaration, 6));
    EXPECT_FALSE(program.IsValidPlacement(declaration, 10));
    EXPECT_TRUE(program.IsValidPlacement(routine, 10));
    EXPECT_FALSE(program.IsValidPlacement(routine, 20));
    EXPECT_TRUE(program.IsValidPlacement(CLomar_Module(), 20));
}

TEST(LomarModelLookups, CountsAndReferences)
{
    TextParser parser;
    ParseTwoModules(parser);
    const CLomar_Program& program = parser.GetProgram();
    EXPECT_EQ(program.GetMoveCount(), 4);
    EXPECT_EQ(program.GetModuleMoveCount(1), 0);
    EXPECT_EQ(program.CountPointReferences("P1"), 3);
    EXPECT_EQ(program.GetRobtargetCount(), 2);
    EXPECT_EQ(program.GetRobtargetAt(1)->GetName(), "r1");
    EXPECT_EQ(program.GetRobtargetAt(2), nullptr);
    EXPECT_EQ(program.GetRoutineName(0, 1), "r2");
    EXPECT_EQ(program.GetRoutineCountOf("b"), 0);
    EXPECT_EQ(program.GetRoutineCount(5), -1);
    const CLomar_Routine& r2 = *program.FindRoutine("R2");
    EXPECT_EQ(r2.CountInstructionsNamed("movel"), 3);
    EXPECT_EQ(r2.FindInstruction(2, "MoveL")->GetLine(), 11);
    EXPECT_EQ(r2.FindMoveIndexByLine(10), 1);
    EXPECT_EQ(program.FindModule("a")->GetFirstRoutineLine(), 2);
}

TEST(LomarModelLookups, RoutineInsertionsKeepTextOrder)
{
    TextParser parser;
    ParseTwoModules(parser);
    CLomar_Routine& r1 = *parser.GetProgram().FindRoutine("r1");
    auto move = std::make_unique<model_testing::KeywordInstruction>(LomarItemType::kMoveL, "MoveL");
    ASSERT_EQ(move->ParseString("MoveL p9,v500,z10,tool0;"), LomarParseResult::kRead);
    move->SetLine(4);
    r1.InsertMoveSorted(std::move(move), 4);
    EXPECT_EQ(r1.FindInstructionIndexByLine(4), 1);
    EXPECT_EQ(r1.GetMoveCount(), 2);
    EXPECT_EQ(r1.GetMoveAt(1)->GetLine(), 4);

    const auto makeWait = [] {
        return std::make_unique<model_testing::KeywordInstruction>(LomarItemType::kOtherInstruction, "WaitTime");
    };
    // With three instructions, index 7 is out of range and refused, while index 0 is accepted and
    // makes four.
    EXPECT_EQ(r1.InsertInstructionAt(makeWait(), 7), -1);
    EXPECT_EQ(r1.InsertInstructionAt(makeWait(), 0), 0);
    EXPECT_EQ(r1.GetInstructionCount(), 4);

    const std::unique_ptr<CLomar_Instruction> removed = r1.RemoveInstructionAtLine(3);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(r1.GetMoveCount(), 1);
    EXPECT_EQ(r1.GetInstructionCount(), 3);
}

TEST(LomarModelLookups, InstructionPutOutOfLineOrderIsFoundByItsLine)
{
    TextParser parser;
    ParseTwoModules(parser);
    CLomar_Routine& r2 = *parser.GetProgram().FindRoutine("r2");
    auto wait = std::make_unique<model_testing::KeywordInstruction>(LomarItemType::kOtherInstruction, "WaitTime");
    wait->SetLine(40);
    ASSERT_EQ(r2.InsertInstructionAt(std::move(wait), 0), 0);
    EXPECT_EQ(r2.FindInstructionIndexByLine(40), 0);
    EXPECT_EQ(r2.FindInstructionByLine(11)->GetLine(), 11);
    EXPECT_EQ(r2.FindMoveIndexByLine(10), 1);
    EXPECT_EQ(r2.FindInstructionIndexByLine(41), -1);
}
