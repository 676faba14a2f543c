/*
 * Lets the user pick a robot program and leaves two strings behind, a file path and an alias
 * entry's XML text. Construction builds the widgets, then applies the factory root and the
 * remembered robot and tab. After that the tree's callback and a tab change both lead to
 * FillProgramList, which rebuilds the alias document, the rows and the visible page from scratch.
 * Double-clicks and the OK button meet in accept, which asks the current page for a choice and
 * then closes the dialog or keeps it open. The hosted tree and file list may be absent, so their
 * users test for them.
 */
#include "Components/Factory/TorvoFactoryOpen/CDlgFactoryOpen.h"

#include "Components/Factory/TorvoFactoryOpen/EditorIcon.h"
#include "Components/Factory/TorvoFactoryOpen/TorvoFactoryOpenInterfaces.h"

#include "Platform/Com/BstrPath.h"
#include "Platform/Files/CaseInsensitiveLookup.h"
#include "Platform/Files/NameCase.h"
#include "Platform/Files/RelativePath.h"
#include "Platform/Text/VisibleText.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/ControlHosting/HostedControl.h"
#include "Shared/Language/ModuleLanguage.h"
#include "Shared/Registry/CRegistry.h"
#include "Shared/Trace/TraceMessage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <filesystem>

namespace torvofactoryopen {

using namespace QorFactoryLib;
using namespace TorvoFTP;

namespace {

// The numbers follow the header labels set in OnInitDialog; addRow writes its cells by them, so
// both must change together.
enum Column { columnAlias, columnEditor, columnProgram };

QString text(const char* source)
{
    return QString::fromStdString(QorLanguage::ModuleLanguage::Text("CDlgFactoryOpen", source));
}

// Adds a forward slash unless the path already ends in one: "/f/R1" becomes "/f/R1/". An empty
// path stays empty, since a lone slash would name the root of the file system.
std::string AppendBackslash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path.push_back('/');
    return path;
}

// Reads one string property of the shell list through a member pointer, so the current path and
// the selection share one conversion. A failed call gives an empty string, just as an empty
// property does.
std::string textOf(HRESULT (IShellList::*get)(BSTR*), IShellList& list)
{
    BSTR value;
    return SUCCEEDED((list.*get)(&value)) ? com::toPath(value).string() : std::string();
}

} // namespace

// The file list hosted by createControls must exist before OnInitDialog runs, because its last
// step may already show the Browse page and send it a folder.
CDlgFactoryOpen::CDlgFactoryOpen(std::string factoryRoot, QWidget* owner)
    : QDialog(owner), m_tree(this, [this] { FillProgramList(); }), m_tabs(new QTabBar(this)),
      m_programs(new QTreeWidget(this)), m_up(new QPushButton("..", this)), m_strFactoryRoot(std::move(factoryRoot))
{
    setObjectName("CDlgFactoryOpen");
    setWindowTitle(text("Factory Open"));
    createControls();
    OnInitDialog();
}

// The sink's callback holds this dialog's pointer, so it is cut off before the members are
// destroyed; a late double-click would otherwise call accept on a dying object.
CDlgFactoryOpen::~CDlgFactoryOpen()
{
    if (m_fileListSink)
        m_fileListSink->disconnect();
}

void CDlgFactoryOpen::createControls()
{
    // The widget is the return value and the interface arrives in m_fileList. Each is tested on
    // its own below: without the interface no events are connected, without the widget the layout
    // leaves it out.
    m_fileListWidget = kvshared::hostControl(shellListProgId, m_fileList, this);
    if (m_fileList)
        m_fileListSink = kvshared::ControlEventSink::connect(m_fileList.get(), DIID__IShellListEvents, [this](DISPID dispid) {
            if (dispid == TorvoFTP::dispid::_IShellListEvents::ItemDoubleClicked)
                accept();
        });

    m_tabs->setObjectName("tabs");
    m_programs->setObjectName("programs");
    m_up->setObjectName("up");
    m_up->setFlat(true);
    auto* ok = new QPushButton(text("OK"), this);
    ok->setObjectName("ok");
    ok->setDefault(true);
    auto* cancel = new QPushButton(text("Cancel"), this);
    cancel->setObjectName("cancel");

    auto* tabRow = new QHBoxLayout;
    tabRow->addWidget(m_tabs, 1);
    tabRow->addWidget(m_up);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* right = new QVBoxLayout;
    right->addLayout(tabRow);
    right->addWidget(m_programs, 1);
    if (m_fileListWidget)
        right->addWidget(m_fileListWidget, 1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    if (m_tree.widget())
        layout->addWidget(m_tree.widget());
    layout->addLayout(right, 1);
    resize(880, 460);

    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_up, &QPushButton::clicked, this, [this] { OnBnClickedUp(); });
    connect(m_programs, &QTreeWidget::itemDoubleClicked, this, [this] { accept(); });
}

