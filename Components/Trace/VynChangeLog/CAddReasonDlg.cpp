/*
 * Builds a small form with one multi-line edit and, on OK, keeps at most 510 characters of it for
 * the caller. An empty edit still closes as accepted but leaves text() unset, so callers must
 * check both the exec() result and text().
 */
#include "Components/Trace/VynChangeLog/CAddReasonDlg.h"

#include "Components/Trace/VynChangeLog/ChangeLogTexts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vynchangelog {

CAddReasonDlg::CAddReasonDlg(const std::string& title, QWidget* owner)
    : QDialog(owner), m_edit(new QPlainTextEdit(this))
{
    setObjectName("CAddReasonDlg");
    setWindowTitle(QString::fromStdString(title));
    m_edit->setObjectName("reasonText");
    // Without this, Tab would go into the text instead of moving on to the buttons.
    m_edit->setTabChangesFocus(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(
        QString::fromStdString(ChangeLogTexts::text(ChangeLogText::cancelButton)));
    // accept() is virtual, so OK runs the override below, which takes the text before closing.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromStdString(ChangeLogTexts::text(ChangeLogText::typeReason)), this));
    layout->addWidget(m_edit);
    layout->addWidget(buttons);
    resize(330, 110);
    m_edit->setFocus();
}

void CAddReasonDlg::accept()
{
    const std::u16string typed = m_edit->toPlainText().left(maximumCharacters).toStdU16String();
    if (!typed.empty())
        m_bstrText = typed;
    QDialog::accept();
}

} // namespace vynchangelog
