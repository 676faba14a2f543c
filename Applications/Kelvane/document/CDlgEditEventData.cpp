/*
 * Runs a modal form over m_EventData. exec fills the widgets through OnInitDialog before it shows
 * them. Clicks on the radios go through chooseAxis into m_nAxis at once, while the two text fields
 * stay plain text until accept checks and converts them. OK and Cancel both end in done, which
 * copies the three members into m_EventData.
 */
#include "Applications/Kelvane/document/CDlgEditEventData.h"

#include "Applications/Kelvane/document/NumberField.h"
#include "Platform/Text/NumberText.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>

namespace kelvane {

namespace {

constexpr const char* templateCaption = "Edit Eventdata";

QRadioButton* axisButton(const char* id, const char* text)
{
    auto* button = new QRadioButton(text);
    button->setObjectName(id);
    return button;
}

QLineEdit* numberField(const char* id)
{
    auto* field = new QLineEdit;
    field->setObjectName(id);
    return field;
}

// Drops the fraction and stays within the int range: 1.9 gives 1, -0.5 gives 0, 3e10 gives
// INT_MAX. NaN is caught first because clamp would let it through, and converting NaN to int is
// undefined.
int truncated(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(value), double(INT_MIN), double(INT_MAX)));
}

} // namespace

CDlgEditEventData::CDlgEditEventData(QWidget* parent)
    : QDialog(parent)
    , m_x(axisButton("1128", "X:"))
    , m_y(axisButton("1130", "Y:"))
    , m_z(axisButton("1132", "Z:"))
    , m_position(numberField("1126"))
    , m_brush(numberField("1129"))
{
    setObjectName("197");
    setWindowTitle(templateCaption);
    // Not exclusive: an axis outside 0..2 must be shown with no radio checked.
    auto* axes = new QHBoxLayout;
    for (QRadioButton* button : {m_x, m_y, m_z}) {
        button->setAutoExclusive(false);
        axes->addWidget(button);
    }
    connect(m_x, &QRadioButton::clicked, this, [this] { chooseAxis(0); });
    connect(m_y, &QRadioButton::clicked, this, [this] { chooseAxis(1); });
    connect(m_z, &QRadioButton::clicked, this, [this] { chooseAxis(2); });
    auto* fields = new QFormLayout;
    fields->addRow("Event axis:", axes);
    fields->addRow("Event position:", m_position);
    fields->addRow("Brush no:", m_brush);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgEditEventData::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgEditEventData::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}

// Name and axis come from m_EventData, but position and brush number come from m_dPosition and
// m_nBrush, so the caller sets those two as well before exec. A preset m_nAxis is overwritten
// here.
void CDlgEditEventData::OnInitDialog()
{
    m_position->setText(QString::fromStdString(platform::NumberText::format("%.15g", m_dPosition)));
    m_brush->setText(QString::number(m_nBrush));
    setWindowTitle(QString::fromStdString(std::string(templateCaption) + ": " + m_EventData.GetName()));
    m_nAxis = truncated(m_EventData.GetEventAxis().GetValue());
    showAxis();
}

int CDlgEditEventData::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

// With auto-exclusion off, a click on a checked radio unchecks it, so showAxis sets all three
// again from m_nAxis. setChecked does not emit clicked, so this does not loop.
void CDlgEditEventData::chooseAxis(int axis)
{
    m_nAxis = axis;
    showAxis();
}

void CDlgEditEventData::showAxis()
{
    m_x->setChecked(m_nAxis == 0);
    m_y->setChecked(m_nAxis == 1);
    m_z->setChecked(m_nAxis == 2);
}

void CDlgEditEventData::accept()
{
    if (!NumberField::Accept(*m_brush, "Brush no", NumberKind::whole) ||
        !NumberField::Accept(*m_position, "Event position"))
        return;
    m_nBrush = m_brush->text().trimmed().toInt();
    m_dPosition = m_position->text().trimmed().toDouble();
    QDialog::accept();
}

// QDialog::accept and reject both call done. After Cancel the position and brush number are still
// the presets, but the axis is the last one clicked.
void CDlgEditEventData::done(int result)
{
    m_EventData.SetEventAxis(CLomarNum(m_nAxis));
    m_EventData.SetEventPos(CLomarNum(m_dPosition));
    m_EventData.SetBrushNo(CLomarNum(m_nBrush));
    QDialog::done(result);
}

} // namespace kelvane
