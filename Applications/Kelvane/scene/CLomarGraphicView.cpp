#include "Applications/Kelvane/scene/CLomarGraphicView.h"

#include "Applications/Kelvane/commands/CommandIds.h"
#include "Applications/Kelvane/scene/CInventorLomarDocument.h"
#include "Applications/Kelvane/scene/FloorGrid.h"
#include "Applications/Kelvane/scene/HoverPickAction.h"
#include "Applications/Kelvane/scene/IInfoBar.h"
#include "Applications/Kelvane/scene/ISceneBuildProgress.h"
#include "Applications/Kelvane/scene/SceneDisplayFlags.h"
#include "Applications/Kelvane/scene/SceneGroup.h"
#include "Applications/Kelvane/scene/SceneMarkers.h"
#include "Applications/Kelvane/scene/SceneMemoryLimit.h"
#include "Applications/Kelvane/scene/ViewerSceneMeasure.h"
#include "Platform/App/CCmdUI.h"
#include "Platform/App/CWinApp.h"
#include "Platform/Files/SafeSave.h"
#include "Platform/Text/NumberText.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/Ivf/SliceableExaminerViewer.h"
#include "Shared/Ivf/Vrml2Text.h"
#include "Shared/LomarModel/CHint.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/Math/CVector3.h"
#include "Shared/ProgramText/AsciiText.h"
#include "Shared/TokenString/CTokenString.h"

#include <Inventor/SoPickedPoint.h>
#include <Inventor/actions/SoGLRenderAction.h>
#include <Inventor/actions/SoHandleEventAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/events/SoLocation2Event.h>
#include <Inventor/events/SoMouseButtonEvent.h>
#include <Inventor/nodekits/SoBaseKit.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoLabel.h>
#include <Inventor/nodes/SoOrthographicCamera.h>
#include <Inventor/nodes/SoPerspectiveCamera.h>
#include <Inventor/nodes/SoSelection.h>
#include <Inventor/nodes/SoEventCallback.h>
#include <Inventor/nodes/SoText2.h>

#include <QCursor>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>
#include <utility>

namespace kelvane {

namespace {

constexpr int cameraNumberCount = 12;
constexpr float pickRadius = 2.0f;
constexpr float rotationStep = 10.0f;
// The factor of a right-button drag, a single-precision fifteenth as the mouse handling always used.
constexpr float panPerPixel = 0.06666667f;
constexpr float rotationPerPixel = 0.2f;
// Not the exact square root of one half: stored default views were made with it.
constexpr float halfTurnComponent = 0.70717f;
const char* const settingsSection = "Settings";
// How often the end of the first drawing is looked for: far below what a user notices.
constexpr int firstDrawingWatchMilliseconds = 20;

const char* NodeName(const SoPath& path, int index)
{
    return index < path.getLength() ? path.getNode(index)->getName().getString() : "";
}

bool IsNamed(const SoPath& path, int index, const char* name)
{
    return std::strcmp(NodeName(path, index), name) == 0;
}

bool IsChildOf(const SoPath& path, int child, int parent)
{
    return path.getNode(parent)->getChildren() != nullptr &&
           path.getNode(parent)->getChildren()->find(path.getNode(child)) >= 0;
}

bool IsMovementChain(const SoPath& path)
{
    return IsChildOf(path, 5, 4) && IsChildOf(path, 6, 5);
}

bool IsEventKindPath(const SoPath& path, SceneGroup::Part markers)
{
    return path.getLength() > 9 && IsNamed(path, 2, "LomarProgram") && IsMovementChain(path) &&
           SceneGroup::IsPart(path.getNode(7), markers) && IsChildOf(path, 8, 7);
}

int ChildIndex(const SoPath& path, int index)
{
    return index < path.getLength() ? path.getIndex(index) : -1;
}

// Exponents of three digits, as stored views were written.
std::string FormatCameraText(const double (&numbers)[cameraNumberCount])
{
    std::string text;
    for (int index = 0; index < cameraNumberCount; ++index)
        text += (index > 0 ? ", " : "") + platform::NumberText::formatThreeDigitExponent("%G", numbers[index]);
    return text;
}

platform::app::CWinApp* App()
{
    return platform::app::AfxGetApp();
}

// What the selection above the scene picks on a left press while picks wait.
SoNode& NothingToPick()
{
    static SoGroup* const nothing = [] {
        auto* group = new SoGroup;
        group->ref();
        return group;
    }();
    return *nothing;
}

void SetCursorShape(QWidget* widget, Qt::CursorShape shape)
{
    if (widget != nullptr)
        widget->setCursor(shape);
}

} // namespace

CLomarGraphicView::CLomarGraphicView(ReadOnlyQuery isReadOnly) : m_isReadOnly(std::move(isReadOnly))
{
    AddCommands();
}

CLomarGraphicView::~CLomarGraphicView()
{
    // The first drawing's watch goes from the viewer's render action, and a measure of the scene gives the viewer
    // back its clipping planes, before the viewer goes.
    m_firstDrawing.reset();
    m_frameSlicer.reset();
    m_sceneMeasure.reset();
    IvfDestroy();
    // The renderer's buffers go with the viewer's GL widget, a child widget that goes after this body: the heap
    // is trimmed once the event that closes the window is over, the scene the last window released gone too.
    QTimer::singleShot(0, &SceneMemoryLimit::ReturnFreedMemory);
}

CInventorLomarDocument* CLomarGraphicView::GetSceneDocument() const
{
    return dynamic_cast<CInventorLomarDocument*>(GetDocument());
}

bool CLomarGraphicView::IsReadOnly() const
{
    return m_isReadOnly && m_isReadOnly();
}

SoCamera* CLomarGraphicView::Camera() const
{
    return IvfGetViewer() != nullptr ? IvfGetViewer()->getCamera() : nullptr;
}

void CLomarGraphicView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    CInventorLomarDocument* document = GetSceneDocument();
    IvfCreate(this);
    m_frameSlicer = std::make_unique<FrameSlicer>(*IvfGetViewer(), m_frameSlice);
    IvfSetSceneGraph(document != nullptr ? document->IvfGetDocSceneGraph() : nullptr);
    IvfViewmodesSelectionmode();
    SetCursorShape(IvfGetRenderWidget(), Qt::CrossCursor);
    if (platform::app::CWinApp* app = App()) {
        if (static_cast<int>(app->GetProfileInt(settingsSection, "ExpertMode", -1)) == -1)
            app->WriteProfileInt(settingsSection, "ExpertMode", 0);
    }
    IvfGetSelectionRoot()->setPickFilterCallback(&CLomarGraphicView::PickFilterCallback, this, TRUE);
    IvfGetViewer()->setEventCallback(&CLomarGraphicView::WindowEventCallback, this);
    IvfGetRenderWidget()->installEventFilter(this);
    IvfGetViewer()->viewAll();
    LoadDefaultView();
    // The first drawing draws transparency its own way while it lasts, and then as the render quality says.
    m_nRenderQuality = App() ? static_cast<int>(App()->GetProfileInt(settingsSection, "RenderQuality", 1)) : 1;
    ApplyRenderQuality(false);
    if (document != nullptr && document->GetGraphicViews().size() < 2)
        KeepProgressUntilDrawn(document->RebuildProgramNodeToDraw());
}

