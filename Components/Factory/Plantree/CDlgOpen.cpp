/*
 * Lets the user choose a robot and one of its styles, brushes or colour changes, and delivers the
 * choice as a string of fields joined by "|". The mode and the current robot together decide which
 * file the list is read from, so a change of either fills it again. Accepting checks the choice,
 * builds the string, stores its fields in the registry and only then closes the dialog. The
 * constructor fills the tree before it restores the stored choice, because restoring selects items
 * that must already be there.
 */
#include "Components/Factory/Plantree/CDlgOpen.h"

#include "Components/Factory/Plantree/ListBoxSearch.h"
#include "Components/Factory/Plantree/PlantreeDocument.h"
#include "Components/Utility/Sepscan/SepscanInterfaces.h"
#include "Components/Utility/TorvoIndexFile/TorvoIndexFileInterfaces.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Files/CaseInsensitiveLookup.h"
#include "Platform/Text/VisibleText.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/Language/ModuleLanguage.h"
#include "Shared/Registry/CRegistry.h"
#include "Shared/TokenString/CTokenString.h"
#include "Shared/Trace/TraceMessage.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <array>
#include <filesystem>
#include <vector>

namespace torvoplantree {

using namespace TORVOPLANTREELib;

namespace {

// Where a robot item keeps its folder, ending with "/".
constexpr int robotFolderRole = Qt::UserRole;
// Where an entry keeps its name as the table holds it: the list shows it with its control characters escaped.
constexpr int entryNameRole = Qt::UserRole;

// The trace's error type.
constexpr LONG traceError = 2;
// Columns of a colour-change index row: the name, the fill and the cleaning program.
constexpr LONG nameColumn = 1;
constexpr LONG fillColumn = 2;
// The least number of columns an index must have; FillUpColorChanges lists nothing from a narrower
// one.
constexpr LONG indexColumns = 4;

// In the order of the fields in m_strOpenStruct. SaveLastChoice pairs them by position, so
// changing the order here would store fields under the wrong values.
constexpr std::array<const char*, 5> lastChoiceValues = {"LastStation", "LastRobot", "LastType", "LastName",
                                                         "LastOption"};

QString text(const char* source)
{
    return QString::fromStdString(QorLanguage::ModuleLanguage::Text("Plantree", source));
}

// A failed result and an exception both give a null pointer, so callers have just the pointer to
// test.
template <typename Interface>
com::ComPtr<Interface> newObject(const char16_t* progId)
{
    com::ComPtr<Interface> object;
    try {
        if (FAILED(com::InstanceCreation::create(progId, object)))
            object = {};
    } catch (...) {
        object = {};
    }
    return object;
}

// Serves the table and the index alike. The column comes before the row, and a cell that cannot be
// read counts as empty.
std::string cell(auto& table, LONG column, LONG row)
{
    BSTR value;
    return SUCCEEDED(table.Get(column, row, &value)) ? value.toUtf8() : std::string();
}

// The path of the robot folder's file, found in any letter case; empty when there is no such file.
std::string existingFile(const std::string& robotFolder, const char* relative)
{
    // The folder has to end with "/", since the relative path is appended directly:
    // "/plant/S1/R1/" and "Mappings/Brushes.csv".
    const std::filesystem::path file = platform::CaseInsensitiveLookup::resolve(robotFolder + relative);
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) ? file.string() : std::string();
}

// An empty folder stays empty here and does not become "/", so that it can still be recognised as
// missing.
std::string withSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// The list sorts once, after the last insertion, instead of at each (tables may hold many rows).
void addEntries(QListWidget& list, const std::vector<std::string>& names)
{
    list.setSortingEnabled(false);
    for (const std::string& name : names) {
        auto* item = new QListWidgetItem(QString::fromStdString(platform::VisibleText::of(name)));
        item->setData(entryNameRole, QString::fromStdString(name));
        list.addItem(item);
    }
    list.setSortingEnabled(true);
    // Sorting goes by the displayed text, that is the escaped form, not by the name kept under
    // entryNameRole.
    list.sortItems();
}

std::string entryName(const QListWidgetItem& item)
{
    return item.data(entryNameRole).toString().toStdString();
}

// Saving and restoring both open the key here, so they cannot drift apart.
kvshared::CRegistry<std::string> lastChoice()
{
    kvshared::CRegistry<std::string> registry;
    registry.Open(HKEY_LOCAL_MACHINE, CDlgOpen::lastChoiceKey);
    return registry;
}

} // namespace

