/*
 * Builds, lays out and paints the sequence window around the chart. Create makes the frame, chart
 * and scroll bars, and the frame calls back into PaintFrame and RecalcLayout. The first visible
 * column and row, the box size and the grid are shared state: the scroll bars and setters change
 * them, and the names and the ruler are drawn from them so that they line up with the chart.
 * Changes of grid, length or box size go through RecalcLayout, which brings the scroll ranges and
 * positions back in step.
 */
#include "Components/Controls/TorvoColorChange/CLomarColorChangeWnd.h"

#include "Components/Controls/TorvoColorChange/CSequenceFrameWidget.h"
#include "Components/Controls/TorvoColorChange/CTorvoColorChangeCtrl.h"

#include "Platform/Text/NumberText.h"
#include "Shared/ProgramText/AsciiText.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace torvocolorchange {

CLomarColorChangeWnd::CLomarColorChangeWnd(std::function<void()> routineShown)
    : m_routineShown(std::move(routineShown))
{
}

// The frame's callbacks and the scroll connections capture this object, so it must outlive the
// window. The chart and the bars are children of the frame and are destroyed with it.
QWidget* CLomarColorChangeWnd::Create(QWidget* parent, CTorvoColorChangeCtrl* control,
                                      std::function<CIODiagramWnd::ChartState()> chartState)
{
    m_control = control;
    m_window = new CSequenceFrameWidget([this](QPainter& painter) { PaintFrame(painter); },
                                        [this] { RecalcLayout(); }, parent);
    m_wndDiagram = new CIODiagramWnd(control, std::move(chartState), m_window);
    m_wndHScroll = new QScrollBar(Qt::Horizontal, m_window);
    m_wndVScroll = new QScrollBar(Qt::Vertical, m_window);
    for (QScrollBar* bar : {m_wndHScroll.data(), m_wndVScroll.data()})
        bar->setPageStep(10);
    QObject::connect(m_wndHScroll, &QScrollBar::valueChanged, m_window, [this](int column) {
        m_nFirstColumn = column;
        Invalidate();
    });
    QObject::connect(m_wndVScroll, &QScrollBar::valueChanged, m_window, [this](int row) {
        m_nFirstRow = row;
        Invalidate();
    });
    RecalcLayout();
    return m_window;
}

// The signal names go left of the chart and the ruler above it, both sized by the letter "H".
QRect CLomarColorChangeWnd::ChartRect(QSize window, QSize letter)
{
    // QRect built from two points includes the second one, hence the - 1. A 400 by 300 window with
    // a letter of 8 by 16 gives a chart from (143, 31) to (374, 274); the 25 pixels left at the
    // right and bottom hold the 15 pixel scroll bars.
    return QRect(QPoint(10 + 16 * letter.width() + 5, 10 + letter.height() + 5),
                 QPoint(window.width() - 25 - 1, window.height() - 25 - 1));
}

void CLomarColorChangeWnd::RecalcLayout()
{
    if (!m_window || m_window->width() == 0)
        return;
    const QRect chart = ChartRect(m_window->size(), m_window->fontMetrics().size(0, "H"));
    m_wndDiagram->setGeometry(chart);
    m_wndHScroll->setGeometry(chart.left(), chart.bottom() + 1, chart.width(), 15);
    m_wndVScroll->setGeometry(chart.right() + 1, chart.top(), 15, chart.height());
    // A box size of 0 or less would break the divisions below. They count whole cells only: a
    // chart 232 pixels wide with boxes of 20 shows 11 columns.
    const int box = std::max(m_boxSize, 1);
    m_nFirstColumn = PlaceBar(m_wndHScroll, m_nColumns, chart.width() / box, m_nFirstColumn);
    m_nFirstRow = PlaceBar(m_wndVScroll, static_cast<int>(m_signalNames.size()), chart.height() / box, m_nFirstRow);
}

int CLomarColorChangeWnd::PlaceBar(QScrollBar* bar, int count, int visible, int first)
{
    // Without the blocker, setting range and value would run the valueChanged handlers in the
    // middle of the layout; the caller stores the returned position instead.
    const QSignalBlocker quiet(bar);
    if (count <= visible) {
        bar->setRange(0, 0);
        bar->setEnabled(false);
        return 0;
    }
    const int limit = count - visible;
    bar->setEnabled(true);
    bar->setRange(0, limit - 1);
    // A position kept from a longer sequence or signal list is pulled back into the new range.
    first = std::clamp(first, 0, limit - 1);
    bar->setValue(first);
    return first;
}

