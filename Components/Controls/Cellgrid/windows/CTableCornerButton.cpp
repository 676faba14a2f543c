/*
 * Paints the cell where the two headings meet and turns mouse input on it into click reports or
 * resizing. With no button down, a move goes to hover, which records the edge under the pointer. A
 * left press on that edge turns the hover flag into a sizing flag, later moves go to size, and the
 * left release clears it. The grid is reached through the window, and the mouse handlers do
 * nothing while the window has none.
 */
#include "Components/Controls/Cellgrid/windows/CTableCornerButton.h"

#include "Components/Controls/Cellgrid/engine/CTableGrid.h"
#include "Components/Controls/Cellgrid/windows/CTableGridWindow.h"
#include "Components/Controls/Cellgrid/windows/GridColours.h"
#include "Components/Controls/Cellgrid/windows/GridDeviceContext.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace cellgrid {

namespace {

GridPoint cornerGridPoint(const QPoint& point) { return {point.x(), point.y()}; }

// Hooks see the corner prepare its painter with the column heading's section, and derived grids rely on it.
constexpr int preparedAsSection = kSectionColumnHeading;

} // namespace

CTableCornerButton::CTableCornerButton(CTableGridWindow& gridWindow) : QWidget(&gridWindow), m_gridWindow(gridWindow)
{
    // Qt sends moves without a pressed button only when tracking is on, and hover depends on them.
    setMouseTracking(true);
}

CTableGrid* CTableCornerButton::grid() const { return m_gridWindow.Grid(); }

void CTableCornerButton::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    CTableGrid* const owner = grid();
    // The background is filled before the grid check, so the widget is painted even with no grid
    // attached.
    painter.fillRect(rect(), GridColours::ToQColor(SystemColour(kColourButtonFace), palette()));
    if (!owner)
        return;
    GridDeviceContext dc{painter};
    owner->OnPrepareDC(&dc, nullptr, preparedAsSection);
    CTableCell cell;
    owner->GetCell(-1, -1, cell);
    const GridRect client{0, 0, width(), height()};
    owner->GetCellTypeByIndex(cell.GetCellType()).OnDraw(&dc, client, -1, -1, cell, 0, 0);
}

void CTableCornerButton::mousePressEvent(QMouseEvent* event)
{
    CTableGrid* const owner = grid();
    if (!owner)
        return;
    if (event->button() == Qt::LeftButton) {
        // These flags come from the last hover. A press on an edge starts sizing and is not
        // reported as a press; at most one sizing flag gets set, the width first.
        if (m_hoverWidth || m_hoverHeight) {
            m_sizingWidth = m_hoverWidth;
            m_sizingHeight = m_hoverHeight && !m_hoverWidth;
            return;
        }
        owner->OnCornerClick(1, {0, 0, width(), height()}, cornerGridPoint(event->pos()), 0);
    } else if (event->button() == Qt::RightButton) {
        owner->OnCornerRightClick(1, {0, 0, width(), height()}, cornerGridPoint(event->pos()), 0);
        if (owner->Sheet().contextMenu)
            owner->ShowContextMenu(-1, -1, cornerGridPoint(event->globalPos()), kSectionCorner);
    }
}

void CTableCornerButton::mouseReleaseEvent(QMouseEvent* event)
{
    CTableGrid* const owner = grid();
    if (!owner)
        return;
    const GridRect client{0, 0, width(), height()};
    if (event->button() == Qt::LeftButton) {
        m_sizingWidth = m_sizingHeight = false;
        owner->OnCornerClick(0, client, cornerGridPoint(event->pos()), 0);
    } else if (event->button() == Qt::RightButton) {
        owner->OnCornerRightClick(0, client, cornerGridPoint(event->pos()), 0);
    }
}

void CTableCornerButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (CTableGrid* const owner = grid())
        owner->OnCornerDoubleClick({0, 0, width(), height()}, cornerGridPoint(event->pos()), 0);
}

void CTableCornerButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!grid())
        return;
    if (isSizing())
        size(event->pos());
    else if (event->buttons() == Qt::NoButton)
        hover(event->pos());
}

// Needs a grid; mouseMoveEvent checks for it. With a width of 40 and a sizingEdge of 4, x from 36
// on is the right edge. Where both edges meet the right one wins, unless OnQuerySideHeadingSize
// refuses; then the bottom edge is tried.
void CTableCornerButton::hover(const QPoint& point)
{
    CTableGrid& owner = *grid();
    m_hoverWidth = false;
    m_hoverHeight = false;
    if (owner.Sheet().sizingMode) {
        if (point.x() >= width() - sizingEdge && owner.OnQuerySideHeadingSize())
            m_hoverWidth = true;
        else if (point.y() >= height() - sizingEdge && owner.OnQueryTopHeadingSize())
            m_hoverHeight = true;
    }
    showCursor();
}

// layOut puts this widget at the window's origin, so the pointer's x or y is itself the new
// heading size. Dragging beyond the origin gives 0, not a negative size.
void CTableCornerButton::size(const QPoint& point)
{
    CTableGrid& owner = *grid();
    if (m_sizingWidth) {
        int width = std::max(point.x(), 0);
        owner.OnSideHeadingSizing(width);
        owner.SetSideHeadingWidth(width);
    } else {
        int height = std::max(point.y(), 0);
        owner.OnTopHeadingSizing(height);
        owner.SetTopHeadingHeight(height);
    }
}

void CTableCornerButton::showCursor()
{
    if (m_hoverWidth)
        setCursor(Qt::SplitHCursor);
    else if (m_hoverHeight)
        setCursor(Qt::SplitVCursor);
    else
        unsetCursor();
}

} // namespace cellgrid
