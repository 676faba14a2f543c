/*
 * Shows the factory as a tree of three levels and turns the menu commands on its items into
 * changes of folders and XML files on the disk. Filling the tree stores each item's folder in the
 * item, and the commands read it back from there instead of searching by name. A right click first
 * makes the item current, then builds the menu for its depth; the command handlers act on the
 * current item. A command that succeeds ends by filling the tree again, which destroys the old
 * items, so no item pointer may be used after that.
 */
#include "Components/Factory/Plantree/CDlgFactoryConfiguration.h"

#include "Components/Factory/Plantree/CDlgInput.h"
#include "Components/Factory/Plantree/PlantreeDocument.h"
#include "Components/Factory/Plantree/PlantreeWalk.h"
#include "Components/Factory/TorvoFactory/TorvoFactoryInterfaces.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Files/CaseInsensitiveLookup.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/Language/ModuleLanguage.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>

namespace torvoplantree {

using namespace TORVOPLANTREELib;

namespace {

// The value StationExists takes for a yes. COM's usual VARIANT_TRUE is -1, so the two are not
// interchangeable in a test for equality.
constexpr VARIANT_BOOL stationExists = 1;

// The English text is itself the key of the lookup, so changing a literal at a call also changes
// which translation is asked for.
std::string plantreeText(const char* source)
{
    return QorLanguage::ModuleLanguage::Text("Plantree", source);
}

// Each "%s" of the text in turn replaced by the next value; the values are never read as formats.
std::string filled(const std::string& format, std::initializer_list<std::string> values)
{
    std::string result = format;
    std::size_t at = 0;
    for (const std::string& value : values) {
        // The search goes on behind the value just inserted. With "%s in %s" and the values "a%s"
        // and "b", the first pass gives "a%s in %s" and at = 3, so the second finds the later mark
        // and the result is "a%s in b".
        at = result.find("%s", at);
        // Values without a mark left for them are dropped; marks without a value stay in the text.
        if (at == std::string::npos)
            break;
        result.replace(at, 2, value);
        at += value.size();
    }
    return result;
}

void showError(const std::string& message)
{
    platform::PromptService::current().messageBox(message, plantreeText("Error"), MB_OK | MB_ICONSTOP);
}

std::string folderOf(const QTreeWidgetItem& item)
{
    return item.data(0, CDlgFactoryConfiguration::folderRole).toString().toStdString();
}

// The name kept for the item, not the displayed text: Configure compares it with the name the
// object returns.
std::string nameOf(const QTreeWidgetItem& item)
{
    return FactoryTreeImages::NameOf(item);
}

// As the tree shows it, with its control characters escaped: for the user's questions.
std::string shownNameOf(const QTreeWidgetItem& item)
{
    return item.text(0).toStdString();
}

// Counts the ancestors: 0 for the factory, 1 for a station, 2 for a robot, which are the values of
// Level.
int levelOf(const QTreeWidgetItem& item)
{
    int level = 0;
    for (const QTreeWidgetItem* parent = item.parent(); parent; parent = parent->parent())
        ++level;
    return level;
}

// A name that would make a path lead elsewhere is no folder name; "." and ".." name folders that exist.
bool isFolderName(const std::string& name)
{
    // Both kinds of slash are refused, so the answer stays a single component below its base
    // folder. An empty name would pass here; AskFolder sorts it out beforehand.
    return name != "." && name != ".." && name.find_first_of("\\/:*?\"<>|") == std::string::npos;
}

bool pathExists(const std::string& path)
{
    std::error_code error;
    // The link itself is looked at, not its target, so a dangling link counts as existing too.
    // Errors other than "not found" also count as existing, which keeps a doubtful name from being
    // offered as free.
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

std::string folderWithSeparator(std::string folder)
{
    // An empty folder becomes "/", the root of the file system, which is why OnAddStation tests
    // its root for emptiness before it comes here.
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

std::string fileIn(const std::string& folder, const char* fileName)
{
    // An existing file is addressed in the letter case it has on the disk, so that saving replaces
    // it rather than adding a second one that differs in case only. Without such a file the given
    // name is appended as it stands.
    const std::optional<std::filesystem::path> file = platform::CaseInsensitiveLookup::find(folder, fileName);
    return file ? file->string() : folderWithSeparator(folder) + fileName;
}

// Takes the getter as a member pointer. The value is read only after success, and a failed call
// gives an empty string, which callers cannot tell from an empty value.
std::string bstrText(HRESULT (IPlantree::*get)(BSTR*), IPlantree& plantree)
{
    BSTR value;
    return SUCCEEDED((plantree.*get)(&value)) ? value.toUtf8() : std::string();
}

} // namespace

CDlgFactoryConfiguration::CDlgFactoryConfiguration(IPlantree* plantree, QWidget* owner)
    : QDialog(owner), m_pPlantree(plantree), m_tree(new QTreeWidget(this))
{
    setObjectName("CDlgFactoryConfiguration");
    setWindowTitle(QString::fromStdString(plantreeText("Factory Configuration")));
    m_tree->setObjectName("tree");
    m_tree->setHeaderHidden(true);
    // Without this policy the tree would not emit customContextMenuRequested and the pop-up menus
    // would never open.
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& at) { OnRightClick(at); });

