/*
 * Asks for a distance and one of two directions. exec formats m_dDistance and calls
 * ValidateDirection to settle m_nDirection against the two impossible flags, so the caller sets
 * these members before exec. A click changes m_nDirection at once, whereas the distance is
 * converted only in accept; after Cancel the distance is therefore unchanged, but the direction
 * may not be.
 */
#include "Applications/Kelvane/document/CDlgExpandMovement.h"

#include "Applications/Kelvane/document/NumberField.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelvane {

CDlgExpandMovement::CDlgExpandMovement(QWidget* parent)
    : QDialog(parent)
    , m_distance(new QLineEdit)
    , m_to(new QRadioButton("&To Selected Point"))
    , m_from(new QRadioButton("&From Selected Point "))
{
    setObjectName("278");
    setWindowTitle("Expand movement");
    m_distance->setObjectName("1179");
    m_to->setObjectName("1262");
    m_from->setObjectName("1263");
    connect(m_to, &QRadioButton::clicked, this, [this] {
        // ValidateDirection sets both radios again from m_nDirection after the click, so the
        // member decides what is shown, not the widget.
        if (!m_bToImpossible)
            m_nDirection = 1;
        ValidateDirection();
    });
    connect(m_from, &QRadioButton::clicked, this, [this] {
        if (!m_bFromImpossible)
            m_nDirection = 0;
        ValidateDirection();
    });
    auto* fields = new QFormLayout;
    fields->addRow("Distance (mm):", m_distance);
    fields->addRow(m_to);
    fields->addRow(m_from);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgExpandMovement::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgExpandMovement::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}

void CDlgExpandMovement::ValidateDirection()
{
    // With only m_bToImpossible set, a direction of 1 becomes 0 and the second test leaves it;
    // with only m_bFromImpossible set, 0 becomes 1.
    if (m_bToImpossible && m_nDirection == 1)
        m_nDirection = 0;
    if (m_bFromImpossible && m_nDirection == 0)
        m_nDirection = 1;
    m_from->setChecked(m_nDirection == 0);
    m_from->setEnabled(!m_bFromImpossible);
    m_to->setChecked(m_nDirection == 1);
    m_to->setEnabled(!m_bToImpossible);
}

int CDlgExpandMovement::exec()
{
    m_distance->setText(QString::number(m_dDistance, 'g', 15));
    ValidateDirection();
    return QDialog::exec();
}

void CDlgExpandMovement::accept()
{
    if (!NumberField::Accept(*m_distance, "Distance"))
        return;
    m_dDistance = m_distance->text().trimmed().toDouble();
    QDialog::accept();
}

} // namespace kelvane