void CLomarColorChangeWnd::ScrollTo(int firstColumn, int firstRow)
{
    if (m_wndHScroll && m_wndVScroll) {
        m_wndHScroll->setValue(firstColumn);
        m_wndVScroll->setValue(firstRow);
        // The bars clamp what they are given, so the positions are read back from them rather than
        // taken from the arguments.
        m_nFirstColumn = m_wndHScroll->value();
        m_nFirstRow = m_wndVScroll->value();
    }
    Invalidate();
}

void CLomarColorChangeWnd::PaintFrame(QPainter& painter)
{
    const QSize letter = m_window->fontMetrics().size(0, "H");
    painter.fillRect(m_window->rect(), QColor(192, 192, 192));
    PaintSignalNames(painter, letter);
    PaintRuler(painter, letter);
}

// Rows line up with the chart's rows; the lines under them go on below the last signal.
void CLomarColorChangeWnd::PaintSignalNames(QPainter& painter, QSize letter)
{
    const int box = std::max(m_boxSize, 1);
    // This top and the right edge below equal the chart's top and left edge in ChartRect; changing
    // one without the other shifts names against rows.
    const int top = letter.height() + 15;
    const bool readable = m_control && m_control->IsEditable();
    const bool showAlias = m_control && m_control->GetToolBar() && m_control->GetToolBar()->IsShowAlias();
    const int right = 16 * letter.width() + 15;
    for (int row = m_nFirstRow, y = top; y < m_window->height() - box - 11; ++row, y += box) {
        if (row < static_cast<int>(m_signalNames.size())) {
            painter.setPen(readable ? QColor(Qt::black) : QColor(128, 128, 128));
            painter.drawText(QRect(12, y, right - 12, box), Qt::AlignLeft | Qt::AlignVCenter,
                             QString::fromStdU16String(DisplayName(row, showAlias)));
        }
        painter.setPen(Qt::black);
        painter.drawLine(10, y + box - 1, right, y + box - 1);
    }
}

void CLomarColorChangeWnd::PaintRuler(QPainter& painter, QSize letter)
{
    const int box = std::max(m_boxSize, 1);
    const int top = letter.height() + 15;
    painter.setPen(Qt::black);
    for (int column = m_nFirstColumn, x = 16 * letter.width() + 15; x < m_window->width() - 25; ++column, x += box) {
        const QString label = QString::fromStdU16String(RulerLabel(column, m_dGrid));
        if (label.isEmpty())
            continue;
        const int labelWidth = m_window->fontMetrics().horizontalAdvance(label);
        // The label is centred on the column's left edge, where its time begins, with a tick of 5
        // pixels down to the chart.
        painter.drawText(QRect(x - labelWidth / 2 - 1, top - letter.height() - 5, labelWidth + 2, letter.height()),
                         Qt::AlignCenter, label);
        painter.drawLine(x, top, x, letter.height() + 10);
    }
}

int CLomarColorChangeWnd::RowOf(const std::u16string& signal) const
{
    const std::u16string wanted = QString::fromStdU16String(signal).trimmed().toStdU16String();
    for (std::size_t row = 0; row < m_signalNames.size(); ++row) {
        const std::u16string name = QString::fromStdU16String(m_signalNames[row]).trimmed().toStdU16String();
        if (kvtext::AsciiText::EqualNoCase(name, wanted))
            return static_cast<int>(row);
    }
    return -1;
}

// The row must be valid, as the name is read without a check; PaintSignalNames tests it first.
std::u16string CLomarColorChangeWnd::DisplayName(int row, bool showAlias) const
{
    const auto index = static_cast<std::size_t>(row);
    if (showAlias && index < m_signalAliases.size() && !m_signalAliases[index].empty())
        return m_signalAliases[index];
    return m_signalNames[index];
}

void CLomarColorChangeWnd::ShowRoutine(const std::u16string& routineName)
{
    // The name is stored before the callback, which takes no argument and can learn the new
    // routine only from this object.
    m_strRoutine = routineName;
    m_routineShown();
    Invalidate();
}

void CLomarColorChangeWnd::ClearSignals()
{
    m_signalNames.clear();
    m_signalTypes.clear();
    m_signalAliases.clear();
}

