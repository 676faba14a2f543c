/*
 * Hands out ArcL's dispatch members from a static table that outlives the call.
 */
#include "Components/Process/TorvoFusix/CArcL.h"

namespace torvofusix {

std::span<const CArcL::Member> CArcL::dispatchMembers()
{
    static constexpr auto members = movementMembers();
    return members;
}

} // namespace torvofusix
