#pragma once
// DropWObj: releases a work object from the conveyor; switches on its line have no effect.

#include "Components/Model/TorvoLomar/CWorkObjectInstruction.h"

namespace torvolomar {

class CDropWObj : public CWorkObjectInstruction<CDropWObj, TORVOLOMARLib::IDropWObj> {
public:
    static constexpr char16_t instructionName[] = u"DropWObj";

    void ReadSwitches() {}

    static std::span<const com::DispatchMember<CDropWObj>> dispatchMembers()
    {
        static constexpr auto members = workObjectMembers();
        return members;
    }
};

} // namespace torvolomar
