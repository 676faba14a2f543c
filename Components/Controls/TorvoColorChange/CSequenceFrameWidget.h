#pragma once
// The sequence window's own surface: it hands its painting and its size changes to the window that owns it,
// which draws the signal names and the time ruler around the chart and places the chart and the scroll bars.

#include <QWidget>

#include <functional>

namespace torvocolorchange {

class CSequenceFrameWidget : public QWidget {
public:
    CSequenceFrameWidget(std::function<void(QPainter&)> paint, std::function<void()> resized, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::function<void(QPainter&)> m_paint;
    std::function<void()> m_resized;
};

} // namespace torvocolorchange
