#pragma once
// The typed proxy of IConnectionPoint: Advise hands the sink to the event source in the other process, which
// then calls it back over the same connection. Every proxy knows it without registration.

#include "Platform/Com/ConnectionPoint.h"
#include "Platform/Com/local/TypedProxy.h"

namespace com {

class ConnectionPointProxy final : public TypedProxy<IConnectionPoint> {
public:
    using TypedProxy::TypedProxy;
    HRESULT GetConnectionInterface(IID* iid) override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT Unadvise(DWORD cookie) override;
    HRESULT EnumConnections(IEnumConnections** connections) override;
};

} // namespace com
