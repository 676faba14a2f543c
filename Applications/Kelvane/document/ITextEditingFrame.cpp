/*
 * Reaches the frame by casting the application's main window, and gives null when there is no
 * application, no window, or one of another type.
 */
#include "Applications/Kelvane/document/ITextEditingFrame.h"

#include "Platform/App/CMDIFrameWnd.h"
#include "Platform/App/CWinApp.h"

namespace kelvane {

ITextEditingFrame* ITextEditingFrame::OfApplication()
{
    auto* app = platform::app::AfxGetApp();
    return app ? dynamic_cast<ITextEditingFrame*>(app->m_pMainWnd.data()) : nullptr;
}

} // namespace kelvane
