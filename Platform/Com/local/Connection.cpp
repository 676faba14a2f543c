#include "Platform/Com/local/Connection.h"

#include "Platform/Com/ConnectionPoint.h"
#include "Platform/Com/ErrorObject.h"
#include "Platform/Com/ExternalConnection.h"
#include "Platform/Com/ObjectThread.h"
#include "Platform/Com/local/Apartment.h"
#include "Platform/Com/local/CallContext.h"
#include "Platform/Com/local/ChannelLimits.h"
#include "Platform/Com/local/ClassObjectTable.h"
#include "Platform/Com/local/DecodeAllowance.h"
#include "Platform/Com/local/FrameSocket.h"
#include "Platform/Com/local/PeerCredentials.h"
#include "Platform/Com/local/ProcessRunState.h"
#include "Platform/Com/local/QueuedWork.h"
#include "Platform/Com/local/RemoteObject.h"
#include "Platform/Com/local/UnreadReplies.h"
#include "Platform/Com/local/WireReader.h"
#include "Platform/Com/local/WireWriter.h"

#include <optional>
#include <string>
#include <thread>

namespace com {

namespace {

// Each argument takes at least three bytes (its by-reference flag and its type): a count larger than the bytes
// left allow is no call of ours, and must not size the argument arrays.
constexpr std::size_t smallestArgument = 3;

// What serving any call or release costs besides its bytes, counted as bytes in the turns peers take
// (Apartment::Share): serving the smallest call takes about as long as reading this many bytes of a large one.
constexpr std::size_t taskOverheadBytes = 8 * 1024;

// How an interface pointer crosses.
enum class ObjectReference : std::uint8_t { null = 0, sendersObject = 1, receiversObject = 2 };

// An object that does not tell its thread lives on the thread that hands it to another process.
std::thread::id creatingThreadOf(IUnknown* object)
{
    ComPtr<IObjectThread> thread;
    if (SUCCEEDED(object->QueryInterface(IID_IObjectThread, thread.putVoid())) && thread)
        return thread->creatingThread();
    return std::this_thread::get_id();
}

bool isObjectKind(VARTYPE vt) { return vt == VT_DISPATCH || vt == VT_UNKNOWN; }

// An object that follows which processes hold it hears when this connection starts or stops holding it.
void tellHolder(IUnknown& object, bool holds)
{
    ComPtr<IExternalConnection> follower;
    if (FAILED(object.QueryInterface(IID_IExternalConnection, follower.putVoid())) || !follower)
        return;
    if (holds)
        follower->AddConnection(EXTCONN_STRONG, 0);
    else
        follower->ReleaseConnection(EXTCONN_STRONG, 0, TRUE);
}

VARIANT integerOfKind(VARTYPE vt, std::int64_t value)
{
    switch (vt) {
    case VT_I2:
        return VARIANT::fromI2(static_cast<SHORT>(value));
    case VT_INT:
        return VARIANT::fromInt(static_cast<INT>(value));
    case VT_UINT:
        return VARIANT::fromUint(static_cast<UINT>(value));
    case VT_UI4:
        return VARIANT::fromUi4(static_cast<ULONG>(value));
    case VT_BOOL:
        return VARIANT::fromBool(static_cast<VARIANT_BOOL>(value));
    case VT_ERROR:
        return VARIANT::fromError(static_cast<SCODE>(value));
    default:
        return VARIANT(static_cast<LONG>(value));
    }
}

bool isWireIntegerKind(VARTYPE vt)
{
    return vt == VT_I2 || vt == VT_I4 || vt == VT_INT || vt == VT_UINT || vt == VT_UI4 || vt == VT_BOOL ||
           vt == VT_ERROR;
}

// The VT_BYREF arguments of a call: the callee writes into these, and their values go back in the reply.
class ByRefStorage {
public:
    explicit ByRefStorage(std::size_t count) : m_values(count) {}
    VARIANT referenceTo(std::size_t index, VARIANT value)
    {
        m_values[index] = std::move(value);
        return VARIANT::byRef(&m_values[index]);
    }
    const VARIANT& value(std::size_t index) const { return m_values[index]; }

private:
    std::vector<VARIANT> m_values;
};

CallReply failedCall(HRESULT result)
{
    CallReply reply;
    reply.result = result;
    return reply;
}

// A frame whose values would take more memory than ChannelLimits::decodedFrameBytes once read, or than the
// values of the calls under way leave of ChannelLimits::decodedBytesInFlight.
CallReply oversizedFrame(const DecodeAllowance& allowance)
{
    CallReply reply = failedCall(E_OUTOFMEMORY);
    const auto mebibytes = [](std::size_t bytes) { return std::to_string(bytes / (1024 * 1024)); };
    reply.errorDescription = BSTR::fromUtf8(
        allowance.shortfall() == DecodeAllowance::Shortfall::frame
            ? "The call was refused: its values would take more than " + mebibytes(ChannelLimits::decodedFrameBytes) +
                  " MiB once read."
            : "The call was refused: the values of the calls under way leave no room for its own within the " +
                  mebibytes(ChannelLimits::decodedBytesInFlight) +
                  " MiB this process holds for them. Try again when fewer large calls are under way.");
    return reply;
}

// A frame whose bytes the process could not hold beside the frames it holds already (FrameBudget).
CallReply frameWithoutRoom()
{
    CallReply reply = failedCall(E_OUTOFMEMORY);
    const std::string limit = std::to_string(ChannelLimits::frameBytesInFlight() / (1024 * 1024));
    reply.errorDescription = BSTR::fromUtf8("The call was refused: the server could not make room for its data within the " +
                                            limit + " MiB it holds for calls at once. Try again when fewer large "
                                                    "calls are under way.");
    return reply;
}

// A reply that would leave more than a connection holds unread waiting for its peer (FrameSender).
CallReply replyWithoutRoom()
{
    CallReply reply = failedCall(E_OUTOFMEMORY);
    const std::string limit = std::to_string(ChannelLimits::unreadFrameBytes / (1024 * 1024));
    reply.errorDescription = BSTR::fromUtf8("The call was refused: its reply would leave more than the " + limit +
                                            " MiB a connection holds for its caller to read. Try again once the "
                                            "replies before it are read.");
    return reply;
}

// The steps of serving a call, one per operation; one whose target lacks the interface it needs gives
// E_NOINTERFACE.

CallReply activateClass(std::uint64_t objectId, REFCLSID clsid)
{
    CallReply reply;
    ComPtr<IUnknown> created;
    reply.result = objectId == 0 ? ClassObjectTable::createInstance(clsid, created.put()) : E_INVALIDARG;
    reply.value = VARIANT(created.get());
    return reply;
}

CallReply queryInterfaceOf(IUnknown& target, REFIID iid)
{
    CallReply reply;
    ComPtr<IUnknown> answered;
    reply.result = target.QueryInterface(iid, answered.putVoid());
    return reply;
}

// The names arrive as the call's arguments, last first; their dispids go back as out-arguments in name order.
CallReply idsOfNames(IDispatch* dispatch, const DISPPARAMS& parameters)
{
    std::vector<std::u16string> names;
    for (UINT i = parameters.cArgs; i > 0; --i) {
        const VARIANT& name = parameters.rgvarg[i - 1];
        names.push_back(name.vt() == VT_BSTR ? name.bstrVal().text() : std::u16string());
    }
    std::vector<LPOLESTR> namePointers;
    for (std::u16string& name : names)
        namePointers.push_back(name.data());
    std::vector<DISPID> dispids(names.size(), DISPID_UNKNOWN);
    CallReply reply;
    reply.result = !dispatch ? E_NOINTERFACE
                             : dispatch->GetIDsOfNames(IID_NULL, namePointers.data(), static_cast<UINT>(names.size()),
                                                       LOCALE_USER_DEFAULT, dispids.data());
    for (std::size_t i = 0; i < dispids.size(); ++i)
        reply.outArguments.emplace_back(static_cast<std::uint32_t>(i), VARIANT(static_cast<LONG>(dispids[i])));
    return reply;
}

// A failure's error information goes back with the reply: what the callee left for its thread, else what it
// put into the exception block.
CallReply invokeOn(IDispatch* dispatch, DISPID dispid, WORD flags, DISPPARAMS& parameters)
{
    CallReply reply;
    if (!dispatch) {
        reply.result = E_NOINTERFACE;
        return reply;
    }
    SetErrorInfo(0, nullptr);
    EXCEPINFO exception;
    reply.result = dispatch->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, flags, &parameters, &reply.value,
                                    &exception, &reply.argumentError);
    ComPtr<IErrorInfo> errorInfo;
    if (GetErrorInfo(0, errorInfo.put()) == S_OK && errorInfo) {
        errorInfo->GetSource(&reply.errorSource);
        errorInfo->GetDescription(&reply.errorDescription);
    } else if (FAILED(reply.result)) {
        reply.errorSource = exception.bstrSource;
        reply.errorDescription = exception.bstrDescription;
    }
    return reply;
}

CallReply connectionPointOf(IConnectionPointContainer* container, REFIID iid)
{
    CallReply reply;
    ComPtr<IConnectionPoint> point;
    reply.result = !container ? E_NOINTERFACE : container->FindConnectionPoint(iid, point.put());
    reply.value = VARIANT(static_cast<IUnknown*>(point.get()));
    return reply;
}

CallReply adviseOn(IConnectionPoint* point, const DISPPARAMS& parameters)
{
    IUnknown* sink =
        parameters.cArgs == 1 && isObjectKind(parameters.rgvarg[0].vt()) ? parameters.rgvarg[0].punkVal() : nullptr;
    CallReply reply;
    DWORD cookie = 0;
    reply.result = !point ? E_NOINTERFACE : point->Advise(sink, &cookie);
    reply.value = VARIANT(static_cast<LONG>(cookie));
    return reply;
}

CallReply unadviseOn(IConnectionPoint* point, const DISPPARAMS& parameters)
{
    const bool hasCookie = parameters.cArgs == 1 && parameters.rgvarg[0].vt() == VT_I4;
    CallReply reply;
    reply.result = !point       ? E_NOINTERFACE
                   : !hasCookie ? E_INVALIDARG
                                : point->Unadvise(static_cast<DWORD>(parameters.rgvarg[0].lVal()));
    return reply;
}

} // namespace

