#include "Components/Trace/TorvoTrace/CTraceConnectionList.h"

#include "Components/Trace/TorvoTrace/TorvoTraceInterfaces.h"
#include "Platform/Com/local/CallContext.h"
#include "Platform/Com/local/Connection.h"
#include "Platform/Com/local/EventCall.h"
#include "Platform/Com/local/RemoteObject.h"
#include "Platform/Com/local/SinkWatch.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace torvotrace {

namespace {

// The connection by which a sink in another process is reached; none for a sink of this process.
const com::Connection* connectionOf(IDispatch* sink)
{
    com::ComPtr<IUnknown> proxy;
    if (FAILED(sink->QueryInterface(com::IID_IRemoteObject, proxy.putVoid())) || !proxy)
        return nullptr;
    return com::RemoteObject::of(static_cast<IDispatch*>(proxy.get())).connection();
}

} // namespace

// A sink of this process is placed as the server's own.
CTraceConnectionList::Place CTraceConnectionList::placeFor(com::ComPtr<IDispatch> sink)
{
    const com::Connection* connection = connectionOf(sink.get());
    return {.sink = std::move(sink),
            .connection = connection,
            .process = connection ? connection->peerProcess() : ::getpid(),
            .sender = nullptr};
}

CTraceConnectionList::~CTraceConnectionList()
{
    for (const Place& place : m_places) {
        if (place.sender)
            place.sender->stop();
    }
}

std::size_t CTraceConnectionList::placeCount() const
{
    std::lock_guard lock(m_mutex);
    return m_places.size();
}

CTraceConnectionList::Place CTraceConnectionList::placeAt(std::size_t place) const
{
    std::lock_guard lock(m_mutex);
    return place < m_places.size() ? m_places[place] : Place{};
}

com::ComPtr<IDispatch> CTraceConnectionList::empty(std::size_t place, Leaving leaving)
{
    Place emptied = std::exchange(m_places[place], Place{});
    com::ComPtr<IDispatch> sink = std::move(emptied.sink);
    if (emptied.sender) {
        if (leaving == Leaving::displaced)
            emptied.sender->displace();
        else
            emptied.sender->stop();
        m_stoppedSenders.push_back(std::move(emptied));
    }
    return sink;
}

void CTraceConnectionList::dropIfStill(std::size_t place, IDispatch* sink)
{
    com::ComPtr<IDispatch> dropped;
    std::lock_guard lock(m_mutex);
    if (place < m_places.size() && m_places[place].sink.get() == sink)
        dropped = empty(place);
}

// The place may hold another sink by now: only one whose process is gone is dropped.
void CTraceConnectionList::dropIfGone(std::size_t place)
{
    com::ComPtr<IDispatch> dropped;
    std::lock_guard lock(m_mutex);
    if (place < m_places.size() && com::SinkWatch::isGone(m_places[place].sink.get()))
        dropped = empty(place);
}

void CTraceConnectionList::destroyEndedSenders()
{
    std::vector<Place> ended;
    std::lock_guard lock(m_mutex);
    const auto firstEnded = std::partition(m_stoppedSenders.begin(), m_stoppedSenders.end(),
                                           [](const Place& stopped) { return !stopped.sender->hasEnded(); });
    ended.assign(std::make_move_iterator(firstEnded), std::make_move_iterator(m_stoppedSenders.end()));
    m_stoppedSenders.erase(firstEnded, m_stoppedSenders.end());
}

std::vector<CTraceWindowShares::Window> CTraceConnectionList::windowsServed() const
{
    std::vector<CTraceWindowShares::Window> windows;
    for (const Place& stopped : m_stoppedSenders)
        windows.push_back({stopped.connection, stopped.process, std::nullopt, std::nullopt});
    const bool everyPlaceTaken =
        std::count_if(m_places.begin(), m_places.end(), [](const Place& place) { return place.sink != nullptr; }) >=
        static_cast<std::ptrdiff_t>(CTraceWindowShares::maximumWindows);
    std::map<const com::Connection*, bool> stoppedReading;
    for (std::size_t place = 0; place < m_places.size(); ++place) {
        const Place& taken = m_places[place];
        if (!taken.sink)
            continue;
        bool stoppedTaking = false;
        if (everyPlaceTaken && taken.connection) {
            const auto [known, added] = stoppedReading.try_emplace(taken.connection, false);
            if (added)
                known->second = taken.connection->peerHasStoppedReading();
            stoppedTaking = known->second;
        }
        windows.push_back({taken.connection, taken.process, place,
                           taken.sender ? taken.sender->takingSince() : std::nullopt, stoppedTaking});
    }
    return windows;
}

