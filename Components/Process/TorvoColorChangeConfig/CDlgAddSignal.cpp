/*
 * Builds a form with a name field and a type list, and copies both into m_name and m_type only
 * once OK has passed the check of ConfigFileFormat. The caller runs it with exec() and reads
 * name() and type() after acceptance. An empty name passes here; CDlgIOConfiguration::onAdd drops
 * it.
 */
#include "Components/Process/TorvoColorChangeConfig/CDlgAddSignal.h"

#include "Components/Process/TorvoColorChangeConfig/ConfigFileFormat.h"
#include "Components/Process/TorvoColorChangeConfig/DialogText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace torvocolorchangeconfig {

namespace {

QString text(const char* source)
{
    return DialogText::text("CDlgAddSignal", source);
}

} // namespace

CDlgAddSignal::CDlgAddSignal() : m_nameEdit(new QLineEdit(this)), m_typeList(new QComboBox(this))
{
    setObjectName("AddSignal");
    setWindowTitle(text("Add Signal"));
    m_nameEdit->setObjectName("Name");
    m_nameEdit->setMaxLength(maxNameLength);
    m_typeList->setObjectName("Type");
    DialogText::fillTypes(*m_typeList);
    m_typeList->setCurrentText("DO");
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(text("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(text("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(text("Name:"), m_nameEdit);
    layout->addRow(text("Type:"), m_typeList);
    layout->addRow(buttons);
}

void CDlgAddSignal::accept()
{
    const std::u16string name = DialogText::fromQString(m_nameEdit->text().left(maxNameLength));
    // Returning before QDialog::accept() leaves the dialog open with the text still in the field,
    // so a name like "V,1" can be corrected instead of typed again.
    if (!ConfigFileFormat::canBeWritten(name)) {
        DialogText::showError(text(ConfigFileFormat::forbiddenCharactersText).toStdString());
        return;
    }
    // Stored before the dialog closes, so both results are ready when exec() returns.
    m_name = name;
    m_type = DialogText::fromQString(m_typeList->currentText());
    QDialog::accept();
}

} // namespace torvocolorchangeconfig
