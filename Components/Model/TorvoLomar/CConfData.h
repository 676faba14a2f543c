#pragma once
// The language type confdata: the arm configuration cf1, cf4, cf6 and cfx, 16-bit signed integers.

#include "Shared/ObjectModel/CData.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class CConfData : public kvshared::CData<CConfData, TORVOLOMARLib::IConfData> {
public:
    static constexpr char16_t typeName[] = u"confdata";
    using Member = com::DispatchMember<CConfData>;
    static std::span<const Member> dispatchMembers();

    HRESULT ParseValues(const BSTR& strText, int* nParseResult) override;
    HRESULT get_Value(BSTR* strValue) override;

    HRESULT get_cf1(SHORT* value) override { return GetField(m_cf1, value); }
    HRESULT put_cf1(SHORT value) override { return PutField(m_cf1, value); }
    HRESULT get_cf4(SHORT* value) override { return GetField(m_cf4, value); }
    HRESULT put_cf4(SHORT value) override { return PutField(m_cf4, value); }
    HRESULT get_cf6(SHORT* value) override { return GetField(m_cf6, value); }
    HRESULT put_cf6(SHORT value) override { return PutField(m_cf6, value); }
    HRESULT get_cfx(SHORT* value) override { return GetField(m_cfx, value); }
    HRESULT put_cfx(SHORT value) override { return PutField(m_cfx, value); }

private:
    // The component layer reads a 16-bit parameter as a VARIANT_BOOL (the same C++ type); dispatch callers
    // reach the four numbers through these, as numbers.
    template <HRESULT (CConfData::*Get)(SHORT*)>
    HRESULT getNumber(LONG* value);
    template <HRESULT (CConfData::*Put)(SHORT)>
    HRESULT putNumber(LONG value);

    SHORT m_cf1 = 0;
    SHORT m_cf4 = 0;
    SHORT m_cf6 = 0;
    SHORT m_cfx = 0;
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CConfData>(REFIID, void**);
