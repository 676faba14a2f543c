/*
 * Draws the current brush's channels as bars and lets the mouse change them. MeasureLabels and
 * GetSlot give the geometry that painting and mouse handling share, so a bar is hit where it is
 * drawn. A press picks the channel and writes a value; moves write further values through SetValue
 * into the table sheet, inside a macro that the release closes. The bars have no copy of the
 * values: each paint reads them again through GetValue.
 */
#include "Components/Controls/TorvoBrushEditor/CBrushChartWnd.h"

#include "Components/Controls/TorvoBrushEditor/CBrushEditorWnd.h"
#include "Components/Controls/TorvoBrushEditor/CBrushGridPane.h"
#include "Components/Controls/TorvoBrushEditor/CBrushTableGrid.h"
#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorCtrl.h"
#include "Components/Controls/TorvoBrushEditor/core/CBrushTableSet.h"
#include "Platform/Text/NumberText.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace torvobrush {

namespace {

constexpr int inset = 15;
constexpr int gap = 15;
const std::array<const char*, 5> percentLabels = {"  0%", " 25%", " 50%", " 75%", "100%"};

} // namespace

CBrushChartWnd::CBrushChartWnd(CBrushEditorWnd& editor, QWidget* parent)
    : QWidget(parent), m_editor(editor),
      m_channelBrushes{QBrush(QColor(0, 128, 0)), QBrush(QColor(0, 0, 128)), QBrush(QColor(128, 0, 0)),
                       QBrush(QColor(0, 128, 128)), QBrush(QColor(128, 128, 0))},
      m_slotBrush(QColor(240, 240, 240)), m_readOutBrush(QColor(255, 255, 160)), m_labelFont("Sans Serif")
{
    setObjectName("BrushChart");
    m_labelFont.setPixelSize(14);
    m_labelFont.setWeight(QFont::Normal);
    // Qt then skips clearing the background, so paintEvent has to cover the whole widget;
    // PaintChart starts by filling all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// The percentages are measured as they are drawn, each of them: a font whose blank is wider than a digit would
// otherwise run a label under the slots. The band below the slots holds the names in the label font, whatever
// the size of the percentages' font.
void CBrushChartWnd::MeasureLabels()
{
    // A width of -1 marks the measures as stale; changeEvent sets it when the font changes.
    if (m_labelWidth >= 0)
        return;
    const QFontMetrics metrics(font());
    m_labelWidth = 0;
    for (const char* label : percentLabels)
        m_labelWidth = std::max(m_labelWidth, metrics.horizontalAdvance(label));
    m_halfTextHeight = metrics.height() / 2;
    m_nameBandHeight = std::max(3 * m_halfTextHeight, m_halfTextHeight + QFontMetrics(m_labelFont).height());
}

void CBrushChartWnd::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        m_labelWidth = -1;
    QWidget::changeEvent(event);
}

int CBrushChartWnd::GetChannelCount() const
{
    // The result bounds the index into m_channelBrushes while painting, so kMaxChannels must not
    // exceed that array's five entries.
    return std::clamp(m_editor.GetChannelCount(), 0, CBrushEditorWnd::kMaxChannels);
}

QRect CBrushChartWnd::GetSlot(int channel)
{
    // A mouse event or a caller may ask for a slot before the first paint, so the measures are
    // brought up to date here.
    MeasureLabels();
    const QRect area = rect().adjusted(inset, inset, -inset, -inset);
    // At least one channel is assumed, which keeps the division below from dividing by zero.
    const int channels = std::max(GetChannelCount(), 1);
    const int left0 = area.left() + m_labelWidth + gap;
    const int bottom = area.bottom() - m_nameBandHeight;
    // In a chart 400 wide with labels of 35, the area runs from 15 to 384 and left0 is 65. Four
    // channels get (384 - 60 - 65 + 8) / 4 = 66, so the slots start at 65, 146, 227 and 308.
    const int width = (area.right() - gap * channels - left0 + 8) / channels;
    return QRect(QPoint(left0 + channel * (width + gap), area.top()), QPoint(left0 + channel * (width + gap) + width, bottom));
}

