/*
 * Turns Qt mouse events on a heading into border drags, cell clicks and context menus, leaving hit
 * tests and sizing to the derived class. A move with no button held lets checkBorders set m_hover;
 * a left press then starts a drag on the strength of that flag. Moves go to drag until the release
 * runs endDrag and a full layout. Without an attached grid the mouse handlers return at once.
 */
#include "Components/Controls/Cellgrid/windows/CTableHeading.h"

#include "Components/Controls/Cellgrid/engine/CTableGrid.h"
#include "Components/Controls/Cellgrid/windows/CTableCellView.h"
#include "Components/Controls/Cellgrid/windows/CTableGridWindow.h"
#include "Components/Controls/Cellgrid/windows/GridColours.h"
#include "Components/Controls/Cellgrid/windows/GridDeviceContext.h"

#include <QMouseEvent>
#include <QPainter>

namespace cellgrid {

namespace {

GridPoint headingGridPoint(const QPoint& point) { return {point.x(), point.y()}; }

} // namespace

CTableHeading::CTableHeading(CTableGridWindow& gridWindow, int section)
    : QWidget(&gridWindow), m_gridWindow(gridWindow), m_tracking(gridWindow.CellView()), m_section(section)
{
    setMouseTracking(true);
}

CTableGrid* CTableHeading::grid() const { return m_gridWindow.Grid(); }

void CTableHeading::drawCell(QPainter& painter, GridDeviceContext& dc, const GridRect& rect, int col, int row)
{
    // Dereferences the grid unchecked, so callers must have made sure one is attached.
    CTableGrid& owner = *grid();
    CTableCell cell;
    owner.GetCell(col, row, cell);
    painter.save();
    owner.GetCellTypeByIndex(cell.GetCellType()).OnDraw(&dc, rect, col, row, cell, 0, 0);
    painter.restore();
}

void CTableHeading::fillWithHeadingBack(QPainter& painter, const QRect& area)
{
    // The window exists before its grid, so an early paint falls back to the system button colour.
    const Colour back = grid() ? grid()->Sheet().headingDefaultCell.GetBackColour() : SystemColour(kColourButtonFace);
    painter.fillRect(area, GridColours::ToQColor(back, palette()));
}

void CTableHeading::leaveBorders()
{
    if (m_hover)
        unsetCursor();
    m_hover = false;
}

void CTableHeading::mouseMoveEvent(QMouseEvent* event)
{
    if (!grid())
        return;
    // With a button held but no drag running, borders are not checked, so the hover state cannot
    // change in the middle of a click.
    if (m_dragging)
        drag(event->pos());
    else if (event->buttons() == Qt::NoButton)
        checkBorders(event->pos());
}

void CTableHeading::mousePressEvent(QMouseEvent* event)
{
    CTableGrid* const owner = grid();
    if (!owner)
        return;
    const bool left = event->button() == Qt::LeftButton;
    // Returns before the hit test, so a press that grabs a border neither raises a click nor moves
    // the focus.
    if (left && m_hover) {
        m_dragging = true;
        return;
    }
    if (!left && event->button() != Qt::RightButton)
        return;
    m_gridWindow.CellView().setFocus();
    int col = -1;
    int row = -1;
    GridRect cellRect;
    const GridPoint point = headingGridPoint(event->pos());
    const bool onCell = hitTest(point, col, row, cellRect) == 0;
    if (left) {
        if (onCell)
            raiseClick(col, row, 1, cellRect, point);
        return;
    }
    if (onCell)
        raiseRightClick(col, row, 1, cellRect, point);
    // Runs even when no cell was hit, passing on whatever column and row hitTest left.
    if (owner->Sheet().contextMenu)
        owner->ShowContextMenu(col, row, headingGridPoint(event->globalPos()), m_section);
}

void CTableHeading::mouseReleaseEvent(QMouseEvent* event)
{
    if (!grid())
        return;
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        // The tracking line goes before endDrag and the layout, which then settle the final sizes.
        m_tracking.Remove();
        endDrag();
        m_gridWindow.AdjustLayout();
        return;
    }
    int col = -1;
    int row = -1;
    GridRect cellRect;
    const GridPoint point = headingGridPoint(event->pos());
    if (hitTest(point, col, row, cellRect) != 0)
        return;
    if (event->button() == Qt::LeftButton)
        raiseClick(col, row, 0, cellRect, point);
    else if (event->button() == Qt::RightButton)
        raiseRightClick(col, row, 0, cellRect, point);
}

void CTableHeading::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!grid() || event->button() != Qt::LeftButton)
        return;
    int col = -1;
    int row = -1;
    GridRect cellRect;
    const GridPoint point = headingGridPoint(event->pos());
    // Near a border both calls can run for one event, the cell's first.
    if (hitTest(point, col, row, cellRect) == 0)
        raiseDoubleClick(col, row, cellRect, point);
    if (m_hover)
        borderDoubleClicked(event->pos());
}

} // namespace cellgrid
