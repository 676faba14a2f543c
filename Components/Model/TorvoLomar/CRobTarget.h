#pragma once
// The language type robtarget: a point (trans), an orientation (rot), an arm configuration (robconf) and the
// external axes (extax). The components report their changes to the robtarget, which passes them on.

#include "Shared/ObjectModel/CData.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class CRobTarget : public kvshared::CData<CRobTarget, TORVOLOMARLib::IRobTarget> {
public:
    static constexpr char16_t typeName[] = u"robtarget";
    using Member = com::DispatchMember<CRobTarget>;
    static std::span<const Member> dispatchMembers();

    HRESULT FinalConstruct();

    HRESULT ParseValues(const BSTR& strText, int* nParseResult) override;
    HRESULT get_Value(BSTR* strValue) override;

    // These four hand out nothing and answer S_OK for a null out pointer, and ignore the query's result.
    HRESULT trans(TORVOLOMARLib::IPos** ppPos) override { return handOutUnchecked(m_trans, ppPos); }
    HRESULT rot(TORVOLOMARLib::IOrient** ppOrient) override { return handOutUnchecked(m_rot, ppOrient); }
    HRESULT robconf(TORVOLOMARLib::IConfData** ppConfData) override
    {
        return handOutUnchecked(m_robconf, ppConfData);
    }
    HRESULT extax(TORVOLOMARLib::IExtJoint** ppExtJoint) override { return handOutUnchecked(m_extax, ppExtJoint); }

private:
    template <typename I>
    static HRESULT handOutUnchecked(const com::ComPtr<I>& component, I** ppComponent)
    {
        if (!component)
            return E_PENDING;
        if (ppComponent)
            component->QueryInterface(com::interfaceId<I>(), reinterpret_cast<void**>(ppComponent));
        return S_OK;
    }

    com::ComPtr<TORVOLOMARLib::IPos> m_trans;
    com::ComPtr<TORVOLOMARLib::IOrient> m_rot;
    com::ComPtr<TORVOLOMARLib::IConfData> m_robconf;
    com::ComPtr<TORVOLOMARLib::IExtJoint> m_extax;
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CRobTarget>(REFIID, void**);
