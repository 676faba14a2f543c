/*
 * Carries Advise and Unadvise to the remote object as calls of one argument each, the cookie from
 * the first being what the second sends back. The other members clear their output and answer
 * E_NOTIMPL without a call.
 */
#include "Platform/Com/local/ConnectionPointProxy.h"

#include "Platform/Com/local/RemoteObject.h"

namespace com {

HRESULT ConnectionPointProxy::GetConnectionInterface(IID* iid)
{
    if (iid)
        *iid = IID_NULL;
    return E_NOTIMPL;
}

HRESULT ConnectionPointProxy::GetConnectionPointContainer(IConnectionPointContainer** container)
{
    if (container)
        *container = nullptr;
    return E_NOTIMPL;
}

HRESULT ConnectionPointProxy::Advise(IUnknown* sink, DWORD* cookie)
{
    if (!cookie)
        return E_POINTER;
    *cookie = 0;
    VARIANT argument(sink);
    const DISPPARAMS parameters{&argument, nullptr, 1, 0};
    // A reply value of a type other than VT_I4 leaves the cookie 0.
    const CallReply reply = RemoteObject::of(generic()).call(CallOperation::advise, IID_NULL, 0, 0, &parameters);
    *cookie = static_cast<DWORD>(reply.value.vt() == VT_I4 ? reply.value.lVal() : 0);
    return reply.result;
}

HRESULT ConnectionPointProxy::Unadvise(DWORD cookie)
{
    // The bits are kept, matching the cast in Advise: 0xFFFFFFFF travels as -1.
    VARIANT argument(static_cast<LONG>(cookie));
    const DISPPARAMS parameters{&argument, nullptr, 1, 0};
    return RemoteObject::of(generic()).call(CallOperation::unadvise, IID_NULL, 0, 0, &parameters).result;
}

HRESULT ConnectionPointProxy::EnumConnections(IEnumConnections** connections)
{
    if (connections)
        *connections = nullptr;
    return E_NOTIMPL;
}

} // namespace com