Connection::Connection(int descriptor)
    : m_socket(std::make_unique<FrameSocket>(descriptor)), m_peerUser(CallContext::peerUserOf(descriptor)),
      m_peerProcess(PeerCredentials::processOf(descriptor))
{
}

Connection::~Connection() = default;

std::shared_ptr<Connection> Connection::start(int descriptor)
{
    return begin(descriptor, std::nullopt);
}

std::shared_ptr<Connection> Connection::serve(int descriptor, Frame first)
{
    return begin(descriptor, std::move(first));
}

std::shared_ptr<Connection> Connection::begin(int descriptor, std::optional<Frame> first)
{
    std::shared_ptr<Connection> connection(new Connection(descriptor));
    connection->m_heldToShare = first.has_value();
    // Handed over before the connection is returned, so that its work counts as under way from the first: a
    // server never takes the slot of a client whose activation it has not answered yet.
    if (first)
        connection->receive(std::move(*first));
    std::thread([connection] { connection->receiveLoop(); }).detach();
    return connection;
}

bool Connection::isClosed() const
{
    std::lock_guard lock(Apartment::instance().lock());
    return m_closed;
}

bool Connection::peerHasStoppedReading() const
{
    return ProcessRunState::isStopped(m_peerProcess) || m_socket->peerHasStoppedTaking();
}

