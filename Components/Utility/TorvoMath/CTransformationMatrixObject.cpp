/*
 * Implements a COM object whose only state is sixteen doubles: a transformation that callers fill,
 * combine, invert and read back, either directly or by name through IDispatch. Object arguments
 * arrive as IUnknown and MathArguments reads them into plain arrays. Rotations given as
 * quaternions or angles pass through a row-major 3x3 array of column vectors, which is the form
 * the kvmath helpers work on, and are stored transposed in rows 0 to 2. Composition ends in
 * product(), where the left operand acts first. A quaternion is derived afresh from the matrix
 * whenever one is needed, so there is no second copy to keep in step.
 */
#include "Components/Utility/TorvoMath/CTransformationMatrixObject.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Com/ComPtr.h"
#include "Shared/Math/RotationMath.h"

#include <cmath>

namespace torvomath {

using namespace TORVOMATHLib;

namespace {

// Ones sit at elements 0, 5, 10 and 15. rigid() starts from this too, which is what gives its
// result the last column 0, 0, 0, 1.
constexpr MathArguments::Elements identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// An axis shorter than this has no direction: the interpolation turns about X.
constexpr double shortestAxis = 1e-6;

// Serves matrix rows, matrix columns and quaternion components alike, since there are four of
// each.
bool isIndex(int index)
{
    return index >= 0 && index < 4;
}

} // namespace

CTransformationMatrixObject::CTransformationMatrixObject() : m_elements(identity) {}

std::span<const com::InterfaceEntry> CTransformationMatrixObject::interfaceMap()
{
    // Static storage keeps the returned span valid after the call.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CTransformationMatrixObject, ITransformationMatrix>(),
        com::interfaceEntryVia<CTransformationMatrixObject, IDispatch, ITransformationMatrix>(),
    };
    return map;
}

std::span<const CTransformationMatrixObject::Member> CTransformationMatrixObject::dispatchMembers()
{
    namespace id = dispid::ITransformationMatrix;
    using C = CTransformationMatrixObject;
    // The parameter names are text of their own and need not match the C++ ones. The value of a
    // property put is left out, so Value lists only "i,j" for both accessors, and so is the result
    // pointer of Determinant. A get and a put of one property share the same id.
    static constexpr Member members[] = {
        Member::method<&C::SetFromPos>(u"SetFromPos", id::SetFromPos, u"pUnknown"),
        Member::method<&C::SetFromOrient>(u"SetFromOrient", id::SetFromOrient, u"pUnknown"),
        Member::method<&C::SetFromPose>(u"SetFromPose", id::SetFromPose, u"pUnknown"),
        Member::method<&C::SetFromRobtarget>(u"SetFromRobtarget", id::SetFromRobtarget, u"pUnknown"),
        Member::method<&C::SetFromWObj>(u"SetFromWObj", id::SetFromWObj, u"pUnknown"),
        Member::method<&C::SetFromMultiplication>(u"SetFromMultiplication", id::SetFromMultiplication, u"pTM1,pTM2"),
        Member::propertyGet<&C::get_Value>(u"Value", id::Value, u"i,j"),
        Member::propertyPut<&C::put_Value>(u"Value", id::Value, u"i,j"),
        Member::method<&C::Inverse>(u"Inverse", id::Inverse),
        Member::method<&C::Determinant>(u"Determinant", id::Determinant),
        Member::method<&C::SetToRobtarget>(u"SetToRobtarget", id::SetToRobtarget, u"ppUnknown"),
        Member::method<&C::SetToPos>(u"SetToPos", id::SetToPos, u"ppUnknown"),
        Member::method<&C::SetToOrient>(u"SetToOrient", id::SetToOrient, u"ppUnknown"),
        Member::method<&C::Reset>(u"Reset", id::Reset),
        Member::method<&C::SetFromTransformationMatrix>(u"SetFromTransformationMatrix",
                                                        id::SetFromTransformationMatrix, u"pUnknown"),
        Member::propertyGet<&C::get_X>(u"X", id::X),
        Member::propertyPut<&C::put_X>(u"X", id::X),
        Member::propertyGet<&C::get_Y>(u"Y", id::Y),
        Member::propertyPut<&C::put_Y>(u"Y", id::Y),
        Member::propertyGet<&C::get_Z>(u"Z", id::Z),
        Member::propertyPut<&C::put_Z>(u"Z", id::Z),
        Member::method<&C::SetFromEuler>(u"SetFromEuler", id::SetFromEuler, u"RX,RY,RZ"),
        Member::propertyGet<&C::get_Q>(u"Q", id::Q, u"Index"),
        Member::method<&C::SetXVector>(u"SetXVector", id::SetXVector, u"pUnkVector"),
        Member::method<&C::SetYVector>(u"SetYVector", id::SetYVector, u"pUnkVector"),
        Member::method<&C::SetZVector>(u"SetZVector", id::SetZVector, u"pUnkVector"),
        Member::method<&C::Transpose>(u"Transpose", id::Transpose),
        Member::method<&C::GetQuaternion>(u"GetQuaternion", id::GetQuaternion, u"Q1,Q2,Q3,Q4"),
        Member::method<&C::Interpolate>(u"Interpolate", id::Interpolate, u"Factor"),
        Member::method<&C::SetFromQuaternion>(u"SetFromQuaternion", id::SetFromQuaternion, u"Q1,Q2,Q3,Q4"),
        Member::method<&C::MultiplyWith>(u"MultiplyWith", id::MultiplyWith, u"pUnkTransformation"),
    };
    return members;
}

