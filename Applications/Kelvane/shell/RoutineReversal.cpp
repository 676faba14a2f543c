#include "Applications/Kelvane/shell/RoutineReversal.h"

#include "Applications/Kelvane/document/CKelvaneDoc.h"
#include "Applications/Kelvane/modeldoc/IFrameBars.h"
#include "Platform/Text/NumberText.h"
#include "Platform/Ui/PromptService.h"
#include "Shared/LomarModel/CLomarEventData.h"
#include "Shared/LomarModel/CLomar_Move.h"
#include "Shared/LomarModel/CLomar_PaintL.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/CLomar_SetBrush.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarParseResult.h"

namespace kelvane {

namespace {

constexpr const char* lineEnd = "\r\n";
constexpr const char* reversalWarningCaption = "Warning";
constexpr const char* syncPaintMessage =
    "The PaintLCSync function is not supported by this function. The execution of this function will be stopped.";
constexpr const char* setBrushQuestion =
    "SetBrush instructions are not supported by this function. Comment the instructions and continue?";
constexpr const char* brushesChanged =
    "%d paint event(s) of %s now switch to the brush the path had before them, as it runs backwards.";

// 1 for a linear move with its ToPoint, 2 for a circular move with both points, else 0.
int pointCount(const CLomar_Move& move)
{
    return move.HasToPoint();
}

std::string moveLine(const CLomar_Move& move)
{
    return "    " + move.Format() + ";" + lineEnd;
}

void removeAllEvents(CLomar_PaintL& paint)
{
    for (int slot = CLomar_PaintL::kEventSlots - 1; slot >= 0; --slot)
        paint.RemoveEvent(slot);
}

} // namespace

void RoutineReversal::Reverse(const std::string& routineName)
{
    const CLomar_Routine* routine = m_document.GetProgram().FindRoutine(routineName);
    if (!routine || routine->GetMoveCount() == 0)
        return;
    if (routine->CountInstructionsNamed("PaintLCSync") > 0) {
        platform::PromptService::current().messageBox(syncPaintMessage, reversalWarningCaption, MB_OK | MB_ICONERROR);
        return;
    }
    if (!Gather(*routine)) {
        Restore();
        return;
    }
    const int first = routine->GetFirstLine();
    const int last = routine->GetLastLine();
    CLomar_Move& firstMove = *routine->GetMoveAt(0);
    const int lastMoveLine = routine->GetMoveAt(routine->GetMoveCount() - 1)->GetLine();
    if (!m_brushes.empty())
        std::rotate(m_brushes.rbegin(), m_brushes.rbegin() + 1, m_brushes.rend());
    for (int line = last - 1; line > lastMoveLine; --line)
        m_pending += m_document.GetLine(line) + lineEnd;
    m_pending += FirstMoveLine(firstMove);
    m_result += std::exchange(m_pending, {});
    ReverseBody(*routine, first);
    m_result += std::exchange(m_pending, {});
    if (m_hasSetBrush && platform::PromptService::current().messageBox(setBrushQuestion, reversalWarningCaption,
                                                                         MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK) {
        Restore();
        return;
    }
    if (!m_document.ReplaceLinesReadOnce(first + 1, last, m_result, HintOrigin::document))
        return;
    if (m_changedBrushes > 0)
        m_document.GetFrameLinks().bars->SetStatusText(platform::NumberText::format(
            brushesChanged, m_changedBrushes, routineName.c_str()));
}

bool RoutineReversal::Gather(const CLomar_Routine& routine)
{
    const CLomar_Program& program = m_document.GetProgram();
    CLomarRobtarget previous;
    for (int index = 0; index < routine.GetMoveCount(); ++index) {
        CLomar_Move* move = routine.GetMoveAt(index);
        if (!move)
            return false;
        if (pointCount(*move) == 2)
            m_points.push_back(move->GetPointName(CLomar_Move::kCirPoint));
        if (pointCount(*move) > 0)
            m_points.push_back(move->GetPointName(CLomar_Move::kToPoint));
        if (auto* paint = dynamic_cast<CLomar_PaintL*>(move)) {
            paint->RenumberEvents(program, &previous, nullptr);
            for (int slot = 0; slot < paint->GetEventCount(); ++slot) {
                if (const auto event = paint->GetEventValue(slot, &program))
                    m_brushes.push_back(platform::NumberText::format("%G", event->GetBrushNo().GetValue()));
            }
        }
        previous = move->GetToPointInWorld(program);
    }
    return true;
}

// The first move goes to the last point; a move with other than one point becomes a plain MoveL to it. When no
// move names a point there is nothing to go to, and the move keeps its line.
std::string RoutineReversal::FirstMoveLine(CLomar_Move& first)
{
    if (m_points.empty())
        return m_document.GetLine(first.GetLine()) + lineEnd;
    if (pointCount(first) == 1) {
        if (auto* paint = dynamic_cast<CLomar_PaintL*>(&first))
            removeAllEvents(*paint);
        first.SetToPoint(TakeLastPoint(), CLomar_Move::kToPoint);
        return moveLine(first);
    }
    return "    MoveL " + TakeLastPoint() + ",v500,z50,tool0;" + lineEnd;
}

void RoutineReversal::ReverseBody(const CLomar_Routine& routine, int first)
{
    const CLomar_Program& program = m_document.GetProgram();
    const int lastMoveLine = routine.GetMoveAt(routine.GetMoveCount() - 1)->GetLine();
    for (int line = lastMoveLine; line > first; --line) {
        auto* move = dynamic_cast<CLomar_Move*>(program.FindItemByLine(line));
        if (move && LomarItemType::IsMove(move->GetType())) {
            m_result += std::exchange(m_pending, {});
            if (routine.FindMoveIndexByLine(line) > 0) {
                RefillMove(*move);
                m_pending += moveLine(*move);
            }
            continue;
        }
        const std::string text = m_document.GetLine(line);
        CLomar_SetBrush setBrush;
        if (setBrush.ParseString(text) == LomarParseResult::kRead) {
            m_hasSetBrush = true;
            m_pending.insert(0, "    !" + setBrush.Format() + ";" + lineEnd);
        } else {
            m_pending.insert(0, text + lineEnd);
        }
    }
}

// Backwards, an arc passes its CirPoint first and ends where it started: the CirPoint keeps its name and the
// ToPoint takes the name before it.
// The events then stand in the order the backward move meets them, from the target it had, where it now starts:
// so a second Reverse writes the events of the first back in their own slots.
void RoutineReversal::RefillMove(CLomar_Move& move)
{
    const CLomar_Program& program = m_document.GetProgram();
    const CLomarRobtarget start = move.GetToPointInWorld(program);
    for (int k = CLomar_Move::kToPoint + 1 - pointCount(move); k <= CLomar_Move::kToPoint && !m_points.empty(); ++k)
        move.SetToPoint(TakeLastPoint(), k);
    if (auto* paint = dynamic_cast<CLomar_PaintL*>(&move)) {
        RenumberBrushes(*paint);
        paint->RenumberEvents(program, &start, nullptr);
    }
}

// Only the move's own events change: an eventdata declaration may be shared by routines that are not reversed,
// and the body's new text would not hold its change.
void RoutineReversal::RenumberBrushes(CLomar_PaintL& paint)
{
    const CLomar_Program& program = m_document.GetProgram();
    for (int slot = CLomar_PaintL::kEventSlots - 1; slot >= 0; --slot) {
        std::unique_ptr<CLomarEventData> event = paint.GetEventValue(slot, &program);
        if (!event)
            continue;
        double brush = 0;
        if (!m_brushes.empty()) {
            platform::NumberText::parseDouble(m_brushes.back(), brush);
            m_brushes.pop_back();
        }
        if (!paint.IsEventInlineOrEmpty(slot) || event->GetBrushNo().GetValue() == brush)
            continue;
        event->SetBrushNo(CLomarNum(brush));
        paint.SetEventValue(slot, *event, &program);
        ++m_changedBrushes;
    }
}

std::string RoutineReversal::TakeLastPoint()
{
    std::string point = m_points.back();
    m_points.pop_back();
    return point;
}

void RoutineReversal::Restore()
{
    m_document.ParseAll(HintOrigin::document);
}

} // namespace kelvane
