/*
 * Does component-wise vector arithmetic, with the compound operators built on the plain ones. The
 * three axis turns pass through RotateEuler, which makes a quaternion, loads it into a
 * CTransformationMatrix and applies that to the vector, so the two classes use each other.
 * Division by zero and normalising a very short vector do not produce infinities: the first
 * returns the vector's own value, the second falls back to the X axis.
 */
#include "Shared/Math/CVector3.h"

#include "Shared/Math/CTransformationMatrix.h"
#include "Shared/Math/MathErrorReporter.h"
#include "Shared/Math/RotationMath.h"

#include <cmath>

namespace kvmath {

namespace {

// Shorter vectors have no usable direction.
constexpr double kShortestDirection = 1e-6;

} // namespace

void CVector3::Set(double x, double y, double z)
{
    m_x = x;
    m_y = y;
    m_z = z;
}

void CVector3::Get(double& x, double& y, double& z) const
{
    x = m_x;
    y = m_y;
    z = m_z;
}

CVector3 CVector3::operator+(const CVector3& other) const
{
    return CVector3(m_x + other.m_x, m_y + other.m_y, m_z + other.m_z);
}

CVector3 CVector3::operator-(const CVector3& other) const
{
    return CVector3(m_x - other.m_x, m_y - other.m_y, m_z - other.m_z);
}

CVector3& CVector3::operator-=(const CVector3& other)
{
    *this = *this - other;
    return *this;
}

CVector3 CVector3::operator*(double factor) const
{
    return CVector3(m_x * factor, m_y * factor, m_z * factor);
}

CVector3& CVector3::operator*=(double factor)
{
    *this = *this * factor;
    return *this;
}

CVector3 CVector3::operator/(double divisor) const
{
    if (divisor == 0.0) {
        MathErrorReporter::report("Division by zero.");
        return *this;
    }
    return *this * (1.0 / divisor);
}

double CVector3::Dot(const CVector3& other) const
{
    return m_x * other.m_x + m_y * other.m_y + m_z * other.m_z;
}

CVector3& CVector3::Cross(CVector3 a, CVector3 b)
{
    // The components are computed before Set stores them, so this vector may also be an operand.
    // (1, 0, 0) × (0, 1, 0) gives (0, 0, 1).
    Set(a.m_y * b.m_z - a.m_z * b.m_y, a.m_z * b.m_x - a.m_x * b.m_z, a.m_x * b.m_y - a.m_y * b.m_x);
    return *this;
}

double CVector3::Length() const
{
    return std::sqrt(Dot(*this));
}

double CVector3::Normalize()
{
    const double length = Length();
    // (0, 3, 4) becomes (0, 0.6, 0.8) and 5 is returned. A NaN length fails the comparison and
    // takes the fallback too.
    if (length > kShortestDirection)
        *this *= 1.0 / length;
    else
        Set(1.0, 0.0, 0.0);
    return length;
}

CVector3 CVector3::Transform(const double r[9]) const
{
    return CVector3(r[0] * m_x + r[1] * m_y + r[2] * m_z, r[3] * m_x + r[4] * m_y + r[5] * m_z,
                    r[6] * m_x + r[7] * m_y + r[8] * m_z);
}

void CVector3::RotateEuler(double a, double b, double c)
{
    double quaternion[4];
    EulerAnglesToQuaternion(quaternion, a, b, c);
    // A new matrix has no translation, so TransformPoint only turns the vector about the origin.
    CTransformationMatrix rotation;
    rotation.SetRotationQuaternion(quaternion[0], quaternion[1], quaternion[2], quaternion[3]);
    *this = rotation.TransformPoint(*this);
}

void CVector3::RotateX(double angle)
{
    // The last angle of RotateEuler turns about X, the first about Z.
    RotateEuler(0.0, 0.0, angle);
}

void CVector3::RotateY(double angle)
{
    RotateEuler(0.0, angle, 0.0);
}

void CVector3::RotateZ(double angle)
{
    RotateEuler(angle, 0.0, 0.0);
}

} // namespace kvmath
