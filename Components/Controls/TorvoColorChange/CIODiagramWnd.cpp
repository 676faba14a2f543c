/*
 * Draws signal values over time, one row per signal, and turns mouse, key and menu input into
 * timeline edits or a cell selection. Painting and hit testing both read a snapshot through
 * m_readState and place it with the same geometry, so the mouse finds changes where they are
 * drawn. m_nMode carries the gesture: 0 over no change, 1 over a change, -1 moving one, -2
 * painting a stretch. A button-down opens a block operation that the button-up closes, with
 * m_blockOpen linking the two. One column is Grid() milliseconds and BoxSize() pixels wide.
 */
#include "Components/Controls/TorvoColorChange/CIODiagramWnd.h"

#include "Components/Controls/TorvoColorChange/CClipboard.h"
#include "Components/Controls/TorvoColorChange/CTorvoColorChangeCtrl.h"
#include "Components/Controls/TorvoColorChange/SignalNameKey.h"

#include "Shared/ProgramText/AsciiText.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace torvocolorchange {

namespace {

using Milliseconds = CSequenceTimeline::Milliseconds;
using TimedChange = CSequenceTimeline::TimedChange;
using kvtext::AsciiText;

const QColor emptyColour(192, 192, 192);
const QColor gridColour(128, 128, 128);
const QColor valueColour(240, 240, 240);
const QColor selectionColour(119, 119, 255);
const QColor callsColour(64, 64, 255);
const QColor waitColour(240, 128, 0);
const QColor endColour(0, 240, 0);
// Beyond this the mouse cannot reach a change: the answers of "no earlier or later change".
constexpr double unreachable = 9e8;

// Exact text decides: "0" and "0.0" count as reset, while "0.00" or "5" count as set. Empty text
// is not set either.
bool isSet(const std::u16string& value)
{
    return !value.empty() && value != u"0" && value != u"0.0";
}

// A null pointer means that no change has reached the row yet, and it looks the same as an empty
// value. So null gives grey, "0" white and "1" or "3.5" black.
QColor cellColour(const std::u16string* value)
{
    if (!value || value->empty())
        return emptyColour;
    return isSet(*value) ? Qt::black : Qt::white;
}

// The pattern brush paints just its diagonal lines, so the value's colour stays readable beneath
// the hatching.
void fillBand(QPainter& painter, const QRect& band, const QColor& colour, bool hatched)
{
    painter.fillRect(band, colour);
    if (hatched)
        painter.fillRect(band, QBrush(gridColour, Qt::BDiagPattern));
}

// The row of each change up to the time shown last, -1 for none: the first row named as the change's signal. Only
// rows down to the last one shown are looked up, and only changes up to that time, which come first in a
// routine; the others count as in no row. A paint then costs what it shows, not the rows times the changes.
std::vector<int> rowsOfChanges(const CIODiagramWnd::ChartState& state, int lastShownRow, double lastShownTime)
{
    // emplace leaves an existing entry alone, which is what lets the first of two rows with the
    // same key win.
    std::unordered_map<std::u16string, int> rowByName;
    const int rowCount = std::min(lastShownRow + 1, static_cast<int>(state.rows.size()));
    // The count can fall below zero when the last row shown lies before row 0; cast to an unsigned
    // size it would ask for an enormous reservation.
    rowByName.reserve(static_cast<std::size_t>(std::max(rowCount, 0)));
    std::u16string key;
    for (int row = 0; row < rowCount; ++row) {
        SignalNameKey::Of(state.rows[static_cast<std::size_t>(row)], key);
        rowByName.emplace(key, row);
    }
    std::vector<int> rows(state.changes.size(), -1);
    for (std::size_t index = 0;
         index < state.changes.size() && static_cast<double>(state.changes[index].time) <= lastShownTime; ++index) {
        SignalNameKey::Of(SignalNameKey::Trimmed(state.changes[index].signal), key);
        if (const auto found = rowByName.find(key); found != rowByName.end())
            rows[index] = found->second;
    }
    return rows;
}

// Steps through the change instants from a start time, keeping each row's value.
class StateWalk {
public:
    // The constructor's Advance saves the still empty values as the previous ones. ChangedAt is
    // therefore true at the start time for each row that already has a value, even if its change
    // lies far earlier; paintValues uses this and HitTestChange has to rule it out. The walk keeps
    // references and pointers into the state, which must outlive it unchanged.
    StateWalk(const CIODiagramWnd::ChartState& state, const std::vector<int>& changeRows, double startMs)
        : m_state(state),
          m_changeRows(changeRows),
          m_values(state.rows.size(), nullptr)
    {
        Advance(startMs);
    }
    // The values once every change up to the time has happened.
    void Advance(double time)
    {
        // The snapshot is taken once per call, so several changes of one row at the same instant
        // count as one step from the value before them to the last of them.
        m_previous = m_values;
        while (m_next < m_state.changes.size() && static_cast<double>(m_state.changes[m_next].time) <= time) {
            const int row = m_changeRows[m_next];
            // A change without a row sets no value, but it still moves the walk on and still
            // counts as an instant for NextChange.
            if (row >= 0)
                m_values[static_cast<std::size_t>(row)] = &m_state.changes[m_next].value;
            ++m_next;
        }
    }
    // Advance has consumed everything up to its time, so this answer lies strictly later and the
    // loops that step by it move forward. After the last change it is a time far beyond the chart,
    // which ends those loops.
    double NextChange() const
    {
        return m_next < m_state.changes.size() ? static_cast<double>(m_state.changes[m_next].time) : 9e12;
    }
    const std::u16string* Value(int row) const { return m_values[static_cast<std::size_t>(row)]; }
    // Compares with the values before the latest Advance, ignoring case. A change that repeats the
    // old text is no change here, while a row's first value is one. True also guarantees that
    // Value(row) is not null.
    bool ChangedAt(int row) const
    {
        const std::u16string* now = m_values[static_cast<std::size_t>(row)];
        const std::u16string* before = m_previous[static_cast<std::size_t>(row)];
        return now && (!before || !AsciiText::EqualNoCase(*now, *before));
    }

private:
    const CIODiagramWnd::ChartState& m_state;
    const std::vector<int>& m_changeRows;
    std::vector<const std::u16string*> m_values;
    std::vector<const std::u16string*> m_previous;
    std::size_t m_next = 0;
};

// The order of the members matters: changeRows is initialised through visibleRows() and rightMs(),
// which read the state and the size declared before it. The state is held by reference and must
// outlive this object. Grid and box size must be positive, since both are divisors.
struct Geometry {
    const CIODiagramWnd::ChartState& state;
    QSize size;
    // A marker two pixels wide reaches the last column from a change one pixel beyond it.
    std::vector<int> changeRows =
        rowsOfChanges(state, state.firstRow + visibleRows() - 1, rightMs() + 2 * state.grid / state.boxSize);
    // With a grid of 50, boxes of 20 pixels and first column 4, the left edge is 200 ms. A width
    // of 400 pixels then ends at 200 + 400 * 50 / 20 = 1200 ms, and a change at 300 ms lies at x =
    // 40.
    double leftMs() const { return state.firstColumn * state.grid; }
    double rightMs() const { return leftMs() + size.width() * state.grid / state.boxSize; }
    double x(double ms) const { return (ms - leftMs()) * state.boxSize / state.grid; }
    int visibleRows() const
    {
        const int rowCount = static_cast<int>(state.rows.size());
        // The extra row is the one cut off at the bottom: a height of 250 with boxes of 20 gives
        // 12 + 1 rows. The lower bound covers a first row scrolled past the end of the list.
        return std::clamp(rowCount - state.firstRow, 0, size.height() / state.boxSize + 1);
    }
};

// Fills one band per row between neighbouring instants. A band that runs past the sequence's
// length is hatched from its start: with changes at 100 and 250 and a length of 300, the hatching
// begins at 250.
void paintCells(QPainter& painter, const Geometry& geometry)
{
    const CIODiagramWnd::ChartState& state = geometry.state;
    StateWalk walk(state, geometry.changeRows, geometry.leftMs());
    for (double bandStart = geometry.leftMs(); bandStart < geometry.rightMs();) {
        // Must be read before the walk advances: the walk still holds the values valid from
        // bandStart, and this is where they end.
        const double bandEnd = walk.NextChange();
        const bool afterLastChange = bandEnd > static_cast<double>(state.sequenceLength);
        const int left = static_cast<int>(std::floor(geometry.x(bandStart)));
        // The limit is applied before the cast because the far time after the last change gives an
        // x that no int can hold. Left and right edges round the same way, so neighbouring bands
        // meet without a gap.
        const int right = static_cast<int>(std::min(geometry.x(bandEnd), static_cast<double>(geometry.size.width())));
        for (int shown = 0; shown < geometry.visibleRows(); ++shown) {
            const QRect band(left, shown * state.boxSize, right - left, state.boxSize);
            fillBand(painter, band, cellColour(walk.Value(state.firstRow + shown)), afterLastChange);
        }
        bandStart = bandEnd;
        walk.Advance(bandStart);
    }
}

// The frame keeps the colour of the value at the start of the drag and the inside shows the one it
// would get: black around white when a set cell is being reset, white around black otherwise.
void paintPreview(QPainter& painter, const Geometry& geometry, const CIODiagramWnd::PaintPreview& preview)
{
    const int box = geometry.state.boxSize;
    const int left = static_cast<int>(geometry.x(std::min(preview.start, preview.end)));
    // The extra pixel keeps the preview visible while start and end are still equal. The drag may
    // run leftwards, hence min and max.
    const int right = static_cast<int>(geometry.x(std::max(preview.start, preview.end))) + 1;
    const QRect outer(left, (preview.row - geometry.state.firstRow) * box, right - left, box + 1);
    painter.fillRect(outer, preview.fromSet ? Qt::black : Qt::white);
    painter.fillRect(outer.adjusted(2, 2, -2, -2), preview.fromSet ? Qt::white : Qt::black);
}

// Rectangles one pixel wide, the pixels a one-pixel pen gives the lines: Qt's raster engine fills them as spans, where
// it strokes a line pixel by pixel (the grid of a 1600 x 240 chart took 18 ms as lines, 0.6 ms as rectangles).
void paintGrid(QPainter& painter, const Geometry& geometry)
{
    const int box = geometry.state.boxSize;
    const int bottom = std::min(static_cast<int>(geometry.state.rows.size()) * box, geometry.size.height());
    // Vertical lines take the last pixel column of a cell, 19, 39 and so on for boxes of 20. The
    // two-pixel marker of a change at x = 40 covers 39 and 40, and so hides the line.
    for (int x = box - 1; x < geometry.size.width(); x += box)
        painter.fillRect(QRect(x, 0, 1, bottom + 1), gridColour);
    for (int y = box; y <= bottom; y += box)
        painter.fillRect(QRect(0, y, geometry.size.width() + 1, 1), gridColour);
}

// A "1" of a digital output says nothing its black cell does not.
void paintValues(QPainter& painter, const Geometry& geometry)
{
    const CIODiagramWnd::ChartState& state = geometry.state;
    painter.setPen(valueColour);
    StateWalk walk(state, geometry.changeRows, geometry.leftMs());
    // The first step is the left edge, where ChangedAt is true for each row with a value. A value
    // that began left of the chart is thus written at the edge instead of being lost by scrolling.
    for (double at = geometry.leftMs(); at < geometry.rightMs(); at = walk.NextChange(), walk.Advance(at)) {
        for (int shown = 0; shown < geometry.visibleRows(); ++shown) {
            const int row = state.firstRow + shown;
            const std::u16string* value = walk.Value(row);
            // The list of types may be shorter than the list of rows; a row without a type is
            // treated as not digital.
            const bool digitalOne = row < static_cast<int>(state.types.size()) && state.types[row] == u"DO" &&
                                    value && *value == u"1";
            // ChangedAt has to come first, because it is what guarantees that value can be
            // dereferenced in the next test.
            if (!walk.ChangedAt(row) || !isSet(*value) || digitalOne)
                continue;
            // The rectangle is far wider than a cell so that a long value runs on over the cells
            // to its right instead of being cut off at its own.
            const QRect cell(static_cast<int>(geometry.x(at)) + 2, shown * state.boxSize, 1000, state.boxSize);
            painter.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdU16String(*value));
        }
    }
}

