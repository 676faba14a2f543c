#pragma once
// IConnectionPointContainer of an event source with one connection point per outgoing interface:
//
//     class CProgram : public com::ObjectRoot, public com::ConnectionPointContainerImpl, ... {
//         CProgram() : ConnectionPointContainerImpl({IID__IProgramEvents, IID__IItemEvents}) {}
//         ... connectionPoint(IID__IProgramEvents).fireInvoke(1, parameters, policy);
//     };

#include "Platform/Com/ConnectionPointImpl.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace com {

class ConnectionPointContainerImpl : public IConnectionPointContainer {
public:
    HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override;
    HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

    // The connection point of an interface the constructor listed.
    ConnectionPointImpl& connectionPoint(REFIID iid);

protected:
    explicit ConnectionPointContainerImpl(std::initializer_list<IID> outgoingInterfaces);
    ~ConnectionPointContainerImpl() = default;

private:
    ConnectionPointImpl* find(REFIID iid);

    std::vector<std::unique_ptr<ConnectionPointImpl>> m_points;
};

} // namespace com