void CLomarGraphicView::OnActivateView(bool bActivate, platform::app::CView* pActivateView,
                                       platform::app::CView* pDeactiveView)
{
    m_bMouseMoved = 0;
    m_bActiveView = bActivate && pActivateView == this;
    CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

bool CLomarGraphicView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == IvfGetRenderWidget()) {
        m_bActiveView = true;
        ListWorkObjects();
    }
    if (event->type() == QEvent::Leave && watched == IvfGetRenderWidget())
        m_waitingHover.reset();
    return CView::eventFilter(watched, event);
}

// The drawing's slices run outside the event loop: between them its progress is looked at, and goes with the slice
// that drew the scene to its end or with a Cancel, which leaves the view empty as a cancelled build does. A slice
// that stopped partway is followed by the next, asked for from here so that the window's events come first.
void CLomarGraphicView::WatchFirstDrawing()
{
    if (!m_firstDrawing)
        return;
    if (m_firstDrawing->IsDrawn() || FirstDrawingUnseen()) {
        m_firstDrawing.reset();
        FinishSceneMeasure();
        PickWaitingHover();
    } else if (m_firstDrawing->IsCancelled()) {
        m_firstDrawing.reset();
        m_waitingHover.reset();
        EmptyCancelledScene();
    } else {
        // The scene is measured before its slices are asked for: the camera a View All fits, and the clipping planes
        // of the measured scene, begin the drawing again. The measure's steps follow each other as the slices do,
        // after the window's events.
        if (m_sceneMeasure)
            MeasureScene(m_frameSlice.time, m_frameSlice.nodes);
        else if (m_frameSlicer->AwaitsNextSlice())
            IvfGetViewer()->scheduleRedraw();
        const int wait = m_sceneMeasure ? 0 : firstDrawingWatchMilliseconds;
        QTimer::singleShot(wait, this, [this] { WatchFirstDrawing(); });
    }
}

// A window that the screen keeps covered never paints: the progress of its first build goes once the wait has
// passed without a slice, so that it holds the program no longer. The wait begins once the scene is measured; a
// drawing that has begun goes on however long it takes, its Cancel at hand.
bool CLomarGraphicView::FirstDrawingUnseen() const
{
    return !m_sceneMeasure && !m_firstDrawing->HasBegun() &&
           std::chrono::steady_clock::now() - m_firstDrawingKept >= m_firstDrawingWait;
}

// The view shows empty first, and the screen with it, so that the Cancel shows its effect at once; the scene then
// leaves the document, and its nodes are freed between the window's events.
void CLomarGraphicView::EmptyCancelledScene()
{
    EndSceneMeasure();
    CInventorLomarDocument* document = GetSceneDocument();
    if (document == nullptr)
        return;
    IvfSetSceneGraph(nullptr);
    RedrawViewer();
    document->StopProgramScene();
    IvfSetSceneGraph(document->IvfGetDocSceneGraph());
}

void CLomarGraphicView::PickWaitingHover()
{
    if (!m_waitingHover)
        return;
    const SbVec2s cursor = *m_waitingHover;
    m_waitingHover.reset();
    HoverPickShown(cursor);
}

// The window of the view is shown after its initial update, and paints as soon as the screen shows it. A view
// left hidden never paints: its progress goes at once.
void CLomarGraphicView::KeepProgressUntilDrawn(std::unique_ptr<ISceneBuildProgress> progress)
{
    if (!progress)
        return;
    m_firstDrawing = std::make_unique<SceneFirstDrawing>(*m_frameSlicer, std::move(progress));
    m_firstDrawingKept = std::chrono::steady_clock::now();
    BeginSceneMeasure(ViewerSceneMeasure::Purpose::clippingPlanes);
    QTimer::singleShot(0, this, [this] {
        if (IvfGetRenderWidget() == nullptr || !IvfGetRenderWidget()->isVisible()) {
            m_firstDrawing.reset();
            FinishSceneMeasure();
        } else {
            WatchFirstDrawing();
        }
    });
}

void CLomarGraphicView::ListWorkObjects()
{
    const CInventorLomarDocument* document = GetSceneDocument();
    if (m_bActiveView && document != nullptr && m_frameLink.listWorkObjects)
        m_frameLink.listWorkObjects(document->GetWorkObjectNames());
}

void CLomarGraphicView::RedrawViewer()
{
    if (IvfGetViewer() != nullptr)
        IvfGetViewer()->render();
}

SbBool CLomarGraphicView::WindowEventCallback(void* view, QEvent* event)
{
    if (view == nullptr || event == nullptr || event->type() != QEvent::Wheel)
        return FALSE;
    const int wheel = static_cast<QWheelEvent*>(event)->angleDelta().y();
    auto* graphicView = static_cast<CLomarGraphicView*>(view);
    if (wheel < 0)
        graphicView->routeCommand(ID_SELECT_NEXT);
    else if (wheel > 0)
        graphicView->routeCommand(ID_SELECT_PREVIOUS);
    return FALSE;
}

// Picking.

SoPath* CLomarGraphicView::PickFilterCallback(void* view, const SoPickedPoint* pick)
{
    if (view == nullptr || pick == nullptr)
        return nullptr;
    return static_cast<CLomarGraphicView*>(view)->FilterPick(*pick);
}

// The selection is the document's, shown by its "Selection" node: the selection root never holds one, so
// every pick comes back empty.
SoPath* CLomarGraphicView::FilterPick(const SoPickedPoint& pick)
{
    if (m_bPickGate || m_bDragging)
        return nullptr;
    const SoPath& path = *pick.getPath();
    const int last = path.getLength() - 1;
    for (int index = 0; index + 4 < last; ++index) {
        if (!IsNamed(path, index, "LomarProgram"))
            continue;
        const int movement = path.getIndex(index + 3);
        const int subIndex = path.getIndex(index + 4);
        if (movement == -1 || subIndex == -1)
            return nullptr;
        m_bSelecting = 1;
        SelectPickedLine(movement, NodeName(path, index + 2), subIndex);
        m_bSelecting = 0;
        return nullptr;
    }
    return nullptr;
}

