/*
 * Lets the user pick an old and a new name from two lists filled with the same names. The
 * work-object texts set at construction are placeholders, since exec() replaces them with the
 * caller's caption and labels before the dialog appears. The caller therefore sets the inputs
 * before exec() and reads the two results after OK.
 */
#include "Applications/Kelvane/document/CDlgChangeData.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace kelvane {

namespace {

// The list is made without a parent; the dialog takes ownership when the layout holding it is
// installed.
QListWidget* nameList(const char* id)
{
    auto* list = new QListWidget;
    list->setObjectName(id);
    list->setSortingEnabled(true);
    return list;
}

QLabel* listLabel(const char* id, const char* text)
{
    auto* label = new QLabel(text);
    label->setObjectName(id);
    return label;
}

// The lists sort themselves, so row 0 is the first name in sort order and not the first one passed
// in: "b", "a" selects "a". An empty list gets row -1, meaning no current row.
void fillAndSelectFirst(QListWidget& list, const std::vector<std::string>& names)
{
    list.clear();
    for (const std::string& name : names)
        list.addItem(QString::fromStdString(name));
    list.setCurrentRow(list.count() > 0 ? 0 : -1);
}

// Gives an empty string when nothing is selected, as with an empty list of names.
std::string selectedText(const QListWidget& list)
{
    const auto selected = list.selectedItems();
    return selected.isEmpty() ? std::string() : selected.front()->text().toStdString();
}

} // namespace

CDlgChangeData::CDlgChangeData(QWidget* parent)
    : QDialog(parent)
    , m_old(nameList("1135"))
    , m_new(nameList("1228"))
    , m_oldLabel(listLabel("1230", "Old Workobject:"))
    , m_newLabel(listLabel("1229", "New Workobject:"))
{
    setObjectName("258");
    setWindowTitle("Change Workobject");
    auto* lists = new QGridLayout;
    lists->addWidget(m_oldLabel, 0, 0);
    lists->addWidget(m_newLabel, 0, 1);
    lists->addWidget(m_old, 1, 0);
    lists->addWidget(m_new, 1, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgChangeData::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgChangeData::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addWidget(buttons);
}

void CDlgChangeData::OnInitDialog()
{
    setWindowTitle(QString::fromStdString(m_strCaption));
    m_newLabel->setText(QString::fromStdString(m_strNewLabel));
    m_oldLabel->setText(QString::fromStdString(m_strOldLabel));
    fillAndSelectFirst(*m_new, m_lstNames);
    fillAndSelectFirst(*m_old, m_lstNames);
}

int CDlgChangeData::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

// Both lists start on the same name, so OK without any change returns equal old and new names.
// Nothing here compares them or rejects empty ones; that is left to the caller.
void CDlgChangeData::accept()
{
    m_strNew = selectedText(*m_new);
    m_strOld = selectedText(*m_old);
    QDialog::accept();
}

} // namespace kelvane
