/*
 * Shows a sorted list of languages with OK and Cancel. The constructor fills the list before it
 * selects a row, since the selection searches the filled list. OK runs through accept, which keeps
 * the selected name; after Cancel that name stays empty.
 */
#include "Components/Utility/TorvoTools/CSelectLanguageDialog.h"

#include "Shared/Language/LanguageTable.h"
#include "Shared/Language/ModuleLanguage.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace torvotools {

namespace {

QString selectLanguageText(const char* source)
{
    return QString::fromStdString(QorLanguage::ModuleLanguage::Text("CSelectLanguageDialog", source));
}

} // namespace

CSelectLanguageDialog::CSelectLanguageDialog(const std::string& supportedLanguages, const std::string& preselected)
    : m_list(new QListWidget(this))
{
    setObjectName("SelectLanguage");
    setWindowTitle(selectLanguageText("Select Language"));
    m_list->setObjectName("Languages");
    m_list->setViewMode(QListView::ListMode);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Sorting is on before the list is filled, so rows follow the alphabet and not the table, and
    // selectItem counts in that order.
    m_list->setSortingEnabled(true);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(selectLanguageText("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(selectLanguageText("Cancel"), QDialogButtonBox::RejectRole);
    // accept is virtual, so this connection reaches the override below and not QDialog's own
    // version.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    fillList(supportedLanguages);
    selectItem(preselected);
}

void CSelectLanguageDialog::fillList(const std::string& supportedLanguages)
{
    // No separator is parsed: both sides are put in capitals and each table name is searched as a
    // substring, so commas, semicolons or blanks between names all work.
    const QString supported = QString::fromStdString(supportedLanguages).toUpper();
    for (const QorLanguage::LanguageTable::Language& language : QorLanguage::LanguageTable::languages()) {
        if (supported.contains(QString::fromUtf8(language.name).toUpper()))
            m_list->addItem(QString::fromUtf8(language.name));
    }
    // Keeps the list from being empty, so that selectItem has a row 0 to fall back on.
    if (m_list->count() == 0)
        m_list->addItem("English");
}

void CSelectLanguageDialog::selectItem(const std::string& name)
{
    const QString wanted = QString::fromStdString(name);
    // Row 0 stands when the wanted name is not listed: with French and German shown and Spanish
    // wanted, French is selected.
    int row = 0;
    for (int index = 0; index < m_list->count(); ++index) {
        if (m_list->item(index)->text().compare(wanted, Qt::CaseInsensitive) == 0) {
            row = index;
            break;
        }
    }
    m_list->setCurrentRow(row);
}

// Without a selected item OK does nothing.
void CSelectLanguageDialog::accept()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    // Stored before the base call, which ends exec and lets the caller read the name.
    m_selected = selected.front()->text().toStdString();
    QDialog::accept();
}

} // namespace torvotools