HRESULT CTransformationMatrixObject::SetFromPos(IUnknown* pUnknown)
{
    // Read into a local first, so a failed read leaves the translation as it was.
    MathArguments::Triple position{};
    const HRESULT hr = MathArguments::readPos(pUnknown, position);
    if (FAILED(hr))
        return hr;
    // Elements 12 to 14 are the translation; the rotation and element 15 keep their values.
    std::copy(position.begin(), position.end(), m_elements.begin() + 12);
    return S_OK;
}

HRESULT CTransformationMatrixObject::SetFromOrient(IUnknown* pUnknown)
{
    Quaternion read{};
    const HRESULT hr = MathArguments::readOrient(pUnknown, read);
    if (SUCCEEDED(hr))
        setRotationFromQuaternion(read);
    return hr;
}

HRESULT CTransformationMatrixObject::SetFromPose(IUnknown* pUnknown)
{
    return setFromComponents(pUnknown, false);
}

HRESULT CTransformationMatrixObject::SetFromRobtarget(IUnknown* pUnknown)
{
    return setFromComponents(pUnknown, true);
}

// Poses and robtargets differ only in the interface that yields their two parts. The translation
// is stored before the orientation is read, so a failure in the second step leaves the new
// translation beside the old rotation.
HRESULT CTransformationMatrixObject::setFromComponents(IUnknown* object, bool isRobTarget)
{
    com::ComPtr<IUnknown> trans;
    com::ComPtr<IUnknown> rot;
    HRESULT hr = MathArguments::components(object, isRobTarget, trans.put(), rot.put());
    if (SUCCEEDED(hr))
        hr = SetFromPos(trans);
    if (SUCCEEDED(hr))
        hr = SetFromOrient(rot);
    return hr;
}

// Builds each frame in a temporary matrix so that SetFromPose can be reused. This matrix is
// written only by the final multiplication, after both frames have been read.
HRESULT CTransformationMatrixObject::SetFromWObj(IUnknown* pUnknown)
{
    com::ComPtr<IUnknown> userFrame;
    com::ComPtr<IUnknown> objectFrame;
    HRESULT hr = MathArguments::frames(pUnknown, userFrame.put(), objectFrame.put());
    if (FAILED(hr))
        return hr;
    com::ComPtr<com::ComObject<CTransformationMatrixObject>> user;
    com::ComPtr<com::ComObject<CTransformationMatrixObject>> object;
    if (FAILED(com::ComObject<CTransformationMatrixObject>::create(user)) ||
        FAILED(com::ComObject<CTransformationMatrixObject>::create(object)))
        return E_PENDING;
    hr = user->SetFromPose(userFrame);
    if (SUCCEEDED(hr))
        hr = object->SetFromPose(objectFrame);
    if (FAILED(hr))
        return hr;
    // The user frame is the first operand and the object frame the second, so a point goes through
    // the object frame first and then through the user frame.
    return SetFromMultiplication(static_cast<ITransformationMatrix*>(user.get()),
                                 static_cast<ITransformationMatrix*>(object.get()));
}