// The selection comes by value: while the user drags up or to the left its ends are in reverse
// order, and ordering the widget's own selection here would lose the anchor of the drag.
void paintSelection(QPainter& painter, const Geometry& geometry, CellSelection selection)
{
    selection.OrderRows();
    selection.OrderTimes();
    const int box = geometry.state.boxSize;
    const int left = static_cast<int>(geometry.x(selection.start));
    const int right = static_cast<int>(geometry.x(selection.end));
    const int top = (selection.firstRow - geometry.state.firstRow) * box;
    const int bottom = (selection.lastRow + 1 - geometry.state.firstRow) * box;
    painter.setPen(QPen(selectionColour, 0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(left + 3, top + 3), QPoint(right - 1, bottom - 1)));
}

// Later markers cover earlier ones: wait lines over all rows first, then the routine calls, each
// in the row of its change, and the end of the sequence last.
void paintMarkers(QPainter& painter, const Geometry& geometry)
{
    const CIODiagramWnd::ChartState& state = geometry.state;
    // The inner minimum keeps the unsigned subtraction from wrapping round when the first row
    // shown lies beyond the last one.
    const int bottom = static_cast<int>(state.rows.size() - std::min<std::size_t>(state.firstRow, state.rows.size())) *
                       state.boxSize;
    for (const TimedChange& change : state.changes) {
        if (change.wait != 0)
            painter.fillRect(QRect(static_cast<int>(geometry.x(static_cast<double>(change.time))) - 1, 0, 2, bottom),
                             waitColour);
    }
    // Calls before the first change have no change to hang on, so they are marked at time 0, and
    // only while the chart is scrolled to it.
    if (state.calls.beforeFirstChange && geometry.leftMs() == 0.0)
        painter.fillRect(QRect(0, 0, 1, bottom), callsColour);
    for (std::size_t index : state.calls.changesWithCalls) {
        const TimedChange& change = state.changes[index];
        // A change without a row has -1 here and stays negative, so the test below drops it
        // together with the rows scrolled off the top.
        const int row = geometry.changeRows[index] - state.firstRow;
        if (row >= 0)
            painter.fillRect(QRect(static_cast<int>(geometry.x(static_cast<double>(change.time))) - 1,
                                   row * state.boxSize, 2, state.boxSize + 1),
                             callsColour);
    }
    const int end = static_cast<int>(geometry.x(static_cast<double>(state.sequenceLength)));
    if (end >= 0 && end < geometry.size.width())
        painter.fillRect(QRect(end - 1, 0, 2, bottom), state.waitBeforeExit ? waitColour : endColour);
}

} // namespace

