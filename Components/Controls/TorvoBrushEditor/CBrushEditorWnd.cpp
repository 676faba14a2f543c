/*
 * Holds the grid pane, the table box and the chart together and keeps what they share: the table
 * set, the channel maxima and the current brush and channel. Configure sizes the grid and resets
 * the position, and must run again when the number of columns changes. The control is reached
 * through a pointer that DetachControl clears, so code using it checks for null first.
 * PlaceChildren lays out the children at construction and on every resize.
 */
#include "Components/Controls/TorvoBrushEditor/CBrushEditorWnd.h"

#include "Components/Controls/TorvoBrushEditor/BrushCellText.h"
#include "Components/Controls/TorvoBrushEditor/CBrushChartWnd.h"
#include "Components/Controls/TorvoBrushEditor/CBrushGridPane.h"
#include "Components/Controls/TorvoBrushEditor/CBrushOriginalGrid.h"
#include "Components/Controls/TorvoBrushEditor/CBrushTableGrid.h"
#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorApp.h"
#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorCtrl.h"
#include "Components/Controls/TorvoBrushEditor/core/CBrushTableSet.h"
#include "Platform/Com/Module.h"

#include <QComboBox>
#include <QPalette>

#include <cmath>
#include <limits>

namespace torvobrush {

namespace {

constexpr int margin = 10;

} // namespace

CBrushEditorWnd::CBrushEditorWnd(QWidget* parent, CTorvoBrushEditorCtrl* control)
    : QWidget(parent), m_control(control), m_gridPane(new CBrushGridPane(*this, this)),
      m_tableBox(new QComboBox(this)), m_chart(new CBrushChartWnd(*this, this))
{
    // Paired with Unlock in the destructor, so the module stays locked as long as the window
    // exists.
    com::Module::instance().Lock();
    setObjectName("BrushEditorWnd");
    setAutoFillBackground(true);
    QPalette lightGrey = palette();
    lightGrey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(lightGrey);
    m_tableBox->setObjectName("BrushTableBox");
    connect(m_tableBox, &QComboBox::textActivated, this, [this](const QString& groupName) {
        // The window can outlive its control, and a choice made after DetachControl is dropped.
        if (m_control)
            m_control->OnTableBoxChoice(groupName);
    });
    Configure(4, 10);
    m_gridPane->SetActiveSheetIndex(1);
    m_gridPane->SetActiveSheetIndex(0);
    m_gridPane->SetCurrentCell(1, 1);
    PlaceChildren();
}

CBrushEditorWnd::~CBrushEditorWnd()
{
    com::Module::instance().Unlock();
}

bool CBrushEditorWnd::SetTableSet(CBrushTableSet* set)
{
    m_tables = set;
    // Null is accepted and leaves the window without tables; the result tells the caller which
    // case it was.
    return set != nullptr;
}

void CBrushEditorWnd::DetachControl()
{
    m_control = nullptr;
    m_tables = nullptr;
    // Comes last, so that the refreshed grid finds neither the control nor the tables.
    m_gridPane->Refresh();
}

void CBrushEditorWnd::Enable(bool enable)
{
    m_gridPane->GetTableSheet().setEnabled(enable);
    m_gridPane->GetOriginalSheet().setEnabled(enable);
    m_tableBox->setEnabled(enable);
    m_gridPane->setEnabled(enable);
}

void CBrushEditorWnd::Configure(int columns, int brushes)
{
    m_gridPane->SetColumnCount(columns);
    // One column is not a channel: the 4 columns set at construction mean 3 channels.
    m_nChannelCount = columns - 1;
    m_nBrushCount = brushes;
    m_gridPane->SetSheetNames();
    m_gridPane->ColourHeaders();
    m_nCurrentBrush = 1;
    m_nCurrentChannel = 0;
    update();
    m_gridPane->SetCurrentCell(1, 1);
    ApplyHeadings();
}

void CBrushEditorWnd::ApplyHeadings()
{
    if (!m_control)
        return;
    const QStringList headings =
        QString::fromStdU16String(m_control->GetHeadingsForChannels(m_nChannelCount)).split('|');
    const int columns = m_gridPane->GetColumnCount();
    // Sheet columns count from 1, the list from 0. Missing headings leave the remaining columns as
    // they are, and surplus ones are ignored.
    for (int column = 1; column <= columns && column <= headings.size(); ++column)
        m_gridPane->SetHeading(column, headings[column - 1]);
}

std::u16string CBrushEditorWnd::GetMaxValueTip(int channel) const
{
    // With 4 columns only channels 0 to 2 have a tip; the last column gets an empty one.
    if (channel < 0 || channel >= m_gridPane->GetColumnCount() - 1 || channel >= kMaxChannels)
        return {};
    return BrushCellText::FillNumber(CTorvoBrushEditorApp::Text("Max value: %G"), m_maxima[channel])
        .toStdU16String();
}

double CBrushEditorWnd::GetChannelMax(int channel) const
{
    // For a channel out of range the largest double is returned, so a check against it refuses no
    // finite value.
    if (channel < 0 || channel >= kMaxChannels)
        return std::numeric_limits<double>::max();
    return m_maxima[static_cast<size_t>(channel)];
}

void CBrushEditorWnd::SetChannelValue(int brush, int channel, double value)
{
    // A negative brush stands for the current one.
    if (brush < 0)
        brush = m_nCurrentBrush;
    if (brush < 0 || brush > m_gridPane->GetTableSheet().GetRowCount() || !m_tables)
        return;
    // Goes straight to the table set rather than through the sheet's SetCell, so the cell has to
    // be redrawn and the change announced here.
    m_tables->SetCurrentValue(brush, channel, value);
    m_gridPane->RedrawCell(brush, channel + 1);
    m_gridPane->NotifyChange();
}

void CBrushEditorWnd::SetCurrentBrush(int brush, int channel)
{
    m_nCurrentBrush = brush;
    m_nCurrentChannel = channel;
    update();
}

void CBrushEditorWnd::RedrawChart()
{
    m_chart->update();
}

void CBrushEditorWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceChildren();
}

// The grid takes three fifths of the width; the table box and the chart share the rest, and disappear when
// the window is too small for them.
void CBrushEditorWnd::PlaceChildren()
{
    const QRect inner = rect().adjusted(margin, margin, -margin, -margin);
    const int w = inner.width();
    const int h = inner.height();
    if (w < 500 || h < 100) {
        m_gridPane->setGeometry(inner);
        m_tableBox->hide();
        m_chart->hide();
        return;
    }
    const int left = inner.left();
    const int top = inner.top();
    const int right = left + w;
    // A window of 801 by 400 has an inner width of 781, so split is 10 + 468 = 478. The grid gets
    // a width of 463 from x = 10; the box and the chart start at 483 with a width of 308, which
    // leaves a gap of 10 between the two sides.
    const int split = left + static_cast<int>(std::trunc(0.6 * w));
    m_gridPane->setGeometry(left, top, split - 5 - left, h);
    m_tableBox->setGeometry(split + 5, top, right - split - 5, m_tableBox->sizeHint().height());
    m_chart->setGeometry(split + 5, top + 50, right - split - 5, h - 50);
    m_tableBox->show();
    m_chart->show();
}

} // namespace torvobrush
