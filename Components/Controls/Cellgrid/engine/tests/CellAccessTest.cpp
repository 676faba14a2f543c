/*
 * Tests how the grid reads, stores and reports cells, and how it routes menu commands, registers
 * cell types and passes on redraws. A read starts from default properties, lays the data source's
 * cell over them and then notifies; the tests watch each stage through a source that counts reads,
 * a grid subclass that records notifications and a recording double for the windows. The fixture
 * gives each test a fresh sheet of three columns and four rows, so column 3 and row 4 are the
 * first ones outside.
 */
#include "Components/Controls/Cellgrid/engine/CTableGrid.h"
#include "Components/Controls/Cellgrid/engine/tests/RecordingGridWindows.h"

#include <gtest/gtest.h>

#include <climits>
#include <tuple>

namespace cellgrid {
namespace {

// Counts each read and then passes it to the memory source, so cells behave as usual and a test
// can prove that the source was not asked.
class CountingSource : public CMemoryDataSource {
public:
    int GetCell(int col, int row, CTableCell& cell) override
    {
        ++reads;
        return CMemoryDataSource::GetCell(col, row, cell);
    }
    int reads = 0;
};

// Keeps the arguments of each notification in order of arrival. menuAllowed is the answer to the
// question whether a menu may open, so a test can refuse it.
class NotifyingGrid : public CTableGrid {
public:
    using CTableGrid::CTableGrid;
    void OnFetchCell(int col, int row, CTableCell& cell) override { fetched.emplace_back(col, row); }
    void OnStoreCell(int col, int row, const CTableCell& cell) override { stored.emplace_back(col, row); }
    void OnMenuChoice(int col, int row, int section, int commandId) override
    {
        choices.push_back({col, row, section, commandId});
    }
    int OnMenuOpening(int col, int row, int section) override { return menuAllowed; }

    std::vector<std::pair<int, int>> fetched;
    std::vector<std::pair<int, int>> stored;
    std::vector<std::tuple<int, int, int, int>> choices;
    int menuAllowed = 1;
};

class CellAccess : public ::testing::Test {
protected:
    CellAccess()
    {
        windows.grid = &grid;
        grid.SetColumnCount(3, 0);
        grid.SetRowCount(4, 0);
    }

