/*
 * Draws the heading cells above the columns, finds the one under a point, and lets column widths
 * and heading row heights be changed by dragging a border. Heading rows are numbered from -1, next
 * to the cells, up to minus the row count at the top, while their heights sit in a list indexed
 * from 0. checkBorders records the border under the pointer and the sizes at that moment; drag
 * works out new sizes from that record, and endDrag reports the result and has the cell view
 * repainted.
 */
#include "Components/Controls/Cellgrid/windows/CTableColumnHeading.h"

#include "Components/Controls/Cellgrid/engine/CTableGrid.h"
#include "Components/Controls/Cellgrid/engine/SheetGeometry.h"
#include "Components/Controls/Cellgrid/windows/CTableCellView.h"
#include "Components/Controls/Cellgrid/windows/CTableGridWindow.h"
#include "Components/Controls/Cellgrid/windows/GridDeviceContext.h"

#include <QPainter>

#include <algorithm>

namespace cellgrid {

CTableColumnHeading::CTableColumnHeading(CTableGridWindow& gridWindow) : CTableHeading(gridWindow, kSectionColumnHeading) {}

int CTableColumnHeading::GetTopHeadingRowHeight(int row) const
{
    const CTableSheet& sheet = grid()->Sheet();
    // Rows outside the heading have height 0. Row -1 reads entry 0 and row -3 entry 2.
    if (row >= 0 || row < -sheet.ColumnHeadingRowCount())
        return 0;
    return sheet.columnHeadingRowHeights[static_cast<std::size_t>(-row - 1)];
}

// Adds up the rows above this one. With heights 20, 25 and 30 for rows -1, -2 and -3, row -3
// starts at 0, row -2 at 30 and row -1 at 55.
int CTableColumnHeading::headingRowTop(int row) const
{
    int top = 0;
    for (int above = -grid()->Sheet().ColumnHeadingRowCount(); above < row; ++above)
        top += GetTopHeadingRowHeight(above);
    return top;
}

int CTableColumnHeading::GetColumnHeadingCellRect(int col, int row, GridRect& rect) const
{
    GridRect columnRect;
    // Only the left and right edges are used, so any row would do; top and bottom come from the
    // heading rows.
    SheetGeometry(grid()->Sheet()).CellRect(col, 0, columnRect);
    const int top = headingRowTop(row);
    rect = {columnRect.left, top, columnRect.right, top + GetTopHeadingRowHeight(row)};
    return 0;
}

// Returns 0 for a hit and 1 for a miss, where col and row are -1 and rect is untouched.
int CTableColumnHeading::HitTestColumnHeading(GridPoint point, int& col, int& row, GridRect& rect) const
{
    const CTableSheet& sheet = grid()->Sheet();
    col = row = -1;
    int y = 0;
    // 0 can mean "none" because heading rows are negative.
    int foundRow = 0;
    for (int walk = -sheet.ColumnHeadingRowCount(); walk < 0 && foundRow == 0; ++walk) {
        const int height = GetTopHeadingRowHeight(walk);
        if (point.y >= y && point.y < y + height)
            foundRow = walk;
        y += height;
    }
    GridRect cellRect;
    int foundColumn = -1;
    long long x = 0;
    for (int walk = std::max(sheet.leftColumn, 0); walk < sheet.columnCount && x <= point.x; ++walk) {
        const int width = sheet.ColumnWidth(walk);
        // The right edge belongs to the next column, so a hidden column of width 0 is never hit.
        if (point.x >= x && point.x < x + width) {
            foundColumn = walk;
            break;
        }
        x += width;
    }
    if (foundRow == 0 || foundColumn == -1)
        return 1;
    col = foundColumn;
    row = foundRow;
    GetColumnHeadingCellRect(col, row, rect);
    return 0;
}

// Gives the top heading row whatever height the others leave: in a heading 80 high with rows of 20
// and 25 below, it gets 35. It gets 0 when the others already fill the heading.
void CTableColumnHeading::FitLastHeadingRow()
{
    CTableGrid& owner = *grid();
    const CTableSheet& sheet = owner.Sheet();
    const int count = sheet.ColumnHeadingRowCount();
    if (count == 0)
        return;
    int others = 0;
    for (int row = -count + 1; row < 0; ++row)
        others += GetTopHeadingRowHeight(row);
    owner.SetTopHeadingRowHeight(-count, std::max(sheet.columnHeadingHeight - others, 0));
    update();
}

void CTableColumnHeading::UpdateColumnHeading()
{
    const CTableSheet& sheet = grid()->Sheet();
    // Scrolling rows does not move the headings, so only a new left column needs a repaint.
    if (sheet.leftColumn != sheet.previousLeftColumn)
        update();
}

// Painting.

void CTableColumnHeading::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    CTableGrid* const owner = grid();
    if (!owner) {
        fillWithHeadingBack(painter, rect());
        return;
    }
    CTableSheet& sheet = owner->Sheet();
    GridDeviceContext dc{painter};
    owner->OnPrepareDC(&dc, nullptr, kSectionColumnHeading);
    int widestRight = 0;
    for (int row = -sheet.ColumnHeadingRowCount(); row < 0; ++row) {
        for (int col = std::max(sheet.leftColumn, 0); col < sheet.columnCount; ++col) {
            GridRect cellRect;
            GetColumnHeadingCellRect(col, row, cellRect);
            widestRight = std::max(widestRight, cellRect.right);
            if (cellRect.right > cellRect.left && cellRect.bottom > cellRect.top)
                drawCell(painter, dc, cellRect, col, row);
            // Later columns lie past the cell area; the next heading row starts again from the
            // left column.
            if (cellRect.right > sheet.cellAreaWidth)
                break;
        }
    }
    fillWithHeadingBack(painter, QRect(widestRight, 0, std::max(sheet.cellAreaWidth, width()) - widestRight, height()));
}

