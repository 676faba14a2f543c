/*
 * Adapts the linear paint move to a moving conveyor by converting its target between the stored
 * position and the world. Reading subtracts the conveyor position from X and writing adds it
 * again, so the two directions must stay exact opposites. Parsing and formatting are inherited,
 * with the Wait switch in place of the work object.
 */
#include "Shared/LomarModel/CLomar_PaintLSync.h"

#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"

namespace kelvane {

namespace {

// Conveyor positions from this value up mean that the axis is not in use (9E9).
constexpr double kUnusedConveyor = 9E8;

// With the conveyor at 250 and direction -1, X moves by -250. An unused axis leaves the target as
// it is; otherwise X would jump by its huge marker value.
void ShiftAlongConveyor(CLomarRobtarget& target, double direction)
{
    const double conveyor = LomarTargetMatrix::ConveyorPosition(target);
    if (conveyor < kUnusedConveyor)
        target.OffsetTrans(direction * conveyor, 0.0, 0.0);
}

} // namespace

CLomar_PaintLSync::CLomar_PaintLSync() : CLomar_PaintL(LomarItemType::kPaintLSync, "PaintLCSync")
{
}

bool CLomar_PaintLSync::IsModelledOptional(const std::string& name) const
{
    // \WObj is not the synchronised move's own: it stays in the line as written.
    return !IsNameOneOf(name, {"WObj"}) && (CLomar_PaintL::IsModelledOptional(name) || IsNameOneOf(name, {"Wait"}));
}

// Runs on each successful split of a line, so a line without the switch empties the field again.
void CLomar_PaintLSync::ReadClosingArgument()
{
    m_strWait = GetOptionalArgument("Wait");
}

void CLomar_PaintLSync::SetWait(bool wait)
{
    // The field is what gets formatted and the argument is what gets read back, so both change.
    m_strWait = wait ? "Wait" : "";
    SetOptionalArgument("Wait", m_strWait);
}

std::string CLomar_PaintLSync::FormatClosingArgument() const
{
    return FormatSwitch(m_strWait);
}

CLomarRobtarget CLomar_PaintLSync::GetToPointValue(const CLomar_Program& program) const
{
    // The stored target may be inline or named; a copy is returned so that setting the name does
    // not alter it.
    if (const CLomarRobtarget* value = PointValue(program, GetToPointValue(), GetToPointText())) {
        CLomarRobtarget copy = *value;
        copy.SetName(GetToPointText());
        return copy;
    }
    CLomarRobtarget undefined;
    undefined.SetDefined(true);
    return undefined;
}

// A stored X of 1000 with the conveyor at 250 gives 750 in the world; TransformToPoint turns 750
// back into 1000.
CLomarRobtarget CLomar_PaintLSync::GetToPointInWorld(const CLomar_Program& program) const
{
    CLomarRobtarget target = GetToPointValue(program);
    ShiftAlongConveyor(target, -1.0);
    return target;
}

void CLomar_PaintLSync::TransformToPoint(const CLomar_Program& program, int which, const CLomarRobtarget& worldTarget)
{
    CLomarRobtarget shifted = worldTarget;
    ShiftAlongConveyor(shifted, 1.0);
    CLomar_PaintL::TransformToPoint(program, which, shifted);
}

// For targets that already include the conveyor position, which a second shift would count twice.
void CLomar_PaintLSync::TransformToPointPlain(const CLomar_Program& program, int which,
                                              const CLomarRobtarget& worldTarget)
{
    CLomar_PaintL::TransformToPoint(program, which, worldTarget);
}

} // namespace kelvane
