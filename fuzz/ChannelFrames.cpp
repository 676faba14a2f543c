// What another process sends over a connection of the local-server channel, through a socket pair into the
// real connection. The first byte chooses how the rest is sent:
// - as the peer's raw bytes: the receiver never crashes; it answers each whole call frame with one reply of
//   that call's id until it closes the connection on a frame no writer of ours sends; it closes once the
//   peer's bytes end; and it gives back every byte of its frame budget, kept small here so that a large frame
//   is refused with a reply instead of held;
// - as calls of a connection of ours on the other end, each echoing one value the rest chooses: every value
//   comes back as it was sent, as the result and through a by-reference argument.

#include "fuzz/FuzzCheck.h"

#include "Platform/Com/Activation.h"
#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/DispatchImpl.h"
#include "Platform/Com/ObjectRoot.h"
#include "Platform/Com/local/Apartment.h"
#include "Platform/Com/local/ChannelLimits.h"
#include "Platform/Com/local/ClassObjectTable.h"
#include "Platform/Com/local/Connection.h"
#include "Platform/Com/local/FrameBudget.h"
#include "Platform/Com/local/WireReader.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr CLSID CLSID_FuzzEcho = com::guid("5B0E8D3A-96C1-4F27-A4E2-1D7C3B9F60A8");

// Member 1 gives back its argument.
class EchoObject : public com::ObjectRoot, public com::DispatchImpl<EchoObject> {
public:
    static std::span<const com::InterfaceEntry> interfaceMap()
    {
        static constexpr com::InterfaceEntry map[] = {com::interfaceEntry<EchoObject, IDispatch>()};
        return map;
    }
    using Member = com::DispatchMember<EchoObject>;
    static std::span<const Member> dispatchMembers()
    {
        static constexpr Member members[] = {Member::method<&EchoObject::Echo>(u"Echo", 1)};
        return members;
    }

    HRESULT Echo(const VARIANT& value, VARIANT* echoed)
    {
        *echoed = value;
        return S_OK;
    }
};

// A frame a page past its first chunk (which the budget does not count) is held; a larger one is refused.
constexpr std::size_t frameBudget = com::ChannelLimits::receiveChunk + 4096;
// A call or activation that is not answered within this is a fault of the channel, not a slow peer.
constexpr std::chrono::seconds answerBound{5};
// The longest a connection may take to close and let go of everything once its peer's bytes have ended.
constexpr std::chrono::seconds closeBound{15};
// The longest text a value carries: well inside a frame's first chunk, which the budget does not count.
constexpr std::size_t longestText = 1000;

// The echo class offered to the peer, and the channel's bounds for this process.
struct Channel {
    Channel()
    {
        com::ChannelLimits::setFrameBytesInFlight(frameBudget);
        com::ChannelLimits::setCallTimeout(answerBound);
        com::ChannelLimits::setActivationTimeout(answerBound);
        com::ComPtr<IClassFactory> factory;
        com::ClassFactoryImpl<EchoObject>::getClassObject(IID_IClassFactory, factory.putVoid());
        DWORD cookie = 0;
        kelvanefuzz::require(CoRegisterClassObject(CLSID_FuzzEcho, factory.get(), CLSCTX_LOCAL_SERVER,
                                                   REGCLS_MULTIPLEUSE, &cookie) == S_OK,
                             "the echo class is offered");
    }
};

// Serves the apartment until the connections are gone. A receiving thread lets go of its connection after its
// last task is queued, so no wake-up tells when that has happened: the wait looks again now and then.
bool goneInTime(const std::vector<std::weak_ptr<com::Connection>>& connections)
{
    const auto gone = [&] {
        return std::all_of(connections.begin(), connections.end(), [](const auto& connection) {
            return connection.expired();
        });
    };
    const auto deadline = std::chrono::steady_clock::now() + closeBound;
    while (!gone() && std::chrono::steady_clock::now() < deadline)
        com::Apartment::instance().serveUntil(gone, std::chrono::milliseconds(1));
    return gone();
}

