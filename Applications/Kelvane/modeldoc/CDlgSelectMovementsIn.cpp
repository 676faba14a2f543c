/*
 * Shows modules and routines as a list with check boxes and returns the names that were ticked.
 * Names are sorted for display, so the state is held by row, with maps from input position to row
 * and from a routine's row to its module's row. Ticks are mirrored in m_ticked and in running
 * counts per module and for the whole list, which have to agree with the check states shown.
 * OnInitDialog builds this state before the list is filled, and accept reads the result back from
 * the list.
 */
#include "Applications/Kelvane/modeldoc/CDlgSelectMovementsIn.h"

#include "Applications/Kelvane/modeldoc/CompareNatural.h"
#include "Applications/Kelvane/modeldoc/MovementEntry.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>
#include <string_view>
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
    // Sorted once when filled: a list that keeps itself sorted moves its items about on every tick.
    m_list->setSortingEnabled(false);
    // Every entry is one line of text; the list then lays out a hundred thousand of them without measuring each.
    m_list->setUniformItemSizes(true);
    m_all->setObjectName("1224");
    // clicked comes from the user and not from setChecked, so the setChecked calls in this class
    // do not set off checkAll.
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
    // The steps build on each other: rows first, then ticks by row, then module counts, then the
    // widget. The names are moved out, so another exec needs them set again.
    const std::vector<std::string> names = std::exchange(m_lstNames, {});
    placeEntries(names);
    tickPreselected(names);
    followModules();
    fillList(names);
    m_all->setChecked(m_tickedCount == m_list->count());
}

int CDlgSelectMovementsIn::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CDlgSelectMovementsIn::placeEntries(const std::vector<std::string>& names)
{
    // order maps rows to input positions and m_rowOfName is its inverse: an order of 2, 0, 1 gives
    // rows 1, 2, 0. Names that compare equal keep their input order.
    std::vector<int> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&names](int left, int right) { return CompareNatural(names[left], names[right]) < 0; });
    m_rowOfName.assign(names.size(), 0);
    for (std::size_t row = 0; row < order.size(); ++row)
        m_rowOfName[order[row]] = static_cast<int>(row);
    m_moduleRow.assign(names.size(), -1);
    m_modules.clear();
    int moduleRow = -1;
    // This walks the input order, not the sorted one, because a routine belongs to the last module
    // named before it. Routines ahead of the first module keep -1, and a module without routines
    // gets no entry in m_modules.
    for (std::size_t index = 0; index < names.size(); ++index) {
        const int row = m_rowOfName[index];
        if (MovementEntry::IsModule(names[index])) {
            moduleRow = row;
        } else if (MovementEntry::IsRoutine(names[index]) && moduleRow >= 0) {
            m_moduleRow[row] = moduleRow;
            m_modules[moduleRow].rows.push_back(row);
        }
    }
}

void CDlgSelectMovementsIn::tickPreselected(const std::vector<std::string>& names)
{
    m_ticked.assign(names.size(), m_bAllMovements ? 1 : 0);
    // The keys are views into names, which therefore has to outlive the map. A name that occurs
    // twice has both its rows ticked.
    std::unordered_multimap<std::string_view, int> rowsOfName;
    for (std::size_t index = 0; index < names.size(); ++index)
        rowsOfName.emplace(names[index], m_rowOfName[index]);
    for (const std::string& checked : std::exchange(m_lstChecked, {})) {
        const auto [first, last] = rowsOfName.equal_range(checked);
        for (auto found = first; found != last; ++found)
            m_ticked[found->second] = 1;
    }
}

