#pragma once
// The one child window of the brush editor control, over its whole client area: the grid pane on the left,
// on the right the table box above the chart's place. It holds the view state the grid and the chart share
// (channel count and maxima, current brush and channel). While it lives it holds the module, so the host can
// keep it after the control has gone without the library being unloaded under it.

#include <QWidget>

#include <array>
#include <string>

class QComboBox;

namespace torvobrush {

class CBrushChartWnd;
class CBrushGridPane;
class CBrushTableSet;
class CTorvoBrushEditorCtrl;

class CBrushEditorWnd : public QWidget {
public:
    static constexpr int kMaxChannels = 5;
    using ChannelMaxima = std::array<double, kMaxChannels>;

    // control may be null (a window without its control shows empty sheets and reports nothing).
    CBrushEditorWnd(QWidget* parent, CTorvoBrushEditorCtrl* control);
    ~CBrushEditorWnd() override;

    // True when set is not null; the set stays the control's.
    bool SetTableSet(CBrushTableSet* set);
    CBrushTableSet* GetTableSet() const { return m_tables; }
    CTorvoBrushEditorCtrl* GetControl() const { return m_control; }
    // The control has gone: the window keeps nothing of it and shows empty sheets.
    void DetachControl();
    CBrushGridPane& GetGridPane() const { return *m_gridPane; }
    QComboBox& GetTableBox() const { return *m_tableBox; }
    CBrushChartWnd& GetChart() const { return *m_chart; }
    // Enables or disables the sheets, the table box and the grid pane.
    void Enable(bool enable);

    // A table of columns - 1 channels and brushes rows is shown from its first cell on.
    void Configure(int columns, int brushes);
    void ApplyHeadings();
    // "Max value: %G" for a channel (0-based), empty for the comment column.
    std::u16string GetMaxValueTip(int channel) const;
    // The maximum of a channel (0-based); the largest number for a column that is no channel.
    double GetChannelMax(int channel) const;
    void SetChannelMaxima(const ChannelMaxima& maxima) { m_maxima = maxima; }
    int GetChannelCount() const { return m_nChannelCount; }
    int GetBrushCount() const { return m_nBrushCount; }
    // Sets a value outside the grid's undo list; brush < 0 is the current brush.
    void SetChannelValue(int brush, int channel, double value);
    void SetCurrentBrush(int brush, int channel);
    int GetCurrentBrush() const { return m_nCurrentBrush; }
    int GetCurrentChannel() const { return m_nCurrentChannel; }
    void RedrawChart();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceChildren();

    CTorvoBrushEditorCtrl* m_control;
    CBrushTableSet* m_tables = nullptr;
    CBrushGridPane* m_gridPane;
    QComboBox* m_tableBox;
    CBrushChartWnd* m_chart;
    int m_nChannelCount = 3;
    int m_nBrushCount = 10;
    ChannelMaxima m_maxima = {1000.0, 1000.0, 1000.0, 1000.0, 1000.0};
    int m_nCurrentBrush = 0;
    int m_nCurrentChannel = 0;
};

} // namespace torvobrush
