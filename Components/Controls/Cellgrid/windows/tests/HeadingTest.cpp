/*
 * Drives the column heading, row heading and corner button of a built grid window with synthetic
 * mouse events, then reads the result back from the grid, the sheet and the heading widgets. The
 * tests share the fixture's grid and window and begin with build, which sets the column and row
 * counts. The expected numbers follow from columns 75 pixels wide and rows 20 pixels high. Points
 * are local to the widget that receives the event, so column 0 begins at x = 0 in the column
 * heading.
 */
#include "Components/Controls/Cellgrid/windows/CTableColumnHeading.h"
#include "Components/Controls/Cellgrid/windows/CTableCornerButton.h"
#include "Components/Controls/Cellgrid/windows/CTableEdit.h"
#include "Components/Controls/Cellgrid/windows/CTableRowHeading.h"
#include "Components/Controls/Cellgrid/windows/tests/GridWindowTestBase.h"

#include <QTest>

namespace cellgrid::testing {

using Headings = GridWindowTest;

TEST_F(Headings, DraggingAColumnBorderSizesTheHiddenColumnRightOfItOrStopsAtZero)
{
    build(6, 10, 500, 300);
    // With column 4 at width 0, the right borders of columns 3 and 4 both lie at x = 300. The drag
    // must go to the hidden column, or it could not be pulled open again here: 330 - 300 gives
    // column 4 its 30 pixels and column 3 keeps 75.
    grid->SetColumnWidth(4, 0);
    CTableColumnHeading& heading = window->ColumnHeading();
    const QPoint border(4 * 75, 5);
    sendMouse(heading, QEvent::MouseMove, border, Qt::NoButton, Qt::NoButton);
    sendMouse(heading, QEvent::MouseButtonPress, border, Qt::LeftButton, Qt::LeftButton);
    sendMouse(heading, QEvent::MouseMove, QPoint(330, 5), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(heading.Tracking().isShown());
    // The tracking line stands one pixel left of the pointer, and it is shown only between press
    // and release.
    EXPECT_EQ(heading.Tracking().geometry().left(), 329);
    sendMouse(heading, QEvent::MouseButtonRelease, QPoint(330, 5), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(heading.Tracking().isShown());
    EXPECT_EQ(grid->GetColumnWidth(4), 30);
    EXPECT_EQ(grid->GetColumnWidth(3), 75);

    // x = 150 is the right border of column 1, which starts at 75. A pointer at 10 would mean a
    // width of -65, so the width stops at 0 and column 0 is not touched.
    dragLeft(heading, QPoint(150, 5), QPoint(10, 5));
    EXPECT_EQ(grid->GetColumnWidth(1), 0);
    EXPECT_EQ(grid->GetColumnWidth(0), 75);
}

TEST_F(Headings, ADoubleClickOnAColumnBorderFitsTheColumnButNotOnTheHeadingsLowerBorder)
{
    build(4, 40, 500, 300);
    const std::string longest = "a rather longer text in row five";
    grid->SetCellText(2, 5, longest);
    grid->SetCellText(2, -1, "head");
    // Row 30 starts 600 pixels down, outside the 300-pixel window. Its text is three times as
    // long, so the final check fails if the fit measures it.
    grid->SetCellText(2, 30, longest + longest + longest);
    CTableColumnHeading& heading = window->ColumnHeading();

    // x = 160 is inside column 2, away from a column border, so this double click meets only the
    // heading's lower edge.
    const QPoint lowerBorder(160, sheet().columnHeadingHeight - 1);
    sendMouse(heading, QEvent::MouseMove, lowerBorder, Qt::NoButton, Qt::NoButton);
    sendMouse(heading, QEvent::MouseButtonDblClick, lowerBorder, Qt::LeftButton, Qt::LeftButton);
    for (int col = 0; col < 4; ++col)
        EXPECT_EQ(grid->GetColumnWidth(col), 75);

    // One pixel right of column 2's border at 225 still counts as that border, so column 2 is
    // fitted and not column 3.
    const QPoint border(3 * 75 + 1, 5);
    sendMouse(heading, QEvent::MouseMove, border, Qt::NoButton, Qt::NoButton);
    sendMouse(heading, QEvent::MouseButtonDblClick, border, Qt::LeftButton, Qt::LeftButton);
    CTableCell cell;
    grid->GetCell(2, 5, cell);
    GridSize best;
    grid->GetCellTypeByIndex(0).GetBestSize(*window, best, cell);
    // The fitted width is the cell type's best width for row 5, the longest text in view, plus 2
    // pixels.
    EXPECT_EQ(grid->GetColumnWidth(2), best.width + 2);
}

TEST_F(Headings, DraggingTheColumnHeadingsLowerBorderGrowsRowMinusOneAndTheHeading)
{
    build(4, 10);
    const int before = sheet().columnHeadingHeight;
    // The drag starts on the heading's last pixel row and moves 10 pixels down. Heading row -1,
    // the sheet's stored height and the widget must agree afterwards.
    dragLeft(window->ColumnHeading(), QPoint(100, before - 1), QPoint(100, before + 9));
    EXPECT_EQ(sheet().columnHeadingHeight, before + 10);
    EXPECT_EQ(window->ColumnHeading().GetTopHeadingRowHeight(-1), before + 10);
    EXPECT_EQ(window->ColumnHeading().height(), before + 10);
}

TEST_F(Headings, ARowBorderDraggedWithUniformHeightsDividesByTheRowsAbove)
{
    build(4, 30);
    grid->SetUniformRowHeight(1);
    // y = 80 is the lower border of row 3, with four rows above it. Dropping it at 100 gives 100 /
    // 4 = 25 pixels, and row 20 shows that the height applies beyond the dragged row.
    dragLeft(window->RowHeading(), QPoint(10, 4 * 20), QPoint(10, 100));
    EXPECT_EQ(grid->GetRowHeight(0), 25);
    EXPECT_EQ(grid->GetRowHeight(20), 25);
    EXPECT_FALSE(window->RowHeading().Tracking().isShown());
}

TEST_F(Headings, ARowBorderDraggedToTheTopKeepsUniformRowsOnePixelHigh)
{
    build(4, 30);
    grid->SetUniformRowHeight(1);
    // The lower border of row 0 ends far above the top. Uniform rows stop at 1 pixel, unlike a
    // column, which may shrink to 0.
    dragLeft(window->RowHeading(), QPoint(10, 20), QPoint(10, -5000));
    EXPECT_EQ(grid->GetRowHeight(3), 1);
}

TEST_F(Headings, TheRowHeadingsRightBorderSizesItAndItsCellsAreEditedInIt)
{
    build(4, 10);
    const int before = sheet().rowHeadingWidth;
    dragLeft(window->RowHeading(), QPoint(before - 1, 5), QPoint(before + 19, 5));
    EXPECT_EQ(sheet().rowHeadingWidth, before + 20);
    EXPECT_EQ(window->RowHeading().GetSideHeadingColumnWidth(-1), before + 20);
    EXPECT_EQ(window->RowHeading().width(), before + 20);

    int col = 0;
    int row = 0;
    GridRect cell;
    // Heading cells use column -1, and y = 45 falls in row 2, which covers 40 to 59. The rectangle
    // filled in here is compared with the editor's position below.
    EXPECT_EQ(window->RowHeading().HitTestRowHeading({5, 45}, col, row, cell), 0);
    EXPECT_EQ(col, -1);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(grid->StartEditAt(-1, 2, 'R'), 0);
    // The editor must be a child of the row heading, since the cell rectangle is in that widget's
    // coordinates.
    EXPECT_EQ(window->Edit().parentWidget(), &window->RowHeading());
    EXPECT_EQ(window->Edit().geometry().topLeft(), QPoint(cell.left, cell.top));
    // Return ends the edit and stores the text, which is just the 'R' that started it.
    QTest::keyClick(&window->Edit(), Qt::Key_Return);
    std::string text;
    grid->GetCellText(-1, 2, text);
    EXPECT_EQ(text, "R");
    EXPECT_FALSE(grid->IsEditing());
}

TEST_F(Headings, ARightClickWithTheMenuOffIsReportedAndOpensNothing)
{
    build(4, 10);
    CTableColumnHeading& heading = window->ColumnHeading();
    sendMouse(heading, QEvent::MouseButtonPress, QPoint(80, 5), Qt::RightButton, Qt::RightButton);
    sendMouse(heading, QEvent::MouseButtonRelease, QPoint(80, 5), Qt::RightButton, Qt::NoButton);
    // x = 80 lies in column 1 and the heading is row -1. The last number is 1 for the press and 0
    // for the release.
    const std::vector<std::array<int, 3>> expected{{1, -1, 1}, {1, -1, 0}};
    EXPECT_EQ(grid->headingRightClicks, expected);
    EXPECT_EQ(window->ContextMenu(), nullptr);
}

TEST_F(Headings, HeadingsDraggedFarOutsideTheWindowStillLayOutPaintAndMove)
{
    build(6, 50);
    const int headingHeight = sheet().columnHeadingHeight;
    // The height grows by the distance dragged, 100000 less the starting y, with no upper limit at
    // the window's edge.
    dragLeft(window->ColumnHeading(), QPoint(100, headingHeight - 1), QPoint(100, 100000));
    EXPECT_EQ(sheet().columnHeadingHeight, headingHeight + 100000 - (headingHeight - 1));
    dragLeft(window->RowHeading(), QPoint(sheet().rowHeadingWidth - 1, 5), QPoint(1000000, 5));
    EXPECT_FALSE(grabWindow().isNull());
    grid->GotoCell(5, 49);
    EXPECT_EQ(grid->GetCurrentRow(), 49);

    // The oversized headings are pulled back by the corner button's right and lower edges, so that
    // the column borders can be reached again.
    dragLeft(window->CornerButton(), QPoint(window->CornerButton().width() - 1, 5), QPoint(30, 5));
    dragLeft(window->CornerButton(), QPoint(5, window->CornerButton().height() - 1), QPoint(5, 20));
    // Going back to the first cell scrolls column 0 to the left edge, which the border positions
    // below rely on.
    grid->GotoCell(0, 0);
    dragLeft(window->ColumnHeading(), QPoint(2 * 75, 5), QPoint(-100000, 5));
    EXPECT_EQ(grid->GetColumnWidth(1), 0);
    // Column 1 is now hidden, so x = 75 is its border as well as column 0's. The drag opens column
    // 1 to nearly a million pixels.
    dragLeft(window->ColumnHeading(), QPoint(75, 5), QPoint(1000000, 5));
    EXPECT_GT(grid->GetColumnWidth(1), 900000);
    EXPECT_FALSE(grabWindow().isNull());
}

} // namespace cellgrid::testing