std::string shown(std::span<const std::uint8_t> bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The ids of the call frames among the whole frames of bytes, up to the first header no writer of ours sends
// (where the receiver stops reading). A payload too short for an id gives 0, as the receiver reads it.
std::multiset<std::uint64_t> callIdsOf(std::span<const std::uint8_t> bytes)
{
    std::multiset<std::uint64_t> ids;
    while (bytes.size() >= com::FrameHeader::size) {
        const auto header = com::FrameHeader::read(bytes.first<com::FrameHeader::size>());
        if (!header || bytes.size() - com::FrameHeader::size < header->length)
            break;
        const auto payload = bytes.subspan(com::FrameHeader::size, header->length);
        if (header->kind == com::FrameKind::call)
            ids.insert(com::WireReader(payload).u64());
        bytes = bytes.subspan(com::FrameHeader::size + header->length);
    }
    return ids;
}

// The receiver's end of a socket pair in a connection, the peer's end held here. What the receiver sends back
// is read by a thread of its own, so that it never waits for the peer.
class RawPeer {
public:
    RawPeer()
    {
        int ends[2];
        kelvanefuzz::require(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0, "a socket pair");
        m_peer = ends[1];
        m_connection = com::Connection::start(ends[0]);
        m_reader = std::thread([this] { readReplies(); });
    }
    ~RawPeer()
    {
        m_reader.join();
        ::close(m_peer);
    }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    // Sends the bytes from a thread of its own while this one serves the calls they make, as a program would.
    void send(std::span<const std::uint8_t> bytes)
    {
        bool written = false;
        std::thread writer([&] {
            for (std::size_t sent = 0; sent < bytes.size();) {
                const ssize_t count = ::send(m_peer, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
                if (count <= 0)
                    break;
                sent += static_cast<std::size_t>(count);
            }
            std::lock_guard lock(com::Apartment::instance().lock());
            written = true;
            com::Apartment::instance().notify();
        });
        const std::multiset<std::uint64_t> calls = callIdsOf(bytes);
        const bool settled = com::Apartment::instance().serveUntil(
            [&] { return written && (m_replies.size() == calls.size() || m_readerDone); }, closeBound);
        writer.join();
        std::multiset<std::uint64_t> replies;
        bool closed = false;
        {
            std::lock_guard lock(com::Apartment::instance().lock());
            replies = m_replies;
            closed = m_readerDone;
        }
        kelvanefuzz::require(settled, "each call is answered or the connection closes", shown(bytes));
        kelvanefuzz::require(std::includes(calls.begin(), calls.end(), replies.begin(), replies.end()),
                             "each reply answers a call", shown(bytes));
        kelvanefuzz::require(closed || replies == calls, "an open connection answers every call", shown(bytes));
    }

    // The peer's bytes end: the connection closes and lets go of its frames and objects.
    void end(std::span<const std::uint8_t> bytes)
    {
        ::shutdown(m_peer, SHUT_WR);
        const std::weak_ptr<com::Connection> connection = std::exchange(m_connection, nullptr);
        kelvanefuzz::require(goneInTime({connection}),
                             "the connection closes when its peer's bytes end", shown(bytes));
    }

private:
    void readReplies()
    {
        std::vector<std::uint8_t> received;
        std::uint8_t chunk[4096];
        for (ssize_t count; (count = ::recv(m_peer, chunk, sizeof chunk, 0)) > 0;) {
            received.insert(received.end(), chunk, chunk + count);
            takeReplies(received);
        }
        std::lock_guard lock(com::Apartment::instance().lock());
        m_readerDone = true;
        com::Apartment::instance().notify();
    }

    // The whole frames received so far: every one is a frame of ours; a reply's id is counted.
    void takeReplies(std::vector<std::uint8_t>& received)
    {
        std::size_t taken = 0;
        while (received.size() - taken >= com::FrameHeader::size) {
            const std::span<const std::uint8_t> rest = std::span(received).subspan(taken);
            const auto header = com::FrameHeader::read(rest.first<com::FrameHeader::size>());
            kelvanefuzz::require(header.has_value(), "the receiver sends only frames of ours", shown(rest));
            if (rest.size() - com::FrameHeader::size < header->length)
                break;
            if (header->kind == com::FrameKind::reply) {
                const std::uint64_t callId = com::WireReader(rest.subspan(com::FrameHeader::size)).u64();
                std::lock_guard lock(com::Apartment::instance().lock());
                m_replies.insert(callId);
                com::Apartment::instance().notify();
            }
            taken += com::FrameHeader::size + header->length;
        }
        received.erase(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(taken));
    }

    int m_peer = -1;
    std::shared_ptr<com::Connection> m_connection;
    std::thread m_reader;
    // Guarded by the apartment's lock, under which the serving thread looks at them.
    std::multiset<std::uint64_t> m_replies;
    bool m_readerDone = false;
};

void sendRaw(std::span<const std::uint8_t> bytes)
{
    {
        RawPeer peer;
        peer.send(bytes);
        peer.end(bytes);
    }
    kelvanefuzz::require(com::FrameBudget::inUse() == 0, "every frame gives its budget back", shown(bytes));
}

VARIANT textValue(FuzzedDataProvider& input)
{
    if (input.ConsumeBool())
        return VARIANT(BSTR());
    const std::string bytes = input.ConsumeRandomLengthString(2 * longestText);
    std::u16string text(bytes.size() / 2, u'\0');
    std::memcpy(text.data(), bytes.data(), text.size() * sizeof(char16_t));
    return VARIANT(BSTR(std::move(text)));
}

// A value of each kind the channel carries; objects are the two ends' own.
VARIANT valueOf(FuzzedDataProvider& input, IDispatch* remoteObject, IDispatch* localObject)
{
    switch (input.ConsumeIntegralInRange(0, 12)) {
    case 0:
        return VARIANT();
    case 1:
        return VARIANT::null();
    case 2:
        return VARIANT::fromI2(input.ConsumeIntegral<SHORT>());
    case 3:
        return VARIANT(input.ConsumeIntegral<LONG>());
    case 4:
        return VARIANT::fromInt(input.ConsumeIntegral<INT>());
    case 5:
        return VARIANT::fromUint(input.ConsumeIntegral<UINT>());
    case 6:
        return VARIANT::fromUi4(input.ConsumeIntegral<ULONG>());
    case 7:
        return VARIANT::fromBool(input.ConsumeIntegral<VARIANT_BOOL>());
    case 8:
        return VARIANT::fromError(input.ConsumeIntegral<SCODE>());
    case 9:
        // Every bit pattern, NaNs and infinities included.
        return VARIANT(std::bit_cast<double>(input.ConsumeIntegral<std::uint64_t>()));
    case 10:
        return VARIANT(remoteObject);
    case 11:
        return VARIANT(localObject);
    default:
        return textValue(input);
    }
}

com::ComPtr<IUnknown> identityOf(IUnknown* object)
{
    com::ComPtr<IUnknown> identity;
    if (object)
        object->QueryInterface(IID_IUnknown, identity.putVoid());
    return identity;
}

// A double compares by its bits, so that a NaN is the same NaN; an object by its identity.
bool same(const VARIANT& left, const VARIANT& right)
{
    if (left.vt() != right.vt())
        return false;
    if (left.vt() == VT_R8)
        return std::bit_cast<std::uint64_t>(left.dblVal()) == std::bit_cast<std::uint64_t>(right.dblVal());
    if (left.vt() == VT_DISPATCH || left.vt() == VT_UNKNOWN)
        return identityOf(left.punkVal()) == identityOf(right.punkVal());
    return left == right;
}

std::string describe(const VARIANT& value)
{
    VARIANT text;
    if (value.vt() == VT_DISPATCH || value.vt() == VT_UNKNOWN || FAILED(value.ChangeTypeTo(VT_BSTR, text)))
        return "kind " + std::to_string(value.vt());
    return "kind " + std::to_string(value.vt()) + ": " + text.bstrVal().toUtf8();
}

void echoThrough(IDispatch& object, const VARIANT& sent, bool byReference)
{
    VARIANT stored = sent;
    VARIANT argument = byReference ? VARIANT::byRef(&stored) : sent;
    DISPPARAMS parameters{&argument, nullptr, 1, 0};
    VARIANT echoed;
    const HRESULT result =
        object.Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &echoed, nullptr, nullptr);
    const std::string detail = describe(sent) + (byReference ? " by reference" : "") + "\n-- echoed: " +
                               describe(echoed) + "\n-- stored: " + describe(stored) + "\n-- result: " +
                               std::to_string(result);
    kelvanefuzz::require(result == S_OK, "a call of ours is answered", detail);
    kelvanefuzz::require(same(echoed, sent), "a value comes back as it was sent", detail);
    kelvanefuzz::require(same(stored, sent), "a by-reference value comes back as it was sent", detail);
}

void echoValues(FuzzedDataProvider& input)
{
    int ends[2];
    kelvanefuzz::require(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) == 0, "a socket pair");
    std::shared_ptr<com::Connection> client = com::Connection::start(ends[0]);
    std::shared_ptr<com::Connection> server = com::Connection::start(ends[1]);
    {
        com::ComPtr<IUnknown> activated;
        kelvanefuzz::require(client->activate(CLSID_FuzzEcho, activated.put()) == S_OK,
                             "the echo class is activated");
        const com::ComPtr<IDispatch> remote = activated.as<IDispatch>();
        com::ComPtr<com::ComObject<EchoObject>> local;
        com::ComObject<EchoObject>::create(local);
        while (input.remaining_bytes() > 0) {
            const bool byReference = input.ConsumeBool();
            echoThrough(*remote, valueOf(input, remote.get(), local.get()), byReference);
        }
    }
    client->close();
    server->close();
    const std::vector<std::weak_ptr<com::Connection>> connections = {client, server};
    client.reset();
    server.reset();
    kelvanefuzz::require(goneInTime(connections),
                         "both ends close");
    kelvanefuzz::require(com::FrameBudget::inUse() == 0, "every frame gives its budget back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Channel channel;
    if (size == 0)
        return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        sendRaw(rest);
    } else {
        FuzzedDataProvider input(rest.data(), rest.size());
        echoValues(input);
    }
    return 0;
}
