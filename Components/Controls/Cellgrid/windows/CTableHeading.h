#pragma once
// What the column and row headings share: the owner, the border-sizing state with its tracking
// line, and the mouse: a press on a sizable border drags it, other presses, releases and double
// clicks on a heading cell are reported, and a right press opens the context menu.

#include "Components/Controls/Cellgrid/engine/GridTypes.h"
#include "Components/Controls/Cellgrid/windows/TrackingLine.h"

#include <QWidget>

namespace cellgrid {

class CTableGrid;
class CTableGridWindow;

class CTableHeading : public QWidget {
public:
    CTableHeading(CTableGridWindow& gridWindow, int section);

    bool isDragging() const { return m_dragging; }
    const TrackingLine& Tracking() const { return m_tracking; }

protected:
    static constexpr int borderReach = 2;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    CTableGrid* grid() const;
    // Draws one heading cell through its type, the painter's state kept around it.
    void drawCell(QPainter& painter, GridDeviceContext& dc, const GridRect& rect, int col, int row);
    void fillWithHeadingBack(QPainter& painter, const QRect& area);
    // The hover flag and the cursor after a border check found nothing.
    void leaveBorders();

    virtual int hitTest(GridPoint point, int& col, int& row, GridRect& rect) const = 0;
    virtual void raiseClick(int col, int row, int pressed, const GridRect& rect, GridPoint point) = 0;
    virtual void raiseRightClick(int col, int row, int pressed, const GridRect& rect, GridPoint point) = 0;
    virtual void raiseDoubleClick(int col, int row, const GridRect& rect, GridPoint point) = 0;
    virtual void checkBorders(const QPoint& point) = 0;
    virtual void drag(const QPoint& point) = 0;
    virtual void endDrag() = 0;
    virtual void borderDoubleClicked(const QPoint& point) {}

    CTableGridWindow& m_gridWindow;
    TrackingLine m_tracking;
    bool m_hover = false;
    bool m_dragging = false;
    int m_index = 0;
    int m_startSize = 0;
    int m_startPosition = 0;
    int m_startHeadingSize = 0;

private:
    int m_section;
};

} // namespace cellgrid
