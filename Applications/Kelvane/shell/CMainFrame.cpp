#include "Applications/Kelvane/shell/CMainFrame.h"

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/modeldoc/IKelvaneTextDocument.h"
#include "Applications/Kelvane/shell/CEditorChildFrame.h"
#include "Applications/Kelvane/shell/CExtStatusBar.h"
#include "Applications/Kelvane/shell/CFileMonitorSync.h"
#include "Applications/Kelvane/shell/CKelvaneApp.h"
#include "Applications/Kelvane/shell/CInfoDlgBar.h"
#include "Applications/Kelvane/shell/CJoggingDlgBar.h"
#include "Applications/Kelvane/shell/CKelvaneView.h"
#include "Applications/Kelvane/shell/CKelvaneWorkspaceManagerEx.h"
#include "Applications/Kelvane/shell/CDlgProcessWindow.h"
#include "Applications/Kelvane/shell/CDlgBarOffsetLinear.h"
#include "Applications/Kelvane/shell/CLomarInstructionGuideToolBox.h"
#include "Applications/Kelvane/shell/COutputMessagesWnd.h"
#include "Applications/Kelvane/shell/COutputWnd.h"
#include "Applications/Kelvane/shell/CCustomizeToolBarsDlg.h"
#include "Applications/Kelvane/shell/CTableEditDlg.h"
#include "Applications/Kelvane/shell/CWindowPlacement.h"
#include "Applications/Kelvane/shell/CommandTable.h"
#include "Applications/Kelvane/shell/DefaultToolBars.h"
#include "Platform/App/CCmdUI.h"
#include "Platform/App/CDocument.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/App/CMultiDocTemplate.h"
#include "Platform/App/CView.h"
#include "Platform/App/CommandIds.h"
#include "Platform/App/MdiCascade.h"
#include "Platform/Com/Bstr.h"
#include "Platform/Com/BstrPath.h"
#include "Platform/Com/ComError.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Files/StandardLocations.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/LomarModel/CLomarParser.h"
#include "Shared/Textpane3/CTextpane3.h"
#include "Shared/Trace/TraceMessage.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <initializer_list>

namespace kelvane {

namespace {

const char* const hiddenButtonsEntry = "HiddenButtons";
// Often enough that a button's check mark follows its command at once to the eye.
constexpr int buttonUpdateMilliseconds = 250;
// The window system's key that closes the active MDI child.
constexpr int closeChildKey = Qt::ControlModifier | Qt::Key_F4;
constexpr LONG traceError = 2;

const QPoint fixedPosition(0, 75);
const QSize fixedSize(1024, 613);

// Reserved words, instructions, functions, data types, comments, numbers, strings: the control's classes.
constexpr LONG syntaxClassesOfProfile[DefaultColors::syntaxColorCount] = {
    TextpaneLib::syntax::reservedWords, TextpaneLib::syntax::instructions, TextpaneLib::syntax::functions,
    TextpaneLib::syntax::dataTypes, TextpaneLib::syntax::comments, TextpaneLib::syntax::numbers,
    TextpaneLib::syntax::strings};

void setEditorColor(CTextpane3& textpane, int kind, COLORREF colour)
{
    const auto value = static_cast<LONG>(colour);
    switch (kind) {
    case 0:
        textpane.SetForeColor(value);
        break;
    case 1:
        textpane.SetBackColor(value);
        textpane.SetBackgroundColor(value);
        break;
    case 2:
        textpane.SetSelectionForeColor(value);
        break;
    case 3:
        textpane.SetSelectionBackColor(value);
        break;
    case 4:
        textpane.SetBookmarkColor(value);
        break;
    default:
        break;
    }
}

} // namespace

CMainFrame::CMainFrame(CKelvaneApp& app)
    : m_app(app), m_settings(app), m_bars(*this, *this, app),
      m_fileMonitor(std::make_unique<CFileMonitorSync>([this] { OnFileChanged(); }))
{
    setAcceptDrops(true);
}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::LoadFrame(UINT nIDResource)
{
    if (!CMDIFrameWnd::LoadFrame(nIDResource))
        return false;
    createMenus();
    addFrameCommands();
    placeByDefault();
    if (!m_app.commandLine().m_bFixedFrame) {
        CWindowPlacement placement;
        if (placement.Load("WindowPositions", "Kelvane"))
            placement.Restore(this);
    }
    createToolBars();
    m_bars.CreateDockingBars();
    prepareLogFile();
    m_bars.CreateOutputAndStatusBars(m_LogFile);
    m_settings.Read();
    startWorkspaceManager();
    m_bars.RestoreState();
    restoreHiddenButtons();
    FillSpeedZoneCombos();
    m_userMotions.Create(m_app.GetDefaultDirectory(), platform::StandardLocations::programFolder());
    return true;
}

// The commands of the command table. Each row has one action, shared by the popups of every resource that
// shows it; its keys are actions of the frame, so they work wherever the focus is in the main window.
void CMainFrame::createMenus()
{
    const std::vector<CommandRow>& rows = CommandTable();
    m_rowActions.assign(rows.size(), nullptr);
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const CommandRow& row = rows[index];
        if (row.id == 0)
            continue;
        auto* action = new QAction(row.text ? QString::fromUtf8(row.text) : QString(), this);
        action->setData(row.id);
        action->setStatusTip(QString::fromStdString(StatusTextOf(row)));
        action->setToolTip(QString::fromStdString(ToolTipOf(row)));
        addCommandAction(action, row.id);
        m_rowActions[index] = action;
        addKeys(row.id, row.keys);
        if (row.frameHandler)
            addCommand(row.id, [this, handler = row.frameHandler] { (this->*handler)(); });
    }
    connect(mdiArea(), &QMdiArea::subWindowActivated, this, [this] {
        showMenuOfActiveChild();
        FocusActiveView();
        // A child that becomes active activates its view, whose program sets the jogging bar for its machine.
        if (IKelvaneTextDocument* program = GetActiveProgramDocument())
            program->UpdateJoggingBar();
        else if (CInfoDlgBar* information = InfoBar())
            // A brush or colour-change window points at nothing: the bar keeps no target of another window.
            information->ShowRobtarget(nullptr, "");
    });
    showMenuOfActiveChild();
    qApp->installEventFilter(this);
}