    // Must stay ahead of grid: members are built in this order and destroyed in reverse, so the
    // double exists as long as the grid that points to it.
    testing::RecordingGridWindows windows;
    NotifyingGrid grid{&windows};
};

TEST_F(CellAccess, CellsBelowTheLastRowAreDefaultsOnly)
{
    CountingSource source;
    grid.Sheet().columns[1].dataSource = &source;
    grid.Sheet().columns[1].defaultCell.SetTextColour(Rgb(1, 2, 3));
    // Stored in the source directly, past the grid, so that there is a text in row 4 which the
    // grid could wrongly show.
    source.SetCell(1, 4, [] {
        CTableCell cell;
        cell.SetText("hidden");
        return cell;
    }());

    grid.fetched.clear();
    CTableCell cell;
    // The caller's cell is not empty on purpose: GetCell has to replace its contents, not add to
    // them.
    cell.SetText("stale");
    EXPECT_EQ(grid.GetCell(1, 4, cell), 0);
    EXPECT_EQ(cell.GetText(), nullptr);
    EXPECT_EQ(cell.GetTextColour(), Rgb(1, 2, 3));
    EXPECT_EQ(source.reads, 0);
    EXPECT_TRUE(grid.fetched.empty());

    // Row 3 is the last row and the counterpart to the read above: one read of the source and one
    // notification.
    EXPECT_EQ(grid.GetCell(1, 3, cell), 0);
    EXPECT_EQ(source.reads, 1);
    EXPECT_EQ(grid.fetched.size(), 1u);
}

TEST_F(CellAccess, HeadingCellsOverlayTheHeadingDefault)
{
    grid.SetRowCount(10, 0);
    CTableCell stored;
    stored.SetText("7");
    stored.SetBorder(0x1);
    // Column -1 is the row heading, whose cells live in the same source as the others.
    grid.Sheet().ownDataSource.SetCell(-1, 5, stored);

    CTableCell cell;
    EXPECT_EQ(grid.GetCell(-1, 5, cell), 0);
    EXPECT_STREQ(cell.GetText(), "7");
    EXPECT_EQ(cell.GetBorder(), 0x1) << "the stored border lies over the heading's";
    EXPECT_EQ(cell.GetAlignment(), kAlignCentre | kAlignMiddle);
    EXPECT_EQ(cell.GetBackColour(), SystemColour(kColourButtonFace));
    EXPECT_EQ(grid.fetched.back(), std::make_pair(-1, 5));

    // GetCell still answers 0 for a column that does not exist and gives the raised heading
    // border, where ReadCell and GetCellText refuse with 1.
    EXPECT_EQ(grid.GetCell(3, 0, cell), 0) << "outside the columns";
    EXPECT_EQ(cell.GetBorder(), kBorderRaised);
    EXPECT_EQ(grid.GetCell(INT_MIN, INT_MAX, cell), 0);
}

TEST_F(CellAccess, TablesColumnsReadThroughTheirSourceColumn)
{
    // Column 2 now shows what column 0 holds, so a text stored in column 0 must appear in both.
    grid.Sheet().columns[2].sourceColumn = 0;
    grid.SetCellText(0, 1, "zero");
    CTableCell cell;
    grid.GetCell(2, 1, cell);
    EXPECT_STREQ(cell.GetText(), "zero");
    EXPECT_EQ(grid.fetched.back(), std::make_pair(0, 1)) << "the source column is reported";
    EXPECT_EQ(grid.stored.back(), std::make_pair(0, 1));
}

TEST_F(CellAccess, TextsStoreOnlyInsideTheColumns)
{
    EXPECT_EQ(grid.SetCellText(3, 0, "lost"), 1);
    EXPECT_TRUE(grid.stored.empty());
    CTableCell cell;
    // Asks the source itself, whose 1 means that it has no such cell: the refused text was not
    // kept anywhere out of sight.
    EXPECT_EQ(grid.Sheet().ownDataSource.GetCell(3, 0, cell), 1);

    EXPECT_EQ(grid.SetCellText(1, 2, "kept"), 0);
    // Setting one property must leave the others of the cell alone, so the text is read back after
    // the colour has been stored.
    EXPECT_EQ(grid.SetCellTextColour(1, 2, Rgb(0, 0, 255)), 0);
    std::string text;
    EXPECT_EQ(grid.GetCellText(1, 2, text), 0);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(grid.ReadCell(1, 2, cell), 0);
    EXPECT_EQ(cell.GetTextColour(), Rgb(0, 0, 255));

    EXPECT_EQ(grid.GetCellText(3, 2, text), 1);
    EXPECT_EQ(text, "") << "a refused read gives no text, not the previous one";
    // A cell inside the columns that was never given a text yields an empty string here, not a
    // null pointer.
    EXPECT_STREQ(grid.GetCellTextPtr(1, 3), "");
    EXPECT_EQ(grid.ReadCell(INT_MAX, 0, cell), 1);
}

// A program line's cell may hold a NUL byte: an edit that writes a cell's text back must not cut it there.
TEST_F(CellAccess, ATextReadsBackWholeWithItsNulBytes)
{
    using namespace std::string_literals;
    // The s suffix makes a std::string of four characters, both NUL bytes included; a plain
    // literal would end at the first one.
    ASSERT_EQ(grid.SetCellText(1, 2, "a\0b\0"s), 0);
    std::string text;
    EXPECT_EQ(grid.GetCellText(1, 2, text), 0);
    EXPECT_EQ(text, "a\0b\0"s);
}

TEST_F(CellAccess, FarRowsAreStoredWithoutCost)
{
    // Only the column is checked when storing. Rows far beyond the four of the table are accepted,
    // negative ones too, so storage must not grow with the row number.
    EXPECT_EQ(grid.SetCellText(0, INT_MAX, "far"), 0);
    EXPECT_EQ(grid.SetCellText(-1, INT_MIN, "farther"), 0);
    EXPECT_STREQ(grid.GetCellTextPtr(0, INT_MAX), "far");
    EXPECT_STREQ(grid.GetCellTextPtr(-1, INT_MIN), "farther");
}

TEST_F(CellAccess, OnlyCommandsFrom1000AreMenuChoices)
{
    grid.EnableContextMenu(1);
    // The grid keeps the cell and section given here, because a command arrives later with nothing
    // but its number; the choices below must report column 2 and row 3.
    ASSERT_EQ(grid.ShowContextMenu(2, 3, {10, 10}, kSectionCellArea), 0);
    grid.RouteCommand(999);
    EXPECT_TRUE(grid.choices.empty());
    grid.RouteCommand(1000);
    // The high word is set to 1 to show that it is dropped: 0x000103E9 has the low word 0x03E9,
    // which is 1001.
    grid.RouteCommand(0x00010000u | 1001u);
    ASSERT_EQ(grid.choices.size(), 2u);
    EXPECT_EQ(grid.choices[0], std::make_tuple(2, 3, kSectionCellArea, 1000));
    EXPECT_EQ(std::get<3>(grid.choices[1]), 1001) << "the low word is the command";
}

TEST_F(CellAccess, TheMenuOpensOnlyWhenEnabled)
{
    // The codes tell the reasons apart: 1 when menus are disabled, 2 when OnMenuOpening refuses, 3
    // when the windows cannot open one.
    EXPECT_EQ(grid.ShowContextMenu(0, 0, {}, kSectionCellArea), 1);
    EXPECT_TRUE(windows.openedMenus.empty());

    grid.EnableContextMenu(1);
    EXPECT_EQ(grid.ShowContextMenu(0, 0, {}, kSectionCellArea), 0);
    ASSERT_EQ(windows.openedMenus.size(), 1u);
    EXPECT_TRUE(windows.openedMenus[0].empty());

    grid.AddContextMenuItem(1000, "Copy");
    // A command id of -1 makes a separator whatever the text, and so does an empty text whatever
    // the id.
    grid.AddContextMenuItem(-1, "ignored");
    grid.AddContextMenuItem(1001, "");
    grid.ShowContextMenu(0, 0, {}, kSectionCellArea);
    const auto& items = windows.openedMenus.back();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FALSE(items[0].separator);
    EXPECT_TRUE(items[1].separator);
    EXPECT_TRUE(items[2].separator);

    grid.menuAllowed = 0;
    EXPECT_EQ(grid.ShowContextMenu(0, 0, {}, kSectionCellArea), 2);
    grid.menuAllowed = 1;
    windows.menuOpens = false;
    EXPECT_EQ(grid.ShowContextMenu(0, 0, {}, kSectionCellArea), 3);
    // Removes the items but leaves the menu enabled, so the next call still opens one, with
    // nothing in it.
    grid.EmptyContextMenu();
    windows.menuOpens = true;
    grid.ShowContextMenu(0, 0, {}, kSectionCellArea);
    EXPECT_TRUE(windows.openedMenus.back().empty());
}

TEST_F(CellAccess, WithoutWindowsTheMenuFailsToOpen)
{
    CTableGrid detached;
    detached.EnableContextMenu(1);
    EXPECT_EQ(detached.ShowContextMenu(0, 0, {}, kSectionCorner), 3);
}

TEST_F(CellAccess, CellTypesRegisterInFreeSlots)
{
    EXPECT_EQ(grid.AddCellType(nullptr), -1);
    CCellType extra;
    // Slot 0 belongs to the normal type, so the first type added gets 1. An index without a type,
    // such as 99, falls back to slot 0.
    EXPECT_EQ(grid.AddCellType(&extra), 1);
    EXPECT_EQ(extra.GetGrid(), &grid);
    EXPECT_EQ(extra.GetTypeIndex(), 1);
    EXPECT_EQ(&grid.GetCellTypeByIndex(1), &extra);
    EXPECT_EQ(&grid.GetCellTypeByIndex(0), &grid.GetCellTypeByIndex(99));
    EXPECT_STREQ(grid.GetCellTypeForCell(0, 0).GetName(), "Normal Cell Type (default)");
}

TEST_F(CellAccess, RedrawsGoToThePartThatShowsTheCell)
{
    grid.RedrawCell(-1, 2);
    grid.RedrawCell(1, -1);
    grid.RedrawCell(1, 2);
    EXPECT_EQ(windows.rowHeadingRedraws, 1);
    EXPECT_EQ(windows.columnHeadingRedraws, 1);
    ASSERT_EQ(windows.redrawnRanges.size(), 1u);
    // The recorded rectangle holds cell numbers, not pixels: left is the first column of the
    // redrawn block.
    EXPECT_EQ(windows.redrawnRanges[0].left, 1);

    // Setting up the fixture may already have redrawn. The final count of 1 also shows that
    // turning painting on again does not repaint by itself.
    windows.redrawAlls = 0;
    grid.SetPaintMode(0);
    grid.RedrawAll();
    EXPECT_EQ(windows.redrawAlls, 0);
    grid.SetPaintMode(1);
    grid.RedrawAll();
    EXPECT_EQ(windows.redrawAlls, 1);
}

TEST_F(CellAccess, DefaultNotificationAnswers)
{
    // A plain grid, because the fixture's subclass overrides some of these. For the questions, 1
    // means that the action may go ahead.
    CTableGrid plain;
    EXPECT_EQ(plain.OnQueryMove(0, 0, 1, 1), 1);
    EXPECT_EQ(plain.OnQueryScroll(0, 0, 1, 1), 1);
    EXPECT_EQ(plain.OnMenuOpening(0, 0, 1), 1);
    EXPECT_EQ(plain.OnBackColour(kSectionCellArea), SystemColour(kColourWindow));
    EXPECT_EQ(plain.OnBackColour(kSectionColumnHeading), SystemColour(kColourButtonFace));
}

} // namespace
} // namespace cellgrid
