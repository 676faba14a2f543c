/*
 * Paints the row heading, finds its cells and sizes rows or heading columns by their borders.
 * Heading columns are numbered -1, -2 and so on away from the cell area, while their widths sit at
 * index 0, 1 and so on. A border check stores what is to be sized together with its starting
 * measures, and drag and endDrag work from that stored state. Painting lays columns out from the
 * left edge but the border check walks in from the right, so the widths must add up to
 * rowHeadingWidth for both to agree. Apart from painting, the methods assume that a grid is
 * attached.
 */
#include "Components/Controls/Cellgrid/windows/CTableRowHeading.h"

#include "Components/Controls/Cellgrid/engine/CTableGrid.h"
#include "Components/Controls/Cellgrid/engine/SheetGeometry.h"
#include "Components/Controls/Cellgrid/windows/CTableGridWindow.h"
#include "Components/Controls/Cellgrid/windows/GridDeviceContext.h"

#include <QPainter>

#include <algorithm>

namespace cellgrid {

CTableRowHeading::CTableRowHeading(CTableGridWindow& gridWindow) : CTableHeading(gridWindow, kSectionRowHeading) {}

// Column -1 maps to index 0 and column -3 to index 2. Columns outside the heading, including 0 and
// above, have width 0.
int CTableRowHeading::GetSideHeadingColumnWidth(int col) const
{
    const CTableSheet& sheet = grid()->Sheet();
    if (col >= 0 || col < -sheet.RowHeadingColumnCount())
        return 0;
    return sheet.rowHeadingColumnWidths[static_cast<std::size_t>(-col - 1)];
}

// Adds up the widths from the outermost column to the one before col. With stored widths 40, 30,
// 20, column -3 starts at 0, -2 at 20 and -1 at 50.
int CTableRowHeading::headingColumnLeft(int col) const
{
    int left = 0;
    for (int before = -grid()->Sheet().RowHeadingColumnCount(); before < col; ++before)
        left += GetSideHeadingColumnWidth(before);
    return left;
}

int CTableRowHeading::GetRowHeadingCellRect(int col, int row, GridRect& rect) const
{
    GridRect rowRect;
    // Top and bottom are taken from cell column 0, which keeps heading cells level with the row
    // beside them.
    SheetGeometry(grid()->Sheet()).CellRect(0, row, rowRect);
    const int left = headingColumnLeft(col);
    rect = {left, rowRect.top, left + GetSideHeadingColumnWidth(col), rowRect.bottom};
    return 0;
}

int CTableRowHeading::HitTestRowHeading(GridPoint point, int& col, int& row, GridRect& rect) const
{
    const CTableSheet& sheet = grid()->Sheet();
    col = row = -1;
    int x = 0;
    // Heading columns are negative, so 0 can stand for none found.
    int foundColumn = 0;
    for (int walk = -sheet.RowHeadingColumnCount(); walk < 0 && foundColumn == 0; ++walk) {
        const int width = GetSideHeadingColumnWidth(walk);
        // The right edge belongs to the next column, so adjoining columns never both match and a
        // column of width 0 cannot be hit.
        if (point.x >= x && point.x < x + width)
            foundColumn = walk;
        x += width;
    }
    int foundRow = -1;
    GridRect cellRect;
    if (foundColumn == 0 || SheetGeometry(sheet).CellFromPoint(0, point.y, col, foundRow, cellRect) != 0 ||
        !sheet.isTableRow(foundRow)) {
        // The lookup by y was given col as its output, so it has to be reset here; row still holds
        // its initial -1.
        col = -1;
        return 1;
    }
    col = foundColumn;
    row = foundRow;
    GetRowHeadingCellRect(col, row, rect);
    return 0;
}

void CTableRowHeading::FitLastHeadingColumn()
{
    CTableGrid& owner = *grid();
    const CTableSheet& sheet = owner.Sheet();
    const int count = sheet.RowHeadingColumnCount();
    if (count == 0)
        return;
    int others = 0;
    // Starts one past the outermost column, which takes what the others leave. With a heading of
    // 90 and others of 40 and 30 it gets 20; if the others exceed the heading it gets 0.
    for (int col = -count + 1; col < 0; ++col)
        others += GetSideHeadingColumnWidth(col);
    const int rest = std::max(sheet.rowHeadingWidth - others, 0);
    // The single heading column's width is the heading's width: store it without laying out again.
    owner.Sheet().rowHeadingColumnWidths[static_cast<std::size_t>(count - 1)] = rest;
    update();
}

void CTableRowHeading::UpdateRowHeading()
{
    const CTableSheet& sheet = grid()->Sheet();
    // Repaints when the top row or the current row differs from the previous one; other changes
    // need their own update.
    if (sheet.topRow == sheet.previousTopRow && sheet.currentRow == sheet.previousCurrentRow)
        return;
    update();
}

// Painting.

void CTableRowHeading::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    CTableGrid* const owner = grid();
    if (!owner) {
        fillWithHeadingBack(painter, rect());
        return;
    }
    CTableSheet& sheet = owner->Sheet();
    GridDeviceContext dc{painter};
    owner->OnPrepareDC(&dc, nullptr, kSectionRowHeading);
    long long y = 0;
    int row = std::max(sheet.topRow, 0);
    // Stops once a row would start below the cell area, so a row cut off at the bottom is still
    // drawn.
    for (; row < sheet.rowCount && y <= sheet.cellAreaHeight; ++row) {
        const int height = sheet.RowHeight(row);
        if (height == 0)
            continue;
        for (int col = -sheet.RowHeadingColumnCount(); col < 0; ++col) {
            const int left = headingColumnLeft(col);
            const GridRect cellRect{left, static_cast<int>(y), left + GetSideHeadingColumnWidth(col),
                                    static_cast<int>(y + height)};
            if (cellRect.right > cellRect.left)
                drawCell(painter, dc, cellRect, col, row);
        }
        y += height;
    }
    m_lastRowPainted = row - 1;
    // Clamped to the widget's height, since the last row may reach past it; the strip below the
    // rows is then filled.
    const int top = static_cast<int>(std::min<long long>(y, height()));
    fillWithHeadingBack(painter, QRect(0, top, width(), std::max(height() - top, 0)));
}

