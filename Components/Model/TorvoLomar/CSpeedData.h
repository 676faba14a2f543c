/*
 * Keeps the four speeds as doubles that can be reached in two ways: one by one through the
 * property pairs, or all together as text through ParseValues and get_Value. Both ways work on the
 * same fields, so a number put through a property appears in the next text written.
 */
#pragma once
// The language type speeddata: the speeds of the tool centre point, of its reorientation and of linear
// and rotating external axes.

#include "Shared/ObjectModel/CData.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class CSpeedData : public kvshared::CData<CSpeedData, TORVOLOMARLib::ISpeedData> {
public:
    static constexpr char16_t typeName[] = u"speeddata";
    using Member = com::DispatchMember<CSpeedData>;
    static std::span<const Member> dispatchMembers();

    // Takes the value text alone and reports through nParseResult whether it could be read.
    HRESULT ParseValues(const BSTR& strText, int* nParseResult) override;
    HRESULT get_Value(BSTR* strValue) override;

    HRESULT get_v_tcp(double* value) override { return GetField(m_v_tcp, value); }
    HRESULT put_v_tcp(double value) override { return PutField(m_v_tcp, value); }
    HRESULT get_v_ori(double* value) override { return GetField(m_v_ori, value); }
    HRESULT put_v_ori(double value) override { return PutField(m_v_ori, value); }
    HRESULT get_v_leax(double* value) override { return GetField(m_v_leax, value); }
    HRESULT put_v_leax(double value) override { return PutField(m_v_leax, value); }
    HRESULT get_v_reax(double* value) override { return GetField(m_v_reax, value); }
    HRESULT put_v_reax(double value) override { return PutField(m_v_reax, value); }

private:
    // Zero until a text is parsed or a property is put.
    double m_v_tcp = 0;
    double m_v_ori = 0;
    double m_v_leax = 0;
    double m_v_reax = 0;
};

} // namespace torvolomar

// Keeps including files from instantiating this themselves; CSpeedData.cpp holds the one
// instantiation.
extern template HRESULT com::classObject<torvolomar::CSpeedData>(REFIID, void**);
