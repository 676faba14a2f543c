#pragma once
// A grid with its windows, shown offscreen, and a grid subclass that records the notifications the
// windows raise.

#include "Components/Controls/Cellgrid/engine/CTableGrid.h"
#include "Components/Controls/Cellgrid/windows/CTableCellView.h"
#include "Components/Controls/Cellgrid/windows/CTableGridWindow.h"

#include <QEvent>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace cellgrid::testing {

class RecordingGrid : public CTableGrid {
public:
    using CTableGrid::CTableGrid;
    void OnFetchCell(int col, int row, CTableCell& cell) override { fetched.insert({col, row}); }
    void OnPastLastRow(int rowCount, int rowsPast, int sourceResult) override
    {
        ++pastLastRow;
        if (rowsToAdd)
            SetRowCount(rowCount + rowsToAdd, 0);
    }
    void OnGridKeyDown(int& key, int handled) override
    {
        if (swallowKeys)
            key = 0;
    }
    void OnGridChar(int& character, int handled) override { characters.push_back(character); }
    void OnCellRightClick(int col, int row, int pressed, const GridRect& rect, GridPoint point, int handled) override
    {
        if (pressed)
            ++rightClicks;
    }

    void OnCellClick(int col, int row, int pressed, const GridRect& rect, GridPoint point, int handled) override
    {
        if (pressed)
            clicks.push_back({col, row});
    }
    void OnColumnHeadingRightClick(int col, int row, int pressed, const GridRect& rect, GridPoint point,
                                   int handled) override
    {
        headingRightClicks.push_back({col, row, pressed});
    }
    int OnEndEdit(int col, int row, GridEditWindow* editWindow, const std::string& text, int cancelled) override
    {
        return refuseEndEdit ? 0 : 1;
    }
    void OnTabChosen(int tabId) override { chosenTabs.push_back(tabId); }
    void OnMenuChoice(int col, int row, int section, int commandId) override { menuChoices.push_back(commandId); }
    Colour OnBackColour(int section) override
    {
        return section == kSectionCellArea && backColour ? *backColour : CTableGrid::OnBackColour(section);
    }

    std::optional<Colour> backColour;
    std::set<std::pair<int, int>> fetched;
    std::vector<std::pair<int, int>> clicks;
    std::vector<int> menuChoices;
    std::vector<int> characters;
    std::vector<std::array<int, 3>> headingRightClicks;
    std::vector<int> chosenTabs;
    int pastLastRow = 0;
    int rowsToAdd = 0;
    int rightClicks = 0;
    bool swallowKeys = false;
    bool refuseEndEdit = false;
};

class GridWindowTest : public ::testing::Test {
protected:
    GridWindowTest();
    // columns x rows of the given size, in a window of the given size, shown and painted once.
    void build(int columns, int rows, int width = 400, int height = 300);
    QImage grabWindow();
    // The cell area's part of a grab of the whole grid window.
    QImage grabCells();
    CTableSheet& sheet() { return grid->Sheet(); }
    CTableCellView& view() { return window->CellView(); }
    // A mouse event sent straight to a child window, with the buttons held after it.
    static void sendMouse(QWidget& target, QEvent::Type type, QPoint point, Qt::MouseButton button,
                          Qt::MouseButtons held);
    // Rests the mouse on from, presses the left button, moves to to and releases there.
    static void dragLeft(QWidget& target, QPoint from, QPoint to);

    std::unique_ptr<CTableGridWindow> window;
    std::unique_ptr<RecordingGrid> grid;
};

} // namespace cellgrid::testing