void Connection::close()
{
    {
        std::lock_guard lock(m_queueMutex);
        m_closing = true;
    }
    m_queueDrained.notify_all();
    QueuedWork::wake();
    UnreadReplies::wake();
    m_socket->shutdown();
}

QueuedWork Connection::admit(std::size_t cost)
{
    std::unique_lock lock(m_queueMutex);
    m_queueDrained.wait(lock, [this] { return m_queuedBytes < ChannelLimits::queuedBytes || m_closing; });
    lock.unlock();
    QueuedWork work(cost, m_queuedWork, [this] { return closing() || m_socket->peerHasHungUp(); });
    lock.lock();
    m_queuedBytes += cost;
    ++m_framesUnderWay;
    return work;
}

bool Connection::closing() const
{
    std::lock_guard lock(m_queueMutex);
    return m_closing;
}

void Connection::served(std::size_t cost)
{
    {
        std::lock_guard lock(m_queueMutex);
        m_queuedBytes -= cost;
    }
    m_queueDrained.notify_all();
}

void Connection::heard()
{
    std::lock_guard lock(m_queueMutex);
    m_lastHeard = std::chrono::steady_clock::now();
}

// The peer has had its answer: it is idle from now on until it sends again.
void Connection::finishedServing()
{
    std::lock_guard lock(m_queueMutex);
    --m_framesUnderWay;
    m_lastHeard = std::chrono::steady_clock::now();
}

std::optional<std::chrono::steady_clock::time_point> Connection::idleSince() const
{
    std::lock_guard lock(m_queueMutex);
    if (m_framesUnderWay > 0)
        return std::nullopt;
    return m_lastHeard;
}

