#pragma once
// MoveC: a circular move through a circle point to a to-point. It has no line writer: a change made through
// its properties does not reach the text.

#include "Components/Model/TorvoLomar/CMoveInstruction.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class CMoveC : public CMoveInstruction<CMoveC, TORVOLOMARLib::IMoveC> {
public:
    static constexpr char16_t instructionName[] = u"MoveC";
    static constexpr bool circular = true;
    static constexpr bool triggered = false;
    static constexpr LONG movementType = TORVOLOMARLib::moveCircular;
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CMoveC>(REFIID, void**);
