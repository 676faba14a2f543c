#pragma once
// SingArea: how the moves that follow pass singular areas ("\Wrist" or "\Off"); its line is not written back
// and its two properties are read-only.

#include "Components/Model/TorvoLomar/CPlainInstruction.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class CSingArea : public CPlainInstruction<CSingArea, TORVOLOMARLib::ISingArea> {
public:
    static constexpr char16_t instructionName[] = u"SingArea";

    HRESULT Parse(const BSTR& strLine, int* nParseResult) override;

    HRESULT get_IsOff(LONG* value) override { return GetField(LONG{m_nWrist == 0 ? 1 : 0}, value); }
    HRESULT put_IsOff(LONG) override { return E_NOTIMPL; }
    HRESULT get_IsWrist(LONG* value) override { return GetField(m_nWrist, value); }
    HRESULT put_IsWrist(LONG) override { return E_NOTIMPL; }

    static std::span<const com::DispatchMember<CSingArea>> dispatchMembers();

private:
    LONG m_nWrist = 0;
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CSingArea>(REFIID, void**);
