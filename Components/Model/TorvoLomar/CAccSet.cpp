/*
 * Builds the table through which dispatch callers reach the two settings of CAccSet by name and
 * id, appended to the members shared by instructions.
 */
#include "Components/Model/TorvoLomar/CAccSet.h"

namespace torvolomar {

std::span<const com::DispatchMember<CAccSet>> CAccSet::dispatchMembers()
{
    using Member = com::DispatchMember<CAccSet>;
    namespace id = TORVOLOMARLib::dispid::IAccSet;
    // Static storage is required: the returned span only points at this array.
    static constexpr auto members = kvshared::joinMembers(instructionMembers(), std::array{
        Member::propertyGet<&CAccSet::get_Acc>(u"Acc", id::Acc),
        Member::propertyPut<&CAccSet::put_Acc>(u"Acc", id::Acc),
        Member::propertyGet<&CAccSet::get_Ramp>(u"Ramp", id::Ramp),
        Member::propertyPut<&CAccSet::put_Ramp>(u"Ramp", id::Ramp),
    });
    return members;
}

} // namespace torvolomar

template HRESULT com::classObject<torvolomar::CAccSet>(REFIID, void**);
