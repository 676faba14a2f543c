/*
 * Runs a set of options pages as one dialog. AddPage must come before exec, which loads the pages
 * it finds and then enters the modal loop. OK leads to accept, which closes the dialog only when
 * each page has saved.
 */
#include "Applications/Kelvane/shell/COptionsSheet.h"

#include "Applications/Kelvane/shell/COptionsPage.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kelvane {

COptionsSheet::COptionsSheet(const QString& caption, QWidget* parent) : QDialog(parent), m_tabs(new QTabWidget)
{
    setObjectName(QStringLiteral("Options"));
    setWindowTitle(caption);
    m_tabs->setUsesScrollButtons(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &COptionsSheet::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &COptionsSheet::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(buttons);
}

void COptionsSheet::AddPage(COptionsPage* page)
{
    // The tab widget becomes the page's parent and deletes it; m_pages only borrows the pointer.
    m_tabs->addTab(page, page->Caption());
    m_pages.push_back(page);
}

int COptionsSheet::exec()
{
    for (COptionsPage* page : m_pages)
        page->LoadControls();
    return QDialog::exec();
}

void COptionsSheet::accept()
{
    // Pages ahead of the refusing one have already taken the new values into their members, so
    // those members count only after the dialog ends with OK.
    for (COptionsPage* page : m_pages)
        if (!page->SaveControls()) {
            m_tabs->setCurrentWidget(page);
            return;
        }
    QDialog::accept();
}

} // namespace kelvane
