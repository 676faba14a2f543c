/*
 * Lets the user pick an applicator by number, from a list whose length depends on m_nMachineType.
 * The caller sets that member before exec(), which rebuilds the list; accept() turns the chosen
 * row into m_nApplicator.
 */
#include "Applications/Kelvane/document/CDlgSelectApplicator.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace kelvane {

CDlgSelectApplicator::CDlgSelectApplicator(QWidget* parent) : QDialog(parent), m_applicator(new QComboBox)
{
    setObjectName("255");
    setWindowTitle("Select Applicator");
    m_applicator->setObjectName("1201");
    auto* fields = new QFormLayout;
    fields->addRow("Applicator:", m_applicator);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgSelectApplicator::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgSelectApplicator::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}

void CDlgSelectApplicator::OnInitDialog()
{
    m_applicator->clear();
    // Types 256 and 1024 offer 3 entries, 512 offers 4, and any other type, the default 1
    // included, none.
    const int count = m_nMachineType == 256 || m_nMachineType == 1024 ? 3 : m_nMachineType == 512 ? 4 : 0;
    for (int applicator = 1; applicator <= count; ++applicator)
        m_applicator->addItem(QString("Applicator %1").arg(applicator));
    m_applicator->setCurrentIndex(count > 0 ? 0 : -1);
}

int CDlgSelectApplicator::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CDlgSelectApplicator::accept()
{
    // Rows count from 0 and applicators from 1: the second entry, row 1, gives 2, and an empty
    // list, row -1, gives 0.
    m_nApplicator = m_applicator->currentIndex() + 1;
    QDialog::accept();
}

} // namespace kelvane
