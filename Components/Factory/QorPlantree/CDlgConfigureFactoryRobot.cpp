/*
 * Fills a form from a robot XML document and, on OK, has the command object write the changed
 * document. The controls are built and connected before the file or template is loaded, so the
 * loaded texts already pass through the change handlers. Choosing a type or setting up applicators
 * alters just the form and the document in memory. accept() checks the folder names and calls
 * configureRobot() or addRobot(), which copy the fields into m_document through RobotToXml() and
 * return the written path; without a path the dialog stays open. m_strSelection, read from the
 * tree at opening, decides which file is saved or which station receives the robot.
 */
#include "Components/Factory/QorPlantree/CDlgConfigureFactoryRobot.h"

#include "Components/Factory/QorPlantree/CDlgConfigureApplicators.h"
#include "Components/Factory/QorPlantree/CFactoryCommand.h"
#include "Components/Factory/QorPlantree/FolderName.h"
#include "Components/Factory/QorPlantree/PlantreeText.h"
#include "Components/Factory/QorPlantree/WriteFailure.h"
#include "Components/Factory/QorRobotLibrary/QorRobotLibraryInterfaces.h"

#include "Platform/Com/InstanceCreation.h"
#include "Platform/Files/FolderOfFile.h"
#include "Platform/Files/NameCase.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/ControllerAccess/ControllerLogin.h"
#include "Shared/IpAddressEdit/IpAddressEdit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <filesystem>

