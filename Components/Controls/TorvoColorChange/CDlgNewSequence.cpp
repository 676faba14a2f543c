#include "Components/Controls/TorvoColorChange/CDlgNewSequence.h"

#include "Shared/Language/ModuleLanguage.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace torvocolorchange {

namespace {

QString newSequenceText(const char* source)
{
    return QString::fromStdString(QorLanguage::ModuleLanguage::Text("CDlgNewSequence", source));
}

} // namespace

CDlgNewSequence::CDlgNewSequence(QWidget* parent)
    : QDialog(parent), m_strLabel(newSequenceText("Name:")), m_labelName(new QLabel), m_editName(new QLineEdit)
{
    setObjectName("NewSequence");
    setWindowTitle(newSequenceText("New ColorChange Sequence"));
    m_labelName->setObjectName("Label");
    m_editName->setObjectName("Name");
    m_labelName->setBuddy(m_editName);
    m_editName->setMinimumWidth(m_editName->fontMetrics().averageCharWidth() * 24);

    auto* row = new QHBoxLayout;
    row->addWidget(m_labelName);
    row->addWidget(m_editName, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgNewSequence::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgNewSequence::reject);
}

void CDlgNewSequence::showEvent(QShowEvent* event)
{
    // The limit comes first so that a longer proposed name is cut to it, as the edit would cut a typed one.
    m_labelName->setText(m_strLabel);
    m_editName->setMaxLength(m_nMaxLength);
    m_editName->setText(m_strName);
    m_editName->selectAll();
    // The label is known only now, after the dialog took its size.
    adjustSize();
    QDialog::showEvent(event);
}

void CDlgNewSequence::accept()
{
    m_strName = m_editName->text();
    QDialog::accept();
}

} // namespace torvocolorchange
