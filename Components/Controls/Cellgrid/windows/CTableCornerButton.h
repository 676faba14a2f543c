#pragma once
// The button at the meeting of the two headings: draws the heading cell (-1, -1), reports clicks,
// and sizes the row heading's width and the column heading's height from its edges.

#include <QWidget>

namespace cellgrid {

class CTableGrid;
class CTableGridWindow;

class CTableCornerButton : public QWidget {
public:
    explicit CTableCornerButton(CTableGridWindow& gridWindow);

    bool isSizing() const { return m_sizingWidth || m_sizingHeight; }
    static constexpr int sizingEdge = 4;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    CTableGrid* grid() const;
    void hover(const QPoint& point);
    void size(const QPoint& point);
    void showCursor();

    CTableGridWindow& m_gridWindow;
    bool m_hoverWidth = false;
    bool m_hoverHeight = false;
    bool m_sizingWidth = false;
    bool m_sizingHeight = false;
};

} // namespace cellgrid