void CDlgFactoryOpen::OnInitDialog()
{
    // Tabs are added in the order of the Tab enum, whose values are compared with currentIndex:
    // All is 0, Browse is 5. The editor names bypass text() because FillProgramList compares the
    // tab's own text with an entry's Editor; a translated name would match nothing.
    m_tabs->addTab(text("All"));
    m_tabs->addTab(EditorIcon::forEditor("Graphics"), "Graphics");
    m_tabs->addTab(EditorIcon::forEditor("Brush"), "Brush");
    m_tabs->addTab(EditorIcon::forEditor("ColorChange"), "ColorChange");
    m_tabs->addTab(EditorIcon::forEditor("Text"), "Text");
    m_tabs->addTab(EditorIcon::browse(), "Browse");
    // Connected only after the tabs are in place: the first addTab makes a tab current and would
    // start a fill too early.
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { FillProgramList(); });

    m_programs->setRootIsDecorated(false);
    m_programs->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_programs->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_programs->setHeaderLabels({text("Alias"), text("Editor"), text("Program")});
    m_programs->setColumnWidth(columnAlias, 220);
    m_programs->setColumnWidth(columnEditor, 90);

    kvshared::CRegistry<std::string> registry;
    registry.Open(HKEY_LOCAL_MACHINE, TorvoFactoryOpenLib::settingsKey);
    const std::string lastSelection = registry.GetValue(TorvoFactoryOpenLib::lastSelectionValue);
    // The root is given before the remembered robot: a root given afterwards would rebuild the tree and lose it.
    if (IFactoryTree* tree = m_tree.tree()) {
        tree->put_FactoryRoot(com::fromPath(m_strFactoryRoot));
        if (!lastSelection.empty() && FAILED(tree->put_Selection(BSTR::fromUtf8(lastSelection))))
            kvshared::TraceMessage(2, "CDlgFactoryOpen::OnInitDialog(...): Exeption caught while setting the "
                                      "recent selection.");
    }
    // A missing value comes back as DWORD(-1), turns into -1 and fails the range check, so the
    // first tab stays current. An index beyond the last tab is dropped the same way.
    const int lastTab = static_cast<int>(registry.GetDWordValue(TorvoFactoryOpenLib::lastTabValue, DWORD(-1)));
    if (lastTab >= 0 && lastTab < m_tabs->count())
        m_tabs->setCurrentIndex(lastTab);
    // Still needed after setCurrentIndex: when tab 0 was remembered or no valid tab was found, the
    // index does not change and no signal starts the fill.
    FillProgramList();
}

std::string CDlgFactoryOpen::currentPath() const
{
    return m_fileList ? textOf(&IShellList::get_CurrentPath, *m_fileList) : std::string();
}

// The widget's rows and m_rows are emptied together, because chooseAlias uses a row's position as
// the index into m_rows.
void CDlgFactoryOpen::ResetProgramList()
{
    m_spDocument.reset();
    m_rows.clear();
    m_programs->clear();
}

// Disabling also hides the file list and the ".." button. Enabling does not show them again; that
// is left to showBrowse, which knows the current tab.
void CDlgFactoryOpen::EnableControls(bool enable)
{
    m_programs->setEnabled(enable);
    m_tabs->setEnabled(enable);
    if (m_fileListWidget)
        m_fileListWidget->setEnabled(enable);
    if (!enable) {
        if (m_fileListWidget)
            m_fileListWidget->hide();
        m_up->hide();
    }
}

