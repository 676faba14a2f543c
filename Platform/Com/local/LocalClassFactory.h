#pragma once
// The class object a client holds for a class served by a server program: each instance it creates is
// activated in the program, which is started when it is not running.

#include "Platform/Com/ClassFactory.h"
#include "Platform/Com/ObjectRoot.h"

#include <span>

namespace com {

class LocalClassFactory : public ObjectRoot, public IClassFactory {
public:
    explicit LocalClassFactory(REFCLSID clsid) : m_clsid(clsid) {}

    static std::span<const InterfaceEntry> interfaceMap();

    // CLASS_E_NOAGGREGATION with an outer object: an object of another process cannot be aggregated.
    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    // E_NOTIMPL: a server program lives while its clients hold objects of it; nothing carries a lock to it.
    HRESULT LockServer(BOOL lock) override;

private:
    CLSID m_clsid;
};

} // namespace com
