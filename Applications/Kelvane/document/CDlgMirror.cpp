/*
 * Asks for a mirror plane and an offset. Ask runs a local dialog modally and, after OK, returns
 * what Parameters reads from the widgets. accept refuses an offset that is no number, and
 * Parameters tests the text itself because it can also be called without accept.
 */
#include "Applications/Kelvane/document/CDlgMirror.h"

#include "Applications/Kelvane/document/NumberField.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelvane {

CDlgMirror::CDlgMirror(QWidget* parent)
    : QDialog(parent)
    , m_xz(new QRadioButton("XZ"))
    , m_yz(new QRadioButton("YZ"))
    , m_offset(new QLineEdit("0"))
{
    setObjectName("181");
    setWindowTitle("Mirror");
    // XZ is the default. The radios end up under one parent, so Qt keeps them exclusive and
    // checking YZ clears XZ.
    m_xz->setChecked(true);
    auto* planes = new QHBoxLayout;
    planes->addWidget(m_xz);
    planes->addWidget(m_yz);
    auto* fields = new QFormLayout;
    fields->addRow("Mirror Plane:", planes);
    fields->addRow("Mirror Offset:", m_offset);
    auto* group = new QGroupBox("Mirror Parameters");
    group->setLayout(fields);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgMirror::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgMirror::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

std::optional<MirrorParameters> CDlgMirror::Parameters() const
{
    if (!NumberField::Holds(m_offset->text(), NumberKind::real))
        return std::nullopt;
    // YZ gives 1 and XZ gives 0, so YZ with an offset of 12.5 returns {1, 12.5}.
    return MirrorParameters{m_yz->isChecked() ? 1 : 0, m_offset->text().trimmed().toDouble()};
}

void CDlgMirror::accept()
{
    if (NumberField::Accept(*m_offset, "Mirror Offset"))
        QDialog::accept();
}

std::optional<MirrorParameters> CDlgMirror::Ask(QWidget* parent)
{
    CDlgMirror dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Parameters();
}

} // namespace kelvane
