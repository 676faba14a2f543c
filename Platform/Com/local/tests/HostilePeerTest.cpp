// A server in this process under peers that send what no client of ours sends, or stop answering: each bad
// frame closes only its own connection, a peer's word never sizes memory, and every wait ends within its
// bound.

#include "Platform/Com/local/tests/ChannelTestObject.h"
#include "Platform/Com/local/tests/PeerCrowd.h"
#include "Platform/Com/local/tests/PeerFrames.h"
#include "Platform/Com/local/tests/ProcessStatus.h"

#include "Platform/Com/Activation.h"
#include "Platform/Com/ClassFactoryImpl.h"
#include "Platform/Com/ConnectionPointImpl.h"
#include "Platform/Com/local/Apartment.h"
#include "Platform/Com/local/ChannelLimits.h"
#include "Platform/Com/local/ClassObjectTable.h"
#include "Platform/Com/local/Connection.h"
#include "Platform/Com/local/EventCall.h"
#include "Platform/Com/local/FrameBudget.h"
#include "Platform/Com/local/FrameSocket.h"
#include "Platform/Com/local/RemoteObject.h"
#include "Platform/Com/local/LocalServer.h"
#include "Platform/Com/local/LocalServerEndpoint.h"
#include "Platform/Com/local/QueuedWork.h"
#include "Platform/Com/local/UnreadReplies.h"
#include "Platform/Com/local/WireReader.h"
#include "Platform/Com/local/WireWriter.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using comlocaltest::activation;
using comlocaltest::ChannelTestObject;
using comlocaltest::openDescriptors;
using comlocaltest::CLSID_ChannelTestObject;
using comlocaltest::frame;
using comlocaltest::PeerCrowd;
using comlocaltest::statusBytes;

// How long an event a test waits for may take on a machine loaded many times over: only a failure waits it out.
constexpr auto patience = std::chrono::seconds(30);
// How long crowds of other processes may take to connect, or to be let go, on a busy machine.
constexpr auto crowdPatience = std::chrono::seconds(60);

// The head of a call of Echo on the object (none: 0), up to its argument count.
com::WireWriter callHead(std::uint32_t argumentCount, std::uint64_t objectId = 0, std::uint64_t callId = 1,
                         WORD flags = DISPATCH_METHOD)
{
    com::WireWriter writer;
    writer.u64(callId);
    writer.u64(objectId);
    writer.u8(static_cast<std::uint8_t>(com::CallOperation::invoke));
    writer.guid(IID_NULL);
    writer.i32(1);
    writer.u16(flags);
    writer.u32(argumentCount);
    return writer;
}

std::vector<std::uint8_t> callWithAnUnknownKind()
{
    com::WireWriter writer = callHead(1);
    writer.u8(0);
    writer.u16(VT_UI1);
    writer.u8(7);
    return writer.bytes();
}

