#pragma once
// Everything that describes one table of the grid: dimensions, sizes, current cell and scroll
// position, headings, defaults, selection and data source. The grid's operations change it; the
// windows read it.

#include "Components/Controls/Cellgrid/engine/CMemoryDataSource.h"
#include "Components/Controls/Cellgrid/engine/CTableCell.h"
#include "Components/Controls/Cellgrid/engine/CTableSelection.h"
#include "Components/Controls/Cellgrid/engine/GridTypes.h"

#include <memory>
#include <vector>

namespace cellgrid {

class CTableGrid;

struct ColumnEntry {
    int width = 0;
    CTableDataSource* dataSource = nullptr;
    CTableCell defaultCell;
    // The column number under which the data source stores this column.
    int sourceColumn = 0;
};

class CTableSheet {
public:
    explicit CTableSheet(CTableGrid& grid);
    CTableSheet(const CTableSheet&) = delete;
    CTableSheet& operator=(const CTableSheet&) = delete;

    // 1 for any column outside the table.
    int ColumnWidth(int col) const;
    // 0 for any row outside the table.
    int RowHeight(int row) const;
    // The height a walk over rows counts: the default beyond either end of the table.
    int WalkRowHeight(int row) const;
    int WalkColumnWidth(int col) const;
    int UniformRowHeight() const;
    int ColumnHeadingRowCount() const { return static_cast<int>(columnHeadingRowHeights.size()); }
    int RowHeadingColumnCount() const { return static_cast<int>(rowHeadingColumnWidths.size()); }
    bool isTableColumn(int col) const { return col >= 0 && col < columnCount; }
    bool isTableRow(int row) const { return row >= 0 && row < rowCount; }
    CTableSelection& Selection() { return m_selection; }

    int columnCount = 0;
    int currentColumn = -1;
    int previousCurrentColumn = -1;
    int leftColumn = 0;
    int previousLeftColumn = 0;
    int lastLeftColumn = 0;
    int defaultColumnWidth = 75;
    int lastVisibleColumn = 0;
    int selectionEndColumn = -1;
    std::vector<ColumnEntry> columns;

    int rowCount = 0;
    int currentRow = -1;
    int previousCurrentRow = -1;
    int topRow = 0;
    int previousTopRow = 0;
    int lastTopRow = 0;
    // Empty while heights are uniform.
    std::vector<int> rowHeights;
    int defaultRowHeight = 20;
    int uniformHeights = 0;
    int lastVisibleRow = 0;
    int selectionEndRow = -1;

    // Row -1 first; the count of heading rows is their number.
    std::vector<int> columnHeadingRowHeights{20};
    // Column -1 first.
    std::vector<int> rowHeadingColumnWidths{25};
    CTableCell columnDefaultCell;
    CTableCell headingDefaultCell;
    int columnHeadingHeight = 20;
    int rowHeadingWidth = 40;
    int verticalScrollBarWidth = 0;
    int horizontalScrollBarHeight = 0;
    int tabAreaWidth = 0;
    int cellAreaWidth = 0;
    int cellAreaHeight = 0;
    GridLayoutRects parts;

    int multiSelect = 0;
    int contextMenu = 0;
    int sizingMode = 1;
    int bestFitOnBorderDoubleClick = 1;
    int textOverflow = 1;
    int borderOption = 1;
    int textMargin = 4;
    int moveCause = kMoveByKeyboard;
    int moveKeyFlags = 0;
    int cancelEditOnFocusLoss = 1;
    Colour gridLineColour = Rgb(220, 220, 220);
    GridEditWindow* editWindow = nullptr;

    CMemoryDataSource ownDataSource;
    CTableDataSource* dataSource = &ownDataSource;

private:
    CTableSelection m_selection;
};

} // namespace cellgrid