// A view's control would take the keys it knows itself (the text control cuts on Ctrl+X), past the command's
// update rule: in the views, the keys of the commands go to the commands; only a line being typed in (a grid
// cell's editor) keeps Select All for its own text. A dialog that closes gives the keyboard back to the program.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && qobject_cast<QDialog*>(watched))
        QTimer::singleShot(0, this, [this] { takeBackFocus(); });
    if (takeKeyFromChildren(watched, event))
        return true;
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType() ||
        !mdiArea()->isAncestorOf(static_cast<QWidget*>(watched)))
        return CMDIFrameWnd::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (qobject_cast<QLineEdit*>(watched) && key->matches(QKeySequence::SelectAll)) {
        key->accept();
        return true;
    }
    const int chord = static_cast<int>(key->modifiers()) | key->key();
    return m_commandKeys.count(chord) != 0;
}

// The frame becomes the active window again; unless the focus lies in a control of the frame (a bar, the
// output window), the active view takes it.
void CMainFrame::takeBackFocus()
{
    if (QApplication::activeModalWidget() || !isVisible())
        return;
    QWidget* focus = QApplication::focusWidget();
    const bool keptByFrame = focus && focus != this && isAncestorOf(focus) && focus != mdiArea() &&
                             !qobject_cast<QMdiSubWindow*>(focus);
    activateWindow();
    if (!keptByFrame)
        FocusActiveView();
}

// A resource's popups are made the first time its menu is shown: the start shows one of them, and many users
// never open the kinds of window some of the others belong to.
const std::vector<QMenu*>& CMainFrame::menuBarOf(unsigned menu)
{
    if (const auto made = m_menuBars.find(menu); made != m_menuBars.end())
        return made->second;
    const std::vector<CommandRow>& rows = CommandTable();
    for (std::size_t index = 0; index < rows.size(); ++index) {
        if (!(rows[index].menus & menu))
            continue;
        QMenu* popup = popupOf(menu, rows[index].popup);
        if (m_rowActions[index] != nullptr)
            popup->addAction(m_rowActions[index]);
        else
            popup->addSeparator();
    }
    return m_menuBars[menu];
}

QMenu* CMainFrame::popupOf(unsigned menu, const std::string& path)
{
    QMenu*& popup = m_popups[menu][path];
    if (popup)
        return popup;
    const std::size_t slash = path.rfind('/');
    const QString title = QString::fromStdString(path.substr(slash == std::string::npos ? 0 : slash + 1));
    if (slash != std::string::npos) {
        popup = popupOf(menu, path.substr(0, slash))->addMenu(title);
        return popup;
    }
    popup = new QMenu(title, this);
    connect(popup, &QMenu::aboutToShow, this, [this] { UpdateCommandUI(); });
    if (path == "&Window")
        connect(popup, &QMenu::aboutToShow, this, [this, popup] { fillWindowList(*popup); });
    m_menuBars[menu].push_back(popup);
    return popup;
}

void CMainFrame::addKeys(UINT id, const char* keys)
{
    if (!keys)
        return;
    QList<QKeySequence> sequences;
    for (const QString& key : QString::fromUtf8(keys).split('|')) {
        sequences.append(QKeySequence::fromString(key, QKeySequence::PortableText));
        m_commandKeys.insert(sequences.back()[0]);
        m_keyCommands[sequences.back()[0]] = id;
    }
    auto* action = new QAction(this);
    action->setShortcuts(sequences);
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    connect(action, &QAction::triggered, this, [this, id] { runEnabledCommand(id); });
}

