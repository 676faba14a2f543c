#include "Applications/Kelvane/shell/CEditorChildFrame.h"

#include "Applications/Kelvane/shell/CPrgTreeView.h"
#include "Platform/App/CWinApp.h"

#include <QSplitter>

namespace kelvane {

namespace {

// The tree's width when the frame is made.
constexpr int treePaneWidth = 150;

} // namespace

bool CEditorChildFrame::LoadFrame(UINT nIDResource, platform::app::CMDIFrameWnd* pParentWnd,
                                  platform::app::CCreateContext* pContext)
{
    if (!CMDIChildWnd::LoadFrame(nIDResource, pParentWnd, pContext))
        return false;
    const platform::app::CWinApp* app = platform::app::AfxGetApp();
    if (app && app->GetProfileInt("Settings", "ClientMaximized", 0) == 1)
        setWindowState(windowState() | Qt::WindowMaximized);
    return true;
}

// The text view is made first, so that it is the frame's active view until the user goes to the tree.
bool CEditorChildFrame::OnCreateClient(platform::app::CCreateContext& context)
{
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    m_textView = CreateView(context, splitter);
    if (!m_textView) {
        delete splitter;
        return false;
    }
    m_treeView = new CPrgTreeView;
    splitter->insertWidget(0, m_treeView);
    attachView(m_treeView, context);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({treePaneWidth, width() - treePaneWidth});
    setWidget(splitter);
    return true;
}

void CEditorChildFrame::ActivateTextPane()
{
    if (!m_textView)
        return;
    SetActiveView(m_textView);
    m_textView->setFocus();
}

} // namespace kelvane
