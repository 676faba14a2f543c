/*
 * Shows the document's scene in an examiner viewer and turns user input into calls on the
 * document. The constructor sets three document hooks: mouse events come in through one of them
 * and go back as picked corners, and the others follow a new scene root or show the whole scene.
 * Cut, copy and paste move text between the clipboard and the document, which does the work on the
 * nodes. The document must outlive the view.
 */
#include "Applications/Tools/Vistagen/CVistagenView.h"

#include "Applications/Tools/Vistagen/CVistagenDoc.h"
#include "Shared/Ivf/SliceableExaminerViewer.h"

#include <Inventor/SoPath.h>
#include <Inventor/SoPickedPoint.h>
#include <Inventor/SoSceneManager.h>
#include <Inventor/actions/SoRayPickAction.h>
#include <Inventor/events/SoMouseButtonEvent.h>
#include <Inventor/nodes/SoEventCallback.h>
#include <Inventor/nodes/SoSelection.h>
#include <Inventor/nodes/SoSeparator.h>

#include <QClipboard>
#include <QGuiApplication>

namespace vistagen {

namespace {

// Measured in pixels around the pointer, so a small marker need not be hit exactly.
constexpr float pickRadius = 4.0f;
// Selection root, scene root, "Lomar", the robtarget's own separator, its marker.
constexpr int robTargetDepth = 3;

} // namespace

CVistagenView::CVistagenView(CVistagenDoc& document, QWidget* parent) : QWidget(parent), m_document(document)
{
    IvfCreate(this);
    m_document.onPickEvent = [this](SoEventCallback* callback) { OnPick(callback); };
    m_document.onSceneReplaced = [this] { ShowDocumentScene(); };
    m_document.onViewAll = [this] { OnViewAll(); };
    ShowDocumentScene();
}

CVistagenView::~CVistagenView()
{
    // The hooks capture this view, so they are cleared before the viewer goes; no event can then
    // reach a view without one.
    m_document.onPickEvent = nullptr;
    m_document.onSceneReplaced = nullptr;
    m_document.onViewAll = nullptr;
    IvfDestroy();
}

void CVistagenView::ShowDocumentScene()
{
    IvfSetSceneGraph(m_document.IvfGetDocSceneGraph());
}

void CVistagenView::OnInitialUpdate()
{
    SoQtExaminerViewer* viewer = IvfGetViewer();
    viewer->setHeadlight(TRUE);
    IvfViewmodesSelectionmode();
    if (QWidget* render = IvfGetRenderWidget())
        render->setCursor(Qt::CrossCursor);
    OnViewAll();
}

void CVistagenView::OnPick(SoEventCallback* callback)
{
    const SoEvent* event = callback->getEvent();
    // Only the press counts; the release of the same click would otherwise pick again.
    if (SO_MOUSE_PRESS_EVENT(event, BUTTON1))
        PickAt(event->getPosition());
}

// The pick runs on the viewer's whole graph, which holds its camera; the path is read from the selection root.
void CVistagenView::PickAt(const SbVec2s& viewportPoint)
{
    SoQtExaminerViewer* viewer = IvfGetViewer();
    SoRayPickAction pick(viewer->getViewportRegion());
    pick.setPoint(viewportPoint);
    pick.setRadius(pickRadius);
    pick.apply(viewer->getSceneManager()->getSceneGraph());
    const SoPickedPoint* picked = pick.getPickedPoint();
    if (picked == nullptr)
        return;
    const SoPath* path = picked->getPath();
    // The viewer may put nodes of its own above the selection root, so depths count from there.
    // With the selection root at index 2, a marker's path has 7 nodes: 7 - 2 = 5 exceeds 4, and
    // node 2 + 3 = 5 is the robtarget's separator. Other shapes at such a depth pass too, but an
    // unnamed node gives an empty label, which AddPickedPoint ignores.
    const int start = path->findNode(IvfGetSelectionRoot());
    if (start < 0 || path->getLength() - start <= robTargetDepth + 1)
        return;
    m_document.AddPickedPoint(picked->getPoint(), path->getNode(start + robTargetDepth)->getName().getString());
}

void CVistagenView::OnViewing()
{
    // One command switches both ways, depending on the mode the viewer is in.
    if (IvfIsViewing())
        OnPickMode();
    else
        OnViewingMode();
}

void CVistagenView::OnPickMode()
{
    IvfViewmodesSelectionmode();
}

void CVistagenView::OnViewingMode()
{
    IvfViewmodesViewingmode();
}

void CVistagenView::OnViewAll()
{
    IvfGetViewer()->viewAll();
}

SoPath* CVistagenView::SelectedPath() const
{
    SoSelection* selection = IvfGetSelectionRoot();
    // Only the first selected path is used. It belongs to the selection, so a caller that
    // deselects must copy it first.
    return selection != nullptr && selection->getNumSelected() > 0 ? selection->getPath(0) : nullptr;
}

void CVistagenView::OnEditCut()
{
    SoPath* selected = SelectedPath();
    if (selected == nullptr)
        return;
    // The path goes with the deselection; the cut works on a copy held meanwhile.
    SoPath* held = selected->copy();
    held->ref();
    IvfGetSelectionRoot()->deselectAll();
    const std::string text = m_document.CutSelection(held);
    held->unref();
    if (!text.empty())
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void CVistagenView::OnEditCopy()
{
    const std::string text = m_document.CopySelection(SelectedPath());
    // With nothing selected the text is empty, and the clipboard keeps what it held.
    if (!text.empty())
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void CVistagenView::OnEditPaste()
{
    // The result can be ignored because Paste itself tells the user about a failure.
    m_document.Paste(QGuiApplication::clipboard()->text().toStdString());
}

} // namespace vistagen