void CLomarGraphicView::SelectPickedLine(int movement, const std::string& routineName, int subIndex)
{
    CInventorLomarDocument* document = GetSceneDocument();
    if (document == nullptr)
        return;
    CLomar_Item* item = document->GetProgram().FindItem(routineName);
    if (item == nullptr || item->GetType() != LomarItemType::kRoutine)
        return;
    if (const CLomar_Move* move = static_cast<CLomar_Routine*>(item)->GetMoveAt(movement))
        document->SelectLine(move->GetLine(), HintOrigin::itemEdit, subIndex);
}

void CLomarGraphicView::ResetPick()
{
    m_strPickModule.clear();
    m_strPickRoutine.clear();
    m_nPickMove = -1;
    m_nPickPoint = -1;
    m_nPickEvent = -1;
}

bool CLomarGraphicView::IsTargetPath(const SoPath& path)
{
    return path.getLength() > 7 && !IsNamed(path, 2, "Workpiece") && IsNamed(path, 2, "LomarProgram") &&
           IsMovementChain(path) && SceneGroup::IsPart(path.getNode(7), SceneGroup::Part::kTarget);
}

bool CLomarGraphicView::IsEventPath(const SoPath& path)
{
    return IsEventKindPath(path, SceneGroup::Part::kEvents);
}

bool CLomarGraphicView::IsSetBrushPath(const SoPath& path)
{
    return IsEventKindPath(path, SceneGroup::Part::kSetBrushes);
}

bool CLomarGraphicView::IsWorkpiecePath(const SoPath& path)
{
    return path.getLength() > 5 && IsNamed(path, 3, "Workpiece");
}

bool CLomarGraphicView::IsCCStartPath(const SoPath& path)
{
    return path.getLength() > 3 && IsNamed(path, 2, "CCStart");
}

bool CLomarGraphicView::IsProceedCCPath(const SoPath& path)
{
    return path.getLength() > 3 && IsNamed(path, 2, "ProceedCC");
}

bool CLomarGraphicView::IsMoveCCPosPath(const SoPath& path)
{
    return path.getLength() > 3 && IsNamed(path, 2, "MoveCCPos");
}

bool CLomarGraphicView::SetPickFromPath(const SoPath& path)
{
    CInventorLomarDocument* document = GetSceneDocument();
    m_strPickModule = path.getLength() >= 4 ? NodeName(path, 3) : "";
    m_strPickRoutine = path.getLength() >= 5 ? NodeName(path, 4) : "";
    m_nPickMove = path.getLength() > 5 ? ChildIndex(path, 5) : -1;
    m_nPickPoint = path.getLength() > 6 ? ChildIndex(path, 6) : -1;
    m_nPickEvent = path.getLength() > 8 ? ChildIndex(path, 8) : -1;
    if (m_strPickModule.empty() || document == nullptr)
        return false;
    const CLomar_Program& program = document->GetProgram();
    m_pPickRoutine = program.FindRoutine(m_strPickRoutine);
    if (m_pPickRoutine == nullptr)
        return false;
    if (m_nPickMove > 0)
        if (const CLomar_Move* previous = m_pPickRoutine->GetMoveAt(m_nPickMove - 1))
            m_rtMoveStart = previous->GetToPointInWorld(program);
    m_pPickMove = m_pPickRoutine->GetMoveAt(m_nPickMove);
    return m_pPickMove != nullptr;
}

void CLomarGraphicView::HandleMouseMove(SoEventCallback* callback)
{
    m_bMouseMoved = 1;
    CInventorLomarDocument* document = GetSceneDocument();
    if (document != nullptr)
        document->m_bSelectFromText = m_bDragging ? 0 : 1;
    const SoEvent* event = callback->getEvent();
    if (IvfGetViewer() == nullptr || event == nullptr)
        return;
    const SbVec2s cursor = event->getPosition();
    const bool control = event->wasCtrlDown();
    const bool shift = event->wasShiftDown();
    if (!control && !shift) {
        if (!m_bDragging && HoverPickShown(cursor))
            return;
        m_bDragMoved = m_bDragMoved || (m_bDragging && cursor != m_ptDragCursor);
        if (m_bDragging && m_pickKind == PickKind::target)
            DragTarget(cursor);
        else if (m_bDragging && m_pickKind == PickKind::paintEvent)
            DragPaintEvent(cursor);
        else if (m_bDragging && m_pickKind == PickKind::setBrush)
            DragSetBrush(cursor);
    }
    DragCamera(cursor, control, shift);
}

// The information bar follows the pick whenever the pointer comes to rest on something else.
bool CLomarGraphicView::HoverPickShown(const SbVec2s& cursor)
{
    if (PicksWait()) {
        ResetPick();
        m_pickKind = PickKind::none;
        m_waitingHover = cursor;
        return true;
    }
    const auto pick = [this] {
        return std::make_tuple(m_pickKind, m_strPickRoutine, m_nPickMove, m_nPickPoint, m_nPickEvent);
    };
    const auto before = pick();
    std::optional<WorkpieceHover> workpiece;
    const bool handled = HoverPick(cursor, workpiece);
    if (workpiece)
        ShowWorkpiece(*workpiece);
    else if (pick() != before)
        UpdateInfoBar();
    return handled;
}

// The point in millimetres, rounded half up to two decimals.
void CLomarGraphicView::ShowWorkpiece(const WorkpieceHover& workpiece) const
{
    IInfoBar* bar = m_frameLink.infoBar ? m_frameLink.infoBar() : nullptr;
    if (bar == nullptr)
        return;
    const auto millimetres = [&workpiece](int axis) {
        return std::floor(double(workpiece.point[axis]) * 1000 * 100 + 0.5) / 100;
    };
    bar->ShowWorkpiece(workpiece.name, kvmath::CVector3(millimetres(0), millimetres(1), millimetres(2)));
}