std::vector<std::uint8_t> callWithTextLongerThanItsBytes()
{
    com::WireWriter writer = callHead(1);
    writer.u8(0);
    writer.u16(VT_BSTR);
    writer.u8(0);
    writer.u32(1'000'000'000);
    return writer.bytes();
}

// A call of Echo with count empty values: three bytes each on the wire.
std::vector<std::uint8_t> callWithEmptyValues(std::uint32_t count)
{
    com::WireWriter writer = callHead(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        writer.u8(0);
        writer.u16(VT_EMPTY);
    }
    return writer.bytes();
}

// A call of Echo with a text of the given length.
std::vector<std::uint8_t> echoOf(std::size_t characters)
{
    com::WireWriter writer = callHead(1);
    writer.u8(0);
    writer.u16(VT_BSTR);
    writer.text(false, std::u16string(characters, u'x'));
    return writer.bytes();
}

// A call of Echo of the number on the peer's first object (the one its activation handed it).
std::vector<std::uint8_t> echoOnFirstObject(std::uint64_t callId, WORD flags, LONG number)
{
    com::WireWriter writer = callHead(1, 1, callId, flags);
    writer.u8(0);
    writer.u16(VT_I4);
    writer.i64(number);
    return frame(com::FrameKind::call, writer.bytes());
}

// The header of a first frame of 4000 bytes, none of which follow.
std::vector<std::uint8_t> headerOfAFirstFrame()
{
    return frame(com::FrameKind::call, 4000, {});
}

// A release of nothing: a whole frame that activates no class.
std::vector<std::uint8_t> releaseOfNothing()
{
    com::WireWriter writer;
    writer.u64(99);
    writer.u32(1);
    return frame(com::FrameKind::release, writer.bytes());
}

long residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

class HostilePeerTest : public ::testing::Test {
protected:
    HostilePeerTest()
    {
        com::ComPtr<IClassFactory> factory;
        com::ClassFactoryImpl<ChannelTestObject>::getClassObject(IID_IClassFactory, factory.putVoid());
        EXPECT_EQ(CoRegisterClassObject(CLSID_ChannelTestObject, factory.get(), CLSCTX_LOCAL_SERVER,
                                        REGCLS_MULTIPLEUSE, &cookie),
                  S_OK);
        EXPECT_TRUE(server.listen());
        goodClient = com::Connection::start(server.endpoint().connect());
        com::ComPtr<IUnknown> unknown;
        EXPECT_EQ(goodClient->activate(CLSID_ChannelTestObject, unknown.put()), S_OK);
        object = unknown.as<IDispatch>();
    }
    ~HostilePeerTest() override
    {
        object.reset();
        goodClient->close();
        for (const int descriptor : rawPeers)
            ::close(descriptor);
        server.revoke();
        CoRevokeClassObject(cookie);
        com::ChannelLimits::setCallTimeout(com::ChannelLimits::defaultCallTimeout);
        com::ChannelLimits::setActivationTimeout(com::ChannelLimits::defaultActivationTimeout);
        com::ChannelLimits::setFirstActivation(com::ChannelLimits::defaultFirstActivation);
        com::ChannelLimits::setQueuedWorkBytes(com::ChannelLimits::defaultQueuedWorkBytes);
        com::ChannelLimits::setUnreadBytes(com::ChannelLimits::defaultUnreadBytes);
    }

    int rawPeer(const std::vector<std::uint8_t>& bytes)
    {
        const int descriptor = server.endpoint().connect();
        EXPECT_GE(descriptor, 0);
        rawPeers.push_back(descriptor);
        EXPECT_EQ(::send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
        return descriptor;
    }

    // A peer whose first frame is a whole one, so that the bytes after it reach its connection's reader.
    int servedPeer(const std::vector<std::uint8_t>& bytes)
    {
        std::vector<std::uint8_t> sent = releaseOfNothing();
        sent.insert(sent.end(), bytes.begin(), bytes.end());
        return rawPeer(sent);
    }

    // Serves this thread's work (as the server's main loop would) until the condition holds; false when it did
    // not within the wait.
    static bool serveUntil(const std::function<bool()>& condition, std::chrono::milliseconds wait)
    {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            com::Apartment::instance().serveUntil([] { return false; }, std::chrono::milliseconds(20));
        }
        return true;
    }

    // Waits, serving nothing, until the condition holds; false when it did not within the wait.
    static bool waitFor(const std::function<bool()>& condition, std::chrono::milliseconds wait)
    {
        const auto deadline = std::chrono::steady_clock::now() + wait;
        while (!condition()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // Serves this thread's work (as the server's main loop would) until the server closes the raw peer.
    static bool closedByServer(int descriptor)
    {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (std::chrono::steady_clock::now() < deadline) {
            com::Apartment::instance().serveUntil([] { return false; }, std::chrono::milliseconds(20));
            std::uint8_t byte = 0;
            const ssize_t count = ::recv(descriptor, &byte, 1, MSG_DONTWAIT);
            if (count == 0 || (count < 0 && errno != EAGAIN))
                return true;
        }
        return false;
    }

    // Serves this thread's work (as the server's main loop would) until the raw peer has a whole frame, and
    // gives its payload; nothing when none came within the patience. Reads one byte at a time, not to take the
    // bytes of the frame after it.
    static std::optional<std::vector<std::uint8_t>> nextFrame(int descriptor)
    {
        std::vector<std::uint8_t> received;
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (std::chrono::steady_clock::now() < deadline) {
            std::uint32_t length = 0;
            if (received.size() >= 5)
                std::memcpy(&length, received.data(), 4);
            if (received.size() >= 5 && received.size() == 5 + length)
                return std::vector<std::uint8_t>(received.begin() + 5, received.end());
            std::uint8_t byte = 0;
            const ssize_t count = ::recv(descriptor, &byte, 1, MSG_DONTWAIT);
            if (count == 0 || (count < 0 && errno != EAGAIN))
                return std::nullopt;
            if (count > 0)
                received.push_back(byte);
            else
                com::Apartment::instance().serveUntil([] { return false; }, std::chrono::milliseconds(20));
        }
        return std::nullopt;
    }

    // The raw peer's next reply; nothing when none came within the patience.
    static std::optional<com::CallReply> replyTo(int descriptor)
    {
        const std::optional<std::vector<std::uint8_t>> payload = nextFrame(descriptor);
        if (!payload)
            return std::nullopt;
        com::WireReader reader(*payload);
        com::CallReply reply;
        reader.u64();
        reply.result = reader.i32();
        reply.argumentError = reader.u32();
        reader.u16();
        reader.u32();
        reply.errorSource = reader.text().value_or(std::u16string());
        reply.errorDescription = reader.text().value_or(std::u16string());
        return reply;
    }

    // The call the raw peer's next reply answers; nothing when none came within the patience.
    static std::optional<std::uint64_t> callAnsweredNext(int descriptor)
    {
        const std::optional<std::vector<std::uint8_t>> payload = nextFrame(descriptor);
        if (!payload)
            return std::nullopt;
        com::WireReader reader(*payload);
        return reader.u64();
    }

    // Bytes the raw peer has received and not read.
    static int unreadBytes(int descriptor)
    {
        int unread = 0;
        return ::ioctl(descriptor, FIONREAD, &unread) == 0 ? unread : 0;
    }

    // Bytes the raw peer has sent that the server has not read yet.
    static int unsentBytes(int descriptor)
    {
        int unsent = 0;
        return ::ioctl(descriptor, SIOCOUTQ, &unsent) == 0 ? unsent : -1;
    }

    // The call the raw peer's next reply answers, read a frame at a time; nothing when it did not come whole
    // within the patience.
    static std::optional<std::uint64_t> wholeFrameCallId(int descriptor)
    {
        const std::optional<std::vector<std::uint8_t>> payload = comlocaltest::nextPayload(descriptor, patience);
        if (!payload)
            return std::nullopt;
        return com::WireReader(*payload).u64();
    }

    HRESULT echo(VARIANT value, VARIANT* echoed) { return ChannelTestObject::callEcho(*object, std::move(value), echoed); }

    // As a client process does: a connection of its own, an activation and a call; the first failure.
    HRESULT servedAsANewClient()
    {
        const auto client = com::Connection::start(server.endpoint().connect());
        com::ComPtr<IUnknown> unknown;
        HRESULT result = client->activate(CLSID_ChannelTestObject, unknown.put());
        VARIANT echoed;
        if (SUCCEEDED(result))
            result = ChannelTestObject::callEcho(*unknown.as<IDispatch>(), VARIANT(LONG{11}), &echoed);
        if (SUCCEEDED(result) && echoed != VARIANT(LONG{11}))
            result = E_UNEXPECTED;
        unknown.reset();
        client->close();
        return result;
    }

    testing_support::TemporaryFolder runtime;
    testing_support::ScopedEnvironmentVariable runtimeVariable{"XDG_RUNTIME_DIR", runtime.path().c_str()};
    com::LocalServer server{"KvHostileTarget"};
    DWORD cookie = 0;
    std::shared_ptr<com::Connection> goodClient;
    com::ComPtr<IDispatch> object;
    std::vector<int> rawPeers;
};

TEST_F(HostilePeerTest, EachBadFrameClosesOnlyItsOwnConnection)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"22 million arguments in 43 bytes", frame(com::FrameKind::call, callHead(22'000'000).bytes())},
        {"a text longer than the frame", frame(com::FrameKind::call, callWithTextLongerThanItsBytes())},
        {"a value of a kind no writer sends", frame(com::FrameKind::call, callWithAnUnknownKind())},
        {"a payload above the frame limit", frame(com::FrameKind::call, com::maximumFramePayload + 1, {})},
        {"an unknown frame kind", frame(static_cast<com::FrameKind>(9), {1, 2, 3})},
        {"a call cut short", frame(com::FrameKind::call, {1, 2, 3, 4, 5})},
    };
    for (const bool asFirstFrame : {true, false}) {
        for (const Case& bad : cases) {
            const int peer = asFirstFrame ? rawPeer(bad.bytes) : servedPeer(bad.bytes);
            EXPECT_TRUE(closedByServer(peer)) << bad.name << (asFirstFrame ? " first" : " later");
            VARIANT echoed;
            EXPECT_EQ(echo(VARIANT(LONG{7}), &echoed), S_OK) << bad.name;
            EXPECT_EQ(echoed, VARIANT(LONG{7})) << bad.name;
        }
    }
}