// Border check and dragging.

void CTableColumnHeading::checkBorders(const QPoint& point)
{
    CTableGrid& owner = *grid();
    if (owner.Sheet().sizingMode <= 0)
        return;
    // Column borders are tried first and win where a heading row border is in reach too.
    if (!checkColumnBorders(point) && !checkHeadingRowBorders(point))
        leaveBorders();
}

bool CTableColumnHeading::checkColumnBorders(const QPoint& point)
{
    CTableGrid& owner = *grid();
    const CTableSheet& sheet = owner.Sheet();
    long long x = 0;
    for (int col = std::max(sheet.leftColumn, 0); col < sheet.columnCount && x <= sheet.cellAreaWidth; ++col) {
        // x is now the right border of col, the one that sizes it.
        x += sheet.ColumnWidth(col);
        if (std::abs(point.x() - x) > borderReach)
            continue;
        int sized = col;
        // A hidden column shares its border with the column before it. Taking the hidden one lets
        // a drag open it again: with column 3 at 80 and column 4 at 0, the border after 3 sizes
        // column 4 from 0.
        if (col + 1 < sheet.columnCount && sheet.ColumnWidth(col + 1) == 0)
            sized = col + 1;
        if (!owner.OnQueryColumnSize(sized))
            return true;
        m_hover = true;
        m_what = Sizing::column;
        m_index = sized;
        m_startSize = sheet.ColumnWidth(sized);
        m_startPosition = point.x();
        setCursor(Qt::SizeHorCursor);
        return true;
    }
    return false;
}