// A child window's own Close takes Ctrl+W besides Ctrl+F4 and puts it back whenever it changes: a key of the
// table that a child claims goes to its command before any shortcut is looked for, wherever the focus is in
// the frame. So does a key of the number pad: on X the shortcuts are matched without the keypad modifier, and
// Ctrl+Num+ of Offset or Ctrl+Alt+Num+ of Zoom in would never reach their commands.
// Ctrl+F4 closes the active child from here: under X the child's own Close has the desktop's key (Ctrl+W) alone,
// so that nothing closed a child on Ctrl+F4, and a 3D view took the key for its scene.
bool CMainFrame::takeKeyFromChildren(QObject* watched, QEvent* event)
{
    if ((event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) ||
        !watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != this)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const int chord = static_cast<int>(key->modifiers()) | key->key();
    if (chord == closeChildKey) {
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        else if (platform::app::CMDIChildWnd* child = MDIGetActive())
            child->close();
        return true;
    }
    const auto command = m_keyCommands.find(chord);
    const bool onKeypad = key->modifiers().testFlag(Qt::KeypadModifier);
    if (command == m_keyCommands.end() || !(onKeypad || isClaimedByChild(QKeySequence(chord))))
        return false;
    if (event->type() == QEvent::ShortcutOverride)
        event->accept();
    else
        runEnabledCommand(command->second);
    return true;
}

bool CMainFrame::isClaimedByChild(const QKeySequence& key) const
{
    for (const QMdiSubWindow* child : mdiArea()->subWindowList()) {
        QList<QAction*> actions = child->actions();
        if (child->systemMenu())
            actions += child->systemMenu()->actions();
        for (const QAction* action : actions)
            if (action->shortcuts().contains(key))
                return true;
    }
    return false;
}

void CMainFrame::runEnabledCommand(UINT id)
{
    platform::app::CCmdUI ui(id);
    UpdateCommand(ui);
    QAction* command = actionOf(id);
    if (ui.isEnabled() && command)
        command->trigger();
}

void CMainFrame::showMenuOfActiveChild()
{
    const platform::app::CMDIChildWnd* child = MDIGetActive();
    const unsigned menu = child ? MenuOfResource(child->resourceId()) : noDocumentMenu;
    const std::vector<QMenu*>& popups = menuBarOf(menu);
    if (!menuBar()->actions().isEmpty() && menuBar()->actions().first() == popups.front()->menuAction())
        return;
    menuBar()->clear();
    for (QMenu* popup : popups)
        menuBar()->addMenu(popup);
    UpdateCommandUI();
}

std::vector<QMenu*> CMainFrame::ShownMenus() const
{
    std::vector<QMenu*> shown;
    for (QAction* action : menuBar()->actions())
        if (action->menu())
            shown.push_back(action->menu());
    return shown;
}

// The open windows below the Window menu's commands, numbered, the active one checked.
void CMainFrame::fillWindowList(QMenu& window)
{
    for (QAction* entry : m_windowList)
        delete entry;
    m_windowList.clear();
    const QList<QMdiSubWindow*> children = mdiArea()->subWindowList();
    if (children.isEmpty())
        return;
    m_windowList.push_back(window.addSeparator());
    int number = 0;
    for (QMdiSubWindow* child : children) {
        QAction* entry = window.addAction(QStringLiteral("&%1 %2").arg(++number).arg(child->windowTitle()));
        entry->setCheckable(true);
        entry->setChecked(child == mdiArea()->activeSubWindow());
        connect(entry, &QAction::triggered, this, [this, child = QPointer<QMdiSubWindow>(child)] {
            if (child)
                mdiArea()->setActiveSubWindow(child);
        });
        m_windowList.push_back(entry);
    }
}

void CMainFrame::FocusActiveView()
{
    if (platform::app::CView* view = CMDIFrameWnd::GetActiveView())
        view->setFocus(Qt::OtherFocusReason);
}

// The screen's whole free area, as a program text with its docking bars beside it needs a robtarget line's width;
// a stored placement replaces it. The window system maximises the frame where it can; where it cannot, the frame
// is placed below room for its title bar.
void CMainFrame::placeByDefault()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    setGeometry(screen->availableGeometry().adjusted(0, titleBar, 0, 0));
    setWindowState(windowState() | Qt::WindowMaximized);
}

