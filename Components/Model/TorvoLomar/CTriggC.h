#pragma once
// TriggC: a circular move with a trigger argument. It has no line writer: a change made through its
// properties does not reach the text.

#include "Components/Model/TorvoLomar/CMoveInstruction.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class CTriggC : public CMoveInstruction<CTriggC, TORVOLOMARLib::ITriggC> {
public:
    static constexpr char16_t instructionName[] = u"TriggC";
    static constexpr bool circular = true;
    static constexpr bool triggered = true;
    static constexpr LONG movementType = TORVOLOMARLib::moveCircular;
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CTriggC>(REFIID, void**);
