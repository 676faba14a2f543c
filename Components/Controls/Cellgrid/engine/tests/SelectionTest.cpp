/*
 * Drives a ten by ten grid through clicks, key moves and direct block calls, then checks which
 * cells are selected and what is repainted. A click is imitated by setting the sheet's move cause
 * and key flags ahead of GotoCell, while key moves take their modifiers from the recording
 * windows. The outcome is read by enumerating the selected cells, by asking the selection for its
 * blocks, or from the repaint records. The last test covers the range list behind those repaint
 * records on its own.
 */
#include "Components/Controls/Cellgrid/engine/CTableGrid.h"
#include "Components/Controls/Cellgrid/engine/tests/RecordingGridWindows.h"

#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

namespace cellgrid {
namespace {

using Cells = std::vector<std::pair<int, int>>;

class Selection : public ::testing::Test {
protected:
    Selection()
    {
        // Connected before the sizes are set, so that a layout they cause can already reach the
        // grid.
        windows.grid = &grid;
        grid.SetColumnCount(10, 0);
        grid.SetRowCount(10, 0);
        grid.SetMultiSelect(1);
    }

    // GotoCell has no parameter for the cause of a move, so cause and flags must be in place
    // before the call. The cause then returns to the keyboard, or a later plain GotoCell would
    // still count as a click.
    void click(int col, int row, int keyFlags = 0)
    {
        grid.Sheet().moveCause = kMoveByLeftButton;
        grid.Sheet().moveKeyFlags = keyFlags;
        grid.GotoCell(col, row);
        grid.Sheet().moveCause = kMoveByKeyboard;
    }

    void rightClick(int col, int row)
    {
        grid.Sheet().moveCause = kMoveByRightButton;
        grid.GotoCell(col, row);
        grid.Sheet().moveCause = kMoveByKeyboard;
    }

    // NextSelected takes the previous cell as its position and overwrites it with the next one, so
    // col and row must not be changed between calls. An answer other than 0 ends the walk.
    Cells enumerate()
    {
        Cells cells;
        int col = 0;
        int row = 0;
        for (int result = grid.FirstSelected(col, row); result == 0; result = grid.NextSelected(col, row))
            cells.emplace_back(col, row);
        return cells;
    }

    CTableSelection& selection() { return grid.Sheet().Selection(); }