    auto* buttons = new QDialogButtonBox(this);
    // OK is the only button: the commands have already written their changes to the disk when the
    // dialog closes, so there is nothing left to cancel.
    QPushButton* ok = buttons->addButton(QString::fromStdString(plantreeText("OK")), QDialogButtonBox::AcceptRole);
    ok->setObjectName("ok");
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromStdString(plantreeText("Factory Structure:")), this));
    layout->addWidget(m_tree);
    layout->addWidget(buttons);
    resize(600, 480);

    if (m_pPlantree)
        FillUpTree();
}

CDlgFactoryConfiguration::~CDlgFactoryConfiguration() = default;

void CDlgFactoryConfiguration::FillUpTree()
{
    m_tree->clear();
    BSTR factoryName;
    // The tree was cleared before, so it stays empty when the factory's name cannot be read.
    if (FAILED(m_pPlantree->GetFactoryName(&factoryName)))
        return;
    std::string root = bstrText(&IPlantree::GetFactoryRoot, *m_pPlantree);
    // The walk gets the root with its separator, while the factory item keeps it without one:
    // "/data/plant/" goes to the walk and "/data/plant" to the item.
    const PlantreeWalk walk(folderWithSeparator(root));
    // The size test keeps a root of "/" from being stripped to nothing.
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    QTreeWidgetItem* factory = AddItem(nullptr, factoryName.toUtf8(), root, FactoryTreeImages::factory);
    for (const PlantreeWalk::NamedFolder& station : walk.Stations()) {
        QTreeWidgetItem* stationItem = AddItem(factory, station.name, station.folder, FactoryTreeImages::station);
        // The robots are read by the station's folder, not by its name, so two stations of the
        // same name each show their own robots.
        for (const PlantreeWalk::NamedFolder& robot : PlantreeWalk::Robots(station.folder))
            AddItem(stationItem, robot.name, robot.folder, RobotImage(robot.folder));
    }
    // New items start collapsed; without this only the factory would be visible after each change.
    m_tree->expandAll();
}

QTreeWidgetItem* CDlgFactoryConfiguration::AddItem(QTreeWidgetItem* parent, const std::string& name,
                                                   const std::string& folder, FactoryTreeImages::Image image)
{
    QTreeWidgetItem* item = FactoryTreeImages::AddItem(*m_tree, parent, name, image);
    item->setData(0, folderRole, QString::fromStdString(folder));
    return item;
}

// Goes from the robot's file to its definition file and chooses the image by the beginning of the
// type name found there, case-sensitively: "Kms..." is a side machine, "Kmt..." a top machine.
// Failures on the way end in the plain robot image, so that such a robot still appears in the
// tree.
FactoryTreeImages::Image CDlgFactoryConfiguration::RobotImage(const std::string& robotFolder)
{
    BSTR definition;
    // The call may succeed without naming a file, so the result is tested for emptiness too.
    if (FAILED(m_pPlantree->GetRobotDefinitionFileFor(BSTR::fromUtf8(fileIn(robotFolder, "Robot.xml")),
                                                      &definition)) ||
        definition.IsEmpty())
        return FactoryTreeImages::robot;
    PlantreeDocument document;
    if (document.Load(definition.toUtf8()) != QORXMLLib::resOk)
        return FactoryTreeImages::robot;
    const std::string typeName = document.GetNode("Mechanism\\TypeName");
    if (typeName.starts_with("Kms"))
        return FactoryTreeImages::sideMachine;
    if (typeName.starts_with("Kmt"))
        return FactoryTreeImages::topMachine;
    return FactoryTreeImages::robot;
}

