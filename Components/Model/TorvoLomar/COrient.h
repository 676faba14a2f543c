#pragma once
// The language type orient: a quaternion Q1 to Q4; no relation between them is enforced.

#include "Shared/ObjectModel/CData.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class COrient : public kvshared::CData<COrient, TORVOLOMARLib::IOrient> {
public:
    static constexpr char16_t typeName[] = u"orient";
    using Member = com::DispatchMember<COrient>;
    static std::span<const Member> dispatchMembers();

    HRESULT ParseValues(const BSTR& strText, int* nParseResult) override;
    HRESULT get_Value(BSTR* strValue) override;
    // An orient passes no report on: a change of a pose's rot goes no further than the orient.
    HRESULT ReportModification(TORVOLOMARLib::IItem*, int) override { return S_OK; }

    HRESULT get_Q1(double* value) override { return GetField(m_Q1, value); }
    HRESULT put_Q1(double value) override { return PutField(m_Q1, value); }
    HRESULT get_Q2(double* value) override { return GetField(m_Q2, value); }
    HRESULT put_Q2(double value) override { return PutField(m_Q2, value); }
    HRESULT get_Q3(double* value) override { return GetField(m_Q3, value); }
    HRESULT put_Q3(double value) override { return PutField(m_Q3, value); }
    HRESULT get_Q4(double* value) override { return GetField(m_Q4, value); }
    HRESULT put_Q4(double value) override { return PutField(m_Q4, value); }

private:
    double m_Q1 = 0;
    double m_Q2 = 0;
    double m_Q3 = 0;
    double m_Q4 = 0;
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::COrient>(REFIID, void**);
