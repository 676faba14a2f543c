#pragma once
// The state every instruction item adds to the item template: the argument store that the splitting of
// an instruction line fills and the instruction classes read. T is the instruction class, Interface its
// default interface (derived from IInstruction).

#include "Shared/ObjectModel/CItem.h"
#include "Shared/ObjectModel/MemberTable.h"

#include <type_traits>
#include <vector>

namespace kvshared {

template <typename T, typename Interface>
class CInstruction : public CItem<T, Interface> {
public:
    // The own interface and each interface it derives from (IMovement for a movement, IInstruction, IItem,
    // IDispatch) are one pointer.
    static std::span<const com::InterfaceEntry> interfaceMap()
    {
        using namespace TORVOLOMARLib;
        if constexpr (std::is_base_of_v<IMovement, Interface>) {
            static constexpr com::InterfaceEntry map[] = {
                com::interfaceEntry<T, Interface>(),
                com::interfaceEntryVia<T, IMovement, Interface>(),
                com::interfaceEntryVia<T, IInstruction, Interface>(),
                com::interfaceEntryVia<T, IItem, Interface>(),
                com::interfaceEntryVia<T, IDispatch, Interface>(),
                com::interfaceEntry<T, IConnectionPointContainer>(),
                com::interfaceEntry<T, IItemLinkSource>(),
            };
            return map;
        } else {
            static constexpr com::InterfaceEntry map[] = {
                com::interfaceEntry<T, Interface>(),
                com::interfaceEntryVia<T, IInstruction, Interface>(),
                com::interfaceEntryVia<T, IItem, Interface>(),
                com::interfaceEntryVia<T, IDispatch, Interface>(),
                com::interfaceEntry<T, IConnectionPointContainer>(),
                com::interfaceEntry<T, IItemLinkSource>(),
            };
            return map;
        }
    }

    HRESULT get_Type(LONG* nType) override
    {
        if (!nType)
            return E_POINTER;
        *nType = TORVOLOMARLib::typeInstruction;
        return S_OK;
    }

protected:
    CInstruction() = default;

    // The IItem and IInstruction members of the dispatch table.
    static constexpr auto instructionMembers()
    {
        using Member = com::DispatchMember<T>;
        return joinMembers(CItem<T, Interface>::itemMembers(),
                           std::array{Member::template method<&T::InstructionName>(
                               u"InstructionName", TORVOLOMARLib::dispid::IInstruction::InstructionName)});
    }

    LONG m_nArguments = 0;
    std::u16string m_strInstruction;
    std::vector<std::u16string> m_lstArguments;
    std::vector<std::u16string> m_lstSwitches;
    // One entry per switch, empty for a switch written without ":=".
    std::vector<std::u16string> m_lstSwitchValues;
};

} // namespace kvshared