// Without a control the widget still works as a plain view: the getters below fall back to fixed
// values, and IsEditable refuses the edits.
CIODiagramWnd::CIODiagramWnd(CTorvoColorChangeCtrl* control, std::function<ChartState()> readState, QWidget* parent)
    : QWidget(parent),
      m_control(control),
      m_readState(std::move(readState))
{
    setObjectName("IO Diagram");
    // Allowed because paintEvent covers the whole widget with an opaque image; Qt then need not
    // clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    // Hovering needs move events while no button is down; without them mode 1, the cursor change
    // and the edit menu would depend on a press.
    setMouseTracking(true);
}

CIODiagramWnd::~CIODiagramWnd() = default;

// The cells between two consecutive change instants form one band per row.
QImage CIODiagramWnd::Render(const ChartState& state, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(160, 160, 160));
    // The test is written as a negation so that a grid that is not a number fails as well. It must
    // precede Geometry, which divides by grid and box size as soon as it is built.
    if (size.width() <= 9 || size.height() <= 9 || !(state.grid > 0.0) || state.boxSize <= 0)
        return image;
    QPainter painter(&image);
    const Geometry geometry{state, size};
    // Without a routine there are no values to show, so the visible rows become one hatched empty
    // area, with the grid still drawn over it if wanted.
    if (!state.hasRoutine) {
        fillBand(painter, QRect(0, 0, size.width(), geometry.visibleRows() * state.boxSize), emptyColour, true);
    } else {
        // The order sets what covers what: cells, preview, grid, values, selection, markers.
        paintCells(painter, geometry);
        if (state.preview)
            paintPreview(painter, geometry, *state.preview);
    }
    if (state.showGrid)
        paintGrid(painter, geometry);
    if (state.hasRoutine) {
        paintValues(painter, geometry);
        if (state.selection)
            paintSelection(painter, geometry, *state.selection);
        paintMarkers(painter, geometry);
    }
    return image;
}

