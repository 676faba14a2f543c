/*
 * Takes DispL's member table from the movement base and turns its gun options into a stored
 * switch.
 */
#include "Components/Process/TorvoBeadix/CDispL.h"

namespace torvobeadix {

std::span<const CDispL::Member> CDispL::dispatchMembers()
{
    static constexpr auto members = movementMembers();
    return members;
}

// Any other option name leaves the switch as it was.
void CDispL::readOption(const std::u16string& name, const std::u16string&, GunSwitch& gun)
{
    if (kvshared::ItemName::equal(name, u"On"))
        gun.on = 1;
    else if (kvshared::ItemName::equal(name, u"Off"))
        gun.on = 0;
}

} // namespace torvobeadix
