/*
 * Shows the factory tree in a hosted control beside buttons that add, configure, remove or browse
 * its stations and robots. The tree's selection is the shared state: its events reach the dialog
 * through m_treeSink, selectionKind classifies the selected path, and EnableButtons allows just
 * the commands that fit. The handlers take that path as the file to work on and open a child
 * dialog or rename the file. Afterwards the list of unreadable files is rebuilt. When the tree
 * control cannot be created, the dialog still opens, with its commands disabled.
 */
#include "Components/Factory/QorPlantree/CDlgConfigureFactory.h"

#include "Components/Factory/QorPlantree/CDlgAddStation.h"
#include "Components/Factory/QorPlantree/CDlgConfigureFactoryRobot.h"
#include "Components/Factory/QorPlantree/CFactoryCommand.h"
#include "Components/Factory/QorPlantree/PlantreeText.h"
#include "Components/Factory/QorPlantree/UnreadableFactoryFiles.h"
#include "Components/Factory/QorRobotLibrary/QorRobotLibraryInterfaces.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Files/FolderOfFile.h"
#include "Platform/Files/StandardLocations.h"
#include "Platform/Files/WindowsPath.h"
#include "Platform/Text/VisibleText.h"
#include "Platform/Ui/MessageOrLog.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/ControlHosting/HostedControl.h"
#include "Shared/Registry/CRegistry.h"
#include "Shared/Trace/TraceMessage.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>

namespace qorplantree {

using namespace QorFactoryLib;

namespace {

constexpr const char* factoryDialogContext = "CDlgConfigureFactory";

std::string factoryDialogText(const char* source)
{
    return text(factoryDialogContext, source);
}

QPushButton* button(const char* caption, const char* name, QWidget* parent)
{
    auto* created = new QPushButton(QString::fromStdString(factoryDialogText(caption)), parent);
    created->setObjectName(name);
    return created;
}

// The folder of the robot templates, ending with "/": the library's setting, else the program's own folder.
std::string TemplateFolder()
{
    // An empty or missing registry value selects the Templates folder beside the program. A
    // configured value is treated as a Windows path and converted first. The closing "/" matters
    // because OnAddRobot appends the file name directly.
    kvshared::CRegistry<std::string> registry;
    registry.Open(HKEY_LOCAL_MACHINE, QORROBOTLIBRARYLib::libraryKey);
    const std::string value = registry.GetValue("Templates");
    std::string folder = value.empty() ? (platform::StandardLocations::programFolder() / "Templates").string()
                                       : platform::WindowsPath::toNative(value).string();
    if (!folder.empty() && folder.back() != '/')
        folder.push_back('/');
    return folder;
}

void traceMissingTree()
{
    kvshared::TraceMessage("CDlgFactoryOpen::OnInitDialog failed to receive iFactoryTree");
}

// A failed call gives the same empty text as an empty selection, so callers need to handle just
// that one case.
std::string selectionOf(IFactoryTree& tree)
{
    BSTR selection;
    return SUCCEEDED(tree.get_Selection(&selection)) ? selection.toUtf8() : std::string();
}

} // namespace

CDlgConfigureFactory::CDlgConfigureFactory(std::string factoryRoot, CFactoryCommand& command, QWidget* owner)
    : QDialog(owner), m_strFactoryRoot(std::move(factoryRoot)), m_command(command),
      m_addStation(button("Add Station...", "addStation", this)),
      m_configureStation(button("Configure Station...", "configureStation", this)),
      m_removeStation(button("Remove Station", "removeStation", this)),
      m_addRobot(button("Add Robot...", "addRobot", this)),
      m_configureRobot(button("Configure Robot...", "configureRobot", this)),
      m_removeRobot(button("Remove Robot", "removeRobot", this)),
      m_browseRobot(button("Browse Robot...", "browseRobot", this)),
      m_unreadableLabel(
          new QLabel(QString::fromStdString(factoryDialogText("Stations and robots that cannot be read:")), this)),
      m_unreadableFiles(new QListWidget(this))
{
    setObjectName("CDlgConfigureFactory");
    setWindowTitle(QString::fromStdString(factoryDialogText("Configure Factory")));
    createControls();
    OnInitDialog();
}

// The sink's callback holds this dialog's pointer, so it is cut off before the members go away; a
// later tree event would otherwise call into a destroyed object. There is no sink when the tree
// was missing.
CDlgConfigureFactory::~CDlgConfigureFactory()
{
    if (m_treeSink)
        m_treeSink->disconnect();
}

void CDlgConfigureFactory::createControls()
{
    // Fills m_tree as well as returning the widget, so it has to run before OnInitDialog, which
    // tests m_tree. The widget may be null and is then left out of the layout below.
    m_treeWidget = kvshared::hostControl(treeProgId, m_tree, this);
    auto* ok = button("OK", "ok", this);
    ok->setDefault(true);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* command : {m_addStation, m_configureStation, m_removeStation, m_addRobot, m_configureRobot,
                                 m_removeRobot, m_browseRobot})
        buttons->addWidget(command);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    m_unreadableFiles->setObjectName("unreadableFiles");
    // A few lines: the tree keeps the room.
    m_unreadableFiles->setMaximumHeight(m_unreadableFiles->fontMetrics().height() * 5);
    auto* nodes = new QVBoxLayout;
    if (m_treeWidget)
        nodes->addWidget(m_treeWidget, 1);
    nodes->addWidget(m_unreadableLabel);
    nodes->addWidget(m_unreadableFiles);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(nodes, 1);
    layout->addLayout(buttons);
    resize(560, 560);

    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(m_addStation, &QPushButton::clicked, this, [this] { OnAddStation(); });
    connect(m_configureStation, &QPushButton::clicked, this, [this] { OnConfigureStation(); });
    connect(m_removeStation, &QPushButton::clicked, this, [this] { OnRemove(false); });
    connect(m_addRobot, &QPushButton::clicked, this, [this] { OnAddRobot(); });
    connect(m_configureRobot, &QPushButton::clicked, this, [this] { OnConfigureRobot(); });
    connect(m_removeRobot, &QPushButton::clicked, this, [this] { OnRemove(true); });
    connect(m_browseRobot, &QPushButton::clicked, this, [this] { OnBrowseRobot(); });
}