CDlgOpen::CDlgOpen(IPlantree* plantree, PlantreeWalk walk, QWidget* owner)
    : QDialog(owner), m_pPlantree(plantree), m_walk(std::move(walk)), m_tree(new QTreeWidget(this)), m_modes(new QButtonGroup(this)),
      m_label(new QLabel(this)), m_entries(new QListWidget(this)), m_colorChanges(new QListWidget(this)),
      m_fill(new QRadioButton(text("Fill"), this)), m_clean(new QRadioButton(text("Clean"), this))
{
    setObjectName("CDlgOpen");
    setWindowTitle(text("Factory Open"));
    m_tree->setObjectName("tree");
    m_tree->setHeaderHidden(true);
    m_label->setObjectName("label");
    m_entries->setObjectName("entries");
    m_entries->setSortingEnabled(true);
    m_colorChanges->setObjectName("colorChanges");
    m_colorChanges->setSortingEnabled(true);
    m_fill->setObjectName("fill");
    m_clean->setObjectName("clean");

    auto* modeButtons = new QHBoxLayout;
    const char* const modeNames[] = {"Styles", "Brushes", "Color Changes"};
    const char* const modeObjects[] = {"stylesButton", "brushesButton", "colorChangesButton"};
    // The mode is at once the index into both arrays and the id of the button, so the modes have
    // to stay consecutive and in this order.
    for (int mode = styles; mode <= colorChanges; ++mode) {
        auto* button = new QPushButton(text(modeNames[mode]), this);
        button->setObjectName(modeObjects[mode]);
        button->setCheckable(true);
        m_modes->addButton(button, mode);
        modeButtons->addWidget(button);
    }
    modeButtons->addStretch();
    auto* options = new QHBoxLayout;
    options->addWidget(m_fill);
    options->addWidget(m_clean);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(text("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName("ok");
    ok->setDefault(true);
    buttons->addButton(text("Cancel"), QDialogButtonBox::RejectRole)->setObjectName("cancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(text("Select Robot:"), this), 0, 0);
    layout->addWidget(m_tree, 1, 0, 4, 1);
    layout->addLayout(modeButtons, 0, 1);
    layout->addWidget(m_label, 1, 1);
    layout->addWidget(m_entries, 2, 1);
    layout->addWidget(m_colorChanges, 3, 1);
    layout->addLayout(options, 4, 1);
    layout->addWidget(buttons, 5, 0, 1, 2);
    resize(640, 500);

    // The tree is still empty here, so this only clears the list and sets up the controls. The
    // signals are connected after the tree is filled, so that building it does not read any
    // robot's table.
    SetMode(styles);
    FillUpTree();
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { FillList(); });
    connect(m_modes, &QButtonGroup::idClicked, this, [this](int mode) {
        // Only a click presets Fill. RestoreLastChoice calls SetMode directly and chooses between
        // Fill and Clean itself.
        if (mode == colorChanges)
            m_fill->setChecked(true);
        SetMode(mode);
    });
    // A double click goes through accept() and so through the same checks as the OK button.
    connect(m_entries, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    connect(m_colorChanges, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    RestoreLastChoice();
}

void CDlgOpen::FillUpTree()
{
    m_tree->clear();
    BSTR factoryName;
    // The tree stays empty without a Plantree object or a factory name; no robot can be chosen
    // then, and accept() refuses.
    if (!m_pPlantree || FAILED(m_pPlantree->GetFactoryName(&factoryName)))
        return;
    QTreeWidgetItem* factory = FactoryTreeImages::AddItem(*m_tree, nullptr, factoryName.toUtf8(),
                                                          FactoryTreeImages::factory);
    for (const PlantreeWalk::NamedFolder& station : m_walk.Stations()) {
        QTreeWidgetItem* stationItem =
            FactoryTreeImages::AddItem(*m_tree, factory, station.name, FactoryTreeImages::station);
        for (const PlantreeWalk::NamedFolder& robot : PlantreeWalk::Robots(withSeparator(station.folder))) {
            const std::string folder = withSeparator(robot.folder);
            QTreeWidgetItem* robotItem =
                FactoryTreeImages::AddItem(*m_tree, stationItem, robot.name, RobotImage(folder));
            // Only robots get a folder. It is kept with its "/" because existingFile appends to it
            // directly and SelectRobot compares it as text in this form.
            robotItem->setData(0, robotFolderRole, QString::fromStdString(folder));
        }
    }
    m_tree->expandAll();
}

// "SideMachine" must be the whole type, while "TopMachine" may stand anywhere in it:
// "LeftTopMachine" also gives the top machine image. Other types and an empty folder give the
// plain robot.
FactoryTreeImages::Image CDlgOpen::RobotImage(const std::string& robotFolder)
{
    if (robotFolder.empty())
        return FactoryTreeImages::robot;
    const std::string type = PlantreeDocument().NodeOfFileIn(robotFolder, "Robot.xml", "Robot\\Type");
    if (type == "SideMachine")
        return FactoryTreeImages::sideMachine;
    if (type.find("TopMachine") != std::string::npos)
        return FactoryTreeImages::topMachine;
    return FactoryTreeImages::robot;
}

void CDlgOpen::SetMode(int mode)
{
    // Set first, because FillList and ShowMode both read it.
    m_nMode = mode;
    FillList();
    ShowMode();
}

void CDlgOpen::ShowMode()
{
    // Done in code as well as by the click, so that the buttons also follow a restored mode. The
    // group is exclusive, so the other buttons are released.
    m_modes->button(m_nMode)->setChecked(true);
    m_label->setText(text(m_nMode == styles ? "Style" : "Color") + ":");
    const bool colourChange = m_nMode == colorChanges;
    m_entries->setVisible(!colourChange);
    m_colorChanges->setVisible(colourChange);
    m_fill->setVisible(colourChange);
    m_clean->setVisible(colourChange);
}

// Styles and brushes share one list and differ only in the table file; the method name passed
// along is used for the trace alone.
void CDlgOpen::FillList()
{
    switch (m_nMode) {
    case styles: FillUpTable("Mappings/Movements.csv", "FillUpStyles"); break;
    case brushes: FillUpTable("Mappings/Brushes.csv", "FillUpBrushes"); break;
    default: FillUpColorChanges(); break;
    }
}

void CDlgOpen::FillUpTable(const char* tableFile, const char* method)
{
    // Cleared ahead of the first return, so that a robot without a table does not show the entries
    // of the robot before it.
    m_entries->clear();
    const std::string folder = RobotFolder();
    const std::string file = folder.empty() ? std::string() : existingFile(folder, tableFile);
    if (file.empty())
        return;
    com::ComPtr<SEPSCANLib::ISepscan> table = newObject<SEPSCANLib::ISepscan>(SEPSCANLib::progId);
    if (!table)
        return;
    if (table->Open(BSTR::fromUtf8(file)) != S_OK) {
        kvshared::TraceMessage(traceError, "CDlgOpen::%s(CListBox *pListBox): Error opening CSV file [%s]", method,
                               file.c_str());
        return;
    }
    LONG nameColumnIndex = -1;
    LONG rows = 0;
    // The column is found by its heading in row 0 and may stand anywhere in the table. The index
    // starts at -1, so a call that succeeds without setting it is caught too.
    if (FAILED(table->FindInRow(0, BSTR(u"Name"), VARIANT_FALSE, &nameColumnIndex)) || nameColumnIndex < 0 ||
        FAILED(table->GetRows(&rows)))
        return;
    std::vector<std::string> names;
    // Row 0 holds the headings: with rows = 4, rows 1 to 3 are listed.
    for (LONG row = 1; row < rows; ++row)
        names.push_back(cell(*table, nameColumnIndex, row));
    addEntries(*m_entries, names);
}

void CDlgOpen::FillUpColorChanges()
{
    m_colorChanges->clear();
    const std::string folder = RobotFolder();
    const std::string file = folder.empty() ? std::string() : existingFile(folder, "Controller/Index/A1cc.ndx");
    if (file.empty())
        return;
    com::ComPtr<TORVOINDEXFILELib::IIndexFile> index =
        newObject<TORVOINDEXFILELib::IIndexFile>(TORVOINDEXFILELib::progId);
    LONG columns = 0;
    LONG rows = 0;
    // The order matters: the index is used only after it was created and opened. A file with 3
    // columns is refused before its rows are counted.
    if (!index || index->Open(BSTR::fromUtf8(file)) != S_OK || FAILED(index->GetColumns(&columns)) ||
        columns < indexColumns || FAILED(index->GetRows(&rows)))
        return;
    std::vector<std::string> names;
    for (LONG row = 0; row < rows; ++row) {
        // Row 0 is an entry here, unlike in the tables. A row is left out when its fill cell is
        // empty, which includes a cell that could not be read.
        if (!cell(*index, fillColumn, row).empty())
            names.push_back(cell(*index, nameColumn, row));
    }
    addEntries(*m_colorChanges, names);
}

// A robot is recognised by having a parent and a grandparent; the factory, a station or no current
// item gives null.
const QTreeWidgetItem* CDlgOpen::SelectedRobot() const
{
    const QTreeWidgetItem* item = m_tree->currentItem();
    return item && item->parent() && item->parent()->parent() ? item : nullptr;
}

// Empty when no robot is current; the fill methods take that as having no file to read.
std::string CDlgOpen::RobotFolder() const
{
    const QTreeWidgetItem* robot = SelectedRobot();
    return robot ? robot->data(0, robotFolderRole).toString().toStdString() : std::string();
}

// Has to use the same condition as ShowMode, or accept() would read the selection of the hidden
// list.
QListWidget* CDlgOpen::VisibleList() const
{
    return m_nMode == colorChanges ? m_colorChanges : m_entries;
}

// A name holding the separator would be split into other fields of the string, and the main program would
// open another robot's file or none: such a choice is refused.
void CDlgOpen::accept()
{
    const QTreeWidgetItem* robot = SelectedRobot();
    const QList<QListWidgetItem*> selected = VisibleList()->selectedItems();
    // The dialog simply stays open until both a robot and an entry are selected.
    if (!robot || selected.isEmpty())
        return;
    // Indexed by the mode. RestoreLastChoice compares the stored type with the same words, so both
    // places must change together.
    static const char* const kinds[] = {"Movement", "Brushes", "ColorChange"};
    // The string carries names and no folder, so the choice is accepted only if the walk finds a
    // station name and a robot name that lead back to this folder.
    const std::optional<std::pair<std::string, std::string>> names = m_walk.NamesLeadingTo(RobotFolder());
    if (!names) {
        platform::PromptService::current().messageBox(
            text("This robot cannot be told apart from another one of its name: give its station or the robot a "
                 "name of its own.")
                .toStdString(),
            windowTitle().toStdString(), MB_OK | MB_ICONWARNING);
        return;
    }
    const std::string fields[] = {names->first, names->second, entryName(*selected.first())};
    for (const std::string& field : fields) {
        if (field.find('|') != std::string::npos) {
            platform::PromptService::current().beep();
            return;
        }
    }
    // Brushes give for example "S1|R1|Brushes|Red"; a colour change has a fifth field, as in
    // "S1|R1|ColorChange|Red|Load".
    m_strOpenStruct = fields[0] + "|" + fields[1] + "|" + kinds[m_nMode] + "|" + fields[2];
    if (m_nMode == colorChanges)
        m_strOpenStruct += m_fill->isChecked() ? "|Load" : "|Clean";
    // Reached only by an accepted choice; a cancel leaves the stored one as it was.
    SaveLastChoice();
    QDialog::accept();
}

// Splits the string again and stores the fields by position. Styles and brushes have only four, so
// LastOption then gets what NextToken gives at the end; it is read back for colour changes only.
void CDlgOpen::SaveLastChoice() const
{
    const kvshared::CRegistry<std::string> registry = lastChoice();
    kvshared::CTokenString<char> fields(m_strOpenStruct, '|');
    for (const char* value : lastChoiceValues)
        registry.SetValue(value, fields.NextToken());
}

void CDlgOpen::RestoreLastChoice()
{
    const kvshared::CRegistry<std::string> registry = lastChoice();
    const std::string station = registry.GetValue("LastStation");
    const std::string robot = station.empty() ? std::string() : registry.GetValue("LastRobot");
    // When the stored robot is no longer found, the dialog keeps the state the constructor gave
    // it, in the styles mode.
    if (robot.empty() || !SelectRobot(station, robot))
        return;
    const QString type = QString::fromStdString(registry.GetValue("LastType"));
    // The robot is current by now, so SetMode fills the list from that robot's file. The letter
    // case of the stored type does not matter.
    if (type.compare("Movement", Qt::CaseInsensitive) == 0) {
        SetMode(styles);
    } else if (type.compare("Brushes", Qt::CaseInsensitive) == 0) {
        SetMode(brushes);
    } else if (type.compare("ColorChange", Qt::CaseInsensitive) == 0) {
        SetMode(colorChanges);
        // Whatever is not "Clean", a missing option included, selects Fill.
        const QString option = QString::fromStdString(registry.GetValue("LastOption"));
        (option.compare("Clean", Qt::CaseInsensitive) == 0 ? m_clean : m_fill)->setChecked(true);
    } else {
        return;
    }
    // Asked only after the mode is set, as the mode decides which list this is.
    QListWidget* list = VisibleList();
    QStringList items;
    // Collects the real names, not the escaped texts, in the order of the rows, so that the index
    // found below is also the row to select.
    for (int row = 0; row < list->count(); ++row)
        items << QString::fromStdString(entryName(*list->item(row)));
    const QString name = QString::fromStdString(registry.GetValue("LastName"));
    const int found = ListBoxSearch::FindExactThenPrefix(items, name);
    // Without a match no row is selected, and OK does nothing until the user picks an entry.
    if (found >= 0)
        list->setCurrentRow(found);
}

// By the folder the names lead to, so that a robot chosen through its folder's name is found again.
bool CDlgOpen::SelectRobot(const std::string& station, const std::string& robot)
{
    const std::optional<std::string> folder = m_walk.RobotFolder(station, robot);
    if (!folder)
        return false;
    // Brought into the form FillUpTree stored, with "/" at the end, because the folders are
    // compared as text.
    const QString wanted = QString::fromStdString(withSeparator(*folder));
    for (QTreeWidgetItemIterator item(m_tree); *item; ++item) {
        // The iterator passes through all levels; the test for a grandparent skips the factory and
        // the stations.
        const bool isRobot = (*item)->parent() && (*item)->parent()->parent();
        if (isRobot && (*item)->data(0, robotFolderRole).toString() == wanted) {
            // Also emits currentItemChanged, through which the list is filled for this robot.
            m_tree->setCurrentItem(*item);
            return true;
        }
    }
    return false;
}

} // namespace torvoplantree
