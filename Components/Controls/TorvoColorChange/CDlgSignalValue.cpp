/*
 * Edits one value as text and checks its length only on OK. The caller's m_strValue is copied to
 * the edit on showing and written back only by an accepted OK, so Cancel or a refused value leaves
 * it unchanged.
 */
#include "Components/Controls/TorvoColorChange/CDlgSignalValue.h"

#include "Platform/Ui/PromptService.h"
#include "Shared/Language/ModuleLanguage.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace torvocolorchange {

namespace {

std::string signalValueText(const char* source)
{
    return QorLanguage::ModuleLanguage::Text("CDlgSignalValue", source);
}

} // namespace

CDlgSignalValue::CDlgSignalValue(QWidget* parent) : QDialog(parent), m_editValue(new QLineEdit)
{
    setObjectName("SignalValue");
    setWindowTitle(QString::fromStdString(signalValueText("Signal Value")));
    m_editValue->setObjectName("Value");
    // No length limit on the edit: it would cut a longer value the caller passes in without a word.
    auto* fields = new QFormLayout;
    fields->addRow(QString::fromStdString(signalValueText("Value:")), m_editValue);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgSignalValue::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgSignalValue::reject);
}

void CDlgSignalValue::showEvent(QShowEvent* event)
{
    // Copied here, not in the constructor, because the caller sets m_strValue after constructing
    // the dialog.
    m_editValue->setText(m_strValue);
    m_editValue->selectAll();
    QDialog::showEvent(event);
}

void CDlgSignalValue::accept()
{
    // 25 characters pass and 26 are refused. The message spells the number out, so it has to
    // change together with maxValueLength.
    if (m_editValue->text().size() > maxValueLength) {
        platform::PromptService::current().messageBox(signalValueText("Please enter no more than 25 characters."),
                                                      windowTitle().toStdString(), MB_OK | MB_ICONEXCLAMATION);
        m_editValue->setFocus();
        // With the text selected, the next key typed replaces the refused value.
        m_editValue->selectAll();
        return;
    }
    m_strValue = m_editValue->text();
    QDialog::accept();
}

} // namespace torvocolorchange
