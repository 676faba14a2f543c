#pragma once
// A scroll bar of the grid: the horizontal one moves the left column, the vertical one the top
// row. Above 1000 rows the vertical bar runs over 0 to 1000 and scales positions to rows. The view
// follows the thumb only when it is released.

#include <QScrollBar>

namespace cellgrid {

class CTableGrid;
class CTableGridWindow;

class CTableScrollBar : public QScrollBar {
public:
    // The scroll codes of the bar's messages.
    enum ScrollCode {
        kLineBack = 0,
        kLineForward = 1,
        kPageBack = 2,
        kPageForward = 3,
        kThumbPosition = 4,
        kThumbTrack = 5,
        kFirst = 6,
        kLast = 7,
    };

    CTableScrollBar(CTableGridWindow& gridWindow, Qt::Orientation orientation);

    void UpdateScrollBar();
    void OnScroll(int code, int position);
    // The range as the bar's messages count it: the last position plus the page, less one.
    int RangeMaximum() const { return maximum() + pageStep() - 1; }
    // The range and the scale are set again at the next update.
    void ResetRange();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    CTableGrid* grid() const;
    void updateHorizontal();
    void updateVertical();
    void setRange(int last, int page);
    void onAction(int action);

    CTableGridWindow& m_gridWindow;
    int m_rangeLast = -2;
    double m_scale = 1.0;
    double m_inverse = 1.0;
};

} // namespace cellgrid
