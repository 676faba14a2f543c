#pragma once
// The chart ("BrushChart") at the right of the editor window: the channel values of the current brush as
// bars, each scaled to its channel's maximum, with lines at 0, 25, 50, 75 and 100 percent. On the "Modified"
// tab of a writable file a click into a bar sets the value at that height, and dragging its top changes it
// further; both go through the table sheet's undo list, the drag as one step "Dragging".

#include <QBrush>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>

namespace torvobrush {

class CBrushEditorWnd;

class CBrushChartWnd : public QWidget {
public:
    CBrushChartWnd(CBrushEditorWnd& editor, QWidget* parent);

    // The slot of a channel (0-based) in the chart's current size.
    QRect GetSlot(int channel);
    bool IsDragging() const { return m_dragging; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // A new font is measured again before the next paint.
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void MeasureLabels();
    int GetChannelCount() const;
    double GetValue(int channel) const;
    bool CanEdit() const;
    // The slot's value at height y; rounded up for a click, cut towards zero while dragging.
    double ValueAt(int channel, int y, bool roundUp);
    void SetValue(int channel, double value);
    void PaintChart(QPainter& painter);
    void PaintReadOut(QPainter& painter);

    CBrushEditorWnd& m_editor;
    bool m_dragging = false;
    bool m_dragTransaction = false;
    int m_labelWidth = -1;
    int m_halfTextHeight = 0;
    // The room below the slots for the channel names.
    int m_nameBandHeight = 0;
    std::array<QBrush, 5> m_channelBrushes;
    QBrush m_slotBrush;
    QBrush m_readOutBrush;
    QFont m_labelFont;
    int m_draggedBrush = 0;
    int m_draggedColumn = 0;
    int m_draggedChannel = 0;
    QString m_valueText;
    QPoint m_mouse;
};

} // namespace torvobrush