void CDlgFactoryConfiguration::OnRightClick(const QPoint& position)
{
    QTreeWidgetItem* item = m_tree->itemAt(position);
    if (!item)
        return;
    // The handlers ask for the current item, so it has to be set before the menu can start one of
    // them.
    m_tree->setCurrentItem(item);
    // The depth is capped at 2 so that it stays a valid Level and a valid index into the arrays of
    // Popup.
    const std::unique_ptr<QMenu> popup = Popup(static_cast<Level>(std::min(levelOf(*item), 2)));
    // Blocks until the menu is closed. The chosen command may have filled the tree again by then,
    // so item must not be used below this line.
    popup->exec(m_tree->viewport()->mapToGlobal(position));
}

std::unique_ptr<QMenu> CDlgFactoryConfiguration::Popup(Level level)
{
    // Both arrays are indexed by the level, so their order has to follow the enumeration.
    static constexpr const char* titles[] = {"&Factory", "&Station", "&Robot"};
    static constexpr const char* names[] = {"Factory", "Station", "Robot"};
    auto popup = std::make_unique<QMenu>(QString::fromStdString(plantreeText(titles[level])), this);
    popup->setObjectName(QString("popup") + names[level]);
    // The object name is not translated, so an action can be found by it in whatever language its
    // caption is shown.
    const auto add = [&](const char* caption, const char* name, void (CDlgFactoryConfiguration::*command)()) {
        QAction* action = popup->addAction(QString::fromStdString(plantreeText(caption)), this, command);
        action->setObjectName(name);
    };
    switch (level) {
    case factoryLevel:
        add("&Explore...", "explore", &CDlgFactoryConfiguration::OnExplore);
        popup->addSeparator();
        add("&Add Station...", "addStation", &CDlgFactoryConfiguration::OnAddStation);
        break;
    case stationLevel:
        add("&Configure...", "configure", &CDlgFactoryConfiguration::OnConfigureStation);
        add("&Explore...", "explore", &CDlgFactoryConfiguration::OnExplore);
        popup->addSeparator();
        add("&Delete...", "delete", &CDlgFactoryConfiguration::OnDeleteStation);
        popup->addSeparator();
        add("&Add Robot...", "addRobot", &CDlgFactoryConfiguration::OnAddRobot);
        break;
    case robotLevel:
        add("&Configure...", "configure", &CDlgFactoryConfiguration::OnConfigureRobot);
        add("&Explore...", "explore", &CDlgFactoryConfiguration::OnExplore);
        popup->addSeparator();
        add("&Delete...", "delete", &CDlgFactoryConfiguration::OnDeleteRobot);
        break;
    }
    return popup;
}

// Gives null when the current item is of another level, so a handler called without its menu does
// nothing instead of acting on the wrong kind of item.
QTreeWidgetItem* CDlgFactoryConfiguration::SelectedAt(Level level) const
{
    QTreeWidgetItem* item = m_tree->currentItem();
    return item && levelOf(*item) == level ? item : nullptr;
}

// Needs no test of the level, because AddItem gives the factory, the stations and the robots a
// folder alike.
void CDlgFactoryConfiguration::OnExplore()
{
    if (const QTreeWidgetItem* item = m_tree->currentItem())
        platform::PromptService::current().explore(folderOf(*item));
}

void CDlgFactoryConfiguration::OnAddStation()
{
    const std::string root = bstrText(&IPlantree::GetFactoryRoot, *m_pPlantree);
    // Tested before the first question, so that the user is not asked for names that could not be
    // used.
    if (root.empty() || !PlantreeDocument().exists())
        return;
    // Both questions must share this object for the accepted name to be proposed as the folder
    // name.
    CDlgInput input;
    const std::optional<std::string> name = AskName(
        input, "New Station", "Station name:", [this](const std::string& n) { return StationExists(n); },
        "Station already exists. Please choose an other name.");
    if (!name)
        return;
    const std::optional<std::string> folder = AskFolder(input, folderWithSeparator(root));
    if (!folder)
        return;
    // Nothing has been written up to here, so a cancel at either question leaves the disk as it
    // was.
    Create(*folder, "Station.xml", "Station\\Name", *name, {});
    FillUpTree();
}

