/*
 * Checks which cells a view update really paints, using the test grid's record of fetched cells as
 * the measure. The tests clear that record after build, then make one change and compare the cells
 * asked for with those that needed painting. The scrolling test also compares pictures taken
 * before and after.
 */
#include "Components/Controls/Cellgrid/windows/tests/GridWindowTestBase.h"

#include <QImage>

#include <string>

namespace cellgrid::testing {
namespace {

class UpdateView : public GridWindowTest {
protected:
    // Gives each cell its own text, such as 3/1 for row 3 and column 1, so that pixels moved by a
    // wrong distance do not match.
    void fillTexts()
    {
        for (int row = 0; row < sheet().rowCount; ++row)
            for (int col = 0; col < sheet().columnCount; ++col)
                grid->SetCellText(col, row, std::to_string(row) + "/" + std::to_string(col));
        view().DrawWholeView();
    }
};

TEST_F(UpdateView, MovingTheTopRowDownOneRowScrollsThePixelsAndPaintsOnlyTheUncoveredRows)
{
    build(5, 100, 400, 300);
    fillTexts();
    const QImage before = grabCells();
    const int previousLastVisibleRow = sheet().lastVisibleRow;
    ASSERT_GT(previousLastVisibleRow, 5);
    grid->fetched.clear();

    ASSERT_EQ(grid->SetTopRow(1), 0);

    ASSERT_FALSE(grid->fetched.empty());
    for (const auto& [col, row] : grid->fetched) {
        // The current cell may be fetched again wherever it lies. Other cells must belong to the
        // old last visible row or those below it, since the rest only moves up.
        const bool currentCell = col == grid->GetCurrentColumn() && row == grid->GetCurrentRow();
        EXPECT_TRUE(row >= previousLastVisibleRow || currentCell) << "cell " << col << "," << row << " was painted";
    }
    EXPECT_TRUE(grid->fetched.count({0, previousLastVisibleRow}));
    const QImage after = grabCells();
    const int rowHeight = sheet().defaultRowHeight;
    // The new picture's first row is compared with the old one's second. The old last visible row
    // is left out, as it may have been cut off.
    for (int y = 0; y < (previousLastVisibleRow - 1) * rowHeight; ++y)
        for (int x = 0; x < after.width(); x += 3)
            ASSERT_EQ(after.pixel(x, y), before.pixel(x, y + rowHeight)) << "at " << x << "," << y;
}

TEST_F(UpdateView, MovingTheLeftColumnFurtherThanTheViewIsWideRepaintsEveryVisibleCell)
{
    build(40, 30, 400, 300);
    grid->fetched.clear();
    // Ten columns of 75 pixels are 750, more than the 400-pixel window, so no painted pixels can
    // be reused.
    ASSERT_EQ(grid->SetLeftColumn(10), 0);
    ASSERT_GT(sheet().lastVisibleColumn, 10);
    for (int row = 0; row <= sheet().lastVisibleRow; ++row)
        for (int col = 10; col <= sheet().lastVisibleColumn; ++col)
            EXPECT_TRUE(grid->fetched.count({col, row})) << "cell " << col << "," << row << " was not painted";
}

TEST_F(UpdateView, MovingTheCurrentCellPaintsItsOldAndNewPlaceOnly)
{
    build(5, 8, 500, 300);
    grid->fetched.clear();
    ASSERT_EQ(grid->GotoCell(2, 3), 0);
    // The comparison is exact: a third fetched cell fails the test as much as a missing one.
    EXPECT_EQ(grid->fetched, (std::set<std::pair<int, int>>{{0, 0}, {2, 3}}));
}

TEST_F(UpdateView, APassThatPaintsTheLastRowAsksPastItOnce)
{
    build(3, 5);
    grid->pastLastRow = 0;
    view().DrawWholeView();
    EXPECT_EQ(grid->pastLastRow, 1);

    // With 200 rows the last one is out of view, so a pass has no reason to ask past it.
    grid->SetRowCount(200, 0);
    grid->pastLastRow = 0;
    view().DrawWholeView();
    EXPECT_EQ(grid->pastLastRow, 0);
}

TEST_F(UpdateView, RowsAddedPastTheLastRowArePaintedInTheSamePass)
{
    build(3, 2);
    // The test grid adds a row whenever it is asked past the end. Asking again after each answer
    // would keep adding rows, so one pass stops at 3.
    grid->rowsToAdd = 1;
    grid->pastLastRow = 0;
    grid->fetched.clear();
    view().DrawWholeView();
    EXPECT_EQ(grid->pastLastRow, 1) << "asked once, though every answer adds a row";
    EXPECT_EQ(grid->GetRowCount(), 3);
    EXPECT_TRUE(grid->fetched.count({0, 2})) << "the new row is painted";
}

} // namespace
} // namespace cellgrid::testing
