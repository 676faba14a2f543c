#pragma once
// TriggJ: a joint move with a trigger argument. It has no line writer: a change made through its properties
// does not reach the text.

#include "Components/Model/TorvoLomar/CMoveInstruction.h"

namespace torvolomar {

class CTriggJ : public CMoveInstruction<CTriggJ, TORVOLOMARLib::ITriggJ> {
public:
    static constexpr char16_t instructionName[] = u"TriggJ";
    static constexpr bool circular = false;
    static constexpr bool triggered = true;
    static constexpr LONG movementType = TORVOLOMARLib::moveJoint;

    // Nothing lies below a move; the answer is no item rather than an unwritten pointer.
    HRESULT GetItem(const BSTR&, int, const BSTR&, IItem*, IItem** ppItem) override
    {
        if (!ppItem)
            return E_POINTER;
        *ppItem = nullptr;
        return S_OK;
    }
    HRESULT GetAsLine(BSTR* strLine) override { return strLine ? E_NOTIMPL : E_POINTER; }
};

} // namespace torvolomar
