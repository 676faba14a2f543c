/*
 * Hands out ArcC's dispatch members from a static table that outlives the call.
 */
#include "Components/Process/TorvoFusix/CArcC.h"

namespace torvofusix {

std::span<const CArcC::Member> CArcC::dispatchMembers()
{
    static constexpr auto members = movementMembers();
    return members;
}

} // namespace torvofusix
