#pragma once
// A child window of the main frame's MDI area: builds its views for a document (OnCreateClient, one view of
// the template's kind unless a frame builds more, such as two side by side), keeps the active one (the view
// that last had the focus), names itself after the document and asks the document before it closes. A child
// alone in the area fills it; a new child beside others takes the next place of the area's cascade.

#include "Platform/App/CCmdTarget.h"
#include "Platform/App/CView.h"

#include <QMdiSubWindow>
#include <QPointer>

namespace platform::app {

class CDocument;
class CMDIFrameWnd;
struct CCreateContext;

class CMDIChildWnd : public QMdiSubWindow, public CCmdTarget {
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    // Builds the views and places the frame in the main frame's MDI area; false when the views cannot be made.
    virtual bool LoadFrame(UINT nIDResource, CMDIFrameWnd* pParentWnd, CCreateContext* pContext);

    CView* GetActiveView() const { return m_pActiveView; }
    void SetActiveView(CView* pView, bool bNotify = true);
    CDocument* GetActiveDocument() const;
    CMDIFrameWnd* GetMDIFrame() const { return m_pMDIFrame; }
    UINT resourceId() const { return m_nIDResource; }

    // The title: the document's title, with ":n" when the document has several frames.
    virtual void OnUpdateFrameTitle();
    // Closes without asking the document (the document is closing).
    void closeWithoutAsking();
    // The area arranges its windows (Tile, Cascade): a window that the arrangement restores keeps the place it gives.
    void takeArrangedPlace() { m_fillAtRestore = false; }

    // The active view's route first, then the frame's own table.
    bool OnCmdMsg(UINT nID, CCmdUI* pCmdUI) override;

protected:
    // Makes the frame's views; the base makes one view of the template's kind as the frame's widget.
    virtual bool OnCreateClient(CCreateContext& context);
    // Makes a view of the template's kind for the context's document, with the given parent.
    CView* CreateView(CCreateContext& context, QWidget* parent = nullptr);
    // Attaches a view the frame made itself to the context's document.
    void attachView(CView* view, CCreateContext& context);

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool fillArea();
    // The cascade's place of the given order, or the next one no other window starts at.
    QRect freePlace(int order) const;
    void followFocus(QWidget* now);
    void detachViews();

    CMDIFrameWnd* m_pMDIFrame = nullptr;
    QPointer<CView> m_pActiveView;
    UINT m_nIDResource = 0;
    bool m_closingWithoutAsking = false;
    bool m_shownOnce = false;
    // A child first shown maximised, or before the area had a size, has no normal placement yet: its first
    // restore fills the area.
    bool m_fillAtRestore = false;
};

} // namespace platform::app