// Kinds by what lies under the cursor: a brush change before an event before a target or a colour-change
// marker, each looked for along the whole ray; a workpiece only gives its name and the point hit. False when
// something was hit but none of these, so that the camera may still follow a drag.
bool CLomarGraphicView::HoverPick(const SbVec2s& cursor, std::optional<WorkpieceHover>& workpiece)
{
    ResetPick();
    std::vector<SbVec3f> points;
    std::vector<SoPath*> paths = PickPathsAt(IvfGetViewer()->getSceneManager()->getSceneGraph(),
                                             IvfGetSelectionRoot(), IvfGetViewer()->getViewportRegion(), cursor,
                                             &points);
    QWidget* widget = IvfGetRenderWidget();
    m_pickKind = PickKind::none;
    if (paths.empty()) {
        SetCursorShape(widget, Qt::CrossCursor);
        return true;
    }
    bool handled = true;
    const auto firstMatch = [&paths](bool (*test)(const SoPath&)) -> SoPath* {
        for (SoPath* path : paths)
            if (test(*path))
                return path;
        return nullptr;
    };
    if (SoPath* path = firstMatch(&IsSetBrushPath)) {
        SetPickFromPath(*path);
        m_pickKind = PickKind::setBrush;
        SetCursorShape(widget, Qt::SizeAllCursor);
    } else if (SoPath* eventPath = firstMatch(&IsEventPath)) {
        SetPickFromPath(*eventPath);
        m_pickKind = PickKind::paintEvent;
        SetCursorShape(widget, Qt::SizeAllCursor);
    } else if (const std::optional<PickKind> marker = TargetOrMarkerKind(paths)) {
        SetCursorShape(widget, *marker == PickKind::none     ? Qt::CrossCursor
                               : *marker == PickKind::target ? Qt::SizeAllCursor
                                                             : Qt::ArrowCursor);
    } else if (SoPath* workpiecePath = firstMatch(&IsWorkpiecePath)) {
        SetCursorShape(widget, Qt::CrossCursor);
        const auto* label = dynamic_cast<const SoLabel*>(
            SceneMarkers::FindChildByName(static_cast<SoGroup*>(workpiecePath->getNode(4)), "Name"));
        const std::size_t hit = std::find(paths.begin(), paths.end(), workpiecePath) - paths.begin();
        workpiece = WorkpieceHover{label != nullptr ? label->label.getValue().getString() : "", points[hit]};
    } else {
        SetCursorShape(widget, Qt::CrossCursor);
        handled = false;
    }
    for (SoPath* path : paths)
        path->unref();
    return handled;
}

// Along the ray, the first target or colour-change marker: a target when it is selected (else none, with the
// pick reset), or the marker's kind; nothing when there is neither.
std::optional<PickKind> CLomarGraphicView::TargetOrMarkerKind(const std::vector<SoPath*>& paths)
{
    for (SoPath* path : paths) {
        if (IsTargetPath(*path)) {
            SetPickFromPath(*path);
            CInventorLomarDocument* document = GetSceneDocument();
            const bool selected = document != nullptr && document->IsSelected({m_strPickModule, m_strPickRoutine,
                                                                               m_nPickMove, m_nPickPoint});
            m_pickKind = selected ? PickKind::target : PickKind::none;
            if (!selected)
                ResetPick();
            return m_pickKind;
        }
        const std::pair<bool (*)(const SoPath&), PickKind> markers[] = {{&IsProceedCCPath, PickKind::proceedCC},
                                                                        {&IsMoveCCPosPath, PickKind::moveCCPos},
                                                                        {&IsCCStartPath, PickKind::ccStart}};
        for (const auto& [isMarker, kind] : markers)
            if (isMarker(*path)) {
                m_pickKind = kind;
                return kind;
            }
    }
    return std::nullopt;
}

void CLomarGraphicView::DragCamera(const SbVec2s& cursor, bool control, bool shift)
{
    if (m_bRightButtonDown) {
        const int dx = m_ptLastMouse[0] - cursor[0];
        const int dy = m_ptLastMouse[1] - cursor[1];
        if (shift && !control) {
            if (dx != 0)
                PanCamera(dx < 0 ? 4 : 3, dx * (dx < 0 ? -panPerPixel : panPerPixel));
            if (dy != 0)
                PanCamera(dy < 0 ? 2 : 1, dy * (dy < 0 ? -panPerPixel : panPerPixel));
        } else if (control && !shift) {
            if (dx != 0)
                RotateCamera(0, dx * rotationPerPixel, 0);
            if (dy != 0)
                RotateCamera(dy * -rotationPerPixel, 0, 0);
        }
    }
    m_ptLastMouse = cursor;
}

// A left press starts a drag of what the hover picked, or creates a point on the workpiece while the path
// creation window is open; the release ends the drag. A right release opens the context menu of what lies under
// the pointer.
void CLomarGraphicView::HandleMouseButton(SoEventCallback* callback)
{
    const auto* event = dynamic_cast<const SoMouseButtonEvent*>(callback->getEvent());
    // The selection picks on every left press, after the scene's own handlers: the event's pick is pointed at
    // nothing.
    if (PicksWait())
        callback->getAction()->setPickRoot(&NothingToPick());
    if (event == nullptr || App() == nullptr || !m_bMouseMoved)
        return;
    const SbVec2s cursor = event->getPosition();
    m_ptLastMouse = cursor;
    if (IsEventPick(m_pickKind))
        m_nDragEventSlot = m_nPickEvent;
    const bool pressed = event->getState() == SoButtonEvent::DOWN;
    if (event->getButton() == SoMouseButtonEvent::BUTTON1) {
        if (IsReadOnly())
            return;
        m_bPickGate = pressed ? 0 : 1;
        if (!pressed) {
            EndDrag();
            UpdateInfoBar();
        } else if (!m_bDragging && IsDraggable(m_pickKind)) {
            StartDrag(cursor);
        } else if (IsPathCreationOpen() && CreatePointAtPick(cursor)) {
            callback->setHandled();
        }
    } else if (event->getButton() == SoMouseButtonEvent::BUTTON2) {
        // The viewer reports the right button as its second, the middle one as its third.
        m_bRightButtonDown = pressed ? 1 : 0;
        if (!pressed && !event->wasCtrlDown() && !event->wasShiftDown()) {
            ShowContextMenu(cursor);
            callback->setHandled();
        }
    }
}

std::vector<SoPath*> CLomarGraphicView::PickPathsAt(SoNode* scene, SoNode* selectionRoot,
                                                   const SbViewportRegion& region, const SbVec2s& cursor,
                                                   std::vector<SbVec3f>* points)
{
    HoverPickAction pick(region);
    pick.setPoint(cursor);
    pick.setRadius(pickRadius);
    pick.setPickAll(TRUE);
    pick.apply(scene);
    const SoPickedPointList& pickedPoints = pick.getPickedPointList();
    std::vector<SoPath*> paths;
    for (int index = 0; index < pickedPoints.getLength(); ++index) {
        SoPath* full = pickedPoints[index]->getPath();
        const int start = full->findNode(selectionRoot);
        SoPath* path = full->copy(start < 0 ? 0 : start);
        path->ref();
        paths.push_back(path);
        if (points != nullptr)
            points->push_back(pickedPoints[index]->getPoint());
    }
    return paths;
}

// Cameras.

bool CLomarGraphicView::IsPerspectiveCamera() const
{
    SoCamera* camera = Camera();
    return camera == nullptr || camera->isOfType(SoPerspectiveCamera::getClassTypeId());
}

