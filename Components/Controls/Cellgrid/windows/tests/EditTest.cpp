/*
 * Exercises editing in place through key, focus and mouse events: starting an edit, storing or
 * discarding its text, moving on to the next cell, and growing over neighbouring cells. A typical
 * test goes from GotoCell and StartEdit through typed keys to a key, click or focus change that
 * ends the edit. It then reads the stored text and the edit position back from the grid. The start
 * calls whose results are checked return 0 when the edit opens.
 */
#include "Components/Controls/Cellgrid/windows/CTableColumnHeading.h"
#include "Components/Controls/Cellgrid/windows/CTableEdit.h"
#include "Components/Controls/Cellgrid/windows/tests/GridWindowTestBase.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace cellgrid::testing {

class Editing : public GridWindowTest {
protected:
    CTableEdit& edit() { return window->Edit(); }
    std::string text(int col, int row)
    {
        std::string stored;
        grid->GetCellText(col, row, stored);
        return stored;
    }
    void type(const char* typed) { QTest::keyClicks(&edit(), typed); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&edit(), key, modifiers);
    }
    void expectEditingAt(int col, int row)
    {
        EXPECT_TRUE(grid->IsEditing());
        EXPECT_TRUE(edit().isVisible());
        EXPECT_EQ(grid->GetEditColumn(), col);
        EXPECT_EQ(grid->GetEditRow(), row);
    }
};

TEST_F(Editing, AKeyStartsTheEditWithThatCharacterAloneOverTheCell)
{
    build(4, 5);
    grid->GotoCell(1, 2);
    grid->SetCellText(1, 2, "old text");
    EXPECT_EQ(grid->StartEditWithKey('7'), 0);
    expectEditingAt(1, 2);
    EXPECT_EQ(edit().toPlainText(), "7");
    EXPECT_EQ(edit().textCursor().position(), 1);
    EXPECT_EQ(edit().parentWidget(), &view());
    GridRect cell;
    grid->GetCellRect(1, 2, cell);
    EXPECT_EQ(edit().geometry().topLeft(), QPoint(cell.left, cell.top));
    // One pixel less than the row, which leaves out the grid line below: 19 for a row of 20.
    EXPECT_EQ(edit().height(), cell.bottom - cell.top - 1);
    EXPECT_TRUE(edit().hasFocus());
}

TEST_F(Editing, TabAndEnterStoreTheTextAndGoOnInTheNextCellWrappingAtTheEdges)
{
    build(4, 5);
    grid->GotoCell(3, 1);
    grid->StartEdit();
    type("tab");
    // Column 3 is the last of four, so Tab wraps to column 0 of the same row.
    press(Qt::Key_Tab);
    EXPECT_EQ(text(3, 1), "tab");
    expectEditingAt(0, 1);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    expectEditingAt(3, 1);

    grid->GotoCell(2, 4);
    // GotoCell does not move an open edit, hence the Escape before the next attempt.
    expectEditingAt(3, 1);
    press(Qt::Key_Escape);
    grid->GotoCell(2, 4);
    grid->StartEdit();
    type("enter");
    press(Qt::Key_Return);
    EXPECT_EQ(text(2, 4), "enter");
    // Row 4 is the last of five, so Enter wraps to row 0 of the same column, and Up wraps back.
    expectEditingAt(2, 0);
    EXPECT_EQ(grid->GetCurrentRow(), 0);
    press(Qt::Key_Up);
    expectEditingAt(2, 4);
}

TEST_F(Editing, UpInAnEditGrownToTwoLinesMovesTheCaret)
{
    build(4, 8);
    grid->GotoCell(1, 3);
    grid->StartEdit();
    type("words that wrap over more than one line in this view for sure");
    // One line is 19 pixels high. Without a second line, Up would leave the cell, so the test
    // stops here.
    ASSERT_GT(edit().height(), 19);
    const int caret = edit().textCursor().position();
    press(Qt::Key_Up);
    expectEditingAt(1, 3);
    EXPECT_LT(edit().textCursor().position(), caret);
}

TEST_F(Editing, EscapeLeavesTheCellAsItWasAndGoesNowhere)
{
    build(4, 5);
    grid->GotoCell(1, 1);
    grid->SetCellText(1, 1, "keep");
    grid->StartEdit();
    type("lost");
    press(Qt::Key_Escape);
    EXPECT_EQ(text(1, 1), "keep");
    EXPECT_FALSE(grid->IsEditing());
    EXPECT_FALSE(edit().isVisible());
    EXPECT_EQ(grid->GetCurrentColumn(), 1);
    EXPECT_EQ(grid->GetCurrentRow(), 1);
    EXPECT_TRUE(view().hasFocus());
}