void CDlgFactoryConfiguration::OnAddRobot()
{
    const QTreeWidgetItem* station = SelectedAt(stationLevel);
    if (!station || !PlantreeDocument().exists())
        return;
    // A copy, because FillUpTree destroys the station item at the end.
    const std::string stationFolder = folderOf(*station);
    CDlgInput input;
    // The name has to be free in this station only: a robot "R1" may exist in several stations.
    const std::optional<std::string> name = AskName(
        input, "New Robot", "Robot Name:",
        [&](const std::string& n) { return RobotExistsIn(stationFolder, n); },
        "The robot already exsists in the station. Please choose an other name.");
    if (!name)
        return;
    const std::optional<std::string> folder = AskFolder(input, folderWithSeparator(stationFolder));
    if (!folder)
        return;
    // The two subfolders are those in which CDlgOpen looks for the robot's colour-change index and
    // its tables.
    Create(*folder, "Robot.xml", "Robot\\Name", *name, {"Controller", "Mappings"});
    FillUpTree();
}

std::optional<std::string> CDlgFactoryConfiguration::AskName(CDlgInput& input, const char* caption,
                                                             const char* label,
                                                             const std::function<bool(const std::string&)>& taken,
                                                             const char* takenText)
{
    input.m_strCaption = plantreeText(caption);
    input.m_strLabel = plantreeText(label);
    // Cleared once before the loop and not inside it: the first question starts empty, while a
    // refused name comes back for editing. An empty answer is asked again without a message.
    input.m_strInput.clear();
    while (input.DoModal()) {
        if (input.m_strInput.empty())
            continue;
        if (!taken(input.m_strInput))
            return input.m_strInput;
        showError(plantreeText(takenText));
    }
    return std::nullopt;
}

std::optional<std::string> CDlgFactoryConfiguration::AskFolder(CDlgInput& input, const std::string& base)
{
    input.m_strLabel = plantreeText("Folder Name:");
    while (input.DoModal()) {
        const std::string& answer = input.m_strInput;
        if (answer.empty())
            continue;
        if (!isFolderName(answer)) {
            showError(plantreeText("A filename cannot contain any of the following characters:\n\\ / ; * ? \" < > |"));
            continue;
        }
        // The base has to end with "/", as the answer is appended directly: "/data/plant/" and
        // "S2" give "/data/plant/S2". The result has no separator at its end, which is the form
        // Create expects.
        if (!pathExists(base + answer))
            return base + answer;
        showError(plantreeText("Folder already exists. Please choose an other name."));
    }
    return std::nullopt;
}

void CDlgFactoryConfiguration::Create(const std::string& folder, const std::string& fileName,
                                      const std::string& nameElement, const std::string& name,
                                      std::initializer_list<const char*> subfolders)
{
    std::error_code error;
    // Also false when the folder already exists, for example because another program made it after
    // AskFolder looked. Nothing is written then, so the file of an existing station or robot is
    // not replaced.
    if (!std::filesystem::create_directory(folder, error))
        return;
    for (const char* subfolder : subfolders)
        std::filesystem::create_directory(folder + "/" + subfolder, error);
    PlantreeDocument document;
    if (document.SetNode(nameElement, name))
        document.SaveAs(folder + "/" + fileName);
}

void CDlgFactoryConfiguration::OnConfigureStation()
{
    if (QTreeWidgetItem* station = SelectedAt(stationLevel))
        Configure<TORVOFACTORYLib::IStation>(
            *station, TORVOFACTORYLib::stationProgId, "Station.xml",
            [this](const std::string& n) { return StationExists(n); },
            "Station already exists. Please choose an other name.");
}

void CDlgFactoryConfiguration::OnConfigureRobot()
{
    QTreeWidgetItem* robot = SelectedAt(robotLevel);
    if (!robot)
        return;
    // An item at the robot level has a station above it, so parent() is not null here. The lambda
    // refers to this local copy, which outlives the call of Configure.
    const std::string stationFolder = folderOf(*robot->parent());
    Configure<TORVOFACTORYLib::IRobot>(
        *robot, TORVOFACTORYLib::robotProgId, "Robot.xml",
        [&](const std::string& n) { return RobotExistsIn(stationFolder, n); },
        "The robot already exsists in the station. Please choose an other name.");
}

