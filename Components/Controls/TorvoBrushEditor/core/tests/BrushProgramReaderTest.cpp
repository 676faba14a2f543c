/*
 * Checks the two item classes on single lines and then the parser that builds the program model
 * from whole texts. The table-driven tests parse a line, compare the result and the values read,
 * and compare the text written back, so reading and writing are held to each other. The parser
 * tests look at which items reach the module and its routine, and at which positions.
 */
#include "Components/Controls/TorvoBrushEditor/core/CBrushProgramParser.h"
#include "Components/Controls/TorvoBrushEditor/core/CLomar_BrushDataArray.h"
#include "Components/Controls/TorvoBrushEditor/core/CLomar_UseBrushTab.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "tests/SimulatorText.h"

#include <gtest/gtest.h>

namespace torvobrush {
namespace {

// One declaration and its outcome. Where reads is false, the remaining fields are not compared.
struct DeclarationCase {
    const char* line;
    bool reads;
    int count;
    int channels;
    const char* writtenBack;
};

class BrushDeclaration : public ::testing::TestWithParam<DeclarationCase> {};

TEST_P(BrushDeclaration, ReadsAndWritesBack)
{
    const DeclarationCase& expected = GetParam();
    CLomar_BrushDataArray array;
    // ASSERT stops the case here, since the values checked below mean nothing after a wrong
    // result.
    ASSERT_EQ(array.ParseString(expected.line), expected.reads ? 0 : -1);
    if (!expected.reads) {
        // A refused line must leave no records, even when some were read before the error.
        EXPECT_EQ(array.GetRecordCount(), 0);
        return;
    }
    EXPECT_EQ(array.GetElementCount(), expected.count);
    EXPECT_EQ(array.GetChannelCount(), expected.channels);
    EXPECT_EQ(array.Format(), expected.writtenBack);
}

// The spelling of the keywords is kept, but the space between records is lost and 0.00001 comes
// back as 1E-005. The refused lines include counts of 3 and 2 against two and three records, an
// empty record between two commas, one closing bracket too many, and six channels. A count of 0
// with "[]" fails too, because the text between the brackets is empty. Names must be identifiers,
// so "1bd" is refused.
INSTANTIATE_TEST_SUITE_P(Table, BrushDeclaration, ::testing::Values(
    DeclarationCase{"PERS brushdata bd1{2}:=[[1,2,3],[4,5,6]];", true, 2, 3, "PERS brushdata bd1{2}:=[[1,2,3],[4,5,6]]"},
    DeclarationCase{"  PERS BRUSHDATA bd1{1}:=[[1,2,3]];", true, 1, 3, "PERS BRUSHDATA bd1{1}:=[[1,2,3]]"},
    DeclarationCase{"LOCAL VAR BrushData bd{2}:=[[1,2], [3,4]];", true, 2, 2, "LOCAL VAR BrushData bd{2}:=[[1,2],[3,4]]"},
    DeclarationCase{"CONST brushdata x{1}:=[[0.00001]];", true, 1, 1, "CONST brushdata x{1}:=[[1E-005]]"},
    DeclarationCase{"PERS brushdata bd1{3}:=[[1,2,3],[4,5,6]];", false, 0, 0, ""},
    DeclarationCase{"PERS brushdata bd1{2}:=[[1,2,3],[4,5,6],[7,8,9]];", false, 0, 0, ""},
    DeclarationCase{"PERS num bd1{1}:=[[1,2,3]];", false, 0, 0, ""},
    DeclarationCase{"PERS brushdata bd1:=[[1,2,3]];", false, 0, 0, ""},
    DeclarationCase{"PERS brushdata bd1{3}:=[[1,2],,[3,4]];", false, 0, 0, ""},
    DeclarationCase{"PERS brushdata bd1{1}:=[[1,2]]];", false, 0, 0, ""},
    DeclarationCase{"PERS brushdata bd1{1}:=[[1,2,3,4,5,6]];", false, 0, 0, ""},
    DeclarationCase{"PERS brushdata bd1{1}:=[[]];", false, 0, 0, ""},
    DeclarationCase{"PERS brushdata bd1{0}:=[];", false, 0, 0, ""},
    DeclarationCase{"PERS brushdata bd1{x}:=[[1]];", false, 0, 0, ""},
    DeclarationCase{"PERS brushdata x]]0P\x83{1}:=[[1]];", false, 0, 0, ""},
    DeclarationCase{"PERS brushdata 1bd{1}:=[[1]];", false, 0, 0, ""},
    DeclarationCase{"! PERS brushdata bd1{1}:=[[1]];", false, 0, 0, ""}));

TEST(BrushDeclaration, LongLinesAndLargeTablesRead)
{
    std::string line = "PERS brushdata big{10000}:=[";
    // The first record has no comma before it, since an empty piece would make the whole
    // declaration fail.
    for (int brush = 0; brush < 10000; ++brush)
        line += brush == 0 ? "[1,2,3,4,5]" : ",[1,2,3,4,5]";
    line += "];";
    CLomar_BrushDataArray array;
    ASSERT_EQ(array.ParseString(line), 0);
    EXPECT_EQ(array.GetRecordCount(), 10000);
    EXPECT_EQ(array.GetChannelCount(), 5);

    CLomar_BrushDataArray broken;
    // Nesting is counted in a number and not followed by recursion, so 100000 open brackets cannot
    // exhaust the stack.
    EXPECT_EQ(broken.ParseString("PERS brushdata x{1}:=[" + std::string(100000, '[') + "];"), -1);
}

TEST(BrushDeclaration, ElementsAreOneBasedAndSetByZeroBasedIndex)
{
    CLomar_BrushDataArray array;
    ASSERT_EQ(array.ParseString("PERS brushdata bd{2}:=[[1,2,3],[4,5,6]];"), 0);
    // Brushes run from 1 to 2 here, so 0 and 3 lie just outside.
    EXPECT_EQ(array.GetElement(0), nullptr);
    EXPECT_EQ(array.GetElement(3), nullptr);
    // Index 1 is brush 2. All five values are stored, but the record keeps its count of 3, so 10
    // and 11 do not appear in the text.
    array.SetElementValues(1, 7, 8, 9, 10, 11);
    // Index 2 would be brush 3, which does not exist, so the call changes nothing.
    array.SetElementValues(2, 1, 1, 1, 1, 1);
    EXPECT_EQ(array.Format(), "PERS brushdata bd{2}:=[[1,2,3],[7,8,9]]");
}

// One instruction line with the expected result code. The fields after the code are compared just
// when it is 0.
struct UseBrushTabCase {
    const char* line;
    int result;
    const char* table;
    int applicator;
    const char* writtenBack;
};

class UseBrushTab : public ::testing::TestWithParam<UseBrushTabCase> {};

TEST_P(UseBrushTab, ReadsTableAndApplicator)
{
    const UseBrushTabCase& expected = GetParam();
    CLomar_UseBrushTab instruction;
    ASSERT_EQ(instruction.ParseString(expected.line), expected.result);
    if (expected.result != 0)
        return;
    EXPECT_EQ(instruction.GetTableName(), expected.table);
    EXPECT_EQ(instruction.GetApplicator(), expected.applicator);
    EXPECT_EQ(instruction.Format(), expected.writtenBack);
}

// A bare \App switch has no number, so the applicator stays 0, yet the switch is written back. Two
// tables give -3, while a line with no argument at all gives -1, as a comment line does.
INSTANTIATE_TEST_SUITE_P(Table, UseBrushTab, ::testing::Values(
    UseBrushTabCase{"    UseBrushTab bd1;", 0, "bd1", 0, "UseBrushTab bd1"},
    UseBrushTabCase{"UseBrushTab bd1\\App:=2;", 0, "bd1", 2, "UseBrushTab bd1\\App:=2"},
    UseBrushTabCase{"UseBrushTab bd1\\App;", 0, "bd1", 0, "UseBrushTab bd1\\App:=App"},
    UseBrushTabCase{"usebrushtab bd1;", 0, "bd1", 0, "UseBrushTab bd1"},
    UseBrushTabCase{"UseBrushTab bd1,bd2;", -3, "", 0, ""},
    UseBrushTabCase{"UseBrushTab;", -1, "", 0, ""},
    UseBrushTabCase{"! UseBrushTab bd1;", -1, "", 0, ""}));

TEST(UseBrushTab, UpdateArgumentsWritesTableAndApplicator)
{
    CLomar_UseBrushTab instruction;
    ASSERT_EQ(instruction.ParseString("UseBrushTab bd1;"), 0);
    instruction.SetTableName("bd_A3");
    instruction.SetApplicator(3);
    // The setters change just the members; this call carries them into the arguments that Format
    // writes.
    instruction.UpdateArguments();
    EXPECT_EQ(instruction.Format(), "UseBrushTab bd_A3\\App:=3");
}

TEST(BrushProgramParser, BuildsTheModelFromTheSimulatorLines)
{
    const testing::SimulatorText text(testing::SimulatorText::ReadFixture("two_tables_with_main.prg"));
    CBrushProgramParser parser(text.get());
    parser.ParseAll(kelvane::HintOrigin::document);
    ASSERT_EQ(parser.GetProgram().GetModuleCount(), 1);
    const kelvane::CLomar_Module* module = parser.GetProgram().GetModuleAt(0);
    ASSERT_EQ(module->GetDataCount(), 3);
    EXPECT_EQ(module->GetDataAt(0)->GetName(), "bd_A1");
    // Lines count from 0, so the first declaration stands on the third line of the text.
    EXPECT_EQ(module->GetDataAt(0)->GetLine(), 2);
    EXPECT_EQ(module->GetDataAt(1)->GetName(), "bd_A2");
    const kelvane::CLomar_Routine* main = module->FindRoutine("Main");
    ASSERT_NE(main, nullptr);
    // The count is checked first because the next line takes the second instruction by index.
    ASSERT_EQ(main->GetInstructionCount(), 2);
    // The cast is unchecked, so the fixture's second instruction must remain a UseBrushTab.
    EXPECT_EQ(static_cast<CLomar_UseBrushTab*>(main->GetInstructionAt(1))->GetApplicator(), 2);
}

// An instruction outside a routine and a table declaration inside one are both left out, while the
// module and the routine around them are still built.
TEST(BrushProgramParser, LeavesOutMisplacedItems)
{
    const testing::SimulatorText text({"MODULE m", "UseBrushTab bd1;", "PROC Main()",
                                       "PERS brushdata bd1{1}:=[[1,2,3]];", "ENDPROC", "ENDMODULE"});
    CBrushProgramParser parser(text.get());
    parser.ParseAll(kelvane::HintOrigin::document);
    ASSERT_EQ(parser.GetProgram().GetModuleCount(), 1);
    EXPECT_EQ(parser.GetProgram().GetModuleAt(0)->GetDataCount(), 0);
    EXPECT_EQ(parser.GetProgram().GetModuleAt(0)->FindRoutine("Main")->GetInstructionCount(), 0);
}

// A null simulator is allowed and gives an empty program.
TEST(BrushProgramParser, WithoutSimulatorReadsNoLines)
{
    CBrushProgramParser parser(nullptr);
    parser.ParseAll(kelvane::HintOrigin::document);
    EXPECT_EQ(parser.GetProgram().GetModuleCount(), 0);
}

} // namespace
} // namespace torvobrush
