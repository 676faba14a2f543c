/*
 * Converts rotations between 3x3 matrices, quaternions and Euler angles, and fits one frame of
 * three points onto another. The matrix is the hub: Euler angles reach a quaternion through it,
 * and a quaternion is expanded into it before its angles are read. Separate branches handle half
 * turns and ±90° about Y, where the general formulas lose information. Nothing is kept between
 * calls.
 */
#include "Shared/Math/RotationMath.h"

#include "Shared/Math/CTransformationMatrix.h"
#include "Shared/Math/CVector3.h"

#include <cmath>
#include <numbers>

namespace kvmath {

namespace {

// Below this |w| the rotation is taken as a half turn, where w carries no sign information.
constexpr double kHalfTurnLimit = 0.0002;
// Distance from ±90° about Y within which the Z and X turns can no longer be told apart.
constexpr double kPoleLimit = 0.0001;
// Norms at or below this are too small to divide by.
constexpr double kSmallestNorm = 0.001;

// Cross products make the axes perpendicular and right-handed even when inXY is not square to X.
// The three points must not lie on one line, since they would span no plane. The origin is not
// stored in the frame; FrameFromThreePoints works out the translation itself.
CTransformationMatrix FrameOfThreePoints(const CVector3& origin, const CVector3& onX, const CVector3& inXY)
{
    CVector3 axisX = onX - origin;
    axisX.Normalize();
    CVector3 axisZ;
    axisZ.Cross(axisX, inXY - origin);
    axisZ.Normalize();
    CVector3 axisY;
    axisY.Cross(axisZ, axisX);
    axisY.Normalize();

    CTransformationMatrix frame;
    frame.SetXAxis(axisX);
    frame.SetYAxis(axisY);
    frame.SetZAxis(axisZ);
    return frame;
}

} // namespace

double AbsoluteValue(double value)
{
    return value < 0.0 ? -value : value;
}

void EulerAnglesToRotationMatrix(double rotation[9], double a, double b, double c)
{
    const double ca = std::cos(a), sa = std::sin(a);
    const double cb = std::cos(b), sb = std::sin(b);
    const double cc = std::cos(c), sc = std::sin(c);
    rotation[0] = ca * cb;
    rotation[1] = ca * sb * sc - sa * cc;
    rotation[2] = ca * sb * cc + sa * sc;
    rotation[3] = sa * cb;
    rotation[4] = sa * sb * sc + ca * cc;
    rotation[5] = sa * sb * cc - ca * sc;
    rotation[6] = -sb;
    rotation[7] = cb * sc;
    rotation[8] = cb * cc;
}

void QuaternionToRotationMatrix(const double quaternion[4], double rotation[9])
{
    const double w = quaternion[0], x = quaternion[1], y = quaternion[2], z = quaternion[3];
    rotation[0] = 1.0 - 2.0 * (y * y + z * z);
    rotation[1] = 2.0 * (x * y - w * z);
    rotation[2] = 2.0 * (x * z + w * y);
    rotation[3] = 2.0 * (x * y + w * z);
    rotation[4] = 1.0 - 2.0 * (x * x + z * z);
    rotation[5] = 2.0 * (y * z - w * x);
    rotation[6] = 2.0 * (x * z - w * y);
    rotation[7] = 2.0 * (y * z + w * x);
    rotation[8] = 1.0 - 2.0 * (x * x + y * y);
}

void MultiplyRotationMatrices(const double left[9], const double right[9], double product[9])
{
    // Collected in a local array so that product may be the same array as left or right.
    double result[9];
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            result[3 * row + column] = left[3 * row] * right[column] + left[3 * row + 1] * right[3 + column] +
                                       left[3 * row + 2] * right[6 + column];
    for (int index = 0; index < 9; ++index)
        product[index] = result[index];
}

int IndexOfMaximum(const double* values, int count)
{
    if (count <= 0)
        return -1;
    int best = 0;
    for (int index = 1; index < count; ++index)
        if (values[index] > values[best])
            best = index;
    return best;
}

double NormOfValues(const double* values, int count)
{
    if (count <= 0)
        return -1.0;
    double sum = 0.0;
    for (int index = 0; index < count; ++index)
        sum += values[index] * values[index];
    return std::sqrt(sum);
}

double NormalizeValues(double* values, int count)
{
    const double norm = NormOfValues(values, count);
    // A count of zero or less ends here too, as NormOfValues then gives -1.
    if (norm <= kSmallestNorm)
        return -1.0;
    for (int index = 0; index < count; ++index)
        values[index] /= norm;
    return norm;
}

void QuaternionToEulerAngles(const double quaternion[4], double& a, double& b, double& c)
{
    double r[9];
    QuaternionToRotationMatrix(quaternion, r);
    // The square root is never negative, so b stays within ±90°; unlike an arcsine, atan2 also
    // accepts an r[6] that rounding has pushed past 1.
    b = std::atan2(-r[6], std::sqrt(r[0] * r[0] + r[3] * r[3]));
    if (AbsoluteValue(b - std::numbers::pi / 2.0) <= kPoleLimit) {
        a = 0.0;
        // Here r[1] and r[4] are the sine and cosine of c - a, so a = 30°, c = 0 comes back as a =
        // 0, c = -30°.
        c = std::atan2(r[1], r[4]);
    } else if (AbsoluteValue(b + std::numbers::pi / 2.0) <= kPoleLimit) {
        a = 0.0;
        // Here r[1] is the sine of -(a + c), hence the minus: a = 30°, c = 0 comes back as c =
        // 30°.
        c = -std::atan2(r[1], r[4]);
    } else {
        a = std::atan2(r[3], r[0]);
        c = std::atan2(r[7], r[8]);
    }
}

void EulerAnglesToQuaternion(double quaternion[4], double a, double b, double c)
{
    double rotation[9];
    EulerAnglesToRotationMatrix(rotation, a, b, c);
    RotationMatrixToQuaternion(quaternion, rotation);
}

void RotationMatrixToQuaternion(double quaternion[4], const double r[9])
{
    const double trace = r[0] + r[4] + r[8];
    // Rounding can take 1 + trace just below zero; the root is then NaN, the test below is false
    // and the half-turn branch takes over.
    const double w = 0.5 * std::sqrt(1.0 + trace);
    if (AbsoluteValue(w) > kHalfTurnLimit) {
        quaternion[0] = w;
        // For a unit quaternion the root's argument is 4x² and r[7] - r[5] is 4wx, so with w
        // positive the comparison gives the sign of x. The next two lines do the same for y and z.
        quaternion[1] = 0.5 * std::sqrt(AbsoluteValue(2.0 * r[0] + 1.0 - trace)) * (r[7] < r[5] ? -1.0 : 1.0);
        quaternion[2] = 0.5 * std::sqrt(AbsoluteValue(2.0 * r[4] + 1.0 - trace)) * (r[2] < r[6] ? -1.0 : 1.0);
        quaternion[3] = 0.5 * std::sqrt(AbsoluteValue(2.0 * r[8] + 1.0 - trace)) * (r[3] < r[1] ? -1.0 : 1.0);
        return;
    }
    // With w = 0 the diagonal holds 2x² - 1, 2y² - 1 and 2z² - 1, so these are the sizes of x, y
    // and z. Dividing by the largest keeps the divisor away from zero, and products such as r[3] =
    // 2xy give the other two their signs relative to it.
    const double halves[3] = {std::sqrt(AbsoluteValue(r[0] + 1.0) * 0.5), std::sqrt(AbsoluteValue(r[4] + 1.0) * 0.5),
                              std::sqrt(AbsoluteValue(r[8] + 1.0) * 0.5)};
    quaternion[0] = 0.0;
    switch (IndexOfMaximum(halves, 3)) {
    case 0:
        quaternion[1] = halves[0];
        quaternion[2] = r[3] / (2.0 * halves[0]);
        quaternion[3] = r[6] / (2.0 * halves[0]);
        break;
    case 1:
        quaternion[2] = halves[1];
        quaternion[1] = r[1] / (2.0 * halves[1]);
        quaternion[3] = r[7] / (2.0 * halves[1]);
        break;
    default:
        quaternion[3] = halves[2];
        quaternion[1] = r[2] / (2.0 * halves[2]);
        quaternion[2] = r[5] / (2.0 * halves[2]);
        break;
    }
}

CTransformationMatrix FrameFromThreePoints(const CVector3& p0, const CVector3& p1, const CVector3& p2,
                                           const CVector3& q0, const CVector3& q1, const CVector3& q2)
{
    const CTransformationMatrix source = FrameOfThreePoints(q0, q1, q2);
    const CTransformationMatrix target = FrameOfThreePoints(p0, p1, p2);
    CTransformationMatrix fit = target * source.GetInverse();
    // fit holds no translation yet, so TransformPoint gives the turned q0, and the difference is
    // what moves it onto p0.
    fit.SetTranslation(p0 - fit.TransformPoint(q0));
    return fit;
}

} // namespace kvmath
