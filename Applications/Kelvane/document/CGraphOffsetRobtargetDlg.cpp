/*
 * Collects how a position is to be moved: a mode word set by ten toggle buttons, the number of an
 * external axis, and a value. The mode word, not the buttons, holds the choice: a click changes
 * m_nMode, and UpdateButtons() redraws them all from it. m_nMode and m_nExternalAxis follow the
 * clicks at once, while m_strValue changes only in accept(), so a caller must look at the dialog's
 * result before using them.
 */
#include "Applications/Kelvane/document/CGraphOffsetRobtargetDlg.h"

#include "Applications/Kelvane/document/NumberField.h"
#include "Applications/Kelvane/document/SelectWholeOnFocus.h"
#include "Applications/Kelvane/scene/IGraphicEditDialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvane {

namespace {

constexpr int valueLength = 25;
const char* const axisTexts[] = {"Tx", "Ty", "Tz", "Rx", "Ry", "Rz"};
// In the order of axisTexts. Each entry joins one motion bit, 0x0200 for the T buttons or 0x0100
// for the R ones, with one axis bit, 0x1000, 0x2000 or 0x4000: Ry is 0x2000 + 0x0100 = 0x2100.
const int axisBits[] = {0x1200, 0x2200, 0x4200, 0x1100, 0x2100, 0x4100};

QPushButton* modeButton(const char* text, int id)
{
    auto* button = new QPushButton(text);
    button->setObjectName(QString::number(id));
    button->setCheckable(true);
    // Otherwise Enter on a focused mode button would press it instead of OK.
    button->setAutoDefault(false);
    return button;
}

} // namespace

CGraphOffsetRobtargetDlg::CGraphOffsetRobtargetDlg(QWidget* parent)
    : QDialog(parent)
    , m_world(modeButton("&World", 1029))
    , m_tool(modeButton("&Tool", 1031))
    , m_byValue(modeButton("&By Value", 1061))
    , m_toValue(modeButton("&To Value", 1062))
    , m_externalAxis(new QComboBox)
    , m_value(new QLineEdit)
{
    setObjectName("162");
    setWindowTitle("Offset Robtarget");
    auto* grid = new QGridLayout;
    const std::pair<QAbstractButton*, int> frames[] = {
        {m_world, JogMode::kWorld}, {m_tool, JogMode::kTool}, {m_byValue, JogMode::kOffsetAxis},
        {m_toValue, JogMode::kSetAxis}};
    int column = 0;
    for (const auto& [button, frame] : frames) {
        grid->addWidget(button, 0, column++);
        // The copy of frame outlives the constructor's array. The signal is clicked, which
        // setChecked() does not send, so the redraw in UpdateButtons() cannot start this again.
        connect(button, &QAbstractButton::clicked, this, [this, frame = frame] {
            m_nMode = m_nMode.WithFrame(frame);
            UpdateButtons();
        });
    }
    for (int index = 0; index < 6; ++index) {
        m_axes[index] = modeButton(axisTexts[index], 1023 + index);
        // Two rows of three below the frame buttons: Ry, index 4, lands in row 2, column 1.
        grid->addWidget(m_axes[index], 1 + index / 3, index % 3);
        connect(m_axes[index], &QAbstractButton::clicked, this, [this, index] {
            m_nMode = m_nMode.WithMotionAndAxis(axisBits[index]);
            UpdateButtons();
        });
    }
    m_externalAxis->setObjectName("1059");
    for (int axis = 1; axis <= 6; ++axis)
        m_externalAxis->addItem(QString("External %1").arg(axis));
    // activated comes only from the user's choice, so setCurrentIndex() in UpdateButtons() leaves
    // m_nExternalAxis alone.
    connect(m_externalAxis, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { m_nExternalAxis = index + 1; });
    m_value->setObjectName("1054");
    m_value->setMaxLength(valueLength);
    new SelectWholeOnFocus(*m_value);
    auto* fields = new QFormLayout;
    fields->addRow("Number of external (1..6):", m_externalAxis);
    fields->addRow("&Value (in mm or degrees):", m_value);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CGraphOffsetRobtargetDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CGraphOffsetRobtargetDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}

void CGraphOffsetRobtargetDlg::UpdateButtons()
{
    m_world->setChecked(m_nMode.Has(JogMode::kWorld));
    m_tool->setChecked(m_nMode.Has(JogMode::kTool));
    m_byValue->setChecked(m_nMode.Has(JogMode::kOffsetAxis));
    m_toValue->setChecked(m_nMode.Has(JogMode::kSetAxis));
    // Both bits must be set: with 0x1200 in the word, a plain non-zero test would also light Ty,
    // Tz and Rx.
    for (int index = 0; index < 6; ++index)
        m_axes[index]->setChecked((m_nMode.Word() & axisBits[index]) == axisBits[index]);
    // A number outside 1 to 6 shows no entry and is kept until the user picks one.
    m_externalAxis->setCurrentIndex(m_nExternalAxis >= 1 && m_nExternalAxis <= 6 ? m_nExternalAxis - 1 : -1);
}

int CGraphOffsetRobtargetDlg::exec()
{
    m_value->setText(QString::fromStdString(m_strValue));
    UpdateButtons();
    // The value is what the user comes to change: the dialog opens in it, the last value shown selected.
    m_value->setFocus();
    return QDialog::exec();
}

void CGraphOffsetRobtargetDlg::accept()
{
    if (!NumberField::Accept(*m_value, "Value"))
        return;
    if (!OffsetRequest::IsActingValue(m_value->text().trimmed().toDouble())) {
        NumberField::Refuse(*m_value, "Please enter a number between -1E+08 and 1E+08 for Value.");
        return;
    }
    m_strValue = m_value->text().trimmed().toStdString();
    QDialog::accept();
}

} // namespace kelvane