void Connection::receiveLoop()
{
    Apartment& apartment = Apartment::instance();
    auto self = shared_from_this();
    for (auto frame = nextFrame(); frame; frame = nextFrame()) {
        // A peer that has gone hears no answer: the calls and releases it left unread are not worth serving,
        // while a reply it sent before it went still ends a call that waits for it.
        if (frame->kind != FrameKind::reply && m_socket->peerHasGone())
            break;
        receive(std::move(*frame));
    }
    m_socket->shutdown();
    std::vector<Apartment::OwnedTask> parting{{std::nullopt, [self] { self->dropExports(); }}};
    {
        std::lock_guard lock(apartment.lock());
        m_closed = true;
        for (auto& [owner, task] : m_closeTasks)
            parting.emplace_back(owner, std::move(task));
        m_closeTasks.clear();
    }
    apartment.notify();
    // The peer will hear no answer: what it sent and is not served yet is dropped, not served for nobody.
    apartment.endPeer(this, std::move(parting));
}

std::optional<Frame> Connection::nextFrame()
{
    if (m_heldToShare)
        UnreadReplies::waitForRoom(m_peerProcess, [this] { return closing() || m_socket->peerHasHungUp(); });
    return m_socket->receive();
}

void Connection::receive(Frame frame)
{
    heard();
    if (frame.refused) {
        refuse(frame);
        return;
    }
    if (frame.kind == FrameKind::reply) {
        storeReply(std::move(frame.payload));
        return;
    }
    // The frame's bytes stay counted against the process's budget until its task is done or dropped.
    const auto payload = std::make_shared<FrameBuffer>(std::move(frame.payload));
    WireReader reader(payload->bytes());
    const bool isCall = frame.kind == FrameKind::call;
    if (isCall)
        reader.u64();
    const auto owner = ownerOf(reader.u64());
    const std::size_t cost = ChannelLimits::queuedTaskBytes + payload->size();
    // Counted until the task begins, or is dropped with the peer's other work.
    const auto queued = std::make_shared<QueuedWork>(admit(cost));
    const auto serve = [self = shared_from_this(), payload, queued, cost, isCall] {
        queued->begun();
        self->served(cost);
        if (isCall)
            self->serveCall(*payload);
        else
            self->releaseExport(payload->bytes());
        self->finishedServing();
    };
    Apartment::instance().post(owner, serve, {this, taskOverheadBytes + payload->size()});
}

// A refused call is answered with the reason; a refused reply fails the call that waits for it the same way.
void Connection::refuse(const Frame& frame)
{
    WireReader reader(frame.payload.bytes());
    const std::uint64_t callId = reader.u64();
    if (frame.kind == FrameKind::call)
        m_socket->post(FrameKind::reply, replyPayload(callId, frameWithoutRoom(), DISPPARAMS{}));
    else if (frame.kind == FrameKind::reply)
        storeReply(FrameBuffer::holding(replyPayload(callId, frameWithoutRoom(), DISPPARAMS{})));
}

void Connection::whenClosed(std::thread::id owner, std::function<void()> task)
{
    Apartment& apartment = Apartment::instance();
    {
        std::lock_guard lock(apartment.lock());
        if (!m_closed) {
            m_closeTasks.emplace_back(owner, std::move(task));
            return;
        }
    }
    apartment.post(owner, std::move(task), {this, 0});
}

void Connection::storeReply(FrameBuffer payload)
{
    WireReader reader(payload.bytes());
    const std::uint64_t callId = reader.u64();
    Apartment& apartment = Apartment::instance();
    {
        std::lock_guard lock(apartment.lock());
        if (!m_waitingCalls.contains(callId))
            return;
        m_replies[callId] = std::move(payload);
    }
    apartment.notify();
}

std::optional<std::thread::id> Connection::ownerOf(std::uint64_t objectId)
{
    std::lock_guard lock(m_objectsMutex);
    const auto found = m_exports.find(objectId);
    if (found == m_exports.end())
        return std::nullopt;
    return found->second.owner;
}

CallReply Connection::call(std::uint64_t objectId, CallOperation operation, REFIID iid, DISPID dispid, WORD flags,
                           const DISPPARAMS* parameters)
{
    return callWithin(ChannelLimits::callTimeout(), objectId, operation, iid, dispid, flags, parameters);
}

