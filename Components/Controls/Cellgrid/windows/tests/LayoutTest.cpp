/*
 * Builds windows of known size and checks where the layout puts the view, the scroll bars, the tab
 * bar and the corner button. The row heading starts 40 pixels wide and the column heading 20 high,
 * and the cells get what these and the bars leave. The sheet's stored sizes are checked beside the
 * widgets' geometry, as the two must agree after a resize or drag.
 */
#include "Components/Controls/Cellgrid/windows/CTableCornerButton.h"
#include "Components/Controls/Cellgrid/windows/CSheetTabBar.h"
#include "Components/Controls/Cellgrid/windows/CTableScrollBar.h"
#include "Components/Controls/Cellgrid/windows/tests/GridWindowTestBase.h"

#include <QApplication>
#include <QMouseEvent>

namespace cellgrid::testing {
namespace {

class Layout : public GridWindowTest {};

void moveMouse(QWidget& widget, QPoint point, Qt::MouseButtons buttons)
{
    QMouseEvent event(QEvent::MouseMove, point, widget.mapToGlobal(point), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Serves for release as well as press: Qt lists only buttons still held, so a release carries the
// left button as its cause but none as held.
void pressMouse(QWidget& widget, QEvent::Type type, QPoint point)
{
    QMouseEvent event(type, point, widget.mapToGlobal(point), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

TEST_F(Layout, FewRowsAndColumnsWithoutTabsShowNoScrollBars)
{
    build(3, 4, 500, 400);
    EXPECT_EQ(window->VerticalScrollBar().width(), 0);
    EXPECT_EQ(window->HorizontalScrollBar().height(), 0);
    // 500 - 40 leaves 460 and 400 - 20 leaves 380, ample for three columns (225 pixels) and four
    // rows (80).
    EXPECT_EQ(view().geometry(), QRect(40, 20, 460, 380));
    EXPECT_EQ(sheet().cellAreaWidth, 460);
    EXPECT_EQ(sheet().cellAreaHeight, 380);
}

TEST_F(Layout, ATabAreaKeepsTheHorizontalBarsRow)
{
    // Set before build so that the first layout already has a tab area. Its row stays even though
    // the columns fit, and the horizontal bar takes the remaining 350 pixels.
    sheet().tabAreaWidth = 150;
    build(3, 4, 500, 400);
    const int barHeight = window->HorizontalScrollBarHeight();
    EXPECT_EQ(window->VerticalScrollBar().width(), 0);
    EXPECT_EQ(window->TabBar().geometry(), QRect(0, 400 - barHeight, 150, barHeight));
    EXPECT_EQ(window->HorizontalScrollBar().geometry(), QRect(150, 400 - barHeight, 350, barHeight));
    EXPECT_EQ(sheet().cellAreaHeight, 400 - 20 - barHeight);
}

TEST_F(Layout, ATabAreaWiderThanTheWindowLeavesRoomForTheBarAndSomeTabs)
{
    sheet().tabAreaWidth = 2000;
    build(3, 4, 500, 400);
    // The tabs are cut to 430 pixels, which leaves 70 for the bar.
    EXPECT_EQ(window->TabBar().width(), 500 - 40 - 30);
    EXPECT_EQ(window->HorizontalScrollBar().geometry().left(), 430);

    window->resize(60, 400);
    // At 60 pixels the same sum would be negative, so the tab bar stops at 4. The width stored in
    // the sheet keeps its 2000.
    EXPECT_EQ(window->TabBar().width(), 4);
    EXPECT_EQ(sheet().tabAreaWidth, 2000);
}

TEST_F(Layout, ManyRowsShowTheVerticalBarAndColumnsTheHorizontal)
{
    build(30, 100, 500, 400);
    EXPECT_EQ(window->VerticalScrollBar().width(), window->VerticalScrollBarWidth());
    EXPECT_EQ(window->HorizontalScrollBar().height(), window->HorizontalScrollBarHeight());
    EXPECT_GT(sheet().lastTopRow, 0);
}

TEST_F(Layout, DraggingTheCornersRightEdgeSizesTheRowHeading)
{
    build(3, 4, 500, 400);
    CTableCornerButton& corner = window->CornerButton();
    ASSERT_EQ(corner.width(), 40);
    moveMouse(corner, {38, 5}, Qt::NoButton);
    pressMouse(corner, QEvent::MouseButtonPress, {38, 5});
    EXPECT_TRUE(corner.isSizing());
    // The corner takes the pointer's x as the new width: from 38 to 90 gives 90, not 40 + 52. The
    // view then starts at 90 and keeps 410 pixels.
    moveMouse(corner, {90, 5}, Qt::LeftButton);
    pressMouse(corner, QEvent::MouseButtonRelease, {90, 5});
    EXPECT_FALSE(corner.isSizing());
    EXPECT_EQ(sheet().rowHeadingWidth, 90);
    EXPECT_EQ(corner.width(), 90);
    EXPECT_EQ(view().geometry().left(), 90);
    EXPECT_EQ(sheet().cellAreaWidth, 410);

    // x = 20 is well inside the button, so a press there starts no sizing.
    moveMouse(corner, {20, 5}, Qt::NoButton);
    pressMouse(corner, QEvent::MouseButtonPress, {20, 5});
    EXPECT_FALSE(corner.isSizing());
}

} // namespace
} // namespace cellgrid::testing
