#pragma once
// The circle through three points of a circular move: centre, radius, swept angle and arc frame.

#include "Shared/Math/CTransformationMatrix.h"
#include "Shared/Math/CVector3.h"

namespace kelvane {

class LomarArcGeometry {
public:
    // points: start, circle point, end. 1 with the arc computed; 0 with radius and angle 0 and the
    // frame untouched when the points are collinear. The frame's origin is the centre, its X axis
    // runs from start to end and its Z axis is the negative normal of the plane of travel.
    static int ComputeArc(const kvmath::CVector3 points[3], kvmath::CTransformationMatrix& frame, double& radius,
                          double& angle);
};

} // namespace kelvane
