/*
 * Lets the user pick a file by choosing a node in the factory tree and then an entry in a hosted
 * file list. A tree selection runs OnSelectionChanged(), which points the list at the matching
 * folder; OK or a double click in the list runs accept(), which joins the list's folder and
 * selection into m_strResultPath. Either hosted control may be absent, so each use tests for it
 * first.
 */
#include "Components/Factory/QorPlantree/CDlgFactoryCommandOpen.h"

#include "Components/Factory/QorPlantree/PlantreeText.h"

#include "Platform/Com/BstrPath.h"
#include "Platform/Files/FolderOfFile.h"
#include "Shared/ControlHosting/HostedControl.h"
#include "Shared/Trace/TraceMessage.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <filesystem>

namespace qorplantree {

using namespace QorFactoryLib;
using namespace TorvoFTP;

namespace {

QString commandOpenDialogText(const char* source)
{
    return QString::fromStdString(text("CDlgFactoryCommandOpen", source));
}

// Leaves an empty folder empty, since adding a slash would turn it into the root. Either separator
// counts as present: "jobs" becomes "jobs/", while "jobs/" and "jobs\" stay as they are.
std::string withSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder.push_back('/');
    return folder;
}

} // namespace

CDlgFactoryCommandOpen::CDlgFactoryCommandOpen(std::string factoryRoot, QWidget* owner)
    : QDialog(owner), m_tree(this, [this] { OnSelectionChanged(); }), m_strFactoryRoot(std::move(factoryRoot))
{
    setObjectName("CDlgFactoryCommandOpen");
    setWindowTitle(commandOpenDialogText("Factory Open"));
    createControls();
    OnInitDialog();
}

CDlgFactoryCommandOpen::~CDlgFactoryCommandOpen()
{
    // The sink's handler captures this and calls accept(), so it must be disconnected before the
    // dialog is gone.
    if (m_fileListSink)
        m_fileListSink->disconnect();
}

void CDlgFactoryCommandOpen::createControls()
{
    m_fileListWidget = kvshared::hostControl(shellListProgId, m_fileList, this);
    if (m_fileList)
        m_fileListSink = kvshared::ControlEventSink::connect(
            m_fileList.get(), DIID__IShellListEvents, [this](DISPID dispid) {
                if (dispid == TorvoFTP::dispid::_IShellListEvents::ItemDoubleClicked)
                    accept();
            });

    auto* up = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogToParent), QString(), this);
    up->setObjectName("up");
    up->setToolTip(commandOpenDialogText("Up..."));
    auto* ok = new QPushButton(commandOpenDialogText("OK"), this);
    ok->setObjectName("ok");
    ok->setDefault(true);
    auto* cancel = new QPushButton(commandOpenDialogText("Cancel"), this);
    cancel->setObjectName("cancel");

    auto* upColumn = new QVBoxLayout;
    upColumn->addWidget(up);
    upColumn->addStretch(1);
    auto* panes = new QHBoxLayout;
    if (m_tree.widget())
        panes->addWidget(m_tree.widget());
    panes->addLayout(upColumn);
    if (m_fileListWidget)
        panes->addWidget(m_fileListWidget, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panes, 1);
    layout->addLayout(buttons);
    resize(830, 420);

    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(up, &QPushButton::clicked, this, [this] {
        if (m_fileList)
            m_fileList->DirectoryUp();
    });
}

void CDlgFactoryCommandOpen::OnInitDialog()
{
    // Runs after createControls(), so the file list is in place for any selection change that
    // follows. The root is set before the selection is cleared.
    IFactoryTree* tree = m_tree.tree();
    if (!tree) {
        kvshared::TraceMessage("CDlgFactoryOpen::OnInitDialog failed to receive iFactoryTree");
        return;
    }
    tree->put_FactoryRoot(com::fromPath(m_strFactoryRoot));
    tree->put_Selection(BSTR::fromUtf8(""));
}

void CDlgFactoryCommandOpen::OnSelectionChanged()
{
    if (!m_fileList)
        return;
    const std::string folder = withSeparator(platform::GetFolderOfFile(m_tree.Selection()));
    std::error_code error;
    const std::string controller = folder + "Controller/";
    // The empty test comes first because "Controller/" alone would be looked up in the working
    // directory. For folder "S1/R1/" the list shows "S1/R1/Controller/" if that directory exists,
    // otherwise "S1/R1/"; an error during the check counts as not existing.
    const bool hasController = !folder.empty() && std::filesystem::is_directory(controller, error);
    m_fileList->put_CurrentPath(com::fromPath(hasController ? controller : folder));
}

// Folder "jobs" and selection "a.txt" give "jobs/a.txt"; with an empty selection the result is the
// folder with its separator. Without a file list the dialog closes and m_strResultPath keeps its
// value.
void CDlgFactoryCommandOpen::accept()
{
    if (m_fileList) {
        BSTR folder;
        BSTR selected;
        // Cleared first because the selection is appended: if the folder cannot be read, a path
        // from an earlier accept() would otherwise stay in front of it.
        m_strResultPath.clear();
        if (SUCCEEDED(m_fileList->get_CurrentPath(&folder)))
            m_strResultPath = withSeparator(com::toPath(folder).string());
        if (SUCCEEDED(m_fileList->get_SelectedItems(&selected)))
            m_strResultPath += com::toPath(selected).string();
    }
    QDialog::accept();
}

} // namespace qorplantree
