/*
 * Edits the distance of a colour-change instruction live: a new value in the spin box goes
 * straight into the instruction, and the document rebuilds its markers. The plus and minus buttons
 * don't move anything; they choose the spin box's step. OK announces the change to the document,
 * while Cancel writes back the distance saved at construction.
 */
#include "Applications/Kelvane/scene/CDlgCCStart.h"

#include "Applications/Kelvane/scene/CInventorLomarDocument.h"
#include "Shared/LomarModel/CHint.h"
#include "Shared/LomarModel/CLomar_SetCCStart.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <cmath>

namespace kelvane {

CDlgCCStart::CDlgCCStart(CInventorLomarDocument& document, CLomar_SetCCStart& instruction,
                         const std::string& caption, QWidget* parent)
    : QDialog(parent), m_document(document), m_instruction(instruction),
      m_dOriginalDistance(instruction.GetDistance())
{
    setWindowTitle(caption.empty() ? QString("CC Start Position") : QString::fromStdString(caption));
    m_pSlower = new QPushButton("-", this);
    m_pStepText = new QLabel(this);
    m_pStepText->setAlignment(Qt::AlignCenter);
    m_pFaster = new QPushButton("+", this);
    m_pPosition = new QSpinBox(this);
    m_pPosition->setRange(-positionLimit, positionLimit);
    // Cuts the fraction towards zero, so 12.7 shows as 12 and -12.7 as -12. The full value stays
    // in m_dOriginalDistance for Cancel.
    m_pPosition->setValue(static_cast<int>(std::trunc(m_dOriginalDistance)));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(m_pSlower, &QPushButton::clicked, this, [this] { OnSlower(); });
    connect(m_pFaster, &QPushButton::clicked, this, [this] { OnFaster(); });
    connect(m_pPosition, qOverload<int>(&QSpinBox::valueChanged), this, [this](int position) {
        if (m_bReady)
            moveInstruction(position);
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_pSlower, 0, 0);
    layout->addWidget(m_pStepText, 0, 1);
    layout->addWidget(m_pFaster, 0, 2);
    layout->addWidget(new QLabel("Position:", this), 1, 0);
    layout->addWidget(m_pPosition, 1, 1, 1, 2);
    layout->addWidget(buttons, 2, 0, 1, 3);
    updateStep();
    m_bReady = true;
}

// Odd indices give powers of ten, even ones five times a power. Index 4: power 3 / 2 = 1, times 5,
// gives 50. Index 5: power 2, times 1, gives 100.
int CDlgCCStart::StepOfIndex(int index)
{
    const int power = std::abs(index - 1) / 2;
    return static_cast<int>(std::pow(10.0, power)) * ((index + 1) % 2 == 1 ? 5 : 1);
}

int CDlgCCStart::GetPosition() const
{
    return m_pPosition->value();
}

// Must follow each change of m_nStepIndex, so that the text, the spin box step and the enabled
// buttons agree.
void CDlgCCStart::updateStep()
{
    const int step = StepOfIndex(m_nStepIndex);
    m_pStepText->setText(QString::number(step));
    m_pPosition->setSingleStep(step);
    m_pFaster->setEnabled(m_nStepIndex < maxStepIndex);
    m_pSlower->setEnabled(m_nStepIndex > minStepIndex);
}

void CDlgCCStart::OnFaster()
{
    if (m_nStepIndex < maxStepIndex)
        ++m_nStepIndex;
    updateStep();
}

void CDlgCCStart::OnSlower()
{
    if (m_nStepIndex > minStepIndex)
        --m_nStepIndex;
    updateStep();
}

// Only the markers are rebuilt here; the document is notified once, in accept().
void CDlgCCStart::moveInstruction(int position)
{
    m_instruction.SetDistance(position);
    m_document.BuildColorChangeMarkers();
}

void CDlgCCStart::accept()
{
    // Written even if the position was not touched, so OK turns an original 12.7 into 12.
    m_instruction.SetDistance(GetPosition());
    m_document.NotifyItem(CHint::kModify, HintOrigin::itemEdit, &m_instruction, "");
    QDialog::accept();
}

// Restores the unrounded distance. No item notification is needed, as the live moves sent none.
void CDlgCCStart::reject()
{
    m_instruction.SetDistance(m_dOriginalDistance);
    m_document.BuildColorChangeMarkers();
    QDialog::reject();
}

} // namespace kelvane
