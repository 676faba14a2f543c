#pragma once
// The heading above the cell area: heading rows -1 upwards for every column. It draws them through
// their cell types, reports clicks, and sizes columns, heading rows and its own height by dragging
// their borders.

#include "Components/Controls/Cellgrid/windows/CTableHeading.h"

namespace cellgrid {

class CTableColumnHeading : public CTableHeading {
public:
    explicit CTableColumnHeading(CTableGridWindow& gridWindow);

    int GetTopHeadingRowHeight(int row) const;
    int GetColumnHeadingCellRect(int col, int row, GridRect& rect) const;
    // 0 and the cell under point, else 1 with column and row -1.
    int HitTestColumnHeading(GridPoint point, int& col, int& row, GridRect& rect) const;
    void FitLastHeadingRow();
    void UpdateColumnHeading();

protected:
    void paintEvent(QPaintEvent* event) override;
    int hitTest(GridPoint point, int& col, int& row, GridRect& rect) const override;
    void raiseClick(int col, int row, int pressed, const GridRect& rect, GridPoint point) override;
    void raiseRightClick(int col, int row, int pressed, const GridRect& rect, GridPoint point) override;
    void raiseDoubleClick(int col, int row, const GridRect& rect, GridPoint point) override;
    void checkBorders(const QPoint& point) override;
    void drag(const QPoint& point) override;
    void endDrag() override;
    void borderDoubleClicked(const QPoint& point) override;

private:
    enum class Sizing { column, headingRow };

    int headingRowTop(int row) const;
    bool checkColumnBorders(const QPoint& point);
    bool checkHeadingRowBorders(const QPoint& point);

    Sizing m_what = Sizing::column;
};

} // namespace cellgrid