TEST_F(Editing, FocusLeavingTheGridDiscardsTheTextAndAClickOnAHeadingStoresIt)
{
    build(4, 5);
    QLineEdit elsewhere;
    elsewhere.show();
    grid->GotoCell(1, 1);
    grid->SetCellText(1, 1, "keep");
    grid->StartEdit();
    type("lost");
    // Focus goes to another top-level window, which counts as giving up the edit.
    QApplication::setActiveWindow(&elsewhere);
    elsewhere.setFocus();
    EXPECT_EQ(text(1, 1), "keep");
    EXPECT_FALSE(grid->IsEditing());

    QApplication::setActiveWindow(window.get());
    grid->StartEdit();
    type("stored");
    CTableColumnHeading& heading = window->ColumnHeading();
    // The press alone must store the text; no release is sent.
    sendMouse(heading, QEvent::MouseButtonPress, QPoint(10, 5), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(text(1, 1), "stored");
    EXPECT_FALSE(grid->IsEditing());
}

TEST_F(Editing, ARefusedEndKeepsTheEditOpenOnItsCell)
{
    build(4, 5);
    grid->GotoCell(2, 2);
    grid->StartEdit();
    type("draft");
    grid->refuseEndEdit = true;
    // OnEndEdit now returns 0, so Tab may neither store the text nor move on.
    press(Qt::Key_Tab);
    expectEditingAt(2, 2);
    EXPECT_TRUE(edit().hasFocus());
    EXPECT_EQ(grid->GetCurrentColumn(), 2);
    EXPECT_EQ(text(2, 2), "");
    grid->refuseEndEdit = false;
    press(Qt::Key_Return);
    EXPECT_EQ(text(2, 2), "draft");
}

TEST_F(Editing, LongTextWidensTheEditOverTheFollowingCellsButNotPastTheView)
{
    build(6, 5, 400, 300);
    grid->GotoCell(0, 0);
    grid->StartEdit();
    type("abcdefghijklmnopq");
    const QRect widened = edit().geometry();
    EXPECT_GT(widened.width(), 75);
    // The edit ends one pixel short of a column's end: over two columns it is 149 wide, right() is
    // 148, and 148 + 2 is 150.
    EXPECT_EQ((widened.right() + 2) % 75, 0);
    press(Qt::Key_Escape);

    grid->GotoCell(3, 0);
    grid->StartEdit();
    type("abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz");
    EXPECT_LE(edit().geometry().right(), view().width() - 1);
    press(Qt::Key_Escape);

    grid->GotoCell(1, 0);
    grid->StartEdit();
    type("many short words wrap the text until it needs a second line here");
    // Once the text needs a second line, the edit reaches the view's right edge, and its height is
    // whole rows less one pixel, 39 for two.
    EXPECT_EQ(edit().geometry().left() + edit().width(), view().width());
    EXPECT_GT(edit().height(), 20);
    EXPECT_EQ((edit().height() + 1) % 20, 0);
}

TEST_F(Editing, ClicksDragsAndRightClicksInTheCellsDoNothingWhileEditing)
{
    build(4, 5);
    grid->GotoCell(1, 1);
    grid->StartEdit();
    // (230, 70) is in column 3, row 3, well away from the edit in column 1, row 1.
    sendMouse(view(), QEvent::MouseButtonPress, QPoint(230, 70), Qt::LeftButton, Qt::LeftButton);
    sendMouse(view(), QEvent::MouseMove, QPoint(260, 90), Qt::NoButton, Qt::LeftButton);
    sendMouse(view(), QEvent::MouseButtonRelease, QPoint(260, 90), Qt::LeftButton, Qt::NoButton);
    sendMouse(view(), QEvent::MouseButtonPress, QPoint(230, 70), Qt::RightButton, Qt::RightButton);
    EXPECT_TRUE(grid->clicks.empty());
    EXPECT_EQ(grid->rightClicks, 0);
    expectEditingAt(1, 1);
}

TEST_F(Editing, HeadingCellsHiddenCellsAndHugeTextsEditWithoutHarm)
{
    build(4, 5);
    EXPECT_EQ(grid->StartEditAt(-1, -1, 0), 1);
    EXPECT_FALSE(grid->IsEditing());

    EXPECT_EQ(grid->StartEditAt(2, -1, 'H'), 0);
    EXPECT_EQ(edit().parentWidget(), &window->ColumnHeading());
    // In a heading, Tab stores the text and ends the edit without opening another.
    press(Qt::Key_Tab);
    EXPECT_EQ(text(2, -1), "H");
    EXPECT_FALSE(grid->IsEditing());

    grid->SetColumnWidth(1, 0);
    grid->SetRowHeight(3, 0);
    // Longer than maxDrawnCharacters: the drawing limit must not cut the text being edited.
    const std::string huge(20000, 'x');
    grid->SetCellText(1, 3, huge);
    EXPECT_EQ(grid->StartEditAt(1, 3, 0), 0);
    EXPECT_EQ(edit().toPlainText().size(), 20000);
    // The caret goes to the end first, so that y is appended.
    press(Qt::Key_End);
    type("y");
    press(Qt::Key_Return);
    EXPECT_EQ(text(1, 3), huge + "y");
    EXPECT_FALSE(grabWindow().isNull());
}

} // namespace cellgrid::testing
