#pragma once
// The connection point of _ITraceEvents: sinks in places numbered from 1, a new sink taking the first free
// place (the list grows to one place, then four, then doubles), the place number being the cookie. A window is
// unadvised only by a call on the connection it was advised by (none: of this process).
//
// A line goes to every sink in the order of places, and on past a sink that fails, so that one dead trace
// window does not silence the others; a sink whose process has gone is dropped from its place. A trace window in
// another process has a queue and a sender of its own for as long as it is connected (CTraceWindowSender): a
// line is queued for each such window and the caller goes on at once, whatever the windows do, so that the
// windows hear every line at the speed of one and a busy or stopped window costs the others nothing. A sink of
// this process is raised on directly, on the thread that traces.
//
// Windows are bounded as the server's slots are: so many on one connection, so many for one process, so many in
// all, and a newcomer of a process that holds fewer places may take the place of another's (CTraceWindowShares);
// Advise refuses a window beyond them with CONNECT_E_ADVISELIMIT. A window let go of counts until its sender has
// ended (it holds a thread till then).

#include "Components/Trace/TorvoTrace/CTraceQueueBudget.h"
#include "Components/Trace/TorvoTrace/CTraceWindowSender.h"
#include "Components/Trace/TorvoTrace/CTraceWindowShares.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Com/ConnectionPoint.h"
#include "Platform/Com/Dispatch.h"
#include "Platform/Com/local/Connection.h"

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace torvotrace {

class CTraceConnectionList final : public IConnectionPoint {
public:
    explicit CTraceConnectionList(IConnectionPointContainer& container) : m_container(container) {}
    ~CTraceConnectionList();
    CTraceConnectionList(const CTraceConnectionList&) = delete;
    CTraceConnectionList& operator=(const CTraceConnectionList&) = delete;

    // Raises NewTraceLine toward every sink; the first failure of a sink of this process, or S_OK (a window in
    // another process is only queued the line).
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
    struct Place {
        com::ComPtr<IDispatch> sink;
        // For a window in another process: the connection it is reached by, its process, and its sender.
        const com::Connection* connection = nullptr;
        pid_t process = 0;
        std::shared_ptr<CTraceWindowSender> sender;
    };

    static Place placeFor(com::ComPtr<IDispatch> sink);
    std::size_t placeCount() const;
    Place placeAt(std::size_t place) const;
    // How a window leaves its place: let go of, or displaced by a newcomer (it is told so after the lines it has
    // on their way).
    enum class Leaving { letGo, displaced };
    // Empties the place; called with the lock held. The sink is let go by the caller, after the lock.
    com::ComPtr<IDispatch> empty(std::size_t place, Leaving leaving = Leaving::letGo);
    void dropIfStill(std::size_t place, IDispatch* sink);
    void dropIfGone(std::size_t place);
    // Destroys the senders of emptied places whose threads have ended, so that no destruction waits for a window.
    void destroyEndedSenders();
    // Where one window more of the connection (none: of this process) and process goes; called with the lock held.
    CTraceWindowShares::Room roomFor(const Place& added) const;
    // The windows served and let go of, as the shares weigh them; whether their processes have stopped taking
    // lines is looked at only when every place is taken (it reads the system's record of each process).
    std::vector<CTraceWindowShares::Window> windowsServed() const;

    IConnectionPointContainer& m_container;
    mutable std::mutex m_mutex;
    std::vector<Place> m_places;
    // Emptied places of windows in other processes, their senders stopped, until their threads have ended.
    std::vector<Place> m_stoppedSenders;
    CTraceQueueBudget& m_budget = CTraceQueueBudget::forProcess();
    // Expires with the list: a trace window's process that ends afterwards finds nothing to drop.
    std::shared_ptr<void> m_alive = std::make_shared<char>();
};

} // namespace torvotrace