// Runs the same sequence for stations and robots: load, configure, check the name, save. This code
// writes the file only through SaveAs at the end, so a cancel or an unreadable name returns before
// that step.
template <typename Object>
void CDlgFactoryConfiguration::Configure(QTreeWidgetItem& item, const char16_t* progId, const char* fileName,
                                         const std::function<bool(const std::string&)>& taken,
                                         const char* takenText)
{
    com::ComPtr<Object> object;
    try {
        // Creation can fail by its result, by giving no object or by an exception; in each case
        // the command ends without a message.
        if (FAILED(com::InstanceCreation::create(progId, object)) || !object)
            return;
    } catch (...) {
        return;
    }
    const std::string file = fileIn(folderOf(item), fileName);
    if (object->Load(BSTR::fromUtf8(file)) != S_OK)
        return;
    const std::string oldName = nameOf(item);
    for (;;) {
        if (object->Configure() != S_OK)
            return;
        BSTR newName;
        if (FAILED(object->get_strName(&newName)))
            return;
        // An unchanged name must be let through before taken is asked, because the check would
        // find the item itself on the disk. Renaming "S1" to an existing "S2" shows the message
        // and opens the configuration again with the same object.
        if (newName.toUtf8() == oldName || !taken(newName.toUtf8()))
            break;
        showError(plantreeText(takenText));
    }
    // A configuration that did not reach the disk is reported, and the tree keeps showing what the disk holds.
    if (object->SaveAs(BSTR::fromUtf8(file)) != S_OK) {
        showError(filled(plantreeText("The configuration could not be saved in \"%s\"."), {file}));
        return;
    }
    // Must stay the last step, as it deletes the item this method was given.
    FillUpTree();
}

void CDlgFactoryConfiguration::OnDeleteStation()
{
    if (QTreeWidgetItem* station = SelectedAt(stationLevel))
        Delete(*station,
               filled(plantreeText("Are you sure to delete the station \"%s\" and all it's contents?"),
                      {shownNameOf(*station)}),
               "Station.xml");
}

// The question names the station too, since robots in different stations may share a name. Delete
// itself goes by the item's folder.
void CDlgFactoryConfiguration::OnDeleteRobot()
{
    if (QTreeWidgetItem* robot = SelectedAt(robotLevel))
        Delete(*robot,
               filled(plantreeText(
                          "Are you sure to delete the robot \"%s\" in the station \"%s\" and all it's contents?"),
                      {shownNameOf(*robot), shownNameOf(*robot->parent())}),
               "Robot.xml");
}

// Only a folder that still holds the station's or robot's file is removed. A symbolic link inside is
// removed as a link: what it points to lies outside the factory and stays.
void CDlgFactoryConfiguration::Delete(QTreeWidgetItem& item, const std::string& question, const char* fileName)
{
    const std::string folder = folderOf(item);
    const int answer = platform::PromptService::current().messageBox(question, plantreeText("Warning"),
                                                                      MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    // No and Cancel have the same effect: only a Yes goes on.
    if (answer != IDYES)
        return;
    // An item without a folder must not get as far as the removal, so emptiness is tested first.
    // The file is looked up in any letter case, so "station.xml" counts as well.
    if (!folder.empty() && platform::CaseInsensitiveLookup::find(folder, fileName)) {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    // Done whatever the removal achieved, so that the tree shows what is left on the disk.
    FillUpTree();
}

bool CDlgFactoryConfiguration::StationExists(const std::string& name)
{
    // Preset to no, so a call that leaves the value untouched does not report a station. A failed
    // call counts as no, too.
    VARIANT_BOOL found = VARIANT_FALSE;
    return SUCCEEDED(m_pPlantree->DoesStationExsist(BSTR::fromUtf8(name), &found)) && found == stationExists;
}

// Reads the station's robots from the disk each time and does not rely on the tree. The comparison
// is exact, so "r1" and "R1" are different names.
bool CDlgFactoryConfiguration::RobotExistsIn(const std::string& stationFolder, const std::string& name)
{
    const std::vector<PlantreeWalk::NamedFolder> robots = PlantreeWalk::Robots(stationFolder);
    return std::any_of(robots.begin(), robots.end(),
                       [&](const PlantreeWalk::NamedFolder& robot) { return robot.name == name; });
}

} // namespace torvoplantree
