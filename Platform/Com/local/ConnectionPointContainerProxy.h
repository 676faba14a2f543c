#pragma once
// The typed proxy of IConnectionPointContainer, so that a sink in one process can find the connection point of
// an event source in another. Every proxy knows it without registration.

#include "Platform/Com/ConnectionPoint.h"
#include "Platform/Com/local/TypedProxy.h"

namespace com {

class ConnectionPointContainerProxy final : public TypedProxy<IConnectionPointContainer> {
public:
    using TypedProxy::TypedProxy;
    HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override;
    HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;
};

} // namespace com
