#pragma once
// The language type pose: a frame made of a pos (trans) and an orient (rot), both owned by the pose.

#include "Shared/ObjectModel/CData.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class CPose : public kvshared::CData<CPose, TORVOLOMARLib::IPose> {
public:
    static constexpr char16_t typeName[] = u"pose";
    using Member = com::DispatchMember<CPose>;
    static std::span<const Member> dispatchMembers();

    HRESULT FinalConstruct();

    HRESULT ParseValues(const BSTR& strText, int* nParseResult) override;
    HRESULT get_Value(BSTR* strValue) override;
    // A pose passes no report on: a change of its trans or rot raises Changed on the component only.
    HRESULT ReportModification(TORVOLOMARLib::IItem*, int) override { return S_OK; }

    HRESULT trans(TORVOLOMARLib::IPos** ppPos) override { return HandOut(m_trans, ppPos); }
    HRESULT rot(TORVOLOMARLib::IOrient** ppOrient) override { return HandOut(m_rot, ppOrient); }

private:
    com::ComPtr<TORVOLOMARLib::IOrient> m_rot;
    com::ComPtr<TORVOLOMARLib::IPos> m_trans;
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CPose>(REFIID, void**);
