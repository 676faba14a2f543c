/*
 * Edits a private copy of the signal list through three groups of controls: the list itself, the
 * fields of the selected signal and its interlock group boxes. Handlers first take the list's
 * current row into m_selection through readSelection(), then change m_signals. Changes of order or
 * length end in refresh(), which refills the list and calls showCurrent() for the fields. While
 * these two fill controls, m_showing is set, so the change signals they cause are not taken for
 * user input.
 */
#include "Components/Process/TorvoColorChangeConfig/CDlgIOConfiguration.h"

#include "Components/Process/TorvoColorChangeConfig/CDlgAddSignal.h"
#include "Components/Process/TorvoColorChangeConfig/ConfigFileFormat.h"
#include "Components/Process/TorvoColorChangeConfig/DialogText.h"

#include "Platform/Text/NumberText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace torvocolorchangeconfig {

namespace {

QString ioConfigurationText(const char* source)
{
    return DialogText::text("CDlgIOConfiguration", source);
}

QPushButton* button(QWidget* parent, const char* name, const char* label)
{
    auto* pushButton = new QPushButton(ioConfigurationText(label), parent);
    pushButton->setObjectName(name);
    // Push buttons inside a QDialog are auto-default unless told otherwise, and a focused one
    // would then take the Enter key. Turning it off leaves Enter to OK.
    pushButton->setAutoDefault(false);
    return pushButton;
}

} // namespace

CDlgIOConfiguration::CDlgIOConfiguration(const SignalList& signalList) : m_signals(signalList)
{
    setObjectName("IOConfiguration");
    setWindowTitle(ioConfigurationText("IO Configuration"));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(ioConfigurationText("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(ioConfigurationText("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* fields = new QVBoxLayout;
    fields->addWidget(makeSignalPart());
    fields->addWidget(makeGroupPart());
    auto* columns = new QHBoxLayout;
    columns->addWidget(makeListPart());
    columns->addLayout(fields);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);
    // Comes last because it fills controls that the three make functions create; before them the
    // pointers are still null.
    refresh();
}

QWidget* CDlgIOConfiguration::makeListPart()
{
    auto* part = new QWidget(this);
    m_list = new QListWidget(part);
    m_list->setObjectName("IOList");
    // Also emitted when the program clears the list or sets the row, which is why
    // onSelectionChanged() looks at m_showing.
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { onSelectionChanged(); });
    QPushButton* up = button(part, "Up", "Up");
    QPushButton* down = button(part, "Down", "Down");
    up->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    down->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    connect(up, &QPushButton::clicked, this, [this] { onMove(-1); });
    connect(down, &QPushButton::clicked, this, [this] { onMove(1); });
    auto* moves = new QHBoxLayout;
    moves->addWidget(up);
    moves->addWidget(down);
    auto* layout = new QVBoxLayout(part);
    layout->addWidget(new QLabel(ioConfigurationText("IO List:"), part));
    layout->addWidget(m_list);
    layout->addLayout(moves);
    return part;
}

QWidget* CDlgIOConfiguration::makeSignalPart()
{
    auto* part = new QGroupBox(ioConfigurationText("Output:"), this);
    m_nameEdit = new QLineEdit(part);
    m_nameEdit->setObjectName("Name");
    m_nameEdit->setReadOnly(true);
    m_typeList = new QComboBox(part);
    m_typeList->setObjectName("Type");
    DialogText::fillTypes(*m_typeList);
    connect(m_typeList, QOverload<int>::of(&QComboBox::activated), this, [this] { onTypeChosen(); });
    m_aliasEdit = new QLineEdit(part);
    m_aliasEdit->setObjectName("Alias");
    // textChanged is emitted for setText() as well as for typing. Without the m_showing check in
    // the handler, showing a signal would write its alias back into the list.
    connect(m_aliasEdit, &QLineEdit::textChanged, this, [this] { onAliasChanged(); });
    QPushButton* add = button(part, "Add", "Add...");
    QPushButton* remove = button(part, "Delete", "Delete");
    connect(add, &QPushButton::clicked, this, [this] { onAdd(); });
    connect(remove, &QPushButton::clicked, this, [this] { onDelete(); });
    auto* layout = new QFormLayout(part);
    layout->addRow(ioConfigurationText("Name:"), m_nameEdit);
    layout->addRow(ioConfigurationText("Type:"), m_typeList);
    layout->addRow(ioConfigurationText("Alias:"), m_aliasEdit);
    auto* actions = new QHBoxLayout;
    actions->addWidget(add);
    actions->addWidget(remove);
    layout->addRow(actions);
    return part;
}

QWidget* CDlgIOConfiguration::makeGroupPart()
{
    auto* part = new QGroupBox(ioConfigurationText("Interlock Groups:"), this);
    auto* layout = new QGridLayout(part);
    for (int group = 0; group < groupCount; ++group) {
        const QString number = QString::number(group + 1);
        auto* box = new QCheckBox(part);
        box->setObjectName("Group" + number);
        // clicked comes from the user and not from setChecked(), so onGroupClicked() needs no
        // m_showing check.
        connect(box, &QCheckBox::clicked, this, [this] { onGroupClicked(); });
        m_groups[group] = box;
        layout->addWidget(new QLabel(number, part), 0, group, Qt::AlignHCenter);
        layout->addWidget(box, 1, group, Qt::AlignHCenter);
    }
    return part;
}

// Rebuilds the list widget from m_signals and restores the row in m_selection, so a caller sets
// m_selection first. Clearing and refilling moves the widget's current row; with m_showing set,
// those moves do not reach m_selection.
void CDlgIOConfiguration::refresh()
{
    m_showing = true;
    m_list->clear();
    for (const std::u16string& name : m_signals.names())
        m_list->addItem(DialogText::toQString(name));
    if (m_selection != -1)
        m_list->setCurrentRow(m_selection);
    m_showing = false;
    // Called directly because the row change made above was ignored while m_showing was set.
    showCurrent();
}

