/*
 * Walks the moves of a routine and adds up their lengths to answer questions about distances along
 * the path. Each move is measured from the target of the one before it, so the first move only
 * supplies the starting point. The SetBrush generator makes the same walk over the instructions
 * and keeps its state in a BrushWalk, which the helpers read for the current move and append their
 * lines to. The point query is the one that changes the object, through its cached move and
 * distance.
 */
#include "Shared/LomarModel/LomarRoutinePath.h"

#include "Shared/LomarModel/CLomar_PaintL.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/CLomar_Routine.h"
#include "Shared/LomarModel/CLomar_SetBrush.h"
#include "Shared/LomarModel/CLomar_WObj.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"
#include "Shared/ProgramText/AsciiText.h"

#include <cmath>

namespace kelvane {

namespace {

const char* const kSetBrushKeyword = "SetBrush";

// The state of the walk along the routine's instructions.
struct BrushWalk {
    // The requested part of the path is from to to; distance is the path distance at which the
    // current move starts.
    double from = 0.0;
    double to = 0.0;
    double distance = 0.0;
    // Start point and displacement of the current paint move, both taken after the frame was
    // applied to its end points.
    kvmath::CVector3 startInFrame;
    kvmath::CVector3 stretch;
    std::string text;
};

void WriteLine(BrushWalk& walk, const CLomar_Instruction& instruction)
{
    walk.text += "    " + instruction.Format() + ";\r\n";
}

// The path distance at which a triggered SetBrush fires on the stretch; false when the stretch does
// not advance along its axis, where no finite distance exists and nothing may be written.
bool TriggerDistance(const BrushWalk& walk, const CLomar_SetBrush& setBrush, bool absolute, double& distance)
{
    const kvmath::CVector3 axis = setBrush.GetTriggerAxisVector();
    // The trigger is a plane across the axis, and the length is scaled by the share of the advance
    // needed to reach it. For a stretch of (30,40,0) from the origin, axis (1,0,0) and trigger
    // position 15, advance is 30 and offset 15, so along is 50 * 15 / 30 = 25. With the move
    // starting at 200, the distance is 225.
    const double advance = axis.Dot(walk.stretch);
    if (advance == 0.0)
        return false;
    const double offset = setBrush.GetTriggerPosition() - axis.Dot(walk.startInFrame);
    const double along = walk.stretch.Length() * offset / advance;
    // A trigger position behind the start gives a negative along, which absolute turns into the
    // same distance ahead of the start.
    distance = (absolute ? std::fabs(along) : along) + walk.distance;
    // A tiny advance that is not zero can still overflow the division, so the result is checked as
    // well.
    return std::isfinite(distance);
}

bool InStretch(const BrushWalk& walk, double distance)
{
    // Half open, so that a trigger exactly on the border of two adjoining ranges is written for
    // the second one only: for 100 to 200, a distance of 100 is in and 200 is out.
    return walk.from <= distance && distance < walk.to;
}

void WriteSetBrushes(BrushWalk& walk, const CLomar_Routine& routine, int first, int last)
{
    // The range runs from behind the previous move up to the current one, so a SetBrush belongs to
    // the move that follows it.
    for (int index = first; index < last; ++index) {
        auto* setBrush = dynamic_cast<CLomar_SetBrush*>(routine.GetInstructionAt(index));
        if (setBrush == nullptr || !kvtext::AsciiText::EqualNoCase(setBrush->GetName(), kSetBrushKeyword))
            continue;
        double distance = 0.0;
        if (setBrush->HasNoTrigger()) {
            // Without a trigger there is no distance to compute; the line is written when the move
            // starts at or before from.
            if (walk.distance <= walk.from)
                WriteLine(walk, *setBrush);
        } else if (walk.stretch.Length() > 0.0 && TriggerDistance(walk, *setBrush, false, distance)
                   && InStretch(walk, distance)) {
            WriteLine(walk, *setBrush);
        }
    }
}

void WriteEvents(BrushWalk& walk, const CLomar_Program& program, const CLomar_PaintL& move)
{
    for (int slot = 0; slot < move.GetEventCount(); ++slot) {
        const std::unique_ptr<CLomarEventData> event = move.GetEventValue(slot, &program);
        // The negated comparison also skips a length that is not a number, which a test for <= 0
        // would let through.
        if (!event || !(walk.stretch.Length() > 0.0))
            continue;
        // The event's values are put into a temporary SetBrush, so that events share the distance
        // calculation and the line format with the real instructions.
        CLomar_SetBrush scratch;
        scratch.SetApplicator(0);
        scratch.SetTriggerAxis(event->GetEventAxis().GetInt());
        scratch.SetTriggerPosition(event->GetEventPos().GetValue());
        scratch.SetBrushNumber(event->GetBrushNo().GetInt());
        double distance = 0.0;
        if (TriggerDistance(walk, scratch, true, distance) && InStretch(walk, distance)) {
            scratch.UpdateArguments();
            WriteLine(walk, scratch);
        }
    }
}

bool IsPaintMove(int type)
{
    return type == LomarItemType::kPaintL || type == LomarItemType::kPaintLSync;
}

} // namespace

double LomarRoutinePath::GetPathLength(const CLomar_Program& program) const
{
    if (m_routine.GetMoveCount() == 0)
        return 0.0;
    // The first move has no known start, so its own length is not counted; a routine with a single
    // move has length 0.
    CLomarRobtarget start = m_routine.GetMoveAt(0)->GetToPointInWorld(program);
    double length = 0.0;
    for (int index = 1; index < m_routine.GetMoveCount(); ++index) {
        CLomar_Move* move = m_routine.GetMoveAt(index);
        length += move->GetLength(program, &start);
        start = move->GetToPointInWorld(program);
    }
    return length;
}

CLomarRobtarget LomarRoutinePath::GetPointAtDistance(const CLomar_Program& program, double distance, bool useCache,
                                                     int* moveIndex)
{
    if (m_routine.GetMoveCount() == 0)
        return {};
    int index = 1;
    double walked = 0.0;
    CLomarRobtarget start;
    // The cache helps only from move 2 on, since a walk from the start begins at move 1 anyway,
    // and only for a distance not before the cached one. It is not compared with the routine, so a
    // caller that has changed the moves must pass useCache as false.
    if (!useCache || m_cachedMoveIndex < 2 || m_cachedDistance > distance) {
        m_cachedDistance = 0.0;
        m_cachedMoveIndex = 0;
        start = m_routine.GetMoveAt(0)->GetToPointInWorld(program);
    } else {
        // Resume at the start of the cached move, which is the target of the move before it;
        // m_cachedDistance is the path distance there.
        start = m_routine.GetMoveAt(m_cachedMoveIndex - 1)->GetToPointInWorld(program);
        walked = m_cachedDistance;
        index = m_cachedMoveIndex;
    }
    for (; index < m_routine.GetMoveCount(); ++index) {
        CLomar_Move* move = m_routine.GetMoveAt(index);
        const double length = move->GetLength(program, &start);
        // A distance exactly on a target belongs to the move that ends there. With moves of length
        // 100 and 50, distance 120 passes the first, leaving walked at 100, and asks the second
        // for its point at 20.
        if (distance <= walked + length) {
            m_cachedDistance = walked;
            m_cachedMoveIndex = index;
            if (moveIndex != nullptr)
                *moveIndex = index;
            return move->GetPointAtDistance(program, &start, distance - walked);
        }
        start = move->GetToPointInWorld(program);
        walked += length;
    }
    // Beyond the end moveIndex is not written, so the caller's variable keeps its earlier value.
    return {};
}

std::string LomarRoutinePath::GenerateSetBrushLines(const CLomar_Program& program, double from, double to) const
{
    BrushWalk walk;
    walk.from = from;
    walk.to = to;
    if (m_routine.GetInstructionCount() < 2)
        return walk.text;
    int previousMove = -1;
    CLomarRobtarget previousTarget;
    kvmath::CTransformationMatrix frame;
    for (int index = 0; index < m_routine.GetInstructionCount(); ++index) {
        auto* move = dynamic_cast<CLomar_Move*>(m_routine.GetInstructionAt(index));
        // Skipped instructions do not become previousMove, so the SetBrush lines around them still
        // count for the next move that passes the mask.
        if (move == nullptr || (move->GetType() & LomarItemType::kViewMoveMask) == 0)
            continue;
        const double length = previousMove >= 0 ? move->GetLength(program, &previousTarget) : 0.0;
        const CLomarRobtarget target = move->GetToPointInWorld(program);
        // The move must have a start and overlap the requested range. For 100 to 200, a move from
        // 0 to 100 is left out and one from 90 to 150 is taken.
        if (IsPaintMove(move->GetType()) && previousMove >= 0 && walk.distance + length > from && walk.distance < to) {
            if (const auto* wobj = dynamic_cast<const CLomar_WObj*>(
                    move->GetWObj().empty() ? nullptr : program.FindItem(move->GetWObj())))
                frame = wobj->GetFrameMatrix();
            walk.startInFrame = frame.TransformPoint(LomarTargetMatrix::Position(previousTarget));
            walk.stretch = frame.TransformPoint(LomarTargetMatrix::Position(target)) - walk.startInFrame;
            WriteSetBrushes(walk, m_routine, previousMove + 1, index);
            // The cast is unchecked and rests on the IsPaintMove test above; a type added there
            // must be a CLomar_PaintL.
            WriteEvents(walk, program, static_cast<const CLomar_PaintL&>(*move));
        }
        // Advance only after the writers have run, because they read walk.distance as the start of
        // this move. Moves that do not paint count towards the distance too.
        walk.distance += length;
        previousMove = index;
        previousTarget = target;
        if (walk.distance >= to)
            break;
    }
    return walk.text;
}

} // namespace kelvane
