/*
 * Tests moving the current cell, scrolling, and the conversion between pixels and cells. A move is
 * limited to the table, may be refused by the grid or its data source, scrolls if the target is
 * out of view, and then notifies; the subclass below scripts the answers and logs the
 * notifications in order. Moves answer 0 when done, 1 when there is nowhere to go and 2 when
 * refused. The fixture sets the cell area by hand, so tests that change sizes must recompute the
 * limits before relying on them.
 */
#include "Components/Controls/Cellgrid/engine/CTableGrid.h"
#include "Components/Controls/Cellgrid/engine/tests/RecordingGridWindows.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace cellgrid {
namespace {

// The answers default to 1, which allows the move or scroll. Each log entry ends in a blank, so a
// whole sequence can be compared as one string.
class MoveRecordingGrid : public CTableGrid {
public:
    using CTableGrid::CTableGrid;
    int OnQueryMove(int oldColumn, int oldRow, int newColumn, int newRow) override { return moveAnswer; }
    int OnQueryScroll(int oldLeft, int oldTop, int newLeft, int newTop) override { return scrollAnswer; }
    void OnPastLastRow(int rowCount, int rowsPast, int sourceResult) override
    {
        // Adding rows here changes the table in the middle of a move, so the grid has to read the
        // row count again after this call.
        log += "past(" + std::to_string(rowCount) + "," + std::to_string(rowsPast) + ") ";
        if (rowsToAdd)
            SetRowCount(rowCount + rowsToAdd, 0);
    }
    void OnColumnChanged(int oldColumn, int newColumn) override { log += "column "; }
    void OnRowChanged(int oldRow, int newRow) override
    {
        log += "row(" + std::to_string(oldRow) + "," + std::to_string(newRow) + ") ";
    }
    void OnCellChanged(int oldColumn, int newColumn, int oldRow, int newRow) override { log += "cell "; }
    void OnTopRowChanged(int oldRow, int newRow) override { log += "top "; }

    int moveAnswer = 1;
    int scrollAnswer = 1;
    int rowsToAdd = 0;
    std::string log;
};

class CurrentCell : public ::testing::Test {
protected:
    CurrentCell()
    {
        windows.grid = &grid;
        grid.SetColumnCount(5, 0);
        grid.SetRowCount(10, 0);
        // With columns of 75 and rows of 20 this area shows four columns and five rows. The limits
        // depend on it, so they are computed afterwards: last top row 5, last left column 1.
        sheet().cellAreaWidth = 300;
        sheet().cellAreaHeight = 100;
        grid.CalcLastTopRow();
        grid.CalcLastLeftColumn();
        grid.log.clear();
    }

    CTableSheet& sheet() { return grid.Sheet(); }

    void useRowsOf(int height, int rows)
    {
        grid.SetRowCount(rows, 0);
        for (int row = 0; row < rows; ++row)
            grid.SetRowHeight(row, height);
        // Needed after the last height: the limit depends on the heights just set.
        grid.CalcLastTopRow();
    }

