#pragma once
// AccSet: acceleration and its ramp in percent for the moves that follow; its line is not written back.

#include "Components/Model/TorvoLomar/CTwoNumberSetting.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class CAccSet : public CTwoNumberSetting<CAccSet, TORVOLOMARLib::IAccSet> {
public:
    static constexpr char16_t instructionName[] = u"AccSet";
    static constexpr double firstInitial = 100.0;
    static constexpr double secondInitial = 100.0;

    HRESULT get_Acc(double* value) override { return getFirst(value); }
    HRESULT put_Acc(double value) override { return putFirst(value); }
    HRESULT get_Ramp(double* value) override { return getSecond(value); }
    HRESULT put_Ramp(double value) override { return putSecond(value); }

    static std::span<const com::DispatchMember<CAccSet>> dispatchMembers();
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CAccSet>(REFIID, void**);
