/*
 * Carries out the dragging of targets, paint events and brush changes. StartDrag arms the state,
 * each pointer motion goes through one of the Drag methods to TargetDrag, and ApplyDragStep keeps
 * the resulting cursor and line. EndDrag then reports the changed lines to the document, once per
 * drag. The pick state must stay on the same movement from press to release, since all steps read
 * it.
 */
#include "Applications/Kelvane/scene/CLomarGraphicView.h"

#include "Applications/Kelvane/scene/CInventorLomarDocument.h"
#include "Applications/Kelvane/scene/TextUndoGroup.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_PaintL.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/CLomar_SetBrush.h"
#include "Shared/LomarModel/CLomar_WObj.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"

#include <QCursor>
#include <QWidget>

namespace kelvane {

namespace {

CLomar_PaintL* AsPaintMove(CLomar_Move* move)
{
    return dynamic_cast<CLomar_PaintL*>(move);
}

} // namespace

JogMode CLomarGraphicView::GetJogMode() const
{
    return m_frameLink.jogMode ? m_frameLink.jogMode() : JogMode();
}

bool CLomarGraphicView::IsPathCreationOpen() const
{
    return m_frameLink.isPathCreationOpen && m_frameLink.isPathCreationOpen();
}

// Null stands for the world: it results from an absent link, an empty name, a name that is not
// declared, or one declared as something other than a work object.
const CLomarWobjData* CLomarGraphicView::GetActiveWorkObject() const
{
    CInventorLomarDocument* document = GetSceneDocument();
    if (document == nullptr || !m_frameLink.workObjectName)
        return nullptr;
    const std::string name = m_frameLink.workObjectName();
    const auto* declaration = dynamic_cast<const CLomar_WObj*>(name.empty() ? nullptr : document->GetProgram().FindData(name));
    return declaration != nullptr ? &declaration->GetValue() : nullptr;
}

// Dereferences the document, so callers check it first. TargetDrag works in millimetres and the
// scene in metres, hence the factor: 1500 mm is projected as 1.5. Without a lockTilt link the tilt
// counts as locked.
TargetDrag::Context CLomarGraphicView::DragContext() const
{
    return {*GetSceneDocument(),
            [this](const kvmath::CVector3& millimetres) {
                return WorldToWindow(SbVec3f(float(millimetres.GetX() * 0.001), float(millimetres.GetY() * 0.001),
                                             float(millimetres.GetZ() * 0.001)));
            },
            GetJogMode(), GetActiveWorkObject(), !m_frameLink.lockTilt || m_frameLink.lockTilt()};
}

void CLomarGraphicView::ApplyDragStep(const TargetDrag::Step& step)
{
    // A negative line means the step changed nothing, so the last good cursor and line stay in
    // force.
    if (step.line < 0)
        return;
    m_ptDragCursor = step.cursor;
    m_nDragLine = step.line;
    if (step.placeCursor)
        PlaceCursor(step.cursor, 2, 0);
}

void CLomarGraphicView::DragTarget(const SbVec2s& pointer)
{
    if (GetSceneDocument() != nullptr && m_pPickMove != nullptr)
        ApplyDragStep(TargetDrag::DragTarget(DragContext(), *m_pPickMove, pointer, m_nPickPoint));
}

void CLomarGraphicView::DragPaintEvent(const SbVec2s& pointer)
{
    CLomar_PaintL* paint = AsPaintMove(m_pPickMove);
    // Index 0 is refused: an event is placed along the path from m_rtMoveStart to the movement's
    // target, and the first movement has none before it.
    if (GetSceneDocument() != nullptr && paint != nullptr && m_nPickMove > 0)
        ApplyDragStep(TargetDrag::DragPaintEvent(DragContext(), m_rtMoveStart, *paint, pointer, m_nPickEvent));
}

void CLomarGraphicView::DragSetBrush(const SbVec2s& pointer)
{
    CLomar_PaintL* paint = AsPaintMove(m_pPickMove);
    if (GetSceneDocument() != nullptr && paint != nullptr && m_nPickMove > 0)
        ApplyDragStep(TargetDrag::DragSetBrush(DragContext(), m_rtMoveStart, *paint, pointer, m_nPickEvent));
}

void CLomarGraphicView::ShowDragCursor(bool show)
{
    if (QWidget* widget = IvfGetRenderWidget())
        widget->setCursor(show ? Qt::SizeAllCursor : Qt::BlankCursor);
}

// Window points count from the bottom left of the render area.
void CLomarGraphicView::PlaceCursor(const SbVec2s& windowPoint, int dx, int dy)
{
    QWidget* widget = IvfGetRenderWidget();
    if (widget == nullptr)
        return;
    // Turns the bottom-left count into Qt's top-left one, with dy counting upwards: height 400, y
    // 100 and dy 3 give 297.
    QCursor::setPos(widget->mapToGlobal(QPoint(windowPoint[0] + dx, widget->height() - windowPoint[1] - dy)));
}

// A press only starts the drag: the item moves with the first motion of the pointer, so that a click leaves
// the program as it was.
void CLomarGraphicView::StartDrag(const SbVec2s& cursor)
{
    // A second press during a drag must not reset m_bDragMoved, or the release would take the drag
    // for a click and report nothing.
    if (m_bDragging || !IsDraggable(m_pickKind))
        return;
    ShowDragCursor(false);
    m_ptDragCursor = cursor;
    m_bDragMoved = false;
    m_bDragging = true;
}

// Ends the drag state first, then brings the hidden pointer back beside the dragged item, and last
// tells the document what changed. The pointer is restored even after a plain click, which leaves
// before any notification.
void CLomarGraphicView::EndDrag()
{
    CInventorLomarDocument* document = GetSceneDocument();
    if (!m_bDragging || document == nullptr)
        return;
    m_bDragging = false;
    PlaceCursor(m_ptDragCursor, 1, 3);
    ShowDragCursor(true);
    // A click is a pick: the program stays as it was, unmodified.
    if (m_pPickMove == nullptr || !m_bDragMoved)
        return;
    // Spans the rest of the method, because a dragged paint event can report two lines, the
    // movement's and its data's.
    const TextUndoGroup undoStep(*document);
    CLomar_Program& program = document->GetProgram();
    if (m_pickKind == PickKind::target) {
        // A target's position stands either in the movement or in a declaration it names. A
        // declaration that is found is the one line reported; otherwise the movement's own point
        // text is rebuilt before its line is reported, so that the text carries the new values.
        const int which = TargetDrag::PointWhich(*m_pPickMove, m_nPickPoint);
        const CLomar_Item* declaration =
            m_pPickMove->HasPointValue(which) ? nullptr : program.FindItem(m_pPickMove->GetPointName(which));
        if (declaration != nullptr) {
            document->NotifyModify(declaration->GetLine(), HintOrigin::itemEdit);
            return;
        }
        m_pPickMove->UpdatePointText();
        document->NotifyModify(m_pPickMove->GetLine(), HintOrigin::itemEdit);
        return;
    }
    CLomar_PaintL* paint = AsPaintMove(m_pPickMove);
    if (paint == nullptr)
        return;
    if (m_pickKind == PickKind::paintEvent) {
        document->NotifyModify(paint->GetLine(), HintOrigin::itemEdit);
        // An event held in named data has its values on another line, which is reported as well.
        // Slots count from 0 and arguments from 1, so slot 0 looks up the name given as E1.
        if (!paint->IsEventInlineOrEmpty(m_nDragEventSlot))
            if (const CLomar_Item* data =
                    program.FindItem(paint->GetOptionalArgument("E" + std::to_string(m_nDragEventSlot + 1))))
                document->NotifyModify(data->GetLine(), HintOrigin::itemEdit);
        return;
    }
    // The brush change is an instruction with a line of its own, so that line is reported and not
    // the movement's; a slot without one reports nothing.
    if (CLomar_SetBrush* setBrush = paint->GetEventSetBrush(m_nDragEventSlot))
        document->NotifyModify(setBrush->GetLine(), HintOrigin::itemEdit);
}

} // namespace kelvane
