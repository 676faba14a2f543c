#pragma once
// The language type wobjdata: whether the robot holds the work object (robhold), whether the user frame is
// programmed (ufprog), the quoted name of the mechanical unit that moves it (ufmec), the user frame and the
// object frame. Its components report to the wobjdata, which passes nothing on.

#include "Shared/ObjectModel/CData.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class CWObjData : public kvshared::CData<CWObjData, TORVOLOMARLib::IWObjData> {
public:
    static constexpr char16_t typeName[] = u"wobjdata";
    using Member = com::DispatchMember<CWObjData>;
    static std::span<const Member> dispatchMembers();

    HRESULT FinalConstruct();

    HRESULT ParseValues(const BSTR& strText, int* nParseResult) override;
    HRESULT get_Value(BSTR* strValue) override;
    HRESULT ReportModification(TORVOLOMARLib::IItem*, int) override { return S_OK; }

    HRESULT get_robhold(VARIANT_BOOL* value) override { return GetFlag(m_robhold, value); }
    HRESULT put_robhold(VARIANT_BOOL value) override { return PutFlag(m_robhold, value); }
    HRESULT get_ufprog(VARIANT_BOOL* value) override { return GetFlag(m_ufprog, value); }
    HRESULT put_ufprog(VARIANT_BOOL value) override { return PutFlag(m_ufprog, value); }
    // The name with its double quotes, as read; a put stores the text as given.
    HRESULT get_ufmec(BSTR* value) override;
    HRESULT put_ufmec(const BSTR& value) override;
    HRESULT uframe(TORVOLOMARLib::IPose** ppPose) override { return HandOut(m_uframe, ppPose); }
    HRESULT oframe(TORVOLOMARLib::IPose** ppPose) override { return HandOut(m_oframe, ppPose); }

private:
    int m_robhold = 0;
    int m_ufprog = 0;
    std::u16string m_ufmec;
    com::ComPtr<TORVOLOMARLib::IPose> m_uframe;
    com::ComPtr<TORVOLOMARLib::IPose> m_oframe;
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CWObjData>(REFIID, void**);
