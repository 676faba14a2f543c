#pragma once
// Raises an event on one sink so that a stopped or stuck sink cannot stall its source for long: a sink in
// another process is sent the event for as long as it keeps reading it (a sink that reads next to nothing for
// the event time-out loses its connection, FrameDeadline), then its answer is awaited for at most the event
// time-out (RPC_E_TIMEOUT after it); a sink in this process is invoked directly. A responsive sink hears the
// event during the call that raised it.

#include "Platform/Com/ComPtr.h"
#include "Platform/Com/Dispatch.h"
#include "Platform/Com/local/CallReply.h"
#include "Platform/Com/local/ChannelLimits.h"

#include <chrono>

namespace com {

class EventCall {
public:
    // within: the wait for the answer of a sink in another process, once the event is sent.
    static HRESULT invoke(IDispatch* sink, DISPID dispid, DISPPARAMS& parameters,
                          std::chrono::milliseconds within = ChannelLimits::eventTimeout());

    // Whether the sink in another process is asked for its answer. One that is not runs the event in its turn
    // all the same and sends nothing back: neither side wakes for an answer nobody reads.
    enum class Answer { wanted, unwanted };

    // Sends the event to a sink in another process, or invokes a sink in this one.
    EventCall(IDispatch* sink, DISPID dispid, DISPPARAMS& parameters, Answer answer = Answer::wanted);
    // Whether an event raised on sink travels to another process (and may wait for its socket).
    static bool reachesAnotherProcess(IDispatch* sink);
    // The sink's answer, awaited until the deadline at most; called once (or leaveUnanswered). For an event
    // sent Answer::unwanted, what leaveUnanswered gives, at once.
    HRESULT wait(std::chrono::steady_clock::time_point deadline);
    // Goes on without the answer of a sink in another process, which is dropped when it comes (a sink asked for
    // none sends none): for a source that learns how the sink keeps up from a later event's answer (the sink
    // serves its events in order), so that a stream of events does not cost a wait for each. S_OK once sent (or
    // the answer, when it is there already), RPC_E_DISCONNECTED when the sink has gone; a sink of this process
    // has answered already.
    HRESULT leaveUnanswered();

private:
    ComPtr<IDispatch> m_proxy;
    PendingCall m_pending;
    HRESULT m_result = S_OK;
};

} // namespace com
