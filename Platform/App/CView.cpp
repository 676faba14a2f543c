/*
 * Ties a widget to its document: commands the view does not handle pass on to the document, and
 * destruction takes the view off it.
 */
#include "Platform/App/CView.h"

#include "Platform/App/CDocument.h"
#include "Platform/App/CMDIChildWnd.h"

namespace platform::app {

CView::CView(QWidget* parent) : QWidget(parent)
{
}

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

CMDIChildWnd* CView::GetParentFrame() const
{
    for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget())
        if (auto* frame = dynamic_cast<CMDIChildWnd*>(ancestor))
            return frame;
    return nullptr;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView* pSender, long lHint, CObject* pHint)
{
    // The base ignores the hint and asks Qt for a repaint; a subclass can use the hint to redraw
    // less.
    update();
}

void CView::OnActivateView(bool bActivate, CView* pActivateView, CView* pDeactiveView)
{
}

bool CView::OnCmdMsg(UINT nID, CCmdUI* pCmdUI)
{
    if (handleOwnCommand(nID, pCmdUI))
        return true;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, pCmdUI);
}

} // namespace platform::app