void CIODiagramWnd::paintEvent(QPaintEvent*)
{
    ChartState state = m_readState();
    // The selection is kept while the edit mode is on but not drawn, and it appears again when
    // that mode ends.
    if (m_selection.Exists() && !IsEditMode())
        state.selection = m_selection;
    // A stretch being painted exists only in the widget until the button goes up, so the snapshot
    // has to be given it here. A change being moved needs no such step, as the timeline already
    // holds it.
    if (m_nMode == -2)
        state.preview = PaintPreview{m_dPaintStart, m_dPaintEnd, m_nPaintRow, m_bPaintFromSet};
    const QImage buffer = Render(state, size());
    QPainter(this).drawImage(0, 0, buffer);
}

void CIODiagramWnd::SetSelection(const CellSelection& selection)
{
    m_selection = selection;
    Repaint();
}

double CIODiagramWnd::Grid() const
{
    return m_control ? m_control->GetSequenceWindow().GetGrid() : 50.0;
}

int CIODiagramWnd::BoxSize() const
{
    // At least 1, because the position and scrolling calculations divide by it.
    return m_control ? std::max(m_control->GetSequenceWindow().GetBoxSize(), 1) : 20;
}

int CIODiagramWnd::FirstColumn() const
{
    return m_control ? m_control->GetSequenceWindow().GetFirstColumn() : 0;
}

int CIODiagramWnd::FirstRow() const
{
    return m_control ? m_control->GetSequenceWindow().GetFirstRow() : 0;
}

// The smallest step of times set with the mouse or the arrow keys: the grid while snapping is on
// or there is no tool bar, otherwise 10 ms.
double CIODiagramWnd::SnapStep() const
{
    const CWndToolBar* toolBar = m_control ? m_control->GetToolBar() : nullptr;
    return !toolBar || toolBar->GetSnapToGrid() == 1 ? Grid() : 10.0;
}

// With a grid of 50, 137 ms becomes 100 when snapping and 130 when not.
double CIODiagramWnd::SnapDown(double milliseconds) const
{
    const CWndToolBar* toolBar = m_control ? m_control->GetToolBar() : nullptr;
    if (!toolBar || toolBar->GetSnapToGrid() == 1)
        return Grid() * std::trunc(milliseconds / Grid());
    return std::floor(milliseconds / 10.0) * 10.0;
}

// Goes to the nearest step, unlike StartTime, which takes the start of the cell under the mouse.
// With a grid of 50, boxes of 20, first column 0 and snapping on, x = 33 is 82.5 ms: 100 here, 50
// there.
double CIODiagramWnd::MovingTime(double x) const
{
    double time = CTorvoColorChangeCtrl::RoundTo(Grid() * (x / BoxSize() + FirstColumn()), -1);
    if (SnapStep() > 10.0)
        time = SnapStep() * std::round(time / SnapStep());
    return time;
}

double CIODiagramWnd::StartTime(double x) const
{
    return SnapDown(x * Grid() / BoxSize() + Grid() * FirstColumn());
}

// The inverse of the pixel-to-time calculation, without snapping. A grid of 50, boxes of 20 and
// first column 2 put 300 ms at 20 * (6 - 2) = 80; times left of the chart give negative results.
double CIODiagramWnd::XOf(double milliseconds) const
{
    return BoxSize() * (milliseconds / Grid() - FirstColumn());
}

int CIODiagramWnd::LastRow() const
{
    return m_control ? static_cast<int>(m_control->GetSequenceWindow().GetSignalNames().size()) - 1 : -1;
}

// A position below the last row counts as the last row. With no rows the answer is -1, which the
// mouse handlers raise to 0.
int CIODiagramWnd::RowAt(double y) const
{
    return std::min(static_cast<int>(y) / BoxSize() + FirstRow(), LastRow());
}

bool CIODiagramWnd::IsEditable() const
{
    return m_control && m_control->IsEditable();
}

// No tool bar counts as edit mode, so the selection and the keys work only where a tool bar has
// switched that mode off.
bool CIODiagramWnd::IsEditMode() const
{
    const CWndToolBar* toolBar = m_control ? m_control->GetToolBar() : nullptr;
    return !toolBar || toolBar->IsEditMode();
}

void CIODiagramWnd::Repaint()
{
    update();
}

// Leaves two results for later steps: the signal of the row, set even when no change is hit
// because painting starts from it, and the time of the change, set only on a hit. The edit
// commands of the menu use both.
bool CIODiagramWnd::HitTestChange(QPoint position)
{
    if (!m_control)
        return false;
    const int row = position.y() / BoxSize() + FirstRow();
    const std::vector<std::u16string>& names = m_control->GetSequenceWindow().GetSignalNames();
    if (row < 0 || row >= static_cast<int>(names.size())) {
        m_strHoverSignal.clear();
        return false;
    }
    m_strHoverSignal = names[static_cast<std::size_t>(row)];
    const ChartState state = m_readState();
    const Geometry geometry{state, size()};
    StateWalk walk(state, geometry.changeRows, geometry.leftMs());
    for (double at = geometry.leftMs(); at < geometry.rightMs(); at = walk.NextChange(), walk.Advance(at)) {
        // At the left edge ChangedAt reports values that began further left as well. The edge
        // therefore counts only when it is time 0, where no change can be hidden before it.
        const bool countsHere = at > geometry.leftMs() || geometry.leftMs() == 0.0;
        const double x = geometry.x(at);
        // The change is caught within four pixels: one at x = 40 answers to 38 up to 41. If two
        // lie that close, the earlier one wins.
        if (countsHere && walk.ChangedAt(row) && position.x() >= x - 2 && position.x() < x + 2) {
            m_hoverTime = static_cast<Milliseconds>(std::llround(at));
            return true;
        }
    }
    return false;
}

void CIODiagramWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !IsEditable())
        return QWidget::mousePressEvent(event);
    setFocus();
    const std::u16string routine = m_control->GetSequenceWindow().GetRoutineName();
    // Leaving before the block is opened is fine: m_blockOpen stays false, and the button-up then
    // does nothing.
    if (!m_control->HasRoutine())
        return;
    // From here on each path, even one that starts neither a move nor a painting, relies on the
    // button-up to close the block.
    m_control->BeginBlockOperation();
    m_control->ClearWaitFlag(routine);
    m_blockOpen = true;
    if (!IsEditMode()) {
        const int row = std::max(RowAt(event->pos().y()), 0);
        const double time = StartTime(event->pos().x());
        // Start and end are equal at first. If no drag follows, the button-up widens this to one
        // cell.
        m_selection = {row, row, time, time};
        Repaint();
        return;
    }
    // A button that goes down without a move before it still finds the change under it.
    if (m_nMode == 0 || m_nMode == 1)
        m_nMode = HitTestChange(event->pos()) ? 1 : 0;
    if (m_control->GetSequenceWindow().RowOf(m_strHoverSignal) < 0)
        return;
    if (m_nMode == 1)
        StartMove();
    else
        StartPainting(event->pos());
}

// The change may go from just after its signal's previous change, or the start of an interlock conflict, to just
// before the next one; the mouse stays within that stretch of its row.
void CIODiagramWnd::StartMove()
{
    CSequenceTimeline& timeline = m_control->GetTimeline();
    CInterlocks& interlocks = m_control->GetInterlocks();
    const int row = m_control->GetSequenceWindow().RowOf(m_strHoverSignal);
    const double previous = static_cast<double>(timeline.GetPreviousChangeTime(m_strHoverSignal, m_hoverTime));
    const double next = static_cast<double>(timeline.GetNextChangeTime(m_strHoverSignal, m_hoverTime));
    const double conflictStart = static_cast<double>(interlocks.GetConflictStart(m_strHoverSignal, m_hoverTime));
    const double conflictEnd = static_cast<double>(interlocks.GetConflictEnd(m_strHoverSignal, m_hoverTime));
    const double lower = std::max(previous + 1.0, conflictStart - 1.0);
    const double upper = std::min(next - 1.0, conflictEnd + 1.0);
    // The limits are drawn in to whole snap steps. With the previous change at 100, the next at
    // 400, a step of 50 and no nearer conflict, 101 to 399 becomes 150 to 350.
    const double lowMs = SnapStep() * std::ceil(lower / SnapStep());
    const double highMs = SnapStep() * std::floor(upper / SnapStep());
    // No step may fit between the neighbours: 101 to 139 gives 150 and 100. The change then stays
    // where it is, and the button-up closes the block as usual.
    if (lowMs > highMs)
        return;
    const double lowX = XOf(lowMs);
    const double highX = XOf(highMs);
    // A limit outside the widget, or one that stands for no neighbour, is replaced by the widget's
    // edge. Rounding up on the left and down on the right keeps the mouse inside the allowed
    // stretch.
    const int left = lowX > 0 && lowMs < unreachable ? static_cast<int>(std::ceil(lowX)) : 0;
    const int right = highX > 0 && highX < width() && highMs < unreachable ? static_cast<int>(highX) : width() - 1;
    const int top = (row - FirstRow()) * BoxSize();
    m_nMoveIndex = timeline.FindChange(m_strHoverSignal, m_hoverTime);
    if (m_nMoveIndex == -1)
        return;
    // A rectangle built from two points includes both, hence the -1. Mouse moves are clamped to
    // exactly these edges.
    m_grab = QRect(QPoint(left, top), QPoint(right, top + BoxSize() - 1));
    m_nMode = -1;
    setCursor(Qt::BlankCursor);
}

void CIODiagramWnd::StartPainting(QPoint position)
{
    const int row = m_control->GetSequenceWindow().RowOf(m_strHoverSignal);
    m_bClickOnly = true;
    m_dPaintStart = m_dPaintEnd = StartTime(position.x());
    m_strPaintSignal = m_strHoverSignal;
    m_nPaintRow = row;
    // One millisecond later, so that a change exactly at the start already counts: a press at 100
    // on a cell set at 100 is read at 101 and found set.
    const Milliseconds after = static_cast<Milliseconds>(std::llround(m_dPaintStart)) + 1;
    m_bPaintFromSet = isSet(m_control->GetTimeline().GetValueAt(m_strPaintSignal, after));
    const int top = (row - FirstRow()) * BoxSize();
    // The whole width of the row: painting may run either way but cannot slip into another signal.
    m_grab = QRect(0, top, width(), BoxSize());
    m_nMode = -2;
    setCursor(Qt::SizeHorCursor);
}

void CIODiagramWnd::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::RightButton) || !IsEditable())
        return QWidget::mouseMoveEvent(event);
    QPoint position = event->pos();
    if (m_grab) {
        position.setX(std::clamp(position.x(), m_grab->left(), m_grab->right()));
        position.setY(std::clamp(position.y(), m_grab->top(), m_grab->bottom()));
    }
    if (!IsEditMode()) {
        if ((event->buttons() & Qt::LeftButton) && m_selection.Exists()) {
            // Only the far corner follows the mouse. The first row and the start stay as the
            // anchor, so the ends may be in reverse order until the button-up sorts them.
            m_selection.lastRow = std::max(RowAt(position.y()), 0);
            m_selection.end =
                CTorvoColorChangeCtrl::RoundTo(Grid() * position.x() / BoxSize() + Grid() * FirstColumn(), -1);
            Repaint();
        }
        return;
    }
    if (m_nMode == 0 || m_nMode == 1) {
        m_nMode = HitTestChange(position) ? 1 : 0;
        setCursor(m_nMode == 1 ? Qt::SizeHorCursor : Qt::ArrowCursor);
    } else if (m_nMode == -1) {
        const double time = MovingTime(position.x());
        // The timeline is edited with each mouse move, inside the block opened at the button-down.
        // The index returned replaces the old one, and the next move uses it.
        m_nMoveIndex = m_control->GetTimeline().MoveChange(m_nMoveIndex, static_cast<Milliseconds>(std::llround(time)));
        Repaint();
    } else if (m_nMode == -2) {
        m_dPaintEnd = MovingTime(position.x());
        // A drag must exceed one step to stop being a click. With a step of 50 and a start at 100,
        // 150 still counts as a click and 200 does not. The flag stays off even if the mouse then
        // returns to the start.
        if (SnapStep() < std::abs(m_dPaintEnd - m_dPaintStart))
            m_bClickOnly = false;
        Repaint();
    }
}

void CIODiagramWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        return OnRightButtonUp();
    if (event->button() != Qt::LeftButton || !IsEditable())
        return QWidget::mouseReleaseEvent(event);
    m_grab.reset();
    if (!m_blockOpen)
        return;
    // The routine may have gone while the button was down. The block must still be closed, but
    // there is nothing left to normalise or check.
    if (!m_control->HasRoutine()) {
        m_blockOpen = false;
        m_control->EndBlockOperation();
        return;
    }
    if (!IsEditMode()) {
        // Up to 9 ms counts as a click and selects one cell; a range of 10 ms, the smallest step,
        // is kept as dragged.
        if (std::abs(m_selection.start - m_selection.end) > 9.0) {
            m_selection.OrderRows();
            m_selection.OrderTimes();
        } else {
            SelectSingleCell();
        }
    } else if (m_nMode == -1) {
        setCursor(Qt::ArrowCursor);
        m_nMode = 0;
        m_control->Reparse();
    } else if (m_nMode == -2) {
        FinishPainting();
    }
    FinishEdit();
}

// A single click paints one snap step; a cell that was set is reset, an empty or reset one is set.
void CIODiagramWnd::FinishPainting()
{
    setCursor(Qt::ArrowCursor);
    m_nMode = 0;
    // A click at 50 with a step of 50 paints 50 to 100. After a longer drag that came back to its
    // start the flag is off, the ends stay equal, and nothing is painted.
    if (m_dPaintStart == m_dPaintEnd && m_bClickOnly)
        m_dPaintEnd = m_dPaintStart + SnapStep();
    if (m_dPaintStart == m_dPaintEnd)
        return;
    const std::vector<std::u16string>& types = m_control->GetSequenceWindow().GetSignalTypes();
    std::u16string value = u"0";
    if (!m_bPaintFromSet) {
        const bool digital = m_nPaintRow >= 0 && m_nPaintRow < static_cast<int>(types.size()) &&
                             types[static_cast<std::size_t>(m_nPaintRow)] == u"DO";
        // A digital output can only become "1", so the user is asked only for other types. A
        // dismissed question becomes empty text, which ends the painting below without an edit.
        value = digital ? u"1" : m_control->AskSignalValue(u"0").value_or(u"");
    }
    if (value.empty())
        return;
    // Sorts the ends of a leftward drag, 200 back to 100 becoming 100 to 200, and keeps the
    // stretch from starting before time 0.
    const double from = std::max(std::min(m_dPaintStart, m_dPaintEnd), 0.0);
    const double to = std::max(m_dPaintStart, m_dPaintEnd);
    m_control->GetTimeline().SetValueInInterval(m_strPaintSignal, value, static_cast<Milliseconds>(std::llround(from)),
                                                static_cast<Milliseconds>(std::llround(to)));
}

// Ends the undo step the button-down began, whatever the button-up did.
void CIODiagramWnd::FinishEdit()
{
    const std::u16string routine = m_control->GetSequenceWindow().GetRoutineName();
    m_control->NormalizeSequence();
    m_control->ApplyWaitFlag(routine);
    // An answer of 0 means that the edit is to be taken back. This happens before the block is
    // closed, so the edit and its withdrawal belong to the same block.
    if (m_control->SolveInterlocks(m_strHoverSignal) == 0)
        m_control->TakeBackDeclinedEdit();
    m_blockOpen = false;
    m_control->EndBlockOperation();
    m_control->Reparse();
    m_control->UpdateLength();
    Repaint();
}

// Shrinks the selection to the cell at its anchor, the first row and the start, or selects the
// first cell of the chart if there was none. Start 150 with a step of 50 ends at 200. It also runs
// the interlock check over the whole sequence, so it does more than select.
void CIODiagramWnd::SelectSingleCell()
{
    if (!m_selection.Exists())
        m_selection = {0, 0, 0.0, 0.0};
    m_selection.lastRow = m_selection.firstRow;
    m_selection.end = m_selection.start + SnapStep();
    if (m_control && m_control->CheckAllInterlocks() != 1)
        m_control->TakeBackDeclinedEdit();
    Repaint();
}

// Answers -1 when there is nothing to copy, and leaves the clipboard as it was.
int CIODiagramWnd::CopyCells()
{
    if (!m_control)
        return -1;
    const std::u16string text = CCellCommands(*m_control).CopyText(m_selection);
    if (text.empty())
        return -1;
    CClipboard::SetText(text);
    return 0;
}

int CIODiagramWnd::PasteCells()
{
    if (!m_control || !m_selection.Exists())
        return -1;
    if (!m_control->IsEditable()) {
        m_control->ShowNotEditableMessage();
        // The user has been told, so the call counts as handled; -1 is kept for a missing control
        // or selection and for a paste that failed.
        return 0;
    }
    const bool pasted =
        CCellCommands(*m_control).Paste(CClipboard::GetText(), m_selection, CCellCommands::PasteMode::Overwrite);
    Repaint();
    return pasted ? 0 : -1;
}

// Precondition: the caller has checked that the control is editable and that a selection exists,
// as the menu entry does.
int CIODiagramWnd::InsertCopiedCells()
{
    if (!m_control)
        return -1;
    const bool inserted =
        CCellCommands(*m_control).Paste(CClipboard::GetText(), m_selection, CCellCommands::PasteMode::Insert);
    Repaint();
    return inserted ? 0 : -1;
}

