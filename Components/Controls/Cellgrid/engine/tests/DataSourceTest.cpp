/*
 * These tests pin down how the grid's storage answers: an in-memory cell source, the base data
 * source with nothing behind it, and an array of pointers that grows in steps. Reads and writes
 * report through int codes, with 0 for done, 1 for nothing found and -1 from the base for what it
 * does not provide. Values come back through reference arguments, so the tests preload those
 * arguments to see what a miss leaves alone. Each test builds its own object and shares no state
 * with the others.
 */
#include "Components/Controls/Cellgrid/engine/CMemoryDataSource.h"
#include "Components/Controls/Cellgrid/engine/CSlotArray.h"

#include <gtest/gtest.h>

#include <climits>

namespace cellgrid {
namespace {

// Assigns the text and nothing else, so a colour seen after a read must come from somewhere other
// than this helper.
CTableCell textCell(const char* text)
{
    CTableCell cell;
    cell.SetText(text);
    return cell;
}

TEST(CMemoryDataSource, StoresCellsWhereTheyWereWritten)
{
    CMemoryDataSource source;
    CTableCell untouched = textCell("before");
    // A miss answers 1 and leaves the caller's cell as it was, so a caller may fill in defaults
    // before asking.
    EXPECT_EQ(source.GetCell(0, 0, untouched), 1) << "empty source";
    EXPECT_STREQ(untouched.GetText(), "before");

    // Column 5 is written before column 2, and the extreme int values are used, so lookups may
    // depend neither on the order of writing nor on a limited coordinate range.
    source.SetCell(5, 3, textCell("five"));
    source.SetCell(2, 3, textCell("two"));
    source.SetCell(-1, 0, textCell("heading"));
    source.SetCell(0, 0, textCell("zero"));
    source.SetCell(0, INT_MAX, textCell("far"));
    source.SetCell(INT_MIN, INT_MIN, textCell("farther"));

    // A null text marks an expected miss. Column 4 of row 3 lies between two filled columns, and
    // column 5 of row 2 has the right column but the wrong row.
    const struct {
        int col;
        int row;
        int expected;
        const char* text;
    } cases[] = {{5, 3, 0, "five"},       {2, 3, 0, "two"},     {4, 3, 1, nullptr},   {-1, 0, 0, "heading"},
                 {0, 0, 0, "zero"},       {-2, 0, 1, nullptr},  {0, INT_MAX, 0, "far"},
                 {INT_MIN, INT_MIN, 0, "farther"}, {5, 2, 1, nullptr}, {0, -1, 1, nullptr}};
    for (const auto& item : cases) {
        CTableCell cell;
        EXPECT_EQ(source.GetCell(item.col, item.row, cell), item.expected) << item.col << "," << item.row;
        if (item.text)
            EXPECT_STREQ(cell.GetText(), item.text);
        else
            EXPECT_EQ(cell.GetText(), nullptr);
    }
}

TEST(CMemoryDataSource, ReadingOverlaysAndWritingReplaces)
{
    CMemoryDataSource source;
    source.SetCell(1, 1, textCell("text"));
    CTableCell colourOnly;
    colourOnly.SetTextColour(Rgb(0, 128, 0));
    source.SetCell(1, 1, colourOnly);

    CTableCell read;
    // Reading merges into this cell: the stored text colour arrives, while the back colour set
    // here survives because the stored cell has none.
    read.SetBackColour(Rgb(1, 1, 1));
    ASSERT_EQ(source.GetCell(1, 1, read), 0);
    EXPECT_EQ(read.GetText(), nullptr) << "the second write replaced the text";
    EXPECT_EQ(read.GetTextColour(), Rgb(0, 128, 0));
    EXPECT_EQ(read.GetBackColour(), Rgb(1, 1, 1)) << "what the source does not hold stays";
}

TEST(CMemoryDataSource, PreviousFilledColumnPassesEmptyTexts)
{
    CMemoryDataSource source;
    source.SetCell(0, 2, textCell("A"));
    source.SetCell(2, 2, textCell(""));
    source.SetCell(-1, 2, textCell("heading"));

    int col = 4;
    // The column is both start and result. From 4 the search passes the missing column 3, the
    // empty text in 2 and the missing column 1, and stops at 0.
    EXPECT_EQ(source.PrevFilledColumn(col, 2), 0);
    EXPECT_EQ(col, 0);

    const struct {
        int fromColumn;
        int row;
    } misses[] = {{0, 2}, {-1, 2}, {4, 3}, {INT_MIN, 2}};
    // The start column itself does not count, so 0 misses although it is filled, and the heading
    // at -1 is not offered either. A miss leaves the column unchanged.
    for (const auto& item : misses) {
        col = item.fromColumn;
        EXPECT_EQ(source.PrevFilledColumn(col, item.row), 1) << item.fromColumn << "," << item.row;
        EXPECT_EQ(col, item.fromColumn);
    }
    col = INT_MAX;
    EXPECT_EQ(source.PrevFilledColumn(col, 2), 0);
    EXPECT_EQ(col, 0);
}

TEST(CTableDataSource, BaseAnswersRefuseStorageAndAllowMoves)
{
    CTableDataSource base;
    CTableCell cell = textCell("kept");
    EXPECT_EQ(base.GetCell(0, 0, cell), -1);
    EXPECT_STREQ(cell.GetText(), "kept");
    EXPECT_EQ(base.SetCell(0, 0, cell), -1);
    // The 7 is a marker: it must still be there after the refusal, which shows that the result was
    // not written.
    int result = 7;
    EXPECT_EQ(base.OnPastLastRow(3, 1, result), -1);
    EXPECT_EQ(result, 7);
    EXPECT_EQ(base.OnQueryMove(0, 0, 1, 1), 1);
    int col = 3;
    EXPECT_EQ(base.PrevFilledColumn(col, 0), -1);
}

TEST(CSlotArray, GrowsByTenWhenFull)
{
    CSlotArray<int> slots;
    EXPECT_EQ(slots.SlotCount(), 0);
    int items[11] = {};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(slots.Add(&items[i], i), i);
    EXPECT_EQ(slots.SlotCount(), 10);

    EXPECT_EQ(slots.Add(&items[10], 10), 10);
    EXPECT_EQ(slots.SlotCount(), 20);
    EXPECT_EQ(slots.UsedCount(), 11);
    EXPECT_EQ(slots.Get(10), &items[10]);
    // Index 11 lies within the 20 slots but past the 11 used ones. It answers null just as -1 and
    // 20 do, so null alone does not tell a free slot from an index out of range.
    EXPECT_EQ(slots.Get(11), nullptr) << "a free slot";
    EXPECT_EQ(slots.Get(-1), nullptr);
    EXPECT_EQ(slots.Get(20), nullptr);
}

} // namespace
} // namespace cellgrid
