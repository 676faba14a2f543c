/*
 * Sends wheel, key and mouse events to the cell view and checks the current cell, the selection
 * and the calls recorded by the test grid. Events are delivered synchronously, so a result can be
 * read on the next line. The fixture's helpers turn cells into view points and read the selected
 * block back from the sheet. A held drag is advanced by calling its rounds directly, which keeps
 * the row counts exact.
 */
#include "Components/Controls/Cellgrid/windows/tests/GridWindowTestBase.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWheelEvent>

namespace cellgrid::testing {
namespace {

// Adds event senders for the view to the shared window fixture.
class Input : public GridWindowTest {
protected:
    // The delta is the vertical wheel angle in Qt's units, where 120 is one notch and a positive
    // value turns away from the user. The pixel delta stays null, so only the angle counts.
    void wheel(int delta)
    {
        const QPoint point(10, 10);
        QWheelEvent event(point, view().mapToGlobal(point), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view(), &event);
    }

    // The buttons held during the move are passed on, so the view can tell a drag from a hover.
    // The point may lie outside the view.
    void mouseMove(QPoint point, Qt::MouseButtons buttons)
    {
        QMouseEvent event(QEvent::MouseMove, point, view().mapToGlobal(point), Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(&view(), &event);
    }

    // The cell should be in view, because the centre of its rectangle is used as a mouse position
    // there.
    QPoint cellCentre(int col, int row)
    {
        GridRect rect;
        grid->GetCellRect(col, row, rect);
        return QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }

    CellRange selectedBlock()
    {
        CellRange block;
        sheet().Selection().GetCurrentBlock(block.left, block.top, block.right, block.bottom);
        return block;
    }
};

TEST_F(Input, TheWheelScrollsThreeRowsANotchAndAddsUpSmallDeltas)
{
    build(3, 200);
    grid->SetTopRow(20);
    wheel(120);
    EXPECT_EQ(grid->GetTopRow(), 17);
    wheel(-240);
    EXPECT_EQ(grid->GetTopRow(), 23);
    // Two deltas of 40 make 80, less than a notch, so nothing moves yet. The third completes 120
    // and scrolls three rows up, from 23 to 20.
    wheel(40);
    wheel(40);
    EXPECT_EQ(grid->GetTopRow(), 23);
    wheel(40);
    EXPECT_EQ(grid->GetTopRow(), 20);
}

TEST_F(Input, KeysMoveUnlessTheKeyDownHookClearsTheCode)
{
    build(5, 20);
    // While this is set, the test grid's key hook clears the key code, so the arrows leave the
    // current cell at 0,0.
    grid->swallowKeys = true;
    QTest::keyClick(&view(), Qt::Key_Down);
    QTest::keyClick(&view(), Qt::Key_Right);
    EXPECT_EQ(grid->GetCurrentRow(), 0);
    EXPECT_EQ(grid->GetCurrentColumn(), 0);

    grid->swallowKeys = false;
    QTest::keyClick(&view(), Qt::Key_Down);
    QTest::keyClick(&view(), Qt::Key_Right);
    EXPECT_EQ(grid->GetCurrentRow(), 1);
    EXPECT_EQ(grid->GetCurrentColumn(), 1);
    // End alone goes to the last column, 4 of 5, while Ctrl with End or Home goes to the last or
    // first row.
    QTest::keyClick(&view(), Qt::Key_End);
    EXPECT_EQ(grid->GetCurrentColumn(), 4);
    QTest::keyClick(&view(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid->GetCurrentRow(), 19);
    QTest::keyClick(&view(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid->GetCurrentRow(), 0);
    // None of the movement keys may arrive as a character; the 7 typed next is the first one
    // recorded.
    EXPECT_TRUE(grid->characters.empty());
    QTest::keyClick(&view(), Qt::Key_7, Qt::NoModifier);
    EXPECT_EQ(grid->characters, std::vector<int>{'7'});
}

// Cut to a byte, Ctrl read as Page Up, Shift as Space and Alt as End.
TEST_F(Input, ModifierKeysAloneMoveNothing)
{
    build(5, 60);
    // Row 40 and column 2 leave room in all directions, so a modifier mistaken for a movement key
    // would show up.
    grid->GotoCell(2, 40);
    for (const Qt::Key key : {Qt::Key_Control, Qt::Key_Shift, Qt::Key_Alt, Qt::Key_Meta})
        QTest::keyClick(&view(), key);
    EXPECT_EQ(grid->GetCurrentRow(), 40);
    EXPECT_EQ(grid->GetCurrentColumn(), 2);
}

TEST_F(Input, ShiftDownExtendsTheBlockWithMultiSelect)
{
    build(5, 20);
    grid->SetMultiSelect(1);
    grid->GotoCell(1, 1);
    QTest::keyClick(&view(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&view(), Qt::Key_Down, Qt::ShiftModifier);
    // The block runs from the starting cell at row 1 to row 3 after two steps. The current cell
    // stays at the starting end.
    const CellRange block = selectedBlock();
    EXPECT_EQ(block.left, 1);
    EXPECT_EQ(block.top, 1);
    EXPECT_EQ(block.right, 1);
    EXPECT_EQ(block.bottom, 3);
    EXPECT_EQ(grid->GetCurrentRow(), 1);
}

TEST_F(Input, HoldingTheLeftButtonBelowTheViewGrowsTheSelectionEachRoundUntilRelease)
{
    build(3, 100, 400, 300);
    grid->SetMultiSelect(1);
    QTest::mousePress(&view(), Qt::LeftButton, Qt::NoModifier, cellCentre(1, 2));
    EXPECT_EQ(grid->GetCurrentRow(), 2);
    const QPoint below(cellCentre(1, 2).x(), view().height() + 30);
    // The first move below the view extends the selection by one row, from 2 to 3, and not to a
    // row worked out from the pointer's distance.
    mouseMove(below, Qt::LeftButton);
    EXPECT_TRUE(view().isDragging());
    const int firstRound = sheet().selectionEndRow;
    EXPECT_EQ(firstRound, 3);
    for (int round = 1; round <= 20; ++round) {
        // Each round adds one row, so 20 rounds end at row 23. The assertion inside the loop stops
        // at the first round that misses.
        view().DragRound();
        ASSERT_EQ(sheet().selectionEndRow, firstRound + round);
    }
    EXPECT_GT(grid->GetTopRow(), 0) << "the view follows the selection";
    EXPECT_EQ(selectedBlock().top, 2);
    EXPECT_EQ(selectedBlock().bottom, 23);

    // The release happens below the view too, yet it must leave the selection's end at row 23.
    QTest::mouseRelease(&view(), Qt::LeftButton, Qt::NoModifier, below);
    EXPECT_FALSE(view().isDragging());
    EXPECT_EQ(sheet().selectionEndRow, 23);
}

TEST_F(Input, ARightClickOpensTheContextMenuOnlyWhenItIsEnabled)
{
    build(3, 10);
    grid->AddContextMenuItem(1000, "Copy");
    // With the menu off, a right click still makes the cell current and is reported; only the menu
    // stays away.
    QTest::mouseClick(&view(), Qt::RightButton, Qt::NoModifier, cellCentre(2, 3));
    EXPECT_EQ(grid->rightClicks, 1);
    EXPECT_EQ(grid->GetCurrentRow(), 3);
    EXPECT_EQ(window->ContextMenu(), nullptr);

    grid->EnableContextMenu(1);
    QTest::mouseClick(&view(), Qt::RightButton, Qt::NoModifier, cellCentre(1, 1));
    ASSERT_NE(window->ContextMenu(), nullptr);
    // The menu is already visible when the click returns, so opening it must not block. Triggering
    // its action reports the item's number, 1000.
    EXPECT_TRUE(window->ContextMenu()->isVisible());
    ASSERT_EQ(window->ContextMenu()->actions().size(), 1);
    window->ContextMenu()->actions().front()->trigger();
    EXPECT_EQ(grid->menuChoices, std::vector<int>{1000});
}

TEST_F(Input, ClicksDragsAndRightClicksDoNothingWhileEditing)
{
    build(3, 10);
    grid->EnableContextMenu(1);
    grid->SetEditing(1);
    // Click, drag and right click are each tried with editing on, and none may reach the grid or
    // move the current cell.
    QTest::mouseClick(&view(), Qt::LeftButton, Qt::NoModifier, cellCentre(2, 3));
    mouseMove(QPoint(10, view().height() + 30), Qt::LeftButton);
    QTest::mouseClick(&view(), Qt::RightButton, Qt::NoModifier, cellCentre(2, 3));
    EXPECT_EQ(grid->GetCurrentRow(), 0);
    EXPECT_FALSE(view().isDragging());
    EXPECT_TRUE(grid->clicks.empty());
    EXPECT_EQ(grid->rightClicks, 0);
    EXPECT_EQ(window->ContextMenu(), nullptr);

    // The same click works once editing is off, which shows that the editing state alone held it
    // back.
    grid->SetEditing(0);
    QTest::mouseClick(&view(), Qt::LeftButton, Qt::NoModifier, cellCentre(2, 3));
    EXPECT_EQ(grid->clicks, (std::vector<std::pair<int, int>>{{2, 3}}));
    EXPECT_EQ(grid->GetCurrentColumn(), 2);
}

} // namespace
} // namespace cellgrid::testing
