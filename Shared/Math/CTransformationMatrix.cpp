/*
 * Stores a rotation block, a translation and a scale element, and builds the transform operations
 * from them. Rotation work goes through a row-major array of nine doubles: GetRotation and
 * SetRotationMatrix convert between it and the column-wise storage, and the quaternion, Euler,
 * product and inverse methods build on that pair. Products, determinants and inverses treat the
 * matrix as the block form [[A, t], [0, w]] and do not read the first three elements of the bottom
 * row. GetInverse combines Adjugate and Determinant; Invert tests the determinant first so that it
 * can fail without a report.
 */
#include "Shared/Math/CTransformationMatrix.h"

#include "Shared/Math/MathErrorReporter.h"
#include "Shared/Math/RotationMath.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kvmath {

namespace {

constexpr int kTranslation = 12;
constexpr int kScale = 15;

// Row 1, column 2 is element 4 * 2 + 1 = 9, the Y part of the Z axis.
int ElementOf(int row, int column)
{
    return 4 * column + row;
}

} // namespace

CTransformationMatrix::CTransformationMatrix()
{
    SetIdentity();
}

void CTransformationMatrix::SetIdentity()
{
    std::fill(std::begin(m_elements), std::end(m_elements), 0.0);
    for (int index = 0; index < 4; ++index)
        m_elements[ElementOf(index, index)] = 1.0;
}

void CTransformationMatrix::SetRotation(double r00, double r01, double r02, double r10, double r11, double r12,
                                        double r20, double r21, double r22)
{
    const double rotation[9] = {r00, r01, r02, r10, r11, r12, r20, r21, r22};
    SetRotationMatrix(rotation);
}

// Converts row-major to column-wise order: rotation[5], row 1 and column 2, lands in element 9.
// The translation and the bottom row stay as they were.
void CTransformationMatrix::SetRotationMatrix(const double rotation[9])
{
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            m_elements[ElementOf(row, column)] = rotation[3 * row + column];
}

void CTransformationMatrix::GetRotation(double rotation[9]) const
{
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            rotation[3 * row + column] = m_elements[ElementOf(row, column)];
}

void CTransformationMatrix::SetRotationQuaternion(double w, double x, double y, double z)
{
    const double quaternion[4] = {w, x, y, z};
    double rotation[9];
    QuaternionToRotationMatrix(quaternion, rotation);
    SetRotationMatrix(rotation);
}

void CTransformationMatrix::GetQuaternion(double quaternion[4]) const
{
    double rotation[9];
    GetRotation(rotation);
    RotationMatrixToQuaternion(quaternion, rotation);
}

void CTransformationMatrix::SetRotationEuler(double a, double b, double c)
{
    double rotation[9];
    EulerAnglesToRotationMatrix(rotation, a, b, c);
    SetRotationMatrix(rotation);
}

void CTransformationMatrix::SetPoseEuler(double x, double y, double z, double rx, double ry, double rz)
{
    // SetRotationEuler takes the Z angle first, so the angles are passed in reverse.
    SetRotationEuler(rz, ry, rx);
    SetTranslationXYZ(x, y, z);
}

void CTransformationMatrix::GetPoseEuler(double& x, double& y, double& z, double& rx, double& ry,
                                         double& rz) const
{
    GetTranslationXYZ(x, y, z);
    double quaternion[4];
    GetQuaternion(quaternion);
    QuaternionToEulerAngles(quaternion, rz, ry, rx);
}

// firstElement must be 0, 4, 8 or 12, the start of a column. The axis is stored as given, neither
// normalised nor made perpendicular to the others.
void CTransformationMatrix::SetAxis(int firstElement, const CVector3& axis)
{
    axis.Get(m_elements[firstElement], m_elements[firstElement + 1], m_elements[firstElement + 2]);
}

CVector3 CTransformationMatrix::GetAxis(int firstElement) const
{
    return CVector3(m_elements[firstElement], m_elements[firstElement + 1], m_elements[firstElement + 2]);
}

CVector3 CTransformationMatrix::GetXAxis() const
{
    return GetAxis(0);
}

CVector3 CTransformationMatrix::GetZAxis() const
{
    return GetAxis(8);
}

void CTransformationMatrix::SetXAxis(const CVector3& axis)
{
    SetAxis(0, axis);
}

void CTransformationMatrix::SetYAxis(const CVector3& axis)
{
    SetAxis(4, axis);
}

void CTransformationMatrix::SetZAxis(const CVector3& axis)
{
    SetAxis(8, axis);
}

void CTransformationMatrix::SetTranslation(const CVector3& translation)
{
    SetAxis(kTranslation, translation);
}

void CTransformationMatrix::SetTranslationXYZ(double x, double y, double z)
{
    SetTranslation(CVector3(x, y, z));
}

void CTransformationMatrix::SetTranslationX(double x)
{
    m_elements[kTranslation] = x;
}

void CTransformationMatrix::SetTranslationY(double y)
{
    m_elements[kTranslation + 1] = y;
}

CVector3 CTransformationMatrix::GetTranslation() const
{
    return GetAxis(kTranslation);
}

void CTransformationMatrix::GetTranslationXYZ(double& x, double& y, double& z) const
{
    GetTranslation().Get(x, y, z);
}

double CTransformationMatrix::GetTranslationX() const
{
    return m_elements[kTranslation];
}

