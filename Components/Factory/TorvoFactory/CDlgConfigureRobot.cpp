/*
 * Lets the user edit a robot's name, library entry and controller address. The constructor builds
 * the widgets, fills the list from RobotLibraryLookup, selects the entry that was passed in and
 * then attaches the change handlers. From there a new selection reloads the definition page, and a
 * changed address field is copied to m_strIpText at once. The name and the library entry are
 * copied only in accept, so the getters are meant to be read after exec has returned Accepted.
 */
#include "Components/Factory/TorvoFactory/CDlgConfigureRobot.h"

#include "Components/Factory/TorvoFactory/DialogParts.h"
#include "Components/Factory/TorvoFactory/RobotLibraryLookup.h"

#include "Shared/FactoryFiles/CRobotLibraryBase.h"
#include "Shared/IpAddressEdit/IpAddressEdit.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace torvofactory {

CDlgConfigureRobot::CDlgConfigureRobot(const std::string& name, const std::string& libraryName,
                                       const std::string& ipText, QWidget* owner)
    : QDialog(owner), m_name(new QLineEdit(this)), m_robots(new QListWidget(this)),
      m_ipAddress(new kvshared::IpAddressEdit(this)), m_page(new QPlainTextEdit(this)), m_strName(name),
      m_strLibraryName(libraryName), m_strIpText(ipText)
{
    setObjectName("CDlgConfigureRobot");
    setWindowTitle(DialogParts::Text("Configure Robot"));
    m_name->setObjectName("name");
    m_name->setText(QString::fromStdString(name));
    m_robots->setObjectName("robots");
    // The list sorts the entries as they are added, so a row number does not tell the position in
    // the vector from RobotNames; entries are found by their text.
    m_robots->setSortingEnabled(true);
    m_page->setObjectName("robotInfo");
    m_page->setReadOnly(true);

    auto* ftpOptions = new QGroupBox(DialogParts::Text("FTP Options:"), this);
    auto* ftpLayout = new QVBoxLayout(ftpOptions);
    ftpLayout->addWidget(new QLabel(DialogParts::Text("Robot IP Adress:"), ftpOptions));
    ftpLayout->addWidget(m_ipAddress);

    QDialogButtonBox* buttons = DialogParts::OkCancel(*this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(DialogParts::Text("Name:"), this), 0, 0);
    layout->addWidget(m_name, 1, 0);
    layout->addWidget(new QLabel(DialogParts::Text("Type:"), this), 2, 0);
    layout->addWidget(m_robots, 3, 0);
    layout->addWidget(ftpOptions, 4, 0);
    // The page spans rows 0 to 4 of the second column, beside all the fields; the buttons take row
    // 5 across both columns.
    layout->addWidget(m_page, 0, 1, 5, 1);
    layout->addWidget(buttons, 5, 0, 1, 2);
    // The definition page fills the right half.
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    resize(760, 440);

    // Without definition files the list, the address fields and the page stay as they were made.
    // IpText still returns the address passed in, until a field is changed.
    if (FillRobotList()) {
        SelectLibraryName();
        if (!m_strIpText.empty())
            m_ipAddress->SetFields(kvshared::IpAddressEdit::FieldsOf(m_strIpText));
        OnSelectionChanged();
    }
    // Attached after the first fill, which is why OnSelectionChanged is called by hand above.
    // Filling the fields thus does not rewrite m_strIpText, and an untouched address comes back
    // exactly as it was passed in.
    connect(m_robots, &QListWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
    m_ipAddress->OnChanged([this] { m_strIpText = m_ipAddress->Text(); });
}

// Takes over the entry and the name before the base class ends exec. After Cancel both members
// still hold the values given to the constructor.
void CDlgConfigureRobot::accept()
{
    m_strLibraryName = SelectedName();
    m_strName = m_name->text().toStdString();
    QDialog::accept();
}

// Files without a single readable name still count as success: the list is then empty, but the
// address is shown.
bool CDlgConfigureRobot::FillRobotList()
{
    const std::optional<std::vector<std::string>> names = RobotLibraryLookup::RobotNames();
    if (!names)
        return false;
    for (const std::string& name : *names)
        m_robots->addItem(QString::fromStdString(name));
    return true;
}

// Only the robot's own entry is selected: a prefix match or a default entry would hand another robot's type
// to a user who presses OK without looking.
void CDlgConfigureRobot::SelectLibraryName()
{
    // Clears the current row first, so an empty or unknown library name ends with nothing
    // selected.
    m_robots->setCurrentRow(-1);
    if (m_strLibraryName.empty())
        return;
    const QString wanted = QString::fromStdString(m_strLibraryName);
    for (int row = 0; row < m_robots->count(); ++row) {
        // The whole text must match, apart from case: "alpha" finds "Alpha", "Alph" does not.
        // Among equal names the first row wins.
        if (m_robots->item(row)->text().compare(wanted, Qt::CaseInsensitive) == 0) {
            m_robots->setCurrentRow(row);
            return;
        }
    }
}

// Goes from the selected name to its file and from there to the file's text. An empty result at
// either step empties the page, so no earlier robot's definition stays on show.
void CDlgConfigureRobot::OnSelectionChanged()
{
    const std::string name = SelectedName();
    const std::string file = name.empty() ? std::string() : kvshared::CRobotLibraryBase::GetXmlFromName(name);
    m_page->setPlainText(file.empty() ? QString() : kvshared::CRobotLibraryBase::DefinitionText(file));
}

std::string CDlgConfigureRobot::SelectedName() const
{
    // A QListWidget allows one selected item by default, so the first is the only one; first()
    // must not be called on an empty list.
    const QList<QListWidgetItem*> selected = m_robots->selectedItems();
    return selected.isEmpty() ? std::string() : selected.first()->text().toStdString();
}

} // namespace torvofactory
