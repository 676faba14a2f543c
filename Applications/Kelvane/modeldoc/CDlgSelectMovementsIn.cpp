#include "Applications/Kelvane/modeldoc/CDlgSelectMovementsIn.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <utility>

namespace kelvane {

namespace {

Qt::CheckState checkState(bool checked)
{
    return checked ? Qt::Checked : Qt::Unchecked;
}

} // namespace

CDlgSelectMovementsIn::CDlgSelectMovementsIn(QWidget* parent)
    : QDialog(parent)
    , m_prompt(new QLabel("Select movements in ..."))
    , m_list(new QListWidget)
    , m_all(new QCheckBox("All Movements"))
{
    setObjectName("219");
    setWindowTitle("Select Movements");
    m_prompt->setObjectName("1053");
    m_list->setObjectName("1137");
    m_list->setSortingEnabled(true);
    m_all->setObjectName("1224");
    connect(m_all, &QCheckBox::clicked, this, &CDlgSelectMovementsIn::checkAll);
    connect(m_list, &QListWidget::itemChanged, this, &CDlgSelectMovementsIn::itemChanged);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgSelectMovementsIn::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgSelectMovementsIn::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_list);
    layout->addWidget(m_all);
    layout->addWidget(buttons);
}

void CDlgSelectMovementsIn::OnInitDialog()
{
    if (!m_strCaption.empty())
        setWindowTitle(QString::fromStdString(m_strCaption));
    if (!m_strPrompt.empty())
        m_prompt->setText(QString::fromStdString(m_strPrompt));
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    for (const std::string& name : std::exchange(m_lstNames, {})) {
        auto* item = new QListWidgetItem(QString::fromStdString(name));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        m_list->addItem(item);
    }
    for (const std::string& checked : std::exchange(m_lstChecked, {})) {
        for (QListWidgetItem* item : m_list->findItems(QString::fromStdString(checked), Qt::MatchExactly))
            item->setCheckState(Qt::Checked);
    }
    if (m_bAllMovements)
        checkAll(true);
    m_all->setChecked(allChecked());
}

int CDlgSelectMovementsIn::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

bool CDlgSelectMovementsIn::allChecked() const
{
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->checkState() != Qt::Checked)
            return false;
    }
    return true;
}

void CDlgSelectMovementsIn::checkAll(bool checked)
{
    const QSignalBlocker blocker(m_list);
    for (int row = 0; row < m_list->count(); ++row)
        m_list->item(row)->setCheckState(checkState(checked));
}

void CDlgSelectMovementsIn::itemChanged(QListWidgetItem*)
{
    m_all->setChecked(allChecked());
}

void CDlgSelectMovementsIn::accept()
{
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->checkState() == Qt::Checked)
            m_lstChecked.push_back(m_list->item(row)->text().toStdString());
    }
    m_bAllMovements = m_all->isChecked() ? 1 : 0;
    QDialog::accept();
}

} // namespace kelvane
