/*
 * Stands in for an object of another process. QueryInterface, GetIDsOfNames and Invoke go through
 * call to the Connection, which gets the object id with each request, while AddRef and Release
 * only count in this process. Two counts are kept apart: m_references for the holders here, and
 * m_remoteReferences for what the peer has handed over, which is passed to forgetProxy when the
 * last holder lets go.
 */
#include "Platform/Com/local/RemoteObject.h"

#include "Platform/Com/DispatchArgument.h"
#include "Platform/Com/ErrorObject.h"
#include "Platform/Com/ObjectThread.h"
#include "Platform/Com/local/Connection.h"
#include "Platform/Com/local/ProxyFactories.h"

#include <thread>
#include <vector>

namespace com {

RemoteObject::RemoteObject(std::shared_ptr<Connection> connection, std::uint64_t objectId)
    : m_connection(std::move(connection)), m_objectId(objectId)
{
}

bool RemoteObject::addRefIfAlive()
{
    // A count that has reached 0 must not rise again, because Release is then about to delete the
    // proxy. If the count is read as 1 and another thread releases meanwhile, the exchange fails,
    // current is reloaded as 0 and the caller gets false.
    ULONG current = m_references.load();
    while (current != 0) {
        if (m_references.compare_exchange_weak(current, current + 1))
            return true;
    }
    return false;
}

CallReply RemoteObject::call(CallOperation operation, REFIID iid, DISPID dispid, WORD flags,
                             const DISPPARAMS* parameters)
{
    return m_connection->call(m_objectId, operation, iid, dispid, flags, parameters);
}

// The object id is needed only to begin; finishCall hands the pending call to the connection
// alone, so it has to be finished through a proxy of the same connection.
PendingCall RemoteObject::beginCall(CallOperation operation, REFIID iid, DISPID dispid, WORD flags,
                                    const DISPPARAMS* parameters,
                                    std::optional<std::chrono::milliseconds> sendStall)
{
    return m_connection->begin(m_objectId, operation, iid, dispid, flags, parameters, sendStall);
}

CallReply RemoteObject::finishCall(const PendingCall& pending, std::chrono::milliseconds limit)
{
    return m_connection->finish(pending, limit);
}

void RemoteObject::whenDisconnected(std::function<void()> task)
{
    // The thread is fixed at this point, so the caller must already be on the one where the task
    // is to run.
    m_connection->whenClosed(std::this_thread::get_id(), std::move(task));
}

HRESULT RemoteObject::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // Answered without asking the peer, so these three succeed even after the connection has
    // closed.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IRemoteObject) {
        *object = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    // A proxy lives on no thread of this process: the channel must not ask the peer for it.
    if (iid == IID_IObjectThread)
        return E_NOINTERFACE;
    const HRESULT answered = call(CallOperation::queryInterface, iid, 0, 0, nullptr).result;
    // Only a lost connection keeps its own code, so a caller can tell a vanished peer from a
    // missing interface; any other failure, such as E_OUTOFMEMORY, becomes E_NOINTERFACE.
    if (FAILED(answered))
        return answered == RPC_E_DISCONNECTED ? answered : E_NOINTERFACE;
    // The factory gives the reference itself, so there is no AddRef on this path as there is on
    // the one below.
    if (const ProxyFactories::Factory factory = ProxyFactories::find(iid))
        return factory(this, object);
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
}

ULONG RemoteObject::AddRef()
{
    return ++m_references;
}

ULONG RemoteObject::Release()
{
    // The count is kept in a local because no member may be read after the delete. forgetProxy
    // comes first, while the proxy and its hold on the connection still exist; a caller that finds
    // the proxy in between is turned away by addRefIfAlive.
    const ULONG remaining = --m_references;
    if (remaining == 0) {
        m_connection->forgetProxy(m_objectId, this, m_remoteReferences);
        delete this;
    }
    return remaining;
}

HRESULT RemoteObject::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT RemoteObject::GetTypeInfo(UINT, LCID, ITypeInfo** typeInfo)
{
    if (typeInfo)
        *typeInfo = nullptr;
    return E_NOTIMPL;
}

HRESULT RemoteObject::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT nameCount, LCID, DISPID* dispids)
{
    if (iid != IID_NULL)
        return DISP_E_UNKNOWNINTERFACE;
    if (!names || !dispids || nameCount == 0)
        return E_INVALIDARG;
    std::vector<VARIANT> arguments;
    // DISPPARAMS holds its arguments last to first: the names Add and x are stored as x, Add. A
    // null name travels as empty text, so the positions of the others stay right.
    for (UINT i = nameCount; i > 0; --i)
        arguments.emplace_back(BSTR(names[i - 1] ? names[i - 1] : u""));
    const DISPPARAMS parameters{arguments.data(), nullptr, nameCount, 0};
    const CallReply reply = call(CallOperation::getIdsOfNames, IID_NULL, 0, 0, &parameters);
    // Every entry is set first, so a name the reply leaves out, or a call that fails, yields
    // DISPID_UNKNOWN and not an old value.
    for (UINT i = 0; i < nameCount; ++i)
        dispids[i] = DISPID_UNKNOWN;
    for (const auto& [index, value] : reply.outArguments) {
        // The index comes from the other process, so one beyond the caller's array is skipped, as
        // is a value that is not a VT_I4. It counts in the order of names, not in the reversed
        // order of the arguments.
        if (index < nameCount && value.vt() == VT_I4)
            dispids[index] = value.lVal();
    }
    return reply.result;
}

HRESULT RemoteObject::Invoke(DISPID dispid, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                             EXCEPINFO* exception, UINT* argumentError)
{
    // The caller's interface id and locale do not cross; the object id and the dispid select the
    // member.
    CallReply reply = call(CallOperation::invoke, IID_NULL, dispid, flags, parameters);
    for (const auto& [index, value] : reply.outArguments)
        ValueConversion::storeThrough(parameters->rgvarg[index], value);
    // This is done for failed calls too, so the caller's result is replaced by whatever value the
    // reply holds.
    if (result)
        *result = std::move(reply.value);
    if (FAILED(reply.result) && exception) {
        exception->scode = reply.result;
        exception->bstrSource = reply.errorSource;
        exception->bstrDescription = reply.errorDescription;
    }
    // The callee's error information reaches the caller's thread as if the object were in this process.
    if (FAILED(reply.result) && !reply.errorDescription.IsNull())
        ErrorObject::report(reply.result, reply.errorDescription, IID_NULL, reply.errorSource);
    // The caller's argumentError is written only on failure and stays untouched when the call
    // succeeds.
    if (FAILED(reply.result) && argumentError)
        *argumentError = reply.argumentError;
    return reply.result;
}

} // namespace com