CTraceWindowShares::Room CTraceConnectionList::roomFor(const Place& added) const
{
    return CTraceWindowShares::roomFor(windowsServed(), added.connection, added.process, ::getpid());
}

HRESULT CTraceConnectionList::Fire_NewTraceLine(const BSTR& application, const BSTR& line, LONG type)
{
    // Holds the trace object while its sinks run: a sink may let go of the last other reference to it.
    com::ComPtr<IConnectionPointContainer> source(&m_container);
    destroyEndedSenders();
    const CTraceLine traced{application, line, type};
    // The one copy that every window's queue shares, made for the first of them; each window charges it to its
    // own share, so a window without room loses it alone.
    std::shared_ptr<const CTraceLine> queued;
    HRESULT firstFailure = S_OK;
    // The length is read at every step: sinks may connect or disconnect during delivery.
    for (std::size_t place = 0; place < placeCount(); ++place) {
        const Place taken = placeAt(place);
        if (taken.sender && taken.sender->hasEnded()) {
            dropIfStill(place, taken.sink.get());
        } else if (taken.sender) {
            if (!queued)
                queued = std::make_shared<const CTraceLine>(traced);
            taken.sender->post(queued);
        } else if (taken.sink) {
            const HRESULT hr = traced.raiseOn(*taken.sink, traced.text).wait(std::chrono::steady_clock::now());
            if (hr == RPC_E_DISCONNECTED)
                dropIfStill(place, taken.sink.get());
            if (FAILED(hr) && SUCCEEDED(firstFailure))
                firstFailure = hr;
        }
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
    Place added = placeFor(events);
    destroyEndedSenders();
    // Let go of after the lock, as in Unadvise.
    com::ComPtr<IDispatch> displaced;
    std::lock_guard lock(m_mutex);
    const CTraceWindowShares::Room room = roomFor(added);
    if (!room.found)
        return CONNECT_E_ADVISELIMIT;
    try {
        if (added.connection)
            added.sender = std::make_shared<CTraceWindowSender>(events, m_budget);
    } catch (const std::system_error&) {
        return CONNECT_E_ADVISELIMIT;
    }
    if (room.taken)
        displaced = empty(*room.taken, Leaving::displaced);
    auto place = std::find_if(m_places.begin(), m_places.end(), [](const Place& taken) { return !taken.sink; });
    if (place == m_places.end()) {
        const std::size_t used = m_places.size();
        m_places.resize(used == 0 ? 1 : used == 1 ? 4 : used * 2);
        place = m_places.begin() + static_cast<std::ptrdiff_t>(used);
    }
    *place = std::move(added);
    *cookie = static_cast<DWORD>(place - m_places.begin()) + 1;
    const std::size_t taken = *cookie - 1;
    com::SinkWatch::dropWhenGone(events.get(), m_alive, [this, taken] { dropIfGone(taken); });
    return S_OK;
}

// Cookies are places, and a place is taken again once emptied: a window's process that unadvises its cookie after
// the window was displaced would let another's window go but for the caller's connection.
HRESULT CTraceConnectionList::Unadvise(DWORD cookie)
{
    com::ComPtr<IDispatch> released;
    std::lock_guard lock(m_mutex);
    if (cookie == 0 || cookie > m_places.size() || !m_places[cookie - 1].sink ||
        m_places[cookie - 1].connection != com::CallContext::connection())
        return CONNECT_E_NOCONNECTION;
    // The sink is let go after the lock: its release may call back into the trace object.
    released = empty(cookie - 1);
    return S_OK;
}

HRESULT CTraceConnectionList::EnumConnections(IEnumConnections** connections)
{
    if (connections)
        *connections = nullptr;
    return E_NOTIMPL;
}

} // namespace torvotrace
