#pragma once
// The proxy of an object in another process: an IDispatch whose calls travel over the connection. Other
// interfaces the object answers are given as a typed proxy when one is known for them (ProxyFactories), else
// as this IDispatch: an event interface is a dispatch interface.

#include "Platform/Com/Dispatch.h"
#include "Platform/Com/local/CallReply.h"
#include "Platform/Com/local/Frame.h"

#include <atomic>
#include <functional>
#include <chrono>
#include <memory>

namespace com {

class Connection;

// Answered only by a RemoteObject, so that the channel can tell a proxy from a local object.
inline constexpr IID IID_IRemoteObject = guid("6A1E0C53-7D42-4F0E-9B1C-3C2F6D8E5A01");

class RemoteObject final : public IDispatch {
public:
    // Holds one reference of the peer's object.
    RemoteObject(std::shared_ptr<Connection> connection, std::uint64_t objectId);

    // The generic proxy that a typed proxy made by ProxyFactories calls through.
    static RemoteObject& of(IDispatch* generic) { return *static_cast<RemoteObject*>(generic); }

    // A reference for a caller that found this proxy in its table; false once the proxy is going.
    bool addRefIfAlive();
    // Another reference of the peer's object came with a call; the proxy gives them all back together.
    void addRemoteReference() { ++m_remoteReferences; }

    const Connection* connection() const { return m_connection.get(); }
    // Runs task on this thread once the peer's process is gone (its connection closed).
    void whenDisconnected(std::function<void()> task);
    std::uint64_t objectId() const { return m_objectId; }
    CallReply call(CallOperation operation, REFIID iid, DISPID dispid, WORD flags, const DISPPARAMS* parameters);
    // The same call in two steps, so that calls to several peers can be under way at once.
    PendingCall beginCall(CallOperation operation, REFIID iid, DISPID dispid, WORD flags,
                          const DISPPARAMS* parameters,
                          std::optional<std::chrono::milliseconds> sendStall = std::nullopt);
    CallReply finishCall(const PendingCall& pending, std::chrono::milliseconds limit);

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** typeInfo) override;
    HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT nameCount, LCID locale, DISPID* dispids) override;
    HRESULT Invoke(DISPID dispid, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                   EXCEPINFO* exception, UINT* argumentError) override;

private:
    ~RemoteObject() = default;

    std::shared_ptr<Connection> m_connection;
    std::uint64_t m_objectId;
    std::atomic<ULONG> m_references{1};
    std::atomic<std::uint32_t> m_remoteReferences{1};
};

} // namespace com
