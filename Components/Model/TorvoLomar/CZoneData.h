/*
 * Holds one zonedata value as a flag and six doubles, and exposes each through a get and put pair.
 * The accessors only forward to the field helpers of the CData base, so checks belong there and
 * not in this class. ParseValues and get_Value work on the same fields as text.
 */
#pragma once
// The language type zonedata: whether the move ends in a fine point (finep), and the sizes of the corner
// zone for the tool centre point, its orientation and the external axes.

#include "Shared/ObjectModel/CData.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class CZoneData : public kvshared::CData<CZoneData, TORVOLOMARLib::IZoneData> {
public:
    static constexpr char16_t typeName[] = u"zonedata";
    using Member = com::DispatchMember<CZoneData>;
    static std::span<const Member> dispatchMembers();

    HRESULT ParseValues(const BSTR& strText, int* nParseResult) override;
    HRESULT get_Value(BSTR* strValue) override;

    HRESULT get_finep(VARIANT_BOOL* value) override { return GetFlag(m_finep, value); }
    HRESULT put_finep(VARIANT_BOOL value) override { return PutFlag(m_finep, value); }
    HRESULT get_pzone_tcp(double* value) override { return GetField(m_pzone_tcp, value); }
    HRESULT put_pzone_tcp(double value) override { return PutField(m_pzone_tcp, value); }
    HRESULT get_pzone_ori(double* value) override { return GetField(m_pzone_ori, value); }
    HRESULT put_pzone_ori(double value) override { return PutField(m_pzone_ori, value); }
    HRESULT get_pzone_eax(double* value) override { return GetField(m_pzone_eax, value); }
    HRESULT put_pzone_eax(double value) override { return PutField(m_pzone_eax, value); }
    HRESULT get_zone_ori(double* value) override { return GetField(m_zone_ori, value); }
    HRESULT put_zone_ori(double value) override { return PutField(m_zone_ori, value); }
    HRESULT get_zone_leax(double* value) override { return GetField(m_zone_leax, value); }
    HRESULT put_zone_leax(double value) override { return PutField(m_zone_leax, value); }
    HRESULT get_zone_reax(double* value) override { return GetField(m_zone_reax, value); }
    HRESULT put_zone_reax(double value) override { return PutField(m_zone_reax, value); }

private:
    // Kept as an int while the interface speaks VARIANT_BOOL, whose true is -1; GetFlag and
    // PutFlag stand between the two forms.
    int m_finep = 0;
    // The initialisers give a new object a complete value before any text is parsed or any put is
    // called.
    double m_pzone_tcp = 80;
    double m_pzone_ori = 120;
    double m_pzone_eax = 120;
    double m_zone_ori = 12;
    double m_zone_leax = 120;
    double m_zone_reax = 12;
};

} // namespace torvolomar

// Stops other sources from instantiating the class object themselves; CZoneData.cpp supplies it.
extern template HRESULT com::classObject<torvolomar::CZoneData>(REFIID, void**);