CallReply Connection::callWithin(std::chrono::milliseconds limit, std::uint64_t objectId, CallOperation operation,
                                 REFIID iid, DISPID dispid, WORD flags, const DISPPARAMS* parameters)
{
    // A caller that waits for the reply must have one.
    return finish(begin(objectId, operation, iid, dispid, static_cast<WORD>(flags & ~callWithoutReply), parameters),
                  limit);
}

PendingCall Connection::begin(std::uint64_t objectId, CallOperation operation, REFIID iid, DISPID dispid, WORD flags,
                              const DISPPARAMS* parameters,
                              std::optional<std::chrono::milliseconds> sendStall)
{
    PendingCall pending{m_nextCallId++, parameters ? parameters->cArgs : 0, std::nullopt, false,
                        (flags & callWithoutReply) == 0};
    CallReply refusal;
    const auto request = callPayload(pending.callId, objectId, operation, iid, dispid, flags, parameters, refusal);
    if (!request) {
        pending.refusal = std::move(refusal);
        return pending;
    }
    {
        std::lock_guard lock(Apartment::instance().lock());
        if (m_closed) {
            pending.refusal = failedCall(RPC_E_DISCONNECTED);
            return pending;
        }
        if (pending.replyWanted)
            m_waitingCalls.insert(pending.callId);
    }
    pending.sent = sendStall
                       ? m_socket->send(FrameKind::call, *request, FrameDeadline::followingProgress(*sendStall))
                       : m_socket->send(FrameKind::call, *request);
    return pending;
}

CallReply Connection::finish(const PendingCall& pending, std::chrono::milliseconds limit)
{
    if (pending.refusal)
        return *pending.refusal;
    if (!pending.replyWanted)
        return failedCall(pending.sent ? S_OK : RPC_E_DISCONNECTED);
    // A send that fails finds the peer gone, though the receiving thread may not have seen it yet.
    const std::optional<FrameBuffer> payload =
        awaitReply(pending.callId, pending.sent ? limit : std::chrono::milliseconds(0));
    if (!payload)
        return failedCall(!pending.sent || isClosed() ? RPC_E_DISCONNECTED : RPC_E_TIMEOUT);
    return readReply(payload->bytes(), pending.argumentCount);
}

std::optional<std::vector<std::uint8_t>> Connection::callPayload(std::uint64_t callId, std::uint64_t objectId,
                                                                 CallOperation operation, REFIID iid, DISPID dispid,
                                                                 WORD flags, const DISPPARAMS* parameters,
                                                                 CallReply& refusal)
{
    const UINT count = parameters ? parameters->cArgs : 0;
    WireWriter writer;
    writer.u64(callId);
    writer.u64(objectId);
    writer.u8(static_cast<std::uint8_t>(operation));
    writer.guid(iid);
    writer.i32(dispid);
    writer.u16(flags);
    writer.u32(count);
    for (UINT i = 0; i < count; ++i) {
        const VARIANT& argument = parameters->rgvarg[i];
        writer.u8(argument.isByRef() ? 1 : 0);
        if (!writeVariant(writer, argument)) {
            refusal = failedCall(DISP_E_BADVARTYPE);
            refusal.argumentError = i;
            return std::nullopt;
        }
    }
    // Too large for a frame: this call fails, the connection stays.
    if (writer.overflowed()) {
        refusal = failedCall(E_INVALIDARG);
        return std::nullopt;
    }
    return writer.takeBytes();
}

std::optional<FrameBuffer> Connection::awaitReply(std::uint64_t callId, std::chrono::milliseconds limit)
{
    Apartment& apartment = Apartment::instance();
    apartment.serveUntil([&] { return m_closed || m_replies.contains(callId); }, limit);
    std::lock_guard lock(apartment.lock());
    m_waitingCalls.erase(callId);
    const auto found = m_replies.find(callId);
    if (found == m_replies.end())
        return std::nullopt;
    FrameBuffer payload = std::move(found->second);
    m_replies.erase(found);
    return payload;
}