void CLomarGraphicView::ToggleCameraType()
{
    SoCamera* old = Camera();
    if (old == nullptr)
        return;
    SoCamera* fresh = nullptr;
    const float focal = old->focalDistance.getValue();
    if (auto* perspective = dynamic_cast<SoPerspectiveCamera*>(old)) {
        auto* orthographic = new SoOrthographicCamera;
        orthographic->height = 2 * focal * std::tan(perspective->heightAngle.getValue() / 2);
        fresh = orthographic;
    } else if (auto* orthographic = dynamic_cast<SoOrthographicCamera*>(old)) {
        auto* perspectiveCamera = new SoPerspectiveCamera;
        perspectiveCamera->heightAngle = 2 * std::atan2(orthographic->height.getValue() / 2, focal);
        fresh = perspectiveCamera;
    } else {
        return;
    }
    fresh->ref();
    fresh->viewportMapping = old->viewportMapping.getValue();
    fresh->position = old->position.getValue();
    fresh->orientation = old->orientation.getValue();
    fresh->aspectRatio = old->aspectRatio.getValue();
    fresh->focalDistance = focal;
    SoSearchAction search;
    search.setNode(old);
    search.apply(IvfGetViewer()->getSceneManager()->getSceneGraph());
    if (SoPath* path = search.getPath(); path != nullptr && path->getLength() > 1) {
        auto* parent = static_cast<SoGroup*>(path->getNodeFromTail(1));
        parent->insertChild(fresh, parent->findChild(old));
        IvfGetViewer()->setCamera(fresh);
        if (parent->findChild(old) >= 0)
            parent->removeChild(old);
    }
    fresh->unref();
}

std::string CLomarGraphicView::GetCameraPosText() const
{
    SoCamera* camera = Camera();
    if (camera == nullptr)
        return {};
    const SbVec3f position = camera->position.getValue();
    const SbVec4f orientation = camera->orientation.getValue().getValue();
    double size = 0;
    if (auto* perspective = dynamic_cast<SoPerspectiveCamera*>(camera))
        size = perspective->heightAngle.getValue();
    else if (auto* orthographic = dynamic_cast<SoOrthographicCamera*>(camera))
        size = orthographic->height.getValue();
    const double numbers[cameraNumberCount] = {
        position[0], position[1], position[2], orientation[0], orientation[1], orientation[2], orientation[3],
        camera->nearDistance.getValue(), camera->farDistance.getValue(), camera->focalDistance.getValue(),
        camera->aspectRatio.getValue(), size};
    return FormatCameraText(numbers);
}

double CLomarGraphicView::NextDoubleToken(std::string& tokens)
{
    kvshared::CTokenString<char> list(tokens, ',');
    const std::string token = list.GetNextToken();
    tokens = list.GetText();
    double value = 0;
    if (!platform::NumberText::parseDouble(token, value))
        return 0;
    return value;
}

// Only a text that reads back exactly as it is written applies, so that a hand-edited or foreign text
// cannot move the camera to a half-read place.
void CLomarGraphicView::SetCameraPosText(const std::string& text)
{
    SoCamera* camera = Camera();
    if (camera == nullptr || text.empty())
        return;
    double numbers[cameraNumberCount];
    std::string rest = text;
    for (double& number : numbers)
        number = NextDoubleToken(rest);
    if (!kvtext::AsciiText::EqualNoCase(FormatCameraText(numbers), text))
        return;
    if (auto* perspective = dynamic_cast<SoPerspectiveCamera*>(camera))
        perspective->heightAngle = float(numbers[11]);
    else if (auto* orthographic = dynamic_cast<SoOrthographicCamera*>(camera))
        orthographic->height = float(numbers[11]);
    camera->aspectRatio = float(numbers[10]);
    camera->focalDistance = float(numbers[9]);
    camera->nearDistance = float(numbers[7]);
    camera->farDistance = float(numbers[8]);
    camera->position.setValue(float(numbers[0]), float(numbers[1]), float(numbers[2]));
    camera->orientation.setValue(float(numbers[3]), float(numbers[4]), float(numbers[5]), float(numbers[6]));
}

// The camera turns about its focal point: the new frame is C S M S^-1 with S the step to the focal point.
void CLomarGraphicView::RotateCamera(double ax, double ay, double az)
{
    SoCamera* camera = Camera();
    if (camera == nullptr)
        return;
    const auto radians = [](double degrees) { return float(degrees * std::numbers::pi / 180.0); };
    const SbRotation turn = SbRotation(SbVec3f(1, 0, 0), radians(ax)) * SbRotation(SbVec3f(0, 1, 0), radians(ay)) *
                            SbRotation(SbVec3f(0, 0, 1), radians(az));
    const SbRotation orientation = camera->orientation.getValue();
    const float distance = camera->focalDistance.getValue();
    SbVec3f toFocal;
    orientation.multVec(SbVec3f(0, 0, -distance), toFocal);
    const SbVec3f focalPoint = camera->position.getValue() + toFocal;
    const SbRotation turned = turn * orientation;
    SbVec3f back;
    turned.multVec(SbVec3f(0, 0, distance), back);
    camera->orientation = turned;
    camera->position = focalPoint + back;
}

void CLomarGraphicView::PanCamera(int direction, double amount)
{
    SoCamera* camera = Camera();
    if (camera == nullptr)
        return;
    double size = amount;
    if (auto* perspective = dynamic_cast<SoPerspectiveCamera*>(camera))
        size = std::tan(perspective->heightAngle.getValue()) * camera->nearDistance.getValue();
    else if (auto* orthographic = dynamic_cast<SoOrthographicCamera*>(camera))
        size = orthographic->height.getValue();
    const float step = float(size * amount * 0.02);
    SbMatrix rotation;
    camera->orientation.getValue().getValue(rotation);
    const SbVec3f xAxis(rotation[0][0], rotation[0][1], rotation[0][2]);
    const SbVec3f yAxis(rotation[1][0], rotation[1][1], rotation[1][2]);
    const float aspect = camera->aspectRatio.getValue();
    SbVec3f move;
    switch (direction) {
    case 1: move = yAxis * step; break;
    case 2: move = -yAxis * step; break;
    case 3: move = xAxis * (step * aspect); break;
    case 4: move = -xAxis * (step * aspect); break;
    default: return;
    }
    camera->position = camera->position.getValue() + move;
}

