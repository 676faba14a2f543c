#pragma once
// The typed proxy of ITrace for clients in other processes than the trace server.

#include "Components/Trace/TorvoTrace/TorvoTraceInterfaces.h"
#include "Platform/Com/local/DispatchTypedProxy.h"

namespace kvshared {

class TraceProxy final : public com::DispatchTypedProxy<TorvoTrace::ITrace> {
public:
    using DispatchTypedProxy::DispatchTypedProxy;

    // Makes the proxy known to the component layer; once per process is enough, more does no harm.
    static void registerFactory();

    HRESULT Trace(const BSTR& Application, const BSTR& Line, LONG Type) override;
};

} // namespace kvshared
