#pragma once
// The program text's child frame: the text view fills it. It opens maximised when the last program window
// was left maximised, otherwise filling the main frame's client area, so that a program opens at a size one
// can work in.

#include "Platform/App/CMDIChildWnd.h"

namespace kelvane {

class CEditorChildFrame : public platform::app::CMDIChildWnd {
public:
    bool LoadFrame(UINT nIDResource, platform::app::CMDIFrameWnd* pParentWnd,
                   platform::app::CCreateContext* pContext) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_sizedOnce = false;
};

} // namespace kelvane
