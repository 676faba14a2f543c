/*
 * Builds a form of three length fields and carries their texts between the members and the
 * widgets. The texts go in when exec() starts and come back only through accept(), once all three
 * pass the number check, so a cancelled dialog leaves m_strX, m_strY and m_strZ as the caller set
 * them.
 */
#include "Applications/Kelvane/document/CDlgOffsetXYZ.h"

#include "Applications/Kelvane/document/NumberField.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kelvane {

namespace {

// The field length the offset dialog has always allowed.
constexpr int maxFieldLength = 20;

QLineEdit* offsetField(const char* id)
{
    // Has no parent yet: the row's layout adopts it, and the form puts the row under the dialog,
    // which then deletes both.
    auto* field = new QLineEdit;
    field->setObjectName(id);
    field->setMaxLength(maxFieldLength);
    return field;
}

QWidget* withUnit(QLineEdit* field)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field);
    layout->addWidget(new QLabel("mm"));
    return row;
}

} // namespace

CDlgOffsetXYZ::CDlgOffsetXYZ(QWidget* parent)
    : QDialog(parent)
    , m_x(offsetField("1023"))
    , m_y(offsetField("1024"))
    , m_z(offsetField("1025"))
{
    setObjectName("187");
    setWindowTitle("Offset");
    auto* fields = new QFormLayout;
    fields->addRow("X:", withUnit(m_x));
    fields->addRow("Y:", withUnit(m_y));
    fields->addRow("Z:", withUnit(m_z));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgOffsetXYZ::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgOffsetXYZ::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}

void CDlgOffsetXYZ::OnInitDialog()
{
    // setText() cuts a preset to maxFieldLength, so one of more than 20 characters would come back
    // shortened.
    m_x->setText(QString::fromStdString(m_strX));
    m_y->setText(QString::fromStdString(m_strY));
    m_z->setText(QString::fromStdString(m_strZ));
}

int CDlgOffsetXYZ::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CDlgOffsetXYZ::accept()
{
    // The check stops at the first refused field, and nothing is copied before all three pass, so
    // the results never mix old and new texts.
    if (!NumberField::Accept(*m_x, "X") || !NumberField::Accept(*m_y, "Y") || !NumberField::Accept(*m_z, "Z"))
        return;
    m_strX = m_x->text().toStdString();
    m_strY = m_y->text().toStdString();
    m_strZ = m_z->text().toStdString();
    QDialog::accept();
}

} // namespace kelvane