// Out-arguments for indexes the call did not have are dropped: the peer does not decide where we write.
CallReply Connection::readReply(std::span<const std::uint8_t> payload, UINT argumentCount)
{
    WireReader reader(payload);
    DecodeAllowance allowance(ChannelLimits::decodedFrameBytes);
    reader.u64();
    CallReply reply;
    reply.result = reader.i32();
    reply.argumentError = reader.u32();
    reply.value = readVariant(reader, allowance);
    const std::uint32_t outCount = reader.u32();
    for (std::uint32_t i = 0; i < outCount && !reader.failed() && !allowance.exceeded(); ++i) {
        const std::uint32_t index = reader.u32();
        VARIANT value = readVariant(reader, allowance);
        if (index < argumentCount && allowance.take(sizeof(std::pair<std::uint32_t, VARIANT>)))
            reply.outArguments.emplace_back(index, std::move(value));
    }
    if (allowance.exceeded())
        return oversizedFrame(allowance);
    // Error information follows; a peer that sends none leaves the texts null.
    if (reader.remaining() > 0) {
        reply.errorSource = reader.text().value_or(std::u16string());
        reply.errorDescription = reader.text().value_or(std::u16string());
    }
    if (reader.failed())
        reply.result = RPC_E_DISCONNECTED;
    return reply;
}

HRESULT Connection::activate(REFCLSID clsid, IUnknown** object)
{
    *object = nullptr;
    CallReply reply = callWithin(ChannelLimits::activationTimeout(), 0, CallOperation::activate, clsid, 0, 0, nullptr);
    if (FAILED(reply.result))
        return reply.result;
    if (!isObjectKind(reply.value.vt()) || !reply.value.punkVal())
        return E_NOINTERFACE;
    *object = ComPtr<IUnknown>(reply.value.punkVal()).detach();
    return S_OK;
}

void Connection::serveCall(FrameBuffer& payload)
{
    WireReader reader(payload.bytes());
    const std::uint64_t callId = reader.u64();
    const std::uint64_t objectId = reader.u64();
    const auto operation = static_cast<CallOperation>(reader.u8());
    const GUID iid = reader.guid();
    const DISPID dispid = reader.i32();
    const WORD wireFlags = reader.u16();
    const auto flags = static_cast<WORD>(wireFlags & ~callWithoutReply);
    const std::optional<std::uint64_t> replyTo =
        (wireFlags & callWithoutReply) != 0 ? std::nullopt : std::optional<std::uint64_t>(callId);
    const std::uint32_t count = reader.u32();
    if (reader.failed() || count > reader.remaining() / smallestArgument) {
        close();
        return;
    }
    // The argument records are made before the values are read.
    DecodeAllowance allowance(ChannelLimits::decodedFrameBytes);
    if (!allowance.take(std::size_t{count} * 2 * sizeof(VARIANT))) {
        sendReply(replyTo, oversizedFrame(allowance), DISPPARAMS{});
        return;
    }
    ByRefStorage byRef(count);
    std::vector<VARIANT> arguments(count);
    for (std::uint32_t i = 0; i < count && !reader.failed() && !allowance.exceeded(); ++i) {
        const bool isByRef = reader.u8() != 0;
        VARIANT value = readVariant(reader, allowance);
        arguments[i] = isByRef ? byRef.referenceTo(i, std::move(value)) : std::move(value);
    }
    if (reader.failed()) {
        close();
        return;
    }
    if (allowance.exceeded()) {
        sendReply(replyTo, oversizedFrame(allowance), DISPPARAMS{});
        return;
    }
    // The values are read: the frame's pages go back before the call runs, which may take as much again.
    payload = FrameBuffer();
    DISPPARAMS parameters{arguments.data(), nullptr, count, 0};
    const CallContext::Scope context(m_peerUser, this);
    const CallReply reply = perform(objectId, operation, iid, dispid, flags, parameters);
    sendReply(replyTo, reply, parameters);
}

CallReply Connection::perform(std::uint64_t objectId, CallOperation operation, REFIID iid, DISPID dispid,
                              WORD flags, DISPPARAMS& parameters)
{
    if (operation == CallOperation::activate) {
        CallReply reply = activateClass(objectId, iid);
        if (SUCCEEDED(reply.result))
            m_activated = true;
        return reply;
    }
    const ComPtr<IUnknown> target = exportedObject(objectId);
    if (!target)
        return failedCall(RPC_E_DISCONNECTED);
    switch (operation) {
    case CallOperation::queryInterface:
        return queryInterfaceOf(*target, iid);
    case CallOperation::getIdsOfNames:
        return idsOfNames(target.as<IDispatch>().get(), parameters);
    case CallOperation::invoke:
        return invokeOn(target.as<IDispatch>().get(), dispid, flags, parameters);
    case CallOperation::findConnectionPoint:
        return connectionPointOf(target.as<IConnectionPointContainer>().get(), iid);
    case CallOperation::advise:
        return adviseOn(target.as<IConnectionPoint>().get(), parameters);
    case CallOperation::unadvise:
        return unadviseOn(target.as<IConnectionPoint>().get(), parameters);
    default:
        return failedCall(E_NOTIMPL);
    }
}

