/*
 * Gives names to the six positions of the axis array inherited from CAxisData, which does the
 * reading and writing of the text. A value set through a property therefore shows up in the next
 * value text, and a parsed text shows up in the properties.
 */
#pragma once
// The language type extjoint: six external axis values, eax_a to eax_f.

#include "Components/Model/TorvoLomar/CAxisData.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class CExtJoint : public CAxisData<CExtJoint, TORVOLOMARLib::IExtJoint> {
public:
    static constexpr char16_t typeName[] = u"extjoint";
    using Member = com::DispatchMember<CExtJoint>;
    static std::span<const Member> dispatchMembers();

    // The index fixes the place in the text: after parsing "[1,2,3,4,5,6]", eax_a reads 1, eax_c
    // reads 3 and eax_f reads 6. Getter and setter of one axis must use the same index.
    HRESULT get_eax_a(double* value) override { return GetField(m_axes[0], value); }
    HRESULT put_eax_a(double value) override { return PutField(m_axes[0], value); }
    HRESULT get_eax_b(double* value) override { return GetField(m_axes[1], value); }
    HRESULT put_eax_b(double value) override { return PutField(m_axes[1], value); }
    HRESULT get_eax_c(double* value) override { return GetField(m_axes[2], value); }
    HRESULT put_eax_c(double value) override { return PutField(m_axes[2], value); }
    HRESULT get_eax_d(double* value) override { return GetField(m_axes[3], value); }
    HRESULT put_eax_d(double value) override { return PutField(m_axes[3], value); }
    HRESULT get_eax_e(double* value) override { return GetField(m_axes[4], value); }
    HRESULT put_eax_e(double value) override { return PutField(m_axes[4], value); }
    HRESULT get_eax_f(double* value) override { return GetField(m_axes[5], value); }
    HRESULT put_eax_f(double value) override { return PutField(m_axes[5], value); }
};

} // namespace torvolomar

// The definition is instantiated once, in CExtJoint.cpp, so a program using this class must link
// that file.
extern template HRESULT com::classObject<torvolomar::CExtJoint>(REFIID, void**);
