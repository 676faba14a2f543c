/*
 * Fixes the shared move to the linear case and opens its line writer to callers, by overriding
 * GetAsLine to hand out WriteLine's text.
 */
#pragma once
// MoveL: a linear move; it writes its line back after a change.

#include "Components/Model/TorvoLomar/CMoveInstruction.h"

#include "Platform/Com/ClassFactoryImpl.h"

namespace torvolomar {

class CMoveL : public CMoveInstruction<CMoveL, TORVOLOMARLib::IMoveL> {
public:
    static constexpr char16_t instructionName[] = u"MoveL";
    static constexpr bool circular = false;
    static constexpr bool triggered = false;
    static constexpr LONG movementType = TORVOLOMARLib::moveLinear;

    // The item pointer is left unwritten, so a caller must test the result before using it.
    HRESULT GetItem(const BSTR&, int, const BSTR&, IItem*, IItem**) override { return E_NOTIMPL; }
    HRESULT GetAsLine(BSTR* strLine) override
    {
        if (!strLine)
            return E_POINTER;
        *strLine = BSTR(WriteLine());
        return S_OK;
    }
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CMoveL>(REFIID, void**);
