#pragma once
// The sequence editor window of the control: the routine it shows, the signal lists of the bound
// configuration, the wait state of the routine's last change, the chart with the signal names left of it and
// the time ruler above it, and the scroll bars. Showing a routine calls back into the control, which re-reads
// the configuration line and the wait state.

#include "Components/Controls/TorvoColorChange/CIODiagramWnd.h"

#include <QPointer>
#include <QScrollBar>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace torvocolorchange {

class CTorvoColorChangeCtrl;

class CLomarColorChangeWnd {
public:
    // Called each time a routine is shown, to read the configuration line and load the signal lists.
    explicit CLomarColorChangeWnd(std::function<void()> routineShown);

    // The chart inside reads what it paints from chartState each time it paints.
    QWidget* Create(QWidget* parent, CTorvoColorChangeCtrl* control,
                    std::function<CIODiagramWnd::ChartState()> chartState);
    QWidget* GetWindow() const { return m_window; }
    // None before the window exists.
    CIODiagramWnd* GetDiagram() const { return m_wndDiagram; }

    void ShowRoutine(const std::u16string& routineName);
    const std::u16string& GetRoutineName() const { return m_strRoutine; }
    void SetRoutineName(const std::u16string& routineName) { m_strRoutine = routineName; }

    void ClearSignals();
    void AddSignal(const std::u16string& name, const std::u16string& type, const std::u16string& alias);
    const std::vector<std::u16string>& GetSignalNames() const { return m_signalNames; }
    const std::vector<std::u16string>& GetSignalTypes() const { return m_signalTypes; }
    const std::vector<std::u16string>& GetSignalAliases() const { return m_signalAliases; }
    // The row of a signal, trimmed and compared as a program name; -1 when none.
    int RowOf(const std::u16string& signal) const;
    // The alias when aliases are shown and the row has one, else the name.
    std::u16string DisplayName(int row, bool showAlias) const;

    // The wait switch that every edit gives the routine's last change again.
    int GetWaitBeforeExit() const { return m_bWaitBeforeExit; }
    void SetWaitBeforeExit(int wait) { m_bWaitBeforeExit = wait; }

    // The grid step in milliseconds; steps of 10 ms or less are 10 ms. The columns follow the stored length.
    void SetGrid(double gridMilliseconds);
    double GetGrid() const { return m_dGrid; }
    // A routine without changes keeps 10 s and its columns; a grid below 10 ms becomes 50 ms.
    void UpdateColumns(double sequenceLengthSeconds, bool hasChanges);
    double GetSequenceLength() const { return m_dSequenceLength; }
    // After an edit: a new length gives new columns.
    void UpdateLength(double sequenceLengthSeconds);
    int GetColumns() const { return m_nColumns; }

    int GetFirstColumn() const { return m_nFirstColumn; }
    int GetFirstRow() const { return m_nFirstRow; }
    // Kept within the scroll ranges.
    void ScrollTo(int firstColumn, int firstRow);
    // Places the chart and the scroll bars in the window and sets the scroll ranges.
    void RecalcLayout();
    // The chart's place in a window of this size, with the extent of the letter "H".
    static QRect ChartRect(QSize window, QSize letter);

    // "DO", "AO" or "GO" for a signal that the configuration does not name, from its name alone.
    static std::u16string SignalTypeOf(const std::u16string& name);
    // The ruler's label of a column: every fifth grid step, in ms while five steps stay below a second;
    // empty for a column without a label.
    static std::u16string RulerLabel(int column, double gridMilliseconds);

    void SetBoxSize(int boxSize);
    int GetBoxSize() const { return m_boxSize; }
    void Invalidate();

private:
    void PaintFrame(QPainter& painter);
    void PaintSignalNames(QPainter& painter, QSize letter);
    void PaintRuler(QPainter& painter, QSize letter);
    // The first visible column or row within a bar's range; the bar is off when everything fits.
    static int PlaceBar(QScrollBar* bar, int count, int visible, int first);

    std::function<void()> m_routineShown;
    CTorvoColorChangeCtrl* m_control = nullptr;
    QPointer<QWidget> m_window;
    QPointer<CIODiagramWnd> m_wndDiagram;
    QPointer<QScrollBar> m_wndHScroll;
    QPointer<QScrollBar> m_wndVScroll;
    int m_nFirstColumn = 0;
    int m_nFirstRow = 0;
    std::u16string m_strRoutine;
    std::vector<std::u16string> m_signalNames;
    std::vector<std::u16string> m_signalTypes;
    std::vector<std::u16string> m_signalAliases;
    int m_boxSize = 20;
    int m_bWaitBeforeExit = 0;
    double m_dGrid = 50.0;
    double m_dSequenceLength = 0.0;
    int m_nColumns = -1;
};

} // namespace torvocolorchange