void CMainFrame::addFrameCommands()
{
    for (const DefaultToolBar& bar : DefaultToolBars()) {
        const auto toolBar = [this, id = bar.id] { return ToolBar(id); };
        addCommand(bar.viewCommand, [toolBar] { MainFrameBars::Toggle(toolBar()); });
        addUpdateRule(bar.viewCommand, MainFrameBars::ShownRule(toolBar));
    }
    addUpdateRule(ID_VIEW_LOMAR_GUIDE, MainFrameBars::ShownRule([this] { return m_bars.GuideBar(); }));
    addUpdateRule(ID_VIEW_PROCESS_WINDOW, MainFrameBars::ShownRule([this] { return m_bars.ProcessWindowBar(); }));
    addUpdateRule(ID_VIEW_OFFSET_WINDOW, MainFrameBars::ShownRule([this] { return m_bars.OffsetPanelBar(); }));
    addUpdateRule(ID_VIEW_JOGGING, MainFrameBars::ShownRule([this] { return m_bars.JoggingBar(); }));
    addUpdateRule(ID_VIEW_INFO, MainFrameBars::ShownRule([this] { return m_bars.InfoBar(); }));
    addUpdateRule(ID_VIEW_OUTPUT, MainFrameBars::ShownRule([this] { return m_bars.OutputWindow(); }));
    addUpdateRule(ID_SYNCHRONIZATION_ENABLED, [this](platform::app::CCmdUI& ui) {
        IKelvaneTextDocument* document = GetActiveProgramDocument();
        ui.Enable(document != nullptr);
        ui.SetCheck(document && document->GetParser().IsModelActive() ? 1 : 0);
    });
    for (const UINT id :
         std::initializer_list<UINT>{ID_WINDOW_GRAPHIC, ID_WINDOW_NEW_GRAPHIC, ID_WINDOW_NEW_POINT_EDITOR, ID_FILE_PRINT})
        addUpdateRule(id, [this](platform::app::CCmdUI& ui) { ui.Enable(GetActiveProgramDocument() != nullptr); });
    addUpdateRule(ID_OPTIONS, [this](platform::app::CCmdUI& ui) {
        ui.Enable(dynamic_cast<CKelvaneDoc*>(GetActiveDocument()) != nullptr);
    });
    addUpdateRule(ID_EDIT_USER_MOTIONS,
                  [this](platform::app::CCmdUI& ui) { ui.Enable(m_userMotions.IsAvailable()); });
    // Arrange Icons lines up minimised windows only.
    addUpdateRule(ID_WINDOW_ARRANGE, [this](platform::app::CCmdUI& ui) {
        const QList<QMdiSubWindow*> children = mdiArea()->subWindowList();
        ui.Enable(std::any_of(children.begin(), children.end(),
                              [](const QMdiSubWindow* child) { return child->isMinimized(); }));
    });
    addTextViewRules();
}

// In restricted mode the workspace commands have no handler, which leaves them disabled.
void CMainFrame::startWorkspaceManager()
{
    if (m_app.commandLine().m_bRestricted)
        return;
    using Manager = CKelvaneWorkspaceManagerEx;
    m_workspaceManager = std::make_unique<Manager>(m_app);
    addCommand(ID_WORKSPACE_OPEN, [this] { m_workspaceManager->OnWorkspaceOpen(); });
    addCommand(ID_WORKSPACE_SAVE, [this] { m_workspaceManager->OnWorkspaceSave(); });
    addCommand(ID_WORKSPACE_SAVE_TO, [this] { m_workspaceManager->OnWorkspaceSaveTo(); });
    addCommand(ID_WORKSPACE_CLOSE, [this] { m_workspaceManager->OnWorkspaceClose(); });
    // Closing a workspace closes its windows too: there is something to close while either is open.
    addUpdateRule(ID_WORKSPACE_CLOSE, [this](platform::app::CCmdUI& ui) {
        ui.Enable(!m_workspaceManager->WorkspaceFile().empty() || !childFrames().empty());
    });
    const UINT lastRecent = ID_WORKSPACE_MRU_FIRST + Manager::kMaxRecentWorkspaces - 1;
    addCommandRange(ID_WORKSPACE_MRU_FIRST, lastRecent,
                    [this](UINT id) { m_workspaceManager->OnOpenRecentWorkspace(id); });
    addUpdateRule(ID_WORKSPACE_MRU_FIRST,
                  [this](platform::app::CCmdUI& ui) { m_workspaceManager->OnUpdateRecentWorkspace(ui); });
}

void CMainFrame::OnEditUserMotions()
{
    if (!m_userMotions.Edit())
        return;
    for (const platform::app::CMultiDocTemplate* docTemplate : m_app.GetTemplates())
        for (platform::app::CDocument* document : docTemplate->GetDocuments())
            if (auto* program = dynamic_cast<CKelvaneDoc*>(document))
                program->ParseAll(HintOrigin::document);
}

// The text view's commands that its own rules pass on: enabled while a text view is active, the repeated
// searches only once there is a text to search for.
void CMainFrame::addTextViewRules()
{
    const auto textViewActive = [this] { return dynamic_cast<const CKelvaneView*>(GetActiveView()) != nullptr; };
    for (const UINT id : {ID_EDIT_FIND, ID_BOOKMARK_TOGGLE, ID_EDIT_GOTO, ID_EDIT_FIND_NEXT_SELECTED,
                          ID_EDIT_FIND_PREVIOUS_SELECTED, ID_EDIT_SELECT_ALL, ID_EDIT_CUT_LINE})
        addUpdateRule(id, [textViewActive](platform::app::CCmdUI& ui) { ui.Enable(textViewActive()); });
    addUpdateRule(ID_CONTEXT_WIZARD, [this, textViewActive](platform::app::CCmdUI& ui) {
        ui.Enable(textViewActive() && GetActiveProgramDocument() != nullptr);
    });
    for (const UINT id : {ID_EDIT_FIND_NEXT, ID_EDIT_FIND_PREVIOUS})
        addUpdateRule(id, [this, textViewActive](platform::app::CCmdUI& ui) {
            ui.Enable(textViewActive() && !m_searchText.empty());
        });
}

