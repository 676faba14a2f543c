/*
 * Loads a child frame through the base class and, once that has succeeded, maximises it if the
 * profile says so.
 */
#include "Applications/Kelvane/shell/CGraphicsChildFrame.h"

#include "Platform/App/CWinApp.h"

namespace kelvane {

bool CGraphicsChildFrame::LoadFrame(UINT nIDResource, platform::app::CMDIFrameWnd* pParentWnd,
                                    platform::app::CCreateContext* pContext)
{
    if (!CMDIChildWnd::LoadFrame(nIDResource, pParentWnd, pContext))
        return false;
    MaximizeWhenAsked(*this);
    return true;
}

void CGraphicsChildFrame::MaximizeWhenAsked(platform::app::CMDIChildWnd& frame)
{
    const platform::app::CWinApp* app = platform::app::AfxGetApp();
    // A missing entry reads as 0 and leaves the frame as it is; the OR keeps the other window
    // state flags.
    if (app && app->GetProfileInt("Settings", "ClientMaximized", 0) == 1)
        frame.setWindowState(frame.windowState() | Qt::WindowMaximized);
}

} // namespace kelvane
