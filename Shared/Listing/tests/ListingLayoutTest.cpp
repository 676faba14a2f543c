// Where the parts of a listing go, apart from drawing.

#include "Shared/Listing/ListingLayout.h"

#include <gtest/gtest.h>

namespace {

using kvshared::ListingLayout;

// A cell of 18 x 34 on an A4-like area of 1900 x 2770.
TEST(ListingLayout, TheQuantitiesFollowTheCellAndTheArea)
{
    // The expected values come to 56 rows of 87 characters, text from 222 and the centre at 975.
    // Heights are negative because y grows upwards from the top edge of the area.
    const ListingLayout layout(18, 34, 1900, 2770, 100);
    EXPECT_EQ(layout.lineHeight, 42);
    EXPECT_EQ(layout.linesPerPage, (2770 - 400) / 42);
    EXPECT_EQ(layout.digits, 3);
    EXPECT_EQ(layout.charsPerLine, (1900 - 4 * 18 - 250) / 18);
    EXPECT_EQ(layout.textX, 4 * 18 + 150);
    EXPECT_EQ(layout.centreX, (1900 - 250) / 2 + 150);
    EXPECT_EQ(layout.pageNumberX, 1800);
    EXPECT_EQ(layout.headerY, 68 - 200);
    EXPECT_EQ(layout.footerY, 200 - 68 - 2770);
    EXPECT_EQ(layout.rowY(0), -200);
    // Rows count on across pages: row 57 on pages of 56 is the second row of the next page, one
    // line height of 42 below -200.
    EXPECT_EQ(layout.rowY(layout.linesPerPage + 1), -242);
}

TEST(ListingLayout, NumbersArePaddedToTheDigitsOfTheLineCount)
{
    // A listing of no lines still has a number width of one digit.
    const struct {
        std::size_t lineCount;
        std::size_t number;
        const char* text;
    } cases[] = {{100, 7, "  7"}, {100, 100, "100"}, {9, 9, "9"}, {10, 1, " 1"}, {0, 1, "1"}};
    for (const auto& c : cases)
        EXPECT_EQ(ListingLayout(18, 34, 1900, 2770, c.lineCount).numberText(c.number), c.text) << c.lineCount;
}

TEST(ListingLayout, LinesWrapAtCharsPerLineWithTabsAsTwoBlanks)
{
    const ListingLayout layout(18, 34, 1900, 2770, 1);
    const std::size_t width = static_cast<std::size_t>(layout.charsPerLine);
    // With 87 characters to a row, 175 need a third row, while 174 fill two exactly and must not
    // leave an empty one behind.
    EXPECT_EQ(layout.rowsOf(std::u16string(2 * width + 1, u'x')).size(), 3u);
    EXPECT_EQ(layout.rowsOf(std::u16string(2 * width, u'x')).size(), 2u);
    EXPECT_EQ(layout.rowsOf(u"").size(), 1u);
    // The tab takes two cells, so 86 more characters make 88 and push the last one onto a second
    // row.
    const auto rows = layout.rowsOf(u"\t" + std::u16string(width - 1, u'x'));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].substr(0, 3), u"  x");
    EXPECT_EQ(rows[1], u"x");
}

TEST(ListingLayout, ATinyAreaStillHoldsOneRowOfOneCharacter)
{
    // Both differences are negative here, 100 - 400 and 100 - 72 - 250, so the layout has to raise
    // the results to 1.
    const ListingLayout layout(18, 34, 100, 100, 5);
    EXPECT_EQ(layout.linesPerPage, 1);
    EXPECT_EQ(layout.charsPerLine, 1);
}

} // namespace
