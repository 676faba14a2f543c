#pragma once
// TriggC: a circular move with a trigger argument. It has no line writer: a change made through its
// properties does not reach the text.

#include "Components/Model/TorvoLomar/CMoveInstruction.h"

namespace torvolomar {

class CTriggC : public CMoveInstruction<CTriggC, TORVOLOMARLib::ITriggC> {
public:
    static constexpr char16_t instructionName[] = u"TriggC";
    static constexpr bool circular = true;
    static constexpr bool triggered = true;
    static constexpr LONG movementType = TORVOLOMARLib::moveCircular;

    // Nothing lies below a move; the answer is no item rather than an unwritten pointer.
    HRESULT GetItem(const BSTR&, int, const BSTR&, IItem*, IItem** ppItem) override
    {
        if (!ppItem)
            return E_POINTER;
        *ppItem = nullptr;
        return S_OK;
    }
    HRESULT GetAsLine(BSTR* strLine) override { return strLine ? E_NOTIMPL : E_POINTER; }

    HRESULT get_CirPoint(IRobTarget** ppValue) override { return getCirPoint(ppValue); }
    HRESULT put_CirPoint(IRobTarget* pValue) override { return putCirPoint(pValue); }

    static std::span<const com::DispatchMember<CTriggC>> dispatchMembers()
    {
        using Member = com::DispatchMember<CTriggC>;
        namespace id = TORVOLOMARLib::dispid::ITriggC;
        static constexpr auto members = kvshared::joinMembers(moveMembers(), std::array{
            Member::propertyGet<&CTriggC::get_CirPoint>(u"CirPoint", id::CirPoint),
            Member::propertyPut<&CTriggC::put_CirPoint>(u"CirPoint", id::CirPoint),
            Member::propertyPutRef<&CTriggC::put_CirPoint>(u"CirPoint", id::CirPoint),
        });
        return members;
    }
};

} // namespace torvolomar
