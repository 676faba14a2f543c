/*
 * Checks how brush files are generated, loaded and stored, by comparing the simulator's text lines
 * before and after. Each test builds a BrushFile, whose text, parser, table set and file text work
 * on the same lines. A store test loads the tables, names the active group, may edit through the
 * table set, then stores and compares. Line indexes count from 0.
 */
#include "Components/Controls/TorvoBrushEditor/core/CBrushFileText.h"
#include "Components/Controls/TorvoBrushEditor/core/CBrushProgramParser.h"
#include "Components/Controls/TorvoBrushEditor/core/CBrushTableSet.h"
#include "Components/Controls/TorvoBrushEditor/core/CLomar_BrushDataArray.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "tests/SimulatorText.h"

#include <gtest/gtest.h>

namespace torvobrush {
namespace {

class BrushFile {
public:
    explicit BrushFile(const std::vector<std::string>& lines)
        : text(lines), parser(text.get()), fileText(parser, tables) {}

    // Members are built in this order: the parser needs the text's interface, and the file text
    // needs both the parser and the tables, so the order must stay.
    testing::SimulatorText text;
    CBrushProgramParser parser;
    CBrushTableSet tables;
    CBrushFileText fileText;
};

TEST(BrushFileNew, WritesTheEightLinesOfANewFile)
{
    BrushFile file({});
    // The count must be set before generating, since it decides both the number of ChannelMax
    // items and the zeros in each record.
    file.fileText.SetChannelCount(3);
    ASSERT_TRUE(file.fileText.GenerateBrushProgram("bd1", 10));
    std::string declaration = "  PERS brushdata bd1{10}:=[[0,0,0]";
    for (int brush = 2; brush <= 10; ++brush)
        declaration += ",[0,0,0]";
    declaration += "];";
    const std::vector<std::string> expected = {
        "MODULE %Filename%",
        "  ! Brushtable CFG: Alias=[bd1] ChannelMax0=[1000] ChannelMax1=[1000] ChannelMax2=[1000] ",
        declaration,
        "",
        "  PROC Main()",
        "    UseBrushTab bd1;",
        "  ENDPROC",
        "ENDMODULE"};
    EXPECT_EQ(file.text.Lines(), expected);
    // The generated lines must also read back as one table.
    EXPECT_EQ(file.fileText.LoadTables(), 1);
}

TEST(BrushFileNew, ApplicatorTablesAreSelectedWithTheirApplicator)
{
    BrushFile file({});
    file.fileText.SetChannelCount(3);
    ASSERT_TRUE(file.fileText.GenerateBrushProgram("bd_A2", 1));
    // The "_A2" ending of the table name becomes the applicator argument.
    EXPECT_EQ(file.text.Lines()[5], "    UseBrushTab bd_A2\\App:=2;");
    // With two such endings the last one counts; a name without one gives 0.
    EXPECT_EQ(CBrushFileText::GetApplicatorNumber("x_A2_A1"), 1);
    EXPECT_EQ(CBrushFileText::GetApplicatorNumber("plain"), 0);
}

TEST(BrushFileNew, FreshDeclarationWritesZeroPointZero)
{
    BrushFile file({});
    // A fresh declaration spells its zeros "0.0", unlike the "0" in the generated file above.
    EXPECT_EQ(file.fileText.WriteBrushdataDeclaration("t", 2, 2, true), "  PERS brushdata t{2}:=[[0.0,0.0],[0.0,0.0]];");
}

struct MaximaCase {
    const char* line;
    CBrushFileText::ChannelMaxima maxima;
};

class BrushFileMaxima : public ::testing::TestWithParam<MaximaCase> {};

TEST_P(BrushFileMaxima, ReadsFiveMaximaWithDefaults)
{
    // The starting values differ from the default of 1000, so a line that is passed over can be
    // told from one that resets the maxima.
    CBrushFileText::ChannelMaxima maxima = {1, 2, 3, 4, 5};
    CBrushFileText::ReadChannelMaxima(GetParam().line, maxima);
    EXPECT_EQ(maxima, GetParam().maxima);
}

// A value that is no number, or lacks its closing bracket, gives 1000, and the first of two
// ChannelMax2 items wins. Without the marker, or with the marker behind program code, the maxima
// stay at 1 to 5.
INSTANTIATE_TEST_SUITE_P(Table, BrushFileMaxima, ::testing::Values(
    MaximaCase{"  ! Brushtable CFG: ChannelMax0=[500] ChannelMax1=[abc] ", {500, 1000, 1000, 1000, 1000}},
    MaximaCase{"  ! Brushtable CFG: ChannelMax2=[7] ChannelMax2=[8] ChannelMax0=[1E-005] ", {1e-5, 1000, 7, 1000, 1000}},
    MaximaCase{"  ! ChannelMax0=[500] ", {1, 2, 3, 4, 5}},
    MaximaCase{"MODULE m ! Brushtable CFG: ChannelMax0=[500] ", {1, 2, 3, 4, 5}},
    MaximaCase{"  ! Brushtable CFG: ChannelMax0=[", {1000, 1000, 1000, 1000, 1000}}));

class TwoGroupFile : public ::testing::Test {
protected:
    // The maxima come from the configuration line at index 1, which is where the 500 for channel 1
    // in the expected lines below comes from.
    TwoGroupFile() : file(testing::SimulatorText::ReadFixture("two_tables_with_main.prg"))
    {
        // A constructor cannot use ASSERT_EQ, which returns from the function it fails in, so a
        // failure here is recorded and the test goes on.
        EXPECT_EQ(file.fileText.LoadTables(), 3);
        file.fileText.SetChannelCount(3);
        CBrushFileText::ReadChannelMaxima(file.text.Lines()[1], file.fileText.GetChannelMaxima());
    }
    BrushFile file;
};

// Two tables sharing the alias "bd" form one group in table order, and the third table forms a
// second group.
TEST_F(TwoGroupFile, GroupsTablesByAlias)
{
    const std::vector<CBrushTableGroup>& groups = file.fileText.GetGroups();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].m_strName, "bd");
    EXPECT_EQ(groups[0].m_tableNames, (std::vector<std::string>{"bd_A1", "bd_A2"}));
    EXPECT_EQ(groups[1].m_strName, "other");
}

