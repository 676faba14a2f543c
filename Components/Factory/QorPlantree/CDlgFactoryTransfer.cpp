/*
 * Keeps two hosted file lists, one on the disk and one on a robot controller over FTP, at the same
 * relative folder, and copies or synchronises between them. A tree selection sets the robot's
 * local folder, takes the FTP address from its Robot.xml and decides which panes are usable,
 * recorded in m_bLocalReady and m_bRobotReady. Folder events from either list go through
 * onFolderChanged to follow, which swaps one root, m_strRobotFolder or m_strRemoteRoot, for the
 * other. A pane that cannot follow is switched off, and the up button brings it back once both
 * relative folders agree. Transfers need both panes ready and a fresh check of the local folder.
 */
#include "Components/Factory/QorPlantree/CDlgFactoryTransfer.h"

#include "Components/Factory/QorPlantree/PlantreeText.h"

#include "Platform/Com/BstrPath.h"
#include "Platform/Com/ErrorInfo.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Files/FolderOfFile.h"
#include "Platform/Files/NameCase.h"
#include "Platform/Files/OpenedFolder.h"
#include "Platform/Files/RelativePath.h"
#include "Platform/Files/StandardLocations.h"
#include "Platform/Text/VisibleText.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/ControlHosting/HostedControl.h"
#include "Shared/ControllerAccess/Endpoint.h"
#include "Shared/FactoryFiles/FactoryXmlDocument.h"
#include "Shared/Trace/TraceMessage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <filesystem>

