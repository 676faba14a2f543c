/*
 * Asks for the brush number, applicator and trigger axis of a SetBrush event. The constructor
 * builds the widgets once, and each exec() refills them from the public input members before
 * showing the dialog. Pressing OK checks the brush number and copies the choices back into the
 * result members; cancelling leaves those as the refill set them.
 */
#include "Applications/Kelvane/document/CDlgAddSetBrush.h"

#include "Applications/Kelvane/document/NumberField.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelvane {

namespace {

// The button id of "CNV" in the trigger group.
constexpr int conveyorAxis = 3;

// The program's own list wins over the machine type, and the type over the two-applicator flag. A
// list of 5 gives 5 even on type 512, which without a list gives 4. A result of 0 leaves "All
// Applicators" as the only entry.
int ApplicatorCount(int listCount, int machineType, bool twoApplicators)
{
    if (listCount > 0)
        return listCount;
    if (machineType == 256 || machineType == 1024)
        return 3;
    if (machineType == 512)
        return 4;
    return twoApplicators ? 2 : 0;
}

} // namespace

CDlgAddSetBrush::CDlgAddSetBrush(QWidget* parent)
    : QDialog(parent)
    , m_brush(new QLineEdit("0"))
    , m_applicator(new QComboBox)
    , m_trigger(new QButtonGroup(this))
{
    setObjectName("246");
    setWindowTitle("Add SetBrush Event");
    m_brush->setObjectName("1133");
    auto* axes = new QHBoxLayout;
    const char* const texts[] = {"X", "Y", "Z", "CNV"};
    for (int axis = 0; axis < 4; ++axis) {
        auto* radio = new QRadioButton(texts[axis]);
        radio->setObjectName(QString::number(1276 + axis));
        // The id equals the axis index, so checkedId() can be stored as the trigger axis directly.
        m_trigger->addButton(radio, axis);
        axes->addWidget(radio);
    }
    auto* triggerBox = new QGroupBox("Trigger axis:");
    triggerBox->setLayout(axes);
    auto* fields = new QFormLayout;
    fields->addRow("Brush no:", m_brush);
    fields->addRow("Applicator:", m_applicator);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgAddSetBrush::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgAddSetBrush::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(triggerBox);
    layout->addWidget(buttons);
}

void CDlgAddSetBrush::OnInitDialog()
{
    // Clearing first keeps a second exec() from adding the entries twice.
    m_applicator->clear();
    m_applicator->addItem("All Applicators");
    const int count = ApplicatorCount(m_nApplicatorListCount, m_nMachineType, m_bTwoApplicators);
    for (int applicator = 1; applicator <= count; ++applicator)
        m_applicator->addItem(QString("Applicator %1").arg(applicator));
    m_applicator->setCurrentIndex(0);
    m_brush->setText(QString::number(m_nBrush));
    if (!m_bConveyorAllowed) {
        // A preset axis of 3 would otherwise leave a disabled button checked, so the axis becomes
        // 0, X.
        m_trigger->button(conveyorAxis)->setEnabled(false);
        m_nTriggerAxis = 0;
    }
    // The default axis of -1 matches no button, and the check is then skipped.
    if (QAbstractButton* button = m_trigger->button(m_nTriggerAxis))
        button->setChecked(true);
}

int CDlgAddSetBrush::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CDlgAddSetBrush::accept()
{
    // An entry that is not accepted keeps the dialog open with the results untouched.
    if (!NumberField::Accept(*m_brush, "Brush no", NumberKind::whole))
        return;
    // "All Applicators" sits at index 0, so the index is also the applicator number: index 2 is
    // applicator 2.
    m_nApplicator = m_applicator->currentIndex();
    m_nBrush = m_brush->text().trimmed().toInt();
    m_nTriggerAxis = m_trigger->checkedId();
    QDialog::accept();
}

} // namespace kelvane
