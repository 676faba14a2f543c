/*
 * Turns a circular move into curve nodes under a scene group. AppendSegments has the move work out
 * its arc, then cuts the angle into pieces of at most kMaxSegmentAngle. For each piece
 * SegmentFrame gives a frame at its start, LocalControlPoints gives three points in that frame,
 * and AppendSegment takes them to scene space and adds the nodes. Radius and angle are read back
 * from the move, so its geometry must be computed first.
 */
#include "Applications/Kelvane/scene/SceneArc.h"

#include "Applications/Kelvane/scene/SceneMarkers.h"
#include "Applications/Kelvane/scene/SharedSceneNodes.h"
#include "Shared/LomarModel/CLomar_MoveC.h"
#include "Shared/LomarModel/LomarArcGeometry.h"
#include "Shared/LomarModel/LomarTargetMatrix.h"

#include <Inventor/nodes/SoComplexity.h>
#include <Inventor/nodes/SoCoordinate4.h>
#include <Inventor/nodes/SoGroup.h>
#include <Inventor/nodes/SoNurbsCurve.h>

#include <algorithm>
#include <cmath>

namespace kelvane {

namespace {

// What rounding leaves of the angle after the last segment.
constexpr double kAngleLeft = 1e-9;

kvmath::CVector3 PointAt(CLomar_MoveC& move, const CLomar_Program& program, const CLomarRobtarget& start,
                         double distance)
{
    return LomarTargetMatrix::Position(move.GetPointAtDistance(program, &start, distance));
}

// The orientation of segment k: the arc's own with one segment, else that of the circle through the
// segment's start, middle and end.
kvmath::CTransformationMatrix SegmentFrame(CLomar_MoveC& move, const CLomar_Program& program,
                                           const CLomarRobtarget& start, int k, double angle, bool single)
{
    const double radius = move.GetArcRadius();
    // Every segment before k is a full one. An arc of 300 degrees splits into 120, 120 and 60, so
    // k = 2 starts at 240.
    const double before = k * SceneArc::kMaxSegmentAngle;
    const kvmath::CVector3 origin = PointAt(move, program, start, before * radius);
    kvmath::CTransformationMatrix frame = LomarTargetMatrix::FromTarget(move.CopyTarget(nullptr));
    if (!single) {
        const kvmath::CVector3 points[3] = {origin, PointAt(move, program, start, (before + angle / 2) * radius),
                                            PointAt(move, program, start, (before + angle) * radius)};
        double segmentRadius = 0;
        double segmentAngle = 0;
        LomarArcGeometry::ComputeArc(points, frame, segmentRadius, segmentAngle);
    }
    // Set after ComputeArc, which writes to the frame; the local origin must be the segment's
    // start.
    frame.SetTranslation(origin);
    return frame;
}

void AppendSegment(SoGroup* group, const kvmath::CTransformationMatrix& frame, double radius, double angle,
                   SharedSceneNodes& shared)
{
    double local[3][4];
    SceneArc::LocalControlPoints(radius, angle, local);
    group->addChild(shared.Get(SharedSceneNodes::Kind::kArcComplexity, {}, [] {
        auto* complexity = new SoComplexity;
        complexity->value.setValue(0.8f);
        return complexity;
    }));
    // SoCoordinate4 takes homogeneous points, so x, y and z are multiplied by the weight, and only
    // after the transform, which works on plain positions.
    SbVec4f weighted[3];
    for (int index = 0; index < 3; ++index) {
        const kvmath::CVector3 world = frame.TransformPoint(kvmath::CVector3(local[index][0], local[index][1], 0));
        const SbVec3f scene = SceneMarkers::ToScene(world);
        const float weight = SceneMarkers::FiniteOrZero(local[index][3]);
        weighted[index] = SbVec4f(scene[0] * weight, scene[1] * weight, scene[2] * weight, weight);
    }
    auto* controlPoints = new SoCoordinate4;
    controlPoints->point.setValues(0, 3, weighted);
    group->addChild(controlPoints);
    group->addChild(shared.Get(SharedSceneNodes::Kind::kArcCurve, {}, [] {
        auto* curve = new SoNurbsCurve;
        curve->numControlPoints.setValue(3);
        // Six knots for three points make the curve quadratic; the tripled ends make it start and
        // end on the outer points.
        const float knots[6] = {0, 0, 0, 1, 1, 1};
        curve->knotVector.setValues(0, 6, knots);
        return curve;
    }));
}

} // namespace

// The middle point is where the end tangents meet. Radius 100 and 120 degrees give (86.6, 150)
// with weight 0.5 and an end at x = 173.2. The cosine divides, so the angle must stay below 180
// degrees.
void SceneArc::LocalControlPoints(double radius, double angle, double points[3][4])
{
    const double sine = std::sin(angle / 2);
    const double cosine = std::cos(angle / 2);
    const double middle[4] = {radius * sine, radius * sine * sine / cosine, 0, cosine};
    const double end[4] = {2 * radius * sine, 0, 0, 1};
    const double origin[4] = {0, 0, 0, 1};
    std::copy(origin, origin + 4, points[0]);
    std::copy(middle, middle + 4, points[1]);
    std::copy(end, end + 4, points[2]);
}

void SceneArc::AppendSegments(SoGroup* group, CLomar_MoveC& move, const CLomar_Program& program,
                              const CLomarRobtarget& start, SharedSceneNodes& shared)
{
    if (move.GetArcGeometry(program, &start) == 0)
        return;
    const double total = move.GetArcAngle();
    // The negated test also stops NaN; an infinite angle would keep the loop below from ending.
    if (!(total > 0) || !std::isfinite(total))
        return;
    const bool single = total <= kMaxSegmentAngle;
    double remaining = total;
    for (int k = 0; remaining > kAngleLeft; ++k) {
        const double angle = std::min(remaining, kMaxSegmentAngle);
        AppendSegment(group, SegmentFrame(move, program, start, k, angle, single), move.GetArcRadius(), angle,
                      shared);
        remaining -= angle;
    }
}

} // namespace kelvane
