#pragma once
// The state every instruction item adds to the item template: the argument store that the splitting of
// an instruction line fills and the instruction classes read. T is the instruction class, Interface its
// default interface (derived from IInstruction).

#include "Shared/ObjectModel/ArgumentSplitter.h"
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

    // The IItem, IInstruction and IMovement members of the dispatch table, for a movement.
    static constexpr auto movementMembers()
    {
        using Member = com::DispatchMember<T>;
        namespace move = TORVOLOMARLib::dispid::IMovement;
        return joinMembers(
            instructionMembers(),
            std::array{
                Member::template propertyGet<&T::get_SubMovements>(u"SubMovements", move::SubMovements),
                Member::template propertyGet<&T::get_MovementType>(u"MovementType", move::MovementType),
                Member::template propertyGet<&T::get_Tool>(u"Tool", move::Tool),
                Member::template propertyPut<&T::put_Tool>(u"Tool", move::Tool),
                Member::template propertyPutRef<&T::put_Tool>(u"Tool", move::Tool),
                Member::template method<&T::GetZone>(u"GetZone", move::GetZone),
                Member::template method<&T::GetSpeed>(u"GetSpeed", move::GetSpeed),
                Member::template method<&T::GetWObj>(u"GetWObj", move::GetWObj),
                Member::template propertyGet<&T::get_Movement>(u"Movement", move::Movement, u"nMovement"),
                Member::template propertyPut<&T::put_Movement>(u"Movement", move::Movement, u"nMovement"),
                Member::template propertyPutRef<&T::put_Movement>(u"Movement", move::Movement, u"nMovement"),
            });
    }

    // Appends what the line holds to the argument store; false, leaving the store as it was, for a line
    // without a first word. The lists are never emptied: a second split sees the first one's entries.
    // thisSplit (when given) receives this line's pieces alone, with where its argument list ended.
    bool SplitInstructionArguments(std::u16string_view line, SplitArguments* thisSplit = nullptr)
    {
        SplitArguments split;
        if (!ArgumentSplitter::SplitInstructionArguments(line, split))
            return false;
        m_lstArguments.insert(m_lstArguments.end(), split.arguments.begin(), split.arguments.end());
        m_lstSwitches.insert(m_lstSwitches.end(), split.switches.begin(), split.switches.end());
        m_lstSwitchValues.insert(m_lstSwitchValues.end(), split.switchValues.begin(), split.switchValues.end());
        m_strInstruction = split.instruction;
        m_nArguments = static_cast<LONG>(split.arguments.size());
        if (thisSplit)
            *thisSplit = std::move(split);
        return true;
    }

    LONG m_nArguments = 0;
    std::u16string m_strInstruction;
    std::vector<std::u16string> m_lstArguments;
    std::vector<std::u16string> m_lstSwitches;
    // One entry per switch, empty for a switch written without ":=".
    std::vector<std::u16string> m_lstSwitchValues;
};

} // namespace kvshared
