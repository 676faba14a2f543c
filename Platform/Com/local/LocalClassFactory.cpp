/*
 * Turns a client's instance request into an activation by class id; the factory itself keeps no
 * connection or server state.
 */
#include "Platform/Com/local/LocalClassFactory.h"

#include "Platform/Com/local/LocalActivation.h"

namespace com {

std::span<const InterfaceEntry> LocalClassFactory::interfaceMap()
{
    static constexpr InterfaceEntry map[] = {interfaceEntry<LocalClassFactory, IClassFactory>()};
    return map;
}

HRESULT LocalClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object)
{
    // Cleared before the aggregation check, so a refused caller finds null.
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    // The registry entry is looked up anew on each call, so an entry removed since this factory
    // was made gives REGDB_E_CLASSNOTREG.
    return LocalActivation::createLocalInstance(m_clsid, iid, object);
}

HRESULT LocalClassFactory::LockServer(BOOL) { return E_NOTIMPL; }

} // namespace com
