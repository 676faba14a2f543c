#pragma once
// VelSet: speed override in percent and maximum speed for the moves that follow; its line is not written back.

#include "Components/Model/TorvoLomar/CTwoNumberSetting.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class CVelSet : public CTwoNumberSetting<CVelSet, TORVOLOMARLib::IVelSet> {
public:
    static constexpr char16_t instructionName[] = u"VelSet";
    static constexpr double firstInitial = 100.0;
    static constexpr double secondInitial = 7000.0;

    HRESULT get_Override(double* value) override { return getFirst(value); }
    HRESULT put_Override(double value) override { return putFirst(value); }
    HRESULT get_Max(double* value) override { return getSecond(value); }
    HRESULT put_Max(double value) override { return putSecond(value); }

    static std::span<const com::DispatchMember<CVelSet>> dispatchMembers();
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CVelSet>(REFIID, void**);
