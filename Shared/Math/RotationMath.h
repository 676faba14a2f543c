#pragma once
// Rotations as 3x3 matrices (nine doubles, row-major, acting on column vectors), unit quaternions
// (w, x, y, z: scalar first, the order of the language's orient) and Euler angles in the Z-Y-X
// convention R = Rz(a)·Ry(b)·Rx(c). All angles are radians.

namespace kvmath {

class CTransformationMatrix;
class CVector3;

double AbsoluteValue(double value);

void EulerAnglesToRotationMatrix(double rotation[9], double a, double b, double c);
// The quaternion is taken as it is: callers that hold an unnormalised one get a scaled matrix.
void QuaternionToRotationMatrix(const double quaternion[4], double rotation[9]);
void MultiplyRotationMatrices(const double left[9], const double right[9], double product[9]);

// The first of equal maxima wins; -1 when count <= 0.
int IndexOfMaximum(const double* values, int count);
// -1 when count <= 0.
double NormOfValues(const double* values, int count);
// Returns the norm; -1 and the values unchanged when the norm is not above 0.001.
double NormalizeValues(double* values, int count);

// At the poles (b = ±90°) the whole turn about Z is given to c and a is 0.
void QuaternionToEulerAngles(const double quaternion[4], double& a, double& b, double& c);
void EulerAnglesToQuaternion(double quaternion[4], double a, double b, double c);
// w is never negative; the result is not normalised further.
void RotationMatrixToQuaternion(double quaternion[4], const double rotation[9]);

// The rigid transform that carries the frame of q0, q1, q2 onto the frame of p0, p1, p2: the first
// point is the origin, the second lies on X, the third in the XY plane on the side of positive Y.
CTransformationMatrix FrameFromThreePoints(const CVector3& p0, const CVector3& p1, const CVector3& p2,
                                           const CVector3& q0, const CVector3& q1, const CVector3& q2);

} // namespace kvmath
