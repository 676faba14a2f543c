/*
 * Pins down the text form of one brush record. CLomarBrushData reads a bracketed list of one to
 * five numbers at a line and column of a CLomarText, which sets the channel count together with
 * the values, and Format writes as many values as that count says. Two tables of cases cover the
 * texts read and the number format; the single tests cover the column, a failed read, the round
 * trip and the setters.
 */
#include "Components/Controls/TorvoBrushEditor/core/CLomarBrushData.h"

#include "Shared/LomarModel/CLomarText.h"

#include <gtest/gtest.h>

#include <vector>

namespace torvobrush {
namespace {

bool ParseRecord(const std::string& text, CLomarBrushData& record, int& column)
{
    kelvane::CLomarText lines;
    lines.Add(text);
    int line = 0;
    column = 0;
    return record.Parse(lines, line, column);
}

struct ReadCase {
    const char* text;
    bool reads;
    int count;
    std::vector<double> values;
};

class BrushRecordRead : public ::testing::TestWithParam<ReadCase> {};

// Refused are more than five values, an empty list, a missing number, a wrong separator, an
// unfinished exponent and a missing bracket. Text after the closing bracket does not matter, as
// "[5]xyz" shows.
TEST_P(BrushRecordRead, ReadsCountAndChannels)
{
    const ReadCase& expected = GetParam();
    CLomarBrushData record;
    int column = 0;
    ASSERT_EQ(ParseRecord(expected.text, record, column), expected.reads);
    // A refused text leaves a new record without channels and the column where it was.
    if (!expected.reads) {
        EXPECT_EQ(record.GetChannels().GetValue(), 0.0);
        EXPECT_EQ(column, 0);
        return;
    }
    EXPECT_EQ(record.GetChannels().GetValue(), expected.count);
    // The loop goes past the count on purpose: after "[1,2,3]" channels 3 and 4 must read as 0.
    for (int index = 0; index < CLomarBrushData::kMaxChannels; ++index) {
        const double value = index < static_cast<int>(expected.values.size()) ? expected.values[index] : 0.0;
        EXPECT_DOUBLE_EQ(record.GetChannel(index).GetValue(), value) << "channel " << index;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BrushRecordRead, ::testing::Values(
    ReadCase{"[1,2,3]", true, 3, {1, 2, 3}},
    ReadCase{"[ 1 , 2.5 ]", true, 2, {1, 2.5}},
    ReadCase{"[1,2,3,4,5]", true, 5, {1, 2, 3, 4, 5}},
    ReadCase{"[1e3,.5,+7]", true, 3, {1000, 0.5, 7}},
    ReadCase{"[5]xyz", true, 1, {5}},
    ReadCase{"[1,2,3,4,5,6]", false, 0, {}},
    ReadCase{"[]", false, 0, {}},
    ReadCase{"[1,]", false, 0, {}},
    ReadCase{"[,1]", false, 0, {}},
    ReadCase{"[1;2]", false, 0, {}},
    ReadCase{"[1e]", false, 0, {}},
    ReadCase{"[-]", false, 0, {}},
    ReadCase{"1,2", false, 0, {}},
    ReadCase{"[1,2", false, 0, {}}));

// Column 3 is the index of the comma after "[5]", so whoever reads a list of records finds the
// separator there.
TEST(BrushRecordRead, MovesPastTheClosingBracketOnly)
{
    CLomarBrushData record;
    int column = 0;
    ASSERT_TRUE(ParseRecord("[5],[6]", record, column));
    EXPECT_EQ(column, 3);
}

// Two numbers are read before the text breaks off, yet neither replaces the former 1 and 2.
TEST(BrushRecordRead, FailureKeepsTheFormerValues)
{
    CLomarBrushData record;
    int column = 0;
    ASSERT_TRUE(ParseRecord("[1,2]", record, column));
    EXPECT_FALSE(ParseRecord("[9,9,", record, column));
    EXPECT_EQ(record.Format(), "[1,2]");
}

struct WriteCase {
    double value;
    const char* text;
};

class BrushRecordWrite : public ::testing::TestWithParam<WriteCase> {};

// %G keeps six significant digits, so 1234.5678 becomes 1234.57. C requires only two exponent
// digits, while this format has three: 1234567 becomes 1.23457E+006.
TEST_P(BrushRecordWrite, WritesPercentGWithThreeDigitExponent)
{
    CLomarBrushData record;
    // Without a channel count Format would write "[]" and leave the value out.
    record.GetChannels().SetValue(1);
    record.GetChannel1().SetValue(GetParam().value);
    EXPECT_EQ(record.Format(), std::string("[") + GetParam().text + "]");
}

INSTANTIATE_TEST_SUITE_P(Table, BrushRecordWrite, ::testing::Values(
    WriteCase{1234567, "1.23457E+006"},
    WriteCase{0.00001, "1E-005"},
    WriteCase{1234.5678, "1234.57"},
    WriteCase{1000, "1000"},
    WriteCase{0.5, "0.5"},
    WriteCase{-25.5, "-25.5"}));

// The texts are already in the written form, so they must come back unchanged; the last one shows
// that a three-digit exponent is read again.
TEST(BrushRecordWrite, RoundTripsItsText)
{
    for (const char* text : {"[1,2,3]", "[0,25.5,1000]", "[1,2,3,4,5]", "[1E-005]"}) {
        CLomarBrushData record;
        int column = 0;
        ASSERT_TRUE(ParseRecord(text, record, column)) << text;
        EXPECT_EQ(record.Format(), text);
    }
}

TEST(BrushRecordWrite, ChannelCountDecidesHowManyValues)
{
    CLomarBrushData record;
    EXPECT_EQ(record.Format(), "[]");
    record.GetChannels().SetValue(2.5);
    EXPECT_EQ(record.Format(), "[0,0,0]");
}

// The setter receives a reference to the very member it sets, so it must not clear that member
// before reading the argument.
TEST(BrushRecordSetters, CopyValuesAndSelfAssignmentKeepsThem)
{
    CLomarBrushData record;
    record.GetChannel1().SetValue(4);
    EXPECT_TRUE(record.SetChannel1(record.GetChannel1()));
    EXPECT_EQ(record.GetChannel1().GetValue(), 4);
    EXPECT_TRUE(record.SetValues(kelvane::CLomarNum(1), kelvane::CLomarNum(2), kelvane::CLomarNum(3),
                                 kelvane::CLomarNum(4), kelvane::CLomarNum(5)));
    EXPECT_TRUE(record.SetChannels(kelvane::CLomarNum(5)));
    EXPECT_EQ(record.Format(), "[1,2,3,4,5]");
}

} // namespace
} // namespace torvobrush