// Sixteen MiB of empty values would be two VARIANT records each, over 600 MB once read: the call is refused
// before they are made, its peer is told why, and other clients are served as before.
TEST_F(HostilePeerTest, ACallWhoseValuesWouldTakeTooMuchMemoryOnceReadIsRefusedToItsPeerAlone)
{
    const long long peakBefore = statusBytes(::getpid(), "VmHWM");
    const int peer = servedPeer(frame(com::FrameKind::call, callWithEmptyValues(16 * 1024 * 1024 / 3)));

    const std::optional<com::CallReply> reply = replyTo(peer);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result, E_OUTOFMEMORY);
    EXPECT_EQ(reply->errorDescription.toUtf8(), "The call was refused: its values would take more than 68 MiB once read.");
    EXPECT_LT(statusBytes(::getpid(), "VmHWM") - peakBefore, 256LL * 1024 * 1024);
    VARIANT echoed;
    EXPECT_EQ(echo(VARIANT(LONG{4}), &echoed), S_OK);
    EXPECT_EQ(echoed, VARIANT(LONG{4}));
}

// The largest thing a client sends is one long text: it reads into no more than its own bytes, and passes.
TEST_F(HostilePeerTest, ALongTextIsStillServed)
{
    const BSTR text(std::u16string(com::maximumFramePayload / 8, u'x'));
    VARIANT echoed;
    EXPECT_EQ(echo(VARIANT(text), &echoed), S_OK);
    EXPECT_EQ(echoed.bstrVal().Length(), text.Length());
}

