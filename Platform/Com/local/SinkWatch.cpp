/*
 * Tells a remote sink from a local one by asking it for IID_IRemoteObject, then watches or checks
 * the connection behind the proxy; a null sink or one that refuses the interface counts as local.
 */
#include "Platform/Com/local/SinkWatch.h"

#include "Platform/Com/ComPtr.h"
#include "Platform/Com/local/Connection.h"
#include "Platform/Com/local/RemoteObject.h"

namespace com {

void SinkWatch::dropWhenGone(IUnknown* sink, std::weak_ptr<void> alive, std::function<void()> drop)
{
    ComPtr<IUnknown> proxy;
    if (!sink || FAILED(sink->QueryInterface(IID_IRemoteObject, proxy.putVoid())) || !proxy)
        return;
    RemoteObject::of(static_cast<IDispatch*>(proxy.get()))
        .whenDisconnected([alive = std::move(alive), drop = std::move(drop)] {
            // Holds what alive tracks until drop returns, so that it cannot vanish midway.
            if (const auto source = alive.lock())
                drop();
        });
}

bool SinkWatch::isGone(IUnknown* sink)
{
    ComPtr<IUnknown> proxy;
    if (!sink || FAILED(sink->QueryInterface(IID_IRemoteObject, proxy.putVoid())) || !proxy)
        return false;
    return RemoteObject::of(static_cast<IDispatch*>(proxy.get())).connection()->isClosed();
}

} // namespace com
