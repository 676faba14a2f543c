#pragma once
// TriggL: a linear move with a trigger argument. It has no line writer: a change made through its properties
// does not reach the text.

#include "Components/Model/TorvoLomar/CMoveInstruction.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class CTriggL : public CMoveInstruction<CTriggL, TORVOLOMARLib::ITriggL> {
public:
    static constexpr char16_t instructionName[] = u"TriggL";
    static constexpr bool circular = false;
    static constexpr bool triggered = true;
    static constexpr LONG movementType = TORVOLOMARLib::moveLinear;
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CTriggL>(REFIID, void**);