TEST_F(HostilePeerTest, DeclaredSizesHoldNoMemoryUntilTheirBytesArrive)
{
    const long before = residentBytes();
    for (int i = 0; i < 8; ++i)
        servedPeer(frame(com::FrameKind::call, com::maximumFramePayload, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    VARIANT echoed;
    EXPECT_EQ(echo(VARIANT(BSTR(u"served meanwhile")), &echoed), S_OK);
    EXPECT_LT(residentBytes() - before, 16L * 1024 * 1024);
}

// Calls whose callers want no reply run in their turn among the answered ones and are answered with nothing: the
// replies the peer hears are those of its answered calls alone, each once the calls before it have run.
TEST_F(HostilePeerTest, CallsThatWantNoReplyRunInTheirTurnAndAreAnsweredWithNothing)
{
    constexpr WORD unanswered = DISPATCH_METHOD | com::callWithoutReply;
    const struct {
        std::uint64_t callId;
        WORD flags;
    } calls[] = {{2, unanswered}, {3, DISPATCH_METHOD}, {4, unanswered}, {5, unanswered}, {6, DISPATCH_METHOD}};
    const int peer = rawPeer(activation());
    ASSERT_EQ(callAnsweredNext(peer), 1u);
    ChannelTestObject::servedEchoes.clear();
    std::vector<std::uint8_t> sent;
    std::vector<VARIANT> numbers;
    for (const auto& call : calls) {
        const std::vector<std::uint8_t> bytes = echoOnFirstObject(call.callId, call.flags, LONG(call.callId));
        sent.insert(sent.end(), bytes.begin(), bytes.end());
        numbers.emplace_back(LONG(call.callId));
    }
    ASSERT_EQ(::send(peer, sent.data(), sent.size(), MSG_NOSIGNAL), static_cast<ssize_t>(sent.size()));
    EXPECT_EQ(callAnsweredNext(peer), 3u);
    EXPECT_EQ(callAnsweredNext(peer), 6u);
    EXPECT_EQ(ChannelTestObject::servedEchoes, numbers);
}

// A peer that sends calls and reads none of their replies: once its socket is full, its replies wait in a queue of
// its own, and the thread that serves it serves another client meanwhile instead of waiting on its socket. The
// peer keeps its connection, and hears every reply in order once it reads.
TEST_F(HostilePeerTest, APeerThatReadsNoRepliesHoldsUpOnlyItself)
{
    const int flooder = rawPeer(activation());
    ASSERT_EQ(callAnsweredNext(flooder), 1u);
    // Replies of 4 KiB each: far more than its socket holds, far less than a peer may leave unread.
    constexpr std::uint64_t calls = 200;
    ChannelTestObject::servedEchoes.clear();
    std::vector<std::uint8_t> sent;
    for (std::uint64_t callId = 2; callId < 2 + calls; ++callId) {
        com::WireWriter writer = callHead(1, 1, callId);
        writer.u8(0);
        writer.u16(VT_BSTR);
        writer.text(false, std::u16string(2048, u'x'));
        const std::vector<std::uint8_t> bytes = frame(com::FrameKind::call, writer.bytes());
        sent.insert(sent.end(), bytes.begin(), bytes.end());
    }
    ASSERT_EQ(::send(flooder, sent.data(), sent.size(), MSG_NOSIGNAL), static_cast<ssize_t>(sent.size()));
    ASSERT_TRUE(serveUntil([&] { return unreadBytes(flooder) >= 64 * 1024; }, patience));

    VARIANT echoed;
    EXPECT_EQ(echo(VARIANT(LONG{5}), &echoed), S_OK);
    pollfd hangUp{flooder, POLLRDHUP, 0};
    EXPECT_EQ(::poll(&hangUp, 1, 0), 0) << "the flooder was dropped before the client was served";
    ASSERT_TRUE(serveUntil([&] { return ChannelTestObject::servedEchoes.size() == calls + 1; }, patience));
    for (std::uint64_t callId = 2; callId < 2 + calls; ++callId)
        ASSERT_EQ(wholeFrameCallId(flooder), callId);
}

// A peer that reads is sent two replies larger together than a connection may hold unread: the second, posted while
// the first still waits, is refused for memory instead of dropping the peer, which is served a call after them.
TEST_F(HostilePeerTest, AReplyWithoutRoomBehindALargeOneIsRefusedAndTheConnectionStays)
{
    const int peer = rawPeer(activation());
    ASSERT_EQ(callAnsweredNext(peer), 1u);
    ChannelTestObject::servedEchoes.clear();
    // Each reply is three quarters of the bound, far more than the peer's socket takes at once.
    const std::size_t characters = com::ChannelLimits::unreadFrameBytes * 3 / 4 / sizeof(char16_t);
    std::vector<std::uint8_t> sent;
    for (std::uint64_t callId = 2; callId <= 3; ++callId) {
        com::WireWriter writer = callHead(1, 1, callId);
        writer.u8(0);
        writer.u16(VT_BSTR);
        writer.text(false, std::u16string(characters, u'x'));
        const std::vector<std::uint8_t> bytes = frame(com::FrameKind::call, writer.bytes());
        sent.insert(sent.end(), bytes.begin(), bytes.end());
    }
    std::thread sender([&] { ::send(peer, sent.data(), sent.size(), MSG_NOSIGNAL); });
    // Both are answered before the peer reads.
    const bool served = serveUntil([&] { return ChannelTestObject::servedEchoes.size() == 2; }, patience);
    sender.join();
    ASSERT_TRUE(served);
    for (const HRESULT expected : {S_OK, E_OUTOFMEMORY}) {
        const std::optional<std::vector<std::uint8_t>> payload = comlocaltest::nextPayload(peer, patience);
        ASSERT_TRUE(payload) << "dropped";
        com::WireReader reader(*payload);
        reader.u64();
        EXPECT_EQ(reader.i32(), expected);
    }
    const std::vector<std::uint8_t> small = echoOnFirstObject(4, DISPATCH_METHOD, 4);
    ASSERT_EQ(::send(peer, small.data(), small.size(), MSG_NOSIGNAL), static_cast<ssize_t>(small.size()));
    const std::optional<com::CallReply> reply = replyTo(peer);
    ASSERT_TRUE(reply) << "dropped";
    EXPECT_EQ(reply->result, S_OK);
}

// Peers that declare the largest frames and send two chunks of each, then nothing more for now, hold only what they
// sent of the process's frame budget, not the lengths they declared: a large call of a client is served meanwhile.
TEST_F(HostilePeerTest, TricklingPeersLeaveRoomForALargeCall)
{
    const std::vector<std::uint8_t> begun = frame(com::FrameKind::call, com::maximumFramePayload,
                                                  std::vector<std::uint8_t>(2 * com::ChannelLimits::receiveChunk));
    for (int i = 0; i < 4; ++i) {
        // Clients that have activated a class: the server keeps them while they send.
        const int peer = rawPeer(activation());
        ASSERT_EQ(callAnsweredNext(peer), 1u);
        ASSERT_EQ(::send(peer, begun.data(), begun.size(), MSG_NOSIGNAL), static_cast<ssize_t>(begun.size()));
        ASSERT_TRUE(waitFor([&] { return unsentBytes(peer) == 0; }, patience));
    }
    const BSTR text(std::u16string(100'000, u'x'));
    VARIANT echoed;
    EXPECT_EQ(echo(VARIANT(text), &echoed), S_OK);
    EXPECT_EQ(echoed.bstrVal().Length(), text.Length());
}

// Peers that flood the server with calls while nothing serves them hold no more between them than the process's
// bound for waiting work, and a little each: then their receivers stop reading, and a client is still served.
// Unbounded, the server would have read all the calls, many times the bound.
TEST_F(HostilePeerTest, FloodingPeersTogetherHoldNoMoreThanTheProcessBound)
{
    constexpr std::size_t bound = 1024 * 1024;
    constexpr std::size_t flooders = 8;
    constexpr int callsEach = 64;
    com::ChannelLimits::setQueuedWorkBytes(bound);
    const std::vector<std::uint8_t> call = frame(com::FrameKind::call, echoOf(8 * 1024));
    std::vector<int> peers;
    std::vector<std::thread> floods;
    std::atomic<std::size_t> floodsSent = 0;
    for (std::size_t i = 0; i < flooders; ++i) {
        const int peer = servedPeer({});
        peers.push_back(peer);
        floods.emplace_back([peer, &call, &floodsSent] {
            for (int sent = 0; sent < callsEach; ++sent) {
                if (::send(peer, call.data(), call.size(), MSG_NOSIGNAL) <= 0)
                    return;
            }
            ++floodsSent;
        });
    }
    // Each peer's receiver has either read all its calls or stopped reading.
    const auto readOrStopped = [&] {
        const auto socketFull = [](int peer) {
            pollfd writable{peer, POLLOUT, 0};
            return ::poll(&writable, 1, 0) == 0;
        };
        const auto allRead = [](int peer) { return unsentBytes(peer) == 0; };
        return (floodsSent == flooders && std::ranges::all_of(peers, allRead)) ||
               (com::QueuedWork::inUse() >= bound && std::ranges::all_of(peers, socketFull));
    };
    std::size_t mostHeld = 0;
    EXPECT_TRUE(waitFor([&] {
        mostHeld = std::max(mostHeld, com::QueuedWork::inUse());
        return readOrStopped();
    }, patience));
    mostHeld = std::max(mostHeld, com::QueuedWork::inUse());
    const std::size_t eachBeyond = com::ChannelLimits::queuedWorkFloor + com::ChannelLimits::queuedTaskBytes + call.size();
    EXPECT_LE(mostHeld, bound + flooders * eachBeyond);

    for (const int peer : peers)
        ::shutdown(peer, SHUT_RDWR);
    for (std::thread& flood : floods)
        flood.join();
    com::ChannelLimits::setQueuedWorkBytes(com::ChannelLimits::defaultQueuedWorkBytes);
    EXPECT_TRUE(waitFor([] { return com::QueuedWork::inUse() == 0; }, patience));
    VARIANT echoed;
    EXPECT_EQ(echo(VARIANT(LONG{8}), &echoed), S_OK);
}

// Whether or not its calls want replies.
class FloodingPeerTest : public HostilePeerTest, public ::testing::WithParamInterface<WORD> {};

TEST_P(FloodingPeerTest, AFloodingPeerHoldsBoundedMemoryWhileItsWorkWaits)
{
    const int peer = servedPeer({});
    std::vector<std::uint8_t> call = callHead(0, 0, 1, GetParam()).bytes();
    call.resize(1024 * 1024);
    const std::vector<std::uint8_t> oneFrame = frame(com::FrameKind::call, call);
    const long before = residentBytes();
    std::thread flooder([&] {
        for (int i = 0; i < 64; ++i) {
            if (::send(peer, oneFrame.data(), oneFrame.size(), MSG_NOSIGNAL) <= 0)
                return;
        }
    });
    // Nothing serves the queued calls meanwhile: the connection takes what its bound allows, then stops reading.
    // Once it holds that much, however slowly a loaded machine lets it read, it has a while to read past it.
    EXPECT_TRUE(waitFor([] { return com::FrameBudget::inUse() >= com::ChannelLimits::queuedBytes; }, patience));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_LT(residentBytes() - before, 40L * 1024 * 1024) << "grew " << (residentBytes() - before);
    ::shutdown(peer, SHUT_RDWR);
    flooder.join();
    VARIANT echoed;
    EXPECT_EQ(echo(VARIANT(LONG{9}), &echoed), S_OK);
}

INSTANTIATE_TEST_SUITE_P(HostilePeerTest, FloodingPeerTest,
                         ::testing::Values(WORD{DISPATCH_METHOD}, WORD{DISPATCH_METHOD | com::callWithoutReply}));

// Peers that connect and send nothing take none of the slots: a client that comes after them is served, and
// they are closed once the first-activation bound has passed.
TEST_F(HostilePeerTest, SilentConnectionsAreClosedAndAClientWaitingBehindThemIsServed)
{
    com::ChannelLimits::setFirstActivation(std::chrono::milliseconds(300));
    for (std::size_t i = 1; i < com::ChannelLimits::maximumConnections; ++i)
        rawPeer({});
    const auto latecomer = com::Connection::start(server.endpoint().connect());
    com::ComPtr<IUnknown> unknown;
    EXPECT_EQ(latecomer->activate(CLSID_ChannelTestObject, unknown.put()), S_OK);
    EXPECT_TRUE(closedByServer(rawPeers.front()));
    unknown.reset();
    latecomer->close();
    VARIANT echoed;
    EXPECT_EQ(echo(VARIANT(LONG{1}), &echoed), S_OK);
}

// Peers that have sent a whole frame keep their places: the line is full, and a newcomer of the same process
// is refused.
TEST_F(HostilePeerTest, ConnectionsBeyondALineOfPeersThatHaveSentAFrameAreRefused)
{
    for (std::size_t i = 0; i < com::ChannelLimits::connectionsPerProcess + com::ChannelLimits::waitingConnections; ++i)
        rawPeer(releaseOfNothing());
    const int surplus = server.endpoint().connect();
    rawPeers.push_back(surplus);
    EXPECT_TRUE(closedByServer(surplus));
    VARIANT echoed;
    EXPECT_EQ(echo(VARIANT(LONG{1}), &echoed), S_OK);
}

// A crowd of another process, more than the server's slots and line hold, reconnecting as soon as it is
// dropped: a client that speaks is served within a second all the same.
TEST_F(HostilePeerTest, ACrowdOfPeersOfAnotherProcessNeverKeepsAClientOut)
{
    struct Case {
        const char* name;
        PeerCrowd::Opening opening;
    };
    const std::vector<Case> cases = {
        {"silent peers", {}},
        {"peers that send one byte", {{1}}},
        {"peers that send a frame a byte at a time", {headerOfAFirstFrame(), true}},
        {"peers that announce 4 GiB and send 10 bytes",
         {frame(com::FrameKind::call, 0xffffffffu, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10})}},
        {"peers that send a whole frame and no activation", {releaseOfNothing()}},
    };
    com::ChannelLimits::setActivationTimeout(std::chrono::milliseconds(1000));
    for (const Case& crowdCase : cases) {
        PeerCrowd crowd(*server.endpoint().socketAddress(), {crowdCase.opening},
                              com::ChannelLimits::maximumConnections + com::ChannelLimits::waitingConnections);
        ASSERT_TRUE(crowd.ready()) << crowdCase.name;
        const auto client = com::Connection::start(server.endpoint().connect());
        com::ComPtr<IUnknown> unknown;
        EXPECT_EQ(client->activate(CLSID_ChannelTestObject, unknown.put()), S_OK) << crowdCase.name;
        unknown.reset();
        client->close();
    }
}

// Crowds of many processes, each within its share of the slots and all together more than the server serves,
// holds in line or gives objects to, each peer coming back as soon as it is dropped: a client that speaks is
// still served, and its call answered, within its bound.
TEST_F(HostilePeerTest, CrowdsOfManyProcessesNeverKeepAClientOut)
{
    struct Case {
        const char* name;
        std::vector<PeerCrowd::Opening> openings;
        std::size_t processes;
        std::size_t peersEach;
        // The connections of the crowds that the server holds once the attack has taken hold.
        std::size_t held;
    };
    constexpr std::size_t servingSlotsAndLine =
        com::ChannelLimits::maximumConnections + com::ChannelLimits::waitingConnections;
    const PeerCrowd::Opening halfAFrame{headerOfAFirstFrame()};
    const PeerCrowd::Opening wholeFrameThenSilence{releaseOfNothing()};
    const PeerCrowd::Opening objectHeld{activation()};
    const std::vector<Case> cases = {
        {"one whole frame then silence", {wholeFrameThenSilence}, 10, 100, servingSlotsAndLine},
        // Every client slot but the fixture's client's.
        {"objects held", {objectHeld}, 5, com::ChannelLimits::clientsPerProcess, com::ChannelLimits::maximumClients - 1},
        {"every kind", {halfAFrame, wholeFrameThenSilence, objectHeld}, 10, 100, servingSlotsAndLine},
    };
    // A quarter of the defaults, in their ratio.
    com::ChannelLimits::setFirstActivation(std::chrono::milliseconds(1000));
    com::ChannelLimits::setActivationTimeout(std::chrono::milliseconds(2500));
    com::ChannelLimits::setCallTimeout(std::chrono::milliseconds(2500));
    for (const Case& crowdCase : cases) {
        const long before = openDescriptors(::getpid());
        std::vector<std::unique_ptr<PeerCrowd>> crowds;
        for (std::size_t i = 0; i < crowdCase.processes; ++i)
            crowds.push_back(std::make_unique<PeerCrowd>(*server.endpoint().socketAddress(), crowdCase.openings,
                                                         crowdCase.peersEach));
        for (const auto& crowd : crowds)
            ASSERT_TRUE(crowd->ready()) << crowdCase.name;
        serveUntil([&] { return openDescriptors(::getpid()) >= before + static_cast<long>(crowdCase.held); }, crowdPatience);
        EXPECT_EQ(servedAsANewClient(), S_OK) << crowdCase.name;
        crowds.clear();
        serveUntil([&] { return openDescriptors(::getpid()) <= before; }, crowdPatience);
    }
}

// Peers of four processes, each within its share of the slots, have 64 calls of 2 MB each waiting to be served
// when a client makes a small call: the server takes it in its turn before theirs, and the client has its answer
// while most of their calls still wait. (Measured by what still waits, not by a time: under the sanitizers on a busy
// machine one large call alone may take longer than a time short enough to tell the turns apart.)
TEST_F(HostilePeerTest, ASmallCallIsServedBeforeTheLargeCallsOfOtherPeersThatWait)
{
    constexpr std::size_t processes = 4;
    constexpr std::size_t largeCallCharacters = 1024 * 1024;
    std::vector<std::uint8_t> opening = releaseOfNothing();
    const std::vector<std::uint8_t> largeCall = frame(com::FrameKind::call, echoOf(largeCallCharacters));
    opening.insert(opening.end(), largeCall.begin(), largeCall.end());
    std::vector<std::unique_ptr<PeerCrowd>> crowds;
    for (std::size_t i = 0; i < processes; ++i)
        crowds.push_back(std::make_unique<PeerCrowd>(*server.endpoint().socketAddress(),
                                                     std::vector<PeerCrowd::Opening>{{opening}},
                                                     com::ChannelLimits::connectionsPerProcess));
    for (const auto& crowd : crowds)
        ASSERT_TRUE(crowd->ready());
    // The bytes of a frame beyond its first chunk are held from its arrival until its call is served.
    const std::size_t heldOfEach = largeCall.size() - 5 - com::ChannelLimits::receiveChunk;
    const std::size_t heldOfAll = processes * com::ChannelLimits::connectionsPerProcess * heldOfEach;
    ASSERT_TRUE(waitFor([&] { return com::FrameBudget::inUse() >= heldOfAll; }, crowdPatience));

    VARIANT echoed;
    EXPECT_EQ(echo(VARIANT(LONG{12}), &echoed), S_OK);
    EXPECT_GT(com::FrameBudget::inUse(), heldOfAll / 2) << "the small call was served after most of the large ones";
    EXPECT_EQ(echoed, VARIANT(LONG{12}));
    crowds.clear();
    serveUntil([] { return com::FrameBudget::inUse() == 0; }, crowdPatience);
}

// Peers of four processes, sixteen each, send thousands of activations and never read a reply. Once the
// connections of a process leave their share of replies unread (a quarter of the bound of all), the server reads
// none of them until their peers read: it has none of their work left to serve, holds their share and little more
// for each, and they keep their connections. A client of another process then waits on nothing of theirs and is
// served (in the time reported).
TEST_F(HostilePeerTest, ConnectionsThatNeverReadHoldTheirProcessShareAndStallNoClient)
{
    constexpr std::size_t processes = 4;
    constexpr std::size_t bound = 256 * 1024;
    constexpr std::size_t share = bound / processes;
    constexpr std::size_t queuedWork = 1024 * 1024;
    com::ChannelLimits::setUnreadBytes(bound);
    com::ChannelLimits::setQueuedWorkBytes(queuedWork);
    const PeerCrowd::Opening flood{comlocaltest::repeated(activation(), 4001), false, true};
    const long before = openDescriptors(::getpid());
    std::vector<std::unique_ptr<PeerCrowd>> crowds;
    for (std::size_t i = 0; i < processes; ++i)
        crowds.push_back(std::make_unique<PeerCrowd>(*server.endpoint().socketAddress(),
                                                     std::vector<PeerCrowd::Opening>{flood},
                                                     com::ChannelLimits::connectionsPerProcess));
    for (const auto& crowd : crowds)
        ASSERT_TRUE(crowd->ready());
    const auto unread = [](const auto& crowd) {
        return com::UnreadReplies::waitingOf(crowd->process()) == com::ChannelLimits::connectionsPerProcess;
    };
    ASSERT_TRUE(serveUntil([&] { return std::ranges::all_of(crowds, unread) && com::QueuedWork::inUse() == 0; },
                           crowdPatience));
    // Beyond its share, a process holds the replies of the work its connections had been let read before it
    // reached it, each far smaller than what its call cost.
    const std::size_t readBeforehand =
        queuedWork + com::ChannelLimits::connectionsPerProcess * com::ChannelLimits::queuedWorkFloor;
    for (const auto& crowd : crowds) {
        EXPECT_GE(com::UnreadReplies::heldBy(crowd->process()), share);
        EXPECT_LE(com::UnreadReplies::heldBy(crowd->process()), bound + readBeforehand);
    }

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(servedAsANewClient(), S_OK);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    RecordProperty("servedInMs", static_cast<int>(took.count()));
    std::printf("A client was served in %lld ms beside the peers that never read.\n",
                static_cast<long long>(took.count()));
    const long held = static_cast<long>(processes * com::ChannelLimits::connectionsPerProcess);
    EXPECT_GE(openDescriptors(::getpid()), before + held) << "the peers lost their connections";
}

// A process that holds all its share of the client slots and asks for one more: its clients between their calls
// keep their connections, and the newcomer waits.
TEST_F(HostilePeerTest, AClientBetweenItsCallsKeepsItsSlotFromANewcomerOfItsOwnProcess)
{
    com::ChannelLimits::setFirstActivation(std::chrono::minutes(1));
    // The fixture's client is the first of this process's.
    std::vector<std::shared_ptr<com::Connection>> clients;
    std::vector<com::ComPtr<IUnknown>> objects(com::ChannelLimits::clientsPerProcess - 1);
    for (com::ComPtr<IUnknown>& held : objects) {
        clients.push_back(com::Connection::start(server.endpoint().connect()));
        ASSERT_EQ(clients.back()->activate(CLSID_ChannelTestObject, held.put()), S_OK);
    }
    // Only the newcomer, whose answer does not matter, is given up on soon; the clients above had the default
    // bound, which a loaded machine meets.
    com::ChannelLimits::setActivationTimeout(std::chrono::milliseconds(300));
    servedAsANewClient();
    VARIANT echoed;
    EXPECT_EQ(echo(VARIANT(LONG{13}), &echoed), S_OK);
    objects.clear();
    for (const auto& client : clients)
        client->close();
}

// The server's loop is taken, for five times the first-activation bound, by a slow task when a client's activation
// arrives: the client has spoken, and keeps its connection until the loop answers it.
TEST_F(HostilePeerTest, AClientWhoseActivationWaitsForABusyServerKeepsItsConnection)
{
    com::ChannelLimits::setFirstActivation(std::chrono::milliseconds(100));
    int client = -1;
    com::Apartment::instance().post(std::this_thread::get_id(), [&] {
        client = rawPeer(activation());
        std::this_thread::sleep_for(com::ChannelLimits::firstActivation() * 5);
    });
    com::Apartment::instance().serveUntil([&] { return client >= 0; }, patience);
    const std::optional<com::CallReply> reply = replyTo(client);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->result, S_OK);
}

// Peers take every descriptor of the server's process, so that it can accept none of those still coming: once
// they have gone, a client is served again.
TEST_F(HostilePeerTest, AServerOutOfDescriptorsAcceptsAgainOnceSomeAreFree)
{
    rlimit usual{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &usual), 0);
    rlimit scarce = usual;
    scarce.rlim_cur = static_cast<rlim_t>(openDescriptors(::getpid())) + 16;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &scarce), 0);
    const sockaddr_un address = *server.endpoint().socketAddress();
    std::vector<int> peers;
    for (int peer; (peer = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) >= 0;) {
        peers.push_back(peer);
        ::connect(peer, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    // Nothing tells when the server has tried to accept those waiting and found no descriptor free.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (const int peer : peers)
        ::close(peer);
    ::setrlimit(RLIMIT_NOFILE, &usual);
    com::ChannelLimits::setActivationTimeout(std::chrono::milliseconds(1000));
    EXPECT_EQ(servedAsANewClient(), S_OK);
}

// A server that nothing else wakes still lets go of the connections of clients that have gone.
TEST_F(HostilePeerTest, AConnectionWhoseClientHasGoneIsClosedWithoutANewPeer)
{
    com::ChannelLimits::setFirstActivation(std::chrono::milliseconds(50));
    const auto before = openDescriptors(::getpid());
    {
        const auto client = com::Connection::start(server.endpoint().connect());
        com::ComPtr<IUnknown> unknown;
        EXPECT_EQ(client->activate(CLSID_ChannelTestObject, unknown.put()), S_OK);
        // The client goes only once the server has nothing left to wait for: no bound of its connections is
        // still running then.
        com::Apartment::instance().serveUntil([] { return false; }, std::chrono::milliseconds(200));
        unknown.reset();
        client->close();
    }
    EXPECT_TRUE(serveUntil([&] { return openDescriptors(::getpid()) <= before; }, patience));
}

// A line full of peers that have sent nothing: the oldest of them makes room for the newcomer.
TEST_F(HostilePeerTest, AFullLineClosesItsOldestSilentPeerForANewcomer)
{
    for (std::size_t i = 0; i < com::ChannelLimits::waitingConnections; ++i)
        rawPeer({});
    const auto newcomer = com::Connection::start(server.endpoint().connect());
    com::ComPtr<IUnknown> unknown;
    EXPECT_EQ(newcomer->activate(CLSID_ChannelTestObject, unknown.put()), S_OK);
    EXPECT_TRUE(closedByServer(rawPeers.front()));
    unknown.reset();
    newcomer->close();
}

// Silent peers that come back as soon as the server drops them, more than its slots and its line hold: a
// client that speaks is served all the same.
TEST_F(HostilePeerTest, SilentPeersThatReconnectAtOnceNeverKeepAClientOut)
{
    constexpr std::size_t pests = com::ChannelLimits::maximumConnections + com::ChannelLimits::waitingConnections;
    std::atomic<bool> stop{false};
    std::atomic<int> dropped{0};
    std::thread pester([&] {
        std::vector<pollfd> peers;
        for (std::size_t i = 0; i < pests; ++i)
            peers.push_back({server.endpoint().connect(), POLLIN, 0});
        while (!stop) {
            if (::poll(peers.data(), peers.size(), 20) <= 0)
                continue;
            for (pollfd& peer : peers) {
                if (peer.revents == 0)
                    continue;
                ::close(peer.fd);
                ++dropped;
                peer.fd = server.endpoint().connect();
            }
        }
        for (const pollfd& peer : peers)
            ::close(peer.fd);
    });
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (dropped == 0 && std::chrono::steady_clock::now() < deadline)
        com::Apartment::instance().serveUntil([] { return false; }, std::chrono::milliseconds(20));
    EXPECT_GT(dropped, 0);

    const auto client = com::Connection::start(server.endpoint().connect());
    com::ComPtr<IUnknown> unknown;
    EXPECT_EQ(client->activate(CLSID_ChannelTestObject, unknown.put()), S_OK);
    stop = true;
    pester.join();
    unknown.reset();
    client->close();
}

// Clients keep their connections for as long as their processes live: more of them than a server reads at
// once are all served within their activation bound.
TEST_F(HostilePeerTest, ClientsThatStayConnectedBeyondTheSlotsAreAllServed)
{
    com::ChannelLimits::setActivationTimeout(std::chrono::milliseconds(5000));
    constexpr std::size_t clients = com::ChannelLimits::maximumConnections * 2;
    std::vector<std::shared_ptr<com::Connection>> connections(clients);
    std::vector<com::ComPtr<IUnknown>> objects(clients);
    std::vector<HRESULT> results(clients, E_FAIL);
    std::atomic<std::size_t> finished{0};
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < clients; ++i) {
        threads.emplace_back([&, i] {
            connections[i] = com::Connection::start(server.endpoint().connect());
            results[i] = connections[i]->activate(CLSID_ChannelTestObject, objects[i].put());
            ++finished;
            com::Apartment::instance().notify();
        });
    }
    // Activations run on the thread of the server's loop, which this one plays.
    com::Apartment::instance().serveUntil([&] { return finished == clients; }, patience);
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(std::count(results.begin(), results.end(), S_OK), static_cast<std::ptrdiff_t>(clients));
    objects.clear();
    for (const auto& connection : connections)
        connection->close();
}