// Border check and dragging.

void CTableRowHeading::checkBorders(const QPoint& point)
{
    // The old hover is cleared first, so a point near no border leaves nothing to drag. Column
    // borders are tried before row borders and win where both are in reach.
    leaveBorders();
    if (grid()->Sheet().sizingMode > 0 && !checkHeadingColumnBorders(point))
        checkRowBorders(point);
}

bool CTableRowHeading::checkHeadingColumnBorders(const QPoint& point)
{
    CTableGrid& owner = *grid();
    const CTableSheet& sheet = owner.Sheet();
    // Starts at the heading's right edge, the right border of column -1, and moves left. A heading
    // of 90 with widths 40, 30, 20 has borders at 90, 50 and 20, each caught within borderReach
    // pixels either side.
    int x = sheet.rowHeadingWidth;
    for (int index = 0; index < sheet.RowHeadingColumnCount(); ++index) {
        if (std::abs(point.x() - x) <= borderReach) {
            if (!owner.OnQuerySideHeadingSize())
                return false;
            m_hover = true;
            m_what = Sizing::headingColumn;
            m_index = index;
            // These starting values are what drag measures from, so its shift is always counted
            // from the grab point and does not pile up from move to move.
            m_startSize = sheet.rowHeadingColumnWidths[static_cast<std::size_t>(index)];
            m_startPosition = point.x();
            m_startHeadingSize = sheet.rowHeadingWidth;
            setCursor(Qt::SizeHorCursor);
            return true;
        }
        x -= sheet.rowHeadingColumnWidths[static_cast<std::size_t>(index)];
    }
    return false;
}

