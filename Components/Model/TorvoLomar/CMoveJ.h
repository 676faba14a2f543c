#pragma once
// MoveJ: a joint move. It has no line writer: a change made through its properties does not reach the text.

#include "Components/Model/TorvoLomar/CMoveInstruction.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class CMoveJ : public CMoveInstruction<CMoveJ, TORVOLOMARLib::IMoveJ> {
public:
    static constexpr char16_t instructionName[] = u"MoveJ";
    static constexpr bool circular = false;
    static constexpr bool triggered = false;
    static constexpr LONG movementType = TORVOLOMARLib::moveJoint;

    HRESULT GetItem(const BSTR&, int, const BSTR&, IItem*, IItem** ppItem) override
    {
        return ppItem ? E_NOTIMPL : E_POINTER;
    }
    HRESULT GetAsLine(BSTR*) override { return E_NOTIMPL; }
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CMoveJ>(REFIID, void**);
