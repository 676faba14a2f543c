#pragma once
// The time chart of the sequence window: one row per signal, one column per grid step, each cell black while
// the signal is set, white while reset, light grey before its first change, hatched after the routine's last
// change. Painted into a back buffer that is copied to the screen at once.

#include "Components/Controls/TorvoColorChange/CSequenceTimeline.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace torvocolorchange {

class CIODiagramWnd : public QWidget {
public:
    struct ChartState {
        std::vector<std::u16string> rows;
        // In text order; empty without a routine.
        std::vector<CSequenceTimeline::TimedChange> changes;
        bool hasRoutine = false;
        CSequenceTimeline::Milliseconds sequenceLength = 0;
        double grid = 50.0;
        int boxSize = 20;
        int firstColumn = 0;
        int firstRow = 0;
        bool showGrid = true;
    };

    CIODiagramWnd(std::function<ChartState()> readState, QWidget* parent);

    static QImage Render(const ChartState& state, QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<ChartState()> m_readState;
};

} // namespace torvocolorchange
