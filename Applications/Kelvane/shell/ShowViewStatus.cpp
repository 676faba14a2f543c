/*
 * Climbs from the view to its child window and that window's MDI frame; a missing step gives null,
 * and then no text is set.
 */
#include "Applications/Kelvane/shell/ShowViewStatus.h"

#include "Applications/Kelvane/shell/CMainFrame.h"
#include "Platform/App/CMDIChildWnd.h"
#include "Platform/App/CView.h"

namespace kelvane {

void ShowViewStatus(const platform::app::CView& view, const std::string& text)
{
    const platform::app::CMDIChildWnd* child = view.GetParentFrame();
    if (auto* frame = dynamic_cast<CMainFrame*>(child ? child->GetMDIFrame() : nullptr))
        frame->SetStatusText(text);
}

} // namespace kelvane
