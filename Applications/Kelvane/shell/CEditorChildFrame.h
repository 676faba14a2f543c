#pragma once
// The program text's child frame: the program tree on the left and the text view beside it. It opens
// maximised when the last program window was left maximised.

#include "Applications/Kelvane/shell/CPrgTreeView.h"
#include "Platform/App/CMDIChildWnd.h"

#include <QPointer>


namespace kelvane {


class CEditorChildFrame : public platform::app::CMDIChildWnd {
public:
    bool LoadFrame(UINT nIDResource, platform::app::CMDIFrameWnd* pParentWnd,
                   platform::app::CCreateContext* pContext) override;

    // The text view (the right pane) becomes the active view and takes the focus.
    void ActivateTextPane();
    CPrgTreeView* GetTreeView() const { return m_treeView; }
    platform::app::CView* GetTextView() const { return m_textView; }

protected:
    bool OnCreateClient(platform::app::CCreateContext& context) override;

private:
    QPointer<CPrgTreeView> m_treeView;
    QPointer<platform::app::CView> m_textView;
};

} // namespace kelvane
