/*
 * Offers a list of texts and hands back the chosen one in m_strSelected. The list's selection
 * feeds that member on each change, and accept(), reached by OK or a double click, reads it once
 * more and refuses to close without a choice. Since m_strSelected follows the clicks even when the
 * user then cancels, a caller must go by the dialog's result first.
 */
#include "Applications/Kelvane/document/CDlgSelect.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace kelvane {

CDlgSelect::CDlgSelect(std::vector<std::string> items, QWidget* parent)
    : QDialog(parent)
    , m_list(new QListWidget)
{
    setObjectName("283");
    setWindowTitle("Select");
    m_list->setObjectName("1135");
    m_list->setSortingEnabled(true);
    for (const std::string& item : items)
        m_list->addItem(QString::fromStdString(item));
    // Nothing is preselected, so OK does nothing until the user picks an entry.
    m_list->setCurrentRow(-1);
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        const auto selected = m_list->selectedItems();
        m_strSelected = selected.isEmpty() ? std::string() : selected.front()->text().toStdString();
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgSelect::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgSelect::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

void CDlgSelect::accept()
{
    const auto selected = m_list->selectedItems();
    if (selected.isEmpty()) {
        m_strSelected.clear();
        return;
    }
    m_strSelected = selected.front()->text().toStdString();
    QDialog::accept();
}

} // namespace kelvane
