/*
 * Checks the table model over one parsed array. A CBrushTable joins a config text, which carries
 * alias and comments, to a CLomar_BrushDataArray, which carries the channel values, and a
 * CBrushTableSet keeps a working table beside its original. The fixture's constructor parses the
 * same three brushes of three channels anew for each test, so a test may change values freely.
 * Brushes and comments are counted from 1, channels from 0.
 */
#include "Components/Controls/TorvoBrushEditor/core/CBrushTableSet.h"
#include "Components/Controls/TorvoBrushEditor/core/CLomar_BrushDataArray.h"

#include <gtest/gtest.h>

#include <vector>

namespace torvobrush {
namespace {

// Nine different values, so a mixed-up index shows up: brush 2, channel 1 is the second value of
// the second record, 5.
const char* const kThreeBrushes = "PERS brushdata bd1{3}:=[[1,2,3],[4,5,6],[7,8,9]];";

class BrushTableTest : public ::testing::Test {
protected:
    BrushTableTest() { EXPECT_EQ(m_item.ParseString(kThreeBrushes), 0); }
    CLomar_BrushDataArray m_item;
};

// The size of comments is also the count the table has to report, and comments[0] is what
// GetComment(1) returns.
struct CommentCase {
    const char* config;
    std::vector<std::string> comments;
};

class BrushTableComments : public BrushTableTest, public ::testing::WithParamInterface<CommentCase> {};

// The config numbers comments from 0 and GetComment from 1, so Comment0 answers to number 1. The
// three brushes give at least three comments, and six consecutive items give six. A missing
// Comment1 ends the reading, so Comment2=[c] stays unread; E_EMPTY in Comment0 ends it just the
// same. A value stops at its first "]", so "[a]b]" reads as "a".
TEST_P(BrushTableComments, ReadsCommentsUpToTheFirstGap)
{
    CBrushTable table(&m_item, false);
    table.LoadConfig(GetParam().config);
    // An assertion rather than an expectation, so that the loop runs only when both sides have the
    // same length.
    ASSERT_EQ(table.GetCommentCount(), static_cast<int>(GetParam().comments.size()));
    for (std::size_t index = 0; index < GetParam().comments.size(); ++index)
        EXPECT_EQ(table.GetComment(static_cast<int>(index) + 1), GetParam().comments[index]);
}

INSTANTIATE_TEST_SUITE_P(Table, BrushTableComments, ::testing::Values(
    CommentCase{"  ! Brushtable CFG: Alias=[x] ", {"", "", ""}},
    CommentCase{"x Comment0=[a] Comment2=[c] ", {"a", "", ""}},
    CommentCase{"x Comment0=[E_EMPTY] Comment1=[b] ", {"", "", ""}},
    CommentCase{"x Comment0=[a] Comment1=[b] Comment2=[c] Comment3=[d] Comment4=[e] Comment5=[x] ",
                {"a", "b", "c", "d", "e", "x"}},
    CommentCase{"x Comment0=[a]b] ", {"a", "", ""}}));

TEST_F(BrushTableTest, AliasAndCommentItemsRewriteTheConfigText)
{
    CBrushTable table(&m_item, false);
    table.LoadConfig("x Alias=[Front] Comment0=[a] ");
    EXPECT_EQ(table.GetAlias(), "Front");
    // Four items are asked for although there are three brushes; the numbers without a comment are
    // written with empty brackets.
    EXPECT_EQ(table.GetCommentItems(4), "Comment0=[a] Comment1=[] Comment2=[] Comment3=[] ");
    EXPECT_TRUE(table.SetComment(2, "two"));
    // Comment number 2 lands in Comment1. The rewritten text holds one item per brush and leaves
    // the alias and the text before it as they were.
    EXPECT_EQ(table.GetConfigText(), "x Alias=[Front] Comment0=[a] Comment1=[two] Comment2=[] ");
}

// A "]" would end the value early on the next read, and a line break would split the config line.
// A refusal keeps the former comment. Numbers 0 and 4 lie just outside the three brushes.
TEST_F(BrushTableTest, RefusesCommentsTheLineCannotCarry)
{
    CBrushTable table(&m_item, false);
    table.LoadConfig("x Comment0=[keep] ");
    for (const char* text : {"a]b", "a\nb", "a\rb"}) {
        EXPECT_FALSE(table.SetComment(1, text)) << text;
        EXPECT_EQ(table.GetComment(1), "keep");
    }
    EXPECT_FALSE(table.SetComment(0, "x"));
    EXPECT_FALSE(table.SetComment(4, "x"));
}

struct ValueCase {
    int brush;
    int channel;
    bool stored;
};

class BrushTableValues : public BrushTableTest, public ::testing::WithParamInterface<ValueCase> {};

// The stored cases start from 1 and 9, so reading 5 proves the write. For the refused ones the
// whole formatted array is compared, which would also reveal a write that landed in another brush
// or channel; reading such a place gives 0.
TEST_P(BrushTableValues, SetValueOnlyWhereThereIsAValue)
{
    CBrushTable table(&m_item, false);
    const std::string before = m_item.Format();
    EXPECT_EQ(table.SetValue(GetParam().brush, GetParam().channel, 5), GetParam().stored);
    if (GetParam().stored) {
        EXPECT_EQ(table.GetValue(GetParam().brush, GetParam().channel), 5);
    } else {
        EXPECT_EQ(m_item.Format(), before);
        EXPECT_EQ(table.GetValue(GetParam().brush, GetParam().channel), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BrushTableValues, ::testing::Values(
    ValueCase{0, 1, false}, ValueCase{1, 5, false}, ValueCase{4, 0, false}, ValueCase{1, -1, false},
    ValueCase{1, 0, true}, ValueCase{3, 2, true}));

// Text without a number counts as a successful write of 0, not as a refusal. The 12.5 comes first
// so that the 0 after "abc" is a real change.
TEST_F(BrushTableTest, ValueTextWithoutNumberStoresZero)
{
    CBrushTable table(&m_item, false);
    EXPECT_TRUE(table.SetValueText(1, 0, "12.5"));
    EXPECT_EQ(table.GetValue(1, 0), 12.5);
    EXPECT_TRUE(table.SetValueText(1, 0, "abc"));
    EXPECT_EQ(table.GetValue(1, 0), 0);
    EXPECT_TRUE(table.SetValueText(1, 1, ""));
    EXPECT_EQ(table.GetValue(1, 1), 0);
}

// Both tables start equal. Writing 99 to brush 2, channel 1 must leave the original at 5, which
// holds only because the original works on an array other than the caller's.
TEST_F(BrushTableTest, SetKeepsWorkingAndOriginalApart)
{
    CBrushTableSet set;
    set.AddTable(&m_item, "x Comment0=[a] ");
    for (int brush = 1; brush <= 3; ++brush)
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_EQ(set.GetCurrentValue(brush, channel), set.GetOriginalValue(brush, channel));
    EXPECT_TRUE(set.SetCurrentValue(2, 1, 99));
    EXPECT_EQ(set.GetCurrentValue(2, 1), 99);
    EXPECT_EQ(set.GetOriginalValue(2, 1), 5);
    EXPECT_FALSE(set.GetCurrentOriginal()->GetItem() == &m_item);
    EXPECT_EQ(set.GetCurrentValueText(2, 1), "99");
    // Column 5 of the row gives the comment of that brush; without a table the text is "0".
    EXPECT_EQ(CBrushTableSet::GetItemText(set.GetCurrentTable(), 1, 5), "a");
    EXPECT_EQ(CBrushTableSet::GetItemText(nullptr, 1, 0), "0");
    set.RemoveAll();
    EXPECT_EQ(set.GetCurrentTable(), nullptr);
    EXPECT_EQ(set.GetCurrentValue(1, 0), 0);
}

// Two arrays share the name bd1, and the one added first wins. The name is compared with its case,
// and a failed selection clears the current table instead of keeping the last one.
TEST_F(BrushTableTest, SelectTableNeedsBothListsAndFindsTheFirst)
{
    // Declared before the set, so it is destroyed after it: the working table refers to the
    // caller's array by address.
    CLomar_BrushDataArray twin;
    ASSERT_EQ(twin.ParseString("PERS brushdata bd1{1}:=[[7,7,7]];"), 0);
    CBrushTableSet set;
    set.AddTable(&m_item, "");
    set.AddTable(&twin, "");
    EXPECT_TRUE(set.SelectTable("bd1"));
    EXPECT_EQ(set.GetCurrentTable()->GetItem(), &m_item);
    EXPECT_FALSE(set.SelectTable("BD1"));
    EXPECT_EQ(set.GetCurrentOriginal(), nullptr);
}

} // namespace
} // namespace torvobrush
