// The table commands of the control created by ProgID: a new table placed among the UseBrushTab calls of main and
// an offset typed into a value.

#include "BrushFileCommandsFixture.h"

namespace brusheditortest {

namespace {

struct UseBrushTabLayout {
    const char* name;
    std::vector<std::string> lines;
};

class UseBrushTabPlacement : public BrushFileCommands, public testing::WithParamInterface<UseBrushTabLayout> {};

// Both layouts must give the same result, so neither the new call nor the new declaration may
// depend on whether the tables stand above or below main.
TEST_P(UseBrushTabPlacement, ASecondApplicatorTableIsUsedAfterTheLastUseBrushTabOfMain)
{
    load(GetParam().lines);
    // The proposal is bd1_A2 in the group bd1 of bd1_A1.
    EXPECT_EQ(configure("bd1_A2"), 0);
    const std::vector<std::string> text = lines();
    // The App:=3 call is the last one of main in both layouts; the new call is looked for directly
    // below it.
    const auto last = std::find(text.begin(), text.end(), "    UseBrushTab bd1_A1\\App:=3;");
    ASSERT_NE(last, text.end());
    ASSERT_NE(last + 1, text.end());
    EXPECT_EQ(*(last + 1), "    UseBrushTab bd1_A2\\App:=2;");
    // The expected values equal those of bd1_A1, so the new table starts with the same two
    // records.
    const auto declaration = std::find(text.begin(), text.end(), "  PERS brushdata bd1_A2{2}:=[[1,2,3],[4,5,6]];");
    ASSERT_NE(declaration, text.end());
    // Going upwards, the new table has a configuration line of its own, and the bd1_A1 declaration
    // comes directly before that line.
    EXPECT_TRUE((declaration - 1)->starts_with("  ! Brushtable CFG: Alias=[bd1]")) << *(declaration - 1);
    EXPECT_EQ(*(declaration - 2), "  PERS brushdata bd1_A1{2}:=[[1,2,3],[4,5,6]];");
    // One name without a separator shows that the new table joined the group instead of opening a
    // second one.
    EXPECT_EQ(call(m_control.get(), id::GetBrushTables).bstrVal().toUtf8(), "bd1");
    EXPECT_EQ(object().GetTableForApplicator(2), "bd1_A2");
}

const std::string bd1A1 = "  PERS brushdata bd1_A1{2}:=[[1,2,3],[4,5,6]];";

INSTANTIATE_TEST_SUITE_P(
    Layouts, UseBrushTabPlacement,
    testing::Values(UseBrushTabLayout{"TablesAboveMain",
                                      {"MODULE Uses", bd1Config, bd1A1, "  PROC Main()", "    UseBrushTab bd1_A1\\App:=1;",
                                       "    UseBrushTab bd1_A1\\App:=3;", "  ENDPROC", "ENDMODULE"}},
                    UseBrushTabLayout{"TablesBelowMain",
                                      {"MODULE Uses", "  PROC Main()", "    UseBrushTab bd1_A1\\App:=1;",
                                       "    UseBrushTab bd1_A1\\App:=3;", "  ENDPROC", bd1Config, bd1A1,
                                       "ENDMODULE"}}),
    [](const testing::TestParamInfo<UseBrushTabLayout>& info) { return std::string(info.param.name); });

TEST_F(BrushFileCommands, AnOffsetValueGoesIntoTheLineAtOnceAndAnUnreadableTextStoresNothing)
{
    load({"MODULE Brushes", bd1Config, "  PERS brushdata bd1{3}:=[[1,2,3],[4,5,6],[1,8,9]];", "ENDMODULE"});
    select(2, 2, 2, 2);
    // Record 2, channel 2 holds 5, and the offset of 10 makes it 15 in the editor's line with no
    // store call between.
    offset("ByValue", "10");
    EXPECT_EQ(lines()[2], "  PERS brushdata bd1{3}:=[[1,2,3],[4,15,6],[1,8,9]];");
    // Three edits that must change nothing: a text that is no number, column 4 of a table with
    // three channels, and row 4 of a table with three records.
    object().OnCellValueChanged(1, 1, "abc");
    object().OnCellValueChanged(1, 4, "5");
    object().OnCellValueChanged(4, 1, "5");
    EXPECT_EQ(lines()[2], "  PERS brushdata bd1{3}:=[[1,2,3],[4,15,6],[1,8,9]];");
}

} // namespace
} // namespace brusheditortest
