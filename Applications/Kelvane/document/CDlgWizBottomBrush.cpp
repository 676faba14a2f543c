/*
 * Asks for one brush number and hands back an integer from 0 to kLargestBrush. Both buttons end in
 * the same check, since reject() is overridden to call accept().
 */
#include "Applications/Kelvane/document/CDlgWizBottomBrush.h"

#include "Applications/Kelvane/document/paths/PathPageFields.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace kelvane {

CDlgWizBottomBrush::CDlgWizBottomBrush(int brush, QWidget* parent)
    : QDialog(parent), m_field(new QLineEdit(QString::number(brush), this)), m_brush(brush)
{
    setWindowTitle("Startbrush of contour");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept and reject are virtual, so naming them through QDialog still runs this class's
    // overrides.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow("Brush number:", m_field);
    layout->addRow(buttons);
}

void CDlgWizBottomBrush::accept()
{
    if (PathPageFields::ReadInteger(*m_field, 0, kLargestBrush, m_brush))
        QDialog::accept();
}

int CDlgWizBottomBrush::Ask(int brush, QWidget* parent)
{
    CDlgWizBottomBrush dialog(brush, parent);
    // The result code is not needed: it is Accepted whichever button closed the dialog.
    dialog.exec();
    return dialog.Brush();
}

} // namespace kelvane