TEST_F(TwoGroupFile, StoreChangesOnlyTheEditedTableAndItsGroupsConfigLines)
{
    const std::vector<std::string> before = file.text.Lines();
    file.fileText.SetActiveGroup("bd");
    ASSERT_TRUE(file.tables.SelectTable("bd_A1"));
    // Brush 3 counts from 1 and channel 1 from 0, so this is the second number of the third
    // record. Six significant digits turn 1234.5678 into 1234.57 below.
    ASSERT_TRUE(file.tables.SetCurrentValue(3, 1, 1234.5678));
    EXPECT_TRUE(file.fileText.StoreBrushTables());
    std::vector<std::string> expected = before;
    expected[2] = "  PERS brushdata bd_A1{3}:=[[1,2,3],[4,5,6],[7,1234.57,9]];";
    const std::string config = "  ! Brushtable CFG: Alias=[bd] ChannelMax0=[1000] ChannelMax1=[500] ChannelMax2=[1000] "
                               "Comment0=[first] Comment1=[] Comment2=[] ";
    // Both tables of the group get the same line, with three ChannelMax items for the channel
    // count of 3 and one comment item for each of the three brushes.
    expected[1] = config;
    expected[3] = config;
    EXPECT_EQ(file.text.Lines(), expected);
}

TEST_F(TwoGroupFile, StoreBelowAnOrdinaryCommentInsertsAConfigLine)
{
    file.fileText.SetActiveGroup("other");
    ASSERT_TRUE(file.tables.SelectTable("other"));
    EXPECT_TRUE(file.fileText.StoreBrushTables());
    const std::vector<std::string> lines = file.text.Lines();
    ASSERT_EQ(lines.size(), 14u);
    // The ordinary comment stays in place and the new line goes between it and the declaration,
    // which moves to index 7.
    EXPECT_EQ(lines[5], "  ! an ordinary comment");
    EXPECT_EQ(lines[6], "  ! Brushtable CFG: Alias=[other] ChannelMax0=[1000] ChannelMax1=[500] ChannelMax2=[1000] Comment0=[] ");
    EXPECT_EQ(lines[7], "  PERS brushdata other{1}:=[[1,1,1]];");
    // The model must also count the inserted line, or later work on the routine would use a stale
    // position.
    EXPECT_EQ(file.parser.GetProgram().GetModuleAt(0)->FindRoutine("Main")->GetFirstLine(), 9);
    short canUndo = 0;
    file.text.get()->CanUndo(&canUndo);
    // The store has to leave something the simulator can undo.
    EXPECT_EQ(canUndo, 1);
}

// A group name that matches nothing is not an error: the store returns true and writes nothing.
TEST_F(TwoGroupFile, StoreWithoutTheActiveGroupChangesNothing)
{
    const std::vector<std::string> before = file.text.Lines();
    file.fileText.SetActiveGroup("missing");
    EXPECT_TRUE(file.fileText.StoreBrushTables());
    EXPECT_EQ(file.text.Lines(), before);
}

