#pragma once
// The program text's child frame: the text view fills it. It opens maximised when the last program window
// was left maximised.

#include "Platform/App/CMDIChildWnd.h"

namespace kelvane {

class CEditorChildFrame : public platform::app::CMDIChildWnd {
public:
    bool LoadFrame(UINT nIDResource, platform::app::CMDIFrameWnd* pParentWnd,
                   platform::app::CCreateContext* pContext) override;
};

} // namespace kelvane
