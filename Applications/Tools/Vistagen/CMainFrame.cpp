/*
 * Builds the main window around a document it does not own: the view in the centre, the pick stack
 * docked at the left, and the menus, toolbar and status bar that drive them. One set of actions is
 * created first and then placed in menus and toolbar, so each command has a single handler and
 * state. Files picked in the dialog, dropped on the frame or chosen from the recent list all pass
 * through OpenDocumentFile, which updates title and list only after the document has accepted the
 * file. The File menu's recent entries are rebuilt whenever that list changes.
 */
#include "Applications/Tools/Vistagen/CMainFrame.h"

#include "Applications/Tools/Vistagen/CAboutDlg.h"
#include "Applications/Tools/Vistagen/CPickStackBar.h"
#include "Applications/Tools/Vistagen/CVistagenDoc.h"
#include "Applications/Tools/Vistagen/CVistagenView.h"

#include "Platform/Ui/PromptService.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QUrl>

namespace vistagen {

namespace {

constexpr int frameWidth = 640;
constexpr int frameHeight = 480;
constexpr int pickStackWidth = 200;
// Upper limit handed to the recent file list, which keeps the menu numbers within one digit.
constexpr int recentFileCount = 4;

// The parent owns the action. When no tool tip is given, Qt derives one from the text.
QAction* NewAction(QObject* parent, const QString& text, const QString& statusTip, const QString& toolTip = {})
{
    auto* action = new QAction(text, parent);
    action->setStatusTip(statusTip);
    if (!toolTip.isEmpty())
        action->setToolTip(toolTip);
    return action;
}

// Cuts the text at the first tab, where a menu text may carry its shortcut, and drops the mnemonic
// marks: "&Open...\tCtrl+O" becomes "Open...".
QString PlainText(QString text)
{
    text = text.left(text.indexOf('\t') < 0 ? text.size() : text.indexOf('\t'));
    return text.remove('&');
}

} // namespace

// The order of the steps matters. Actions must exist before menus and toolbar take them, the File
// menu before the recent files go into it, and the View menu before toolbar and status bar add
// their toggles. The mode checks ask the view for its state and so come after its initial update.
// The document is kept by reference and must outlive the frame.
CMainFrame::CMainFrame(CVistagenDoc& document, const std::string& profileKey, QWidget* parent)
    : QMainWindow(parent), m_document(document), m_recentFiles(profileKey, recentFileCount)
{
    m_recentFiles.ReadList();
    resize(frameWidth, frameHeight);
    m_view = new CVistagenView(document, this);
    setCentralWidget(m_view);
    CreateActions();
    CreateMenus();
    UpdateRecentFileMenu();
    CreateToolBar();
    CreateStatusBar();
    m_pickStackBar = new CPickStackBar(document, this);
    m_pickStackBar->setAllowedAreas(Qt::AllDockWidgetAreas);
    addDockWidget(Qt::LeftDockWidgetArea, m_pickStackBar);
    resizeDocks({m_pickStackBar}, {pickStackWidth}, Qt::Horizontal);
    setAcceptDrops(true);
    m_view->OnInitialUpdate();
    UpdateModeChecks();
    UpdateTitle({});
}

CMainFrame::~CMainFrame() = default;

void CMainFrame::CreateActions()
{
    QStyle* look = style();
    m_new = NewAction(this, "&New", "Create a new document", "New");
    m_new->setIcon(look->standardIcon(QStyle::SP_FileIcon));
    m_new->setShortcut(QKeySequence("Ctrl+N"));
    connect(m_new, &QAction::triggered, this, [this] { OnNewDocument(); });
    m_open = NewAction(this, "&Open...", "Open an existing document", "Open");
    m_open->setIcon(look->standardIcon(QStyle::SP_DialogOpenButton));
    m_open->setShortcut(QKeySequence("Ctrl+O"));
    connect(m_open, &QAction::triggered, this, [this] { OnFileOpen(); });
    m_saveAs = NewAction(this, "Save &As...", "Save the active document with a new name", "Save As");
    m_saveAs->setShortcut(QKeySequence("Ctrl+S"));
    connect(m_saveAs, &QAction::triggered, this, [this] { OnFileSaveAs(); });
    m_save = NewAction(this, "Save", "Save the active document", "Save");
    m_save->setIcon(look->standardIcon(QStyle::SP_DialogSaveButton));
    connect(m_save, &QAction::triggered, this, [this] { OnFileSaveAs(); });
    m_import = NewAction(this, "&Import VRML File...", "Import a VRML or DXF workpiece");
    connect(m_import, &QAction::triggered, this, [this] { m_document.OnImportVrml(); });
    m_exit = NewAction(this, "E&xit", "Quit the application; prompts to save documents", "Exit");
    connect(m_exit, &QAction::triggered, this, &QWidget::close);
    m_viewing = NewAction(this, "Viewing", "Switch between viewing and picking");
    m_viewing->setCheckable(true);
    // Connected to triggered, which setChecked does not emit, so UpdateModeChecks can set the
    // marks without calling the handler again. It is needed because Qt has already flipped the
    // clicked action's own mark, which may not match the view.
    connect(m_viewing, &QAction::triggered, this, [this] {
        m_view->OnViewing();
        UpdateModeChecks();
    });
    m_edit = NewAction(this, "Edit", "Sets the view to editing modus.", "Edit");
    m_edit->setCheckable(true);
    connect(m_edit, &QAction::triggered, this, [this] {
        m_view->OnViewing();
        UpdateModeChecks();
    });
    m_navigate = NewAction(this, "Navigate", {});
    m_navigate->setCheckable(true);
    connect(m_navigate, &QAction::triggered, this, [this] {
        m_view->OnViewing();
        UpdateModeChecks();
    });
    m_viewAll = NewAction(this, "View All", "Views to extends.", "View All (Shift Ctrl A)");
    m_viewAll->setShortcut(QKeySequence("Ctrl+Shift+A"));
    connect(m_viewAll, &QAction::triggered, this, [this] { m_view->OnViewAll(); });
    m_about = NewAction(this, "&About Vistagen...", "Display program information, version number and copyright",
                        "About");
    m_about->setIcon(look->standardIcon(QStyle::SP_MessageBoxInformation));
    connect(m_about, &QAction::triggered, this, [this] { OnAbout(); });
    CreateEditActions();
}

// No menu holds them: their keys work anywhere in the frame, and Cut is on the toolbar.
void CMainFrame::CreateEditActions()
{
    m_cut = NewAction(this, "Cu&t", "Cut the selection and put it on the Clipboard", "Cut");
    m_cut->setShortcuts({QKeySequence("Ctrl+X"), QKeySequence("Shift+Del")});
    connect(m_cut, &QAction::triggered, this, [this] { m_view->OnEditCut(); });
    m_copy = NewAction(this, "&Copy", "Copy the selection and put it on the Clipboard", "Copy");
    m_copy->setShortcuts({QKeySequence("Ctrl+C"), QKeySequence("Ctrl+Ins")});
    connect(m_copy, &QAction::triggered, this, [this] { m_view->OnEditCopy(); });
    m_paste = NewAction(this, "&Paste", "Insert Clipboard contents", "Paste");
    m_paste->setShortcuts({QKeySequence("Ctrl+V"), QKeySequence("Shift+Ins")});
    connect(m_paste, &QAction::triggered, this, [this] { m_view->OnEditPaste(); });
    // Qt reacts to a shortcut only when its action belongs to a widget. Copy and Paste are in no
    // menu or toolbar, so without this their keys would do nothing.
    addActions({m_cut, m_copy, m_paste});
}

void CMainFrame::CreateMenus()
{
    QMenu* file = menuBar()->addMenu("&File");
    file->addAction(m_new);
    file->addAction(m_open);
    file->addAction(m_saveAs);
    file->addSeparator();
    file->addAction(m_import);
    file->addSeparator();
    // Kept as the fixed point before which the recent files are inserted, so they appear between
    // the separator above and Exit.
    m_exitSeparator = file->addSeparator();
    file->addAction(m_exit);
    m_fileMenu = file;
    QMenu* view = menuBar()->addMenu("&View");
    m_viewMenu = view;
    // The toggles for toolbar and status bar are put above this separator later.
    view->addSeparator();
    view->addAction(m_viewing);
    QMenu* help = menuBar()->addMenu("&Help");
    help->addAction(m_about);
}

void CMainFrame::CreateToolBar()
{
    QToolBar* toolBar = addToolBar("Toolbar");
    toolBar->setObjectName("Toolbar");
    toolBar->addAction(m_new);
    toolBar->addAction(m_open);
    toolBar->addAction(m_save);
    toolBar->addSeparator();
    toolBar->addAction(m_about);
    toolBar->addSeparator();
    toolBar->addAction(m_navigate);
    toolBar->addAction(m_edit);
    toolBar->addSeparator();
    toolBar->addAction(m_viewAll);
    toolBar->addAction(m_cut);
    // Qt supplies this action and keeps its mark in step with the toolbar, even when the bar is
    // hidden by other means.
    QAction* toolBarToggle = toolBar->toggleViewAction();
    toolBarToggle->setText("&Toolbar");
    // The menu starts as separator, Viewing; inserting before position 0 makes it Toolbar,
    // separator, Viewing.
    m_viewMenu->insertAction(m_viewMenu->actions().value(0), toolBarToggle);
}

void CMainFrame::CreateStatusBar()
{
    m_capsLock = new QLabel("CAP", this);
    m_capsLock->setEnabled(false);
    statusBar()->addPermanentWidget(m_capsLock);
    auto* statusToggle = new QAction("&Status Bar", this);
    statusToggle->setCheckable(true);
    statusToggle->setChecked(true);
    connect(statusToggle, &QAction::toggled, statusBar(), &QWidget::setVisible);
    // Position 1 is the separator once the toolbar toggle is in place, giving Toolbar, Status Bar,
    // separator, Viewing. If this ran before CreateToolBar, position 1 would be Viewing and the
    // toggle would land below the separator.
    m_viewMenu->insertAction(m_viewMenu->actions().value(1), statusToggle);
}

// Takes the marks from the view, which alone holds the mode: Viewing and Navigate show the same
// state and Edit its opposite.
void CMainFrame::UpdateModeChecks()
{
    const bool viewing = m_view->IvfIsViewing();
    m_viewing->setChecked(viewing);
    m_navigate->setChecked(viewing);
    m_edit->setChecked(!viewing);
}

// Shows the file name without its folder, so "/parts/door.prg" gives "door.prg - Vistagen"; an
// empty path gives "Untitled - Vistagen".
void CMainFrame::UpdateTitle(const std::string& path)
{
    const QString name = path.empty() ? QString("Untitled") : QFileInfo(QString::fromStdString(path)).fileName();
    setWindowTitle(name + " - Vistagen");
}

bool CMainFrame::OnNewDocument()
{
    const bool created = m_document.OnNewDocument();
    UpdateTitle({});
    return created;
}

bool CMainFrame::OpenDocumentFile(const std::string& path)
{
    // A refused file leaves the title and the recent list as they were.
    if (!m_document.OnOpenDocument(path))
        return false;
    UpdateTitle(path);
    AddRecentFile(path);
    return true;
}

void CMainFrame::OnFileSaveAs()
{
    // Without a returned path nothing is added to the recent files.
    if (const std::optional<std::string> saved = m_document.OnFileSaveAs())
        AddRecentFile(*saved);
}

// The list is stored at each change rather than on closing, and the menu is rebuilt because
// positions may have shifted.
void CMainFrame::AddRecentFile(const std::string& path)
{
    m_recentFiles.Add(path);
    m_recentFiles.WriteList();
    UpdateRecentFileMenu();
}

// Opens the entry at a zero-based index and returns whether that worked. An index outside the list
// is refused, and an entry whose file cannot be opened is dropped from the list and the menu.
bool CMainFrame::OnOpenRecentFile(int index)
{
    if (index < 0 || index >= m_recentFiles.count())
        return false;
    // Copied because a successful open adds the path again and may reorder the list while the path
    // is still in use. A failed open leaves the list alone, so the index still fits for Remove.
    const std::string path = m_recentFiles[index];
    if (OpenDocumentFile(path))
        return true;
    m_recentFiles.Remove(index);
    m_recentFiles.WriteList();
    UpdateRecentFileMenu();
    return false;
}

// Without entries the menu shows the item's own text, disabled.
void CMainFrame::UpdateRecentFileMenu()
{
    // m_recentFileActions holds only the entries made here, placeholder included, so the fixed
    // items of the File menu stay.
    for (QAction* action : m_recentFileActions) {
        m_fileMenu->removeAction(action);
        delete action;
    }
    m_recentFileActions.clear();
    if (m_recentFiles.count() == 0) {
        auto* placeholder = new QAction("Recent File", this);
        placeholder->setEnabled(false);
        m_recentFileActions.push_back(placeholder);
    }
    for (int index = 0; index < m_recentFiles.count(); ++index) {
        // Index 0 becomes "&1 name", with the digit as its mnemonic. The name is filled in last,
        // so a percent sign in it is not taken for a place marker.
        const QString text = QString("&%1 %2").arg(index + 1).arg(QString::fromStdString(m_recentFiles.GetDisplayName(index)));
        auto* entry = new QAction(text, this);
        connect(entry, &QAction::triggered, this, [this, index] { OnOpenRecentFile(index); });
        m_recentFileActions.push_back(entry);
    }
    // Each action goes directly before the same separator, so they end up in list order.
    for (QAction* action : m_recentFileActions)
        m_fileMenu->insertAction(m_exitSeparator, action);
}

void CMainFrame::OnFileOpen()
{
    platform::FileDialogRequest request;
    // Pairs of description and pattern separated by bars, with a double bar at the end; semicolons
    // join several patterns.
    request.filter = "Lomar Files (*.prg;*.mod)|*.prg;*.mod|All Files (*.*)|*.*||";
    request.flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
    // A cancelled dialog yields no path, and the current document stays.
    if (const std::optional<std::string> path = platform::PromptService::current().openFileDialog(request))
        OpenDocumentFile(*path);
}

// One dropped file, and one with a valid Inventor or VRML header; anything else opens nothing.
void CMainFrame::OnDropFiles(const std::vector<std::string>& files)
{
    // The count is tested first, so front() is not called on an empty list.
    if (files.size() != 1 || !CVistagenDoc::IvfIsInventorFile(files.front())) {
        platform::PromptService::current().messageBox("Attempt to drop an invalid file.", "Viewer Error",
                                                      MB_OK | MB_ICONWARNING);
        return;
    }
    OpenDocumentFile(files.front());
}

// Qt delivers a drop only if the drag was accepted here. Any URLs are let in; their number and
// content are judged in OnDropFiles.
void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    std::vector<std::string> files;
    // toLocalFile gives an empty string for a URL that is not a local file. It still counts as an
    // entry, so it does not slip past the one-file rule.
    for (const QUrl& url : event->mimeData()->urls())
        files.push_back(url.toLocalFile().toStdString());
    event->acceptProposedAction();
    OnDropFiles(files);
}

void CMainFrame::OnAbout()
{
    // exec returns only once the box is closed, so it can live on the stack.
    CAboutDlg about(this);
    about.exec();
}

// Finds an action by its visible text, without mnemonic mark or shortcut: "Exit" finds "E&xit",
// but "Open..." needs its dots. The search covers nested children too, and so reaches the
// toolbar's own toggle. The first match is returned, or null when there is none.
QAction* CMainFrame::Action(const QString& text) const
{
    for (QAction* action : findChildren<QAction*>())
        if (PlainText(action->text()) == text)
            return action;
    return nullptr;
}

} // namespace vistagen
