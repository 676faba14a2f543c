/*
 * Calls the grid with numbers at the limits of int and with no rows or columns at all, and checks
 * both the result codes and the state left behind. The first test runs a list of calls in order on
 * a single grid, so a later entry can depend on where an earlier one moved the current cell. The
 * second uses a grid without windows and without a table, where the current cell has to stay at
 * -1.
 */
#include "Components/Controls/Cellgrid/engine/CTableGrid.h"
#include "Components/Controls/Cellgrid/engine/tests/RecordingGridWindows.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace cellgrid {
namespace {

// Arguments far outside a sheet get the result codes of their operation and change nothing
// that would break the next call.
TEST(BadInput, FarArgumentsGetTheirResultCodes)
{
    // Declared before the grid, so it is destroyed after it and the pointer given to the grid
    // stays valid for the grid's whole life.
    testing::RecordingGridWindows windows;
    CTableGrid grid(&windows);
    windows.grid = &grid;
    grid.SetColumnCount(3, 0);
    grid.SetRowCount(4, 0);
    CTableCell cell;
    std::string text;
    GridRect rect;
    int col = 0;
    int row = 0;

    // The lambdas capture by reference and run only in the loop below, so the order of the entries
    // matters. The first GotoColumn(INT_MAX) moves to the last column and gives 0; the second
    // finds itself already there and gives 1. An entry inserted between such pairs can change the
    // expected codes.
    const struct {
        const char* call;
        std::function<int()> run;
        int expected;
    } cases[] = {
        {"SetSheetCount(INT_MAX)", [&] { return grid.SetSheetCount(INT_MAX); }, 1},
        {"SelectSheet(INT_MIN)", [&] { return grid.SelectSheet(INT_MIN, 1); }, 1},
        {"SetColumnCount(32001)", [&] { return grid.SetColumnCount(32001, 1); }, 1},
        {"SetColumnCount(INT_MIN)", [&] { return grid.SetColumnCount(INT_MIN, 1); }, 1},
        {"SetRowCount(INT_MIN)", [&] { return grid.SetRowCount(INT_MIN, 1); }, 1},
        {"SetColumnWidth(INT_MAX)", [&] { return grid.SetColumnWidth(INT_MAX, 5); }, 1},
        {"SetColumnWidth(INT_MIN)", [&] { return grid.SetColumnWidth(INT_MIN, 5); }, 1},
        {"GetColumnWidth(INT_MIN)", [&] { return grid.GetColumnWidth(INT_MIN); }, 1},
        {"SetRowHeight(INT_MAX)", [&] { return grid.SetRowHeight(INT_MAX, 5); }, 0},
        {"GetRowHeight(INT_MIN)", [&] { return grid.GetRowHeight(INT_MIN); }, 0},
        {"SetTopHeadingRowHeight(INT_MIN)", [&] { return grid.SetTopHeadingRowHeight(INT_MIN, 5); }, 1},
        {"SetSideHeadingColumnWidth(-1, -5)", [&] { return grid.SetSideHeadingColumnWidth(-1, -5); }, 2},
        {"SetSideHeadingWidth(INT_MAX)", [&] { return grid.SetSideHeadingWidth(INT_MAX); }, 1},
        {"BestFitColumns(INT_MIN..)", [&] { return grid.BestFitColumns(INT_MIN, 0, 5, 0); }, 1},
        {"BestFitColumns(..INT_MAX)", [&] { return grid.BestFitColumns(0, INT_MAX, 5, 0); }, 2},
        {"BestFitColumns(rows INT_MAX)", [&] { return grid.BestFitColumns(0, 2, INT_MAX, 1); }, 0},
        {"BestFitColumns(rows INT_MIN)", [&] { return grid.BestFitColumns(0, 2, INT_MIN, 1); }, 0},
        {"ReadCell(INT_MAX)", [&] { return grid.ReadCell(INT_MAX, 0, cell); }, 1},
        {"SetCell(INT_MAX)", [&] { return grid.SetCell(INT_MAX, 0, cell); }, 1},
        {"GetCellText(3)", [&] { return grid.GetCellText(3, 0, text); }, 1},
        {"GetCell(INT_MIN, INT_MIN)", [&] { return grid.GetCell(INT_MIN, INT_MIN, cell); }, 0},
        {"GotoColumn(INT_MAX)", [&] { return grid.GotoColumn(INT_MAX); }, 0},
        {"GotoColumn(INT_MAX) again", [&] { return grid.GotoColumn(INT_MAX); }, 1},
        {"GotoRow(INT_MAX)", [&] { return grid.GotoRow(INT_MAX); }, 0},
        {"GotoRow(INT_MIN)", [&] { return grid.GotoRow(INT_MIN); }, 0},
        {"SetTopRow(INT_MIN)", [&] { return grid.SetTopRow(INT_MIN); }, 0},
        {"SetLeftColumn(INT_MAX)", [&] { return grid.SetLeftColumn(INT_MAX); }, 0},
        {"MoveRowBy(INT_MAX)", [&] { return grid.MoveRowBy(INT_MAX); }, 0},
        {"ScrollColumnsBy(-1)", [&] { return grid.ScrollColumnsBy(-1); }, 0},
        {"GetCellFromPoint(INT_MAX)", [&] { return grid.GetCellFromPoint(INT_MAX, INT_MAX, col, row, rect); }, 1},
        {"GetCellRect(INT_MIN)", [&] { return grid.GetCellRect(INT_MIN, INT_MIN, rect); }, 0},
        {"GetRangeRect(INT_MIN..INT_MAX)",
         [&] { return grid.GetRangeRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, rect); }, 0},
        {"SelectRange(INT_MIN..INT_MAX)", [&] { return grid.SelectRange(INT_MIN, INT_MIN, INT_MAX, INT_MAX); }, 0},
    };
    // EXPECT_EQ, not ASSERT_EQ: the remaining calls still run after a wrong code, and the name in
    // the message tells which entry failed.
    for (const auto& item : cases)
        EXPECT_EQ(item.run(), item.expected) << item.call;