SbVec2s CLomarGraphicView::WorldToWindow(const SbVec3f& point) const
{
    SoCamera* camera = Camera();
    if (camera == nullptr) {
        platform::PromptService::current().messageBox("Unable to get camera!", "Error", MB_OK | MB_ICONERROR);
        return {0, 0};
    }
    const SbViewportRegion& region = IvfGetViewer()->getSceneManager()->getViewportRegion();
    const SbVec2s size = region.getViewportSizePixels();
    SbMatrix affine;
    SbMatrix projection;
    camera->getViewVolume(region.getViewportAspectRatio()).getMatrices(affine, projection);
    SbVec3f normalised;
    (affine * projection).multVecMatrix(point, normalised);
    float x = normalised[0];
    float y = normalised[1];
    if (size[0] < size[1]) {
        x *= float(size[0]) / float(size[1]);
        y *= float(size[0]) / float(size[1]);
    }
    return {short(size[0] * (x + 1) / 2), short(size[1] * (y + 1) / 2)};
}

SbVec3f CLomarGraphicView::GetViewDirection() const
{
    SoCamera* camera = Camera();
    if (camera == nullptr)
        return {0, 0, -1};
    SbVec3f direction;
    camera->orientation.getValue().multVec(SbVec3f(0, 0, -1), direction);
    direction.normalize();
    return direction;
}

void CLomarGraphicView::ApplyRenderQuality(bool save)
{
    if (save && App() != nullptr)
        App()->WriteProfileInt(settingsSection, "RenderQuality", m_nRenderQuality);
    if (IvfGetViewer() == nullptr)
        return;
    switch (m_nRenderQuality) {
    case 0: m_frameSlicer->SetTransparencyType(SoGLRenderAction::SCREEN_DOOR); break;
    case 1: m_frameSlicer->SetTransparencyType(SoGLRenderAction::DELAYED_BLEND); break;
    case 2: m_frameSlicer->SetTransparencyType(SoGLRenderAction::SORTED_OBJECT_BLEND); break;
    default: break;
    }
    RedrawViewer();
}

void CLomarGraphicView::SetRenderQuality(int quality)
{
    m_nRenderQuality = quality;
    ApplyRenderQuality(true);
}

// An orthographic camera zooms through its perspective form, so that its height follows the new distance.
void CLomarGraphicView::ZoomCamera(bool zoomIn)
{
    if (Camera() == nullptr)
        return;
    const bool orthographic = !IsPerspectiveCamera();
    if (orthographic)
        ToggleCameraType();
    SoCamera* camera = Camera();
    const float distance = camera->focalDistance.getValue();
    const float delta = (zoomIn ? -0.25f : 0.25f) * distance;
    camera->focalDistance = distance + delta;
    camera->farDistance = camera->farDistance.getValue() + delta;
    SbVec3f move;
    camera->orientation.getValue().multVec(SbVec3f(0, 0, delta), move);
    camera->position = camera->position.getValue() + move;
    if (orthographic)
        ToggleCameraType();
}

void CLomarGraphicView::PanCameraStep(const SbVec3f& step)
{
    if (SoCamera* camera = Camera()) {
        SbVec3f move;
        camera->orientation.getValue().multVec(step, move);
        camera->position = camera->position.getValue() + move;
    }
}

void CLomarGraphicView::SetStandardView(int index)
{
    SoCamera* camera = Camera();
    if (camera == nullptr || index < 0 || index > 5)
        return;
    const float d = camera->focalDistance.getValue();
    SbVec3f toFocal;
    camera->orientation.getValue().multVec(SbVec3f(0, 0, -d), toFocal);
    const SbVec3f focal = camera->position.getValue() + toFocal;
    const SbVec3f offsets[6] = {{-d, 0, 0}, {d, 0, 0}, {0, 0, d}, {0, 0, -d}, {0, d, 0}, {0, -d, 0}};
    const SbRotation orientations[6] = {
        SbRotation(0.5f, -0.5f, -0.5f, 0.5f),  SbRotation(0.5f, 0.5f, 0.5f, 0.5f),
        SbRotation(0, 0, 0, 1),                SbRotation(1, 0, 0, 0),
        SbRotation(0, halfTurnComponent, halfTurnComponent, 0), SbRotation(halfTurnComponent, 0, 0, halfTurnComponent)};
    camera->position = focal + offsets[index];
    camera->orientation = orientations[index];
}

// While the first drawing of a large scene lasts, the scene is measured in steps between the window's events, so that
// the drawing's Cancel is served: the camera is fitted once the last step has measured the scene to its end.
void CLomarGraphicView::ViewAll()
{
    if (IvfGetViewer() == nullptr)
        return;
    if (CInventorLomarDocument* document = GetSceneDocument())
        document->GetSelectionNode()->removeAllChildren();
    BeginSceneMeasure(ViewerSceneMeasure::Purpose::viewAll);
    if (!m_firstDrawing || m_firstDrawing->IsDrawn())
        FinishSceneMeasure();
}

// The slices of a frame wait for the measure's steps, which begin the frame again once they have ended.
void CLomarGraphicView::BeginSceneMeasure(ViewerSceneMeasure::Purpose purpose)
{
    m_sceneMeasure.reset();
    m_sceneMeasure = std::make_unique<ViewerSceneMeasure>(*IvfGetViewer(), purpose);
    m_frameSlicer->HoldSlices(true);
}

// After View All the drawing's scene is measured again, with the camera fitted, for the clipping planes.
void CLomarGraphicView::MeasureScene(std::chrono::steady_clock::duration time, unsigned nodes)
{
    if (!m_sceneMeasure->MeasureStep(time, nodes))
        return;
    const bool viewAll = m_sceneMeasure->GetPurpose() == ViewerSceneMeasure::Purpose::viewAll;
    if (viewAll)
        m_sceneMeasure->FitCamera();
    EndSceneMeasure();
    if (viewAll && m_firstDrawing) {
        BeginSceneMeasure(ViewerSceneMeasure::Purpose::clippingPlanes);
        return;
    }
    // The slices drawn meanwhile kept the clipping planes of the scene before it was measured.
    if (m_firstDrawing) {
        m_frameSlicer->BeginFrameAgain();
        m_firstDrawingKept = std::chrono::steady_clock::now();
    }
    IvfGetViewer()->scheduleRedraw();
}

// Once the first drawing is over the viewer measures the scene for its clipping planes itself.
void CLomarGraphicView::FinishSceneMeasure()
{
    if (!m_sceneMeasure)
        return;
    if (!m_firstDrawing && m_sceneMeasure->GetPurpose() == ViewerSceneMeasure::Purpose::clippingPlanes)
        EndSceneMeasure();
    else
        MeasureScene(std::chrono::steady_clock::duration::max(), std::numeric_limits<unsigned>::max());
}

