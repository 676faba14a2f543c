#pragma once
// The heading left of the cell area: heading columns -1 leftwards for every row. It draws them
// through their cell types, reports clicks, and sizes rows, heading columns and its own width by
// dragging their borders.

#include "Components/Controls/Cellgrid/windows/CTableHeading.h"

namespace cellgrid {

class CTableRowHeading : public CTableHeading {
public:
    explicit CTableRowHeading(CTableGridWindow& gridWindow);

    int GetSideHeadingColumnWidth(int col) const;
    int GetRowHeadingCellRect(int col, int row, GridRect& rect) const;
    // 0 and the cell under point, else 1 with column and row -1.
    int HitTestRowHeading(GridPoint point, int& col, int& row, GridRect& rect) const;
    void FitLastHeadingColumn();
    void UpdateRowHeading();

protected:
    void paintEvent(QPaintEvent* event) override;
    int hitTest(GridPoint point, int& col, int& row, GridRect& rect) const override;
    void raiseClick(int col, int row, int pressed, const GridRect& rect, GridPoint point) override;
    void raiseRightClick(int col, int row, int pressed, const GridRect& rect, GridPoint point) override;
    void raiseDoubleClick(int col, int row, const GridRect& rect, GridPoint point) override;
    void checkBorders(const QPoint& point) override;
    void drag(const QPoint& point) override;
    void endDrag() override;

private:
    enum class Sizing { headingColumn, row };

    int headingColumnLeft(int col) const;
    bool checkHeadingColumnBorders(const QPoint& point);
    bool checkRowBorders(const QPoint& point);

    Sizing m_what = Sizing::row;
    int m_rowsAbove = 0;
    int m_lastRowPainted = 0;
};

} // namespace cellgrid