    // The refused counts, 32001 and INT_MIN among them, must have left the table at three columns
    // and four rows.
    EXPECT_EQ(grid.GetColumnCount(), 3);
    EXPECT_EQ(grid.GetRowCount(), 4);
    // Column 2 is the last of three, where GotoColumn(INT_MAX) stopped. Row 0 comes from
    // GotoRow(INT_MIN), which undid the jump to the last row.
    EXPECT_EQ(grid.GetCurrentColumn(), 2);
    EXPECT_EQ(grid.GetCurrentRow(), 0);
    // The rectangle is the one from GetRangeRect, the last entry to write it. The cell area has no
    // size here, so the limits are -10 and 10: the far columns reach both, while the top stays at
    // 0.
    EXPECT_EQ(rect, (GridRect{-10, 0, 10, 10})) << "rows before the table have no height";
}

TEST(BadInput, AnEmptySheetMovesNowhere)
{
    CTableGrid grid;
    EXPECT_EQ(grid.GotoRow(0), 1);
    EXPECT_EQ(grid.GotoRow(-5), 1) << "a negative row becomes 0, which an empty table does not have";
    EXPECT_EQ(grid.GotoColumn(-5), 1);
    EXPECT_EQ(grid.GotoColumn(0), 1);
    EXPECT_EQ(grid.GotoCell(0, 0), 1);
    EXPECT_EQ(grid.MoveRowBy(3), 0) << "a page of no area stays where it is";
    EXPECT_EQ(grid.MoveColumnBy(5), 0) << "the last of no columns is where it is";
    // A step to the next row is refused, while the page move above is accepted as a move that goes
    // nowhere.
    EXPECT_EQ(grid.MoveRowBy(1), 1);
    EXPECT_EQ(grid.ScrollRowsBy(3), 0);
    // None of the calls above, accepted or refused, may have given the empty table a current cell.
    EXPECT_EQ(grid.GetCurrentColumn(), -1);
    EXPECT_EQ(grid.GetCurrentRow(), -1);
}

} // namespace
} // namespace cellgrid