double CBrushChartWnd::GetValue(int channel) const
{
    const CBrushTableSet* tables = m_editor.GetTableSet();
    if (!tables)
        return 0.0;
    const int brush = m_editor.GetCurrentBrush();
    // Sheet 0 holds the values being edited; with another sheet in front the bars show the
    // original ones.
    return m_editor.GetGridPane().GetActiveSheetIndex() == 0 ? tables->GetCurrentValue(brush, channel)
                                                              : tables->GetOriginalValue(brush, channel);
}

void CBrushChartWnd::paintEvent(QPaintEvent*)
{
    if (width() <= 9 || height() <= 9)
        return;
    // The chart is composed off screen and copied in one go, so the separate layers do not
    // flicker.
    QPixmap buffer(size());
    QPainter painter(&buffer);
    PaintChart(painter);
    painter.end();
    QPainter(this).drawPixmap(0, 0, buffer);
}

void CBrushChartWnd::PaintChart(QPainter& painter)
{
    painter.fillRect(rect(), Qt::white);
    MeasureLabels();
    const int channels = GetChannelCount();
    const QRect first = GetSlot(0);
    const int top = first.top();
    const int bottom = first.bottom();
    // Heights grow upwards from the bottom: in a slot from 15 to 215, a fraction of 0.25 lies 50
    // pixels up, at 165.
    const auto heightAt = [&](double fraction) { return bottom - static_cast<int>(std::trunc(fraction * (bottom - top))); };
    painter.setPen(Qt::black);
    painter.setFont(font());
    for (int line = 0; line < 5; ++line)
        painter.drawText(QPoint(inset, heightAt(line * 0.25) - m_halfTextHeight + QFontMetrics(font()).ascent()),
                         percentLabels[line]);
    // The order makes the layers: slots first, then the percentage lines over them, then the bars,
    // which cover the lines.
    for (int channel = 0; channel < channels; ++channel)
        painter.fillRect(GetSlot(channel), m_slotBrush);
    const int right = rect().right() - inset;
    for (int line = 0; line < 5; ++line)
        painter.drawLine(inset + m_labelWidth + 7, heightAt(line * 0.25), right, heightAt(line * 0.25));
    for (int channel = 0; channel < channels; ++channel) {
        const QRect slot = GetSlot(channel);
        const double maximum = m_editor.GetChannelMax(channel);
        // A value above the maximum fills the slot and no more, and a negative one is drawn as 0.
        // A maximum of 0 or less would make the division meaningless and gives an empty bar.
        const double fraction = maximum > 0 ? std::min(GetValue(channel) / maximum, 1.0) : 0.0;
        // Both corners belong to the rectangle, so even a value of 0 leaves a bar one pixel high.
        painter.fillRect(QRect(QPoint(slot.left(), heightAt(std::max(fraction, 0.0))), slot.bottomRight()),
                         m_channelBrushes[channel]);
    }
    const QStringList names = m_editor.GetControl()
        ? QString::fromStdU16String(m_editor.GetControl()->GetHeadingsForChannels(channels)).split('|')
        : QStringList();
    painter.setFont(m_labelFont);
    for (int channel = 0; channel < channels; ++channel) {
        const QRect slot = GetSlot(channel);
        const QRect nameBox(QPoint(slot.left(), bottom + 1), QPoint(slot.right(), bottom + m_nameBandHeight));
        painter.fillRect(nameBox, Qt::white);
        // value() yields an empty string when there are fewer names than channels, where an index
        // would be out of range.
        painter.drawText(nameBox, Qt::AlignHCenter | Qt::AlignVCenter, names.value(channel));
    }
    if (m_dragging)
        PaintReadOut(painter);
}

void CBrushChartWnd::PaintReadOut(QPainter& painter)
{
    const QString readOut = QString::fromStdString(platform::NumberText::format("%G", GetValue(m_draggedChannel)) + " / " +
                                                   platform::NumberText::format("%G", m_editor.GetChannelMax(m_draggedChannel)));
    const QFontMetrics metrics(m_labelFont);
    const QPoint at = m_mouse + QPoint(10, 10);
    const QRect box = QRect(at, metrics.size(0, readOut)).adjusted(-4, -2, 4, 2);
    painter.fillRect(box, m_readOutBrush);
    painter.drawText(QRect(at + QPoint(1, 0), metrics.size(0, readOut)), Qt::AlignLeft | Qt::AlignTop, readOut);
}