// Swaps the alias list for the file list and its ".." button. Each fill on the Browse tab sends
// the file list back to its starting folder, so a folder the user had walked to is not kept across
// a refill.
void CDlgFactoryOpen::showBrowse(bool browse)
{
    m_programs->setVisible(!browse);
    if (m_fileListWidget)
        m_fileListWidget->setVisible(browse);
    m_up->setVisible(browse);
    if (!browse || !m_fileList)
        return;
    const std::optional<std::filesystem::path> controller =
        platform::CaseInsensitiveLookup::find(m_strRobotFolder, "Controller");
    std::error_code error;
    // The error_code overload keeps a failed query from throwing; it counts as "no such folder",
    // and browsing starts in the robot folder itself.
    const bool hasController = controller && std::filesystem::is_directory(*controller, error);
    m_fileList->put_CurrentPath(com::fromPath(hasController ? AppendBackslash(controller->string())
                                                           : m_strRobotFolder));
}

// Safe to repeat at any time, as it begins by dropping the old document and rows. Without a
// selected robot it stops there, with the right-hand side disabled and no document, so chooseAlias
// finds nothing to choose.
void CDlgFactoryOpen::FillProgramList()
{
    ResetProgramList();
    const std::optional<std::string> robotFolder = m_tree.RobotFolder();
    EnableControls(robotFolder.has_value());
    if (!robotFolder)
        return;
    m_strRobotFolder = *robotFolder;
    m_spDocument = std::make_unique<ProgramAliasFile>(m_strRobotFolder);
    const bool browse = m_tabs->currentIndex() == tabBrowse;
    // Only the four editor tabs filter. On the Text tab the filter is "Text", so an entry with
    // Editor "Brush" is skipped; on All and Browse every entry that has an alias gets a row,
    // although Browse hides the list.
    const bool filtered = m_tabs->currentIndex() != tabAll && !browse;
    const std::string filter = m_tabs->tabText(m_tabs->currentIndex()).toStdString();
    showBrowse(browse);
    for (const ProgramAlias& entry : m_spDocument->Entries()) {
        // addRow and chooseAlias dereference Alias without a test, so an entry without one must
        // never become a row.
        if (!entry.Alias || entry.Alias->empty())
            continue;
        // An entry that names no editor passes the filter and appears on each editor tab.
        if (entry.Editor && filtered && !platform::NameCase::equal(*entry.Editor, filter))
            continue;
        addRow(entry);
    }
}

// The row shows the entry with its control characters escaped; the entry itself is kept for the choice.
void CDlgFactoryOpen::addRow(const ProgramAlias& entry)
{
    const auto shown = [](const std::string& text) { return QString::fromStdString(platform::VisibleText::of(text)); };
    // Constructing the item with the list as parent appends it, so its position equals the index
    // of the entry pushed below. Sorting the widget would break that match.
    auto* row = new QTreeWidgetItem(m_programs);
    row->setText(columnAlias, shown(*entry.Alias));
    row->setIcon(columnAlias, EditorIcon::forEditor(entry.Editor));
    row->setText(columnEditor, shown(entry.Editor.value_or("")));
    row->setText(columnProgram, shown(entry.File.value_or("")));
    m_rows.push_back(entry);
}

// Only a resolved choice is remembered. With nothing chosen the dialog still closes as accepted,
// and File and Data stay empty.
void CDlgFactoryOpen::accept()
{
    switch (OnClickedOK()) {
    case Choice::stayOpen:
        return;
    case Choice::resolved:
        rememberChoice();
        break;
    case Choice::nothing:
        break;
    }
    QDialog::accept();
}

CDlgFactoryOpen::Choice CDlgFactoryOpen::OnClickedOK()
{
    return m_tabs->currentIndex() == tabBrowse ? chooseFile() : chooseAlias();
}

// Exactly one file: a folder, or several names, would be handed to the caller as if it were a program.
CDlgFactoryOpen::Choice CDlgFactoryOpen::chooseFile()
{
    if (!m_fileList)
        return Choice::nothing;
    const std::string selected = textOf(&IShellList::get_SelectedItems, *m_fileList);
    const std::string file = AppendBackslash(currentPath()) + selected;
    std::error_code error;
    // The list reports several selected names as one string, in which a semicolon is taken as the
    // separator. The file test then refuses folders and names that do not exist, again without
    // throwing.
    if (selected.empty() || selected.find(';') != std::string::npos ||
        !std::filesystem::is_regular_file(file, error)) {
        platform::PromptService::current().beep();
        return Choice::stayOpen;
    }
    m_strFile = file;
    // A browsed file has no alias entry, so it carries no XML text.
    m_strData.clear();
    return Choice::resolved;
}