void CMainFrame::OnCustomizeToolbars()
{
    CCustomizeToolBarsDlg dialog(*this);
    dialog.exec();
}

void CMainFrame::OnViewLomarGuide()
{
    MainFrameBars::Toggle(m_bars.GuideBar());
}

void CMainFrame::OnViewProcessWindow()
{
    MainFrameBars::Toggle(m_bars.ProcessWindowBar());
}

void CMainFrame::OnViewOffsetWindow()
{
    MainFrameBars::Toggle(m_bars.OffsetPanelBar());
}

void CMainFrame::EnableOffsetPanel(bool enable)
{
    m_bars.EnableOffsetPanel(enable);
}

void CMainFrame::OnViewJogging()
{
    MainFrameBars::Toggle(m_bars.JoggingBar());
}

void CMainFrame::OnViewInfo()
{
    MainFrameBars::Toggle(m_bars.InfoBar());
}

std::optional<std::string> CMainFrame::EditLineAsTable(const std::string& line, bool& gridRefused)
{
    return CTableEditDlg::EditLine(line, GetBrushHeadings(), this, gridRefused);
}

IJoggingBar* CMainFrame::GetJoggingBar()
{
    return m_bars.JoggingBar();
}

void CMainFrame::SetProcessInstruction(const std::string& line, int lineNumber, IKelvaneTextDocument* document)
{
    m_bars.SetProcessInstruction(line, lineNumber, document);
}

void CMainFrame::OnViewFullScreen()
{
    toggleFullScreen();
}

void CMainFrame::OnSynchronizationEnabled()
{
    toggleSynchronization();
}

// The first graphic window of the active program comes forward; without one a new one opens.
void CMainFrame::OnWindowGraphic()
{
    auto* document = dynamic_cast<CKelvaneDoc*>(GetActiveDocument());
    if (document && !activateWindowOf(*document, graphicMenu))
        m_app.OpenGraphicWindow(*document);
}

void CMainFrame::OnWindowText()
{
    auto* document = dynamic_cast<CKelvaneDoc*>(GetActiveDocument());
    if (!document || !activateWindowOf(*document, programTextMenu))
        return;
    // From the program tree beside it, the text itself is what the user asked for.
    if (auto* editor = dynamic_cast<CEditorChildFrame*>(MDIGetActive()))
        editor->ActivateTextPane();
}

void CMainFrame::OnWindowPointEditor()
{
    auto* document = dynamic_cast<CKelvaneDoc*>(GetActiveDocument());
    if (document && !activateWindowOf(*document, pointEditorMenu))
        OnNewPointEditorWindow();
}

bool CMainFrame::activateWindowOf(const platform::app::CDocument& document, unsigned menu)
{
    for (platform::app::CMDIChildWnd* child : childFrames())
        if (child->GetActiveDocument() == &document && MenuOfResource(child->resourceId()) == menu) {
            MDIActivate(child);
            return true;
        }
    return false;
}

void CMainFrame::OnNewGraphicWindow()
{
    if (auto* document = dynamic_cast<CKelvaneDoc*>(GetActiveDocument()))
        m_app.OpenGraphicWindow(*document);
}

// Qt's own cascade sizes each window to its size hint, which the 3D and point-editor windows hardly have.
void CMainFrame::OnWindowCascade()
{
    platform::app::MdiCascade::arrange(*mdiArea());
}

void CMainFrame::OnWindowTile()
{
    for (platform::app::CMDIChildWnd* child : childFrames())
        child->takeArrangedPlace();
    mdiArea()->tileSubWindows();
}

// Minimised windows line up along the bottom of the area, as the window system arranges its icons.
void CMainFrame::OnWindowArrange()
{
    const QRect area = mdiArea()->viewport()->rect();
    int left = 0;
    for (QMdiSubWindow* child : mdiArea()->subWindowList())
        if (child->isMinimized()) {
            child->move(left, area.bottom() - child->height() + 1);
            left += child->width();
        }
}

// Switches the program model of the active program on or off.
void CMainFrame::toggleSynchronization()
{
    if (IKelvaneTextDocument* document = GetActiveProgramDocument())
        document->GetParser().SetModelActive(document->GetParser().IsModelActive() ? 0 : 1);
}

// The settings are written before the documents are asked to close: a close cancelled at the save prompt
// keeps the program running with them written.
void CMainFrame::OnClose()
{
    // Taken first: the window system may give the window its normal size only after the state changes below.
    CWindowPlacement placement;
    placement.Store(this);
    if (isFullScreen())
        toggleFullScreen();
    if (!isFixed())
        leaveMaximized(placement);
    storeClientMaximized();
    m_bars.SaveState();
    saveHiddenButtons();
    if (!isFixed())
        placement.Save("WindowPositions", "Kelvane");
    m_settings.Write();
    deleteOldLogs();
    // A run under the read-only switch leaves the last run's record alone: the next start would bring back, and
    // open for changing, what this run only showed (a colour-change file then resolves its interlocks at once).
    if (m_workspaceManager && !m_app.IsReadOnly(true))
        m_workspaceManager->SaveLastRun();
    CMDIFrameWnd::OnClose();
}