// The thread that serves this peer serves others too: it never waits for this peer to read. A reply without room
// behind those the peer has still to read refuses its call instead of dropping the peer.
void Connection::sendReply(std::optional<std::uint64_t> callId, const CallReply& reply, const DISPPARAMS& parameters)
{
    if (callId)
        m_socket->post(FrameKind::reply, replyPayload(*callId, reply, parameters),
                       replyPayload(*callId, replyWithoutRoom(), DISPPARAMS{}));
}

// A reply that cannot cross (too large, or a value of a kind the channel does not carry) becomes a failure of
// the one call.
std::vector<std::uint8_t> Connection::replyPayload(std::uint64_t callId, const CallReply& reply,
                                                   const DISPPARAMS& parameters)
{
    WireWriter writer;
    writer.u64(callId);
    writer.i32(reply.result);
    writer.u32(reply.argumentError);
    bool carried = writeVariant(writer, reply.value);
    std::vector<std::pair<std::uint32_t, VARIANT>> outs = reply.outArguments;
    for (UINT i = 0; i < parameters.cArgs; ++i) {
        if (const VARIANT* value = parameters.rgvarg[i].pvarVal())
            outs.emplace_back(i, *value);
    }
    writer.u32(static_cast<std::uint32_t>(outs.size()));
    for (const auto& [index, value] : outs) {
        writer.u32(index);
        carried = writeVariant(writer, value) && carried;
    }
    writer.text(reply.errorSource.IsNull(), reply.errorSource.view());
    writer.text(reply.errorDescription.IsNull(), reply.errorDescription.view());
    if (carried && !writer.overflowed())
        return writer.takeBytes();
    WireWriter failure;
    failure.u64(callId);
    failure.i32(carried ? E_INVALIDARG : DISP_E_BADVARTYPE);
    failure.u32(0);
    writeVariant(failure, VARIANT());
    failure.u32(0);
    return failure.bytes();
}

bool Connection::writeVariant(WireWriter& writer, const VARIANT& value)
{
    // A value given by reference crosses as the value it refers to: an argument, and as much a result or an
    // out-argument that a callee copied from one.
    if (value.isByRef()) {
        VARIANT plain;
        return SUCCEEDED(value.ChangeTypeTo(VT_VARIANT, plain)) && !plain.isByRef() && writeVariant(writer, plain);
    }
    const VARTYPE vt = value.vt();
    if (vt == VT_R8) {
        writer.u16(vt);
        writer.f64(value.dblVal());
    } else if (vt == VT_BSTR) {
        writer.u16(vt);
        writer.text(value.bstrVal().IsNull(), value.bstrVal().view());
    } else if (isObjectKind(vt)) {
        writer.u16(vt);
        writeObject(writer, value.punkVal());
    } else if (isWireIntegerKind(vt)) {
        writer.u16(vt);
        writer.i64(vt == VT_UI4 || vt == VT_UINT ? std::int64_t{value.ulVal()} : std::int64_t{value.lVal()});
    } else if (vt == VT_NULL || vt == VT_EMPTY) {
        writer.u16(vt);
    } else {
        return false;
    }
    return true;
}

VARIANT Connection::readVariant(WireReader& reader, DecodeAllowance& allowance)
{
    const VARTYPE vt = reader.u16();
    if (vt == VT_R8)
        return VARIANT(reader.f64());
    if (vt == VT_BSTR) {
        // A text takes no more than its own bytes of the frame, which are already here.
        auto text = reader.text();
        if (!allowance.take(text ? text->size() * sizeof(char16_t) : 0))
            return VARIANT();
        return VARIANT(text ? BSTR(std::move(*text)) : BSTR());
    }
    if (isObjectKind(vt)) {
        if (!allowance.take(sizeof(RemoteObject)))
            return VARIANT();
        const ComPtr<IUnknown> object = readObject(reader);
        if (vt == VT_DISPATCH)
            return VARIANT(object.as<IDispatch>().get());
        return VARIANT(object.get());
    }
    if (isWireIntegerKind(vt))
        return integerOfKind(vt, reader.i64());
    if (vt == VT_NULL)
        return VARIANT::null();
    // A kind our writer refuses to send is no frame of ours.
    if (vt != VT_EMPTY)
        reader.markFailed();
    return VARIANT();
}