// Starts with the commands for stations and robots disabled, leaving Add Station as the one that
// suits the factory node. Without a tree that is disabled too, and no events are connected.
void CDlgConfigureFactory::OnInitDialog()
{
    for (QPushButton* command :
         {m_configureStation, m_removeStation, m_addRobot, m_configureRobot, m_removeRobot, m_browseRobot})
        command->setEnabled(false);
    if (!m_tree) {
        m_addStation->setEnabled(false);
        traceMissingTree();
        return;
    }
    m_tree->put_FactoryRoot(BSTR::fromUtf8(m_strFactoryRoot));
    m_tree->put_Selection(BSTR::fromUtf8(""));
    listUnreadableFiles();
    // Connected only now: the selection made above is that of the factory node, which the initial states show.
    m_treeSink = kvshared::ControlEventSink::connect(m_tree.get(), DIID__IFactoryTreeEvents, [this](DISPID id) {
        if (id == dispid::_IFactoryTreeEvents::SelectionChanged)
            EnableButtons();
        else if (id == dispid::_IFactoryTreeEvents::OnLButtonDblClk)
            OnDoubleClick();
    });
}

// Empty means that the factory component could not be created, which the user has then been told.
// A missing tree is a different case and gives typeUnknown.
std::optional<int> CDlgConfigureFactory::selectionKind()
{
    com::ComPtr<IFactory> factory;
    if (FAILED(com::InstanceCreation::create(progId, factory)) || !factory) {
        platform::PromptService::current().messageBox(
            factoryDialogText("QorFactory.dll or one of it's components not installed properly!"),
            factoryDialogText("Error"), MB_OK | MB_ICONERROR);
        return std::nullopt;
    }
    int kind = typeUnknown;
    if (m_tree) {
        factory->GetType(BSTR::fromUtf8(selectionOf(*m_tree)), &kind);
        BSTR root;
        if (SUCCEEDED(m_tree->get_FactoryRoot(&root)))
            factory->put_FactoryRoot(root);
    }
    return kind;
}

// A selected station allows configuring or removing it and adding a robot to it; a selected robot
// allows configuring, removing and browsing it; the factory node or an unknown kind allows only
// Add Station. If the kind cannot be found out, the buttons keep their previous state.
void CDlgConfigureFactory::EnableButtons()
{
    const std::optional<int> kind = selectionKind();
    if (!kind)
        return;
    const bool station = m_tree && *kind == typeStation;
    const bool robot = m_tree && *kind == typeRobot;
    m_addStation->setEnabled(m_tree && (*kind == typeFactory || *kind == typeUnknown));
    m_configureStation->setEnabled(station);
    m_removeStation->setEnabled(station);
    m_addRobot->setEnabled(station);
    m_configureRobot->setEnabled(robot);
    m_removeRobot->setEnabled(robot);
    m_browseRobot->setEnabled(robot);
}

void CDlgConfigureFactory::OnDoubleClick()
{
    const std::optional<int> kind = selectionKind();
    // An empty optional equals neither kind, so a failed lookup opens nothing, and neither does a
    // double click on the factory node.
    if (kind == typeRobot)
        OnConfigureRobot();
    else if (kind == typeStation)
        OnConfigureStation();
}

void CDlgConfigureFactory::OnAddStation()
{
    // The empty station file is what puts the dialog in its adding mode.
    CDlgAddStation dialog(m_strFactoryRoot, m_command, m_tree.get(), std::string(), QApplication::activeWindow());
    runAndRelist(dialog);
}

void CDlgConfigureFactory::OnConfigureStation()
{
    if (!m_tree)
        return;
    // The selected path is the station's file and must not be empty, or the dialog would open for
    // adding instead. EnableButtons and OnDoubleClick lead here only for a station.
    CDlgAddStation dialog(m_strFactoryRoot, m_command, m_tree.get(), selectionOf(*m_tree),
                          QApplication::activeWindow());
    runAndRelist(dialog);
}

