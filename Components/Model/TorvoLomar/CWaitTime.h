#pragma once
// WaitTime: waits a time in seconds, with "\InPos" until the robot is in position; its line is not written
// back.

#include "Components/Model/TorvoLomar/CPlainInstruction.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class CWaitTime : public CPlainInstruction<CWaitTime, TORVOLOMARLib::IWaitTime> {
public:
    static constexpr char16_t instructionName[] = u"WaitTime";

    HRESULT Parse(const BSTR& strLine, int* nParseResult) override;
    HRESULT Clean() override;

    HRESULT get_Time(double* value) override { return GetField(m_Time, value); }
    HRESULT put_Time(double value) override { return PutField(m_Time, value); }
    HRESULT get_InPos(LONG* value) override { return GetField(m_nInPos, value); }
    HRESULT put_InPos(LONG value) override { return PutField(m_nInPos, value); }

    static std::span<const com::DispatchMember<CWaitTime>> dispatchMembers();

private:
    double m_Time = 0.0;
    LONG m_nInPos = 0;
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CWaitTime>(REFIID, void**);
