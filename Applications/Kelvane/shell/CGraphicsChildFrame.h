#pragma once
// The child frame of the graphic and point editor windows: one view of its template's kind. It opens maximised
// when the last child window was left maximised.

#include "Platform/App/CMDIChildWnd.h"

namespace kelvane {

class CGraphicsChildFrame : public platform::app::CMDIChildWnd {
public:
    bool LoadFrame(UINT nIDResource, platform::app::CMDIFrameWnd* pParentWnd,
                   platform::app::CCreateContext* pContext) override;

    // Maximises a loaded child frame when the profile's "ClientMaximized" of "Settings" is 1.
    static void MaximizeWhenAsked(platform::app::CMDIChildWnd& frame);
};

} // namespace kelvane
