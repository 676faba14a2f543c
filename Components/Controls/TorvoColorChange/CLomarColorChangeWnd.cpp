#include "Components/Controls/TorvoColorChange/CLomarColorChangeWnd.h"

#include "Platform/Text/NumberText.h"

#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <utility>

namespace torvocolorchange {

CLomarColorChangeWnd::CLomarColorChangeWnd(std::function<void()> routineShown)
    : m_routineShown(std::move(routineShown))
{
}

// The signal names go left of the chart and the ruler above it, both sized by the letter "H".
QWidget* CLomarColorChangeWnd::Create(QWidget* parent, std::function<CIODiagramWnd::ChartState()> chartState)
{
    m_window = new QWidget(parent);
    m_window->setObjectName("ColorChange");
    m_window->setAutoFillBackground(true);
    m_wndDiagram = new CIODiagramWnd(std::move(chartState), m_window);
    const QSize letter = m_window->fontMetrics().size(0, "H");
    auto* layout = new QVBoxLayout(m_window);
    layout->setContentsMargins(10 + 16 * letter.width() + 5, 10 + letter.height() + 5, 25, 25);
    layout->addWidget(m_wndDiagram);
    return m_window;
}

void CLomarColorChangeWnd::ShowRoutine(const std::u16string& routineName)
{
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
    const double columns = 10.0 + std::trunc(sequenceLengthSeconds * 1000.0 / gridMilliseconds);
    if (!(columns < static_cast<double>(std::numeric_limits<int>::max())))
        return std::numeric_limits<int>::max();
    return static_cast<int>(columns);
}

} // namespace

void CLomarColorChangeWnd::SetGrid(double gridMilliseconds)
{
    m_dGrid = gridMilliseconds > 10.0 ? gridMilliseconds : 10.0;
    if (m_nColumns >= 0)
        m_nColumns = ColumnsFor(m_dSequenceLength, m_dGrid);
    Invalidate();
}

void CLomarColorChangeWnd::UpdateColumns(double sequenceLengthSeconds, bool hasChanges)
{
    if (!hasChanges) {
        m_dSequenceLength = 10.0;
        return;
    }
    m_dSequenceLength = sequenceLengthSeconds;
    if (!(m_dGrid >= 10.0))
        m_dGrid = 50.0;
    m_nColumns = ColumnsFor(m_dSequenceLength, m_dGrid);
}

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
    m_boxSize = boxSize;
    Invalidate();
}

void CLomarColorChangeWnd::Invalidate()
{
    if (m_window)
        m_window->update();
    if (m_wndDiagram)
        m_wndDiagram->update();
}

} // namespace torvocolorchange
