/*
 * Operates the scroll bars and the sheet tab bar as a user would and checks that grid and bars
 * stay in step both ways. The scroll bars turn a position into a top row or left column, and
 * follow when the grid is scrolled by code. The tabs are added with numbers chosen by the caller,
 * while the current tab is read back as a position. Tab bar drags also change the horizontal bar,
 * which starts where the tabs end.
 */
#include "Components/Controls/Cellgrid/windows/CSheetTabBar.h"
#include "Components/Controls/Cellgrid/windows/CTableScrollBar.h"
#include "Components/Controls/Cellgrid/windows/tests/GridWindowTestBase.h"

#include <string>

namespace cellgrid::testing {

using ScrollBars = GridWindowTest;
using SheetTabs = GridWindowTest;

// 20 rows of 20 pixels fit under the 20-pixel column heading; four columns need no horizontal bar.
constexpr int twentyRowsHigh = 420;

TEST_F(ScrollBars, AboveAThousandRowsTheVerticalBarScalesAndMovesOnlyWhenTheThumbIsReleased)
{
    build(4, 2000, 400, twentyRowsHigh);
    // 2000 rows less the 20 in view give 1980 as the last top row.
    ASSERT_EQ(sheet().lastTopRow, 1980);
    CTableScrollBar& bar = window->VerticalScrollBar();
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.RangeMaximum(), 1000);
    EXPECT_EQ(bar.pageStep(), 1);

    bar.setSliderDown(true);
    // While the thumb is held, the position changes but the grid stays at row 0. On release, 500
    // of 1000 becomes row 500 * 1980 / 1000 = 990, and the bar's value still reads 500 afterwards.
    bar.setSliderPosition(500);
    EXPECT_EQ(grid->GetTopRow(), 0);
    bar.setSliderDown(false);
    EXPECT_EQ(grid->GetTopRow(), 990);
    EXPECT_EQ(bar.value(), 500);
}

TEST_F(ScrollBars, AFewRowsGiveOnePositionPerRowAndTheArrowsAndPagesMoveTheTopRow)
{
    build(4, 40, 400, twentyRowsHigh);
    CTableScrollBar& bar = window->VerticalScrollBar();
    EXPECT_EQ(bar.maximum(), sheet().lastTopRow);
    EXPECT_EQ(bar.pageStep(), 20);
    // The range's end includes the last page, while Qt's maximum is the highest position the thumb
    // can take. With 40 rows that is 20 + 20 - 1 = 39 against 20.
    EXPECT_EQ(bar.RangeMaximum(), sheet().lastTopRow + 20 - 1);

    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(grid->GetTopRow(), 1);
    bar.triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(grid->GetTopRow(), sheet().lastTopRow);
    EXPECT_EQ(bar.value(), sheet().lastTopRow);
    bar.triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_LT(grid->GetTopRow(), sheet().lastTopRow);
    // A move made with the bar is marked as such in the sheet, and the keyboard focus ends up in
    // the cell view.
    EXPECT_EQ(sheet().moveCause, kMoveByScrollBar);
    EXPECT_TRUE(view().hasFocus());

    // Scrolling by code must carry the bar along.
    grid->SetTopRow(7);
    EXPECT_EQ(bar.value(), 7);
}

TEST_F(ScrollBars, TheHorizontalBarSetsTheLeftColumn)
{
    build(30, 10, 400, 300);
    CTableScrollBar& bar = window->HorizontalScrollBar();
    EXPECT_EQ(bar.maximum(), sheet().lastLeftColumn);
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(grid->GetLeftColumn(), 1);
    bar.setSliderDown(true);
    // As with the vertical bar, a held thumb leaves the columns alone until it is released.
    bar.setSliderPosition(5);
    EXPECT_EQ(grid->GetLeftColumn(), 1);
    bar.setSliderDown(false);
    EXPECT_EQ(grid->GetLeftColumn(), 5);
}

TEST_F(SheetTabs, SixtyFourTabsFitAndASixtyFifthIsRefused)
{
    build(4, 10);
    for (int tab = 0; tab < CSheetTabBar::maxTabs; ++tab)
        EXPECT_EQ(grid->AddSheetTab(tab == 3 ? std::string(5000, 'W') : "Sheet " + std::to_string(tab), tab), 0);
    // AddSheetTab returns 0 when the tab was added and 1 when the bar is full; the count stays at
    // 64.
    EXPECT_EQ(grid->AddSheetTab("one too many", 64), 1);
    EXPECT_EQ(window->TabBar().TabCount(), 64);
    EXPECT_EQ(grid->SelectTab(63), 0);
    EXPECT_EQ(grid->GetCurrentTab(), 63);
    EXPECT_FALSE(grabWindow().isNull());
}

