#include "Components/Trace/TorvoTrace/CTraceConnectionList.h"

#include "Components/Trace/TorvoTrace/TorvoTraceInterfaces.h"
#include "Platform/Com/Variant.h"
#include "Platform/Com/local/ChannelLimits.h"
#include "Platform/Com/local/EventCall.h"
#include "Platform/Com/local/SinkWatch.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <utility>

namespace torvotrace {

namespace {

std::atomic<std::chrono::milliseconds::rep> firstRest{com::ChannelLimits::eventTimeout.count()};
constexpr std::chrono::milliseconds longestRest{60000};

// Each time-out in a row doubles the rest, up to a minute.
std::chrono::milliseconds restAfter(int timeoutsInRow)
{
    const std::chrono::milliseconds first(firstRest.load());
    std::chrono::milliseconds rest = first;
    for (int timeout = 1; timeout < timeoutsInRow && rest < longestRest; ++timeout)
        rest *= 2;
    return std::min(rest, std::max(longestRest, first));
}

} // namespace

void CTraceConnectionList::setFirstRest(std::chrono::milliseconds rest)
{
    firstRest = rest.count();
}

std::size_t CTraceConnectionList::placeCount() const
{
    std::lock_guard lock(m_mutex);
    return m_places.size();
}

com::ComPtr<IDispatch> CTraceConnectionList::sinkAt(std::size_t place) const
{
    std::lock_guard lock(m_mutex);
    return place < m_places.size() ? m_places[place].sink : nullptr;
}

void CTraceConnectionList::dropIfStill(std::size_t place, IDispatch* sink)
{
    com::ComPtr<IDispatch> dropped;
    std::lock_guard lock(m_mutex);
    if (place < m_places.size() && m_places[place].sink.get() == sink)
        dropped = std::exchange(m_places[place], Place{}).sink;
}

// The place may hold another sink by now: only one whose process is gone is dropped.
void CTraceConnectionList::dropIfGone(std::size_t place)
{
    com::ComPtr<IDispatch> dropped;
    std::lock_guard lock(m_mutex);
    if (place < m_places.size() && com::SinkWatch::isGone(m_places[place].sink.get()))
        dropped = std::exchange(m_places[place], Place{}).sink;
}

bool CTraceConnectionList::skipsWhileResting(std::size_t place, IDispatch* sink)
{
    std::lock_guard lock(m_mutex);
    if (place >= m_places.size() || m_places[place].sink.get() != sink || m_places[place].skipped == 0)
        return false;
    Place& slow = m_places[place];
    if (std::chrono::steady_clock::now() - slow.lastTimeout >= restAfter(slow.timeoutsInRow))
        return false;
    ++slow.skipped;
    return true;
}

std::size_t CTraceConnectionList::skippedBy(std::size_t place) const
{
    std::lock_guard lock(m_mutex);
    return place < m_places.size() ? m_places[place].skipped : 0;
}

void CTraceConnectionList::delivered(std::size_t place, IDispatch* sink)
{
    std::lock_guard lock(m_mutex);
    if (place < m_places.size() && m_places[place].sink.get() == sink) {
        m_places[place].skipped = 0;
        m_places[place].timeoutsInRow = 0;
    }
}

// The line that timed out counts as skipped.
void CTraceConnectionList::timedOut(std::size_t place, IDispatch* sink)
{
    std::lock_guard lock(m_mutex);
    if (place >= m_places.size() || m_places[place].sink.get() != sink)
        return;
    Place& slow = m_places[place];
    ++slow.skipped;
    ++slow.timeoutsInRow;
    slow.lastTimeout = std::chrono::steady_clock::now();
}

// Counted without a rest: the line's time was spent on other sinks.
void CTraceConnectionList::missed(std::size_t place, IDispatch* sink)
{
    std::lock_guard lock(m_mutex);
    if (place < m_places.size() && m_places[place].sink.get() == sink)
        ++m_places[place].skipped;
}

HRESULT CTraceConnectionList::Fire_NewTraceLine(const BSTR& application, const BSTR& line, LONG type)
{
    const auto deadline = std::chrono::steady_clock::now() + com::ChannelLimits::eventTimeout;
    // Holds the trace object while its sinks run: a sink may let go of the last other reference to it.
    com::ComPtr<IConnectionPointContainer> source(&m_container);
    std::vector<Delivery> deliveries;
    // The length is read at every step: sinks may connect or disconnect during delivery.
    for (std::size_t place = 0; place < placeCount(); ++place) {
        com::ComPtr<IDispatch> sink = sinkAt(place);
        if (sink && !skipsWhileResting(place, sink.get()))
            deliveries.push_back({place, std::move(sink), std::nullopt, std::nullopt});
    }
    raise(deliveries, application, line, type, deadline);
    HRESULT firstFailure = S_OK;
    for (Delivery& delivery : deliveries) {
        if (!delivery.line)
            continue;
        const HRESULT noticed = delivery.notice ? delivery.notice->wait(deadline) : S_OK;
        if (delivery.notice && SUCCEEDED(noticed))
            delivered(delivery.place, delivery.sink.get());
        const HRESULT heard = delivery.line->wait(deadline);
        const HRESULT hr = FAILED(noticed) ? noticed : heard;
        if (hr == RPC_E_DISCONNECTED)
            dropIfStill(delivery.place, delivery.sink.get());
        else if (hr == RPC_E_TIMEOUT)
            timedOut(delivery.place, delivery.sink.get());
        else if (SUCCEEDED(hr))
            delivered(delivery.place, delivery.sink.get());
        if (FAILED(hr) && SUCCEEDED(firstFailure))
            firstFailure = hr;
    }
    return firstFailure;
}

// Sinks in other processes are sent to at once, each from a thread of its own when there are several: a window
// whose socket stays full then holds no other window's line, only its own, until the deadline cuts it off. A
// sink of this process is invoked on this thread, as it expects.
void CTraceConnectionList::raise(std::vector<Delivery>& deliveries, const BSTR& application, const BSTR& line,
                                 LONG type, Deadline deadline)
{
    const auto remote = std::count_if(deliveries.begin(), deliveries.end(), [](const Delivery& delivery) {
        return com::EventCall::reachesAnotherProcess(delivery.sink.get());
    });
    std::vector<std::jthread> senders;
    for (Delivery& delivery : deliveries) {
        if (remote > 1 && com::EventCall::reachesAnotherProcess(delivery.sink.get()))
            senders.emplace_back([&, target = &delivery] { raiseOn(*target, application, line, type, deadline); });
        else if (std::chrono::steady_clock::now() < deadline)
            raiseOn(delivery, application, line, type, deadline);
        else
            missed(delivery.place, delivery.sink.get());
    }
}

void CTraceConnectionList::raiseOn(Delivery& delivery, const BSTR& application, const BSTR& line, LONG type,
                                   Deadline deadline)
{
    if (const std::size_t skipped = skippedBy(delivery.place); skipped > 0)
        delivery.notice = deliver(*delivery.sink, application,
                                  BSTR::fromUtf8(std::to_string(skipped) + " lines skipped"), type, deadline);
    delivery.line = deliver(*delivery.sink, application, line, type, deadline);
}

com::EventCall CTraceConnectionList::deliver(IDispatch& sink, const BSTR& application, const BSTR& line, LONG type,
                                             Deadline deadline)
{
    VARIANT arguments[] = {VARIANT(type), VARIANT(line), VARIANT(application)};
    DISPPARAMS parameters{arguments, nullptr, 3, 0};
    return com::EventCall(&sink, TorvoTrace::DISPID_NewTraceLine, parameters, deadline);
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
    auto place = std::find_if(m_places.begin(), m_places.end(), [](const Place& taken) { return !taken.sink; });
    if (place == m_places.end()) {
        const std::size_t used = m_places.size();
        m_places.resize(used == 0 ? 1 : used == 1 ? 4 : used * 2);
        place = m_places.begin() + static_cast<std::ptrdiff_t>(used);
    }
    *place = Place{.sink = events};
    *cookie = static_cast<DWORD>(place - m_places.begin()) + 1;
    const std::size_t taken = *cookie - 1;
    com::SinkWatch::dropWhenGone(events.get(), m_alive, [this, taken] { dropIfGone(taken); });
    return S_OK;
}

HRESULT CTraceConnectionList::Unadvise(DWORD cookie)
{
    com::ComPtr<IDispatch> released;
    std::lock_guard lock(m_mutex);
    if (cookie == 0 || cookie > m_places.size() || !m_places[cookie - 1].sink)
        return CONNECT_E_NOCONNECTION;
    // The sink is let go after the lock: its release may call back into the trace object.
    released = std::exchange(m_places[cookie - 1], Place{}).sink;
    return S_OK;
}

HRESULT CTraceConnectionList::EnumConnections(IEnumConnections** connections)
{
    if (connections)
        *connections = nullptr;
    return E_NOTIMPL;
}

} // namespace torvotrace