void CDlgConfigureFactory::OnAddRobot()
{
    if (!m_tree)
        return;
    const std::string templateFile = TemplateFolder() + "DefaultRobot.xml";
    std::error_code error;
    // The error code overload keeps an unreadable folder from throwing; it counts as having no
    // template, and the dialog then gets an empty file name.
    const bool hasTemplate = std::filesystem::is_regular_file(templateFile, error);
    CDlgConfigureFactoryRobot dialog(m_strFactoryRoot, m_command, *m_tree, hasTemplate ? templateFile : std::string(),
                                     false, QApplication::activeWindow());
    runAndRelist(dialog);
}

void CDlgConfigureFactory::OnConfigureRobot()
{
    if (!m_tree)
        return;
    CDlgConfigureFactoryRobot dialog(std::string(), m_command, *m_tree, selectionOf(*m_tree), true,
                                     QApplication::activeWindow());
    runAndRelist(dialog);
}

// Nothing is deleted: the node's file is renamed so that the factory no longer sees the node.
void CDlgConfigureFactory::OnRemove(bool robot)
{
    if (!m_tree) {
        traceMissingTree();
        return;
    }
    const std::string caption = factoryDialogText(robot ? "Remove Robot" : "Remove Station");
    const std::string question = factoryDialogText(robot ? "Are you sure you want to remove this robot?"
                                                  : "Are you sure you want to remove the station?");
    // No and Cancel both leave the node untouched.
    if (platform::PromptService::current().messageBox(question, caption, MB_YESNOCANCEL | MB_ICONWARNING) != IDYES)
        return;
    const std::string file = selectionOf(*m_tree);
    std::error_code error;
    // The last three characters are replaced, so "/plant/weld/Station.xml" becomes
    // "/plant/weld/Station.old". A path shorter than three characters, such as the empty one from
    // a failed selection call, gives no new name and ends in the failure message below.
    const std::string renamed = file.size() >= 3 ? file.substr(0, file.size() - 3) + "old" : std::string();
    // A rename over an existing file would replace it: an earlier removal's file stays.
    if (renamed.empty() || std::filesystem::exists(renamed, error) ||
        (std::filesystem::rename(file, renamed, error), error))
        platform::showMessageOrLog(
            factoryDialogText(robot ? "Unable to delete the Robot" : "Unable to delete the Station"), caption, MB_OK);
    // Done after a failure too, so that the tree and the list match what is on disk whichever way
    // the rename went.
    refreshTree();
}

// The caller must have checked m_tree. The selection goes back to the factory node, because the
// path selected before may have just been renamed away.
void CDlgConfigureFactory::refreshTree()
{
    m_tree->put_FactoryRoot(BSTR::fromUtf8(m_strFactoryRoot));
    m_tree->put_Selection(BSTR::fromUtf8(""));
    listUnreadableFiles();
}

// A station or robot dialog may have mended or added a robot file.
void CDlgConfigureFactory::runAndRelist(QDialog& dialog)
{
    // exec returns when the dialog closes, and the list is rebuilt whatever its result, so a
    // cancelled dialog costs one extra scan.
    dialog.exec();
    listUnreadableFiles();
}

void CDlgConfigureFactory::listUnreadableFiles()
{
    // Clearing comes first, so that without a tree, or when its root cannot be read, the list ends
    // up empty and hidden instead of showing old entries.
    m_unreadableFiles->clear();
    BSTR root;
    if (m_tree && SUCCEEDED(m_tree->get_FactoryRoot(&root)))
        for (const UnreadableFactoryFiles::File& file : UnreadableFactoryFiles::of(root.toUtf8())) {
            // Below the root, so that the station and robot folders show; the whole path in its tip.
            const std::string shown = std::filesystem::path(file.path).lexically_relative(root.toUtf8()).string();
            // With the root "/plant", the file "/plant/weld/r1/Robot.xml" is listed as
            // "weld/r1/Robot.xml" followed by the reason. The reason is looked up in this dialog's
            // text context, so new reasons need their translations there. Passing the list as
            // parent appends the item and makes the list its owner.
            auto* item = new QListWidgetItem(QString::fromStdString(platform::VisibleText::of(shown) + ": " +
                                                                    factoryDialogText(file.reason)),
                                             m_unreadableFiles);
            item->setToolTip(QString::fromStdString(platform::VisibleText::of(file.path)));
        }
    // The label and the list appear only together and only when there is something to report;
    // otherwise the tree gets their space.
    m_unreadableLabel->setVisible(m_unreadableFiles->count() > 0);
    m_unreadableFiles->setVisible(m_unreadableFiles->count() > 0);
}

// The selection is the robot's file, so the folder that holds it is opened.
void CDlgConfigureFactory::OnBrowseRobot()
{
    if (m_tree)
        platform::PromptService::current().explore(platform::GetFolderOfFile(selectionOf(*m_tree)));
}

} // namespace qorplantree
