#pragma once
// Raises an event on one sink so that a stopped or stuck sink cannot stall its source for long: a sink in
// another process is waited for at most the event time-out (RPC_E_TIMEOUT after it; the source should then
// drop the sink), a sink in this process is invoked directly. The reply is still awaited, so a responsive
// sink hears the event during the call that raised it, in the order of its source's sinks.

#include "Platform/Com/Dispatch.h"
#include "Platform/Com/local/ChannelLimits.h"

#include <chrono>

namespace com {

class EventCall {
public:
    // within: the wait for a sink in another process, for a source that shares one bound among its sinks.
    static HRESULT invoke(IDispatch* sink, DISPID dispid, DISPPARAMS& parameters,
                          std::chrono::milliseconds within = ChannelLimits::eventTimeout);
};

} // namespace com