bool CMainFrame::IsReadOnly() const
{
    return m_app.IsReadOnly();
}

GraphicsDefaults CMainFrame::GetGraphicsDefaults() const
{
    return {m_app.m_dZAxisLength, m_app.m_dMoveDirSize, m_app.m_dGridSpacing, m_app.m_nUse3DBasisFrame};
}

bool CMainFrame::LocksProgramFiles() const
{
    return m_app.m_bLockProgramFiles;
}

const QWidget* CMainFrame::GetActiveView() const
{
    return CMDIFrameWnd::GetActiveView();
}

IKelvaneTextDocument* CMainFrame::GetActiveProgramDocument()
{
    return dynamic_cast<IKelvaneTextDocument*>(GetActiveDocument());
}

void CMainFrame::SetStatusText(const std::string& text)
{
    m_bars.SetStatusText(text);
}

void CMainFrame::SetStatusProgress(const std::string& label, int percent)
{
    if (CExtStatusBar* statusBar = m_bars.StatusBar())
        statusBar->SetProgress(label, percent);
}

void CMainFrame::RemoveStatusProgress()
{
    if (CExtStatusBar* statusBar = m_bars.StatusBar())
        statusBar->RemoveProgress();
}

// The frame put back into its normal state; its placement then says so: the normal rectangle, shown normally.
void CMainFrame::leaveMaximized(CWindowPlacement& placement)
{
    m_app.WriteProfileInt("WindowPositions", "Kelvane Maximized", isMaximized() ? 1 : 0);
    if (windowState() != Qt::WindowNoState) {
        showNormal();
        placement.flags = 0;
        placement.showCmd = platform::app::SW_SHOWNORMAL;
    }
}

void CMainFrame::storeClientMaximized()
{
    if (const platform::app::CMDIChildWnd* child = MDIGetActive())
        m_app.WriteProfileInt("Settings", "ClientMaximized", child->isMaximized() ? 1 : 0);
}

bool CMainFrame::isFixed() const
{
    return m_app.m_bFixedFrame;
}

// The default bars in their docks' order; the buttons share the actions of the menus and keys.
void CMainFrame::createToolBars()
{
    for (const DefaultToolBar& bar : DefaultToolBars()) {
        auto* toolBar = new QToolBar(QString::fromUtf8(bar.title), this);
        toolBar->setObjectName(QString::number(bar.id));
        addToolBar(bar.area, toolBar);
        m_toolBars[bar.id] = toolBar;
        for (const ToolBarButton& button : bar.buttons)
            addCommandButton(*toolBar, button);
    }
    m_bars.CreateNameBoxes(*m_toolBars[ID_OPERATION_TOOLBAR]);
    auto* buttonUpdates = new QTimer(this);
    connect(buttonUpdates, &QTimer::timeout, this, [this] { UpdateToolBarButtons(); });
    buttonUpdates->start(buttonUpdateMilliseconds);
}

// A button of its own in the bar, so that customising hides it there and nowhere else; the bar's action of
// the button carries the command, and the button takes the command's tip and status-bar prompt from it.
void CMainFrame::addCommandButton(QToolBar& toolBar, const ToolBarButton& entry)
{
    QAction* command = actionOf(entry.id);
    if (entry.id == 0 || command == nullptr) {
        toolBar.addSeparator();
        return;
    }
    command->setIconText(QString::fromUtf8(entry.label));
    auto* button = new QToolButton(&toolBar);
    button->setDefaultAction(command);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar.addWidget(button)->setData(entry.id);
}

QToolBar* CMainFrame::ToolBar(UINT id) const
{
    const auto found = m_toolBars.find(id);
    return found == m_toolBars.end() ? nullptr : found->second;
}

QAction* CMainFrame::ButtonOf(UINT bar, UINT command) const
{
    if (QToolBar* toolBar = ToolBar(bar))
        for (QAction* button : toolBar->actions())
            if (button->data().toUInt() == command && command != 0)
                return button;
    return nullptr;
}

void CMainFrame::ShowButton(UINT bar, UINT command, bool shown)
{
    if (QAction* button = ButtonOf(bar, command))
        button->setVisible(shown);
}

bool CMainFrame::IsButtonShown(UINT bar, UINT command) const
{
    const QAction* button = ButtonOf(bar, command);
    return button && button->isVisible();
}