namespace qorplantree {

namespace {

constexpr const char* robotDialogContext = "CDlgConfigureFactoryRobot";
constexpr const char* folderNameMessage = "The foldername cannot contain the following characters: \\/:*?\"<>|";
// Differs from folderNameMessage by the tab before "the"; merging the two would change the source
// string that text() receives for the controller folder.
constexpr const char* controllerFolderNameMessage =
    "The foldername cannot contain\tthe following characters: \\/:*?\"<>|";

std::string robotDialogText(const char* source)
{
    return text(robotDialogContext, source);
}

QString robotDialogLabel(const char* source)
{
    return QString::fromStdString(robotDialogText(source));
}

QLineEdit* edit(const char* name, QWidget* parent)
{
    auto* created = new QLineEdit(parent);
    created->setObjectName(name);
    return created;
}

std::string textOf(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

} // namespace

// command is held by reference and must outlive the dialog. The fields can take this as parent in
// the initialiser list because the QDialog base is already built, and that parent then deletes
// them. createControls() has to run before OnInitDialog(), which relies on the connected handlers
// and, for an unreadable file, on the OK button.
CDlgConfigureFactoryRobot::CDlgConfigureFactoryRobot(std::string factoryRoot, CFactoryCommand& command,
                                                     QorFactoryLib::IFactoryTree& tree, std::string robotFile,
                                                     bool configure, QWidget* owner)
    : QDialog(owner), m_strFactoryRoot(std::move(factoryRoot)), m_command(command), m_tree(&tree),
      m_strRobotFile(std::move(robotFile)), m_bConfigure(configure), m_name(edit("name", this)),
      m_folder(edit("folder", this)), m_type(edit("type", this)), m_ip(new kvshared::IpAddressEdit(this)),
      m_syspar(edit("syspar", this)), m_controllerFolder(edit("controllerFolder", this)),
      m_globalData(edit("globalData", this)), m_loginUser(edit("loginUser", this)),
      m_loginPort(edit("loginPort", this))
{
    setObjectName("CDlgConfigureFactoryRobot");
    setWindowTitle(robotDialogLabel("Configure Robot"));
    createControls();
    OnInitDialog();
}

void CDlgConfigureFactoryRobot::createControls()
{
    m_type->setReadOnly(true);
    m_ip->setObjectName("ip");
    auto* selectType = new QPushButton("...", this);
    selectType->setObjectName("selectType");
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(m_type, 1);
    typeRow->addWidget(selectType);
    auto* fields = new QFormLayout;
    fields->addRow(robotDialogLabel("Name:"), m_name);
    fields->addRow(robotDialogLabel("Folder:"), m_folder);
    fields->addRow(robotDialogLabel("Type:"), typeRow);
    fields->addRow(robotDialogLabel("IP:"), m_ip);
    // The login is asked for at the first transfer the controller refuses, and kept out of the robot file.
    m_loginUser->setReadOnly(true);
    m_loginPort->setReadOnly(true);
    fields->addRow(robotDialogLabel("FTP user:"), m_loginUser);
    fields->addRow(robotDialogLabel("FTP port:"), m_loginPort);
    auto* directories = new QGroupBox(robotDialogLabel("Directories"), this);
    auto* folders = new QFormLayout(directories);
    folders->addRow(robotDialogLabel("Syspar:"), m_syspar);
    folders->addRow(robotDialogLabel("Controller folder:"), m_controllerFolder);
    folders->addRow(robotDialogLabel("Global data:"), m_globalData);

    auto* applicators = new QPushButton(robotDialogLabel("Applicator setup"), this);
    applicators->setObjectName("applicatorSetup");
    auto* ok = new QPushButton(robotDialogLabel("OK"), this);
    ok->setObjectName("ok");
    ok->setDefault(true);
    auto* cancel = new QPushButton(robotDialogLabel("Cancel"), this);
    cancel->setObjectName("cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(applicators);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(directories);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(selectType, &QPushButton::clicked, this, [this] { OnSelectType(); });
    connect(applicators, &QPushButton::clicked, this, [this] { OnApplicatorSetup(); });
    // In add mode the folder follows the name, also when a template's name is loaded. In configure
    // mode the folder is fixed, so renaming the robot must not touch it.
    if (!m_bConfigure)
        connect(m_name, &QLineEdit::textChanged, this, [this](const QString& name) {
            // Clearing the name keeps the last folder text: deleting "R1" with backspace sets the
            // folder to "R", and the final empty name leaves "R" there.
            if (!name.isEmpty())
                m_folder->setText(name);
        });
    // m_folder is filtered for mirrored names too: typing "R:" as the name puts "R:" in the
    // folder, which is cut back to "R" while the name field keeps its text.
    for (QLineEdit* folder : {m_folder, m_syspar, m_globalData})
        connect(folder, &QLineEdit::textChanged, this, [this, folder] { filterFolderName(folder, folderNameMessage); });
    connect(m_controllerFolder, &QLineEdit::textChanged, this,
            [this] { filterFolderName(m_controllerFolder, controllerFolderNameMessage); });
}

void CDlgConfigureFactoryRobot::OnInitDialog()
{
    // Without a document the form stays empty, and accept() writes nothing and stays open because
    // it tests m_document first.
    m_document = kvshared::FactoryXmlDocument::create();
    if (!m_document)
        return;
    // Fixed before they are filled, so that the typing filter leaves an existing robot's folder names alone.
    if (m_bConfigure)
        for (QLineEdit* fixed : {m_folder, m_controllerFolder, m_syspar, m_globalData})
            fixed->setEnabled(false);
    if (!m_strRobotFile.empty() && !LoadRobot(m_strRobotFile))
        refuseUnreadable(m_strRobotFile);
    // Taken once here and used at OK, so the target stays the node selected at opening even if the
    // tree's selection moves later. If the call fails, m_strSelection stays empty.
    BSTR selection;
    if (SUCCEEDED(m_tree->get_Selection(&selection)))
        m_strSelection = selection.toUtf8();
    m_name->setFocus();
}

// Shows the nodes of the file in the form, with an empty text for a node that is missing. The
// folder field is not read from the file: in add mode setting the name fills it through the
// handler from createControls(), and in configure mode it stays empty and disabled.
bool CDlgConfigureFactoryRobot::LoadRobot(const std::string& file)
{
    // Load reports success as 0, so any other result counts as unreadable.
    if (m_document->Load(file) != 0)
        return false;
    const auto node = [this](const char* path) {
        return QString::fromStdString(m_document->GetNode(path).value_or(""));
    };
    m_name->setText(node("Robot\\Name"));
    m_type->setText(node("Robot\\Type"));
    m_ip->SetFields(kvshared::IpAddressEdit::FieldsOf(node("Robot\\IpAddress").toStdString()));
    m_syspar->setText(node("Robot\\Directories\\syspar"));
    m_controllerFolder->setText(node("Robot\\Directories\\ControllerFolder"));
    m_globalData->setText(node("Robot\\Directories\\GlobalData"));
    ShowLogin(file);
    return true;
}

// An empty dialog written over the robot's file would lose it, and a robot made without its template would lack
// what the template gives every robot.
void CDlgConfigureFactoryRobot::refuseUnreadable(const std::string& file)
{
    // The flag is needed besides the disabled button, because accept() is public and can be
    // reached without a click on OK.
    m_bUnreadable = true;
    findChild<QPushButton*>("ok")->setEnabled(false);
    platform::PromptService::current().messageBox(
        robotDialogText("This robot file cannot be read; nothing will be written:") + "\n" + file,
        robotDialogText("Error"), MB_OK | MB_ICONERROR);
}

// The login is looked up by the folder that holds the robot file, together with the address in the
// document, so the document must be loaded first. With a template, that folder is the template's
// own.
void CDlgConfigureFactoryRobot::ShowLogin(const std::string& robotFile)
{
    const kvshared::ControllerLogin login = kvshared::ControllerLogin::shownForRobotFolder(
        std::filesystem::path(robotFile).parent_path().string(), m_document->GetNode("Robot\\IpAddress").value_or(""));
    m_loginUser->setText(QString::fromStdString(login.user));
    m_loginPort->setText(QString::number(login.port));
}

// A backslash passes here: the check at OK refuses it. A fixed name is not typed and passes as it is.
void CDlgConfigureFactoryRobot::filterFolderName(QLineEdit* edit, const char* message)
{
    QString name = edit->text();
    if (!edit->isEnabled() || !name.contains(QRegularExpression(R"([/:*?"<>|])")))
        return;
    platform::PromptService::current().messageBox(robotDialogText(message), robotDialogText("Folder error"),
                                                  MB_OK | MB_ICONERROR);
    // setText fires textChanged again, so the filter repeats, with a message each time, until none
    // of the characters is left: a pasted "a:b" becomes "a:" and then "a".
    name.chop(1);
    edit->setText(name);
}

// The type field is read-only, so this selection is how the user changes it. The new type reaches
// the document when RobotToXml() runs at OK.
void CDlgConfigureFactoryRobot::OnSelectType()
{
    com::ComPtr<QORROBOTLIBRARYLib::IRobotLibrary> library;
    if (FAILED(com::InstanceCreation::create(QORROBOTLIBRARYLib::progId, library)) || !library) {
        platform::PromptService::current().messageBox(
            robotDialogText("QorRobotLibrary.dll or one of it's components not installed properly!"),
            robotDialogText("Error"), MB_OK | MB_ICONERROR);
        return;
    }
    BSTR type;
    // A cancelled selection keeps the type shown: an empty type would be stored by OK.
    if (SUCCEEDED(library->SelectRobot(&type)) && !type.IsNull() && !type.toUtf8().empty())
        m_type->setText(QString::fromStdString(type.toUtf8()));
}

// Works on m_document in place, so a failed write leaves the new values in it and the next OK sets
// them again from the fields. Neither the folder name nor the FTP login is put into the document.
// The result is empty if the document yields no text.
std::string CDlgConfigureFactoryRobot::RobotToXml()
{
    m_document->SetNode("Robot\\Name", textOf(m_name));
    m_document->SetNode("Robot\\Type", textOf(m_type));
    m_document->SetNode("Robot\\IpAddress", m_ip->Text());
    m_document->SetNode("Robot\\Directories\\syspar", textOf(m_syspar));
    m_document->SetNode("Robot\\Directories\\ControllerFolder", textOf(m_controllerFolder));
    m_document->SetNode("Robot\\Directories\\GlobalData", textOf(m_globalData));
    putProcess();
    return m_document->GetXml().value_or("");
}

// The applicator dialog receives the document as it stands in memory, so field edits made since
// loading are not in it yet.
void CDlgConfigureFactoryRobot::OnApplicatorSetup()
{
    if (m_strRobotFile.empty()) {
        platform::PromptService::current().messageBox(robotDialogText("No factory robot available!"),
                                                      robotDialogText("Applicator setup"), MB_OK | MB_ICONERROR);
        return;
    }
    if (!m_document)
        return;
    CDlgConfigureApplicators dialog(m_document->GetXml().value_or(""), this);
    dialog.exec();
    if (!dialog.ProcessXml())
        return;
    // Kept as text for RobotToXml() and also put into the document at once, so opening the
    // applicator dialog a second time starts from the new setup.
    m_strProcessXml = dialog.ProcessXml();
    putProcess();
}

// Runs after the applicator dialog and again at each OK. Repeating it is harmless: the old Process
// element is removed before the held one is copied in, so the copies don't pile up.
void CDlgConfigureFactoryRobot::putProcess()
{
    const com::ComPtr<QORXMLLib::IQorXmlDomDocument> dom = m_document->Dom();
    pugi::xml_node robot = dom ? dom->document().child("Robot") : pugi::xml_node();
    if (!robot)
        return;
    pugi::xml_document process;
    // Held text that is absent, does not parse or has no element leaves an existing Process
    // element untouched.
    if (!m_strProcessXml || !process.load_string(m_strProcessXml->c_str()) || !process.first_child()) {
        if (!robot.child("Process"))
            robot.append_child("Process");
        return;
    }
    robot.remove_child("Process");
    // append_copy makes a deep copy owned by the robot document, which is why the local process
    // document may go out of scope. By default pugixml drops the XML declaration and comments
    // while parsing, so the first child is the Process element itself.
    robot.append_copy(process.first_child());
}

// Closes the dialog only after a successful write. Each refusal or failure has shown its own
// message by then and ends in an empty written, so the user can correct the input and press OK
// again.
void CDlgConfigureFactoryRobot::accept()
{
    if (!m_strFactoryRoot.empty())
        m_command.put_FactoryRoot(BSTR::fromUtf8(m_strFactoryRoot));
    std::optional<std::string> written;
    if (m_document && !m_bUnreadable && hasLegalFolderNames())
        written = m_bConfigure ? configureRobot() : addRobot();
    // Set whether or not anything was written. The root goes in before the selection, which names
    // the file just written beneath it.
    m_tree->put_FactoryRoot(BSTR::fromUtf8(m_strFactoryRoot));
    if (!written)
        return;
    m_tree->put_Selection(BSTR::fromUtf8(*written));
    QDialog::accept();
}

// No name typed may lead out of the robot's folder, nor the robot's folder out of its station. The names of an
// existing robot are fixed and written back as they were read: whatever they hold, its file stays savable.
bool CDlgConfigureFactoryRobot::hasLegalFolderNames()
{
    // Stops at the first refused name, so one OK shows one message. Disabled fields are skipped,
    // so in configure mode the check passes without looking at them.
    for (const QLineEdit* folder : {m_folder, m_syspar, m_controllerFolder, m_globalData})
        if (const char* refusal = folder->isEnabled() ? FolderNameRefusal(textOf(folder)) : nullptr) {
            refuse(refusal, "Folder error", MB_OK | MB_ICONERROR);
            return false;
        }
    return true;
}

std::optional<std::string> CDlgConfigureFactoryRobot::configureRobot()
{
    // The target is the tree selection from opening, not m_strRobotFile. After a failure
    // write.path is the path named in the message.
    const FactoryWrite write = m_command.SaveXml(m_strSelection, RobotToXml());
    if (!write.written) {
        ShowWriteFailure(write.path);
        m_name->setFocus();
        return std::nullopt;
    }
    return write.path;
}

// Checks for a duplicate name, an empty folder and an existing folder before it creates anything,
// so a refusal leaves the disk unchanged. The station is the folder of the node selected at
// opening.
std::optional<std::string> CDlgConfigureFactoryRobot::addRobot()
{
    std::string stationFolder = platform::GetFolderOfFile(m_strSelection);
    // Trailing slashes go so that the joins below add exactly one: "Line/S1/" becomes "Line/S1",
    // and folder "R1" gives "Line/S1/R1".
    while (!stationFolder.empty() && stationFolder.back() == '/')
        stationFolder.pop_back();
    const std::string folder = textOf(m_folder);
    if (stationHasRobotNamed(stationFolder, textOf(m_name))) {
        refuse("A robot with this name excists", "Robot excists", MB_OK | MB_ICONERROR);
        return std::nullopt;
    }
    if (folder.empty()) {
        refuse("Please fill out the name and the folder", "", MB_OK);
        return std::nullopt;
    }
    const std::string robotFolder = stationFolder + "/" + folder;
    std::error_code error;
    // With an error_code, exists() returns false instead of throwing when the path cannot be
    // examined, and CreateRobot then has to report any failure.
    if (std::filesystem::exists(robotFolder, error)) {
        refuse("This folder excists", "Folder excists", MB_OK | MB_ICONERROR);
        return std::nullopt;
    }
    const FactoryWrite write = m_command.CreateRobot(folder, RobotToXml(), stationFolder);
    if (!write.written) {
        ShowWriteFailure(write.path);
        m_name->setFocus();
        return std::nullopt;
    }
    // create_directory makes just the last level of a path, so the robot folder has to exist
    // first. The results are not checked: the robot file is already written, and its path is
    // returned either way.
    for (const QLineEdit* working : {m_controllerFolder, m_globalData, m_syspar})
        std::filesystem::create_directory(robotFolder + "/" + textOf(working), error);
    return write.path;
}

bool CDlgConfigureFactoryRobot::stationHasRobotNamed(const std::string& stationFolder, const std::string& name)
{
    // A document of its own does the search, because loading other robots into m_document would
    // overwrite the one being edited. If it cannot be created, the answer is false, as for a
    // station without that name.
    std::optional<kvshared::FactoryXmlDocument> document = kvshared::FactoryXmlDocument::create();
    return document && !document
                            ->findLoadingFile(stationFolder, "Robot.xml",
                                              [&document, &name](const std::string&) {
                                                  const std::optional<std::string> robotName =
                                                      document->GetNode("Robot\\Name");
                                                  // A file without a Name node never matches.
                                                  // findLoadingFile gives an empty path when nothing
                                                  // matched, hence the negated empty().
                                                  return robotName && platform::NameCase::equal(*robotName, name);
                                              })
                            .empty();
}

// Only shows the message and moves the focus; the caller must still return false or nothing to
// keep the dialog open.
void CDlgConfigureFactoryRobot::refuse(const char* message, const char* caption, UINT style)
{
    platform::PromptService::current().messageBox(robotDialogText(message), robotDialogText(caption), style);
    m_name->setFocus();
}

} // namespace qorplantree