// A selection of -1 clears the fields; one past the list shows nothing.
void CDlgIOConfiguration::showCurrent()
{
    if (m_selection >= m_signals.count())
        return;
    const bool valid = m_selection >= 0;
    m_showing = true;
    m_nameEdit->setText(valid ? DialogText::toQString(m_signals.name(m_selection)) : QString());
    if (!valid) {
        m_typeList->setCurrentIndex(-1);
    } else {
        // Finds the first item that begins with the stored type, without regard to case: "do" or
        // "D" selects "DO". The stored text itself stays as read until the user chooses a type.
        const int item = m_typeList->findText(DialogText::toQString(m_signals.type(m_selection)),
                                              Qt::MatchStartsWith);
        if (item >= 0)
            m_typeList->setCurrentIndex(item);
    }
    m_aliasEdit->setText(valid ? DialogText::toQString(m_signals.alias(m_selection)) : QString());
    // Bit 0 is group 1, so a mask of "5" checks boxes 1 and 3. Text that is no number counts as 0
    // and checks none, while "99999999999" is limited to 2147483647 and checks all sixteen.
    const std::int32_t mask = valid ? ConfigFileFormat::maskValue(m_signals.mask(m_selection)) : 0;
    for (int group = 0; group < groupCount; ++group)
        m_groups[group]->setChecked((mask >> group) & 1);
    m_showing = false;
}

// Takes the widget's current row as the selection. When no valid row is current it answers false
// and leaves m_selection alone, so handlers must stop there instead of using an index that may not
// exist.
bool CDlgIOConfiguration::readSelection()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_signals.count())
        return false;
    m_selection = row;
    return true;
}

void CDlgIOConfiguration::onSelectionChanged()
{
    if (!m_showing && readSelection())
        showCurrent();
}

void CDlgIOConfiguration::onTypeChosen()
{
    if (m_showing || !readSelection() || m_typeList->currentText().isEmpty())
        return;
    m_signals.setType(m_selection, DialogText::fromQString(m_typeList->currentText()));
}

void CDlgIOConfiguration::onAliasChanged()
{
    if (!m_showing && readSelection())
        m_signals.setAlias(m_selection, DialogText::fromQString(m_aliasEdit->text()));
}

void CDlgIOConfiguration::onGroupClicked()
{
    if (!readSelection())
        return;
    // The mask is built afresh from the sixteen boxes: 1 and 2 checked give 1 | 2, stored as "3".
    // A text such as "abc" therefore stays in the signal until the first click on a box replaces
    // it.
    long mask = 0;
    for (int group = 0; group < groupCount; ++group) {
        if (m_groups[group]->isChecked())
            mask |= 1L << group;
    }
    const std::string digits = platform::NumberText::format("%li", mask);
    // The digits are plain ASCII, so each char widens to one UTF-16 unit.
    m_signals.setMask(m_selection, std::u16string(digits.begin(), digits.end()));
}

void CDlgIOConfiguration::onAdd()
{
    CDlgAddSignal dialog;
    // OK with an empty name counts as Cancel, without a message.
    if (dialog.exec() != QDialog::Accepted || dialog.name().empty())
        return;
    // The lookup ignores case, so "v1" is refused when "V1" is already in the list.
    if (m_signals.find(dialog.name()) >= 0) {
        // The translated text carries a printf-style %s, which QString::arg() would not fill; it
        // is replaced as plain text.
        const std::string format = ioConfigurationText("Object '%s' already exists.").toStdString();
        const QString name = DialogText::toQString(dialog.name());
        DialogText::showError(QString::fromStdString(format).replace("%s", name).toStdString());
        return;
    }
    // Alias equal to the name and mask "0", in no group, are the same defaults readRecord() gives
    // to missing fields.
    m_signals.append({dialog.name(), dialog.type(), dialog.name(), u"0"});
    m_selection = m_signals.count() - 1;
    refresh();
}

void CDlgIOConfiguration::onDelete()
{
    if (!readSelection())
        return;
    // Afterwards the signal above the deleted one is selected: deleting index 2 selects 1.
    // Deleting index 0 keeps 0, now the signal that came second, and an emptied list gives -1,
    // which makes showCurrent() clear the fields.
    m_signals.remove(m_selection);
    if (m_signals.empty())
        m_selection = -1;
    else if (m_selection > 0)
        --m_selection;
    refresh();
}

void CDlgIOConfiguration::onMove(int step)
{
    if (!readSelection())
        return;
    const int other = m_selection + step;
    if (other < 0 || other >= m_signals.count())
        return;
    m_signals.swap(m_selection, other);
    // The selection follows the moved signal, so repeated clicks on Up or Down carry the same one
    // further. At either end of the list the check above makes the click do nothing.
    m_selection = other;
    refresh();
}

void CDlgIOConfiguration::accept()
{
    // The alias field accepts free text and stores it at once, so this is where a comma or "]" in
    // it is caught. The search stops at the first such signal and selects it before the message
    // appears, so the user sees which one is meant.
    for (int index = 0; index < m_signals.count(); ++index) {
        if (!ConfigFileFormat::canBeWritten(m_signals.name(index)) ||
            !ConfigFileFormat::canBeWritten(m_signals.alias(index))) {
            m_selection = index;
            refresh();
            DialogText::showError(ioConfigurationText(ConfigFileFormat::forbiddenCharactersText).toStdString());
            return;
        }
    }
    QDialog::accept();
}

} // namespace torvocolorchangeconfig