// One entry goes into each of the three lists, so an index means the same row in all of them. The
// vertical scroll range follows only at the next RecalcLayout.
void CLomarColorChangeWnd::AddSignal(const std::u16string& name, const std::u16string& type,
                                     const std::u16string& alias)
{
    m_signalNames.push_back(name);
    m_signalTypes.push_back(type);
    m_signalAliases.push_back(alias);
}

namespace {

// 10 columns past the end leave room to paint after the last change; a huge count stays an int.
int ColumnsFor(double sequenceLengthSeconds, double gridMilliseconds)
{
    // A sequence of 2.5 s on a 50 ms grid gives 50 + 10 = 60 columns.
    const double columns = 10.0 + std::trunc(sequenceLengthSeconds * 1000.0 / gridMilliseconds);
    // The negated comparison also catches NaN, and converting a double too large for an int would
    // be undefined.
    if (!(columns < static_cast<double>(std::numeric_limits<int>::max())))
        return std::numeric_limits<int>::max();
    return static_cast<int>(columns);
}

} // namespace

void CLomarColorChangeWnd::SetGrid(double gridMilliseconds)
{
    m_dGrid = gridMilliseconds > 10.0 ? gridMilliseconds : 10.0;
    // -1 means that no length has given columns yet, so there is nothing to recompute.
    if (m_nColumns >= 0)
        m_nColumns = ColumnsFor(m_dSequenceLength, m_dGrid);
    Invalidate();
    RecalcLayout();
}

void CLomarColorChangeWnd::UpdateLength(double sequenceLengthSeconds)
{
    if (sequenceLengthSeconds == m_dSequenceLength)
        return;
    m_dSequenceLength = sequenceLengthSeconds;
    m_nColumns = ColumnsFor(m_dSequenceLength, m_dGrid);
    RecalcLayout();
}

void CLomarColorChangeWnd::UpdateColumns(double sequenceLengthSeconds, bool hasChanges)
{
    if (!hasChanges) {
        m_dSequenceLength = 10.0;
        return;
    }
    m_dSequenceLength = sequenceLengthSeconds;
    // Written as a negation so that a NaN grid is replaced as well.
    if (!(m_dGrid >= 10.0))
        m_dGrid = 50.0;
    m_nColumns = ColumnsFor(m_dSequenceLength, m_dGrid);
    // UpdateLength leaves the selection alone, so it survives a change of length there but not
    // here.
    if (m_wndDiagram)
        m_wndDiagram->ClearSelection();
    RecalcLayout();
}

// The test is case-sensitive and wants at least three characters: "aoFlow" gives "AO", while "ao"
// and "AOFlow" give "DO".
std::u16string CLomarColorChangeWnd::SignalTypeOf(const std::u16string& name)
{
    if (name.size() > 2 && name[1] == u'o') {
        if (name[0] == u'a')
            return u"AO";
        if (name[0] == u'g')
            return u"GO";
    }
    return u"DO";
}

// Whole milliseconds decide, so that 0.1 s steps of a fractional grid still meet every fifth column.
std::u16string CLomarColorChangeWnd::RulerLabel(int column, double gridMilliseconds)
{
    // With a 50 ms grid the step is 250, so column 5 reads "250ms" and column 3 stays empty; with
    // 200 ms column 5 reads "1s". A step of 0 is turned away below, before the remainder would
    // divide by it.
    const long long labelStep = static_cast<long long>(std::trunc(5.0 * gridMilliseconds));
    const long long position = static_cast<long long>(std::trunc(column * gridMilliseconds));
    if (labelStep <= 0 || position % labelStep != 0)
        return {};
    const double milliseconds = column * gridMilliseconds;
    const std::string label = 5.0 * gridMilliseconds < 1000.0
                                  ? platform::NumberText::format("%Gms", milliseconds)
                                  : platform::NumberText::format("%Gs", milliseconds * 0.001);
    return std::u16string(label.begin(), label.end());
}

// The rows and columns are laid out anew from the box size when the window draws.
void CLomarColorChangeWnd::SetBoxSize(int boxSize)
{
    // Stored as given; layout and painting raise it to at least 1 where they use it, while
    // GetBoxSize answers the raw value.
    m_boxSize = boxSize;
    Invalidate();
    RecalcLayout();
}

// Only schedules painting, so callers may change the layout afterwards and still get it drawn
// correctly. Before Create, and once the window is destroyed, the guarded pointers are null and
// nothing happens.
void CLomarColorChangeWnd::Invalidate()
{
    if (m_window)
        m_window->update();
    if (m_wndDiagram)
        m_wndDiagram->update();
}

} // namespace torvocolorchange
