/*
 * Answers QueryInterface from a class's interface table.
 */
#include "Platform/Com/ObjectRoot.h"

namespace com {

HRESULT ObjectRoot::internalQueryInterface(void* object, std::span<const InterfaceEntry> map, REFIID iid,
                                           void** result)
{
    if (!result)
        return E_POINTER;
    *result = nullptr;
    if (map.empty())
        return E_NOINTERFACE;
    // IUnknown gets the first entry whatever interface it is asked through, so comparing IUnknown
    // pointers tells whether two interfaces belong to one object.
    const InterfaceEntry* found = iid == IID_IUnknown ? &map.front() : nullptr;
    for (const InterfaceEntry& entry : map) {
        if (!found && *entry.iid == iid)
            found = &entry;
    }
    if (!found)
        return E_NOINTERFACE;
    IUnknown* answer = found->cast(object);
    answer->AddRef();
    *result = answer;
    return S_OK;
}

} // namespace com
