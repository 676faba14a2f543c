/*
 * Checks the record that holds a cell's properties, in which a flag per property decides whether
 * its value counts. The getters answer with a default while the flag is off, so the tests tell an
 * absent property from one set to the same value. They also cover how numbers become text and are
 * read back, and how merging one record into another differs from copying it.
 */
#include "Components/Controls/Cellgrid/engine/CTableCell.h"

#include <gtest/gtest.h>

#include <string>

namespace cellgrid {
namespace {

TEST(CTableCell, NumbersFormatWithSixDecimalsOrTheDecimalsProperty)
{
    CTableCell plain;
    plain.SetNumber(2.5);
    EXPECT_STREQ(plain.GetText(), "2.500000");
    EXPECT_EQ(plain.GetDataType(), kDataNumber);

    CTableCell withDecimals;
    // The precision is set ahead of each SetNumber, so nothing here relies on a later SetDecimals
    // reformatting a number that is already stored.
    withDecimals.SetDecimals(1);
    withDecimals.SetNumber(2.5);
    EXPECT_STREQ(withDecimals.GetText(), "2.5");
    EXPECT_EQ(withDecimals.GetDataType(), kDataNumber);

    withDecimals.SetDecimals(-1);
    withDecimals.SetNumber(2.5);
    EXPECT_STREQ(withDecimals.GetText(), "2.500000") << "a negative precision counts as none";
}

TEST(CTableCell, TextsReadAsBooleans)
{
    // A text is true when it starts with a T of either case or with a number other than 0. Leading
    // blanks are skipped, as in " 7", and "0x5" is false because the decimal number ends after the
    // 0.
    const struct {
        const char* text;
        int expected;
    } cases[] = {{"1", 1}, {"-3", 1}, {"T", 1}, {"true", 1}, {"TRUE", 1}, {"t", 1},
                 {"0", 0}, {"no", 0}, {"false", 0}, {"", 0}, {"0x5", 0}, {" 7", 1}};
    for (const auto& item : cases) {
        CTableCell cell;
        cell.SetText(item.text);
        EXPECT_EQ(cell.GetBool(), item.expected) << '"' << item.text << '"';
    }
    EXPECT_EQ(CTableCell().GetBool(), 0) << "absent text";
}

TEST(CTableCell, NumbersReadFromTheLeadingNumber)
{
    CTableCell cell;
    cell.SetText("12abc");
    EXPECT_DOUBLE_EQ(cell.GetNumber(), 12.0);
    cell.SetText("abc");
    EXPECT_DOUBLE_EQ(cell.GetNumber(), 0.0);
    // The exponent belongs to the leading number: -1.5e2 is read as -150 and the x is ignored.
    cell.SetText("-1.5e2x");
    EXPECT_DOUBLE_EQ(cell.GetNumber(), -150.0);
    EXPECT_DOUBLE_EQ(CTableCell().GetNumber(), 0.0);
}

TEST(CTableCell, AbsentPropertiesGiveTheirDefaults)
{
    const CTableCell cell;
    EXPECT_EQ(cell.GetText(), nullptr);
    EXPECT_EQ(cell.GetTextLength(), 0);
    EXPECT_EQ(cell.GetDataType(), kDataText);
    EXPECT_EQ(cell.GetTextColour(), SystemColour(kColourWindowText));
    EXPECT_EQ(cell.GetBackColour(), SystemColour(kColourWindow));
    EXPECT_EQ(cell.GetHighlightTextColour(), SystemColour(kColourHighlightText));
    EXPECT_EQ(cell.GetHighlightBackColour(), SystemColour(kColourHighlight));
    EXPECT_EQ(cell.GetAlignment(), 0);
    EXPECT_EQ(cell.GetBorder(), 0);
    EXPECT_EQ(cell.GetFont(), nullptr);
    EXPECT_EQ(cell.GetCellType(), 0);
    // Filled beforehand to show that a getter answering 1 for an absent property leaves the
    // caller's variable alone.
    std::string label = "kept";
    EXPECT_EQ(cell.GetLabel(label), 1);
    EXPECT_EQ(label, "kept");
    int start = 0, column = 0, row = 0;
    EXPECT_EQ(cell.GetJoin(start, column, row), 1);
}

TEST(CTableCell, AddingAColourOnlyRecordKeepsTextAndBackground)
{
    CTableCell target;
    target.SetText("A");
    target.SetTextColour(Rgb(1, 2, 3));
    target.SetBackColour(Rgb(9, 9, 9));
    CTableCell colourOnly;
    colourOnly.SetTextColour(Rgb(255, 0, 0));

    // Merging takes over only what the source has set: the text colour is replaced, while the text
    // and the background, absent in colourOnly, survive.
    target.AddFrom(colourOnly);

    EXPECT_STREQ(target.GetText(), "A");
    EXPECT_EQ(target.GetBackColour(), Rgb(9, 9, 9));
    EXPECT_EQ(target.GetTextColour(), Rgb(255, 0, 0));
}

TEST(CTableCell, CopyPresentsExactlyTheSourceProperties)
{
    CTableCell target;
    // These three properties are absent in the source, so any of them still showing after the copy
    // would mean that CopyFrom merged as AddFrom does.
    target.SetText("old");
    target.SetBackColour(Rgb(9, 9, 9));
    target.SetAlignment(kAlignRight);
    CTableCell source;
    source.SetTextColour(Rgb(0, 0, 255));
    source.SetBorder(kBorderRaised);

    target.CopyFrom(source);

    EXPECT_EQ(target.IsSet(kPropText | kPropBackColour | kPropAlignment | kPropDataType), 0);
    EXPECT_EQ(target.GetText(), nullptr);
    EXPECT_EQ(target.GetBackColour(), SystemColour(kColourWindow));
    EXPECT_EQ(target.GetTextColour(), Rgb(0, 0, 255));
    EXPECT_EQ(target.GetBorder(), kBorderRaised);

    CTableCell other;
    source.CopyTo(other);
    EXPECT_EQ(other.IsSet(~(kPropTextColour | kPropBorder)), 0);
    EXPECT_EQ(other.GetBorder(), kBorderRaised);
}

TEST(CTableCell, FlagsHideAndRevealValuesWithoutTouchingThem)
{
    CTableCell cell;
    cell.SetText("kept");
    // Switching the flags off hides the text but does not erase it, which is why switching them on
    // again brings it back.
    cell.SetPropertyFlags(0);
    EXPECT_EQ(cell.GetText(), nullptr);
    cell.SetPropertyFlags(0xFFFFFFFFu);
    EXPECT_STREQ(cell.GetText(), "kept");

    // Unlike clearing the flags, this resets the values too. Raising all flags afterwards shows
    // what they were reset to: an empty text instead of none, and a cell type of -1 where an
    // absent one reads as 0.
    cell.ClearAll();
    EXPECT_EQ(cell.IsSet(0xFFFFFFFFu), 0);
    cell.SetPropertyFlags(0xFFFFFFFFu);
    EXPECT_STREQ(cell.GetText(), "");
    EXPECT_EQ(cell.GetCellType(), -1);
    int start = 0, column = 0, row = 0;
    // Answers 0 although no join was ever stored: the flag alone decides, so callers must expect a
    // column and row of -1.
    EXPECT_EQ(cell.GetJoin(start, column, row), 0);
    EXPECT_EQ(column, -1);
    EXPECT_EQ(row, -1);
}

} // namespace
} // namespace cellgrid
