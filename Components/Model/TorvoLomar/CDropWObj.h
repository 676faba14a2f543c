#pragma once
// DropWObj: releases a work object from the conveyor; switches on its line have no effect.

#include "Components/Model/TorvoLomar/CWorkObjectInstruction.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class CDropWObj : public CWorkObjectInstruction<CDropWObj, TORVOLOMARLib::IDropWObj> {
public:
    static constexpr char16_t instructionName[] = u"DropWObj";

    void ReadSwitches() {}

    static std::span<const com::DispatchMember<CDropWObj>> dispatchMembers();
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CDropWObj>(REFIID, void**);