// Both operands are copied out before m_elements is written, so either of them may be this very
// object.
HRESULT CTransformationMatrixObject::SetFromMultiplication(IUnknown* pTM1, IUnknown* pTM2)
{
    Elements first{};
    Elements second{};
    HRESULT hr = MathArguments::readMatrix(pTM1, first);
    if (SUCCEEDED(hr))
        hr = MathArguments::readMatrix(pTM2, second);
    if (FAILED(hr))
        return hr;
    // The operands are swapped on purpose: product() applies its left side first, so pTM2 acts on
    // a point before pTM1.
    m_elements = product(second, first);
    return S_OK;
}

// Row i and column j map to element 4i+j: i = 3, j = 0 is element 12, the same value that get_X
// returns.
HRESULT CTransformationMatrixObject::get_Value(int i, int j, double* pVal)
{
    if (!pVal)
        return E_POINTER;
    if (!isIndex(i) || !isIndex(j))
        return resultInvalidIndex;
    *pVal = m_elements[4 * i + j];
    return S_OK;
}

HRESULT CTransformationMatrixObject::put_Value(int i, int j, double value)
{
    if (!isIndex(i) || !isIndex(j))
        return resultInvalidIndex;
    m_elements[4 * i + j] = value;
    return S_OK;
}

// A singular matrix has no inverse: the matrix stays as it was and the call fails, where a message box and a
// division by 1 once gave a wrong matrix and success.
HRESULT CTransformationMatrixObject::Inverse()
{
    double determinant = 0;
    Determinant(&determinant);
    if (determinant == 0)
        return E_FAIL;
    // The result is built in a separate array because each of its elements needs several of the
    // old ones.
    const Elements& m = m_elements;
    Elements inverse{};
    // The adjugate of the 3x3 block, divided by the determinant.
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Row and column trade places here, which transposes the cofactors, and stepping
            // cyclically modulo 3 supplies their signs. For row 0, column 1 the indices are r1 =
            // 2, r2 = 0, c1 = 1, c2 = 2, giving m[9] * m[2] - m[10] * m[1].
            const int r1 = (column + 1) % 3, r2 = (column + 2) % 3;
            const int c1 = (row + 1) % 3, c2 = (row + 2) % 3;
            inverse[4 * row + column] = (m[4 * r1 + c1] * m[4 * r2 + c2] - m[4 * r1 + c2] * m[4 * r2 + c1]) / determinant;
        }
    }
    // Undoes the translation: from p' = p * R + t follows p = p' * R^-1 - t * R^-1. The loop above
    // must have finished, as the inverted block is used here. With no rotation, (1, 2, 3) becomes
    // (-1, -2, -3).
    for (int column = 0; column < 3; ++column)
        inverse[12 + column] =
            -(m[12] * inverse[column] + m[13] * inverse[4 + column] + m[14] * inverse[8 + column]);
    inverse[15] = 1;
    m_elements = inverse;
    return S_OK;
}

HRESULT CTransformationMatrixObject::Determinant(double* Value)
{
    if (!Value)
        return E_POINTER;
    const Elements& m = m_elements;
    // Expands the 3x3 block along its first row. Elements 3, 7 and 11 are taken as 0, as in
    // product(), which reduces the 4x4 determinant to this block times element 15.
    const double block = m[0] * (m[5] * m[10] - m[6] * m[9]) - m[1] * (m[4] * m[10] - m[6] * m[8]) +
                         m[2] * (m[4] * m[9] - m[5] * m[8]);
    *Value = m[15] * block;
    return S_OK;
}