void Connection::writeObject(WireWriter& writer, IUnknown* object)
{
    ComPtr<IUnknown> identity;
    if (object)
        object->QueryInterface(IID_IUnknown, identity.putVoid());
    if (!identity) {
        writer.u8(static_cast<std::uint8_t>(ObjectReference::null));
        writer.u64(0);
        return;
    }
    ComPtr<IUnknown> proxyInterface;
    identity->QueryInterface(IID_IRemoteObject, proxyInterface.putVoid());
    const auto* proxy = static_cast<RemoteObject*>(static_cast<IDispatch*>(proxyInterface.get()));
    if (proxy && proxy->connection() == this) {
        writer.u8(static_cast<std::uint8_t>(ObjectReference::receiversObject));
        writer.u64(proxy->objectId());
        return;
    }
    writer.u8(static_cast<std::uint8_t>(ObjectReference::sendersObject));
    writer.u64(exportObject(identity.get()));
}

ComPtr<IUnknown> Connection::readObject(WireReader& reader)
{
    const auto reference = static_cast<ObjectReference>(reader.u8());
    const std::uint64_t objectId = reader.u64();
    if (reader.failed())
        return nullptr;
    switch (reference) {
    case ObjectReference::sendersObject:
        return importObject(objectId);
    case ObjectReference::receiversObject:
        return exportedObject(objectId);
    default:
        return nullptr;
    }
}

std::uint64_t Connection::exportObject(IUnknown* object)
{
    std::uint64_t objectId = 0;
    {
        std::lock_guard lock(m_objectsMutex);
        const auto known = m_exportIds.find(object);
        if (known != m_exportIds.end()) {
            ++m_exports[known->second].references;
            return known->second;
        }
        objectId = m_nextExportId++;
        m_exports[objectId] = {ComPtr<IUnknown>(object), 1, creatingThreadOf(object)};
        m_exportIds[object] = objectId;
    }
    tellHolder(*object, true);
    return objectId;
}

bool Connection::holdsObjects() const
{
    std::lock_guard lock(m_objectsMutex);
    return !m_exports.empty();
}

ComPtr<IUnknown> Connection::exportedObject(std::uint64_t objectId)
{
    std::lock_guard lock(m_objectsMutex);
    const auto found = m_exports.find(objectId);
    return found == m_exports.end() ? nullptr : found->second.object;
}

ComPtr<IUnknown> Connection::importObject(std::uint64_t objectId)
{
    std::lock_guard lock(m_objectsMutex);
    ComPtr<IUnknown> result;
    RemoteObject*& proxy = m_proxies[objectId];
    if (proxy && proxy->addRefIfAlive()) {
        proxy->addRemoteReference();
        result.attach(static_cast<IDispatch*>(proxy));
        return result;
    }
    // A proxy that is going gives back its own references; the new one holds the reference that came now.
    proxy = new RemoteObject(shared_from_this(), objectId);
    result.attach(static_cast<IDispatch*>(proxy));
    return result;
}

void Connection::forgetProxy(std::uint64_t objectId, RemoteObject* proxy, std::uint32_t references)
{
    {
        std::lock_guard lock(m_objectsMutex);
        const auto found = m_proxies.find(objectId);
        if (found != m_proxies.end() && found->second == proxy)
            m_proxies.erase(found);
    }
    WireWriter writer;
    writer.u64(objectId);
    writer.u32(references);
    // The last reference may go on a thread that serves others.
    m_socket->post(FrameKind::release, writer.takeBytes());
}

void Connection::releaseExport(std::span<const std::uint8_t> payload)
{
    WireReader reader(payload);
    const std::uint64_t objectId = reader.u64();
    const std::uint32_t count = reader.u32();
    ComPtr<IUnknown> released;
    {
        std::lock_guard lock(m_objectsMutex);
        const auto found = m_exports.find(objectId);
        if (reader.failed() || found == m_exports.end())
            return;
        Export& entry = found->second;
        entry.references = count >= entry.references ? 0 : entry.references - count;
        if (entry.references > 0)
            return;
        released = std::move(entry.object);
        m_exportIds.erase(released.get());
        m_exports.erase(found);
    }
    tellHolder(*released, false);
}

void Connection::dropExports()
{
    std::map<std::uint64_t, Export> released;
    {
        std::lock_guard lock(m_objectsMutex);
        released.swap(m_exports);
        m_exportIds.clear();
    }
    for (const auto& exported : released)
        tellHolder(*exported.second.object, false);
}

} // namespace com
