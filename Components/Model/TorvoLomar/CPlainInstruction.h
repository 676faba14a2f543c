#pragma once
// What the settings and wait instructions share beside the instruction template: the name T gives as
// `instructionName`, no items below them, and no line writer unless T brings its own.

#include "Shared/ObjectModel/CInstruction.h"

namespace torvolomar {

template <typename T, typename Interface>
class CPlainInstruction : public kvshared::CInstruction<T, Interface> {
public:
    using IItem = TORVOLOMARLib::IItem;

    HRESULT Clean() override { return S_OK; }

    HRESULT InstructionName(BSTR* strInstruction) override
    {
        if (!strInstruction)
            return E_POINTER;
        *strInstruction = BSTR(T::instructionName);
        return S_OK;
    }

    HRESULT GetItem(const BSTR&, int, const BSTR&, IItem*, IItem** ppItem) override
    {
        return ppItem ? E_NOTIMPL : E_POINTER;
    }
    HRESULT GetAsLine(BSTR* strLine) override { return strLine ? E_NOTIMPL : E_POINTER; }

protected:
    CPlainInstruction() = default;
};

} // namespace torvolomar
