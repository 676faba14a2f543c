/*
 * Keeps the sinks advised for one outgoing interface and delivers events to them. Advise stores
 * the pointer the sink gives for that interface under a new cookie, fire walks a copy of the
 * cookies, and Unadvise removes an entry. The mutex guards the list and the cookie counter, and is
 * released before an event is delivered, so a sink may call Advise or Unadvise from its handler
 * without blocking on it.
 */
#include "Platform/Com/ConnectionPointImpl.h"

#include "Platform/Com/Variant.h"
#include "Platform/Com/local/SinkWatch.h"

#include <algorithm>

namespace com {

ConnectionPointImpl::ConnectionPointImpl(IConnectionPointContainer& container, REFIID iid)
    : m_container(container), m_iid(iid)
{
}

std::size_t ConnectionPointImpl::sinkCount() const
{
    std::lock_guard lock(m_mutex);
    return m_connections.size();
}

std::vector<DWORD> ConnectionPointImpl::advisedCookies() const
{
    std::lock_guard lock(m_mutex);
    std::vector<DWORD> cookies;
    for (const Connection& connection : m_connections)
        cookies.push_back(connection.cookie);
    return cookies;
}

// The returned pointer takes its reference while the lock is still held, so an Unadvise on another
// thread cannot destroy the sink before the caller uses it.
ComPtr<IUnknown> ConnectionPointImpl::sinkFor(DWORD cookie) const
{
    std::lock_guard lock(m_mutex);
    for (const Connection& connection : m_connections) {
        if (connection.cookie == cookie)
            return connection.sink;
    }
    return nullptr;
}

HRESULT ConnectionPointImpl::fire(const std::function<HRESULT(IUnknown* sink)>& deliver, FiringPolicy policy)
{
    // Copies cookies, not sinks, so that removals during delivery are noticed. With 1, 2 and 3
    // advised, if sink 1 unadvises 2 and advises 4, then only 1 and 3 are called.
    const std::vector<DWORD> cookies = advisedCookies();
    if (cookies.empty())
        return S_OK;
    // Holds the source while its sinks run: a sink may let go of the last other reference to it.
    ComPtr<IConnectionPointContainer> source(&m_container);
    HRESULT firstFailure = S_OK;
    for (DWORD cookie : cookies) {
        const ComPtr<IUnknown> sink = sinkFor(cookie);
        if (!sink)
            continue;
        const HRESULT hr = deliver(sink.get());
        // Only the first failure is kept: S_OK, E_FAIL, E_POINTER under continuePastFailures calls
        // all three sinks and returns E_FAIL. Success codes other than S_OK are dropped.
        if (FAILED(hr) && SUCCEEDED(firstFailure))
            firstFailure = hr;
        if (FAILED(hr) && policy == FiringPolicy::stopAtFirstFailure)
            break;
    }
    return firstFailure;
}

HRESULT ConnectionPointImpl::fireInvoke(DISPID dispid, DISPPARAMS& parameters, FiringPolicy policy)
{
    return fire(
        [&](IUnknown* sink) {
            // An event interface is a dispatch interface: the pointer the sink gave for it is an IDispatch.
            auto* dispatch = static_cast<IDispatch*>(sink);
            // Each sink gets a fresh result, which is discarded.
            VARIANT result;
            return dispatch->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &result,
                                    nullptr, nullptr);
        },
        policy);
}

HRESULT ConnectionPointImpl::QueryInterface(REFIID iid, void** result)
{
    if (!result)
        return E_POINTER;
    *result = nullptr;
    // The source's other interfaces are not answered here; a caller reaches them through
    // GetConnectionPointContainer.
    if (iid != IID_IUnknown && iid != IID_IConnectionPoint)
        return E_NOINTERFACE;
    *result = static_cast<IConnectionPoint*>(this);
    AddRef();
    return S_OK;
}

ULONG ConnectionPointImpl::AddRef() { return m_container.AddRef(); }

ULONG ConnectionPointImpl::Release() { return m_container.Release(); }

HRESULT ConnectionPointImpl::GetConnectionInterface(IID* iid)
{
    if (!iid)
        return E_POINTER;
    *iid = m_iid;
    return S_OK;
}

HRESULT ConnectionPointImpl::GetConnectionPointContainer(IConnectionPointContainer** container)
{
    if (!container)
        return E_POINTER;
    *container = &m_container;
    m_container.AddRef();
    return S_OK;
}

HRESULT ConnectionPointImpl::Advise(IUnknown* sink, DWORD* cookie)
{
    if (!cookie)
        return E_POINTER;
    *cookie = 0;
    if (!sink)
        return E_POINTER;
    ComPtr<IUnknown> outgoing;
    if (FAILED(sink->QueryInterface(m_iid, outgoing.putVoid())) || !outgoing)
        return CONNECT_E_CANNOTCONNECT;
    {
        std::lock_guard lock(m_mutex);
        *cookie = m_nextCookie++;
        m_connections.push_back({*cookie, outgoing});
    }
    // Registered after the lock is released, because the callback runs Unadvise, which takes the
    // same mutex. If the sink was unadvised earlier, the callback finds no such cookie and changes
    // nothing.
    SinkWatch::dropWhenGone(outgoing.get(), m_alive, [this, advised = *cookie] { Unadvise(advised); });
    return S_OK;
}

HRESULT ConnectionPointImpl::Unadvise(DWORD cookie)
{
    ComPtr<IUnknown> released;
    {
        std::lock_guard lock(m_mutex);
        const auto found = std::find_if(m_connections.begin(), m_connections.end(),
                                        [cookie](const Connection& connection) { return connection.cookie == cookie; });
        if (found == m_connections.end())
            return CONNECT_E_NOCONNECTION;
        // Moving the pointer out leaves erase no reference to release while the lock is held.
        released = std::move(found->sink);
        m_connections.erase(found);
    }
    // The sink is let go outside the lock: its destructor may call back into this source.
    return S_OK;
}

HRESULT ConnectionPointImpl::EnumConnections(IEnumConnections** connections)
{
    if (connections)
        *connections = nullptr;
    return E_NOTIMPL;
}

} // namespace com
