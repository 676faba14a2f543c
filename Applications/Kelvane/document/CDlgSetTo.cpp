/*
 * Asks for three coordinates, any of which may be left empty. One index runs through m_strValues,
 * m_fields and fieldNames, so the three arrays must keep the same x, y, z order. exec() puts the
 * values into the fields and accept() takes them back, so Cancel leaves m_strValues untouched.
 */
#include "Applications/Kelvane/document/CDlgSetTo.h"

#include "Applications/Kelvane/document/NumberField.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kelvane {

namespace {

const char* const fieldNames[] = {"X", "Y", "Z"};

} // namespace

CDlgSetTo::CDlgSetTo(QWidget* parent) : QDialog(parent)
{
    setObjectName("252");
    setWindowTitle("Set to");
    auto* fields = new QFormLayout;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        m_fields[axis] = new QLineEdit;
        // Gives the object names 1023, 1024 and 1025 for X, Y and Z.
        m_fields[axis]->setObjectName(QString::number(1023 + int(axis)));
        auto* row = new QHBoxLayout;
        row->addWidget(m_fields[axis]);
        row->addWidget(new QLabel("mm"));
        fields->addRow(QString(fieldNames[axis]) + ":", row);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgSetTo::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgSetTo::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}

int CDlgSetTo::exec()
{
    for (std::size_t axis = 0; axis < 3; ++axis)
        m_fields[axis]->setText(QString::fromStdString(m_strValues[axis]));
    return QDialog::exec();
}

void CDlgSetTo::accept()
{
    for (std::size_t axis = 0; axis < 3; ++axis)
        if (!NumberField::AcceptOrEmpty(*m_fields[axis], fieldNames[axis]))
            return;
    // A second loop, so that a refused Z cannot leave new X and Y values behind. Trimming turns a
    // field of blanks into the empty text that means no change.
    for (std::size_t axis = 0; axis < 3; ++axis)
        m_strValues[axis] = m_fields[axis]->text().trimmed().toStdString();
    QDialog::accept();
}

} // namespace kelvane