    testing::RecordingGridWindows windows;
    MoveRecordingGrid grid{&windows};
};

TEST_F(CurrentCell, PastTheLastRowStaysOnIt)
{
    ASSERT_EQ(grid.GotoRow(5), 0);
    EXPECT_EQ(grid.GotoRow(15), 0);
    EXPECT_EQ(grid.GetCurrentRow(), 9);
    // The distance counts from the last row, not from the row count: 15 - 9 = 6.
    EXPECT_NE(grid.log.find("past(10,6)"), std::string::npos);

    // Already on the last row, so there is no move left to make and the answer is 1, not the 0 of
    // the call before.
    EXPECT_EQ(grid.GotoRow(12), 1);
    EXPECT_EQ(grid.GetCurrentRow(), 9);
    EXPECT_EQ(grid.MoveRowBy(1), 1);
    EXPECT_EQ(grid.GotoCell(0, 10), 1);
}

TEST_F(CurrentCell, ASourceThatAddsRowsLetsTheMoveOn)
{
    grid.GotoRow(9);
    grid.rowsToAdd = 5;
    // Steps from row 9 to row 10, one past the end. The notification then raises the count from 10
    // to 15, and the move ends on row 14 rather than 10.
    EXPECT_EQ(grid.MoveRowBy(1), 0);
    EXPECT_EQ(grid.GetRowCount(), 15);
    EXPECT_EQ(grid.GetCurrentRow(), 14) << "the move goes to the new last row";
}

TEST_F(CurrentCell, PageDownMovesAViewOfRows)
{
    useRowsOf(10, 100);
    // Ten rows of 10 fill the area of 100, so kind 3 goes ten rows down and kind 2 ten rows up.
    EXPECT_EQ(grid.MoveRowBy(3), 0);
    EXPECT_EQ(grid.GetCurrentRow(), 10);
    EXPECT_EQ(grid.MoveRowBy(2), 0);
    EXPECT_EQ(grid.GetCurrentRow(), 0);

    // The same page move again with computed instead of walked heights; one SetRowHeight now
    // applies to all rows. Kind 5 goes to the last row, which puts the top at 99 - 10 + 1 = 90,
    // and kind 4 returns to the first.
    grid.SetUniformRowHeight(1);
    grid.SetRowHeight(0, 10);
    EXPECT_EQ(grid.MoveRowBy(3), 0);
    EXPECT_EQ(grid.GetCurrentRow(), 10);
    EXPECT_EQ(grid.MoveRowBy(5), 0);
    EXPECT_EQ(grid.GetCurrentRow(), 99);
    EXPECT_EQ(grid.GetTopRow(), 90);
    EXPECT_EQ(grid.MoveRowBy(4), 0);
    EXPECT_EQ(grid.GetTopRow(), 0);
}

TEST_F(CurrentCell, PageMovesOfColumns)
{
    grid.SetColumnCount(20, 0);
    for (int col = 0; col < 20; ++col)
        grid.SetColumnWidth(col, 30);
    // A page is 300 / 30 = 10 columns. Kind 5 then goes to the last column and kind 0 one column
    // back.
    EXPECT_EQ(grid.MoveColumnBy(3), 0);
    EXPECT_EQ(grid.GetCurrentColumn(), 10);
    EXPECT_EQ(grid.MoveColumnBy(5), 0);
    EXPECT_EQ(grid.GetCurrentColumn(), 19);
    EXPECT_EQ(grid.MoveColumnBy(0), 0);
    EXPECT_EQ(grid.GetCurrentColumn(), 18);
    EXPECT_EQ(grid.MoveColumnBy(9), 0) << "an unknown kind moves nothing";
}

TEST_F(CurrentCell, ARefusedMoveMovesNothing)
{
    grid.GotoCell(1, 1);
    grid.log.clear();
    // Taken after the first move, so that only updates caused by the refused moves would show.
    const int moveUpdates = windows.moveUpdates;
    grid.moveAnswer = 0;
    EXPECT_EQ(grid.GotoRow(5), 2);
    EXPECT_EQ(grid.GotoColumn(3), 2);
    EXPECT_EQ(grid.GotoCell(3, 5), 2);
    EXPECT_EQ(grid.GetCurrentColumn(), 1);
    EXPECT_EQ(grid.GetCurrentRow(), 1);
    // The selection has to stay with the current cell; a refusal noticed too late would leave it
    // on the new row.
    EXPECT_EQ(sheet().selectionEndRow, 1);
    EXPECT_EQ(grid.log, "");
    EXPECT_EQ(windows.moveUpdates, moveUpdates);

    grid.moveAnswer = 1;
    // The move itself is allowed again, but row 9 cannot show without scrolling, so a refused
    // scroll refuses the whole move.
    grid.scrollAnswer = 0;
    EXPECT_EQ(grid.GotoRow(9), 2) << "the row lies outside the shown rows";
}

TEST_F(CurrentCell, ADataSourceMayRefuseColumnMoves)
{
    struct RefusingSource : CMemoryDataSource {
        int OnQueryMove(int, int, int, int) override { return 2; }
    } source;
    grid.Sheet().dataSource = &source;
    EXPECT_EQ(grid.GotoColumn(2), 2) << "only an answer of exactly 1 allows the move";
    EXPECT_EQ(grid.GotoCell(2, 2), 2);
    EXPECT_EQ(grid.GotoRow(2), 0) << "row moves do not ask the source";
}

TEST_F(CurrentCell, NotificationsFollowTheMove)
{
    EXPECT_EQ(grid.GotoCell(2, 3), 0);
    // No "top" entry: row 3 is among the five rows shown. Row 9 below needs a scroll to top row 9
    // - 5 + 1 = 5, reported after the cell.
    EXPECT_EQ(grid.log, "column row(0,3) cell ");
    grid.log.clear();
    grid.GotoRow(9);
    EXPECT_EQ(grid.log, "row(3,9) cell top ");
    EXPECT_EQ(grid.GetTopRow(), 5);
}

TEST_F(CurrentCell, PointsOutsideTheCellAreaFindNoCell)
{
    // Values that no hit could give, so an output written by a failed call would show.
    int col = -7;
    int row = -7;
    GridRect rect;
    const struct {
        int x;
        int y;
    } outside[] = {{-1, 5}, {5, -1}, {301, 5}, {5, 101}, {INT_MIN, INT_MAX}};
    for (const auto& point : outside)
        EXPECT_EQ(grid.GetCellFromPoint(point.x, point.y, col, row, rect), 1) << point.x << "," << point.y;
    EXPECT_EQ(col, -7);

    // Column 1 covers 75 to 150 and row 2 covers 40 to 60; the rectangle is the whole cell, not
    // the point.
    EXPECT_EQ(grid.GetCellFromPoint(80, 45, col, row, rect), 0);
    EXPECT_EQ(col, 1);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(rect, (GridRect{75, 40, 150, 60}));

    // Two columns end at 150, so this point lies inside the cell area but on no column.
    grid.SetColumnCount(2, 0);
    EXPECT_EQ(grid.GetCellFromPoint(299, 5, col, row, rect), 1) << "right of the last column";
}

TEST_F(CurrentCell, CellRectanglesCountFromTheTopLeftCell)
{
    GridRect rect;
    EXPECT_EQ(grid.GetCellRect(1, 2, rect), 0);
    EXPECT_EQ(rect, (GridRect{75, 40, 150, 60}));
    // Set directly, without a scroll. Row 1 is now two rows of 20 above the view, hence a top of
    // -40.
    sheet().topRow = 3;
    grid.GetCellRect(0, 1, rect);
    EXPECT_EQ(rect, (GridRect{0, -40, 75, -20}));
    // The five real columns take 75 pixels each; columns 5 to 999 add 995 more.
    grid.GetCellRect(1000, 0, rect);
    EXPECT_EQ(rect.left, 5 * 75 + 995) << "columns beyond the table are one pixel wide";
    grid.GetCellRect(INT_MAX, INT_MAX, rect);
    EXPECT_EQ(rect.left, INT_MAX) << "far edges saturate";

    // The top row is still 3, so the block runs from -60 to 140 and is 375 wide; the three edges
    // outside the area are cut to 10 pixels beyond it.
    grid.GetRangeRect(0, 0, 4, 9, rect);
    EXPECT_EQ(rect, (GridRect{0, -10, 310, 110}));
}

TEST_F(CurrentCell, TheLastTopRowIsTheFirstFromWhichAllFollowingRowsFit)
{
    useRowsOf(10, 100);
    EXPECT_EQ(sheet().lastTopRow, 90);

    grid.SetRowHeight(99, 35);
    grid.CalcLastTopRow();
    EXPECT_EQ(sheet().lastTopRow, 93) << "rows 93 to 98 and the tall last row fill 95 pixels";

    // Switching to uniform heights drops the tall last row from the calculation, so the limit
    // returns to 100 - 10 = 90.
    grid.SetUniformRowHeight(1);
    grid.SetRowHeight(0, 10);
    grid.CalcLastTopRow();
    EXPECT_EQ(sheet().lastTopRow, 90);

    EXPECT_EQ(grid.SetTopRow(95), 0);
    EXPECT_EQ(grid.GetTopRow(), 90);
    // Kind 2 scrolls a page of ten rows up from 90.
    EXPECT_EQ(grid.ScrollRowsBy(2), 0);
    EXPECT_EQ(grid.GetTopRow(), 80);
}

TEST_F(CurrentCell, UniformRowsNeverBecomeZeroHigh)
{
    grid.SetRowCount(1000, 0);
    grid.SetUniformRowHeight(1);
    // Heights of 0 and below become 1, because uniform heights are used as a divisor. Reading row
    // 500 shows that the value holds for all rows.
    grid.SetRowHeight(3, 0);
    EXPECT_EQ(grid.GetRowHeight(3), 1);
    grid.SetRowHeight(3, -20);
    EXPECT_EQ(grid.GetRowHeight(500), 1);

    EXPECT_EQ(grid.GotoRow(500), 0);
    // The area shows 100 rows of one pixel, so the top is 500 - 100 + 1; the page move then goes
    // 100 rows on.
    EXPECT_EQ(grid.GetTopRow(), 401);
    EXPECT_EQ(grid.MoveRowBy(3), 0);
    EXPECT_EQ(grid.GetCurrentRow(), 600);
    grid.GotoRow(999);
    EXPECT_EQ(grid.MoveRowBy(3), 1) << "a page down from the last row ends";
    // A scroll that cannot go further still answers 0, unlike the move above.
    EXPECT_EQ(grid.ScrollRowsBy(3), 0);

    // Written past SetRowHeight and its minimum, so the division itself must cope with a 0.
    sheet().defaultRowHeight = 0;
    EXPECT_EQ(grid.MoveRowBy(2), 0) << "even a height set behind the grid's back divides by 1";
}

TEST_F(CurrentCell, RowsOfNoHeightEndEveryWalk)
{
    useRowsOf(0, 50);
    EXPECT_EQ(sheet().lastTopRow, 0);
    // The rows never use up the area, so the page walk runs out of the table and the move is held
    // at the last row.
    EXPECT_EQ(grid.MoveRowBy(3), 0);
    EXPECT_EQ(grid.GetCurrentRow(), 49);
    EXPECT_EQ(grid.MoveRowBy(3), 1);
    EXPECT_EQ(grid.MoveRowBy(2), 0);
    EXPECT_EQ(grid.GetCurrentRow(), 0);
    int col = 0;
    int row = 0;
    GridRect rect;
    // A row of no height contains no point, so even a point inside the area finds nothing.
    EXPECT_EQ(grid.GetCellFromPoint(5, 5, col, row, rect), 1);
}

TEST_F(CurrentCell, TheLargestSheetsMoveWithoutWalkingEveryRow)
{
    EXPECT_EQ(grid.SetRowCount(INT_MAX, 0), 0);
    // Nobody asked for uniform heights: the row count alone switched them on, and the refused call
    // below must not switch them off.
    EXPECT_EQ(grid.Sheet().uniformHeights, 1);
    EXPECT_EQ(grid.SetUniformRowHeight(0), 1) << "no height array for billions of rows";
    EXPECT_EQ(grid.Sheet().uniformHeights, 1);
    // Five rows fit and the sixth overflows, so the limit is INT_MAX - 6 + 1.
    EXPECT_EQ(sheet().lastTopRow, INT_MAX - 5);

    EXPECT_EQ(grid.MoveRowBy(5), 0);
    EXPECT_EQ(grid.GetCurrentRow(), INT_MAX - 1);
    EXPECT_EQ(grid.GetTopRow(), INT_MAX - 5);
    EXPECT_EQ(grid.MoveRowBy(3), 1);
    EXPECT_EQ(grid.MoveRowBy(2), 0);
    EXPECT_EQ(grid.GetCurrentRow(), INT_MAX - 6);
    EXPECT_EQ(grid.GotoCell(INT_MAX, INT_MAX), 0);
    EXPECT_EQ(grid.GetCurrentRow(), INT_MAX - 1);
    EXPECT_EQ(grid.GotoRow(INT_MIN), 0);
    EXPECT_EQ(grid.GetCurrentRow(), 0);

    GridRect rect;
    // The true top is about 20 times INT_MAX, far more than an int can hold.
    grid.GetCellRect(0, INT_MAX - 1, rect);
    EXPECT_EQ(rect.top, INT_MAX) << "far edges saturate";
    int col = 0;
    int row = 0;
    // The view is back at row 0 after the move to INT_MIN, so y = 99 falls into row 99 / 20 = 4.
    EXPECT_EQ(grid.GetCellFromPoint(5, 99, col, row, rect), 0);
    EXPECT_EQ(row, 4);
}

TEST_F(CurrentCell, ScrollingStaysWithinTheLimits)
{
    grid.CalcLastTopRow();
    EXPECT_EQ(sheet().lastTopRow, 5);
    EXPECT_EQ(grid.SetTopRow(-3), 0);
    EXPECT_EQ(grid.GetTopRow(), 0);
    EXPECT_EQ(grid.SetTopRow(INT_MAX), 0);
    EXPECT_EQ(grid.GetTopRow(), 5);
    // A refused scroll answers 2 and leaves the top row at 5.
    grid.scrollAnswer = 0;
    EXPECT_EQ(grid.SetTopRow(1), 2);
    EXPECT_EQ(grid.GetTopRow(), 5);
    grid.scrollAnswer = 1;
    // Columns 1 to 4 fill the 300 pixels exactly, so scrolling stops at column 1.
    EXPECT_EQ(grid.SetLeftColumn(7), 0);
    EXPECT_EQ(grid.GetLeftColumn(), 1) << "the last left column";
}

} // namespace
} // namespace cellgrid
