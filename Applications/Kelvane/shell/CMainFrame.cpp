#include "Applications/Kelvane/shell/CMainFrame.h"

#include "Applications/Kelvane/shell/CExtStatusBar.h"
#include "Applications/Kelvane/shell/CKelvaneApp.h"
#include "Applications/Kelvane/shell/COutputMessagesWnd.h"
#include "Applications/Kelvane/shell/COutputWnd.h"
#include "Applications/Kelvane/shell/ShowProgramLine.h"
#include "Applications/Kelvane/shell/CWindowPlacement.h"
#include "Applications/Kelvane/shell/IKelvaneTextDocument.h"
#include "Platform/App/CDocument.h"
#include "Platform/App/CView.h"
#include "Platform/App/CCmdUI.h"
#include "Platform/App/CommandIds.h"
#include "Platform/Com/Bstr.h"
#include "Platform/Com/ComError.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/Trace/TraceMessage.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QUrl>

namespace kelvane {

namespace {

QAction* addMenuCommand(QMenu* menu, const char* text, UINT id, const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setData(id);
    action->setShortcut(shortcut);
    return action;
}

} // namespace

CMainFrame::CMainFrame(CKelvaneApp& app) : m_app(app), m_settings(app)
{
    setAcceptDrops(true);
}

bool CMainFrame::LoadFrame(UINT nIDResource)
{
    if (!CMDIFrameWnd::LoadFrame(nIDResource))
        return false;
    createMenus();
    createOutputAndStatusBars();
    m_settings.Read();
    if (!m_app.commandLine().m_bFixedFrame) {
        CWindowPlacement placement;
        if (placement.Load("WindowPositions", "Kelvane"))
            placement.Restore(this);
    }
    return true;
}

void CMainFrame::createMenus()
{
    using namespace platform::app;
    QMenu* file = menuBar()->addMenu("&File");
    addMenuCommand(file, "&New\tCtrl+N", ID_FILE_NEW, QKeySequence::New);
    addMenuCommand(file, "&Open...\tCtrl+O", ID_FILE_OPEN, QKeySequence::Open);
    addMenuCommand(file, "Close Al&l", ID_FILE_CLOSE_ALL);
    file->addSeparator();
    addMenuCommand(file, "(None)", ID_FILE_MRU_FIRST);
    file->addSeparator();
    addMenuCommand(file, "E&xit", ID_APP_EXIT);
    QMenu* help = menuBar()->addMenu("&Help");
    addMenuCommand(help, "&Open Help...\tF1", ID_HELP_OPEN, QKeySequence::HelpContents);
    addCommandMenu(file);
    addCommandMenu(help);
}

void CMainFrame::OnClose()
{
    if (!m_app.m_bFixedFrame)
        storePlacement();
    m_settings.Write();
    deleteOldLogs();
    CMDIFrameWnd::OnClose();
}

void CMainFrame::storePlacement()
{
    m_app.WriteProfileInt("WindowPositions", "Kelvane Maximized", isMaximized() ? 1 : 0);
    CWindowPlacement placement;
    placement.Store(this);
    placement.Save("WindowPositions", "Kelvane");
}

bool CMainFrame::IsReadOnly() const
{
    return m_app.IsReadOnly();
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
    statusBar()->showMessage(QString::fromStdString(text));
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

void CMainFrame::createOutputAndStatusBars()
{
    m_LogFile.CreateFolder();
    m_LogFile.m_nNoOfDays = static_cast<int>(m_app.GetProfileInt("Logfiles\\", "NoOfDays", 30));
    m_pStatusBar = new CExtStatusBar(*this);
    setStatusBar(m_pStatusBar);
    m_pOutputWnd = new COutputWnd(this, ShowProgramLine);
    m_pOutputWnd->messagesTab().SetLogFile(&m_LogFile);
    addDockWidget(Qt::BottomDockWidgetArea, m_pOutputWnd);
    resizeDocks({m_pOutputWnd}, {100}, Qt::Vertical);
    m_pOutputWnd->hide();
    addOutputCommands();
}

void CMainFrame::addOutputCommands()
{
    addCommand(ID_NEXT_ERROR, [this] {
        m_pOutputWnd->show();
        m_pOutputWnd->GoToNextError();
    });
    addCommand(ID_HIDE_OUTPUT, [this] {
        if (m_pOutputWnd->isVisible())
            m_pOutputWnd->hide();
    });
    addCommand(ID_VIEW_OUTPUT, [this] { m_pOutputWnd->setVisible(!m_pOutputWnd->isVisible()); });
    addUpdateRule(ID_VIEW_OUTPUT,
                  [this](platform::app::CCmdUI& ui) { ui.SetCheck(m_pOutputWnd->isVisible() ? 1 : 0); });
    const std::pair<UINT, QKeySequence> keys[] = {{ID_NEXT_ERROR, Qt::Key_F4}, {ID_HIDE_OUTPUT, Qt::Key_Escape}};
    for (const auto& [id, key] : keys) {
        auto* action = new QAction(this);
        action->setShortcut(key);
        addAction(action);
        addCommandAction(action, id);
    }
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
    m_pOutputWnd->messagesTab().SetLogFile(nullptr);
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
    m_pOutputWnd->ShowTab(tab);
    if (show && m_pOutputWnd->isHidden())
        m_pOutputWnd->show();
}

void CMainFrame::AddMessage(const std::string& text, bool show)
{
    ShowOutputTab(COutputWnd::tabUserLog, show);
    m_pOutputWnd->AddMessage(text);
}

void CMainFrame::AddSyntaxError(std::unique_ptr<COutputError> record, bool show)
{
    ShowOutputTab(COutputWnd::tabSyntaxErrors, show);
    m_pOutputWnd->AddSyntaxError(std::move(record));
}

void CMainFrame::AddProcessError(std::unique_ptr<COutputError> record, bool show)
{
    platform::app::CMDIChildWnd* active = MDIGetActive();
    ShowOutputTab(COutputWnd::tabProcessErrors, show);
    m_pOutputWnd->AddProcessError(std::move(record));
    if (active)
        MDIActivate(active);
}

void CMainFrame::ClearSyntaxErrors()
{
    m_pOutputWnd->ClearSyntaxErrors();
}

void CMainFrame::SetStatusBarText(const std::string& text)
{
    m_pStatusBar->SetMessage(text);
}

} // namespace kelvane
