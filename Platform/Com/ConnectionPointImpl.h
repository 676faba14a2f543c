#pragma once
// One connection point of an event source, and the helper that fires its events. It lives inside its
// source object and shares the source's reference count.
//
// Firing takes the sinks advised when it starts and calls each one that is still advised when its turn
// comes, holding a reference to it during the call: a sink may unadvise itself or others, or advise new
// sinks (which hear the next event), while an event is delivered.

#include "Platform/Com/ConnectionPoint.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Com/Dispatch.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace com {

enum class FiringPolicy {
    // The first failing sink ends delivery; its result is returned.
    stopAtFirstFailure,
    // Every sink hears the event; the first failure is returned.
    continuePastFailures,
};

class ConnectionPointImpl final : public IConnectionPoint {
public:
    ConnectionPointImpl(IConnectionPointContainer& container, REFIID iid);
    ConnectionPointImpl(const ConnectionPointImpl&) = delete;
    ConnectionPointImpl& operator=(const ConnectionPointImpl&) = delete;
    ~ConnectionPointImpl() = default;

    const IID& connectionInterface() const { return m_iid; }
    std::size_t sinkCount() const;

    // Calls deliver with each sink's outgoing interface (as IUnknown).
    HRESULT fire(const std::function<HRESULT(IUnknown* sink)>& deliver, FiringPolicy policy);
    // Calls IDispatch::Invoke(dispid, DISPATCH_METHOD) on each sink of a dispatch event interface.
    HRESULT fireInvoke(DISPID dispid, DISPPARAMS& parameters, FiringPolicy policy);

    HRESULT QueryInterface(REFIID iid, void** result) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetConnectionInterface(IID* iid) override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT Unadvise(DWORD cookie) override;
    HRESULT EnumConnections(IEnumConnections** connections) override;

private:
    struct Connection {
        DWORD cookie;
        ComPtr<IUnknown> sink;
    };

    std::vector<DWORD> advisedCookies() const;
    ComPtr<IUnknown> sinkFor(DWORD cookie) const;

    IConnectionPointContainer& m_container;
    IID m_iid;
    mutable std::mutex m_mutex;
    std::vector<Connection> m_connections;
    DWORD m_nextCookie = 1;
    // Expires with this connection point: a sink's process that ends afterwards finds nothing to drop.
    std::shared_ptr<void> m_alive = std::make_shared<char>();
};

} // namespace com
