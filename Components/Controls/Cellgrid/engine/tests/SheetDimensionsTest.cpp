/*
 * Checks the limits, defaults and return codes of a sheet's sizes: column and row counts, widths
 * and heights, headings, best fit, and the set of sheets itself. A call in range answers 0, while
 * a refused one answers a positive code and leaves the earlier value standing. Heading rows and
 * columns are addressed with negative numbers, counting from -1. Most tests use the fixture's grid
 * with its recording windows and read the sheet's fields directly to see what a call has stored.
 */
#include "Components/Controls/Cellgrid/engine/CTableGrid.h"
#include "Components/Controls/Cellgrid/engine/tests/RecordingGridWindows.h"

#include <gtest/gtest.h>

#include <climits>

namespace cellgrid {
namespace {

class SheetDimensions : public ::testing::Test {
protected:
    // Gives the recording windows the way back to the grid that their AdjustLayout uses to
    // repaint.
    SheetDimensions() { windows.grid = &grid; }

    testing::RecordingGridWindows windows;
    CTableGrid grid{&windows};
};

TEST_F(SheetDimensions, ColumnCountsUpTo32000)
{
    EXPECT_EQ(grid.SetColumnCount(32000, 0), 0);
    EXPECT_EQ(grid.GetColumnCount(), 32000);
    EXPECT_EQ(grid.SetColumnCount(32001, 0), 1);
    EXPECT_EQ(grid.SetColumnCount(-1, 0), 1);
    EXPECT_EQ(grid.GetColumnCount(), 32000);
    EXPECT_EQ(grid.Sheet().columns.size(), 32000u);
}

TEST_F(SheetDimensions, GrowingKeepsWidthsAndNewColumnsAre75Wide)
{
    grid.SetColumnCount(2, 0);
    grid.SetColumnWidth(1, 40);
    grid.SetColumnCount(4, 0);
    EXPECT_EQ(grid.GetColumnWidth(0), 75);
    EXPECT_EQ(grid.GetColumnWidth(1), 40);
    EXPECT_EQ(grid.GetColumnWidth(3), 75);
    // A new column starts out showing the source column with its own index.
    EXPECT_EQ(grid.Sheet().columns[3].sourceColumn, 3);
    EXPECT_EQ(grid.GetColumnWidth(4), 1) << "outside the table";
}

TEST_F(SheetDimensions, ColumnWidthOfAHeadingColumnSetsTheHeadingAndAnswers1)
{
    grid.SetColumnCount(3, 0);
    // Column -1 is entry 0 of the heading widths. The answer is 1 even though the width is stored,
    // the same code that column 3, just past the table, gets.
    EXPECT_EQ(grid.SetColumnWidth(-1, 30), 1);
    EXPECT_EQ(grid.Sheet().rowHeadingColumnWidths[0], 30);
    EXPECT_EQ(grid.Sheet().rowHeadingWidth, 30) << "one heading column takes the whole heading";
    EXPECT_EQ(grid.GetColumnWidth(-1), 1);
    EXPECT_EQ(grid.SetColumnWidth(3, 30), 1);
    EXPECT_EQ(grid.SetColumnWidth(2, -5), 0);
    EXPECT_EQ(grid.GetColumnWidth(2), 0) << "a negative width hides the column";
}

TEST_F(SheetDimensions, MoreThan64000RowsMakeHeightsUniform)
{
    // The limit is inclusive: 64000 rows still have separate heights, and one more drops the list
    // of heights in favour of a single shared one.
    grid.SetRowCount(64000, 0);
    EXPECT_EQ(grid.Sheet().uniformHeights, 0);
    grid.SetRowCount(64001, 0);
    EXPECT_EQ(grid.Sheet().uniformHeights, 1);
    EXPECT_TRUE(grid.Sheet().rowHeights.empty());

    // Under uniform heights, setting row 5 sets them all, so rows 0 and 64000 both read 30.
    grid.SetRowHeight(5, 30);
    EXPECT_EQ(grid.GetRowHeight(0), 30);
    EXPECT_EQ(grid.GetRowHeight(64000), 30);
    EXPECT_EQ(grid.GetRowHeight(64001), 0) << "outside the table";
}

TEST_F(SheetDimensions, PerRowHeightsFollowTheRowCount)
{
    grid.SetRowCount(3, 0);
    grid.SetRowHeight(1, 7);
    // Growing must not rebuild the heights: row 1 keeps its 7, and the added row 4 gets the
    // default of 20.
    grid.SetRowCount(5, 0);
    EXPECT_EQ(grid.GetRowHeight(1), 7);
    EXPECT_EQ(grid.GetRowHeight(4), 20);
    EXPECT_EQ(grid.SetRowHeight(9, 7), 0);
    EXPECT_EQ(grid.GetRowHeight(-1), 0);
}

TEST_F(SheetDimensions, NoRowsLeaveNoCurrentRow)
{
    grid.SetColumnCount(2, 0);
    grid.SetRowCount(5, 0);
    ASSERT_EQ(grid.GotoRow(2), 0);
    ASSERT_EQ(grid.GetCurrentRow(), 2);
    EXPECT_EQ(grid.SetRowCount(0, 0), 0);
    // Current row and selection end both go to -1, so neither goes on pointing at a row that has
    // been removed.
    EXPECT_EQ(grid.GetCurrentRow(), -1);
    EXPECT_EQ(grid.Sheet().selectionEndRow, -1);
    EXPECT_EQ(grid.SetRowCount(-1, 0), 1);
}

TEST_F(SheetDimensions, FirstRowsAndColumnsMakeTheFirstMove)
{
    // There is no current cell until the table has columns and rows. Setting the first counts
    // moves it to (0, 0) without a call to GotoCell.
    EXPECT_EQ(grid.GetCurrentColumn(), -1);
    grid.SetColumnCount(3, 0);
    grid.SetRowCount(3, 0);
    EXPECT_EQ(grid.GetCurrentColumn(), 0);
    EXPECT_EQ(grid.GetCurrentRow(), 0);
    grid.SetColumnCount(1, 0);
    grid.GotoColumn(5);
    EXPECT_EQ(grid.GetCurrentColumn(), 0);
}

TEST_F(SheetDimensions, HeadingRowsScaleWithRoundingHalfUp)
{
    grid.Sheet().columnHeadingRowHeights = {20, 10};
    // The old total is 30, so the rows become 20 * 40 / 30 = 26.67, rounded to 27, and 10 * 40 /
    // 30 = 13.33, rounded to 13, which together make 40.
    EXPECT_EQ(grid.SetTopHeadingHeight(40), 0);
    EXPECT_EQ(grid.Sheet().columnHeadingRowHeights, (std::vector<int>{27, 13}));
    EXPECT_EQ(grid.Sheet().columnHeadingHeight, 40);

    EXPECT_EQ(grid.SetTopHeadingHeight(1025), 1);
    EXPECT_EQ(grid.SetTopHeadingHeight(-1), 1);
    EXPECT_EQ(grid.Sheet().columnHeadingHeight, 40);
}

TEST_F(SheetDimensions, HeadingSizesOfZeroShareTheNewTotal)
{
    // Widths of zero give no proportions to scale by, so 40 is divided evenly: 13 each, with the
    // remainder in the last column, which gets 14.
    grid.Sheet().rowHeadingColumnWidths = {0, 0, 0};
    EXPECT_EQ(grid.SetSideHeadingWidth(40), 0);
    EXPECT_EQ(grid.Sheet().rowHeadingColumnWidths, (std::vector<int>{13, 13, 14}));
}

TEST_F(SheetDimensions, HeadingRowAndColumnSizesAreChecked)
{
    grid.Sheet().columnHeadingRowHeights = {20, 10};
    // Row -1 is entry 0 and row -2 is entry 1. Code 1 means there is no such heading row, and code
    // 2 a size outside 0 to 1024. INT_MIN is included because negating it would overflow an int.
    const struct {
        int row;
        int height;
        int expected;
    } cases[] = {{-1, 15, 0}, {-2, 1024, 0}, {-3, 15, 1}, {0, 15, 1}, {-1, 1025, 2}, {-1, -1, 2}, {INT_MIN, 5, 1}};
    for (const auto& item : cases)
        EXPECT_EQ(grid.SetTopHeadingRowHeight(item.row, item.height), item.expected) << item.row << "," << item.height;
    EXPECT_EQ(grid.Sheet().columnHeadingRowHeights, (std::vector<int>{15, 1024}));
    EXPECT_EQ(grid.SetSideHeadingColumnWidth(-2, 5), 1);
    EXPECT_EQ(grid.SetSideHeadingColumnWidth(-1, 2000), 2);
}

TEST_F(SheetDimensions, BestFitMeasuresTheWidestCell)
{
    grid.SetColumnCount(3, 0);
    grid.SetRowCount(5, 0);
    grid.SetCellText(0, 1, "abcdefghij");
    grid.SetCellText(0, 4, "abcdefghijklmnopqrst");
    grid.SetCellText(1, -1, "xy");

    // Each bad range has its own code: 3 when the first column lies after the last, 1 for a first
    // column outside the table, 2 for a last column outside it.
    EXPECT_EQ(grid.BestFitColumns(2, 1, 20, 1), 3);
    EXPECT_EQ(grid.GetColumnWidth(1), 75);
    EXPECT_EQ(grid.BestFitColumns(-2, 1, 20, 0), 1);
    EXPECT_EQ(grid.BestFitColumns(0, 3, 20, 0), 2);

    EXPECT_EQ(grid.BestFitColumns(0, 2, 3, 0), 0);
    // Ten characters at 7 pixels make 70. Had row 4 with its twenty characters been measured, the
    // width would be 140 + 6 + 2 = 148.
    EXPECT_EQ(grid.GetColumnWidth(0), 70 + 6 + 2) << "row 4 lies beyond three rows";
    EXPECT_EQ(grid.GetColumnWidth(2), 9 + 2) << "empty cells measure 9";

    // Twenty rows now take in row 4, whose 148 pixels exceed the 116 - 16 = 100 that the view has
    // left, so the column stops at 100.
    grid.Sheet().cellAreaWidth = 116;
    EXPECT_EQ(grid.BestFitColumns(0, 1, 20, 1), 0);
    EXPECT_EQ(grid.GetColumnWidth(0), 100) << "the view's width less the scroll bar";
}

TEST_F(SheetDimensions, SelectingASheetRepaintsAllOnlyWhenAsked)
{
    EXPECT_EQ(grid.SetSheetCount(2), 0);
    grid.Sheet().tabAreaWidth = 150;
    windows.redrawAlls = 0;

    // The recording windows answer a layout with a RedrawAll on the grid, yet none may be counted
    // here, so painting has to be held back during the switch. The checks below also want it
    // enabled again afterwards, and the tab area width carried over from the sheet left behind.
    EXPECT_EQ(grid.SelectSheet(1, 0), 0);
    EXPECT_EQ(grid.GetCurrentSheet(), 1);
    EXPECT_EQ(windows.redrawAlls, 0);
    EXPECT_EQ(windows.layouts, 1);
    EXPECT_EQ(grid.Sheet().tabAreaWidth, 150);
    EXPECT_EQ(grid.IsPaintEnabled(), 1);

    EXPECT_EQ(grid.SelectSheet(1, 1), 0);
    EXPECT_EQ(windows.redrawAlls, 1);
    EXPECT_EQ(grid.SelectSheet(2, 1), 1);
    EXPECT_EQ(grid.SelectSheet(-1, 1), 1);
}

TEST_F(SheetDimensions, SheetCountsFrom1To1024)
{
    struct SetupGrid : CTableGrid {
        using CTableGrid::CTableGrid;
        // Runs once for each added sheet, with that sheet current, so SetColumnCount applies to
        // the new sheet: sheet 2 gets three columns. Sheet 0 exists already and gets no call.
        void OnSheetSetup(int sheet) override
        {
            setUp.push_back(sheet);
            SetColumnCount(sheet + 1, 0);
        }
        std::vector<int> setUp;
    } setupGrid;

    EXPECT_EQ(setupGrid.SetSheetCount(3), 0);
    EXPECT_EQ(setupGrid.setUp, (std::vector<int>{1, 2}));
    EXPECT_EQ(setupGrid.GetColumnCount(), 0) << "the current sheet is restored";
    EXPECT_EQ(setupGrid.SheetAt(2).columnCount, 3);
    EXPECT_EQ(setupGrid.SetSheetCount(0), 1);
    EXPECT_EQ(setupGrid.SetSheetCount(1025), 1);

    setupGrid.SelectSheet(2, 0);
    // The current sheet 2 is among those removed, so the grid must fall back to sheet 0.
    EXPECT_EQ(setupGrid.SetSheetCount(1), 0);
    EXPECT_EQ(setupGrid.GetCurrentSheet(), 0);
    EXPECT_EQ(setupGrid.GetSheetCount(), 1);
}

TEST_F(SheetDimensions, NewSheetsHaveTheirDefaults)
{
    const CTableSheet& sheet = grid.Sheet();
    EXPECT_EQ(sheet.currentColumn, -1);
    EXPECT_EQ(sheet.defaultRowHeight, 20);
    EXPECT_EQ(sheet.rowHeadingWidth, 40);
    EXPECT_EQ(sheet.verticalScrollBarWidth, 16);
    EXPECT_EQ(sheet.headingDefaultCell.GetBackColour(), SystemColour(kColourButtonFace));
    EXPECT_EQ(sheet.headingDefaultCell.GetBorder(), kBorderRaised);
    EXPECT_EQ(sheet.headingDefaultCell.GetAlignment(), kAlignCentre | kAlignMiddle);
    // A new sheet reads from the source embedded in itself, so this pointer refers to the sheet's
    // own storage and depends on the sheet staying at its address.
    EXPECT_EQ(sheet.dataSource, &sheet.ownDataSource);
    EXPECT_EQ(sheet.ownDataSource.GetGrid(), &grid);
}

} // namespace
} // namespace cellgrid
