#include "Components/Controls/TorvoColorChange/CIODiagramWnd.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace torvocolorchange {

namespace {

using Milliseconds = CSequenceTimeline::Milliseconds;

const QColor emptyColour(192, 192, 192);
const QColor gridColour(128, 128, 128);

bool isSet(const std::u16string& value)
{
    return !value.empty() && value != u"0" && value != u"0.0";
}

QColor cellColour(const std::u16string* value)
{
    if (!value || value->empty())
        return emptyColour;
    return isSet(*value) ? Qt::black : Qt::white;
}

int rowOf(const std::vector<std::u16string>& rows, const std::u16string& signal)
{
    const QString wanted = QString::fromStdU16String(signal).trimmed();
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (QString::fromStdU16String(rows[row]).compare(wanted, Qt::CaseInsensitive) == 0)
            return static_cast<int>(row);
    }
    return -1;
}

void fillBand(QPainter& painter, const QRect& band, const QColor& colour, bool hatched)
{
    painter.fillRect(band, colour);
    if (hatched)
        painter.fillRect(band, QBrush(gridColour, Qt::BDiagPattern));
}

} // namespace

CIODiagramWnd::CIODiagramWnd(std::function<ChartState()> readState, QWidget* parent)
    : QWidget(parent),
      m_readState(std::move(readState))
{
    setObjectName("IO Diagram");
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The cells between two consecutive change instants form one band per row.
QImage CIODiagramWnd::Render(const ChartState& state, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(160, 160, 160));
    if (size.width() <= 9 || size.height() <= 9 || state.grid <= 0.0 || state.boxSize <= 0)
        return image;
    QPainter painter(&image);
    const int rowCount = static_cast<int>(state.rows.size());
    const int visibleRows = std::clamp(rowCount - state.firstRow, 0, size.height() / state.boxSize + 1);
    const double leftMs = state.firstColumn * state.grid;
    const double rightMs = leftMs + size.width() * state.grid / state.boxSize;
    auto xOf = [&](double ms) { return (ms - leftMs) * state.boxSize / state.grid; };
    if (!state.hasRoutine) {
        fillBand(painter, QRect(0, 0, size.width(), visibleRows * state.boxSize), emptyColour, true);
        return image;
    }
    std::vector<const std::u16string*> values(state.rows.size(), nullptr);
    std::size_t next = 0;
    double bandStart = leftMs;
    while (bandStart < rightMs) {
        while (next < state.changes.size() && static_cast<double>(state.changes[next].time) <= bandStart) {
            const int row = rowOf(state.rows, state.changes[next].signal);
            if (row >= 0)
                values[row] = &state.changes[next].value;
            ++next;
        }
        const double bandEnd = next < state.changes.size() ? static_cast<double>(state.changes[next].time) : 9e12;
        const bool afterLastChange = bandEnd > static_cast<double>(state.sequenceLength);
        const int left = static_cast<int>(std::floor(xOf(bandStart)));
        const int right = static_cast<int>(std::min(xOf(bandEnd), static_cast<double>(size.width())));
        for (int shown = 0; shown < visibleRows; ++shown) {
            const QRect band(left, shown * state.boxSize, right - left, state.boxSize);
            fillBand(painter, band, cellColour(values[state.firstRow + shown]), afterLastChange);
        }
        bandStart = bandEnd;
    }
    if (state.showGrid) {
        painter.setPen(gridColour);
        const int bottom = std::min(rowCount * state.boxSize, size.height());
        for (int x = state.boxSize - 1; x < size.width(); x += state.boxSize)
            painter.drawLine(x, 0, x, bottom);
        for (int y = state.boxSize; y <= bottom; y += state.boxSize)
            painter.drawLine(0, y, size.width(), y);
    }
    return image;
}

void CIODiagramWnd::paintEvent(QPaintEvent*)
{
    const QImage buffer = Render(m_readState(), size());
    QPainter(this).drawImage(0, 0, buffer);
}

} // namespace torvocolorchange
