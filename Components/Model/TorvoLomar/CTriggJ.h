#pragma once
// TriggJ: a joint move with a trigger argument. It has no line writer: a change made through its properties
// does not reach the text.

#include "Components/Model/TorvoLomar/CMoveInstruction.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class CTriggJ : public CMoveInstruction<CTriggJ, TORVOLOMARLib::ITriggJ> {
public:
    static constexpr char16_t instructionName[] = u"TriggJ";
    static constexpr bool circular = false;
    static constexpr bool triggered = true;
    static constexpr LONG movementType = TORVOLOMARLib::moveJoint;
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CTriggJ>(REFIID, void**);
