/*
 * Implements a COM vector whose state is three doubles, changed in place by most of its
 * operations. Sums, differences and plain assignment also accept a transformation matrix, whose
 * translation is then used, while the dot product, the cross product and the point of a matrix
 * multiplication must be true vectors. Operands are read completely before the components change,
 * so a failed read leaves the vector as it was and an operand may be the vector itself.
 */
#include "Components/Utility/TorvoMath/CVector.h"

#include <cmath>

namespace torvomath {

using namespace TORVOMATHLib;

std::span<const com::InterfaceEntry> CVector::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CVector, IVector>(),
        com::interfaceEntryVia<CVector, IDispatch, IVector>(),
    };
    return map;
}

std::span<const CVector::Member> CVector::dispatchMembers()
{
    namespace id = dispid::IVector;
    // Names and ids for late-bound calls. Result pointers are not listed as parameters: GetLength
    // shows none and GetProductWith only its operand.
    static constexpr Member members[] = {
        Member::propertyGet<&CVector::get_X>(u"X", id::X),
        Member::propertyPut<&CVector::put_X>(u"X", id::X),
        Member::propertyGet<&CVector::get_Y>(u"Y", id::Y),
        Member::propertyPut<&CVector::put_Y>(u"Y", id::Y),
        Member::propertyGet<&CVector::get_Z>(u"Z", id::Z),
        Member::propertyPut<&CVector::put_Z>(u"Z", id::Z),
        Member::method<&CVector::SetFromDiff>(u"SetFromDiff", id::SetFromDiff, u"pUnkVector1,pUnkVector2"),
        Member::method<&CVector::Normalize>(u"Normalize", id::Normalize),
        Member::method<&CVector::GetLength>(u"GetLength", id::GetLength),
        Member::method<&CVector::Add>(u"Add", id::Add, u"pUnkOther"),
        Member::method<&CVector::SetFrom>(u"SetFrom", id::SetFrom, u"pUnkOther"),
        Member::method<&CVector::GetProductWith>(u"GetProductWith", id::GetProductWith, u"pUnkOther"),
        Member::method<&CVector::SetFromCrossProduct>(u"SetFromCrossProduct", id::SetFromCrossProduct,
                                                      u"pUnkVector1,pUnkVector2"),
        Member::method<&CVector::SetFromMultiplication>(u"SetFromMultiplication", id::SetFromMultiplication,
                                                        u"pUnkTM,pUnkVector"),
        Member::method<&CVector::Subtract>(u"Subtract", id::Subtract, u"pUnkOther"),
        Member::method<&CVector::Invert>(u"Invert", id::Invert),
        Member::method<&CVector::Scale>(u"Scale", id::Scale, u"Factor"),
    };
    return members;
}

// Computes first minus second, so with two matrices it gives the offset from the second origin to
// the first: (5, 2, 0) and (1, 2, 0) give (4, 0, 0).
HRESULT CVector::SetFromDiff(IUnknown* pUnkVector1, IUnknown* pUnkVector2)
{
    Triple first{};
    Triple second{};
    HRESULT hr = MathArguments::readVectorLike(pUnkVector1, first);
    if (SUCCEEDED(hr))
        hr = MathArguments::readVectorLike(pUnkVector2, second);
    if (FAILED(hr))
        return hr;
    for (int index = 0; index < 3; ++index)
        m_components[index] = first[index] - second[index];
    return S_OK;
}

HRESULT CVector::Normalize()
{
    // The length is taken once, before the loop. Recomputing it while components change would
    // scale them unevenly. (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8).
    const double current = length();
    // A zero vector has no direction; it stays zero and the call still succeeds, so callers cannot
    // tell this case from the result code.
    if (current == 0)
        return S_OK;
    for (double& component : m_components)
        component /= current;
    return S_OK;
}

HRESULT CVector::GetLength(double* dLength)
{
    if (!dLength)
        return E_POINTER;
    *dLength = length();
    return S_OK;
}

