/*
 * Runs the dialog that edits one brush's channel values. The caller fills the public members,
 * DoModal copies them into the fields, and accept copies the fields back after every check has
 * passed. The derived classes choose the channel count, the default maximum and the order of the
 * checks.
 */
#include "Components/Controls/TorvoBrushEditor/CDlgBrushValues.h"

#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorApp.h"
#include "Components/Controls/TorvoBrushEditor/DialogFieldValidator.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <climits>

namespace torvobrush {

namespace {

// The constructor takes one label per channel from here, so a dialog can have at most four
// channels unless this list grows.
constexpr const char* templateLabels[] = {"Fluid:", "Atom:", "Shape:", "HV:"};

QString BrushValuesText(const char* source)
{
    return QString::fromStdU16String(CTorvoBrushEditorApp::Text(source));
}

} // namespace

CDlgBrushValues::CDlgBrushValues(int channels, double defaultMaximum, std::vector<int> checkOrder, QWidget* parent)
    : QDialog(parent), m_maxima(static_cast<size_t>(channels), defaultMaximum),
      m_values(static_cast<size_t>(channels), 0.0), m_checkOrder(std::move(checkOrder)), m_brush(new QLineEdit)
{
    setObjectName("EditBrush");
    setWindowTitle(BrushValuesText("Edit Brush"));
    m_brush->setObjectName("Brush");
    m_brush->setEnabled(false);
    auto* brushRow = new QFormLayout;
    brushRow->addRow(BrushValuesText("Brush:"), m_brush);
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* channelRows = new QFormLayout;
    for (int channel = 0; channel < channels; ++channel) {
        m_labels.push_back(new QLabel(BrushValuesText(templateLabels[channel])));
        m_labels.back()->setObjectName(QString("Label%1").arg(channel + 1));
        m_fields.push_back(new QLineEdit);
        m_fields.back()->setObjectName(QString("Value%1").arg(channel + 1));
        channelRows->addRow(m_labels.back(), m_fields.back());
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // QDialog::accept is virtual, so OK reaches the override below and its checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(brushRow);
    layout->addWidget(line);
    layout->addLayout(channelRows);
    layout->addWidget(buttons);
}

int CDlgBrushValues::DoModal()
{
    ShowMembers();
    return exec();
}

void CDlgBrushValues::ShowMembers()
{
    m_brush->setText(QString::number(m_nBrush));
    for (size_t channel = 0; channel < m_fields.size(); ++channel) {
        m_fields[channel]->setText(DialogFieldValidator::Show(m_values[channel]));
        // A channel without a heading from the caller keeps the label it already has.
        if (channel < m_headings.size())
            m_labels[channel]->setText(m_headings[channel] + ":");
    }
}

void CDlgBrushValues::accept()
{
    // The checks write into copies: if the second field fails, the value already read from the
    // first is dropped and the members stay as they were.
    std::vector<double> values = m_values;
    int brush = m_nBrush;
    for (const int channel : m_checkOrder) {
        const bool valid =
            channel < 0 ? DialogFieldValidator::ReadInteger(*m_brush, INT_MIN, INT_MAX, brush)
                        : DialogFieldValidator::ReadNumber(*m_fields[static_cast<size_t>(channel)], 0.0,
                                                           m_maxima[static_cast<size_t>(channel)],
                                                           values[static_cast<size_t>(channel)]);
        if (!valid)
            return;
    }
    m_values = values;
    m_nBrush = brush;
    QDialog::accept();
}

} // namespace torvobrush
