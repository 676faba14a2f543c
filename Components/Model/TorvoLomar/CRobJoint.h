/*
 * Exposes slots of the base's axis array as COM properties: each accessor only picks a slot and
 * leaves the reading or writing to GetField or PutField of the base.
 */
#pragma once
// The language type robjoint: six robot axis values, rax_1 to rax_6.

#include "Components/Model/TorvoLomar/CAxisData.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class CRobJoint : public CAxisData<CRobJoint, TORVOLOMARLib::IRobJoint> {
public:
    static constexpr char16_t typeName[] = u"robjoint";
    using Member = com::DispatchMember<CRobJoint>;
    static std::span<const Member> dispatchMembers();

    // Axis numbers start at 1 and array slots at 0, so axis n lives in m_axes[n - 1]: rax_4 reads
    // and writes m_axes[3]. The get and the put of an axis must name the same slot, or a value
    // written would not be read back.
    HRESULT get_rax_1(double* value) override { return GetField(m_axes[0], value); }
    HRESULT put_rax_1(double value) override { return PutField(m_axes[0], value); }
    HRESULT get_rax_2(double* value) override { return GetField(m_axes[1], value); }
    HRESULT put_rax_2(double value) override { return PutField(m_axes[1], value); }
    HRESULT get_rax_3(double* value) override { return GetField(m_axes[2], value); }
    HRESULT put_rax_3(double value) override { return PutField(m_axes[2], value); }
    HRESULT get_rax_4(double* value) override { return GetField(m_axes[3], value); }
    HRESULT put_rax_4(double value) override { return PutField(m_axes[3], value); }
    HRESULT get_rax_5(double* value) override { return GetField(m_axes[4], value); }
    HRESULT put_rax_5(double value) override { return PutField(m_axes[4], value); }
    HRESULT get_rax_6(double* value) override { return GetField(m_axes[5], value); }
    HRESULT put_rax_6(double value) override { return PutField(m_axes[5], value); }
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CRobJoint>(REFIID, void**);
