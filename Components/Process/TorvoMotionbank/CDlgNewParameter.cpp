#include "Components/Process/TorvoMotionbank/CDlgNewParameter.h"

#include "Components/Process/TorvoMotionbank/DialogMessages.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvomotionbank {

CDlgNewParameter::CDlgNewParameter(std::vector<std::string> existingNames, QWidget* parent)
    : QDialog(parent), m_existingNames(std::move(existingNames)), m_nameEdit(new QLineEdit(this)),
      m_status(DialogMessages::newStatusField(this))
{
    setObjectName("NewParameter");
    setWindowTitle(DialogMessages::text("New Parameter"));
    m_nameEdit->setObjectName("ParameterName");
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(DialogMessages::text("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(DialogMessages::text("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_nameEdit, &QLineEdit::textChanged, this, [this] { validate(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(DialogMessages::text("Parameter Name:"), this));
    layout->addWidget(m_nameEdit);
    layout->addWidget(m_status);
    layout->addWidget(buttons);
}

bool CDlgNewParameter::validate()
{
    const QString name = m_nameEdit->text();
    const bool taken = DialogMessages::holdsName(m_existingNames, name);
    if (name.isEmpty())
        m_status->setText(DialogMessages::text("The parameter name is empty."));
    else if (taken)
        m_status->setText(DialogMessages::text("The parameter name already exists."));
    else
        m_status->clear();
    return !name.isEmpty() && !taken;
}

void CDlgNewParameter::accept()
{
    if (!validate())
        return;
    m_name = m_nameEdit->text().toStdString();
    QDialog::accept();
}

} // namespace torvomotionbank