double CTransformationMatrix::GetTranslationY() const
{
    return m_elements[kTranslation + 1];
}

double CTransformationMatrix::GetTranslationZ() const
{
    return m_elements[kTranslation + 2];
}

void CTransformationMatrix::Translate(const CVector3& offset)
{
    SetTranslation(GetTranslation() + offset);
}

// The point counts as having a fourth coordinate of 1, and the result is not divided by element
// 15.
CVector3 CTransformationMatrix::TransformPoint(const CVector3& point) const
{
    double rotation[9];
    GetRotation(rotation);
    return point.Transform(rotation) + GetTranslation();
}

CTransformationMatrix CTransformationMatrix::operator*(const CTransformationMatrix& other) const
{
    double left[9], right[9], product[9];
    GetRotation(left);
    other.GetRotation(right);
    MultiplyRotationMatrices(left, right, product);

    CTransformationMatrix result;
    result.SetRotationMatrix(product);
    // Block product A·u + t·v, with u and v the translation and scale of other. If this matrix
    // turns 90 degrees about Z and moves by (1, 0, 0), a translation of (2, 0, 0) in other becomes
    // (0, 2, 0) + (1, 0, 0) = (1, 2, 0).
    result.SetTranslation(other.GetTranslation().Transform(left) + GetTranslation() * other.m_elements[kScale]);
    result.m_elements[kScale] = m_elements[kScale] * other.m_elements[kScale];
    return result;
}

// Expands along the first row; a pure rotation gives 1, a mirrored one -1.
double CTransformationMatrix::RotationDeterminant() const
{
    double r[9];
    GetRotation(r);
    return r[0] * (r[4] * r[8] - r[5] * r[7]) - r[1] * (r[3] * r[8] - r[5] * r[6]) +
           r[2] * (r[3] * r[7] - r[4] * r[6]);
}

double CTransformationMatrix::Determinant() const
{
    return m_elements[kScale] * RotationDeterminant();
}

// For the affine form [[A, t], [0, w]] the adjugate is [[w·adj(A), -adj(A)·t], [0, det(A)]].
CTransformationMatrix CTransformationMatrix::Adjugate() const
{
    double r[9];
    GetRotation(r);
    // The cofactors are written already transposed: adjugate[1] is the cofactor of r[3].
    const double adjugate[9] = {r[4] * r[8] - r[5] * r[7], r[2] * r[7] - r[1] * r[8], r[1] * r[5] - r[2] * r[4],
                                r[5] * r[6] - r[3] * r[8], r[0] * r[8] - r[2] * r[6], r[2] * r[3] - r[0] * r[5],
                                r[3] * r[7] - r[4] * r[6], r[1] * r[6] - r[0] * r[7], r[0] * r[4] - r[1] * r[3]};
    double scaled[9];
    for (int index = 0; index < 9; ++index)
        scaled[index] = m_elements[kScale] * adjugate[index];

    CTransformationMatrix result;
    result.SetRotationMatrix(scaled);
    // Uses the unscaled adjugate, since the factor w belongs to the rotation block alone.
    result.SetTranslation(GetTranslation().Transform(adjugate) * -1.0);
    result.m_elements[kScale] = RotationDeterminant();
    return result;
}

CTransformationMatrix CTransformationMatrix::GetInverse() const
{
    double determinant = Determinant();
    if (determinant == 0.0) {
        MathErrorReporter::report("Singulatirty in Determinante");
        determinant = 1.0;
    }
    CTransformationMatrix inverse = Adjugate();
    // For a uniform scaling by 2 the adjugate has 4 on the diagonal of its rotation block and the
    // determinant is 8, giving 0.5; element 15 becomes 8 / 8 = 1.
    for (double& element : inverse.m_elements)
        element /= determinant;
    return inverse;
}

bool CTransformationMatrix::Invert()
{
    // Tested here because GetInverse would report a singular matrix and still return a result.
    if (Determinant() == 0.0)
        return false;
    *this = GetInverse();
    return true;
}

void CTransformationMatrix::Transpose()
{
    // Starting each row right of the diagonal swaps every pair once; a full loop would swap it
    // back. A translation moves to elements 3, 7 and 11.
    for (int row = 0; row < 4; ++row)
        for (int column = row + 1; column < 4; ++column)
            std::swap(m_elements[ElementOf(row, column)], m_elements[ElementOf(column, row)]);
}

CTransformationMatrix CTransformationMatrix::PartialTransform(double t) const
{
    // For a unit quaternion, w is the cosine of half the angle. A 90 degree turn with t = 0.5 has
    // a half angle of 45 degrees, scaled to 22.5, so the result turns by 45 degrees.
    double quaternion[4];
    GetQuaternion(quaternion);
    // Rounding can leave w a hair above 1, where acos has no value.
    const double halfAngle = t * std::acos(std::clamp(quaternion[0], -1.0, 1.0));
    CVector3 axis(quaternion[1], quaternion[2], quaternion[3]);
    // Without a turn the vector part is zero and Normalize gives (1, 0, 0); with w at 1 the sine
    // is 0, so that axis has no effect.
    axis.Normalize();
    const CVector3 turned = axis * std::sin(halfAngle);

    CTransformationMatrix result;
    result.SetRotationQuaternion(std::cos(halfAngle), turned.GetX(), turned.GetY(), turned.GetZ());
    result.SetTranslation(GetTranslation() * t);
    return result;
}

} // namespace kvmath
