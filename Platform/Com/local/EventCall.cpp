#include "Platform/Com/local/EventCall.h"

#include "Platform/Com/ComPtr.h"
#include "Platform/Com/local/RemoteObject.h"

namespace com {

HRESULT EventCall::invoke(IDispatch* sink, DISPID dispid, DISPPARAMS& parameters, std::chrono::milliseconds within)
{
    if (!sink)
        return E_POINTER;
    ComPtr<IUnknown> proxy;
    if (SUCCEEDED(sink->QueryInterface(IID_IRemoteObject, proxy.putVoid())) && proxy)
        return RemoteObject::of(static_cast<IDispatch*>(proxy.get()))
            .callWithin(within, CallOperation::invoke, IID_NULL, dispid, DISPATCH_METHOD,
                        &parameters)
            .result;
    VARIANT result;
    return sink->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &result, nullptr,
                        nullptr);
}

} // namespace com