    // Must be declared before the grid, whose initialiser takes its address. The grid is then also
    // destroyed first, while the windows still exist.
    testing::RecordingGridWindows windows;
    CTableGrid grid{&windows};
};

TEST_F(Selection, ShiftClickSpansABlockEnumeratedRowByRow)
{
    click(1, 1);
    click(3, 2, kKeyShift);
    EXPECT_EQ(enumerate(), (Cells{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {3, 2}}));
    EXPECT_EQ(grid.GetCurrentColumn(), 1) << "the current cell stays on the anchor";
    EXPECT_EQ(grid.GetCurrentRow(), 1);
    EXPECT_EQ(grid.Sheet().selectionEndColumn, 3);
}

TEST_F(Selection, ControlClickAddsABlock)
{
    click(1, 1);
    click(4, 4, kKeyControl);
    int block = -1;
    EXPECT_EQ(selection().IsSelected(4, 4, &block), 1);
    EXPECT_EQ(block, 1);
    // A miss sets the block index to 0, which is also the index of the first block, so only the
    // return value tells whether the cell is selected.
    EXPECT_EQ(selection().IsSelected(2, 2, &block), 0);
    EXPECT_EQ(block, 0);
    EXPECT_EQ(enumerate(), (Cells{{1, 1}, {4, 4}}));
}

TEST_F(Selection, OverlappingBlocksDeliverEachCellOnce)
{
    // The blocks hold four and two cells and share (1, 1), so five cells are expected, in row
    // order across both blocks.
    selection().StartBlock(0, 0);
    selection().EndBlock(1, 1);
    selection().StartBlock(1, 1);
    selection().EndBlock(2, 1);
    EXPECT_EQ(enumerate(), (Cells{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {2, 1}}));
}

TEST_F(Selection, FarApartBlocksEnumerateWithoutWalkingTheGap)
{
    // StartBlock alone makes a block of one cell. The cells come back ordered by position, not by
    // when they were added, and visiting each row in between would take about four thousand
    // million steps.
    selection().StartBlock(0, 0);
    selection().StartBlock(INT_MAX, INT_MAX);
    selection().StartBlock(INT_MIN, INT_MIN);
    EXPECT_EQ(enumerate(), (Cells{{INT_MIN, INT_MIN}, {0, 0}, {INT_MAX, INT_MAX}}));
}

TEST_F(Selection, WithoutBlocksTheCurrentCellIsTheSelection)
{
    grid.SetMultiSelect(0);
    grid.GotoCell(2, 3);
    int col = 0;
    int row = 0;
    EXPECT_EQ(grid.FirstSelected(col, row), 0);
    EXPECT_EQ(std::make_pair(col, row), std::make_pair(2, 3));
    EXPECT_EQ(grid.NextSelected(col, row), 1);
}

TEST_F(Selection, RightClickKeepsTheSelectionOnlyWhenInsideIt)
{
    click(1, 1);
    click(3, 3, kKeyShift);
    // (2, 2) lies inside the three by three block, so its nine cells stay selected, whereas (5, 5)
    // lies outside and becomes the whole selection.
    rightClick(2, 2);
    EXPECT_EQ(enumerate().size(), 9u);

    rightClick(5, 5);
    EXPECT_EQ(enumerate(), (Cells{{5, 5}}));
}

TEST_F(Selection, OnlyAGrownSelectionRepaintsAllWhenCleared)
{
    click(1, 1);
    // Reset after the click, so that repaints caused by the click itself are not counted against
    // ClearSelection.
    windows.redrawAlls = 0;
    grid.ClearSelection();
    EXPECT_EQ(windows.redrawAlls, 0);

    click(2, 2);
    click(4, 4, kKeyShift);
    EXPECT_EQ(selection().GetWeight(), 2);
    grid.ClearSelection();
    EXPECT_EQ(windows.redrawAlls, 1);
    EXPECT_EQ(grid.Sheet().selectionEndColumn, grid.GetCurrentColumn());
}

TEST_F(Selection, ExtendingABlockRepaintsTheChangedRowsAndColumns)
{
    selection().StartBlock(1, 1);
    // Emptied after StartBlock, so the list then shows what EndBlock alone adds when the end moves
    // from (1, 1) to (3, 2).
    windows.drawList.ClearList();
    selection().EndBlock(3, 2);
    EXPECT_EQ(windows.drawList.Contains(3, 2), 1);
    EXPECT_EQ(windows.drawList.Contains(1, 2), 1) << "the new end row across the block";
    EXPECT_EQ(windows.drawList.Contains(3, 1), 1) << "the new end column down the block";
    EXPECT_EQ(windows.drawList.Contains(5, 5), 0);
}

TEST_F(Selection, KeysExtendWithShiftAndRestartOtherwise)
{
    grid.GotoCell(1, 1);
    windows.modifierKeys = kKeyShift;
    grid.GotoCell(2, 2);
    EXPECT_EQ(enumerate().size(), 4u);
    windows.modifierKeys = 0;
    // The step starts at the selection end (2, 2) and gives (2, 3). Counted from the current cell
    // (1, 1) it would have given (1, 2).
    grid.MoveRowBy(1);
    EXPECT_EQ(enumerate(), (Cells{{2, 3}})) << "a plain key moves on from the selection end and restarts there";
}

TEST_F(Selection, BlocksAndTotals)
{
    int left = 0, top = 0, right = 0, bottom = 0;
    selection().ResetSelection();
    // With no blocks the total range answers 2, while the calls about a single block answer 1.
    EXPECT_EQ(selection().GetTotalRange(left, top, right, bottom), 2);
    EXPECT_EQ(selection().GetCurrentBlock(left, top, right, bottom), 1);
    EXPECT_EQ(selection().EndBlock(1, 1), 1);
    int col = 0;
    int row = 0;
    EXPECT_EQ(selection().GetBlockStart(col, row), 1);

    // This block runs up and to the left, from (4, 4) to (2, 3). The edges still come back sorted,
    // as left 2, top 3, right 4, bottom 4.
    selection().StartBlock(4, 4);
    selection().EndBlock(2, 3);
    EXPECT_EQ(selection().GetCurrentBlock(left, top, right, bottom), 0);
    EXPECT_EQ((std::vector<int>{left, top, right, bottom}), (std::vector<int>{2, 3, 4, 4}));
    // The second block widens the total to the smallest left and top and the largest right and
    // bottom: 2, 0, 7, 4. GetBlockStart now reports the start of this newer block.
    selection().StartBlock(7, 0);
    EXPECT_EQ(selection().GetTotalRange(left, top, right, bottom), 0);
    EXPECT_EQ((std::vector<int>{left, top, right, bottom}), (std::vector<int>{2, 0, 7, 4}));
    EXPECT_EQ(selection().GetBlockStart(col, row), 0);
    EXPECT_EQ(std::make_pair(col, row), std::make_pair(7, 0));
}

TEST(CCellRangeList, ContainsOnlyWhatWasAdded)
{
    CCellRangeList list;
    for (int col = -2; col <= 2; ++col)
        EXPECT_EQ(list.Contains(col, col), 0);
    list.AddCell(1, 1);
    list.AddRange(5, 5, 6, 7);
    EXPECT_EQ(list.Contains(1, 1), 1);
    EXPECT_EQ(list.Contains(6, 7), 1);
    EXPECT_EQ(list.Contains(3, 3), 0) << "inside the bounds, outside every range";
    list.ExtendFirst(0, 0, 2, 2);
    EXPECT_EQ(list.Contains(2, 2), 1);
    list.ClearList();
    EXPECT_EQ(list.Contains(1, 1), 0);
    // Extending also works on an emptied list, where the given range becomes the first one.
    list.ExtendFirst(3, 3, 3, 3);
    EXPECT_EQ(list.Contains(3, 3), 1);
}

} // namespace
} // namespace cellgrid