// Fetches the target's position and orientation objects and writes into those; nothing is handed
// back to the target itself afterwards.
HRESULT CTransformationMatrixObject::SetToRobtarget(IUnknown* pUnknown)
{
    com::ComPtr<IUnknown> trans;
    com::ComPtr<IUnknown> rot;
    HRESULT hr = MathArguments::components(pUnknown, true, trans.put(), rot.put());
    if (SUCCEEDED(hr))
        hr = SetToPos(trans);
    if (SUCCEEDED(hr))
        hr = SetToOrient(rot);
    return hr;
}

HRESULT CTransformationMatrixObject::SetToPos(IUnknown* pUnknown)
{
    return MathArguments::writePos(pUnknown, {m_elements[12], m_elements[13], m_elements[14]});
}

HRESULT CTransformationMatrixObject::SetToOrient(IUnknown* pUnknown)
{
    return MathArguments::writeOrient(pUnknown, quaternion());
}

HRESULT CTransformationMatrixObject::Reset()
{
    m_elements = identity;
    return S_OK;
}

HRESULT CTransformationMatrixObject::SetFromTransformationMatrix(IUnknown* pUnknown)
{
    if (!pUnknown)
        return E_POINTER;
    // readMatrix fills its output only when all sixteen reads succeed, so passing the member
    // directly cannot leave it half written. An object of the wrong type is reported as E_PENDING
    // here, not as E_INVALIDARG.
    const HRESULT hr = MathArguments::readMatrix(pUnknown, m_elements);
    return hr == E_INVALIDARG ? E_PENDING : hr;
}

HRESULT CTransformationMatrixObject::SetFromEuler(double RX, double RY, double RZ)
{
    double rows[9];
    // The angles are handed over in reverse order, RZ first. Swapping them would turn about the
    // wrong axes.
    kvmath::EulerAnglesToRotationMatrix(rows, RZ, RY, RX);
    setRotation(rows);
    return S_OK;
}

HRESULT CTransformationMatrixObject::get_Q(int Index, double* pVal)
{
    if (!pVal)
        return E_POINTER;
    // A bad index gives DISP_E_BADINDEX here, while get_Value and put_Value answer with
    // resultInvalidIndex.
    if (!isIndex(Index))
        return DISP_E_BADINDEX;
    *pVal = quaternion()[Index];
    return S_OK;
}

HRESULT CTransformationMatrixObject::Transpose()
{
    // Starting at j = i + 1 swaps each pair once; a full loop would swap everything back. The last
    // row and column take part, so the translation moves to elements 3, 7 and 11.
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            std::swap(m_elements[4 * i + j], m_elements[4 * j + i]);
    return S_OK;
}

HRESULT CTransformationMatrixObject::GetQuaternion(double* Q1, double* Q2, double* Q3, double* Q4)
{
    if (!Q1 || !Q2 || !Q3 || !Q4)
        return E_POINTER;
    const Quaternion q = quaternion();
    *Q1 = q[0];
    *Q2 = q[1];
    *Q3 = q[2];
    *Q4 = q[3];
    return S_OK;
}

// Scales the motion from the identity to this matrix by Factor: 0 gives the identity rotation with
// no translation. A turn of 90 degrees about Z with translation (10, 0, 0) and Factor 0.5 becomes
// 45 degrees and (5, 0, 0).
HRESULT CTransformationMatrixObject::Interpolate(double Factor)
{
    const Quaternion q = quaternion();
    // q[0] is the cosine of half the turning angle. For 90 degrees it is about 0.7071, acos gives
    // 45 degrees in radians, and a Factor of 0.5 leaves 22.5.
    const double halfAngle = std::acos(q[0]) * Factor;
    double axis[3] = {q[1], q[2], q[3]};
    const double length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    // Near the identity the vector part vanishes, and dividing by its length could give NaN.
    if (length < shortestAxis) {
        axis[0] = 1;
        axis[1] = axis[2] = 0;
    } else {
        for (double& component : axis)
            component /= length;
    }
    const double s = std::sin(halfAngle);
    setRotationFromQuaternion({std::cos(halfAngle), s * axis[0], s * axis[1], s * axis[2]});
    for (int index = 12; index < 15; ++index)
        m_elements[index] *= Factor;
    return S_OK;
}

