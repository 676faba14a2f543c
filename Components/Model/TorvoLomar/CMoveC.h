#pragma once
// MoveC: a circular move through a circle point to a to-point. It has no line writer: a change made through
// its properties does not reach the text.

#include "Components/Model/TorvoLomar/CMoveInstruction.h"

namespace torvolomar {

class CMoveC : public CMoveInstruction<CMoveC, TORVOLOMARLib::IMoveC> {
public:
    static constexpr char16_t instructionName[] = u"MoveC";
    static constexpr bool circular = true;
    static constexpr bool triggered = false;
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

    static std::span<const com::DispatchMember<CMoveC>> dispatchMembers()
    {
        using Member = com::DispatchMember<CMoveC>;
        namespace id = TORVOLOMARLib::dispid::IMoveC;
        static constexpr auto members = kvshared::joinMembers(moveMembers(), std::array{
            Member::propertyGet<&CMoveC::get_CirPoint>(u"CirPoint", id::CirPoint),
            Member::propertyPut<&CMoveC::put_CirPoint>(u"CirPoint", id::CirPoint),
            Member::propertyPutRef<&CMoveC::put_CirPoint>(u"CirPoint", id::CirPoint),
        });
        return members;
    }
};

} // namespace torvolomar