bool CBrushChartWnd::CanEdit() const
{
    // Starts as read-only, so the chart is editable only if the control answers with S_OK and 0.
    SHORT readOnly = 1;
    CTorvoBrushEditorCtrl* control = m_editor.GetControl();
    return control && control->GetReadOnly(&readOnly) == S_OK && readOnly == 0 &&
           m_editor.GetGridPane().GetActiveSheetIndex() == 0 && GetChannelCount() > 0 && m_editor.GetTableSet() &&
           m_editor.GetTableSet()->GetCurrentTable();
}

double CBrushChartWnd::ValueAt(int channel, int y, bool roundUp)
{
    const QRect slot = GetSlot(channel);
    const double maximum = m_editor.GetChannelMax(channel);
    // At least 1, so that a slot squeezed flat does not cause a division by zero.
    const double span = std::max(slot.bottom() - slot.top(), 1);
    // With a slot from 15 to 215 and a maximum of 255, y = 100 gives 115 / 200 * 255 = 146.625: a
    // click sets 147, a drag 146. Rounding up can pass a fractional maximum, say 3 for 2.5, which
    // the clamp takes back.
    const double raw = (slot.bottom() - y) / span * maximum;
    // Just below the bottom the value is -0, which the file must not hold.
    return std::clamp(roundUp ? std::ceil(raw) : std::trunc(raw), 0.0, maximum) + 0.0;
}

void CBrushChartWnd::SetValue(int channel, double value)
{
    m_draggedBrush = m_editor.GetCurrentBrush();
    m_draggedColumn = channel + 1;
    m_valueText = QString::fromStdString(platform::NumberText::format("%.2f", value));
    // Only schedules the repaint, which comes after the cell below has been written.
    update();
    m_editor.GetGridPane().GetTableSheet().SetCell(m_draggedColumn, m_draggedBrush, m_valueText, true);
}

void CBrushChartWnd::mousePressEvent(QMouseEvent* event)
{
    m_dragTransaction = false;
    if (event->button() != Qt::LeftButton || !CanEdit())
        return QWidget::mousePressEvent(event);
    for (int channel = 0; channel < GetChannelCount(); ++channel) {
        // The slot is taken one pixel deeper, so that a click just under it still counts and sets
        // 0.
        if (!GetSlot(channel).adjusted(0, 0, 0, 1).contains(event->pos()))
            continue;
        m_draggedChannel = channel;
        m_mouse = event->pos();
        m_editor.GetGridPane().SetCurrentCell(m_editor.GetCurrentBrush(), channel + 1);
        const double value = ValueAt(channel, event->pos().y(), true);
        // Written before any macro is open, so the click is an undo step apart from the drag that
        // may follow.
        SetValue(channel, value);
        setCursor(Qt::SizeVerCursor);
        m_dragging = true;
        update();
    }
    QWidget::mousePressEvent(event);
}

// The mouse is held to the dragged slot, as the cursor would be confined to it.
void CBrushChartWnd::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging && (event->buttons() & Qt::LeftButton)) {
        // The macro opens with the first move, so a plain click leaves no empty "Dragging" step.
        if (!m_dragTransaction) {
            m_editor.GetGridPane().GetTableSheet().BeginMacro("Dragging");
            m_dragTransaction = true;
        }
        const QRect slot = GetSlot(m_draggedChannel).adjusted(0, 0, 0, 1);
        // Beyond the slot's ends the value stays at 0 or the maximum, and the read-out stays
        // beside the bar.
        m_mouse = QPoint(std::clamp(event->pos().x(), slot.left(), slot.right()),
                         std::clamp(event->pos().y(), slot.top(), slot.bottom()));
        SetValue(m_draggedChannel, ValueAt(m_draggedChannel, m_mouse.y(), false));
    }
    QWidget::mouseMoveEvent(event);
}

void CBrushChartWnd::mouseReleaseEvent(QMouseEvent* event)
{
    unsetCursor();
    m_dragging = false;
    // After a plain click no macro is open and there is nothing to end.
    if (m_dragTransaction) {
        m_dragTransaction = false;
        m_editor.GetGridPane().GetTableSheet().EndMacro();
    }
    QWidget::mouseReleaseEvent(event);
    // Paints once more without the read-out, which is shown only while m_dragging is set.
    update();
}

} // namespace torvobrush