// View All leaves the selection's marker out of its measure.
void CLomarGraphicView::EndSceneMeasure()
{
    if (!m_sceneMeasure)
        return;
    const bool viewAll = m_sceneMeasure->GetPurpose() == ViewerSceneMeasure::Purpose::viewAll;
    m_sceneMeasure.reset();
    m_frameSlicer->HoldSlices(false);
    if (!viewAll)
        return;
    if (CInventorLomarDocument* document = GetSceneDocument())
        document->UpdateSelectionNode();
}

void CLomarGraphicView::LoadDefaultView()
{
    if (App() == nullptr)
        return;
    const std::string text = App()->GetProfileString(settingsSection, "CameraPos", "");
    if (!text.empty())
        SetCameraPosText(text);
}

void CLomarGraphicView::SaveDefaultView()
{
    if (App() == nullptr)
        return;
    if (platform::PromptService::current().messageBox(
            "Are you sure you want to save standard zoom and orientation of the graph?", App()->m_pszAppName,
            MB_YESNOCANCEL) == IDYES)
        App()->WriteProfileString(settingsSection, "CameraPos", GetCameraPosText());
}

// VRML export.

bool CLomarGraphicView::ExportVrml(const std::string& path)
{
    CInventorLomarDocument* document = GetSceneDocument();
    if (document == nullptr || document->IvfGetDocSceneGraph() == nullptr)
        return false;
    const std::string bytes = kvshared::Vrml2Text::fromScene(document->IvfGetDocSceneGraph());
    std::string reason = "the scene could not be converted";
    const bool beganSave = document->BeginSave(path);
    const bool saved = !bytes.empty() && platform::SafeSave::write(path, bytes, &reason);
    if (beganSave)
        document->EndSave();
    if (!saved)
        platform::PromptService::current().messageBox("Unable to export the view as VRML to " + path + ": " + reason,
                                                      "Error", MB_OK | MB_ICONERROR);
    return saved;
}

void CLomarGraphicView::OnExportVrml()
{
    const CInventorLomarDocument* document = GetSceneDocument();
    if (document == nullptr)
        return;
    platform::FileDialogRequest request;
    request.filter = "VRML Files (*.wrl)|*.wrl|AutoCAD Dateien (*.dxf)|*.dxf||";
    request.defaultExtension = "VRML - Files";
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    request.initialFolder = document->GetDialogFolder("Workpiece");
    if (const std::optional<std::string> path = platform::PromptService::current().saveFileDialog(request))
        ExportVrml(*path);
}

// Commands.

