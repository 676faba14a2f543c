/*
 * Declares the COM vector class and routes its coordinate properties to one indexed getter and
 * setter. The remaining operations work on the same three components and take other objects as
 * IUnknown, so an operand's type is checked at run time rather than by the compiler.
 */
#pragma once
// A 3D vector of doubles. A "vector-like" argument is a vector, or a transformation matrix standing for its
// translation.

#include "Components/Utility/TorvoMath/MathArguments.h"
#include "Components/Utility/TorvoMath/TorvoMathInterfaces.h"

#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <span>

namespace torvomath {

class CVector : public com::ObjectRoot, public com::DispatchImpl<CVector, TORVOMATHLib::IVector> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CVector>;
    // A method added to the interface needs an entry in this table as well to be listed for calls
    // by name.
    static std::span<const Member> dispatchMembers();

    HRESULT get_X(double* pVal) override { return getComponent(0, pVal); }
    HRESULT put_X(double value) override { return putComponent(0, value); }
    HRESULT get_Y(double* pVal) override { return getComponent(1, pVal); }
    HRESULT put_Y(double value) override { return putComponent(1, value); }
    HRESULT get_Z(double* pVal) override { return getComponent(2, pVal); }
    HRESULT put_Z(double value) override { return putComponent(2, value); }
    HRESULT SetFromDiff(IUnknown* pUnkVector1, IUnknown* pUnkVector2) override;
    HRESULT Normalize() override;
    HRESULT GetLength(double* dLength) override;
    HRESULT Add(IUnknown* pUnkOther) override;
    HRESULT SetFrom(IUnknown* pUnkOther) override;
    HRESULT GetProductWith(IUnknown* pUnkOther, double* dResult) override;
    HRESULT SetFromCrossProduct(IUnknown* pUnkVector1, IUnknown* pUnkVector2) override;
    HRESULT SetFromMultiplication(IUnknown* pUnkTM, IUnknown* pUnkVector) override;
    HRESULT Subtract(IUnknown* pUnkOther) override;
    HRESULT Invert() override;
    HRESULT Scale(double Factor) override;

private:
    using Triple = MathArguments::Triple;

    // Fails with E_POINTER when value is null; index must be 0, 1 or 2.
    HRESULT getComponent(int index, double* value) const;
    HRESULT putComponent(int index, double value);
    double length() const;

    // X, Y and Z in that order. The initialiser makes a new vector the zero vector.
    Triple m_components{};
};

} // namespace torvomath
