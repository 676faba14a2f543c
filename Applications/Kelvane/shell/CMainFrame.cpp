#include "Applications/Kelvane/shell/CMainFrame.h"

#include "Applications/Kelvane/shell/CKelvaneApp.h"
#include "Applications/Kelvane/shell/CWindowPlacement.h"
#include "Applications/Kelvane/shell/IKelvaneTextDocument.h"
#include "Platform/App/CDocument.h"
#include "Platform/App/CView.h"
#include "Platform/App/CommandIds.h"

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

} // namespace kelvane
