#pragma once
// The connection point of _ITraceEvents: sinks in places numbered from 1, a new sink taking the first free
// place (the list grows to one place, then four, then doubles), the place number being the cookie.
//
// Delivery keeps the order of places and goes on past a sink that fails, so that one dead trace window does
// not silence the others; a sink whose process has gone is dropped from its place. A sink that does not answer
// within the event time-out (a busy or stopped trace window) is left out for a rest that doubles while it stays
// slow, so that it cannot stall every process that traces; the lines it missed are counted, and the next line
// it hears is preceded by "<n> lines skipped". A line is sent to every sink before any answer is awaited, and
// all the sinks of one line share that one time-out: sinks that newly stop answering cost a line its time-out
// once, not once each, and the sinks that answer hear every line whatever the others do. The time-out bounds the
// sending too: a window that has stopped reading cannot hold a line larger than its socket takes past it, and it
// loses its connection when it does (a line cut short leaves nothing that could carry the next).

#include "Platform/Com/ComPtr.h"
#include "Platform/Com/ConnectionPoint.h"
#include "Platform/Com/Dispatch.h"
#include "Platform/Com/local/EventCall.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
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

    // The first rest of a slow sink (the event time-out unless a test sets another).
    static void setFirstRest(std::chrono::milliseconds rest);

private:
    struct Place {
        com::ComPtr<IDispatch> sink;
        std::size_t skipped = 0;
        std::chrono::steady_clock::time_point lastTimeout{};
        int timeoutsInRow = 0;
    };

    // Counts the line as skipped and answers true while the sink at place rests.
    bool skipsWhileResting(std::size_t place, IDispatch* sink);
    std::size_t skippedBy(std::size_t place) const;
    void delivered(std::size_t place, IDispatch* sink);
    void timedOut(std::size_t place, IDispatch* sink);
    void missed(std::size_t place, IDispatch* sink);
    // A line raised on one sink, with the count of the lines it missed before it when there were any; no line
    // when the time-out passed before its turn.
    struct Delivery {
        std::size_t place;
        com::ComPtr<IDispatch> sink;
        std::optional<com::EventCall> notice;
        std::optional<com::EventCall> line;
    };
    using Deadline = std::chrono::steady_clock::time_point;

    void raise(std::vector<Delivery>& deliveries, const BSTR& application, const BSTR& line, LONG type,
               Deadline deadline);
    void raiseOn(Delivery& delivery, const BSTR& application, const BSTR& line, LONG type, Deadline deadline);
    static com::EventCall deliver(IDispatch& sink, const BSTR& application, const BSTR& line, LONG type,
                                  Deadline deadline);
    std::size_t placeCount() const;
    com::ComPtr<IDispatch> sinkAt(std::size_t place) const;
    void dropIfStill(std::size_t place, IDispatch* sink);
    void dropIfGone(std::size_t place);

    IConnectionPointContainer& m_container;
    mutable std::mutex m_mutex;
    std::vector<Place> m_places;
    // Expires with the list: a trace window's process that ends afterwards finds nothing to drop.
    std::shared_ptr<void> m_alive = std::make_shared<char>();
};

} // namespace torvotrace
