/*
 * Publishes the shared work object members unchanged as the dispatch table of CDropWObj.
 */
#include "Components/Model/TorvoLomar/CDropWObj.h"

namespace torvolomar {

std::span<const com::DispatchMember<CDropWObj>> CDropWObj::dispatchMembers()
{
    static constexpr auto members = workObjectMembers();
    return members;
}

} // namespace torvolomar

template HRESULT com::classObject<torvolomar::CDropWObj>(REFIID, void**);
