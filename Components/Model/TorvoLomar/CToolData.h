#pragma once
// The language type tooldata: whether the robot holds the tool (robhold), the tool frame (tframe) and the
// tool load (tload). Its components report to the tooldata, which passes nothing on.

#include "Shared/ObjectModel/CData.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class CToolData : public kvshared::CData<CToolData, TORVOLOMARLib::IToolData> {
public:
    static constexpr char16_t typeName[] = u"tooldata";
    using Member = com::DispatchMember<CToolData>;
    static std::span<const Member> dispatchMembers();

    HRESULT FinalConstruct();

    HRESULT ParseValues(const BSTR& strText, int* nParseResult) override;
    HRESULT get_Value(BSTR* strValue) override;
    HRESULT ReportModification(TORVOLOMARLib::IItem*, int) override { return S_OK; }

    HRESULT get_robhold(VARIANT_BOOL* value) override { return GetFlag(m_robhold, value); }
    HRESULT put_robhold(VARIANT_BOOL value) override { return PutFlag(m_robhold, value); }
    HRESULT tframe(TORVOLOMARLib::IPose** ppPose) override { return HandOut(m_tframe, ppPose); }
    HRESULT tload(TORVOLOMARLib::ILoadData** ppLoadData) override { return HandOut(m_tload, ppLoadData); }

private:
    int m_robhold = 0;
    com::ComPtr<TORVOLOMARLib::IPose> m_tframe;
    com::ComPtr<TORVOLOMARLib::ILoadData> m_tload;
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CToolData>(REFIID, void**);
