#pragma once
// The grid's cell area: paints the cells of its draw list through their cell types into an image
// of the view, repaints only what a move or scroll uncovered, and turns keys, clicks, drags and
// the wheel into grid moves and notifications.

#include "Components/Controls/Cellgrid/engine/CCellRangeList.h"
#include "Components/Controls/Cellgrid/engine/GridTypes.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

namespace cellgrid {

class CTableGrid;
class CTableGridWindow;
class CTableSheet;

class CTableCellView : public QWidget {
public:
    explicit CTableCellView(CTableGridWindow& gridWindow);

    void RedrawCell(int col, int row);
    void RedrawRange(int col1, int row1, int col2, int row2);
    // Repaints after the current cell, left column or top row changed.
    void UpdateView();
    // Paints the visible cells of the draw list, then empties it.
    void DrawCells(QPainter& painter);
    // Paints every visible cell into the view's image now.
    void DrawWholeView();
    // The whole view is painted again at the next paint.
    void InvalidateView();
    CCellRangeList& DrawList() { return m_drawList; }
    const QImage& ViewImage() const { return m_image; }

    // One round of the drag loop; a timer runs the rounds while the left button is held.
    void DragRound();
    bool isDragging() const { return m_dragTimer.isActive(); }
    static constexpr int dragRoundMilliseconds = 20;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // Tab and the arrow keys belong to the grid.
    bool focusNextPrevChild(bool next) override { return false; }

private:
    CTableGrid* grid() const;
    bool imageIsCurrent() const;
    void addWholeTable();
    // The row's right end in pixels, or -1 when the row passed the cell area's right edge.
    long long drawRow(QPainter& painter, int row, long long y, int height);
    void drawCell(QPainter& painter, const GridRect& rect, int col, int row);
    void askPastLastRow();
    void fillBlankAreas(QPainter& painter, long long rightBlank, long long bottomBlank);
    // Pixels the view moved by between the previous and the current first column (row); false when
    // it moved further than the view is wide (high).
    bool columnShift(long long& shift) const;
    bool rowShift(long long& shift) const;
    void scrollImage(int dx, int dy);
    void addUncovered(long long horizontal, long long vertical);
    struct CellHit {
        int col = -1;
        int row = -1;
        GridRect rect;
        GridPoint point;
        bool onCell = false;
    };
    // The cell under a point of the view; column and row -1 when there is none.
    CellHit hitTest(const QPoint& point) const;
    int clickCellType(bool left, const CellHit& hit, int pressed);
    void raiseClick(bool left, const CellHit& hit, int pressed, int handled);
    void moveKeys(int key);
    void noteInput(Qt::KeyboardModifiers modifiers);
    int keyFlags(Qt::KeyboardModifiers modifiers) const;

    CTableGridWindow& m_gridWindow;
    CCellRangeList m_drawList;
    bool m_focus = false;
    bool m_mouseKeptByType = false;
    QImage m_image;
    bool m_imageValid = false;
    bool m_drawing = false;
    bool m_repaintAfterPass = false;
    GridRect m_currentCellRect;
    QTimer m_dragTimer;
    QPoint m_dragPoint;
    int m_dragKeyFlags = 0;
    int m_wheelDelta = 0;
};

} // namespace cellgrid