// Enabled and checked as the commands' update rules say, as the menus are when they open.
// A button can be left enabled by its bar (a bar enables the widgets it lays out again) while its command
// stays disabled, which tells the button nothing new: each button takes its command's state here.
void CMainFrame::UpdateToolBarButtons()
{
    for (const DefaultToolBar& bar : DefaultToolBars())
        for (const ToolBarButton& button : bar.buttons)
            if (button.id != 0) {
                platform::app::CCmdUI ui(button.id);
                UpdateCommand(ui);
            }
    for (const auto& [id, toolBar] : m_toolBars)
        for (QToolButton* button : toolBar->findChildren<QToolButton*>())
            if (const QAction* command = button->defaultAction())
                button->setEnabled(command->isEnabled());
    // A speed or zone chosen is written into the selected movements.
    for (const OperationNameBox* names : {&m_bars.Speeds(), &m_bars.Zones()})
        if (names->Box())
            names->Box()->setEnabled(!m_app.IsReadOnly());
}

void CMainFrame::AddSpeed(const std::string& name)
{
    m_bars.Speeds().Add(name);
}

void CMainFrame::AddZone(const std::string& name)
{
    m_bars.Zones().Add(name);
}

void CMainFrame::SelectSpeed(const std::string& name)
{
    m_bars.Speeds().Select(name);
}

void CMainFrame::SelectZone(const std::string& name)
{
    m_bars.Zones().Select(name);
}

void CMainFrame::SetFixedLayout()
{
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFixedSize(fixedSize);
    move(fixedPosition);
    if (CExtStatusBar* statusBar = m_bars.StatusBar())
        statusBar->ClearResizable();
    if (wasVisible)
        show();
}

// Shown for the first time, the frame asks to be the active window: keys typed at once reach the program.
void CMainFrame::showEvent(QShowEvent* event)
{
    CMDIFrameWnd::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    activateWindow();
    raise();
    FocusActiveView();
}

// Back from another window, the keyboard goes to the active view unless it went back to a control of the
// frame; the window system gives it back only after this event.
void CMainFrame::changeEvent(QEvent* event)
{
    CMDIFrameWnd::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, [this] { takeBackFocus(); });
    if (event->type() == QEvent::WindowStateChange && isFixed() && (windowState() & Qt::WindowMaximized))
        setWindowState(windowState() & ~Qt::WindowMaximized);
}

void CMainFrame::moveEvent(QMoveEvent* event)
{
    CMDIFrameWnd::moveEvent(event);
    if (isFixed() && pos() != fixedPosition)
        move(fixedPosition);
}

void CMainFrame::ApplyEditorColors(CTextpane3& textpane)
{
    try {
        for (int kind = 0; kind < DefaultColors::editorColorCount; ++kind)
            setEditorColor(textpane, kind, m_settings.m_editorColors[kind]);
    } catch (const com::ComError& error) {
        kvshared::TraceMessage(traceError, "CMainFrame::ApplyEditorColors: %s", error.what());
    }
}

// A word class whose bit of the mask is clear is shown in the text colour.
void CMainFrame::ApplySyntaxColors(CTextpane3& textpane)
{
    try {
        com::ComPtr<IDispatch> colours = textpane.GetSyntaxColors();
        if (!colours)
            return;
        com::ComPtr<TextpaneLib::ISyntaxColors> syntaxColors;
        com::ComError::check(colours.queryInterface(syntaxColors));
        const COLORREF textColour = m_settings.m_editorColors[0];
        for (int index = 0; index < DefaultColors::syntaxColorCount; ++index) {
            const bool inUse = (m_settings.m_nSyntaxColorMask & (1 << index)) != 0;
            const auto colour = static_cast<LONG>(inUse ? m_settings.m_syntaxColors[index] : textColour);
            com::ComError::check(syntaxColors->SetColor(syntaxClassesOfProfile[index], colour, 1));
            if (syntaxClassesOfProfile[index] == TextpaneLib::syntax::numbers)
                com::ComError::check(syntaxColors->SetColor(TextpaneLib::syntax::numbersToo, colour, 1));
        }
    } catch (const com::ComError& error) {
        kvshared::TraceMessage(traceError, "CMainFrame::ApplySyntaxColors: %s", error.what());
    }
}

void CMainFrame::toggleFullScreen()
{
    if (isFullScreen())
        setWindowState(m_stateBeforeFullScreen);
    else {
        m_stateBeforeFullScreen = windowState();
        showFullScreen();
    }
}

// "bar:command" of every hidden button, separated by commas; an entry naming no button is passed over.
void CMainFrame::restoreHiddenButtons()
{
    const QString hidden =
        QString::fromStdString(m_app.GetProfileString(MainFrameBars::layoutSection, hiddenButtonsEntry, ""));
    for (const QString& entry : hidden.split(',', Qt::SkipEmptyParts)) {
        const QStringList ids = entry.split(':');
        if (ids.size() == 2)
            ShowButton(ids[0].toUInt(), ids[1].toUInt(), false);
    }
}