bool CTableColumnHeading::checkHeadingRowBorders(const QPoint& point)
{
    CTableGrid& owner = *grid();
    const CTableSheet& sheet = owner.Sheet();
    // Walks upwards from the heading's bottom, which is the lower border of row -1. Heights of 20,
    // 25 and 30 in a heading of 75 put the borders at 75, 55 and 30.
    int y = sheet.columnHeadingHeight;
    for (int index = 0; index < sheet.ColumnHeadingRowCount(); ++index) {
        if (std::abs(point.y() - y) <= borderReach) {
            if (!owner.OnQueryTopHeadingSize())
                return true;
            m_hover = true;
            m_what = Sizing::headingRow;
            m_index = index;
            m_startSize = sheet.columnHeadingRowHeights[static_cast<std::size_t>(index)];
            m_startPosition = point.y();
            m_startHeadingSize = sheet.columnHeadingHeight;
            setCursor(Qt::SizeVerCursor);
            return true;
        }
        y -= sheet.columnHeadingRowHeights[static_cast<std::size_t>(index)];
    }
    return false;
}

// New sizes are measured from where the drag began, not from the last move, so small steps do not
// add up errors.
void CTableColumnHeading::drag(const QPoint& point)
{
    CTableGrid& owner = *grid();
    if (m_what == Sizing::column) {
        // Holds the pointer at the column's left edge, so the width cannot fall below 0. For a
        // column 80 wide grabbed at 200, a pointer at 230 gives 110, and one at 100 is held at 120
        // and gives 0.
        const int x = std::max(point.x(), m_startPosition - m_startSize);
        int width = m_startSize + x - m_startPosition;
        owner.OnColumnSizing(m_index, width);
        owner.SetColumnWidth(m_index, width);
        FitLastHeadingRow();
        m_tracking.ShowAtX(x);
        return;
    }
    const int shift = point.y() - m_startPosition;
    // Turns the list index back into a row number: index 1 is row -2.
    owner.SetTopHeadingRowHeight(-m_index - 1, std::max(m_startSize + shift, 0));
    // The whole heading grows with the row, so the other rows keep their heights.
    int height = std::max(m_startHeadingSize + shift, 0);
    owner.OnTopHeadingSizing(height);
    owner.Sheet().columnHeadingHeight = std::max(height, 0);
    m_gridWindow.AdjustLayout();
}

void CTableColumnHeading::endDrag()
{
    CTableGrid& owner = *grid();
    CTableSheet& sheet = owner.Sheet();
    if (m_what == Sizing::column) {
        int width = sheet.ColumnWidth(m_index);
        const int before = width;
        owner.OnColumnSized(m_index, width);
        // OnColumnSized may change the width; it is set again only then.
        if (width != before)
            owner.SetColumnWidth(m_index, width);
    } else {
        int height = sheet.columnHeadingHeight;
        owner.OnTopHeadingSized(height);
    }
    // A new width moves every column to its right, which UpdateView would not notice, as it
    // compares only the left column and top row.
    m_gridWindow.CellView().InvalidateView();
}

void CTableColumnHeading::borderDoubleClicked(const QPoint& point)
{
    CTableGrid& owner = *grid();
    if (m_what != Sizing::column || !owner.Sheet().bestFitOnBorderDoubleClick)
        return;
    owner.BestFitColumns(m_index, m_index, 20, 1);
    // The fitted column's border may have moved away from the pointer, so the border under it is
    // looked up again.
    checkBorders(point);
}

int CTableColumnHeading::hitTest(GridPoint point, int& col, int& row, GridRect& rect) const
{
    return HitTestColumnHeading(point, col, row, rect);
}

void CTableColumnHeading::raiseClick(int col, int row, int pressed, const GridRect& rect, GridPoint point)
{
    grid()->OnColumnHeadingClick(col, row, pressed, rect, point, 0);
}

void CTableColumnHeading::raiseRightClick(int col, int row, int pressed, const GridRect& rect, GridPoint point)
{
    grid()->OnColumnHeadingRightClick(col, row, pressed, rect, point, 0);
}

void CTableColumnHeading::raiseDoubleClick(int col, int row, const GridRect& rect, GridPoint point)
{
    grid()->OnColumnHeadingDoubleClick(col, row, rect, point, 0);
}

} // namespace cellgrid
