/*
 * Keeps a document's list of selected movement points and mirrors it as markers under a scene
 * node. An entry holds module name, routine name, movement index and point index instead of a
 * pointer, so it is looked up in the program again when used. Line selection and the next/previous
 * steps all end in SelectLine, which edits the list and then rebuilds the markers through
 * UpdateSelectionNode. The bulk selections and ChangeSelection edit the list alone, leaving the
 * markers as they are until UpdateSelectionNode runs. Simulation start and naming of new routines
 * sit alongside.
 */
#include "Applications/Kelvane/scene/CInventorLomarDocument.h"

#include "Applications/Kelvane/scene/CDlgSimulating.h"
#include "Shared/LomarModel/LomarRoutinePath.h"

#include "Applications/Kelvane/scene/CLomarGraphicView.h"
#include "Applications/Kelvane/scene/SceneDocumentParts.h"
#include "Shared/LomarModel/CHint.h"
#include "Shared/LomarModel/CLomar_Module.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/LomarItemType.h"

#include <Inventor/nodes/SoSeparator.h>

#include <QGuiApplication>

#include <algorithm>

namespace kelvane {

namespace {

// 1 for a movement with a target, 2 for a circular one (circle point 0, end point 1), 0 without a target.
int PointCount(const CLomar_Move& move)
{
    if (!move.HasToPoint())
        return 0;
    return SceneDocumentParts::IsCircularBuilder(move.GetType()) ? 2 : 1;
}

// Translates a selection's point index into the move's own point constant. Index 0 means the
// circle point on a circular move but the target on any other, so the index has no meaning without
// the move's type.
int PointWhich(const CLomar_Move& move, int pointIndex)
{
    return SceneDocumentParts::IsCircularBuilder(move.GetType()) && pointIndex == 0 ? CLomar_Move::kCirPoint
                                                                                     : CLomar_Move::kToPoint;
}

// Accepts null so that the result of FindItemByLine can be passed in unchecked.
bool IsMovementLine(const CLomar_Item* item)
{
    return item != nullptr && LomarItemType::IsMove(item->GetType());
}

} // namespace

std::vector<CLomarGraphicView*> CInventorLomarDocument::GetGraphicViews() const
{
    std::vector<CLomarGraphicView*> views;
    for (platform::app::CView* view : GetViews())
        if (auto* graphicView = dynamic_cast<CLomarGraphicView*>(view))
            views.push_back(graphicView);
    return views;
}

void CInventorLomarDocument::RedrawViewers() const
{
    for (CLomarGraphicView* view : GetGraphicViews())
        view->RedrawViewer();
}

// Returns 1 once the dialog has been shown and closed, and 0 if the routine is unknown or has no
// moves, no graphic view is active, or the path is shorter than one speed value: a length of 40
// with speed 50 is refused.
int CInventorLomarDocument::RunSimulation(const std::string& routineName, double speed)
{
    const CLomar_Routine* routine = GetProgram().FindRoutine(routineName);
    CLomarGraphicView* view = ActiveGraphicView();
    if (!routine || routine->GetMoveCount() == 0 || !view)
        return 0;
    if (LomarRoutinePath(*routine).GetPathLength(GetProgram()) < speed)
        return 0;
    // The markers go away while the dialog runs, but m_SelectionList stays untouched, which lets
    // UpdateSelectionNode bring them back afterwards.
    m_pSelectionNode->removeAllChildren();
    CDlgSimulating dialog(*this, *routine, speed, view);
    dialog.exec();
    UpdateSelectionNode();
    return 1;
}

// Yields null when the application's active view is not one of this document's graphic views, even
// if such views are open.
CLomarGraphicView* CInventorLomarDocument::ActiveGraphicView() const
{
    const QWidget* active = GetFrameLinks().application->GetActiveView();
    for (CLomarGraphicView* view : GetGraphicViews())
        if (view == active)
            return view;
    return nullptr;
}

CSelection CInventorLomarDocument::SelectionOfLine(int line, int pointIndex) const
{
    const CLomar_Program& program = GetProgram();
    const CLomar_Item* item = program.FindItemByLine(line);
    const CLomar_Item* block = program.FindBlockContainingLine(line);
    // The line must hold a movement and also lie inside a routine block. Otherwise an empty
    // selection is returned, which SelectLine recognises by its negative movement index.
    if (!IsMovementLine(item) || block == nullptr || block->GetType() != LomarItemType::kRoutine)
        return {};
    const auto& routine = static_cast<const CLomar_Routine&>(*block);
    const int movement = routine.FindMoveIndexByLine(line);
    if (movement < 0)
        return {};
    return {program.GetModuleNameOf(routine.GetName()), routine.GetName(), movement, pointIndex};
}

// Toggles one point. Selecting a point already in the list takes out just that entry and keeps the
// others, with or without Ctrl. A new point replaces the list unless Ctrl is held, in which case
// it is added.
void CInventorLomarDocument::SelectLine(int line, HintOrigin origin, int pointIndex)
{
    if (!m_bSelectFromText)
        return;
    const CSelection selection = SelectionOfLine(line, pointIndex);
    if (selection.m_nMovement < 0)
        return;
    if (m_SelectionList.Contains(selection)) {
        m_SelectionList.Remove(selection);
    } else {
        if (!(QGuiApplication::keyboardModifiers() & Qt::ControlModifier))
            m_SelectionList.RemoveAll();
        m_SelectionList.Add(selection);
    }
    CLomarDocument::SelectLine(line, origin, nullptr);
    UpdateSelectionNode();
}

CLomar_Move* CInventorLomarDocument::FindSelectedMove(const CSelection& selection) const
{
    const CLomar_Module* module = GetProgram().FindModule(selection.m_strModule);
    const CLomar_Routine* routine = module ? module->FindRoutine(selection.m_strRoutine) : nullptr;
    return routine ? routine->GetMoveAt(selection.m_nMovement) : nullptr;
}

// Goes by way of the move's line, so the toggle, the Ctrl handling and the m_bSelectFromText
// switch of SelectLine apply here too.
void CInventorLomarDocument::SelectPoint(const CLomar_Move& move, int pointIndex)
{
    SelectLine(move.GetLine(), HintOrigin::model, pointIndex);
}

// Searches circularly from fromLine, that line included, and tries each line once at most. Returns
// -1 if no line holds a movement.
int CInventorLomarDocument::FindMovementLine(int fromLine, bool forward) const
{
    const int lineCount = GetLineCount();
    if (lineCount <= 0)
        return -1;
    // Going back is done by adding lineCount - 1 modulo lineCount, which keeps the index from
    // turning negative: with 10 lines, 3 becomes (3 + 9) % 10 = 2.
    const int step = forward ? 1 : lineCount - 1;
    // The remainder of a negative number can be negative in C++, hence the second addition: with
    // 10 lines, -1 gives 9 and 10 gives 0, so callers may pass a line just past either end.
    int line = ((fromLine % lineCount) + lineCount) % lineCount;
    for (int tried = 0; tried < lineCount; ++tried, line = (line + step) % lineCount)
        if (IsMovementLine(GetProgram().FindItemByLine(line)))
            return line;
    return -1;
}

void CInventorLomarDocument::SelectNextPoint()
{
    if (GetProgram().GetMoveCount() == 0)
        return;
    const CSelection* current = m_SelectionList.GetTail();
    const CLomar_Move* move = current ? FindSelectedMove(*current) : nullptr;
    // A circular move is left in two steps: from point 0 to its end point 1, and then on to the
    // next movement line.
    if (move != nullptr && current->m_nPoint < PointCount(*move) - 1) {
        SelectPoint(*move, current->m_nPoint + 1);
        return;
    }
    const int line = FindMovementLine(move ? move->GetLine() + 1 : 1, true);
    if (const auto* next = line >= 0 ? dynamic_cast<const CLomar_Move*>(GetProgram().FindItemByLine(line)) : nullptr)
        SelectPoint(*next, 0);
}

void CInventorLomarDocument::SelectPreviousPoint()
{
    if (GetProgram().GetMoveCount() == 0)
        return;
    const CSelection* current = m_SelectionList.GetTail();
    const CLomar_Move* move = current ? FindSelectedMove(*current) : nullptr;
    if (move != nullptr && current->m_nPoint > 0) {
        SelectPoint(*move, current->m_nPoint - 1);
        return;
    }
    const int line = FindMovementLine(move ? move->GetLine() - 1 : GetLineCount() - 1, false);
    // Stepping back enters a move at its last point, 1 for a circular move and 0 for a linear one.
    // The max keeps a move without a target from yielding -1.
    if (const auto* previous = line >= 0 ? dynamic_cast<const CLomar_Move*>(GetProgram().FindItemByLine(line)) : nullptr)
        SelectPoint(*previous, std::max(PointCount(*previous) - 1, 0));
}

// Jumps to the last point of the current routine, and from there steps on like SelectNextPoint. In
// a routine of five linear moves, movement 2 leads to movement 4, and the next call leaves the
// routine.
void CInventorLomarDocument::SelectNextPath()
{
    const CSelection* current = m_SelectionList.GetTail();
    const CLomar_Routine* routine = current ? GetProgram().FindRoutine(current->m_strRoutine) : nullptr;
    const CLomar_Move* last = routine ? routine->GetMoveAt(routine->GetMoveCount() - 1) : nullptr;
    // A non-null last implies a non-null current, so the short-circuit is what makes the
    // dereferences here valid.
    if (last == nullptr || (current->m_nMovement == routine->GetMoveCount() - 1 &&
                            current->m_nPoint == PointCount(*last) - 1)) {
        SelectNextPoint();
        return;
    }
    SelectPoint(*last, std::max(PointCount(*last) - 1, 0));
}

void CInventorLomarDocument::SelectPreviousPath()
{
    const CSelection* current = m_SelectionList.GetTail();
    const CLomar_Routine* routine = current ? GetProgram().FindRoutine(current->m_strRoutine) : nullptr;
    const CLomar_Move* first = routine ? routine->GetMoveAt(0) : nullptr;
    if (first == nullptr || (current->m_nMovement == 0 && current->m_nPoint == 0)) {
        SelectPreviousPoint();
        return;
    }
    SelectPoint(*first, 0);
}

// Adds to the existing list without emptying it. Moves without a target contribute no entry, which
// matters because ValidateSelection drops the entire list over one invalid point; circular moves
// contribute two.
void CInventorLomarDocument::SelectRoutineMovements(const CLomar_Routine& routine)
{
    const std::string module = GetProgram().GetModuleNameOf(routine.GetName());
    for (int movement = 0; movement < routine.GetMoveCount(); ++movement)
        for (int point = 0; point < PointCount(*routine.GetMoveAt(movement)); ++point)
            m_SelectionList.Add({module, routine.GetName(), movement, point});
}

void CInventorLomarDocument::SelectModuleMovements(const CLomar_Module& module)
{
    for (int index = 0; index < module.GetRoutineCount(); ++index)
        SelectRoutineMovements(*module.GetRoutineAt(index));
}

void CInventorLomarDocument::SelectAllMovements()
{
    for (int index = 0; index < GetProgram().GetModuleCount(); ++index)
        SelectModuleMovements(*GetProgram().GetModuleAt(index));
}

int CInventorLomarDocument::MovementIndexOf(const CLomar_Item& item, const CLomar_Routine& routine) const
{
    int before = 0;
    for (int index = 0; index < routine.GetMoveCount(); ++index) {
        const CLomar_Move* move = routine.GetMoveAt(index);
        if (move == &item)
            return index;
        if (move->GetLine() < item.GetLine())
            ++before;
    }
    return before;
}

// Stored entries name moves by index, so inserting or deleting a move ahead of them would make
// them point at a different one. Other kinds of change leave the indexes alone and are ignored.
void CInventorLomarDocument::ChangeSelection(int kind, HintOrigin, CLomar_Item* item, const std::string& routineName)
{
    if (item == nullptr || (item->GetType() & LomarItemType::kViewMoveMask) == 0)
        return;
    if (kind != CHint::kDelete && kind != CHint::kInsert)
        return;
    const CLomar_Routine* routine = GetProgram().FindRoutine(routineName);
    if (routine == nullptr)
        return;
    // Point -1 matches no real point index; the reference stands for the movement as a whole.
    const CSelection reference(GetProgram().GetModuleNameOf(routineName), routineName,
                               MovementIndexOf(*item, *routine), -1);
    if (kind == CHint::kDelete)
        m_SelectionList.ShiftAfterDelete(reference);
    else
        m_SelectionList.ShiftAfterInsert(reference);
}

// All or nothing: one entry whose move is gone or whose point is out of range empties the whole
// list and the markers.
void CInventorLomarDocument::ValidateSelection()
{
    for (int index = 0; index < m_SelectionList.GetCount(); ++index) {
        const CSelection& selection = *m_SelectionList.GetAt(index);
        const CLomar_Move* move = FindSelectedMove(selection);
        if (move == nullptr || selection.m_nPoint < 0 || selection.m_nPoint >= PointCount(*move)) {
            m_SelectionList.RemoveAll();
            m_pSelectionNode->removeAllChildren();
            // RemoveAll has emptied the list that selection refers into, so the loop must not go
            // on.
            return;
        }
    }
}

void CInventorLomarDocument::UpdateSelectionNode()
{
    m_pSelectionNode->removeAllChildren();
    // Runs ahead of the IsModelActive check so that stale entries are dropped even when no markers
    // are drawn, and so that the point indexes used below are in range.
    ValidateSelection();
    if (!IsModelActive())
        return;
    for (int index = 0; index < m_SelectionList.GetCount(); ++index) {
        const CSelection& selection = *m_SelectionList.GetAt(index);
        const CLomar_Move* move = FindSelectedMove(selection);
        if (move == nullptr)
            return;
        AddSelectedTargetMarker(move->GetTargetInWorld(GetProgram(), PointWhich(*move, selection.m_nPoint)),
                                m_pSelectionNode, move->GetTool());
    }
}

// Takes the lowest free number: with mvPath1 and mvPath3 present the result is mvPath2. The test
// covers program items of any kind, not just routines. Nothing is reserved, so a second call
// returns the same name until an item with it exists.
std::string CInventorLomarDocument::GetNewRoutineName() const
{
    for (int number = 1;; ++number) {
        std::string name = "mvPath" + std::to_string(number);
        if (GetProgram().FindItem(name) == nullptr)
            return name;
    }
}

void CInventorLomarDocument::ClearSelection()
{
    m_SelectionList.RemoveAll();
    UpdateSelectionNode();
}

} // namespace kelvane
