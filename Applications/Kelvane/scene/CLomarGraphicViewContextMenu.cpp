/*
 * Opens the right-click menu for whatever lies under the cursor and runs the chosen command on it.
 * ShowContextMenu asks OpenContextAt which menu fits, fills and shows it, then routes the choice
 * back through this view. In between, m_contextPick holds the clicked object, so later hover picks
 * cannot change what the command acts on; it must be dropped once the command has run.
 */
#include "Applications/Kelvane/scene/CLomarGraphicView.h"

#include "Applications/Kelvane/scene/CInventorLomarDocument.h"
#include "Platform/App/CCmdUI.h"
#include "Platform/App/ContextMenuChoice.h"
#include "Shared/Ivf/SliceableExaminerViewer.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_Program.h"

#include <Inventor/SoPath.h>
#include <Inventor/SoSceneManager.h>
#include <Inventor/nodes/SoSelection.h>

#include <QMenu>
#include <QWidget>

namespace kelvane {

GraphicContextMenu::Kind CLomarGraphicView::ContextMenuOfMovement(const std::string& routine, int movement) const
{
    const CInventorLomarDocument* document = GetSceneDocument();
    const CLomar_Move* move = document != nullptr ? document->GetProgram().GetRoutineMoveAt(routine, movement) : nullptr;
    return move != nullptr ? GraphicContextMenu::ForMovement(move->GetType(), movement)
                           : GraphicContextMenu::Kind::none;
}

GraphicContextMenu::Kind CLomarGraphicView::OpenContextAt(const SbVec2s& cursor)
{
    using Kind = GraphicContextMenu::Kind;
    // Dropped before the early return, so that a refused click leaves no object of an earlier menu
    // behind.
    m_contextPick.reset();
    CInventorLomarDocument* document = GetSceneDocument();
    if (document == nullptr || m_bDragging || IvfGetViewer() == nullptr || PicksWait())
        return Kind::none;
    std::optional<WorkpieceHover> workpiece;
    HoverPick(cursor, workpiece);
    const bool writable = !IsReadOnly();
    // Kept as the hover found it: selecting a target further down changes the pick state, but the
    // tests below still see the first answer and so take the menu from the document's selection.
    const PickKind kind = m_pickKind;
    Kind menu = Kind::none;
    if (IsEventPick(kind)) {
        // With a brush table the event menu opens on a read-only program too; without one the
        // program must be writable.
        if (document->HasBrushTable())
            menu = Kind::eventWithBrushTable;
        else if (writable)
            menu = Kind::event;
    } else if (ColorChangeInstructionName(kind) != nullptr) {
        menu = Kind::colorChange;
    } else if (writable) {
        // A right click on a target that is not selected selects it, so that the menu's commands, which act
        // on the selection, act on the clicked target.
        if (kind != PickKind::target) {
            std::vector<SoPath*> paths = PickPathsAt(IvfGetViewer()->getSceneManager()->getSceneGraph(),
                                                     IvfGetSelectionRoot(), IvfGetViewer()->getViewportRegion(), cursor);
            for (SoPath* path : paths)
                if (IsTargetPath(*path) && SetPickFromPath(*path)) {
                    SelectPickedLine(m_nPickMove, m_strPickRoutine, m_nPickPoint);
                    break;
                }
            // PickPathsAt hands over referenced paths, so all of them are released here, including
            // those after the one that ended the search.
            for (SoPath* path : paths)
                path->unref();
            ResetPick();
        }
        if (kind == PickKind::target)
            menu = ContextMenuOfMovement(m_strPickRoutine, m_nPickMove);
        else if (const CSelection* first = document->GetSelectionAt(0))
            menu = ContextMenuOfMovement(first->m_strRoutine, first->m_nMovement);
    }
    if (menu != Kind::none)
        m_contextPick = CommandTarget{kind, EventPick{m_strPickRoutine, m_nPickMove, m_nPickEvent, kind}};
    // StartDrag needs a draggable pick kind, so clearing it keeps a later press from dragging this
    // object without a new pick; m_contextPick still has the kind.
    if (IsDraggable(kind))
        m_pickKind = PickKind::none;
    return menu;
}

void CLomarGraphicView::ShowContextMenu(const SbVec2s& cursor)
{
    const GraphicContextMenu::Kind kind = OpenContextAt(cursor);
    QWidget* widget = IvfGetRenderWidget();
    if (kind == GraphicContextMenu::Kind::none || widget == nullptr) {
        CloseContext();
        return;
    }
    QMenu menu(widget);
    for (const UINT command : GraphicContextMenu::Commands(kind)) {
        if (command == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(QString::fromUtf8(GraphicContextMenu::Text(command)));
        action->setData(command);
        platform::app::CCmdUI ui(command);
        ui.DoUpdate(*this);
        action->setEnabled(ui.isEnabled());
        action->setCheckable(ui.checkState() != 0);
        action->setChecked(ui.checkState() != 0);
    }
    // The cursor counts from the bottom and Qt from the top: in a widget 400 high, y 0 becomes
    // 399.
    const QPoint at = widget->mapToGlobal(QPoint(cursor[0], widget->height() - 1 - cursor[1]));
    if (const QAction* chosen = platform::app::ContextMenuChoice::choose(menu, *widget, at))
        routeCommand(chosen->data().toUInt());
    // Comes after routeCommand, because the command reads the clicked object from the context.
    CloseContext();
}

} // namespace kelvane
