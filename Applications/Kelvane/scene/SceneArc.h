#pragma once
// The arc of a circular move as rational quadratic NURBS segments of at most 120 degrees.

#include <vector>

#include <Inventor/SbVec4f.h>

class SoGroup;

namespace kelvane {

class CLomar_MoveC;
class CLomar_Program;
class CLomarRobtarget;

class SharedSceneNodes;

class SceneArc {
public:
    static constexpr double kMaxSegmentAngle = 2.0943951023931953;

    // Control points in the segment's own frame (millimetres): x along the chord, y towards the arc; the
    // middle one weighted cos(angle / 2).
    static void LocalControlPoints(double radius, double angle, double points[3][4]);
    // Computes the move's arc from the start and appends complexity, control points and curve per
    // segment; nothing when the arc has no angle. The complexity and the curve are the shared ones.
    static void AppendSegments(SoGroup* group, CLomar_MoveC& move, const CLomar_Program& program,
                               const CLomarRobtarget& start, SharedSceneNodes& shared);
};

} // namespace kelvane
