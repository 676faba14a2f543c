#pragma once
// The language type jointtarget: a robjoint (robax) and an extjoint (extax). Its components are not given
// the jointtarget as parent, so a change made through them is reported to nobody.

#include "Shared/ObjectModel/CData.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class CJointTarget : public kvshared::CData<CJointTarget, TORVOLOMARLib::IJointTarget> {
public:
    static constexpr char16_t typeName[] = u"jointtarget";
    using Member = com::DispatchMember<CJointTarget>;
    static std::span<const Member> dispatchMembers();

    HRESULT FinalConstruct();

    HRESULT ParseValues(const BSTR& strText, int* nParseResult) override;
    HRESULT get_Value(BSTR* strValue) override;
    HRESULT GetItem(const BSTR&, int, const BSTR&, TORVOLOMARLib::IItem*, TORVOLOMARLib::IItem**) override
    {
        return E_NOTIMPL;
    }

    HRESULT robax(TORVOLOMARLib::IRobJoint** ppRobJoint) override { return HandOut(m_robax, ppRobJoint); }
    HRESULT extax(TORVOLOMARLib::IExtJoint** ppExtJoint) override { return HandOut(m_extax, ppExtJoint); }

private:
    com::ComPtr<TORVOLOMARLib::IRobJoint> m_robax;
    com::ComPtr<TORVOLOMARLib::IExtJoint> m_extax;
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CJointTarget>(REFIID, void**);
