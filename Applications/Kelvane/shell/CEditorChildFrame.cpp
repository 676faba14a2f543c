#include "Applications/Kelvane/shell/CEditorChildFrame.h"

#include "Platform/App/CWinApp.h"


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

} // namespace kelvane