TEST_F(HostilePeerTest, AStoppedPeerFailsTheCallWithinTheBound)
{
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    rawPeers.push_back(ends[1]);
    const auto silent = com::Connection::start(ends[0]);
    com::ChannelLimits::setCallTimeout(std::chrono::milliseconds(200));
    EXPECT_EQ(silent->call(1, com::CallOperation::invoke, IID_NULL, 1, DISPATCH_METHOD, nullptr).result,
              RPC_E_TIMEOUT);
    silent->close();
}

// A sink that reads nothing: an event its socket takes waits for the answer, one larger than its socket is cut
// off (with the sink's connection) once the sink has read nothing of it for the event bound.
TEST_F(HostilePeerTest, AStoppedSinkHoldsItsEventSourceOnlyForTheEventBound)
{
    const struct {
        std::size_t length;
        HRESULT result;
    } cases[] = {{12, RPC_E_TIMEOUT}, {std::size_t{1} << 20, RPC_E_DISCONNECTED}};
    for (const auto& event : cases) {
        SCOPED_TRACE(event.length);
        int ends[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        rawPeers.push_back(ends[1]);
        const auto silent = com::Connection::start(ends[0]);
        com::ComPtr<IDispatch> sink;
        sink.attach(new com::RemoteObject(silent, 1));
        VARIANT line(BSTR(std::u16string(event.length, u'x')));
        DISPPARAMS parameters{&line, nullptr, 1, 0};
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(com::EventCall::invoke(sink.get(), 1, parameters), event.result);
        EXPECT_LT(std::chrono::steady_clock::now() - started, com::ChannelLimits::eventTimeout() * 3);
        sink.reset();
        silent->close();
    }
}

// A frame that must be sent by its deadline, such as a reply of a server's only thread, waits behind an event
// being sent to a peer that reads nothing only until that deadline, not for as long as the event may take.
TEST_F(HostilePeerTest, AFrameBehindAnEventThatItsPeerDoesNotReadEndsByItsOwnDeadline)
{
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    rawPeers.push_back(ends[1]);
    com::FrameSocket socket(ends[0]);
    std::thread event([&] {
        socket.send(com::FrameKind::call, std::vector<std::uint8_t>(std::size_t{1} << 20),
                    com::FrameDeadline::followingProgress(std::chrono::seconds(30)));
    });
    // The event holds the socket once it has filled it.
    const auto patienceEnds = std::chrono::steady_clock::now() + patience;
    for (pollfd writable{ends[0], POLLOUT, 0}; ::poll(&writable, 1, 0) == 1 &&
                                               std::chrono::steady_clock::now() < patienceEnds;)
        std::this_thread::yield();
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(socket.send(com::FrameKind::reply, std::vector<std::uint8_t>(16),
                             com::FrameDeadline::fixed(started + std::chrono::milliseconds(200))));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    socket.shutdown();
    event.join();
}

// A peer holding an object sends a thousand calls on it, unread by the server's loop, and goes: once its
// connection has ended, the loop's first work is the release of the object, and none of the calls is served.
TEST_F(HostilePeerTest, APeerThatGoesHasItsObjectReleasedAndItsQueuedCallsDropped)
{
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    const auto served = com::Connection::start(ends[0]);
    bool destroyed = false;
    ChannelTestObject::destroyed = &destroyed;
    const std::vector<std::uint8_t> opening = activation();
    ASSERT_EQ(::send(ends[1], opening.data(), opening.size(), MSG_NOSIGNAL), static_cast<ssize_t>(opening.size()));
    const std::optional<com::CallReply> activated = replyTo(ends[1]);
    ASSERT_TRUE(activated);
    ASSERT_EQ(activated->result, S_OK);
    ChannelTestObject::servedEchoes.clear();
    // The activation's answer handed the peer the connection's first object.
    com::WireWriter echo = callHead(1, 1);
    echo.u8(0);
    echo.u16(VT_EMPTY);
    const std::vector<std::uint8_t> call = frame(com::FrameKind::call, echo.bytes());
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(::send(ends[1], call.data(), call.size(), MSG_NOSIGNAL), static_cast<ssize_t>(call.size()));
    ::close(ends[1]);
    ASSERT_TRUE(waitFor([&] { return served->isClosed(); }, patience));

    EXPECT_TRUE(serveUntil([&] { return destroyed; }, patience));
    EXPECT_TRUE(ChannelTestObject::servedEchoes.empty());
    ChannelTestObject::destroyed = nullptr;
}

// An event source that only holds its connection point.
struct SourceStub : IConnectionPointContainer {
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    HRESULT FindConnectionPoint(REFIID, IConnectionPoint**) override { return E_NOTIMPL; }
};

TEST_F(HostilePeerTest, ASinkIsDroppedWhenItsProcessGoes)
{
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    const auto sinkProcess = com::Connection::start(ends[0]);
    com::ComPtr<IDispatch> sink;
    sink.attach(new com::RemoteObject(sinkProcess, 1));
    SourceStub source;
    com::ConnectionPointImpl point(source, IID_IDispatch);
    DWORD cookie = 0;
    ASSERT_EQ(point.Advise(sink.get(), &cookie), S_OK);
    sink.reset();
    EXPECT_EQ(point.sinkCount(), 1u);
    ::close(ends[1]);
    EXPECT_TRUE(com::Apartment::instance().serveUntil([&] { return point.sinkCount() == 0; }, patience));
}

TEST_F(HostilePeerTest, ASlowMethodFailsItsCallerAfterTheBoundAndTheConnectionStays)
{
    com::ChannelLimits::setCallTimeout(std::chrono::milliseconds(100));
    std::thread slowCaller([&] {
        VARIANT wait(LONG{600});
        DISPPARAMS parameters{&wait, nullptr, 1, 0};
        VARIANT result;
        EXPECT_EQ(object->Invoke(6, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &result, nullptr,
                                 nullptr),
                  RPC_E_TIMEOUT);
    });
    // The object lives on this thread: its slow method runs here while the caller gives up.
    com::Apartment::instance().serveUntil([] { return false; }, std::chrono::milliseconds(800));
    slowCaller.join();
    com::ChannelLimits::setCallTimeout(com::ChannelLimits::defaultCallTimeout);
    VARIANT echoed;
    EXPECT_EQ(echo(VARIANT(LONG{3}), &echoed), S_OK);
    EXPECT_EQ(echoed, VARIANT(LONG{3}));
}

// A server that has stopped taking connections, its backlog full: a client's connect fails within its bound
// instead of waiting for ever.
TEST(StoppedServer, AConnectToAFullBacklogFailsWithinTheActivationBound)
{
    testing_support::TemporaryFolder runtime;
    testing_support::ScopedEnvironmentVariable runtimeVariable{"XDG_RUNTIME_DIR", runtime.path().c_str()};
    const com::LocalServerEndpoint endpoint("KvStoppedServer");
    const std::optional<sockaddr_un> address = endpoint.socketAddress();
    ASSERT_TRUE(address);
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&*address), sizeof *address), 0);
    ASSERT_EQ(::listen(listening, 0), 0);
    std::vector<int> queued;
    for (;;) {
        const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        queued.push_back(descriptor);
        if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0)
            break;
    }
    com::ChannelLimits::setActivationTimeout(std::chrono::milliseconds(200));
    std::promise<int> connected;
    std::future<int> result = connected.get_future();
    std::thread client([&] { connected.set_value(endpoint.connect()); });
    const bool answered = result.wait_for(patience) == std::future_status::ready;
    // A connect still waiting is let go by the listening socket's end.
    ::close(listening);
    client.join();
    EXPECT_TRUE(answered);
    EXPECT_EQ(result.get(), -1);
    for (const int descriptor : queued)
        ::close(descriptor);
    com::ChannelLimits::setActivationTimeout(com::ChannelLimits::defaultActivationTimeout);
}

} // namespace