void CDlgSelectMovementsIn::followModules()
{
    // A ticked module first ticks its routines; after that a module is ticked exactly when all its
    // routines are. With 2 of 3 ticked its row becomes 0, with 3 of 3 it becomes 1.
    for (auto& [moduleRow, module] : m_modules) {
        if (m_ticked[moduleRow]) {
            for (int row : module.rows)
                m_ticked[row] = 1;
        }
        module.ticked = static_cast<int>(std::count_if(module.rows.begin(), module.rows.end(),
                                                       [this](int row) { return m_ticked[row] != 0; }));
        m_ticked[moduleRow] = module.ticked == static_cast<int>(module.rows.size()) ? 1 : 0;
    }
    m_tickedCount = static_cast<int>(std::count(m_ticked.begin(), m_ticked.end(), 1));
}

void CDlgSelectMovementsIn::fillList(const std::vector<std::string>& names)
{
    std::vector<const std::string*> nameOfRow(names.size());
    for (std::size_t index = 0; index < names.size(); ++index)
        nameOfRow[m_rowOfName[index]] = &names[index];
    QStringList texts;
    texts.reserve(static_cast<int>(names.size()));
    for (const std::string* name : nameOfRow)
        texts.append(QString::fromStdString(*name));
    // Without the blocker, setCheckState would call itemChanged row by row, although m_ticked
    // already holds the final state.
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    m_list->addItems(texts);
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem* item = m_list->item(row);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(checkState(m_ticked[row] != 0));
    }
}

void CDlgSelectMovementsIn::checkAll(bool checked)
{
    {
        const QSignalBlocker blocker(m_list);
        for (int row = 0; row < m_list->count(); ++row)
            m_list->item(row)->setCheckState(checkState(checked));
    }
    m_ticked.assign(m_ticked.size(), checked ? 1 : 0);
    for (auto& [moduleRow, module] : m_modules)
        module.ticked = checked ? static_cast<int>(module.rows.size()) : 0;
    m_tickedCount = checked ? m_list->count() : 0;
}

// A tick is followed from its module to the module's routines, or from a routine to its module, and counted:
// no tick looks at the whole list.
void CDlgSelectMovementsIn::itemChanged(QListWidgetItem* item)
{
    const int row = m_list->row(item);
    const bool ticked = item->checkState() == Qt::Checked;
    // The signal also comes for changes other than a tick, and counting a row whose state is
    // unchanged would put the totals wrong.
    if (row < 0 || row >= static_cast<int>(m_ticked.size()) || (m_ticked[row] != 0) == ticked)
        return;
    // Recording comes before the m_following test, so ticks made by the code below are counted too
    // but set off no further ones.
    record(row, ticked);
    if (m_following)
        return;
    // Without the flag, unticking one of 3 routines would untick the module, and that in turn
    // would untick the other 2.
    m_following = true;
    if (const auto module = m_modules.find(row); module != m_modules.end()) {
        for (int routine : module->second.rows)
            setTicked(routine, ticked);
    } else if (m_moduleRow[row] >= 0) {
        const ModuleRoutines& module = m_modules.at(m_moduleRow[row]);
        setTicked(m_moduleRow[row], module.ticked == static_cast<int>(module.rows.size()));
    }
    m_following = false;
    m_all->setChecked(m_tickedCount == m_list->count());
}

// Call this only for a real change, since the counts move by one each time. A module's own row has
// -1 in m_moduleRow, so it changes just the total.
void CDlgSelectMovementsIn::record(int row, bool ticked)
{
    m_ticked[row] = ticked ? 1 : 0;
    m_tickedCount += ticked ? 1 : -1;
    if (m_moduleRow[row] >= 0)
        m_modules.at(m_moduleRow[row]).ticked += ticked ? 1 : -1;
}

void CDlgSelectMovementsIn::setTicked(int row, bool ticked)
{
    m_list->item(row)->setCheckState(checkState(ticked));
}

void CDlgSelectMovementsIn::accept()
{
    // tickPreselected emptied m_lstChecked, so it now takes just the ticked names, in display
    // order.
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->checkState() == Qt::Checked)
            m_lstChecked.push_back(m_list->item(row)->text().toStdString());
    }
    m_bAllMovements = m_all->isChecked() ? 1 : 0;
    QDialog::accept();
}

} // namespace kelvane