namespace qorplantree {

using namespace TorvoFTP;
using kvshared::FolderPath;

namespace {

// Title of the Robot group while no robot is active; activateRobot replaces it with the name and
// address.
constexpr const char* noRobotCaption = "-- / --";
constexpr const char* lomarFilesEntry = "Lomar Files (*.prg; *.mod; *.sys)";
constexpr const char* allFilesEntry = "All Files (*.*)";

QString transferDialogText(const char* source)
{
    return QString::fromStdString(text("CDlgFactoryTransfer", source));
}

// The text after the first ";"; the whole text when there is none.
std::string pathPart(const std::string& path)
{
    // Only the first ";" separates: "server;/R1/" gives "/R1/", and "a;b;c" gives "b;c".
    const std::size_t separator = path.find(';');
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// Both sides are normalised first, so two spellings of one folder that differ only in form or in
// letter case count as the same.
bool samePath(const std::string& left, const std::string& right)
{
    return platform::NameCase::equal(FolderPath::NormalizeFolderPath(left), FolderPath::NormalizeFolderPath(right));
}

// The path without its first count characters; empty when it is shorter.
std::string withoutFirst(const std::string& path, std::size_t count)
{
    return path.size() > count ? path.substr(count) : std::string();
}

// Stands in for an empty factory root, so that the tree, the Local pane and the link check all
// have a folder to start from.
std::string defaultFactoryRoot()
{
    return FolderPath::NormalizeFolderPath((platform::StandardLocations::dataFolder() / "PRGs").string());
}

} // namespace

// The controls must exist before OnInitDialog, which fills the filter box and sets the panes'
// first paths. The tree calls back into OnSelectionChanged for as long as m_tree lives.
CDlgFactoryTransfer::CDlgFactoryTransfer(std::string factoryRoot, QWidget* owner)
    : QDialog(owner), m_tree(this, [this] { OnSelectionChanged(); }), m_strFactoryRoot(std::move(factoryRoot))
{
    setObjectName("CDlgFactoryTransfer");
    setWindowTitle(transferDialogText("Factory Transfer"));
    createControls();
    OnInitDialog();
}

// The sinks' callbacks capture this, so they are cut off before the members they use are
// destroyed. A pane whose control could not be made has no sink.
CDlgFactoryTransfer::~CDlgFactoryTransfer()
{
    for (auto& sink : m_paneSinks)
        if (sink)
            sink->disconnect();
}

QWidget* CDlgFactoryTransfer::createPane(Pane pane, QWidget* parent)
{
    // hostControl fills m_panes[pane]. When that stays empty, the null returned here ends up in
    // m_paneWidgets, which is why every use of a pane or its widget tests for null first.
    QWidget* widget = kvshared::hostControl(shellListProgId, m_panes[pane], parent);
    if (!m_panes[pane])
        return nullptr;
    // NotConnected only raises a flag. OnSelectionChanged clears it before it activates the robot
    // and looks at it afterwards, so a report that arrives in between turns the pane off again.
    m_paneSinks[pane] = kvshared::ControlEventSink::connect(
        m_panes[pane].get(), DIID__IShellListEvents, [this, pane](DISPID dispid) {
            if (dispid == TorvoFTP::dispid::_IShellListEvents::FolderChanged)
                onFolderChanged(pane);
            else if (dispid == TorvoFTP::dispid::_IShellListEvents::NotConnected && pane == robotPane)
                m_bNotConnected = true;
        });
    widget->setObjectName(pane == localPane ? "LocalPane" : "RobotPane");
    // A pane starts hidden and is shown only when a selection makes it usable.
    widget->hide();
    return widget;
}

void CDlgFactoryTransfer::createControls()
{
    auto* localGroup = new QGroupBox(transferDialogText("Local"), this);
    m_robotGroup = new QGroupBox(transferDialogText("Robot"), this);
    m_robotGroup->setObjectName("RobotGroup");
    m_localText = new QLabel(localGroup);
    m_localText->setObjectName("LocalText");
    m_localText->hide();
    m_robotText = new QLabel(m_robotGroup);
    m_robotText->setObjectName("RobotText");
    m_robotText->setAlignment(Qt::AlignCenter);
    // A pane's reason (a refused folder's path among them) wraps within the pane: the dialog keeps its width,
    // where one unwrapped line would push Close past the screen's edge.
    for (QLabel* reason : {m_localText, m_robotText}) {
        reason->setWordWrap(true);
        reason->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    m_paneWidgets[localPane] = createPane(localPane, localGroup);
    m_paneWidgets[robotPane] = createPane(robotPane, m_robotGroup);
    // Each group stacks its reason text above its list. The code shows one and hides the other, so
    // the two share the same space. A control that is missing leaves the text alone in the group.
    for (auto [group, label, pane] : {std::tuple{localGroup, m_localText, m_paneWidgets[localPane]},
                                      std::tuple{m_robotGroup, m_robotText, m_paneWidgets[robotPane]}}) {
        auto* layout = new QVBoxLayout(group);
        layout->addWidget(label);
        if (pane)
            layout->addWidget(pane, 1);
    }

    const auto button = [this](const char* name, const QString& label) {
        auto* pushButton = new QPushButton(label, this);
        pushButton->setObjectName(name);
        pushButton->setFixedWidth(36);
        return pushButton;
    };
    QPushButton* upButton = button("up", QString());
    upButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    QPushButton* toRobot = button("toRobot", ">");
    QPushButton* toLocal = button("toLocal", "<");
    QPushButton* sync = button("synchronize", "<>");
    auto* close = new QPushButton(transferDialogText("Close"), this);
    close->setObjectName("close");
    // Enter therefore closes the dialog and never starts a transfer by accident of focus on
    // another kind of control.
    close->setDefault(true);
    m_filter = new QComboBox(this);
    m_filter->setObjectName("fileTypes");

    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    for (QPushButton* entry : {upButton, toRobot, toLocal, sync})
        middle->addWidget(entry);
    middle->addStretch(2);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(transferDialogText("File types:"), this));
    filterRow->addWidget(m_filter, 1);
    filterRow->addStretch(1);
    auto* panes = new QHBoxLayout;
    panes->addWidget(localGroup, 1);
    panes->addLayout(middle);
    panes->addWidget(m_robotGroup, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(filterRow);
    right->addLayout(panes, 1);
    auto* body = new QHBoxLayout;
    if (m_tree.widget())
        body->addWidget(m_tree.widget());
    body->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(1100, 600);

    // done is called directly because reject is overridden to do nothing. closeResult (8) differs
    // from QDialog's own Accepted (1) and Rejected (0).
    connect(close, &QPushButton::clicked, this, [this] { done(closeResult); });
    connect(upButton, &QPushButton::clicked, this, [this] { up(); });
    connect(toRobot, &QPushButton::clicked, this, [this] { copy(true); });
    connect(toLocal, &QPushButton::clicked, this, [this] { copy(false); });
    connect(sync, &QPushButton::clicked, this, [this] { synchronize(); });
}

void CDlgFactoryTransfer::OnInitDialog()
{
    if (m_strFactoryRoot.empty())
        m_strFactoryRoot = defaultFactoryRoot();
    m_bRobotReady = false;
    m_bNotConnected = false;
    // Sorted, as the list shows its entries: "All Files (*.*)" comes first.
    m_filter->addItems({allFilesEntry, lomarFilesEntry});
    // Chosen before the signal is connected, so setFilter does not run here; the loop below gives
    // the panes their first filter instead. Index 1 is the Lomar entry, and setFilter relies on
    // index 0 being the entry for all files.
    m_filter->setCurrentIndex(1);
    for (auto& pane : m_panes)
        if (pane)
            pane->put_FileFilter(BSTR::fromUtf8("*.prg; *.mod; *.sys"));
    connect(m_filter, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int entry) { setFilter(entry); });
    QorFactoryLib::IFactoryTree* tree = m_tree.tree();
    if (!tree) {
        kvshared::TraceMessage("CDlgFactoryOpen::OnInitDialog failed to receive iFactoryTree");
        // Without the tree no robot can be selected, so the Robot pane is put into its inactive
        // state and the rest of the set-up is skipped.
        SelectionChangedFactoryTree(false);
        return;
    }
    tree->put_FactoryRoot(com::fromPath(m_strFactoryRoot));
    if (m_panes[localPane])
        m_panes[localPane]->put_CurrentPath(com::fromPath(m_strFactoryRoot));
    // The root is set before the selection. OnSelectionChanged treats an empty selection as no
    // robot chosen.
    tree->put_Selection(BSTR::fromUtf8(""));
}

// Whoever can write the factory's folders could swap one for a link to any folder of the user's: below the
// factory root, no folder on the way to the transfer's local folder may be one. The command itself opens that
// folder without following it.
std::string CDlgFactoryTransfer::linkRefusalBelowRoot(const std::string& folder,
                                                      std::optional<platform::OpenedFolder>* checked) const
{
    const std::string root = FolderPath::NormalizeFolderPath(m_strFactoryRoot);
    // Empty when the folder does not lie inside the root. Such a folder is refused in the same way
    // as one that cannot be reached from the opened root.
    const std::optional<std::string> below = platform::PathInside(FolderPath::NormalizeFolderPath(folder), root);
    const std::optional<platform::OpenedFolder> opened = platform::OpenedFolder::open(root);
    std::optional<platform::OpenedFolder> reached = below && opened ? opened->below(*below) : std::nullopt;
    // An empty result is returned only after checked has been filled, so a caller that passed
    // checked may dereference it whenever there is no refusal. A refusal is never empty, since it
    // contains at least the line break.
    if (reached) {
        if (checked)
            *checked = std::move(reached);
        return {};
    }
    return text("CDlgFactoryTransfer", "The folder is reached through a link or is missing: nothing is read or "
                                       "written through it.") +
           "\n" + platform::VisibleText::of(folder);
}

void CDlgFactoryTransfer::OnSelectionChanged()
{
    // "Controller/" is appended without a separator, so this relies on the normalised folder
    // ending in "/". For a robot in D:/PRGs/Line1/R1/ the local folder becomes
    // D:/PRGs/Line1/R1/Controller/.
    const std::string candidate = FolderPath::NormalizeFolderPath(platform::GetFolderOfFile(m_tree.Selection()));
    const std::string controller = candidate + "Controller/";
    std::error_code error;
    // The error_code overload does not throw: a folder that cannot be examined counts as not
    // present.
    const bool present = !m_tree.Selection().empty() && std::filesystem::is_directory(controller, error);
    const std::string refusal = present ? linkRefusalBelowRoot(controller) : std::string();
    if (!present || !refusal.empty()) {
        m_bLocalReady = false;
        if (m_paneWidgets[localPane])
            m_paneWidgets[localPane]->hide();
        m_localText->setText(QString::fromStdString(refusal));
        m_localText->show();
        // The controller was not asked: whether it answers is not known.
        m_bNotConnected = false;
        deactivateRobot(refusal.empty() ? QString()
                                        : transferDialogText("Nothing is transferred with this robot: its local "
                                                             "folder is reached through a link."));
        return;
    }
    if (m_panes[robotPane])
        m_panes[robotPane]->put_RobotRoot(com::fromPath(m_tree.Selection()));
    // activateRobot looks for Robot.xml in m_strRobotFolder, so the member holds the robot's own
    // folder during that call. It moves on to the Controller folder below, where it serves as the
    // local root for follow and the up button.
    m_strRobotFolder = candidate;
    m_bNotConnected = false;
    SelectionChangedFactoryTree(true);
    // The NotConnected event can arrive while activateRobot switches the pane to FTP. The flag is
    // still set when deactivateRobot runs, so the pane says that the robot cannot be reached.
    if (m_bNotConnected)
        SelectionChangedFactoryTree(false);
    m_strRobotFolder = controller;
    setCurrentPath(localPane, controller);
    m_bLocalReady = true;
    m_localText->hide();
    if (m_paneWidgets[localPane])
        m_paneWidgets[localPane]->show();
}

void CDlgFactoryTransfer::SelectionChangedFactoryTree(bool on)
{
    if (on)
        activateRobot();
    else
        deactivateRobot();
}

// A robot file that is missing, cannot be read or names no address leaves the Robot pane as it was.
void CDlgFactoryTransfer::activateRobot()
{
    const std::string robotFile = m_strRobotFolder + "Robot.xml";
    std::error_code error;
    // When upFromLocalPane calls this, m_strRobotFolder is already the Controller folder. With no
    // Robot.xml there, this block is skipped and the pane returns with the server, remote root and
    // caption it had before.
    if (std::filesystem::is_regular_file(robotFile, error)) {
        std::optional<kvshared::FactoryXmlDocument> document = kvshared::FactoryXmlDocument::create();
        const std::optional<int> loaded = document ? document->Load(robotFile) : std::nullopt;
        if (!loaded) {
            kvshared::TraceMessage("CDlgFactoryTransfer::SelectionChangedFactoryTree: Error loading the xml file");
            return;
        }
        if (*loaded != 0)
            return;
        // Both the address and the control are needed to go on. Leaving here keeps m_bRobotReady
        // and the caption unchanged.
        const std::string address = document->GetNode("Robot\\IpAddress").value_or("");
        if (address.empty() || !m_panes[robotPane])
            return;
        const std::string name = document->GetNode("Robot\\Name").value_or("");
        m_strRobotCaption = platform::VisibleText::of(name + " (" + address + ")");
        m_panes[robotPane]->put_FtpServer(BSTR::fromUtf8(address));
        m_panes[robotPane]->put_IsFtp(VARIANT_TRUE);
        // The folder the pane reports right after the switch to FTP becomes the remote root, so it
        // is read only after the server and the mode are set. All relative remote paths are
        // measured from it.
        m_strRemoteRoot = FolderPath::NormalizeFolderPath(folderOf(robotPane));
    }
    m_robotGroup->setTitle(QString::fromStdString(m_strRobotCaption));
    m_robotText->hide();
    if (m_paneWidgets[robotPane])
        m_paneWidgets[robotPane]->show();
    m_bRobotReady = true;
}

void CDlgFactoryTransfer::deactivateRobot(const QString& why)
{
    if (m_paneWidgets[robotPane])
        m_paneWidgets[robotPane]->hide();
    // A failed connection takes precedence over the caller's reason, so a caller that wants its
    // own text shown must clear m_bNotConnected first, as OnSelectionChanged does.
    m_robotText->setText(m_bNotConnected ? transferDialogText("Cannot connect to this robot.") : why);
    m_robotText->show();
    m_robotGroup->setTitle(noRobotCaption);
    m_bRobotReady = false;
}

// Counterpart of deactivateRobot for the Local pane. While m_bLocalReady is false the Robot pane
// moves alone, transfers are refused and the up button works on the Robot pane.
void CDlgFactoryTransfer::switchLocalPaneOff()
{
    m_bLocalReady = false;
    m_localText->show();
    if (m_paneWidgets[localPane])
        m_paneWidgets[localPane]->hide();
}

void CDlgFactoryTransfer::copy(bool forward)
{
    const Pane from = forward ? localPane : robotPane;
    const Pane to = forward ? robotPane : localPane;
    // The command shows the source on the left of its overwrite question, under the picture of a transfer
    // towards the controller, only for exactly 1: VARIANT_TRUE (-1) would put the local file on the robot's side.
    const VARIANT_BOOL sourceOnTheLeft = forward ? 1 : 0;
    // The lambda uses m_panes[from] without a test because runTransfer calls it only after
    // checking both panes. The paths are those of the moment the transfer runs.
    runTransfer([this, from, to, sourceOnTheLeft](ICopySyncCommand& command) {
        BSTR selection;
        m_panes[from]->get_SelectedItems(&selection);
        return command.CopySelectedItems(com::fromPath(currentPath(from)), selection,
                                         com::fromPath(currentPath(to)), sourceOnTheLeft);
    });
}

void CDlgFactoryTransfer::synchronize()
{
    // The local folder is always passed first and the remote one second; there is no direction as
    // in copy.
    runTransfer([this](ICopySyncCommand& command) {
        return command.Synchronize(com::fromPath(currentPath(localPane)), com::fromPath(currentPath(robotPane)));
    });
}

// The command's E_FAIL names every item that did not arrive: without this summary the user would take an
// unreachable controller or a failed file for a finished transfer.
void CDlgFactoryTransfer::runTransfer(const std::function<HRESULT(ICopySyncCommand&)>& transfer)
{
    // A pane that is switched off may show a folder that does not match the other one, so nothing
    // is transferred until both are ready.
    if (!bothReady() || !m_panes[localPane] || !m_panes[robotPane])
        return;
    auto& prompts = platform::PromptService::current();
    com::ComPtr<ICopySyncCommand> command;
    if (FAILED(com::InstanceCreation::create(copySyncCommandProgId, command)) || !command) {
        prompts.messageBox(text("CDlgFactoryTransfer", "TorvoFTP.dll not correct registered."), "Error",
                           MB_OK | MB_ICONWARNING);
        return;
    }
    // The folder was looked at when the robot was selected; it is looked at again now, and the command is told
    // which folder that was: one swapped in before the command opens it is refused there.
    const std::string local = currentPath(localPane);
    std::optional<platform::OpenedFolder> checked;
    if (const std::string refusal = linkRefusalBelowRoot(local, &checked); !refusal.empty()) {
        prompts.messageBox(text("CDlgFactoryTransfer", "The transfer did not complete.") + "\n\n" + refusal,
                           text("CDlgFactoryTransfer", "Factory Transfer"), MB_OK | MB_ICONERROR);
        return;
    }
    // The command must know the checked folder before it starts. If it cannot be told, no transfer
    // is made.
    if (!tellCheckedFolder(command, local, *checked)) {
        prompts.messageBox(text("CDlgFactoryTransfer", "TorvoFTP.dll not correct registered."), "Error",
                           MB_OK | MB_ICONWARNING);
        return;
    }
    const HRESULT result = transfer(*command);
    if (FAILED(result)) {
        std::string reason;
        com::ComPtr<IErrorInfo> error;
        BSTR description;
        // GetErrorInfo gives S_OK only when an error object is set, and it hands that object over
        // and clears it. Without one, the message appears without a reason.
        if (GetErrorInfo(0, error.put()) == S_OK && error && SUCCEEDED(error->GetDescription(&description)))
            reason = description.toUtf8();
        prompts.messageBox(text("CDlgFactoryTransfer", "The transfer did not complete.") +
                               (reason.empty() ? std::string() : "\n\n" + reason),
                           text("CDlgFactoryTransfer", "Factory Transfer"), MB_OK | MB_ICONERROR);
    }
    // Both lists are read again after a failure too, because some of the items may have been
    // transferred before it.
    m_panes[localPane]->Refresh();
    m_panes[robotPane]->Refresh();
}

bool CDlgFactoryTransfer::tellCheckedFolder(const com::ComPtr<ICopySyncCommand>& command, const std::string& path,
                                            const platform::OpenedFolder& checked)
{
    // The folder's device and inode numbers identify it independently of its path, so a different
    // folder under the same path can be told apart. False is returned when the command lacks the
    // interface, the identity cannot be read or the call fails.
    const com::ComPtr<ICheckedLocalFolder> checkedFolder = command.as<ICheckedLocalFolder>();
    const std::optional<platform::OpenedFolder::Identity> identity = checked.identity();
    return checkedFolder && identity &&
           SUCCEEDED(checkedFolder->SetCheckedLocalFolder(com::fromPath(path), identity->device, identity->inode));
}

void CDlgFactoryTransfer::onFolderChanged(Pane pane)
{
    // follow changes the other pane's folder, which can raise FolderChanged for that pane. Without
    // this flag, the event would start following back in the opposite direction.
    if (m_bFollowing)
        return;
    m_bFollowing = true;
    if (pane == localPane && m_bRobotReady)
        follow(localPane, robotPane);
    else if (pane == robotPane && m_bLocalReady)
        follow(robotPane, localPane);
    m_bFollowing = false;
}

// The relative part is cut by length: both panes show a folder below their root while they follow each other.
void CDlgFactoryTransfer::follow(Pane from, Pane to)
{
    const std::string source = folderOf(from);
    std::string target;
    // With the remote root /R1/ and the local root D:/PRGs/Line1/R1/Controller/, going to /R1/Sub/
    // in the Robot pane drops four characters and gives D:/PRGs/Line1/R1/Controller/Sub/.
    if (from == robotPane)
        target = m_strRobotFolder + withoutFirst(source, m_strRemoteRoot.size());
    else {
        // A local folder shorter than the robot's folder cannot lie below it, so it has no
        // counterpart on the controller.
        if (source.size() < m_strRobotFolder.size()) {
            deactivateRobot();
            return;
        }
        target = m_strRemoteRoot + withoutFirst(source, m_strRobotFolder.size());
    }
    setCurrentPath(to, target);
    // Whether the pane reached the target is judged by reading its folder back, not by a result of
    // the call that set it.
    if (samePath(folderOf(to), target))
        return;
    const int answer = platform::PromptService::current().messageBox(
        text("CDlgFactoryTransfer", "This Folder does not exist in the other view. Do you want to create it?"),
        text("CDlgFactoryTransfer", "New Folder"), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES) {
        m_panes[to]->CreateFolder(com::fromPath(target));
        setCurrentPath(to, target);
        if (samePath(folderOf(to), target))
            return;
    }
    // Reached after No, Cancel or a folder that could not be created. Only the pane that could not
    // follow is switched off; the one the user moved stays in use.
    if (to == robotPane)
        deactivateRobot();
    else
        switchLocalPaneOff();
}

std::string CDlgFactoryTransfer::relativeRemote() const
{
    // With the remote root /R1/ and the pane at /R1/Sub/ this gives "Sub/", which can be compared
    // with relativeLocal.
    return withoutFirst(FolderPath::NormalizeFolderPath(folderOf(robotPane)), m_strRemoteRoot.size());
}

std::string CDlgFactoryTransfer::relativeLocal() const
{
    return withoutFirst(folderOf(localPane), m_strRobotFolder.size());
}

void CDlgFactoryTransfer::up()
{
    if (!m_panes[localPane] || !m_panes[robotPane])
        return;
    if (m_bLocalReady)
        upFromLocalPane();
    else
        upFromRobotPane();
}

void CDlgFactoryTransfer::upFromLocalPane()
{
    // The robot's Controller folder is the top: the button does not lead above it.
    if (samePath(folderOf(localPane), m_strRobotFolder))
        return;
    // With the robot ready, the Robot pane follows through the folder event. With a robot that did
    // not answer, there is no pane to bring back.
    if (m_bRobotReady || m_bNotConnected) {
        m_panes[localPane]->DirectoryUp();
        return;
    }
    // The Robot pane was switched off because it lacked a folder. If it stayed at "Sub/" while the
    // Local pane went on to "Sub/New/", one step up makes both "Sub/" and the Robot pane is
    // activated again.
    const std::string remote = relativeRemote();
    m_panes[localPane]->DirectoryUp();
    if (platform::NameCase::equal(remote, relativeLocal()))
        activateRobot();
}

void CDlgFactoryTransfer::upFromRobotPane()
{
    if (folderOf(robotPane) == m_strRemoteRoot)
        return;
    // With m_bLocalReady false the Local pane does not follow this step. It comes back once the
    // Robot pane has climbed to the folder where the Local pane stayed.
    m_panes[robotPane]->DirectoryUp();
    if (!platform::NameCase::equal(relativeRemote(), relativeLocal()))
        return;
    m_bLocalReady = true;
    m_localText->hide();
    if (m_paneWidgets[localPane])
        m_paneWidgets[localPane]->show();
}

void CDlgFactoryTransfer::setFilter(int entry)
{
    const BSTR filter = BSTR::fromUtf8(entry == 0 ? "*.*" : "*.prg;*.mod;*.sys");
    for (auto& pane : m_panes)
        if (pane)
            pane->put_FileFilter(filter);
}

std::string CDlgFactoryTransfer::currentPath(Pane pane) const
{
    BSTR path;
    // A missing control, a failed call and a null path all give an empty string.
    return m_panes[pane] && SUCCEEDED(m_panes[pane]->get_CurrentPath(&path)) && !path.IsNull() ? com::toPath(path).string()
                                                                                                 : std::string();
}

std::string CDlgFactoryTransfer::folderOf(Pane pane) const
{
    return pane == robotPane ? pathPart(currentPath(pane)) : currentPath(pane);
}

void CDlgFactoryTransfer::setCurrentPath(Pane pane, const std::string& folder)
{
    if (m_panes[pane])
        m_panes[pane]->put_CurrentPath(com::fromPath(folder));
}

} // namespace qorplantree