HRESULT CVector::Add(IUnknown* pUnkOther)
{
    // The local copy also makes adding a vector to itself work: it doubles.
    Triple other{};
    const HRESULT hr = MathArguments::readVectorLike(pUnkOther, other);
    if (FAILED(hr))
        return hr;
    for (int index = 0; index < 3; ++index)
        m_components[index] += other[index];
    return S_OK;
}

HRESULT CVector::SetFrom(IUnknown* pUnkOther)
{
    // Reading straight into the member is possible because the reader assigns its output only
    // after all three coordinates have been fetched.
    return MathArguments::readVectorLike(pUnkOther, m_components);
}

HRESULT CVector::GetProductWith(IUnknown* pUnkOther, double* dResult)
{
    if (!dResult)
        return E_POINTER;
    Triple other{};
    // On failure *dResult is not written.
    const HRESULT hr = MathArguments::readVector(pUnkOther, other);
    if (FAILED(hr))
        return hr;
    *dResult = m_components[0] * other[0] + m_components[1] * other[1] + m_components[2] * other[2];
    return S_OK;
}

HRESULT CVector::SetFromCrossProduct(IUnknown* pUnkVector1, IUnknown* pUnkVector2)
{
    Triple a{};
    Triple b{};
    HRESULT hr = MathArguments::readVector(pUnkVector1, a);
    if (SUCCEEDED(hr))
        hr = MathArguments::readVector(pUnkVector2, b);
    if (FAILED(hr))
        return hr;
    // Follows the right-hand rule: (1, 0, 0) and (0, 1, 0) give (0, 0, 1), and swapping the
    // operands flips the sign.
    m_components = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    return S_OK;
}

// Transforms a point, not a direction: the translation row is added as if the point had a fourth
// coordinate of 1.
HRESULT CVector::SetFromMultiplication(IUnknown* pUnkTM, IUnknown* pUnkVector)
{
    MathArguments::Elements matrix{};
    Triple point{};
    HRESULT hr = MathArguments::readMatrix(pUnkTM, matrix);
    if (SUCCEEDED(hr))
        hr = MathArguments::readVector(pUnkVector, point);
    if (FAILED(hr))
        return hr;
    // Each result is the point as a row vector times one matrix column; the fourth column is not
    // used. With no rotation and translation (10, 0, 0), the point (1, 2, 3) becomes (11, 2, 3).
    for (int column = 0; column < 3; ++column)
        m_components[column] = point[0] * matrix[column] + point[1] * matrix[4 + column] +
                               point[2] * matrix[8 + column] + matrix[12 + column];
    return S_OK;
}

HRESULT CVector::Subtract(IUnknown* pUnkOther)
{
    Triple other{};
    const HRESULT hr = MathArguments::readVectorLike(pUnkOther, other);
    if (FAILED(hr))
        return hr;
    for (int index = 0; index < 3; ++index)
        m_components[index] -= other[index];
    return S_OK;
}

HRESULT CVector::Invert()
{
    // Negates all three components, which reverses the direction and keeps the length.
    return Scale(-1);
}

HRESULT CVector::Scale(double Factor)
{
    for (double& component : m_components)
        component *= Factor;
    return S_OK;
}

// The index is not checked, nor is it in putComponent; the property accessors pass the constants 0
// to 2.
HRESULT CVector::getComponent(int index, double* value) const
{
    if (!value)
        return E_POINTER;
    *value = m_components[index];
    return S_OK;
}

HRESULT CVector::putComponent(int index, double value)
{
    m_components[index] = value;
    return S_OK;
}

// Never negative, and zero for the zero vector, the case Normalize tests for.
double CVector::length() const
{
    return std::sqrt(m_components[0] * m_components[0] + m_components[1] * m_components[1] +
                     m_components[2] * m_components[2]);
}

} // namespace torvomath