TEST_F(SheetTabs, SelectingAnUnknownTabIsRefusedSilentlyAndAClickChoosesTheTabUnderIt)
{
    build(4, 10);
    grid->SetTabAreaWidth(250);
    window->AdjustLayout();
    // The numbers 11, 22 and 33 differ from the positions 0, 1 and 2, so mixing up the two would
    // fail. SelectTab and the reported choices use the number, GetCurrentTab the position.
    grid->AddSheetTab("One", 11);
    grid->AddSheetTab("Two", 22);
    grid->AddSheetTab("Three", 33);
    EXPECT_EQ(grid->SelectTab(99), 1);
    EXPECT_TRUE(grid->chosenTabs.empty());
    EXPECT_EQ(grid->SelectTab(33), 0);
    EXPECT_EQ(grid->GetCurrentTab(), 2);

    CSheetTabBar& tabs = window->TabBar();
    // Eight pixels past the second tab's left edge is a point inside that tab.
    const QPoint onTwo(tabs.TabLeft(1) + 8, 5);
    sendMouse(tabs, QEvent::MouseButtonPress, onTwo, Qt::LeftButton, Qt::LeftButton);
    sendMouse(tabs, QEvent::MouseButtonRelease, onTwo, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(grid->chosenTabs, (std::vector<int>{33, 22}));
    EXPECT_EQ(grid->GetCurrentTab(), 1);
}

TEST_F(SheetTabs, TheGripDraggedFarLeftLeavesFivePixelsOfTabs)
{
    build(4, 10);
    grid->SetTabAreaWidth(150);
    window->AdjustLayout();
    CSheetTabBar& tabs = window->TabBar();
    ASSERT_EQ(tabs.width(), 150);
    // The grip is near the bar's right edge, here 3 pixels from it. Dropping it at 2 would leave
    // less than the minimum, so the width stops at 5 and the horizontal bar moves up to it.
    dragLeft(tabs, QPoint(147, 5), QPoint(2, 5));
    EXPECT_EQ(sheet().tabAreaWidth, 5);
    EXPECT_EQ(tabs.width(), 5);
    EXPECT_EQ(window->HorizontalScrollBar().x(), 5);

    // The grip can still be caught on a bar 5 pixels wide. Dragged far right, it stops 15 pixels
    // short of the window's width.
    dragLeft(tabs, QPoint(2, 5), QPoint(100000, 5));
    EXPECT_EQ(sheet().tabAreaWidth, window->width() - 15);
}

TEST_F(SheetTabs, TheArrowsScrollAStripWiderThanTheTabAreaByFivePixels)
{
    build(4, 10);
    grid->SetTabAreaWidth(250);
    window->AdjustLayout();
    for (int tab = 0; tab < 12; ++tab)
        grid->AddSheetTab("Sheet " + std::to_string(tab), tab);
    CSheetTabBar& tabs = window->TabBar();
    // There must be more than 10 pixels to scroll, or the two arrow steps below would be cut
    // short.
    ASSERT_GT(tabs.MaximumScroll(), 10);
    tabs.ArrowBar().triggerAction(QAbstractSlider::SliderSingleStepAdd);
    tabs.ArrowBar().triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(tabs.ScrollOffset(), 10);
    tabs.ArrowBar().triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(tabs.ScrollOffset(), 5);

    // Selecting a tab scrolls it into view: its left edge must lie right of the arrows and inside
    // the bar.
    grid->SelectTab(11);
    EXPECT_GT(tabs.ScrollOffset(), 5);
    EXPECT_GE(tabs.TabLeft(11), tabs.ArrowAreaWidth());
    EXPECT_LT(tabs.TabLeft(11), tabs.width());
    grid->SelectTab(0);
    EXPECT_EQ(tabs.ScrollOffset(), 0);

    grid->EnableContextMenu(1);
    grid->AddContextMenuItem(1000, "Rename");
    // The press alone opens the menu; no release is sent.
    sendMouse(tabs, QEvent::MouseButtonPress, QPoint(tabs.TabLeft(0) + 5, 5), Qt::RightButton, Qt::RightButton);
    EXPECT_NE(window->ContextMenu(), nullptr);
}

} // namespace cellgrid::testing
