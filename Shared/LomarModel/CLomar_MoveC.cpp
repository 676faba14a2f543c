/*
 * Gives the base move a second point, the circle point, and measures and walks the arc through it.
 * Point operations branch on "which": kCirPoint is served here from its own text and inline value,
 * and other values go to the base's ToPoint code. GetArcGeometry stores the arc's frame, radius
 * and angle in the move, and GetLength and GetPointAtDistance rely on them. It must therefore run
 * first, and again after the start, a point or the work object changes, or they answer for the
 * earlier arc.
 */
#include "Shared/LomarModel/CLomar_MoveC.h"

#include "Shared/LomarModel/LomarArcGeometry.h"
#include "Shared/LomarModel/LomarItemType.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"
#include "Shared/ProgramText/AsciiText.h"

#include <cmath>

namespace kelvane {

namespace {
// The circle point takes argument 0, so the ToPoint is 1 and SpeedIndex gives 2; with 5 arguments
// ZoneIndex gives 5 - 2 = 3 and ToolIndex 4.
constexpr int kToPointIndex = 1;
constexpr int kMoveArguments = 5;
} // namespace

CLomar_MoveC::CLomar_MoveC() : CLomar_MoveC(LomarItemType::kMoveC, "MoveC", kMoveArguments)
{
}

CLomar_MoveC::CLomar_MoveC(int type, const std::string& keyword, int argumentCount)
    : CLomar_Move(type, keyword, argumentCount, kToPointIndex)
{
}

CLomar_MoveC::~CLomar_MoveC() = default;

std::string CLomar_MoveC::FormatFields() const
{
    return FormatMoveText();
}

std::string CLomar_MoveC::FormatPoints() const
{
    return m_strCirPoint + "," + GetToPointText();
}

bool CLomar_MoveC::ReadPoints()
{
    m_strCirPoint = GetArgument(m_nCirPointIndex);
    m_pCirPointValue = GetInlineRobtarget(m_nCirPointIndex);
    // A point given by name also has no inline value, so null alone is no failure; only a
    // bracketed record that does not read is, and then the ToPoint is not read.
    if (m_pCirPointValue == nullptr && GetParameters().IsPositionalRecord(m_nCirPointIndex))
        return false;
    return CLomar_Move::ReadPoints();
}

void CLomar_MoveC::ClearValues()
{
    CLomar_Move::ClearValues();
    m_pCirPointValue.reset();
}

void CLomar_MoveC::SetToPoint(const std::string& text, int which)
{
    if (which != kCirPoint) {
        CLomar_Move::SetToPoint(text, which);
        return;
    }
    SetPositionalText(m_nCirPointIndex, m_strCirPoint, text);
    // Must follow the line above, because the value is read from the argument just written; a name
    // leaves it null.
    m_pCirPointValue = GetInlineRobtarget(m_nCirPointIndex);
}

void CLomar_MoveC::CountPointReferences(const std::string& name, int& counter) const
{
    CLomar_Move::CountPointReferences(name, counter);
    // A move that names the same point twice adds 2.
    if (kvtext::AsciiText::EqualNoCase(m_strCirPoint, name))
        ++counter;
}

int CLomar_MoveC::HasToPoint() const
{
    const bool cirPoint = m_pCirPointValue != nullptr || !m_strCirPoint.empty();
    return CLomar_Move::HasToPoint() && cirPoint ? 2 : 0;
}

std::string CLomar_MoveC::GetPointName(int which) const
{
    return which == kCirPoint ? m_strCirPoint : CLomar_Move::GetPointName(which);
}

int CLomar_MoveC::HasPointValue(int which) const
{
    return which == kCirPoint ? (m_pCirPointValue != nullptr ? 1 : 0) : CLomar_Move::HasPointValue(which);
}

CLomarRobtarget CLomar_MoveC::GetToPoint(const CLomar_Program& program, int which) const
{
    if (which != kCirPoint)
        return CLomar_Move::GetToPoint(program, which);
    return PointOrUndefined(program, m_pCirPointValue.get(), m_strCirPoint);
}

CLomarRobtarget CLomar_MoveC::GetTargetInWorld(const CLomar_Program& program, int which) const
{
    if (which != kCirPoint)
        return GetToPointInWorld(program);
    return PointInWorld(program, m_pCirPointValue.get(), m_strCirPoint);
}

void CLomar_MoveC::TransformToPoint(const CLomar_Program& program, int which, const CLomarRobtarget& worldTarget)
{
    if (which != kCirPoint) {
        CLomar_Move::TransformToPoint(program, which, worldTarget);
        return;
    }
    // Without a value there is nothing to move, and going on would store a pose built on an
    // undefined default.
    if (!PointValue(program, m_pCirPointValue.get(), m_strCirPoint))
        return;
    // Starts from the present point because ApplyWObj keeps the name of its result.
    CLomarRobtarget local = GetToPoint(program, kCirPoint);
    ApplyWObj(program, worldTarget, local);
    SetToPointValue(program, kCirPoint, local);
}

void CLomar_MoveC::SetToPointValue(const CLomar_Program& program, int which, const CLomarRobtarget& value)
{
    if (which != kCirPoint) {
        CLomar_Move::SetToPointValue(program, which, value);
        return;
    }
    SetWritablePoint(program, m_pCirPointValue.get(), m_strCirPoint, value);
}

void CLomar_MoveC::UpdatePointText()
{
    CLomar_Move::UpdatePointText();
    // A point given by name has no inline value, so its text stays.
    if (m_pCirPointValue)
        SetPositionalText(m_nCirPointIndex, m_strCirPoint, m_pCirPointValue->Format());
}

int CLomar_MoveC::GetArcGeometry(const CLomar_Program& program, const CLomarRobtarget* start)
{
    // The start is used as it is beside two world positions, so it must be in world coordinates
    // too.
    if (start == nullptr || !PointValue(program, m_pCirPointValue.get(), m_strCirPoint)
        || !PointValue(program, GetToPointValue(), GetToPointText()))
        return 0;
    const kvmath::CVector3 points[3] = {LomarTargetMatrix::Position(*start),
                                        LomarTargetMatrix::Position(GetTargetInWorld(program, kCirPoint)),
                                        LomarTargetMatrix::Position(GetTargetInWorld(program, kToPoint))};
    kvmath::CTransformationMatrix frame = LomarTargetMatrix::FromTarget(m_ArcFrame);
    const int result = LomarArcGeometry::ComputeArc(points, frame, m_dArcRadius, m_dArcAngle);
    // A failed computation leaves the earlier frame in place.
    if (result != 0)
        LomarTargetMatrix::SetPose(m_ArcFrame, frame);
    return result;
}

double CLomar_MoveC::GetLength(const CLomar_Program&, const CLomarRobtarget*)
{
    // Zero until an arc has been computed.
    return m_dArcRadius * m_dArcAngle;
}

CLomarRobtarget CLomar_MoveC::GetPointAtDistance(const CLomar_Program& program, const CLomarRobtarget* start,
                                                 double distance)
{
    const CLomarRobtarget end = GetTargetInWorld(program, kToPoint);
    if (start == nullptr)
        return end;
    const kvmath::CVector3 centre = LomarTargetMatrix::Position(m_ArcFrame);
    const kvmath::CVector3 zAxis = LomarTargetMatrix::FromTarget(m_ArcFrame).GetZAxis();
    // The x axis runs from the centre to the start, so phi 0 lies in the start's direction.
    kvmath::CVector3 xAxis = LomarTargetMatrix::Position(*start) - centre;
    xAxis.Normalize();
    kvmath::CVector3 yAxis;
    yAxis.Cross(xAxis, zAxis);
    yAxis.Normalize();
    const double arcLength = m_dArcRadius * m_dArcAngle;
    // Not limited to the arc: a longer distance goes on round the circle beyond the target.
    const double fraction = m_dArcRadius > 0.0 && m_dArcAngle > 0.0 ? distance / arcLength : 1.0;
    // With radius 100 and angle 2 the arc is 200 long; distance 50 is the fraction 0.25, so phi is
    // 0.5 radians.
    const double phi = fraction * m_dArcAngle;
    const kvmath::CVector3 point =
        centre + xAxis * (m_dArcRadius * std::cos(phi)) + yAxis * (m_dArcRadius * std::sin(phi));
    const kvmath::CTransformationMatrix startPose = LomarTargetMatrix::FromTarget(*start);
    // Turns from the start's orientation (fraction 0) towards the end's (1); the translation this
    // gives is replaced by the point on the circle.
    kvmath::CTransformationMatrix pose =
        startPose * (startPose.GetInverse() * LomarTargetMatrix::FromTarget(end)).PartialTransform(fraction);
    pose.SetTranslation(point);
    CLomarRobtarget result = end;
    LomarTargetMatrix::SetPose(result, pose);
    return result;
}

CLomarRobtarget CLomar_MoveC::CopyTarget(const CLomarRobtarget* target) const
{
    return target != nullptr ? *target : m_ArcFrame;
}

} // namespace kelvane
