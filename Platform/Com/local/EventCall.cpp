#include "Platform/Com/local/EventCall.h"

#include "Platform/Com/local/RemoteObject.h"

#include <algorithm>

namespace com {

HRESULT EventCall::invoke(IDispatch* sink, DISPID dispid, DISPPARAMS& parameters, std::chrono::milliseconds within)
{
    const auto deadline = std::chrono::steady_clock::now() + within;
    return EventCall(sink, dispid, parameters).wait(deadline);
}

EventCall::EventCall(IDispatch* sink, DISPID dispid, DISPPARAMS& parameters)
{
    if (!sink) {
        m_result = E_POINTER;
        return;
    }
    ComPtr<IUnknown> proxy;
    if (SUCCEEDED(sink->QueryInterface(IID_IRemoteObject, proxy.putVoid())) && proxy) {
        m_proxy = static_cast<IDispatch*>(proxy.get());
        m_pending = RemoteObject::of(m_proxy.get())
                        .beginCall(CallOperation::invoke, IID_NULL, dispid, DISPATCH_METHOD, &parameters);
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
    return RemoteObject::of(m_proxy.get()).finishCall(m_pending, std::max(left, std::chrono::milliseconds(0))).result;
}

} // namespace com
