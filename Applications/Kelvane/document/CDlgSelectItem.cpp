/*
 * Lets the user pick one name from a list or add one, and reports it in m_strSelected. exec()
 * fills the list from m_lstNames through OnInitDialog(), which may already settle the choice;
 * otherwise the window opens. Each selection change, one caused by a new name included, runs
 * copySelection(), so m_strSelected follows the list while the dialog is open.
 */
#include "Applications/Kelvane/document/CDlgSelectItem.h"

#include "Applications/Kelvane/document/CInputDlg.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvane {

namespace {

constexpr const char* newRoutineCaption = "Create Movement";
constexpr const char* newRoutinePrompt = "New Routine:";

} // namespace

CDlgSelectItem::CDlgSelectItem(QWidget* parent)
    : QDialog(parent)
    , m_list(new QListWidget)
    , m_newRoutine(new QPushButton("New Routine"))
{
    setObjectName("228");
    setWindowTitle("Select");
    m_list->setObjectName("1135");
    m_list->setSortingEnabled(true);
    m_newRoutine->setObjectName("1232");
    // Keeps Enter on OK even while this button has the focus.
    m_newRoutine->setAutoDefault(false);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CDlgSelectItem::copySelection);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(m_newRoutine, &QPushButton::clicked, this, &CDlgSelectItem::addNewRoutine);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->addButton(m_newRoutine, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgSelectItem::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgSelectItem::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

void CDlgSelectItem::OnInitDialog()
{
    m_list->clear();
    for (const std::string& name : m_lstNames)
        m_list->addItem(QString::fromStdString(name));
    // Read before setCurrentRow(), whose selection change overwrites m_strSelected.
    const QString preset = QString::fromStdString(m_strSelected);
    int row = m_list->count() > 0 ? 0 : -1;
    for (int index = 0; index < m_list->count(); ++index) {
        // The list is sorted, so the first match is the lowest in order: of mvPath10 and mvPath12,
        // the preset mvPath1 takes mvPath10. Without a match row 0 stays.
        if (m_list->item(index)->text().startsWith(preset)) {
            row = index;
            break;
        }
    }
    m_list->setCurrentRow(row);
    m_newRoutine->setVisible(!m_bKeepOpen);
    // A single name sits selected in row 0 by now and is taken, even when it does not begin with
    // the preset.
    if (!m_bKeepOpen && m_lstNames.size() < 2)
        accept();
}

int CDlgSelectItem::exec()
{
    OnInitDialog();
    // QDialog::exec() would reset the result and show the window.
    if (result() == QDialog::Accepted)
        return result();
    return QDialog::exec();
}

void CDlgSelectItem::copySelection()
{
    const auto selected = m_list->selectedItems();
    m_strSelected = selected.isEmpty() ? std::string() : selected.front()->text().toStdString();
}

void CDlgSelectItem::accept()
{
    if (!m_list->selectedItems().isEmpty())
        copySelection();
    QDialog::accept();
}

void CDlgSelectItem::addNewRoutine()
{
    CInputDlg input;
    input.m_strCaption = newRoutineCaption;
    input.m_strPrompt = newRoutinePrompt;
    input.m_strValue = m_strNewRoutine;
    if (input.DoModal() != IDOK)
        return;
    auto* item = new QListWidgetItem(QString::fromStdString(input.m_strValue));
    m_list->addItem(item);
    // Selected by item, as sorting decides its row; the selection change then copies the name into
    // m_strSelected, and OK is still needed to end the dialog.
    m_list->setCurrentItem(item);
}

} // namespace kelvane
