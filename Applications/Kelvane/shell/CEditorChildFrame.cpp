#include "Applications/Kelvane/shell/CEditorChildFrame.h"

#include "Platform/App/CWinApp.h"

#include <QMdiArea>

namespace kelvane {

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

// The client area has its size only once the main frame is shown, which at start-up comes after the program
// of the command line was opened.
void CEditorChildFrame::showEvent(QShowEvent* event)
{
    CMDIChildWnd::showEvent(event);
    if (m_sizedOnce || isMaximized() || !mdiArea())
        return;
    m_sizedOnce = true;
    setGeometry(mdiArea()->viewport()->rect());
}

} // namespace kelvane