HRESULT CTransformationMatrixObject::SetFromQuaternion(double Q1, double Q2, double Q3, double Q4)
{
    setRotationFromQuaternion({Q1, Q2, Q3, Q4});
    return S_OK;
}

HRESULT CTransformationMatrixObject::MultiplyWith(IUnknown* pUnkTransformation)
{
    // Only the translation and the quaternion of the other matrix are used, not its raw elements
    // as in SetFromMultiplication.
    MathArguments::Triple translation{};
    Quaternion other{};
    const HRESULT hr = MathArguments::readRigidParts(pUnkTransformation, translation, other);
    if (FAILED(hr))
        return hr;
    // The other transformation acts first, then this one. If this turns 90 degrees about Z and the
    // other shifts by (1, 0, 0), the origin ends at (0, 1, 0).
    m_elements = product(rigid(translation, other), m_elements);
    return S_OK;
}

// The index is not checked; the callers in the class pass the constants 12 to 14. The same holds
// for putElement.
HRESULT CTransformationMatrixObject::getElement(int index, double* value) const
{
    if (!value)
        return E_POINTER;
    *value = m_elements[index];
    return S_OK;
}

HRESULT CTransformationMatrixObject::putElement(int index, double value)
{
    m_elements[index] = value;
    return S_OK;
}

// firstElement is 0, 4 or 8, the start of an axis row. The three values are stored as read,
// without normalising, and the row's fourth element stays.
HRESULT CTransformationMatrixObject::setAxis(int firstElement, IUnknown* vector)
{
    MathArguments::Triple axis{};
    const HRESULT hr = MathArguments::readVector(vector, axis);
    if (SUCCEEDED(hr))
        std::copy(axis.begin(), axis.end(), m_elements.begin() + firstElement);
    return hr;
}

void CTransformationMatrixObject::rotation(double rows[9]) const
{
    // Swapping the indices turns row-vector storage into column vectors: rows[1] comes from
    // element 4, the X part of the Y axis image.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            rows[3 * row + column] = m_elements[4 * column + row];
}

void CTransformationMatrixObject::setRotation(const double rows[9])
{
    writeRotation(m_elements, rows);
}

// Static, so that rigid() can fill a matrix that is not yet any object's. It touches only the 3x3
// block.
void CTransformationMatrixObject::writeRotation(Elements& elements, const double rows[9])
{
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            elements[4 * column + row] = rows[3 * row + column];
}

void CTransformationMatrixObject::setRotationFromQuaternion(const Quaternion& quaternion)
{
    double rows[9];
    kvmath::QuaternionToRotationMatrix(quaternion.data(), rows);
    setRotation(rows);
}

MathArguments::Quaternion CTransformationMatrixObject::quaternion() const
{
    double rows[9];
    rotation(rows);
    Quaternion q{};
    kvmath::RotationMatrixToQuaternion(q.data(), rows);
    return q;
}

MathArguments::Elements CTransformationMatrixObject::product(const Elements& left, const Elements& right)
{
    // Copies are needed because the last column is cleared. The result then has 0 in elements 3, 7
    // and 11 too, and element 15 is the product of both operands' element 15.
    Elements a = left;
    Elements b = right;
    a[3] = a[7] = a[11] = 0;
    b[3] = b[7] = b[11] = 0;
    // Must start at zero, since the loops only add to it.
    Elements result{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                result[4 * i + j] += a[4 * i + k] * b[4 * k + j];
    return result;
}

MathArguments::Elements CTransformationMatrixObject::rigid(const MathArguments::Triple& translation,
                                                           const Quaternion& quaternion)
{
    Elements built = identity;
    double rows[9];
    kvmath::QuaternionToRotationMatrix(quaternion.data(), rows);
    writeRotation(built, rows);
    std::copy(translation.begin(), translation.end(), built.begin() + 12);
    return built;
}

} // namespace torvomath
