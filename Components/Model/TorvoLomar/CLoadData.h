#pragma once
// The language type loaddata: the mass of a load, its centre of gravity (cog), the orientation of its axes
// of moment (aom) and its moments of inertia. Its components are not given the loaddata as parent, so a
// change made through them is reported to nobody.

#include "Shared/ObjectModel/CData.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class CLoadData : public kvshared::CData<CLoadData, TORVOLOMARLib::ILoadData> {
public:
    static constexpr char16_t typeName[] = u"loaddata";
    using Member = com::DispatchMember<CLoadData>;
    static std::span<const Member> dispatchMembers();

    HRESULT FinalConstruct();

    HRESULT ParseValues(const BSTR& strText, int* nParseResult) override;
    HRESULT get_Value(BSTR* strValue) override;

    HRESULT get_mass(double* value) override { return GetField(m_mass, value); }
    HRESULT put_mass(double value) override { return PutField(m_mass, value); }
    HRESULT cog(TORVOLOMARLib::IPos** ppPos) override { return HandOut(m_cog, ppPos); }
    HRESULT aom(TORVOLOMARLib::IOrient** ppOrient) override { return HandOut(m_aom, ppOrient); }
    HRESULT get_ix(double* value) override { return GetField(m_ix, value); }
    HRESULT put_ix(double value) override { return PutField(m_ix, value); }
    HRESULT get_iy(double* value) override { return GetField(m_iy, value); }
    HRESULT put_iy(double value) override { return PutField(m_iy, value); }
    HRESULT get_iz(double* value) override { return GetField(m_iz, value); }
    HRESULT put_iz(double value) override { return PutField(m_iz, value); }

private:
    double m_mass = 0;
    com::ComPtr<TORVOLOMARLib::IPos> m_cog;
    com::ComPtr<TORVOLOMARLib::IOrient> m_aom;
    double m_ix = 0;
    double m_iy = 0;
    double m_iz = 0;
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CLoadData>(REFIID, void**);
