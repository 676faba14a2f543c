/*
 * Publishes the properties of VelSet; reading the line is left to the shared base, whose first
 * number is Override and second is Max.
 */
#include "Components/Model/TorvoLomar/CVelSet.h"

namespace torvolomar {

std::span<const com::DispatchMember<CVelSet>> CVelSet::dispatchMembers()
{
    using Member = com::DispatchMember<CVelSet>;
    namespace id = TORVOLOMARLib::dispid::IVelSet;
    // Joined to the entries common to instructions, and static so that the returned span outlives
    // the call.
    static constexpr auto members = kvshared::joinMembers(instructionMembers(), std::array{
        Member::propertyGet<&CVelSet::get_Override>(u"Override", id::Override),
        Member::propertyPut<&CVelSet::put_Override>(u"Override", id::Override),
        Member::propertyGet<&CVelSet::get_Max>(u"Max", id::Max),
        Member::propertyPut<&CVelSet::put_Max>(u"Max", id::Max),
    });
    return members;
}

} // namespace torvolomar

template HRESULT com::classObject<torvolomar::CVelSet>(REFIID, void**);