void CIODiagramWnd::DeleteSelection(CCellCommands::DeleteMode mode)
{
    if (!m_control || !m_selection.Exists())
        return;
    // Ordering first makes the first row and the start the smaller ones, so SelectSingleCell
    // afterwards collapses the selection to its upper left cell.
    m_selection.OrderRows();
    m_selection.OrderTimes();
    CCellCommands(*m_control).Delete(m_selection, mode);
    SelectSingleCell();
}

void CIODiagramWnd::OnDeleteSignalChange()
{
    if (!m_control)
        return;
    m_control->BeginBlockOperation();
    // Works on the signal and time of the last hit, with a margin of 1 ms on either side: a change
    // at 200 is removed through 199 to 201.
    m_control->GetTimeline().RemoveChangesInInterval(m_strHoverSignal, m_hoverTime - 1, m_hoverTime + 1);
    Repaint();
    if (m_control->SolveInterlocks(m_strHoverSignal) == 0)
        m_control->TakeBackDeclinedEdit();
    m_control->EndBlockOperation();
    m_control->UpdateLength();
}

// A change whose new value and the value before it are both empty says nothing and goes.
void CIODiagramWnd::OnChangeValue()
{
    if (!m_control)
        return;
    CSequenceTimeline& timeline = m_control->GetTimeline();
    const int index = timeline.FindChange(m_strHoverSignal, m_hoverTime);
    const std::vector<TimedChange> changes = timeline.GetChanges();
    // The change is found by its stored index, not by its position in the list.
    const auto change = std::find_if(changes.begin(), changes.end(),
                                     [&](const TimedChange& candidate) { return candidate.index == index; });
    if (index == -1 || change == changes.end())
        return;
    // Asked before the block is opened, so cancelling leaves no block behind.
    const std::optional<std::u16string> confirmed = m_control->AskSignalValue(change->value);
    if (!confirmed)
        return;
    const std::u16string& value = *confirmed;
    m_control->BeginBlockOperation();
    const std::u16string before = timeline.GetValueAt(m_strHoverSignal, m_hoverTime - 1);
    // Confirming the value already in force, "1" after "1", keeps the change; it is removed only
    // when both texts are empty.
    if (!AsciiText::EqualNoCase(value, before) || !value.empty())
        timeline.SetChangeValue(index, value);
    else
        timeline.RemoveChangesInInterval(m_strHoverSignal, m_hoverTime, m_hoverTime);
    Repaint();
    if (m_control->SolveInterlocks(m_strHoverSignal) == 0)
        m_control->TakeBackDeclinedEdit();
    m_control->EndBlockOperation();
}

std::vector<TimedChange> CIODiagramWnd::ChangesAtHoverTime() const
{
    std::vector<TimedChange> atHover;
    if (!m_control)
        return atHover;
    for (const TimedChange& change : m_control->GetTimeline().GetChanges()) {
        // Stopping here relies on the changes being in order of time.
        if (change.time > m_hoverTime)
            break;
        if (change.time == m_hoverTime)
            atHover.push_back(change);
    }
    return atHover;
}

bool CIODiagramWnd::IsChangeWaiting() const
{
    const std::vector<TimedChange> atHover = ChangesAtHoverTime();
    return std::any_of(atHover.begin(), atHover.end(), [](const TimedChange& change) { return change.wait != 0; });
}

// The switch goes on the last change of the instant, where the program waits once all of them are set.
void CIODiagramWnd::OnWait()
{
    const std::vector<TimedChange> atHover = ChangesAtHoverTime();
    // Also covers a missing control, for which the list is empty, so m_control can be used below.
    if (atHover.empty())
        return;
    // Has to be read before the loop clears the flags, or the switch could never be turned off.
    const int wait = IsChangeWaiting() ? 0 : 1;
    CSequenceTimeline& timeline = m_control->GetTimeline();
    m_control->BeginBlockOperation();
    // Clearing all of them first leaves at most one waiting change per instant, even if the flag
    // was on an earlier one.
    for (const TimedChange& change : atHover)
        timeline.SetChangeWait(change.index, 0);
    timeline.SetChangeWait(atHover.back().index, wait);
    m_control->ReadWaitState();
    m_control->EndBlockOperation();
    Repaint();
}

// The program lines after a change, up to the next instruction, are the routines it calls.
void CIODiagramWnd::OnEditRoutineCalls()
{
    if (!m_control)
        return;
    CSequenceTimeline& timeline = m_control->GetTimeline();
    const int index = timeline.FindChange(m_strHoverSignal, m_hoverTime);
    if (index == -1)
        return;
    const std::optional<std::u16string> edited = m_control->AskRoutineCalls(timeline.GetAttachedLines(index));
    if (!edited)
        return;
    m_control->BeginBlockOperation();
    timeline.ReplaceAttachedLines(index, *edited);
    Repaint();
    if (m_control->SolveInterlocks(m_strHoverSignal) == 0)
        m_control->TakeBackDeclinedEdit();
    m_control->EndBlockOperation();
}

void CIODiagramWnd::OnRightButtonUp()
{
    if (!IsEditable())
        return;
    setCursor(Qt::ArrowCursor);
    // There is no menu in edit mode unless the mouse is over a change.
    if (std::unique_ptr<QMenu> menu = ContextMenu())
        menu->exec(QCursor::pos());
}

