/*
 * Re-expresses targets in a new frame and then renames the frame argument of the movements,
 * leaving the frame lookup, the pose arithmetic and the renaming to the derived class.
 * CheckProgram changes nothing and returns the reason for refusing, so it has to be asked before
 * the modifier is applied. A movement's points must be converted before its argument is renamed,
 * because UsesFrom recognises the movement by the old name.
 */
#include "Applications/Kelvane/scene/CRobtarget_Exchange.h"

#include "Applications/Kelvane/scene/ProgramMoves.h"
#include "Shared/LomarModel/CLomarRobtarget.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"
#include "Shared/ProgramText/AsciiText.h"

#include <map>
#include <set>

namespace kelvane {

namespace {

// The declared points a movement names (inline values have no name to share).
template <typename Visit>
void forEachNamedPoint(const CLomar_Move& movement, Visit visit)
{
    // Two points mean a circular movement, whose points are numbered 0 and 1; otherwise the point
    // asked for is kToPoint.
    const bool circular = movement.HasToPoint() == 2;
    for (int point = 0; point < movement.HasToPoint(); ++point) {
        const int which = circular ? point : CLomar_Move::kToPoint;
        const std::string name = movement.GetPointName(which);
        if (!name.empty() && !movement.HasPointValue(which))
            visit(name);
    }
}

} // namespace

bool CRobtarget_Exchange::ModifySetBrush(CLomar_Instruction&, CLomar_Program&)
{
    return false;
}

bool CRobtarget_Exchange::FindFrames(const CLomar_Program& program, kvmath::CTransformationMatrix& from,
                                     kvmath::CTransformationMatrix& to)
{
    // The key is the pair of names alone, and a failed lookup is kept too. The program is not part
    // of the key, so one instance must not serve two programs.
    if (!m_resolvedFrames || m_resolvedFrames->from != m_strFrom || m_resolvedFrames->to != m_strTo) {
        ResolvedFrames resolved;
        resolved.from = m_strFrom;
        resolved.to = m_strTo;
        resolved.found = FindFrame(m_strFrom, program, resolved.fromFrame) &&
                         FindFrame(m_strTo, program, resolved.toFrame);
        m_resolvedFrames = resolved;
    }
    from = m_resolvedFrames->fromFrame;
    to = m_resolvedFrames->toFrame;
    return m_resolvedFrames->found;
}

void CRobtarget_Exchange::ModifyRobtarget(CLomarRobtarget& robtarget, const CLomar_Move& movement,
                                          const CLomar_Program& program)
{
    // A movement of another frame leaves the name unmarked, so a later movement that does use the
    // old frame can still convert the target. TakeOnce here would mark it too early.
    if (IsDone(robtarget.GetName()) || !UsesFrom(movement))
        return;
    MarkDone(robtarget.GetName());
    kvmath::CTransformationMatrix from;
    kvmath::CTransformationMatrix to;
    if (!FindFrames(program, from, to))
        return;
    LomarTargetMatrix::SetPose(robtarget, Exchanged(LomarTargetMatrix::FromTarget(robtarget), from, to));
}

// Renamed only when the targets could be converted: a name that changed alone would move the robot.
void CRobtarget_Exchange::ModifyMove(CInventorLomarDocument&, CLomar_Program& program, CLomar_Move& movement)
{
    kvmath::CTransformationMatrix from;
    kvmath::CTransformationMatrix to;
    if (UsesFrom(movement) && FindFrames(program, from, to))
        Rename(movement);
}

std::string CRobtarget_Exchange::CheckProgram(const CLomar_Program& program) const
{
    kvmath::CTransformationMatrix frame;
    for (const std::string* name : {&m_strFrom, &m_strTo}) {
        if (!FindFrame(*name, program, frame))
            return std::string(FrameKind()) + " " + *name + " is not defined in this file.";
    }
    // Names are kept upper-cased, as the language compares them without case; the first spelling is shown.
    std::map<std::string, std::string> usedByFrom;
    std::set<std::string> usedByOthers;
    forEachMove(program, [&](const CLomar_Move& movement) {
        const bool fromMovement = UsesFrom(movement);
        forEachNamedPoint(movement, [&](const std::string& name) {
            if (fromMovement)
                usedByFrom.emplace(kvtext::AsciiText::Upper(name), name);
            else
                usedByOthers.insert(kvtext::AsciiText::Upper(name));
        });
    });
    // If one movement uses p10 with the old frame and another uses P10 with a different one, both
    // give the key P10 and the exchange is refused. The first clash in key order is the one
    // reported.
    for (const auto& [key, name] : usedByFrom) {
        if (usedByOthers.contains(key))
            return "Robtarget " + name + " is also used by movements that do not use " + m_strFrom +
                   ". Nothing was changed.";
    }
    return {};
}

} // namespace kelvane
