#pragma once
// The connection point of _ITraceEvents: sinks in places numbered from 1, a new sink taking the first free
// place (the list grows to one place, then four, then doubles), the place number being the cookie.
//
// Delivery keeps the order of places and goes on past a sink that fails, so that one dead trace window does
// not silence the others; a sink whose process has gone, or that does not answer within the event
// time-out (a stopped trace window), is dropped from its place.

#include "Platform/Com/ComPtr.h"
#include "Platform/Com/ConnectionPoint.h"
#include "Platform/Com/Dispatch.h"

#include <memory>
#include <mutex>
#include <vector>

namespace torvotrace {

class CTraceConnectionList final : public IConnectionPoint {
public:
    explicit CTraceConnectionList(IConnectionPointContainer& container) : m_container(container) {}

    // Raises NewTraceLine toward every sink; the first failure, or S_OK.
    HRESULT Fire_NewTraceLine(const BSTR& application, const BSTR& line, LONG type);

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override { return m_container.AddRef(); }
    ULONG Release() override { return m_container.Release(); }
    HRESULT GetConnectionInterface(IID* iid) override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) override;
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override;
    HRESULT Unadvise(DWORD cookie) override;
    HRESULT EnumConnections(IEnumConnections** connections) override;

private:
    std::size_t placeCount() const;
    com::ComPtr<IDispatch> sinkAt(std::size_t place) const;
    void dropIfStill(std::size_t place, IDispatch* sink);
    void dropIfGone(std::size_t place);

    IConnectionPointContainer& m_container;
    mutable std::mutex m_mutex;
    std::vector<com::ComPtr<IDispatch>> m_places;
    // Expires with the list: a trace window's process that ends afterwards finds nothing to drop.
    std::shared_ptr<void> m_alive = std::make_shared<char>();
};

} // namespace torvotrace
