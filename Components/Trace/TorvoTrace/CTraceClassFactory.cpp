/*
 * Serves requests for the trace object from a single instance made under a mutex, and turns
 * LockServer calls into locks on the server module.
 */
#include "Components/Trace/TorvoTrace/CTraceClassFactory.h"

#include "Platform/Com/local/ExeModule.h"

namespace torvotrace {

std::span<const com::InterfaceEntry> CTraceClassFactory::interfaceMap()
{
    static constexpr com::InterfaceEntry map[] = {com::interfaceEntry<CTraceClassFactory, IClassFactory>()};
    return map;
}

HRESULT CTraceClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // Aggregation is refused before the creation step, so such a call never uses up the one
    // attempt.
    if (outer)
        return CLASS_E_NOAGGREGATION;
    {
        std::lock_guard lock(m_mutex);
        if (!m_attempted) {
            m_attempted = true;
            m_creation = com::ComObject<CTraceClass>::create(m_instance);
        }
        if (FAILED(m_creation))
            return m_creation;
    }
    // Needs no lock: once creation has succeeded, m_instance is not written again.
    return m_instance->QueryInterface(iid, object);
}

HRESULT CTraceClassFactory::LockServer(BOOL lock)
{
    if (lock)
        com::ExeModule::instance().Lock();
    else
        com::ExeModule::instance().Unlock();
    return S_OK;
}

} // namespace torvotrace
