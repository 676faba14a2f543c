/*
 * Asks for one line of text. DoModal loads the members into the widgets and accept stores the
 * typed text, so after Cancel m_strText still holds the caller's value.
 */
#include "Components/Controls/TorvoBrushEditor/CDlgCaption.h"

#include "Components/Controls/TorvoBrushEditor/CTorvoBrushEditorApp.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace torvobrush {

CDlgCaption::CDlgCaption(QWidget* parent)
    : QDialog(parent), m_prompt(new QLabel(QString::fromStdU16String(CTorvoBrushEditorApp::Text("Caption:")))),
      m_text(new QLineEdit)
{
    setObjectName("Caption");
    setWindowTitle(QString::fromStdU16String(CTorvoBrushEditorApp::Text("Dialog")));
    m_text->setObjectName("Text");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_text);
    layout->addWidget(buttons);
}

int CDlgCaption::DoModal()
{
    if (!m_strTitle.isEmpty())
        setWindowTitle(m_strTitle);
    m_prompt->setText(m_strPrompt);
    // The limit is set before the text: on a second run with a larger limit, the earlier, smaller
    // one would otherwise cut the new text.
    m_text->setMaxLength(m_nMaxLength);
    m_text->setText(m_strText);
    return exec();
}

void CDlgCaption::accept()
{
    m_strText = m_text->text();
    QDialog::accept();
}

} // namespace torvobrush
