#pragma once
// The class object of the trace object: every client of every process gets the one instance. The first
// request creates it; a failure of that creation is kept and returned to every later request.

#include "Components/Trace/TorvoTrace/CTraceClass.h"
#include "Platform/Com/ClassFactory.h"
#include "Platform/Com/ComObject.h"

#include <mutex>

namespace torvotrace {

class CTraceClassFactory : public com::ObjectRoot, public IClassFactory {
public:
    static std::span<const com::InterfaceEntry> interfaceMap();

    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    HRESULT LockServer(BOOL lock) override;

private:
    std::mutex m_mutex;
    bool m_attempted = false;
    HRESULT m_creation = S_OK;
    com::ComPtr<com::ComObject<CTraceClass>> m_instance;
};

} // namespace torvotrace