void CMainFrame::saveHiddenButtons()
{
    QStringList hidden;
    for (const auto& [barId, toolBar] : m_toolBars)
        for (const QAction* button : toolBar->actions())
            if (!button->isVisible() && button->data().toUInt() != 0)
                hidden.append(QStringLiteral("%1:%2").arg(barId).arg(button->data().toUInt()));
    m_app.WriteProfileString(MainFrameBars::layoutSection, hiddenButtonsEntry, hidden.join(',').toStdString());
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            m_app.OpenDocumentFile(url.toLocalFile().toStdString());
    event->acceptProposedAction();
}

void CMainFrame::prepareLogFile()
{
    m_LogFile.CreateFolder();
    m_LogFile.m_nNoOfDays = static_cast<int>(m_app.GetProfileInt("LogFiles\\", "NoOfDays", 30));
}

void CMainFrame::OnNextError()
{
    m_bars.ShowNextError();
}

void CMainFrame::OnHideOutput()
{
    m_bars.HideOutput();
}

void CMainFrame::OnViewOutput()
{
    MainFrameBars::Toggle(m_bars.OutputWindow());
}

void CMainFrame::InitComponents()
{
    CLSID changeLogClass;
    if (FAILED(CLSIDFromProgID(u"VynChangeLog.ChangeLog", &changeLogClass)))
        return;
    if (FAILED(com::InstanceCreation::create(u"VynChangeLog.ChangeLog", m_pVynChangeLog, CLSCTX_INPROC_SERVER)) ||
        !m_pVynChangeLog)
        return;
    m_bChangeLog = true;
    // The change log keeps the user log from now on.
    m_bars.OutputWindow()->messagesTab().SetLogFile(nullptr);
    const std::string language = CTorvoApp::GetLanguageCode();
    if (!language.empty() && FAILED(m_pVynChangeLog->put_Language(BSTR::fromUtf8(language))))
        kvshared::TraceMessage(2, "CMainFrame::InitComponents: Catch on m_pVynChangeLog");
}

void CMainFrame::reportChangeLogError(const char* where, HRESULT error)
{
    const com::ComError failure(error);
    kvshared::TraceMessage(2, "%s", where);
    platform::PromptService::current().messageBox(failure.what(), "", MB_OK);
}

void CMainFrame::Log(const std::string& target, const std::string& action, const std::string& message)
{
    if (!m_bChangeLog)
        return;
    const HRESULT result = m_pVynChangeLog->Log(BSTR::fromUtf8("UNKNOWN"), BSTR::fromUtf8("Kelvane"),
                                                BSTR::fromUtf8(target), BSTR::fromUtf8(action),
                                                BSTR::fromUtf8(message));
    if (FAILED(result))
        reportChangeLogError("CMainFrame::Log: Catch on m_pVynChangeLog->Log()", result);
}

std::string CMainFrame::GetReason(const std::string& category, int cancelable)
{
    BSTR reason = BSTR::fromUtf8("UNKNOWN");
    if (!m_bChangeLog)
        return reason.toUtf8();
    const HRESULT result =
        m_pVynChangeLog->GetReason(&reason, BSTR::fromUtf8(category), cancelable ? VARIANT_TRUE : VARIANT_FALSE);
    if (FAILED(result))
        reportChangeLogError("CMainFrame::GetReason: Catch on m_pVynChangeLog->GetReason()", result);
    return reason.toUtf8();
}

void CMainFrame::Compare(const std::string& target, const std::string& fileBefore, const std::string& fileAfter)
{
    if (!m_bChangeLog)
        return;
    HRESULT result = m_pVynChangeLog->put_IncludeFileName(0);
    if (SUCCEEDED(result))
        result = m_pVynChangeLog->Compare(BSTR::fromUtf8("UNKNOWN"), BSTR::fromUtf8("Kelvane"), BSTR::fromUtf8(target),
                                          com::fromPath(fileBefore), com::fromPath(fileAfter));
    if (FAILED(result))
        reportChangeLogError("CMainFrame::Compare: Catch on m_pVynChangeLog->Compare()", result);
}

void CMainFrame::deleteOldLogs()
{
    if (!m_bChangeLog) {
        m_LogFile.DeleteLogs();
        return;
    }
    const HRESULT result = m_pVynChangeLog->DeleteLogs();
    if (FAILED(result))
        reportChangeLogError("CMainFrame::OnClose: Catch on m_LogFile.DeleteLogs()", result);
}

void CMainFrame::ShowOutputTab(int tab, bool show)
{
    m_bars.ShowOutputTab(tab, show);
}

void CMainFrame::AddMessage(const std::string& text, bool show)
{
    m_bars.AddMessage(text, show);
}

void CMainFrame::AddSyntaxError(std::unique_ptr<COutputError> record, bool show)
{
    m_bars.AddSyntaxError(std::move(record), show);
}

void CMainFrame::AddProcessError(std::unique_ptr<COutputError> record, bool show)
{
    m_bars.AddProcessError(std::move(record), show);
}

void CMainFrame::ClearSyntaxErrors()
{
    m_bars.ClearSyntaxErrors();
}

void CMainFrame::ClearProcessErrors()
{
    m_bars.ClearProcessErrors();
}

} // namespace kelvane
