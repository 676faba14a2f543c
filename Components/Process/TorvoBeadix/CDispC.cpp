/*
 * Hands dispatch calls the member table that the shared movement base builds.
 */
#include "Components/Process/TorvoBeadix/CDispC.h"

namespace torvobeadix {

std::span<const CDispC::Member> CDispC::dispatchMembers()
{
    static constexpr auto members = movementMembers();
    return members;
}

} // namespace torvobeadix
