#include "Platform/App/CMDIChildWnd.h"

#include "Platform/App/CCreateContext.h"
#include "Platform/App/CDocument.h"
#include "Platform/App/CMDIFrameWnd.h"
#include "Platform/App/CView.h"
#include "Platform/App/MdiCascade.h"
#include "Platform/App/MdiStacking.h"
#include "Platform/Text/VisibleText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>

#include <algorithm>

namespace platform::app {

CMDIChildWnd::CMDIChildWnd()
{
    setAttribute(Qt::WA_DeleteOnClose);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { followFocus(now); });
}

// Focus changes while Qt takes the window down must not reach a frame that is no longer whole.
CMDIChildWnd::~CMDIChildWnd()
{
    disconnect(qApp, nullptr, this, nullptr);
}

bool CMDIChildWnd::LoadFrame(UINT nIDResource, CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDResource = nIDResource;
    m_pMDIFrame = pParentWnd;
    if (pContext && !OnCreateClient(*pContext))
        return false;
    if (pParentWnd) {
        pParentWnd->mdiArea()->addSubWindow(this);
        fillArea();
    }
    return true;
}

// A child alone in the area takes the whole area, so that a program's first window gives its text all the room
// there is; a new child beside others takes the next place of the cascade after them, as the window system
// places a child that asks for the default placement. Before the main frame shows, the area has its size only
// at the child's first showing: the children opened before it (a restart's) are placed then, each after those
// opened before it only, so that they do not all take one place.
bool CMDIChildWnd::fillArea()
{
    QMdiArea* area = mdiArea();
    if (!area || area->viewport()->rect().isEmpty())
        return false;
    const auto children = area->subWindowList(QMdiArea::CreationOrder);
    const auto self = std::find(children.begin(), children.end(), this);
    const int others = static_cast<int>(std::count_if(children.begin(), self, [](const QMdiSubWindow* child) {
        return !child->isMinimized();
    }));
    setGeometry(others == 0 ? area->viewport()->rect() : freePlace(others));
    return true;
}

// After a window before it has closed, the place its count gives may be another window's: a new window there
// hid the one it was opened from. It takes the next place that no other window starts at, while there is one.
QRect CMDIChildWnd::freePlace(int order) const
{
    const QMdiArea* area = mdiArea();
    const auto children = area->subWindowList(QMdiArea::CreationOrder);
    const auto taken = [&](const QRect& place) {
        return std::any_of(children.begin(), children.end(), [&](const QMdiSubWindow* child) {
            return child != this && child->isVisible() && !child->isMinimized() && child->pos() == place.topLeft();
        });
    };
    const int step = MdiCascade::stepOf(*this);
    QRect place = MdiCascade::place(area->viewport()->rect(), order, step);
    for (qsizetype tried = 0; taken(place) && tried < children.size(); ++tried)
        place = MdiCascade::place(area->viewport()->rect(), ++order, step);
    return place;
}

// A child that becomes a native window is made on top of its siblings in the X server, wherever Qt stacks it; once
// the siblings made with it are there too, the server is given Qt's order again.
bool CMDIChildWnd::event(QEvent* event)
{
    const bool handled = QMdiSubWindow::event(event);
    if (event->type() == QEvent::WinIdChange)
        if (QMdiArea* area = mdiArea())
            QMetaObject::invokeMethod(
                area, [area] { MdiStacking::followQtOrder(*area); }, Qt::QueuedConnection);
    return handled;
}

void CMDIChildWnd::showEvent(QShowEvent* event)
{
    QMdiSubWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    m_fillAtRestore = isMaximized() || !fillArea();
}

void CMDIChildWnd::changeEvent(QEvent* event)
{
    QMdiSubWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !m_fillAtRestore || isMaximized() || isMinimized())
        return;
    // After the state change the area puts back the normal geometry it kept: the fill comes after that.
    QMetaObject::invokeMethod(
        this, [this] { m_fillAtRestore = isMaximized() || isMinimized() || !fillArea(); }, Qt::QueuedConnection);
}

bool CMDIChildWnd::OnCreateClient(CCreateContext& context)
{
    CView* view = CreateView(context, this);
    if (!view)
        return false;
    setWidget(view);
    return true;
}

CView* CMDIChildWnd::CreateView(CCreateContext& context, QWidget* parent)
{
    if (!context.m_pNewViewClass)
        return nullptr;
    CView* view = context.m_pNewViewClass();
    if (!view)
        return nullptr;
    if (parent)
        view->setParent(parent);
    attachView(view, context);
    return view;
}

void CMDIChildWnd::attachView(CView* view, CCreateContext& context)
{
    if (context.m_pCurrentDoc)
        context.m_pCurrentDoc->AddView(view);
    if (!m_pActiveView)
        m_pActiveView = view;
}

void CMDIChildWnd::SetActiveView(CView* pView, bool bNotify)
{
    CView* previous = m_pActiveView;
    if (previous == pView)
        return;
    m_pActiveView = pView;
    if (!bNotify)
        return;
    if (previous)
        previous->OnActivateView(false, pView, previous);
    if (pView)
        pView->OnActivateView(true, pView, previous);
}

CDocument* CMDIChildWnd::GetActiveDocument() const
{
    return m_pActiveView ? m_pActiveView->GetDocument() : nullptr;
}

void CMDIChildWnd::OnUpdateFrameTitle()
{
    CDocument* document = GetActiveDocument();
    if (!document)
        return;
    std::string title = document->GetTitle();
    const std::vector<CMDIChildWnd*> frames = document->GetFrames();
    if (frames.size() > 1) {
        const auto position = std::find(frames.begin(), frames.end(), this);
        if (position != frames.end())
            title += ":" + std::to_string(position - frames.begin() + 1);
    }
    // The title is mostly a path, whose folders' names may hold any byte.
    setWindowTitle(QString::fromStdString(platform::VisibleText::of(title)));
}

void CMDIChildWnd::closeWithoutAsking()
{
    m_closingWithoutAsking = true;
    close();
}

bool CMDIChildWnd::OnCmdMsg(UINT nID, CCmdUI* pCmdUI)
{
    if (m_pActiveView && m_pActiveView->OnCmdMsg(nID, pCmdUI))
        return true;
    return handleOwnCommand(nID, pCmdUI);
}

void CMDIChildWnd::closeEvent(QCloseEvent* event)
{
    CDocument* document = GetActiveDocument();
    const bool documentIsClosing = m_closingWithoutAsking;
    if (!documentIsClosing && document && !document->CanCloseFrame(this)) {
        event->ignore();
        return;
    }
    const bool lastFrame = document && document->GetFrames().size() <= 1;
    m_closingWithoutAsking = true;
    if (document)
        document->PreCloseFrame(this);
    detachViews();
    QMdiSubWindow::closeEvent(event);
    if (lastFrame && !documentIsClosing)
        document->OnCloseDocument();
}

// A closed frame's views are deleted later; until then the document must not count them as its own.
void CMDIChildWnd::detachViews()
{
    for (QWidget* widget : findChildren<QWidget*>())
        if (auto* view = dynamic_cast<CView*>(widget))
            if (CDocument* document = view->GetDocument())
                document->RemoveView(view);
}

void CMDIChildWnd::followFocus(QWidget* now)
{
    for (QWidget* widget = now; widget && widget != this; widget = widget->parentWidget())
        if (auto* view = dynamic_cast<CView*>(widget)) {
            if (view->GetParentFrame() == this)
                SetActiveView(view);
            return;
        }
}

} // namespace platform::app