bool CTableRowHeading::checkRowBorders(const QPoint& point)
{
    CTableGrid& owner = *grid();
    const CTableSheet& sheet = owner.Sheet();
    long long y = 0;
    for (int row = std::max(sheet.topRow, 0); row < sheet.rowCount && y <= sheet.cellAreaHeight; ++row) {
        y += sheet.RowHeight(row);
        if (std::abs(point.y() - y) > borderReach)
            continue;
        int sized = row;
        // A next row of height 0 shares this border, so it is the one sized; dragging down brings
        // it back into view.
        if (row + 1 < sheet.rowCount && sheet.RowHeight(row + 1) == 0)
            sized = row + 1;
        if (!owner.OnQueryRowSize(sized))
            return false;
        m_hover = true;
        m_what = Sizing::row;
        m_index = sized;
        m_startSize = sheet.RowHeight(sized);
        m_startPosition = point.y();
        // Counts the rows from the top row down to this border: at height 20, a border at 60 gives
        // 3.
        m_rowsAbove = sheet.uniformHeights ? static_cast<int>(y / sheet.UniformRowHeight()) : 0;
        setCursor(Qt::SizeVerCursor);
        return true;
    }
    return false;
}

void CTableRowHeading::drag(const QPoint& point)
{
    CTableGrid& owner = *grid();
    CTableSheet& sheet = owner.Sheet();
    if (m_what == Sizing::row) {
        int height = 0;
        // With uniform heights all rows change together, so the pointer's position is shared among
        // the rows above the border. Three rows dragged to 75 become 25 high each, which keeps the
        // border under the pointer. Otherwise the one row grows by the distance moved.
        if (sheet.uniformHeights)
            height = m_rowsAbove > 0 ? std::max(point.y(), 1) / m_rowsAbove : std::max(point.y(), 1);
        else
            height = m_startSize + point.y() - m_startPosition;
        // Dragging past the row's top gives height 0, which hides the row.
        height = std::max(height, 0);
        owner.OnRowSizing(m_index, height);
        owner.SetRowHeight(m_index, height);
        FitLastHeadingColumn();
        m_tracking.ShowAtY(point.y());
        return;
    }
    // The column and the whole heading change by the same shift: moving 10 right turns a 40 wide
    // column in a heading of 90 into 50 in 100.
    const int shift = point.x() - m_startPosition;
    sheet.rowHeadingColumnWidths[static_cast<std::size_t>(m_index)] = std::max(m_startSize + shift, 0);
    int width = std::max(m_startHeadingSize + shift, 0);
    owner.OnSideHeadingSizing(width);
    sheet.rowHeadingWidth = std::max(width, 0);
    m_gridWindow.AdjustLayout();
}

// Called by the base class on release, which lays out the window afterwards.
void CTableRowHeading::endDrag()
{
    CTableGrid& owner = *grid();
    CTableSheet& sheet = owner.Sheet();
    if (m_what == Sizing::row) {
        int height = sheet.RowHeight(m_index);
        owner.OnRowSized(m_index, height);
        owner.SetRowHeight(m_index, height);
    } else {
        int width = sheet.rowHeadingWidth;
        owner.OnSideHeadingSized(width);
    }
}

int CTableRowHeading::hitTest(GridPoint point, int& col, int& row, GridRect& rect) const
{
    return HitTestRowHeading(point, col, row, rect);
}

void CTableRowHeading::raiseClick(int col, int row, int pressed, const GridRect& rect, GridPoint point)
{
    grid()->OnRowHeadingClick(col, row, pressed, rect, point, 0);
}

void CTableRowHeading::raiseRightClick(int col, int row, int pressed, const GridRect& rect, GridPoint point)
{
    grid()->OnRowHeadingRightClick(col, row, pressed, rect, point, 0);
}

void CTableRowHeading::raiseDoubleClick(int col, int row, const GridRect& rect, GridPoint point)
{
    grid()->OnRowHeadingDoubleClick(col, row, rect, point, 0);
}

} // namespace cellgrid
