/*
 * Raises an event by one of two routes, chosen in the constructor. A sink that answers for
 * IID_IRemoteObject gets a call begun on its proxy, and wait or leaveUnanswered finishes it later.
 * Otherwise m_proxy stays null and m_result already holds the outcome, which both return at once.
 */
#include "Platform/Com/local/EventCall.h"

#include "Platform/Com/local/RemoteObject.h"

#include <algorithm>

namespace com {

namespace {

ComPtr<IDispatch> proxyOf(IDispatch* sink)
{
    ComPtr<IUnknown> proxy;
    if (!sink || FAILED(sink->QueryInterface(IID_IRemoteObject, proxy.putVoid())) || !proxy)
        return nullptr;
    // The downcast holds only while whatever answers for IID_IRemoteObject hands out a pointer
    // that is also its IDispatch.
    return ComPtr<IDispatch>(static_cast<IDispatch*>(proxy.get()));
}

} // namespace

HRESULT EventCall::invoke(IDispatch* sink, DISPID dispid, DISPPARAMS& parameters, std::chrono::milliseconds within)
{
    EventCall call(sink, dispid, parameters);
    return call.wait(std::chrono::steady_clock::now() + within);
}

bool EventCall::reachesAnotherProcess(IDispatch* sink)
{
    return static_cast<bool>(proxyOf(sink));
}

EventCall::EventCall(IDispatch* sink, DISPID dispid, DISPPARAMS& parameters, Answer answer)
{
    if (!sink) {
        m_result = E_POINTER;
        return;
    }
    if (ComPtr<IDispatch> proxy = proxyOf(sink)) {
        m_proxy = std::move(proxy);
        // With DISPATCH_METHOD as 1, an unwanted answer gives flags 0x8001.
        const WORD flags = answer == Answer::wanted ? DISPATCH_METHOD : DISPATCH_METHOD | callWithoutReply;
        m_pending = RemoteObject::of(m_proxy.get())
                        .beginCall(CallOperation::invoke, IID_NULL, dispid, flags, &parameters,
                                   ChannelLimits::eventTimeout());
        return;
    }
    VARIANT result;
    m_result = sink->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &result, nullptr,
                            nullptr);
}

HRESULT EventCall::wait(std::chrono::steady_clock::time_point deadline)
{
    if (!m_proxy)
        return m_result;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // A deadline already past, say by 30 ms, gives left = -30, which is raised to 0.
    return RemoteObject::of(m_proxy.get()).finishCall(m_pending, std::max(left, std::chrono::milliseconds(0))).result;
}

HRESULT EventCall::leaveUnanswered()
{
    if (!m_proxy)
        return m_result;
    const HRESULT answer = RemoteObject::of(m_proxy.get()).finishCall(m_pending, std::chrono::milliseconds(0)).result;
    // With no time to wait, a time-out only means that the answer is not in yet, so it counts as
    // success.
    return answer == RPC_E_TIMEOUT ? S_OK : answer;
}

} // namespace com
