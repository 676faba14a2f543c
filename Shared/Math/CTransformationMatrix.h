#pragma once
// A 4x4 homogeneous transform of column vectors (x, y, z, 1), kept as sixteen doubles where element
// 4·column + row holds T[row][column]: elements 0..2, 4..6 and 8..10 are the images of the X, Y and Z
// axes, 12..14 the translation. Read row by row, the same sixteen doubles are the matrix of row
// vectors that the scene graph stores. Elements 3, 7 and 11 stay 0 and element 15 stays 1.

#include "Shared/Math/CVector3.h"

namespace kvmath {

class CTransformationMatrix {
public:
    CTransformationMatrix();

    void SetIdentity();
    const double* GetElements() const { return m_elements; }

    void SetRotation(double r00, double r01, double r02, double r10, double r11, double r12, double r20,
                     double r21, double r22);
    void GetRotation(double rotation[9]) const;
    // The quaternion is not normalised.
    void SetRotationQuaternion(double w, double x, double y, double z);
    void GetQuaternion(double quaternion[4]) const;
    // Rz(a)·Ry(b)·Rx(c): the first angle turns about Z.
    void SetRotationEuler(double a, double b, double c);
    // Angles given X first: the rotation is Rz(rz)·Ry(ry)·Rx(rx).
    void SetPoseEuler(double x, double y, double z, double rx, double ry, double rz);
    void GetPoseEuler(double& x, double& y, double& z, double& rx, double& ry, double& rz) const;

    CVector3 GetXAxis() const;
    CVector3 GetZAxis() const;
    void SetXAxis(const CVector3& axis);
    void SetYAxis(const CVector3& axis);
    void SetZAxis(const CVector3& axis);

    void SetTranslation(const CVector3& translation);
    void SetTranslationXYZ(double x, double y, double z);
    void SetTranslationX(double x);
    void SetTranslationY(double y);
    CVector3 GetTranslation() const;
    void GetTranslationXYZ(double& x, double& y, double& z) const;
    double GetTranslationX() const;
    double GetTranslationY() const;
    double GetTranslationZ() const;
    void Translate(const CVector3& offset);

    CVector3 TransformPoint(const CVector3& point) const;
    // this·other: other is applied first.
    CTransformationMatrix operator*(const CTransformationMatrix& other) const;
    double Determinant() const;
    // A singular matrix is reported; the adjugate is returned then.
    CTransformationMatrix GetInverse() const;
    // False, silently and with the matrix unchanged, when the matrix is singular.
    bool Invert();
    void Transpose();
    // The fraction t of the transform: the same axis turned by t of the angle, t of the translation.
    CTransformationMatrix PartialTransform(double t) const;

private:
    // Nine doubles, row-major, as GetRotation gives them.
    void SetRotationMatrix(const double rotation[9]);
    void SetAxis(int firstElement, const CVector3& axis);
    CVector3 GetAxis(int firstElement) const;
    double RotationDeterminant() const;
    CTransformationMatrix Adjugate() const;

    double m_elements[16];
};

} // namespace kvmath