std::unique_ptr<QMenu> CIODiagramWnd::ContextMenu()
{
    // The menu has the widget as parent and a unique pointer as owner. Destroying it through the
    // pointer removes it from the widget's children, so it is not deleted twice.
    auto menu = std::make_unique<QMenu>(this);
    const bool editable = IsEditable();
    if (IsEditMode()) {
        // The entries below act on the hovered signal and time, which belong to a change only in
        // mode 1.
        if (m_nMode != 1)
            return nullptr;
        menu->addAction("&Change Value...", [this] { OnChangeValue(); });
        menu->addAction("&Delete Signal Change", [this] { OnDeleteSignalChange(); });
        menu->addSeparator();
        QAction* wait = menu->addAction("&Wait", [this] { OnWait(); });
        wait->setCheckable(true);
        wait->setChecked(IsChangeWaiting());
        wait->setEnabled(editable);
        menu->addAction("&Edit Routine Calls...", [this] { OnEditRoutineCalls(); });
        return menu;
    }
    // Each command works on the selection: without one, it could only select a cell of its own.
    const bool selected = m_selection.Exists();
    menu->addAction("&Copy\tCtrl+C", [this] { CopyCells(); })->setEnabled(selected);
    menu->addAction("&Paste\tCtrl+V", [this] { PasteCells(); })->setEnabled(selected);
    // Stays enabled for a control that cannot be edited, so that choosing it can tell the user why
    // nothing happens.
    menu->addAction("&Insert Copied Cells", [this] {
            if (!IsEditable())
                return m_control->ShowNotEditableMessage();
            InsertCopiedCells();
        })->setEnabled(selected);
    menu->addSeparator();
    menu->addAction("&Delete\tDel", [this] { DeleteSelection(CCellCommands::DeleteMode::Changes); })
        ->setEnabled(editable && selected);
    menu->addAction("D&elete Cells", [this] { DeleteSelection(CCellCommands::DeleteMode::Cells); })
        ->setEnabled(selected);
    return menu;
}

void CIODiagramWnd::keyPressEvent(QKeyEvent* event)
{
    HandleKey(event->key(), event->modifiers());
}

void CIODiagramWnd::HandleKey(int key, Qt::KeyboardModifiers modifiers)
{
    // IsEditable also guarantees a control, which the selection methods called from here use
    // without a test of their own.
    if (!IsEditable() || IsEditMode() || (modifiers & Qt::ControlModifier))
        return;
    const bool shift = (modifiers & Qt::ShiftModifier) != 0;
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        if (m_selection.Exists())
            DeleteSelection(shift ? CCellCommands::DeleteMode::Cells : CCellCommands::DeleteMode::Changes);
        return;
    }
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down)
        return;
    if (shift) {
        ExtendSelection(key);
    } else {
        // The default cell is set before the move, so the first press of Right selects the second
        // column and not the first.
        if (!m_selection.Exists())
            m_selection = {0, 0, 0.0, SnapStep()};
        ShiftSelection(key);
        // ShiftSelection moves only the anchor; this brings the last row and the end along.
        SelectSingleCell();
    }
    EnsureSelectionVisible(shift);
}

// The selection may go past the end of the sequence, so that cells can be added there, but not
// without limit. With a length of 1000 and a step of 50, Right moves the start to 1400 at most.
void CIODiagramWnd::ShiftSelection(int key)
{
    const double length = static_cast<double>(m_control->GetTimeline().GetSequenceLength());
    if (key == Qt::Key_Left)
        m_selection.start = std::max(m_selection.start - SnapStep(), 0.0);
    else if (key == Qt::Key_Right && m_selection.start < length + 8 * SnapStep())
        m_selection.start += SnapStep();
    else if (key == Qt::Key_Up)
        m_selection.firstRow = std::max(m_selection.firstRow - 1, 0);
    else if (key == Qt::Key_Down)
        m_selection.firstRow = std::min(m_selection.firstRow + 1, std::max(LastRow(), 0));
}

// Moves only the far corner and never past the anchor: at least part of a step and one row remain.
// The limit of nine steps matches the end of the last cell that ShiftSelection can reach.
void CIODiagramWnd::ExtendSelection(int key)
{
    if (!m_selection.Exists())
        return;
    const double length = static_cast<double>(m_control->GetTimeline().GetSequenceLength());
    if (key == Qt::Key_Left && m_selection.end - SnapStep() > m_selection.start)
        m_selection.end -= SnapStep();
    else if (key == Qt::Key_Right && m_selection.end < length + 9 * SnapStep())
        m_selection.end += SnapStep();
    else if (key == Qt::Key_Up && m_selection.lastRow > m_selection.firstRow)
        --m_selection.lastRow;
    else if (key == Qt::Key_Down)
        m_selection.lastRow = std::min(m_selection.lastRow + 1, std::max(LastRow(), 0));
    Repaint();
}

// Follows the corner that the key moved: the far one when extending, the anchor otherwise.
void CIODiagramWnd::EnsureSelectionVisible(bool end)
{
    if (!m_selection.Exists())
        return;
    const int column = static_cast<int>(std::trunc((end ? m_selection.end : m_selection.start) / Grid()));
    const int row = end ? m_selection.lastRow : m_selection.firstRow;
    const int columns = width() / BoxSize();
    const int rows = height() / BoxSize();
    int firstColumn = FirstColumn();
    int firstRow = FirstRow();
    // Scrolls some cells further than needed, so the next key presses need no scrolling. With 30
    // columns shown from 0, column 30 makes column 5 the first; with 12 rows, row 12 makes row 2
    // the first.
    if (column >= firstColumn + columns)
        firstColumn = column - columns + 5;
    if (column <= firstColumn)
        firstColumn = column - 5;
    if (row >= firstRow + rows)
        firstRow = row - rows + 2;
    if (row <= firstRow)
        firstRow = row - 2;
    // Near the start the margins lead below zero: column 2 would ask for -3, which becomes 0.
    m_control->GetSequenceWindow().ScrollTo(std::max(firstColumn, 0), std::max(firstRow, 0));
}

} // namespace torvocolorchange
