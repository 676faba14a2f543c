#pragma once
// The time chart of the sequence window: one row per signal, one column per grid step, each cell black while
// the signal is set, white while reset, light grey before its first change, hatched after the routine's last
// change. Painted into a back buffer that is copied to the screen at once. In edit mode the mouse paints
// intervals and drags changes; in selection mode it selects cells for the cell commands and the keys.

#include "Components/Controls/TorvoColorChange/CCellCommands.h"
#include "Components/Controls/TorvoColorChange/CSequenceTimeline.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMenu;

namespace torvocolorchange {

class CTorvoColorChangeCtrl;

class CIODiagramWnd : public QWidget {
public:
    using Milliseconds = CSequenceTimeline::Milliseconds;

    // The interval the mouse is painting: a box in the opposite colour of the one the row had where it began.
    struct PaintPreview {
        double start;
        double end;
        int row;
        bool fromSet;
    };

    struct ChartState {
        std::vector<std::u16string> rows;
        std::vector<std::u16string> types;
        // In text order; empty without a routine.
        std::vector<CSequenceTimeline::TimedChange> changes;
        bool hasRoutine = false;
        Milliseconds sequenceLength = 0;
        double grid = 50.0;
        int boxSize = 20;
        int firstColumn = 0;
        int firstRow = 0;
        bool showGrid = true;
        bool waitBeforeExit = false;
        CSequenceTimeline::CallMarkers calls;
        std::optional<CellSelection> selection;
        std::optional<PaintPreview> preview;
    };

    // Without a control the chart only paints what readState answers.
    CIODiagramWnd(CTorvoColorChangeCtrl* control, std::function<ChartState()> readState, QWidget* parent);
    ~CIODiagramWnd() override;

    static QImage Render(const ChartState& state, QSize size);

    const CellSelection& GetSelection() const { return m_selection; }
    void SetSelection(const CellSelection& selection);
    void ClearSelection() { m_selection = {}; }
    // 1 while the mouse is on a change in edit mode, -1 while a change moves, -2 while an interval is painted.
    int GetMode() const { return m_nMode; }
    const std::u16string& GetHoverSignal() const { return m_strHoverSignal; }
    Milliseconds GetHoverTime() const { return m_hoverTime; }
    // The mouse on a change of its row sets the hover signal and time; edit mode asks this on every move.
    bool HitTestChange(QPoint position);

    // The commands of the context menus; the copy, paste and delete ones also of the control's members.
    int CopyCells();
    int PasteCells();
    int InsertCopiedCells();
    void DeleteSelection(CCellCommands::DeleteMode mode);
    void OnDeleteSignalChange();
    void OnChangeValue();
    void OnWait();
    void OnEditRoutineCalls();
    bool IsChangeWaiting() const;
    void SelectSingleCell();
    void HandleKey(int key, Qt::KeyboardModifiers modifiers);
    // The menu the right button opens at the mouse; none where the mode offers none.
    std::unique_ptr<QMenu> ContextMenu();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    double Grid() const;
    int BoxSize() const;
    int FirstColumn() const;
    int FirstRow() const;
    double SnapStep() const;
    double SnapDown(double milliseconds) const;
    // The time under the mouse while it moves, and where a drag starts.
    double MovingTime(double x) const;
    double StartTime(double x) const;
    double XOf(double milliseconds) const;
    int RowAt(double y) const;
    int LastRow() const;
    bool IsEditable() const;
    bool IsEditMode() const;
    void StartMove();
    void StartPainting(QPoint position);
    void FinishPainting();
    void FinishEdit();
    void OnRightButtonUp();
    void ShiftSelection(int key);
    void ExtendSelection(int key);
    void EnsureSelectionVisible(bool end);
    // The first change at or after the hover time when it lies at that time; its instant's changes follow it.
    std::vector<CSequenceTimeline::TimedChange> ChangesAtHoverTime() const;
    void Repaint();

    CTorvoColorChangeCtrl* m_control;
    std::function<ChartState()> m_readState;
    std::u16string m_strPaintSignal;
    double m_dPaintStart = 0.0;
    double m_dPaintEnd = 0.0;
    int m_nPaintRow = -1;
    bool m_bPaintFromSet = false;
    bool m_bClickOnly = false;
    CellSelection m_selection;
    int m_nMode = 0;
    int m_nMoveIndex = -1;
    std::u16string m_strHoverSignal;
    Milliseconds m_hoverTime = 0;
    // Where the mouse may go while it drags; the button-down began an undo step that the button-up ends.
    std::optional<QRect> m_grab;
    bool m_blockOpen = false;
};

} // namespace torvocolorchange
