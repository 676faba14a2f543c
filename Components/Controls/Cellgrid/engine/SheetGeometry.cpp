/*
 * Turns one sheet's row heights, column widths and scroll position into scroll limits, page
 * targets, hit tests and pixel rectangles, and writes nothing back to the sheet. Scroll questions
 * subtract sizes from the cell area, walking back from the row or column that must show; hit tests
 * add sizes forward from the top left cell; rectangles come from signed distances to that cell.
 * Sums are kept in long long and narrowed only for the result. The cell area size must be current
 * before any call, and lastLeftColumn before LeftColumnShowing.
 */
#include "Components/Controls/Cellgrid/engine/SheetGeometry.h"

#include "Components/Controls/Cellgrid/engine/CTableSheet.h"

#include <algorithm>
#include <climits>

namespace cellgrid {

namespace {

// Edges of a block outside the cell area are kept this far outside it.
constexpr long long outsideMargin = 10;

// Saturates where a plain cast would change the value: 5000000000 becomes INT_MAX.
int clampedToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

} // namespace

int SheetGeometry::LastTopRow() const
{
    const int count = m_sheet.rowCount;
    long long remaining = m_sheet.cellAreaHeight;
    if (count <= 0)
        return 0;
    if (m_sheet.uniformHeights) {
        // The number of rows, counted from the end, that no longer fits. An area of 100 with rows
        // of 20 gives 6, so 10 rows have the last top row 10 - 6 + 1 = 5.
        const long long rowsToOverflow = remaining < 0 ? 1 : remaining / m_sheet.UniformRowHeight() + 1;
        if (rowsToOverflow > count)
            return 0;
        // When not even one row fits, rowsToOverflow is 1 and the sum would be count, one past the
        // end; the minimum holds it at the last row.
        return clampedToInt(std::min<long long>(count - rowsToOverflow + 1, count - 1));
    }
    for (int row = count - 1; row >= 0; --row) {
        remaining -= m_sheet.RowHeight(row);
        // This row overflows, so the one after it is the answer; an exact fit leaves 0 and walks
        // on. The minimum covers a last row that is itself taller than the area.
        if (remaining < 0)
            return std::min(row + 1, count - 1);
    }
    return 0;
}

int SheetGeometry::LastLeftColumn() const
{
    const int count = m_sheet.columnCount;
    long long remaining = m_sheet.cellAreaWidth;
    for (int col = count - 1; col >= 0; --col) {
        remaining -= m_sheet.ColumnWidth(col);
        if (remaining < 0)
            return std::min(col + 1, count - 1);
    }
    return 0;
}

// Moves the top row no further than needed: a row above the view becomes the top, a row already in
// view leaves it alone, and a row below ends up last in the view.
int SheetGeometry::TopRowShowing(int row) const
{
    const int top = m_sheet.topRow;
    if (row < top)
        return row;
    long long remaining = m_sheet.cellAreaHeight;
    if (m_sheet.uniformHeights) {
        // At least one row counts as shown, so an area lower than one row makes the row itself the
        // top. With 100 rows shown and top 0, row 500 gives 500 - 100 + 1 = 401.
        const long long rowsShown = std::max<long long>(remaining / m_sheet.UniformRowHeight(), 1);
        return clampedToInt(std::max<long long>(top, row - rowsShown + 1));
    }
    // Rows below the table have no height and change nothing.
    for (int walk = std::min(row, m_sheet.rowCount - 1); walk >= top; --walk) {
        remaining -= m_sheet.RowHeight(walk);
        if (remaining < 0)
            return std::min(walk + 1, row);
    }
    return top;
}

int SheetGeometry::LeftColumnShowing(int col) const
{
    const int left = m_sheet.leftColumn;
    if (col < left)
        return col;
    long long remaining = m_sheet.cellAreaWidth;
    long long walk = col;
    // Columns beyond the table are one pixel wide and lie past the last left column, where the
    // walk never stops: count them at once.
    if (walk > m_sheet.columnCount) {
        remaining -= walk - m_sheet.columnCount;
        walk = m_sheet.columnCount;
    }
    for (; walk >= left; --walk) {
        remaining -= m_sheet.ColumnWidth(static_cast<int>(walk));
        // An overflow stops the walk only left of lastLeftColumn, so a new left column found here
        // is at most lastLeftColumn, even when the wanted column is wider than the area.
        if (remaining < 0 && walk < m_sheet.lastLeftColumn)
            return clampedToInt(std::min<long long>(walk + 1, col));
    }
    return left;
}

// The result is not held to the table: near an end it can be negative or beyond the last row, and
// the caller must limit it.
int SheetGeometry::RowPageAway(int row, bool forward) const
{
    long long remaining = m_sheet.cellAreaHeight;
    const long long step = forward ? 1 : -1;
    if (m_sheet.uniformHeights) {
        const long long rows = remaining < 0 ? 0 : remaining / m_sheet.UniformRowHeight();
        return clampedToInt(row + step * rows);
    }
    long long walk = row;
    // The starting row's own height is used up first: with rows of 10 and an area of 100, row 0
    // leads to row 10. The loop ends only at a height larger than what remains, so WalkRowHeight
    // must not stay at 0 beyond the table.
    for (int height = m_sheet.WalkRowHeight(clampedToInt(walk)); remaining >= height;
         height = m_sheet.WalkRowHeight(clampedToInt(walk))) {
        remaining -= height;
        walk += step;
    }
    return clampedToInt(walk);
}

int SheetGeometry::ColumnPageAway(int col, bool forward) const
{
    long long remaining = m_sheet.cellAreaWidth;
    const long long step = forward ? 1 : -1;
    long long walk = col;
    for (int width = m_sheet.WalkColumnWidth(clampedToInt(walk)); remaining >= width;
         width = m_sheet.WalkColumnWidth(clampedToInt(walk))) {
        remaining -= width;
        walk += step;
    }
    return clampedToInt(walk);
}

// Answers 0 for a hit and 1 otherwise. The finds go into locals first, so a miss in either
// direction leaves the caller's col, row and rect as they were. Points exactly on the right or
// bottom edge still count as inside the area.
int SheetGeometry::CellFromPoint(int x, int y, int& col, int& row, GridRect& rect) const
{
    if (x < 0 || x > m_sheet.cellAreaWidth || y < 0 || y > m_sheet.cellAreaHeight)
        return 1;
    GridRect found;
    int foundColumn = 0;
    int foundRow = 0;
    if (!columnAt(x, foundColumn, found) || !rowAt(y, foundRow, found))
        return 1;
    col = foundColumn;
    row = foundRow;
    rect = found;
    return 0;
}

bool SheetGeometry::columnAt(int x, int& col, GridRect& rect) const
{
    long long sum = 0;
    for (int walk = std::max(m_sheet.leftColumn, 0); walk < m_sheet.columnCount; ++walk) {
        const int width = m_sheet.ColumnWidth(walk);
        // Strictly greater, so a point on a border belongs to the next column and a column of no
        // width is never hit. With widths of 75, x = 75 finds the second column, from 75 to 150.
        if (sum + width > x) {
            col = walk;
            rect.left = clampedToInt(sum);
            rect.right = clampedToInt(sum + width);
            return true;
        }
        sum += width;
    }
    return false;
}

bool SheetGeometry::rowAt(int y, int& row, GridRect& rect) const
{
    const int top = std::max(m_sheet.topRow, 0);
    if (m_sheet.uniformHeights) {
        const long long height = m_sheet.UniformRowHeight();
        // Needs y of at least 0, which CellFromPoint has checked, and a row height of at least 1.
        // For y = 45 and height 20 this is two rows below the top, from 40 to 60.
        const long long found = top + y / height;
        if (found >= m_sheet.rowCount)
            return false;
        row = clampedToInt(found);
        rect.top = clampedToInt((y / height) * height);
        rect.bottom = clampedToInt(rect.top + height);
        return true;
    }
    long long sum = 0;
    for (int walk = top; walk < m_sheet.rowCount; ++walk) {
        const int height = m_sheet.RowHeight(walk);
        if (sum + height > y) {
            row = walk;
            rect.top = clampedToInt(sum);
            rect.bottom = clampedToInt(sum + height);
            return true;
        }
        sum += height;
    }
    return false;
}

// Width of the columns from "from" up to but not including "to", which must not be smaller.
// Positions outside the table add one pixel each: from -2 to 5 with three columns is the three
// widths plus 4.
long long SheetGeometry::columnsWidth(long long from, long long to) const
{
    const long long insideFrom = std::max<long long>(from, 0);
    const long long insideTo = std::min<long long>(to, m_sheet.columnCount);
    long long sum = 0;
    for (long long col = insideFrom; col < insideTo; ++col)
        sum += m_sheet.ColumnWidth(static_cast<int>(col));
    const long long inside = std::max<long long>(insideTo - insideFrom, 0);
    return sum + (to - from - inside);
}

// As columnsWidth, but rows outside the table add nothing.
long long SheetGeometry::rowsHeight(long long from, long long to) const
{
    const long long insideFrom = std::max<long long>(from, 0);
    const long long insideTo = std::min<long long>(to, m_sheet.rowCount);
    if (insideTo <= insideFrom)
        return 0;
    if (m_sheet.uniformHeights)
        return (insideTo - insideFrom) * m_sheet.UniformRowHeight();
    long long sum = 0;
    for (long long row = insideFrom; row < insideTo; ++row)
        sum += m_sheet.RowHeight(static_cast<int>(row));
    return sum;
}

// Columns left of the view get a negative offset; the ends are swapped because columnsWidth needs
// them in ascending order.
long long SheetGeometry::columnOffset(int col) const
{
    const int left = m_sheet.leftColumn;
    return col >= left ? columnsWidth(left, col) : -columnsWidth(col, left);
}

long long SheetGeometry::rowOffset(int row) const
{
    const int top = m_sheet.topRow;
    return row >= top ? rowsHeight(top, row) : -rowsHeight(row, top);
}

void SheetGeometry::CellRect(int col, int row, GridRect& rect) const
{
    const long long left = columnOffset(col);
    const long long top = rowOffset(row);
    rect = {clampedToInt(left), clampedToInt(top), clampedToInt(left + m_sheet.ColumnWidth(col)),
            clampedToInt(top + m_sheet.RowHeight(row))};
}

void SheetGeometry::RangeRect(int col1, int row1, int col2, int row2, GridRect& rect) const
{
    // A negative size would put the upper limit below the lower one, for which std::clamp is
    // undefined.
    const long long width = std::max(m_sheet.cellAreaWidth, 0);
    const long long height = std::max(m_sheet.cellAreaHeight, 0);
    const auto horizontal = [width](long long x) {
        return clampedToInt(std::clamp(x, -outsideMargin, width + outsideMargin));
    };
    const auto vertical = [height](long long y) {
        return clampedToInt(std::clamp(y, -outsideMargin, height + outsideMargin));
    };
    // The first corner gives left and top, the second right and bottom, without sorting: corners
    // in reverse order give an inverted rectangle.
    rect.left = horizontal(columnOffset(col1));
    rect.top = vertical(rowOffset(row1));
    rect.right = horizontal(columnOffset(col2) + m_sheet.ColumnWidth(col2));
    rect.bottom = vertical(rowOffset(row2) + m_sheet.RowHeight(row2));
}

} // namespace cellgrid
