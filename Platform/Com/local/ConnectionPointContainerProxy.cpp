/*
 * Looks up a connection point by sending the wanted iid to the remote object in one call, while
 * enumeration is refused locally.
 */
#include "Platform/Com/local/ConnectionPointContainerProxy.h"

#include "Platform/Com/local/RemoteObject.h"

namespace com {

HRESULT ConnectionPointContainerProxy::EnumConnectionPoints(IEnumConnectionPoints** points)
{
    if (points)
        *points = nullptr;
    return E_NOTIMPL;
}

HRESULT ConnectionPointContainerProxy::FindConnectionPoint(REFIID iid, IConnectionPoint** point)
{
    if (!point)
        return E_POINTER;
    *point = nullptr;
    const CallReply reply = RemoteObject::of(generic()).call(CallOperation::findConnectionPoint, iid, 0, 0, nullptr);
    if (FAILED(reply.result))
        return reply.result;
    // A call can succeed without bringing an object; this keeps the caller from getting success
    // with a null pointer.
    if (!reply.value.punkVal())
        return CONNECT_E_NOCONNECTION;
    return reply.value.punkVal()->QueryInterface(IID_IConnectionPoint, reinterpret_cast<void**>(point));
}

} // namespace com
