/*
 * Finds the circle through the start, circle point and end of a move. The centre is the point
 * where three planes meet: the perpendicular bisectors of two triangle edges and the plane of the
 * points. The points are first rotated so that the best suited corner lies between those edges.
 * The rotation serves the centre and radius only; the swept angle and the frame use the points in
 * their given order.
 */
#include "Shared/LomarModel/LomarArcGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kelvane {

namespace {

using kvmath::CVector3;

// Rows of unit vectors: below this the three planes meet in no single point (collinear points).
constexpr double kSingularDeterminant = 1e-12;

CVector3 Unit(CVector3 vector)
{
    vector.Normalize();
    return vector;
}

CVector3 Cross(const CVector3& a, const CVector3& b)
{
    CVector3 product;
    return product.Cross(a, b);
}

// For unit vectors the length of the difference is 2·sin(turn/2): a right-angled turn gives 1.414,
// asin gives π/4 and the result is π/2. The min keeps rounding from pushing asin out of its range,
// which would give NaN.
double InteriorAngle(const CVector3& incoming, const CVector3& outgoing)
{
    return std::numbers::pi - 2.0 * std::asin(std::min(1.0, (incoming - outgoing).Length() / 2.0));
}

double Determinant(const CVector3& a, const CVector3& b, const CVector3& c)
{
    return a.Dot(Cross(b, c));
}

// Solves rows · centre = rhs by Cramer's rule; false when the rows are dependent.
bool SolveCentre(const CVector3 rows[3], const double rhs[3], CVector3& centre)
{
    const double determinant = Determinant(rows[0], rows[1], rows[2]);
    // The negated comparison refuses a NaN determinant as well.
    if (!(std::fabs(determinant) > kSingularDeterminant))
        return false;
    const CVector3 columnX(rows[0].GetX(), rows[1].GetX(), rows[2].GetX());
    const CVector3 columnY(rows[0].GetY(), rows[1].GetY(), rows[2].GetY());
    const CVector3 columnZ(rows[0].GetZ(), rows[1].GetZ(), rows[2].GetZ());
    const CVector3 right(rhs[0], rhs[1], rhs[2]);
    centre.Set(Determinant(right, columnY, columnZ) / determinant, Determinant(columnX, right, columnZ) / determinant,
               Determinant(columnX, columnY, right) / determinant);
    return true;
}

// The vertex whose interior angle is closest to a right angle becomes the middle point.
int MiddleRotation(const double angles[3])
{
    const double half = std::numbers::pi / 2.0;
    const double deviation[3] = {std::fabs(half - angles[0]), std::fabs(half - angles[1]), std::fabs(half - angles[2])};
    if (deviation[0] < deviation[1] && deviation[0] < deviation[2])
        return 0;
    if (deviation[1] <= deviation[0] && deviation[1] < deviation[2])
        return 1;
    return 2;
}

void SetArcFrame(const CVector3 points[3], const CVector3& centre, kvmath::CTransformationMatrix& frame)
{
    const CVector3 normal = Unit(Cross(points[1] - points[0], points[2] - points[1]));
    const CVector3 xAxis = Unit(points[2] - points[0]);
    frame.SetIdentity();
    frame.SetXAxis(xAxis);
    // Y lies on the circle point's side of the chord, and with the normal reversed for Z the frame
    // is right-handed. Start (-1,0,0), circle point (0,1,0) and end (1,0,0) give Y (0,1,0) and Z
    // (0,0,1).
    frame.SetYAxis(Unit(Cross(xAxis, normal)));
    frame.SetZAxis(normal * -1.0);
    frame.SetTranslation(centre);
}

} // namespace

int LomarArcGeometry::ComputeArc(const CVector3 points[3], kvmath::CTransformationMatrix& frame, double& radius,
                                 double& angle)
{
    const CVector3 edges[3] = {Unit(points[1] - points[0]), Unit(points[2] - points[1]), Unit(points[0] - points[2])};
    const double angles[3] = {InteriorAngle(edges[0], edges[1]), InteriorAngle(edges[1], edges[2]),
                              InteriorAngle(edges[2], edges[0])};
    // The determinant solved below is the sine of the turn at q1, so the corner nearest a right
    // angle gives the largest divisor. angles[0] is the corner at points[1], which rotation 0 puts
    // at q1.
    const int rotation = MiddleRotation(angles);
    const CVector3 q0 = points[rotation];
    const CVector3 q1 = points[(rotation + 1) % 3];
    const CVector3 q2 = points[(rotation + 2) % 3];
    const CVector3 v0 = Unit(q1 - q0);
    const CVector3 v1 = Unit(q2 - q1);
    const CVector3 normal = Unit(Cross(v0, v1));
    const CVector3 rows[3] = {v0, v1, normal};
    const double rhs[3] = {v0.Dot((q0 + q1) * 0.5), v1.Dot((q1 + q2) * 0.5), normal.Dot(q0)};
    CVector3 centre;
    if (!SolveCentre(rows, rhs, centre)) {
        radius = 0.0;
        angle = 0.0;
        return 0;
    }
    radius = (q0 - centre).Length();
    const double cosine = radius == 0.0 ? 1.0 : (points[0] - centre).Dot(points[2] - centre) / (radius * radius);
    // acos yields the smaller arc, at most π. Start (1,0), circle point (-1,0) and end (0,1) give
    // π/2; the corner at the circle point is π/4, so the next step makes it 3π/2.
    angle = std::fabs(std::acos(std::clamp(cosine, -1.0, 1.0)));
    // A sharp angle at the circle point means the arc through it is the larger one.
    if (angles[0] < std::numbers::pi / 2.0)
        angle = 2.0 * std::numbers::pi - angle;
    SetArcFrame(points, centre, frame);
    return 1;
}

} // namespace kelvane