CDlgFactoryOpen::Choice CDlgFactoryOpen::chooseAlias()
{
    // Several rows may be selected, but only the current one counts. It must also be selected,
    // since Ctrl+click can deselect a row that remains current.
    QTreeWidgetItem* row = m_programs->currentItem();
    if (!m_spDocument || !row || !row->isSelected())
        return Choice::nothing;
    // The lookup uses the kept entry, not the cell text, whose control characters are escaped and
    // might no longer equal the alias.
    const ProgramAlias& entry = m_rows.at(static_cast<std::size_t>(m_programs->indexOfTopLevelItem(row)));
    const std::optional<std::string> data = m_spDocument->EntryText(*entry.Alias);
    if (!data)
        return Choice::nothing;
    const std::optional<std::string> file = ProgramAliasFile::FullPath(m_strRobotFolder, entry.File.value_or(""));
    if (!file) {
        kvshared::TraceMessage(2, "CDlgFactoryOpen::OnClickedOK(...): The program \"%s\" of the alias \"%s\" lies "
                                  "outside the robot folder \"%s\".",
                               entry.File.value_or("").c_str(), entry.Alias->c_str(), m_strRobotFolder.c_str());
        platform::PromptService::current().messageBox(
            QorLanguage::ModuleLanguage::Text("CDlgFactoryOpen",
                                              "The program of this alias lies outside the robot folder and "
                                              "cannot be opened."),
            QorLanguage::ModuleLanguage::Text("CDlgFactoryOpen", "Factory Open"), MB_OK | MB_ICONERROR);
        return Choice::stayOpen;
    }
    // Both results are set only after both lookups succeeded, so a refused alias leaves neither
    // behind.
    m_strData = *data;
    m_strFile = *file;
    return Choice::resolved;
}

// Writes the values that OnInitDialog reads. An unreadable or empty tree selection leaves the
// previously stored robot in place, while the tab index is written in either case.
void CDlgFactoryOpen::rememberChoice()
{
    kvshared::CRegistry<std::string> registry;
    registry.Open(HKEY_LOCAL_MACHINE, TorvoFactoryOpenLib::settingsKey);
    BSTR selection;
    if (IFactoryTree* tree = m_tree.tree()) {
        if (FAILED(tree->get_Selection(&selection)))
            kvshared::TraceMessage(2, "CDlgFactoryOpen::OnClickedOK(...): Exeption caught while resoling the recent "
                                      "selection");
        else if (!selection.toUtf8().empty())
            registry.SetValue(TorvoFactoryOpenLib::lastSelectionValue, selection.toUtf8());
    }
    registry.SetDWordValue(TorvoFactoryOpenLib::lastTabValue, static_cast<DWORD>(m_tabs->currentIndex()));
}

// ".." never leaves the robot folder: it goes up only from a folder inside it.
void CDlgFactoryOpen::OnBnClickedUp()
{
    if (!m_fileList)
        return;
    BSTR current;
    if (FAILED(m_fileList->get_CurrentPath(&current))) {
        kvshared::TraceMessage(2, "CDlgFactoryOpen::OnBnClickedUp: Exeption caught on "
                                  "iShellList->get_CurrentPath(&bstrText);");
        return;
    }
    const std::string path = com::toPath(current).string();
    // With either path unknown, the containment test would have no meaning, so the click is
    // ignored without a beep.
    if (path.empty() || m_strRobotFolder.empty())
        return;
    if (platform::PathInside(path, m_strRobotFolder)) {
        if (FAILED(m_fileList->DirectoryUp()))
            kvshared::TraceMessage(2, "CDlgFactoryOpen::OnBnClickedUp: Exeption caught on iShellList->DirectoryUp();");
        return;
    }
    platform::PromptService::current().beep();
}

} // namespace torvofactoryopen