void CLomarGraphicView::AddCommands()
{
    const auto onDocument = [this](void (CInventorLomarDocument::*operation)()) {
        return [this, operation] {
            if (CInventorLomarDocument* document = GetSceneDocument())
                (document->*operation)();
        };
    };
    addCommand(ID_SELECT_NEXT, onDocument(&CInventorLomarDocument::SelectNextPoint));
    addCommand(ID_SELECT_PREVIOUS, onDocument(&CInventorLomarDocument::SelectPreviousPoint));
    addCommand(ID_SELECT_NEXT_PATH, onDocument(&CInventorLomarDocument::SelectNextPath));
    addCommand(ID_SELECT_PREVIOUS_PATH, onDocument(&CInventorLomarDocument::SelectPreviousPath));
    addCommand(ID_DELETE_MOVEMENT, onDocument(&CInventorLomarDocument::DeleteSelectedMovements));
    // It deletes the selected movements: without one there is nothing to ask about.
    addUpdateRule(ID_DELETE_MOVEMENT, [this](platform::app::CCmdUI& ui) {
        const CInventorLomarDocument* document = GetSceneDocument();
        ui.Enable(document != nullptr && document->GetSelectionCount() > 0);
    });
    const auto onDocumentDialog = [this](void (CInventorLomarDocument::*operation)(QWidget*)) {
        return [this, operation] {
            if (CInventorLomarDocument* document = GetSceneDocument())
                (document->*operation)(this);
        };
    };
    addCommand(ID_SELECT_MOVEMENTS_IN, onDocumentDialog(&CInventorLomarDocument::SelectMovementsIn));
    // The chosen movements may lie anywhere, or the view may have shown an empty scene the memory refused: it
    // frames what it shows now.
    addCommand(ID_MOVEMENTS_IN, [this] {
        CInventorLomarDocument* document = GetSceneDocument();
        if (document != nullptr && document->ViewMovementsIn(this))
            ViewAll();
    });
    const auto selectAll = [this](bool all) {
        if (CInventorLomarDocument* document = GetSceneDocument()) {
            // The information bar shows the new selection, not a point the pointer picked before; the select
            // notification without an item reaches no view, so the bar is told here.
            if (!m_bDragging) {
                ResetPick();
                m_pickKind = PickKind::none;
            }
            document->m_SelectionList.RemoveAll();
            if (all)
                document->SelectAllMovements();
            document->UpdateSelectionNode();
            document->NotifyItem(CHint::kSelect, HintOrigin::itemEdit, nullptr, "");
            UpdateInfoBar();
        }
    };
    addCommand(ID_EDIT_SELECT_ALL, [selectAll] { selectAll(true); });
    addCommand(ID_EDIT_DESELECT_ALL, [selectAll] { selectAll(false); });
    const auto toggleMode = [this] {
        if (IvfIsViewing())
            IvfViewmodesSelectionmode();
        else
            IvfViewmodesViewingmode();
    };
    addCommand(ID_EDIT_MODE, toggleMode);
    addCommand(ID_NAVIGATION_MODE, toggleMode);
    addUpdateRule(ID_EDIT_MODE, [this](platform::app::CCmdUI& ui) { ui.SetCheck(IvfIsViewing() ? 0 : 1); });
    addUpdateRule(ID_NAVIGATION_MODE, [this](platform::app::CCmdUI& ui) { ui.SetCheck(IvfIsViewing() ? 1 : 0); });
    addCommand(ID_VIEW_ALL, [this] { ViewAll(); });
    addCommand(ID_ZOOM_IN, [this] { ZoomCamera(true); });
    addCommand(ID_ZOOM_OUT, [this] { ZoomCamera(false); });
    const std::pair<UINT, SbVec3f> rotations[] = {
        {ID_ROTATE_UP, {rotationStep, 0, 0}},        {ID_ROTATE_DOWN, {-rotationStep, 0, 0}},
        {ID_ROTATE_LEFT, {0, rotationStep, 0}},      {ID_ROTATE_RIGHT, {0, -rotationStep, 0}},
        {ID_ROTATE_CLOCKWISE, {0, 0, rotationStep}}, {ID_ROTATE_COUNTERCLOCKWISE, {0, 0, -rotationStep}}};
    for (const auto& [id, angles] : rotations)
        addCommand(id, [this, angles] { RotateCamera(angles[0], angles[1], angles[2]); });
    const std::pair<UINT, SbVec3f> pans[] = {
        {ID_PAN_DOWN, {0, 0.5f, 0}}, {ID_PAN_UP, {0, -0.5f, 0}}, {ID_PAN_LEFT, {0.5f, 0, 0}},
        {ID_PAN_RIGHT, {-0.5f, 0, 0}}};
    for (const auto& [id, step] : pans)
        addCommand(id, [this, step] { PanCameraStep(step); });
    const UINT standardViews[] = {ID_VIEW_LEFT, ID_VIEW_RIGHT, ID_VIEW_TOP, ID_VIEW_BOTTOM, ID_VIEW_BACK, ID_VIEW_FRONT};
    for (int index = 0; index < 6; ++index)
        addCommand(standardViews[index], [this, index] { SetStandardView(index); });
    addCommand(ID_PERSPECTIVE_VIEW, [this] { ToggleCameraType(); });
    addCommand(ID_PARALLEL_VIEW, [this] { ToggleCameraType(); });
    addUpdateRule(ID_PERSPECTIVE_VIEW, [this](platform::app::CCmdUI& ui) { ui.SetCheck(IsPerspectiveCamera()); });
    addUpdateRule(ID_PARALLEL_VIEW, [this](platform::app::CCmdUI& ui) { ui.SetCheck(!IsPerspectiveCamera()); });
    addCommand(ID_LOAD_DEFAULT_VIEW, [this] { LoadDefaultView(); });
    // Until Save Default View has stored one, there is no default view to load.
    addUpdateRule(ID_LOAD_DEFAULT_VIEW, [this](platform::app::CCmdUI& ui) {
        ui.Enable(App() != nullptr && !App()->GetProfileString(settingsSection, "CameraPos", "").empty());
    });
    addCommand(ID_SAVE_DEFAULT_VIEW, [this] { SaveDefaultView(); });
    const std::pair<UINT, int> qualities[] = {
        {ID_QUALITY_HIGH, 2}, {ID_QUALITY_MEDIUM, 1}, {ID_QUALITY_LOW, 0}};
    for (const auto& [id, quality] : qualities) {
        addCommand(id, [this, quality] { SetRenderQuality(quality); });
        addUpdateRule(id, [this, quality](platform::app::CCmdUI& ui) { ui.SetCheck(m_nRenderQuality == quality); });
    }
    addCommand(ID_EXPORT_VRML, [this] { OnExportVrml(); });
    addCommand(ID_FILE_PRINT, [this] { OnFilePrint(); });
    addCommand(ID_FILE_PRINT_DIRECT, [this] { OnFilePrintDirect(); });
    addCommand(ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
    addCommand(ID_EDIT_COPY, [this] { CopyViewImage(); });
    addUpdateRule(ID_EDIT_COPY,
                  [this](platform::app::CCmdUI& ui) { ui.Enable(!IsReadOnly() && IvfGetViewer() != nullptr); });
    AddDisplayCommands();
    AddSceneCommands();
    AddEditCommands();
}

// Each command shows or hides one kind of scene content, checked while it shows.
void CLomarGraphicView::AddDisplayCommands()
{
    const std::pair<UINT, unsigned> toggles[] = {
        {ID_DISPLAY_TARGETS, SceneDisplayFlags::kTargets},
        {ID_DISPLAY_PATH, SceneDisplayFlags::kPath},
        {ID_DISPLAY_TARGET_NAMES, SceneDisplayFlags::kTargetNames},
        {ID_DISPLAY_ROUTINE_NAMES, SceneDisplayFlags::kRoutineNames},
        {ID_DISPLAY_TRIGGERS, SceneDisplayFlags::kTriggers},
        {ID_DISPLAY_BRUSHES, SceneDisplayFlags::kBrushes},
        {ID_DISPLAY_WORKOBJECTS, SceneDisplayFlags::kWorkobjects},
        {ID_DISPLAY_MACHINE_MOVEMENTS, SceneDisplayFlags::kMachineMovements},
        {ID_DISPLAY_CAD_DATA, SceneDisplayFlags::kCadData},
        {ID_DISPLAY_COLOR_CHANGES, SceneDisplayFlags::kColorChanges},
        {ID_DISPLAY_ZONES, SceneDisplayFlags::kZones},
        {ID_DISPLAY_MOVE_DIRECTION, SceneDisplayFlags::kMoveDirection}};
    for (const auto& [id, bit] : toggles) {
        addCommand(id, [this, bit] {
            if (CInventorLomarDocument* document = GetSceneDocument()) {
                document->m_nDisplayFlags ^= bit;
                document->ApplyDisplayFlags();
            }
        });
        addUpdateRule(id, [this, bit](platform::app::CCmdUI& ui) {
            if (const CInventorLomarDocument* document = GetSceneDocument())
                ui.SetCheck((document->m_nDisplayFlags & bit) != 0 ? 1 : 0);
        });
    }
}

void CLomarGraphicView::AddSceneCommands()
{
    addCommand(ID_DISPLAY_GRID, [this] { ToggleFloorGrid(); });
    addUpdateRule(ID_DISPLAY_GRID, [this](platform::app::CCmdUI& ui) {
        if (const CInventorLomarDocument* document = GetSceneDocument())
            ui.SetCheck(document->GetFloorNode()->getNumChildren() > 0 ? 1 : 0);
    });
    addCommand(ID_DELETE_TCP_TRACK, [this] {
        if (CInventorLomarDocument* document = GetSceneDocument())
            document->GetRcsTrackNode()->removeAllChildren();
    });
    // Only an animation leaves a track to delete.
    addUpdateRule(ID_DELETE_TCP_TRACK, [this](platform::app::CCmdUI& ui) {
        const CInventorLomarDocument* document = GetSceneDocument();
        ui.Enable(document != nullptr && document->GetRcsTrackNode()->getNumChildren() > 0);
    });
    addCommand(ID_LOAD_WORKPIECE, [this] {
        if (CInventorLomarDocument* document = GetSceneDocument())
            document->OpenWorkpieceFile();
    });
    addCommand(ID_LOAD_3D_TOOL, [this] {
        if (CInventorLomarDocument* document = GetSceneDocument())
            document->OpenToolFile();
    });
}

void CLomarGraphicView::ToggleFloorGrid()
{
    CInventorLomarDocument* document = GetSceneDocument();
    if (document == nullptr)
        return;
    if (document->GetFloorNode()->getNumChildren() > 0) {
        document->GetFloorNode()->removeAllChildren();
        return;
    }
    if (document->BuildFloorGrid() == 0)
        platform::PromptService::current().messageBox(FloorGrid::RefusalText(document->FloorGridRefusal()),
                                                      "Display/hide grid", MB_OK | MB_ICONINFORMATION);
}

} // namespace kelvane
