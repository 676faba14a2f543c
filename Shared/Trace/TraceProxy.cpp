/*
 * Forwards a trace call as a dispatch invocation, its arguments packed as variants in the order
 * application, line, type.
 */
#include "Shared/Trace/TraceProxy.h"

#include "Platform/Com/local/ProxyFactories.h"

namespace kvshared {

void TraceProxy::registerFactory()
{
    com::ProxyFactories::add(TorvoTrace::IID_ITrace, &TypedProxy::create<TraceProxy>);
}

HRESULT TraceProxy::Trace(const BSTR& Application, const BSTR& Line, LONG Type)
{
    return invoke(TorvoTrace::DISPID_Trace, {VARIANT(Application), VARIANT(Line), VARIANT(Type)});
}

} // namespace kvshared
