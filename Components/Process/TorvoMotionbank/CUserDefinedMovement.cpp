/*
 * Publishes the interfaces under which a user-defined movement can be asked for and an empty list
 * of members for calls by name. Both tables are constant and shared by all objects of the class.
 */
#include "Components/Process/TorvoMotionbank/CUserDefinedMovement.h"

namespace torvomotionbank {

using namespace TORVOMOTIONBANKLib;
using namespace TORVOLOMARLib;

std::span<const com::InterfaceEntry> CUserDefinedMovement::interfaceMap()
{
    // The four base interfaces name IUserDefinedMovement as their way in.
    static constexpr com::InterfaceEntry map[] = {
        com::interfaceEntry<CUserDefinedMovement, IUserDefinedMovement>(),
        com::interfaceEntryVia<CUserDefinedMovement, IMovement, IUserDefinedMovement>(),
        com::interfaceEntryVia<CUserDefinedMovement, IInstruction, IUserDefinedMovement>(),
        com::interfaceEntryVia<CUserDefinedMovement, IItem, IUserDefinedMovement>(),
        com::interfaceEntryVia<CUserDefinedMovement, IDispatch, IUserDefinedMovement>(),
    };
    // Static storage keeps the returned span valid after the call.
    return map;
}

// No member is built, so none is offered to late-bound callers.
std::span<const CUserDefinedMovement::Member> CUserDefinedMovement::dispatchMembers()
{
    return {};
}

} // namespace torvomotionbank