TEST(BrushFileStore, ReportsAStoreThatStopsEarly)
{
    BrushFile file({"MODULE m", "  ! Brushtable CFG: Alias=[g] ", "  PERS brushdata a{1}:=[[1,2,3]];",
                    "  ! Brushtable CFG: Alias=[g] ", "  PERS brushdata b{1}:=[[1,2,3]];", "ENDMODULE"});
    ASSERT_EQ(file.fileText.LoadTables(), 2);
    file.fileText.SetActiveGroup("g");
    // Renaming the second item in the model breaks its match with the name recorded at loading, so
    // the store cannot complete the group and must return false.
    file.parser.GetProgram().GetModuleAt(0)->GetDataAt(1)->SetName("renamed");
    EXPECT_FALSE(file.fileText.StoreBrushTables());
}

// Each file, stored once with no edit, still loads the tables it loaded before, and its first line stays.
class BrushFileStoredUnchanged : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BrushFileStoredUnchanged, LoadsTheSameTablesAgain)
{
    BrushFile file(GetParam());
    const int tables = file.fileText.LoadTables();
    // Without a loaded table there would be no front group for the next line, and the comparison
    // at the end would prove little.
    ASSERT_GT(tables, 0);
    file.fileText.SetActiveGroup(file.fileText.GetGroups().front().m_strName);
    EXPECT_TRUE(file.fileText.StoreBrushTables());
    const std::vector<std::string> stored = file.text.Lines();
    EXPECT_EQ(stored.front(), GetParam().front());
    // A second BrushFile parses the stored lines from the start, so nothing left in the first
    // model can hide a damaged text.
    BrushFile reread(stored);
    EXPECT_EQ(reread.fileText.LoadTables(), tables);
}

// The first file has the marker on its MODULE line, directly above the table, and that line must
// not be replaced. The second has a table with a count of 0 and an unclosed value, which still
// loads. The third has no space between "!" and the marker.
INSTANTIATE_TEST_SUITE_P(Table, BrushFileStoredUnchanged, ::testing::Values(
    std::vector<std::string>{"MODULE m ! Brushtable CFG:", "PERS brushdata bd{1}:=[[1,2,3]];", "ENDMODULE"},
    std::vector<std::string>{"MODULE m", "PERS brushdata bd{0}:=[", "ENDMODULE"},
    std::vector<std::string>{"MODULE m", "  !Brushtable CFG: Alias=[g] ", "PERS brushdata bd{1}:=[[1,2,3]];",
                             "ENDMODULE"}));

// With no lines there are no groups either, and the store must succeed without adding text.
TEST(BrushFileStore, EmptyTextHasNothingToWrite)
{
    BrushFile file({});
    file.fileText.SetActiveGroup("g");
    EXPECT_TRUE(file.fileText.StoreBrushTables());
    EXPECT_TRUE(file.text.Lines().empty());
}

// Table a declares two brushes but has one, b has six channels, and c has an empty record. The
// very long line is no declaration and must be passed over.
TEST(BrushFileRead, BrokenTablesAreNotTables)
{
    BrushFile file({"MODULE m", "  PERS brushdata a{2}:=[[1,2,3]];", "  PERS brushdata b{1}:=[[1,2,3,4,5,6]];",
                    "  PERS brushdata c{1}:=[[]];", std::string(100000, 'P'), "ENDMODULE"});
    EXPECT_EQ(file.fileText.LoadTables(), 0);
}

TEST(BrushFileRead, ATableOfTenThousandBrushesLoads)
{
    std::string declaration = "  PERS brushdata big{10000}:=[[1,2,3]";
    std::string config = "  ! Brushtable CFG: Alias=[big] ";
    // The first record is already in the text, so 9999 more make 10000. Comments start at
    // Comment0, so brush 10000 has Comment9999.
    for (int brush = 1; brush < 10000; ++brush)
        declaration += ",[1,2,3]";
    for (int brush = 0; brush < 10000; ++brush)
        config += "Comment" + std::to_string(brush) + "=[c] ";
    BrushFile file({"MODULE m", config, declaration + "];", "ENDMODULE"});
    ASSERT_EQ(file.fileText.LoadTables(), 1);
    EXPECT_EQ(file.tables.GetCurrentTable()->GetCommentCount(), 10000);
    // Channel 2 is the third number of the last record; loading has left the table current, with
    // no SelectTable call.
    EXPECT_EQ(file.tables.GetCurrentValue(10000, 2), 3);
}

} // namespace
} // namespace torvobrush
