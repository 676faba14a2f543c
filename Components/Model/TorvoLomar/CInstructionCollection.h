#pragma once
// The instructions of a routine in program-text order, which the routine and the program maintain.

#include "Components/Model/TorvoLomar/TorvoLomarInterfaces.h"

#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"

#include <span>
#include <vector>

namespace torvolomar {

class CInstructionCollection : public com::ObjectRoot,
                               public com::DispatchImpl<CInstructionCollection, TORVOLOMARLib::IInstructionCollection> {
public:
    using IInstruction = TORVOLOMARLib::IInstruction;

    static std::span<const com::InterfaceEntry> interfaceMap();
    using Member = com::DispatchMember<CInstructionCollection>;
    static std::span<const Member> dispatchMembers();

    HRESULT get_Count(LONG* nCount) override;
    HRESULT get__NewEnum(IUnknown** ppEnum) override;
    // By 1-based position only.
    HRESULT get_Item(const VARIANT& Index, IInstruction** ppInstruction) override;
    // An object without IInstruction is refused with E_INVALIDARG, so every element is an instruction.
    HRESULT Add(IInstruction* pInstruction) override;
    HRESULT Clear() override;
    // Position 1 to Count + 1; E_PENDING for any other.
    HRESULT InsertBefore(IInstruction* pInstruction, LONG Position) override;
    HRESULT Delete(LONG Instruction) override;
    // Removes the first element on the same line as the given instruction; S_FALSE when none is.
    HRESULT _Delete(IInstruction* pInstruction) override;

    const std::vector<com::ComPtr<IInstruction>>& elements() const { return m_elements; }

private:
    static HRESULT asInstruction(IInstruction* pInstruction, com::ComPtr<IInstruction>& instruction);

    std::vector<com::ComPtr<IInstruction>> m_elements;
};

} // namespace torvolomar

extern template HRESULT com::classObject<torvolomar::CInstructionCollection>(REFIID, void**);
