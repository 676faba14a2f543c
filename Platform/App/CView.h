#pragma once
// A view: a widget that shows its document and follows its changes through update hints. Commands reach the
// view first, then its document.

#include "Platform/App/CCmdTarget.h"

#include <QWidget>

namespace platform::app {

class CDocument;
class CMDIChildWnd;
class CObject;

class CView : public QWidget, public CCmdTarget {
public:
    explicit CView(QWidget* parent = nullptr);
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // The child frame that holds the view; null before it is placed in one.
    CMDIChildWnd* GetParentFrame() const;

    // Once, when the frame is first shown: the base asks for a full update.
    virtual void OnInitialUpdate();
    // A change of the document; sender is the view that made it (none when the document did).
    virtual void OnUpdate(CView* pSender, long lHint, CObject* pHint);
    virtual void OnActivateView(bool bActivate, CView* pActivateView, CView* pDeactiveView);

    bool OnCmdMsg(UINT nID, CCmdUI* pCmdUI) override;

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};

} // namespace platform::app
