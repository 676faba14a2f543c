#pragma once
// Raises an event on one sink so that a stopped or stuck sink cannot stall its source for long: a sink in
// another process is waited for at most the event time-out (RPC_E_TIMEOUT after it; the source should then
// drop the sink), a sink in this process is invoked directly. The reply is still awaited, so a responsive
// sink hears the event during the call that raised it, in the order of its source's sinks.
//
// A source with several sinks raises the event on all of them before it waits for any (one EventCall each,
// then wait on each with one deadline): the sinks hear it at once, and a stopped sink spends only its own
// wait, never another sink's.

#include "Platform/Com/ComPtr.h"
#include "Platform/Com/Dispatch.h"
#include "Platform/Com/local/CallReply.h"
#include "Platform/Com/local/ChannelLimits.h"

#include <chrono>
#include <optional>

namespace com {

class EventCall {
public:
    // within: the wait for a sink in another process, for a source that shares one bound among its sinks.
    static HRESULT invoke(IDispatch* sink, DISPID dispid, DISPPARAMS& parameters,
                          std::chrono::milliseconds within = ChannelLimits::eventTimeout);

    // Sends the event to a sink in another process, or invokes a sink in this one. sendBy bounds the sending
    // too, for a source whose shared bound must hold however full a sink's socket is; a sink whose event is cut
    // by it loses its connection.
    EventCall(IDispatch* sink, DISPID dispid, DISPPARAMS& parameters,
              std::optional<std::chrono::steady_clock::time_point> sendBy = std::nullopt);
    // Whether an event raised on sink travels to another process (and may wait for its socket).
    static bool reachesAnotherProcess(IDispatch* sink);
    // The sink's answer, awaited until the deadline at most; called once.
    HRESULT wait(std::chrono::steady_clock::time_point deadline);

private:
    ComPtr<IDispatch> m_proxy;
    PendingCall m_pending;
    HRESULT m_result = S_OK;
};

} // namespace com
