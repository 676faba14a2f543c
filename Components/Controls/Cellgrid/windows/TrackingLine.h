#pragma once
// The line that follows a border being dragged in a heading: an overlay on the cell view, since
// Qt draws no inverted lines; it is removed when the drag ends.

#include <QRect>

class QWidget;

namespace cellgrid {

class TrackingLine {
public:
    explicit TrackingLine(QWidget& cellView);
    ~TrackingLine();
    TrackingLine(const TrackingLine&) = delete;
    TrackingLine& operator=(const TrackingLine&) = delete;

    // A vertical line two pixels wide either side of x, over the cell area's height.
    void ShowAtX(int x);
    void ShowAtY(int y);
    void Remove();
    bool isShown() const;
    QRect geometry() const;

private:
    QWidget* m_line;
};

} // namespace cellgrid
