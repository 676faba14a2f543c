#include "Components/Trace/TorvoTrace/CTraceConnectionList.h"

#include "Components/Trace/TorvoTrace/TorvoTraceInterfaces.h"
#include "Platform/Com/Variant.h"
#include "Platform/Com/local/EventCall.h"
#include "Platform/Com/local/SinkWatch.h"

#include <algorithm>

namespace torvotrace {

std::size_t CTraceConnectionList::placeCount() const
{
    std::lock_guard lock(m_mutex);
    return m_places.size();
}

com::ComPtr<IDispatch> CTraceConnectionList::sinkAt(std::size_t place) const
{
    std::lock_guard lock(m_mutex);
    return place < m_places.size() ? m_places[place] : nullptr;
}

void CTraceConnectionList::dropIfStill(std::size_t place, IDispatch* sink)
{
    com::ComPtr<IDispatch> dropped;
    std::lock_guard lock(m_mutex);
    if (place < m_places.size() && m_places[place].get() == sink)
        dropped = std::move(m_places[place]);
}

// The place may hold another sink by now: only one whose process is gone is dropped.
void CTraceConnectionList::dropIfGone(std::size_t place)
{
    com::ComPtr<IDispatch> dropped;
    std::lock_guard lock(m_mutex);
    if (place < m_places.size() && com::SinkWatch::isGone(m_places[place].get()))
        dropped = std::move(m_places[place]);
}

HRESULT CTraceConnectionList::Fire_NewTraceLine(const BSTR& application, const BSTR& line, LONG type)
{
    // Holds the trace object while its sinks run: a sink may let go of the last other reference to it.
    com::ComPtr<IConnectionPointContainer> source(&m_container);
    HRESULT firstFailure = S_OK;
    // The length is read at every step: sinks may connect or disconnect during delivery.
    for (std::size_t place = 0; place < placeCount(); ++place) {
        const com::ComPtr<IDispatch> sink = sinkAt(place);
        if (!sink)
            continue;
        VARIANT arguments[] = {VARIANT(type), VARIANT(line), VARIANT(application)};
        DISPPARAMS parameters{arguments, nullptr, 3, 0};
        // A trace window in another process is waited for a short bound only, and dropped when it does not
        // answer within it, so a stopped window cannot stall every process that traces.
        const HRESULT hr = com::EventCall::invoke(sink.get(), TorvoTrace::DISPID_NewTraceLine, parameters);
        if (hr == RPC_E_DISCONNECTED || hr == RPC_E_TIMEOUT)
            dropIfStill(place, sink.get());
        if (FAILED(hr) && SUCCEEDED(firstFailure))
            firstFailure = hr;
    }
    return firstFailure;
}

HRESULT CTraceConnectionList::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IConnectionPoint)
        return E_NOINTERFACE;
    *object = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
}

HRESULT CTraceConnectionList::GetConnectionInterface(IID* iid)
{
    if (!iid)
        return E_POINTER;
    *iid = TorvoTrace::IID__ITraceEvents;
    return S_OK;
}

HRESULT CTraceConnectionList::GetConnectionPointContainer(IConnectionPointContainer** container)
{
    if (!container)
        return E_POINTER;
    *container = &m_container;
    m_container.AddRef();
    return S_OK;
}

HRESULT CTraceConnectionList::Advise(IUnknown* sink, DWORD* cookie)
{
    if (!cookie)
        return E_POINTER;
    *cookie = 0;
    if (!sink)
        return E_POINTER;
    com::ComPtr<IDispatch> events;
    if (FAILED(sink->QueryInterface(TorvoTrace::IID__ITraceEvents, events.putVoid())) || !events)
        return CONNECT_E_CANNOTCONNECT;
    std::lock_guard lock(m_mutex);
    auto place = std::find_if(m_places.begin(), m_places.end(), [](const auto& taken) { return !taken; });
    if (place == m_places.end()) {
        const std::size_t used = m_places.size();
        m_places.resize(used == 0 ? 1 : used == 1 ? 4 : used * 2);
        place = m_places.begin() + static_cast<std::ptrdiff_t>(used);
    }
    *place = events;
    *cookie = static_cast<DWORD>(place - m_places.begin()) + 1;
    const std::size_t taken = *cookie - 1;
    com::SinkWatch::dropWhenGone(events.get(), m_alive, [this, taken] { dropIfGone(taken); });
    return S_OK;
}

HRESULT CTraceConnectionList::Unadvise(DWORD cookie)
{
    com::ComPtr<IDispatch> released;
    std::lock_guard lock(m_mutex);
    if (cookie == 0 || cookie > m_places.size() || !m_places[cookie - 1])
        return CONNECT_E_NOCONNECTION;
    // The sink is let go after the lock: its release may call back into the trace object.
    released = std::move(m_places[cookie - 1]);
    return S_OK;
}

HRESULT CTraceConnectionList::EnumConnections(IEnumConnections** connections)
{
    if (connections)
        *connections = nullptr;
    return E_NOTIMPL;
}

} // namespace torvotrace
