/*
 * Asks how far to offset the selected cells, and whether by value or percent. SetMode and
 * SetAmount keep member and widget in step, and accept takes both from the widgets only if the
 * amount is a valid number.
 */
#include "Components/Controls/TorvoBrushEditor/CDlgOffsetSelection.h"

#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorApp.h"
#include "Components/Controls/TorvoBrushEditor/DialogFieldValidator.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <limits>

namespace torvobrush {

namespace {

QString OffsetSelectionText(const char* source)
{
    return QString::fromStdU16String(CTorvoBrushEditorApp::Text(source));
}

} // namespace

CDlgOffsetSelection::CDlgOffsetSelection(QWidget* parent)
    : QDialog(parent), m_byValue(new QRadioButton(OffsetSelectionText("by Value"))),
      m_byPercent(new QRadioButton(OffsetSelectionText("by Percent"))), m_amount(new QLineEdit)
{
    setObjectName("OffsetSelection");
    setWindowTitle(OffsetSelectionText("Offset Selection"));
    m_byValue->setObjectName("ByValue");
    m_byPercent->setObjectName("ByPercent");
    m_amount->setObjectName("Amount");
    auto* group = new QGroupBox(OffsetSelectionText("Offset:"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_byValue);
    groupLayout->addWidget(m_byPercent);
    auto* amountRow = new QFormLayout;
    amountRow->addRow(OffsetSelectionText("Offset value/ percent:"), m_amount);
    groupLayout->addLayout(amountRow);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    SetMode(m_nMode);
    SetAmount(m_dAmount);
}

// 0 is by value and 1 by percent, the same numbers as CBrushTableGrid::OffsetMode. Qt does not let
// the checked button of an exclusive pair be unchecked directly; checking the other one is what
// switches them.
void CDlgOffsetSelection::SetMode(int mode)
{
    m_nMode = mode;
    m_byValue->setChecked(mode == 0);
    m_byPercent->setChecked(mode == 1);
}

void CDlgOffsetSelection::SetAmount(double amount)
{
    m_dAmount = amount;
    m_amount->setText(DialogFieldValidator::Show(amount));
}

void CDlgOffsetSelection::accept()
{
    // Negative amounts are allowed, as they lower the values. Here the amount has no limit of its
    // own; the grid holds each resulting cell value within its channel's range.
    constexpr double unbounded = std::numeric_limits<double>::max();
    double amount = 0.0;
    if (!DialogFieldValidator::ReadNumber(*m_amount, -unbounded, unbounded, amount))
        return;
    // Reached only after the check, so a refused amount changes neither member.
    m_dAmount = amount;
    m_nMode = m_byValue->isChecked() ? 0 : 1;
    QDialog::accept();
}

} // namespace torvobrush
