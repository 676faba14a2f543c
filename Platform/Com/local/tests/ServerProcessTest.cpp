// A server program of its own, started by activation as a client would: what its start leaves the client,
// when it ends, and what a client gets when the server stops answering.

#include "Platform/Com/local/tests/ChannelTestObject.h"
#include "Platform/Com/local/tests/PeerFrames.h"
#include "Platform/Com/local/tests/ProcessStatus.h"
#include "Platform/Com/local/tests/PeerCrowd.h"
#include "Platform/Com/local/tests/VanishingCrowd.h"

#include "Platform/Com/Activation.h"
#include "Platform/Com/ErrorInfo.h"
#include "Platform/Com/RegistryText.h"
#include "Platform/Com/local/ChannelLimits.h"
#include "Platform/Com/local/Connection.h"
#include "Platform/Com/local/LocalServerEndpoint.h"
#include "Platform/Com/local/PeerCredentials.h"
#include "Platform/Text/CodePage.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Testing/TemporaryRegistryStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <latch>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using comlocaltest::CLSID_ChannelTestObject;
using comlocaltest::statusBytes;

// How long a server program may take to start or end on a machine loaded many times over: only a failure waits it
// out.
constexpr auto serverProcessPatience = std::chrono::seconds(30);
// How long a server under a crowd of other processes may take to be let go of them, on a busy machine.
constexpr auto goneCrowdPatience = std::chrono::seconds(60);

// As a client process does: a connection of its own, one activation, what use does with the object, then gone.
HRESULT onAConnectionOfItsOwn(const std::function<HRESULT(IDispatch&)>& use = {})
{
    const auto connection = com::Connection::start(com::LocalServerEndpoint(testing_support::BuildFolders::inBuild(KV_CHANNEL_SERVER)).connect());
    com::ComPtr<IUnknown> object;
    HRESULT result = connection->activate(CLSID_ChannelTestObject, object.put());
    if (SUCCEEDED(result) && use)
        result = use(*object.as<IDispatch>());
    object.reset();
    connection->close();
    return result;
}

// Echo of a text of length characters; the reason of a failure goes to reason.
HRESULT echoTelling(IDispatch& object, std::size_t length, std::string& reason)
{
    VARIANT value(BSTR(std::u16string(length, u'x')));
    DISPPARAMS parameters{&value, nullptr, 1, 0};
    VARIANT echoed;
    const HRESULT result =
        object.Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &echoed, nullptr, nullptr);
    com::ComPtr<IErrorInfo> error;
    BSTR description;
    if (FAILED(result) && GetErrorInfo(0, error.put()) == S_OK && error)
        error->GetDescription(&description);
    reason = description.toUtf8();
    return result;
}

// A peer that, after a whole first frame (a release of nothing), declares a frame of the largest size and sends
// bytes of it as fast as the server reads them; it stops when the server has read nothing for stall, or has
// closed it.
void sendPartOfALargeFrame(int descriptor, std::size_t bytes, std::chrono::milliseconds stall)
{
    const std::uint32_t releaseLength = 12;
    std::uint8_t opening[5 + releaseLength + 5] = {};
    std::copy_n(reinterpret_cast<const std::uint8_t*>(&releaseLength), 4, opening);
    opening[4] = static_cast<std::uint8_t>(com::FrameKind::release);
    std::uint8_t* header = opening + 5 + releaseLength;
    const std::uint32_t declared = com::maximumFramePayload;
    std::copy_n(reinterpret_cast<const std::uint8_t*>(&declared), 4, header);
    header[4] = static_cast<std::uint8_t>(com::FrameKind::call);
    if (::send(descriptor, opening, sizeof opening, MSG_NOSIGNAL) != sizeof opening)
        return;
    const std::vector<std::uint8_t> block(1024 * 1024);
    std::size_t sent = 0;
    while (sent < bytes) {
        pollfd writable{descriptor, POLLOUT, 0};
        if (::poll(&writable, 1, static_cast<int>(stall.count())) != 1)
            return;
        const ssize_t count = ::send(descriptor, block.data(), std::min(block.size(), bytes - sent),
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count < 0 && errno == EAGAIN)
            continue;
        if (count <= 0)
            return;
        sent += static_cast<std::size_t>(count);
    }
}

class ServerProcessTest : public ::testing::Test {
protected:
    ServerProcessTest()
    {
        const std::u16string server =
            platform::CodePage::utf8ToUtf16(testing_support::BuildFolders::inBuild(KV_CHANNEL_SERVER));
        com::RegistryText::write(HKEY_CLASSES_ROOT,
                                 u"CLSID\\" + com::GuidText::format(CLSID_ChannelTestObject) + u"\\LocalServer32",
                                 u"\"" + server + u"\" -Embedding");
    }
    ~ServerProcessTest() override
    {
        com::ChannelLimits::setActivationTimeout(com::ChannelLimits::defaultActivationTimeout);
        com::ChannelLimits::setCallTimeout(com::ChannelLimits::defaultCallTimeout);
        if (serverProcess > 0) {
            ::kill(serverProcess, SIGCONT);
            ::kill(serverProcess, SIGKILL);
        }
    }

    // The server program's process, found through its socket.
    pid_t activate(com::ComPtr<IDispatch>& object)
    {
        EXPECT_EQ(CoCreateInstance(CLSID_ChannelTestObject, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                   object.putVoid()),
                  S_OK);
        const int socket = com::LocalServerEndpoint(testing_support::BuildFolders::inBuild(KV_CHANNEL_SERVER)).connect();
        serverProcess = socket < 0 ? -1 : com::PeerCredentials::processOf(socket);
        if (socket >= 0)
            ::close(socket);
        return serverProcess;
    }

    static bool ends(pid_t process)
    {
        const auto deadline = std::chrono::steady_clock::now() + serverProcessPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            if (::kill(process, 0) != 0)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    testing_support::TemporaryRegistryStore store;
    testing_support::TemporaryFolder runtime;
    testing_support::ScopedEnvironmentVariable runtimeVariable{"XDG_RUNTIME_DIR", runtime.path().c_str()};
    testing_support::ScopedEnvironmentVariable idle{"KV_CHANNEL_IDLE_MS", "300"};
    pid_t serverProcess = -1;
};

TEST_F(ServerProcessTest, AServerNoClientHoldsEndsAfterTheIdleTimeOutFromItsStart)
{
    com::ComPtr<IDispatch> object;
    const pid_t server = activate(object);
    ASSERT_GT(server, 0);
    EXPECT_TRUE(ends(server));
}

// A client run as $(client) has its output read to the end: the server must not hold it open.
TEST_F(ServerProcessTest, TheStartedServerHoldsNoneOfTheClientsOutput)
{
    testing_support::ScopedEnvironmentVariable longIdle{"KV_CHANNEL_IDLE_MS", "10000"};
    int output[2];
    ASSERT_EQ(::pipe2(output, O_CLOEXEC), 0);
    const int savedOutput = ::dup(STDOUT_FILENO);
    const int savedErrors = ::dup(STDERR_FILENO);
    ::dup2(output[1], STDOUT_FILENO);
    ::dup2(output[1], STDERR_FILENO);
    com::ComPtr<IDispatch> object;
    const pid_t server = activate(object);
    ::dup2(savedOutput, STDOUT_FILENO);
    ::dup2(savedErrors, STDERR_FILENO);
    ::close(savedOutput);
    ::close(savedErrors);
    ::close(output[1]);
    ASSERT_GT(server, 0);
    pollfd end{output[0], POLLIN, 0};
    // Only a server that holds the output keeps the end from coming: a loaded machine does not.
    EXPECT_EQ(::poll(&end, 1, 60000), 1);
    char byte = 0;
    EXPECT_EQ(::read(output[0], &byte, 1), 0);
    ::close(output[0]);
}

TEST_F(ServerProcessTest, AStoppedServerFailsActivationWithinTheBound)
{
    testing_support::ScopedEnvironmentVariable longIdle{"KV_CHANNEL_IDLE_MS", "10000"};
    com::ComPtr<IDispatch> object;
    const pid_t server = activate(object);
    ASSERT_GT(server, 0);
    ::kill(server, SIGSTOP);
    com::ChannelLimits::setActivationTimeout(std::chrono::milliseconds(300));
    com::ComPtr<IDispatch> second;
    EXPECT_TRUE(FAILED(CoCreateInstance(CLSID_ChannelTestObject, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                        second.putVoid())));
}

TEST_F(ServerProcessTest, AnUnusableRuntimeFolderFailsActivationWithAResult)
{
    testing_support::TemporaryFolder elsewhere;
    std::filesystem::create_directory_symlink(elsewhere.path(), runtime.path() / "kelvane");
    com::ComPtr<IDispatch> object;
    EXPECT_EQ(CoCreateInstance(CLSID_ChannelTestObject, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                               object.putVoid()),
              E_ACCESSDENIED);
}

TEST_F(ServerProcessTest, TwoHundredClientsActivatingAtOnceAreAllServed)
{
    testing_support::ScopedEnvironmentVariable longIdle{"KV_CHANNEL_IDLE_MS", "10000"};
    com::ComPtr<IDispatch> object;
    ASSERT_GT(activate(object), 0);
    constexpr int clients = 200;
    std::vector<HRESULT> results(clients, E_FAIL);
    std::latch ready(clients);
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
        threads.emplace_back([&, i] {
            ready.arrive_and_wait();
            results[static_cast<std::size_t>(i)] = onAConnectionOfItsOwn();
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(std::count(results.begin(), results.end(), S_OK), clients);
}

// 64 peers each send 48 MiB of a declared 64 MiB frame. The sizes are fixed: the server stops reading at its
// frame budget, so the bytes that really cross (and the test's time) do not grow with them.
TEST_F(ServerProcessTest, PeersSendingLargeFramesHoldTheServerWithinItsFrameBudget)
{
    testing_support::ScopedEnvironmentVariable longIdle{"KV_CHANNEL_IDLE_MS", "10000"};
    com::ComPtr<IDispatch> object;
    const pid_t server = activate(object);
    ASSERT_GT(server, 0);
    constexpr int peers = 64;
    constexpr std::size_t sentBytes = 48u * 1024 * 1024;
    std::vector<int> descriptors;
    std::vector<std::thread> senders;
    for (int i = 0; i < peers; ++i) {
        descriptors.push_back(com::LocalServerEndpoint(testing_support::BuildFolders::inBuild(KV_CHANNEL_SERVER)).connect());
        senders.emplace_back(sendPartOfALargeFrame, descriptors.back(), sentBytes, std::chrono::milliseconds(250));
    }
    for (std::thread& sender : senders)
        sender.join();
    VARIANT echoed;
    EXPECT_EQ(comlocaltest::ChannelTestObject::callEcho(*object, VARIANT(LONG{5}), &echoed), S_OK);
    const long long peak = statusBytes(server, "VmHWM");
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, 1024LL * 1024 * 1024);
    for (const int descriptor : descriptors)
        ::close(descriptor);
    // The large buffers go back to the system once their peers have gone.
    const auto deadline = std::chrono::steady_clock::now() + serverProcessPatience;
    while (statusBytes(server, "VmRSS") > 128LL * 1024 * 1024 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_LT(statusBytes(server, "VmRSS"), 128LL * 1024 * 1024);
}

// Clients send large calls at once to a server that holds 3 MiB of calls at a time, one of them a call larger than
// all of it: each call is served or refused with its reason, none loses its connection, and the server stays
// within its budget.
TEST_F(ServerProcessTest, LargeCallsAtOnceAreServedOrRefusedWithTheirReason)
{
    testing_support::ScopedEnvironmentVariable longIdle{"KV_CHANNEL_IDLE_MS", "10000"};
    testing_support::ScopedEnvironmentVariable budget{"KV_CHANNEL_FRAME_BUDGET", std::to_string(3 << 20).c_str()};
    testing_support::ScopedEnvironmentVariable sanitizer{"ASAN_OPTIONS",
                                                         comlocaltest::sanitizerOptionsKeepingNoFreedMemory().c_str()};
    com::ComPtr<IDispatch> object;
    const pid_t server = activate(object);
    ASSERT_GT(server, 0);
    // Characters of two bytes each: eight calls of 2 MB, and one of 4 MB.
    const std::vector<std::size_t> lengths = {1 << 20, 1 << 20, 1 << 20, 1 << 20, 1 << 20, 1 << 20, 1 << 20, 1 << 20, 2 << 20};
    std::vector<HRESULT> results(lengths.size(), E_FAIL);
    std::vector<std::string> reasons(lengths.size());
    std::vector<std::thread> clients;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        clients.emplace_back([&, i] {
            const std::size_t length = lengths[i];
            std::string& reason = reasons[i];
            results[i] = onAConnectionOfItsOwn(
                [length, &reason](IDispatch& object) { return echoTelling(object, length, reason); });
        });
    }
    for (std::thread& client : clients)
        client.join();
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        EXPECT_TRUE(results[i] == S_OK || (results[i] == E_OUTOFMEMORY && !reasons[i].empty()))
            << "call " << i << ": " << std::hex << results[i];
    }
    EXPECT_EQ(results.back(), E_OUTOFMEMORY);
    EXPECT_LT(statusBytes(server, "VmHWM"), 64LL * 1024 * 1024);
}

// Peers of four processes send thousands of activations each without reading a reply, and go: the server drops
// the work they left, lets go of their connections and objects, and is idle again having spent little on them.
TEST_F(ServerProcessTest, PeersThatFloodAndGoLeaveTheServerIdle)
{
    testing_support::ScopedEnvironmentVariable longIdle{"KV_CHANNEL_IDLE_MS", "120000"};
    com::ComPtr<IDispatch> object;
    const pid_t server = activate(object);
    ASSERT_GT(server, 0);
    const long resting = comlocaltest::openDescriptors(server);
    const auto address =
        com::LocalServerEndpoint(testing_support::BuildFolders::inBuild(KV_CHANNEL_SERVER)).socketAddress();
    ASSERT_TRUE(address);

    const auto after = comlocaltest::VanishingCrowd::sendAndGo(
        *address, comlocaltest::repeated(comlocaltest::activation(), 4000), 4,
        com::ChannelLimits::connectionsPerProcess, server, resting, goneCrowdPatience);
    ASSERT_TRUE(after.crowdWent);
    EXPECT_TRUE(after.idle) << after.descriptors << " descriptors open, " << resting << " at rest";
    EXPECT_LT(after.spent, std::chrono::seconds(1)) << "spent " << after.spent.count() << " ms";
    VARIANT echoed;
    EXPECT_EQ(comlocaltest::ChannelTestObject::callEcho(*object, VARIANT(LONG{8}), &echoed), S_OK);
}

// Peers of forty processes, sixteen connections each, send thousands of activations and never read a reply,
// while a client of another process comes again and again, bound to a quarter of the default wait for its
// activation and for its call: it is served each time, however much of the crowd's work the server has taken on.
TEST_F(ServerProcessTest, ACrowdOfManyProcessesThatNeverReadLeavesAnotherClientServed)
{
    testing_support::ScopedEnvironmentVariable longIdle{"KV_CHANNEL_IDLE_MS", "120000"};
    constexpr std::size_t processes = 40;
    constexpr int visits = 3;
    com::ComPtr<IDispatch> object;
    ASSERT_GT(activate(object), 0);
    const auto address =
        com::LocalServerEndpoint(testing_support::BuildFolders::inBuild(KV_CHANNEL_SERVER)).socketAddress();
    ASSERT_TRUE(address);
    const comlocaltest::PeerCrowd::Opening flood{comlocaltest::repeated(comlocaltest::activation(), 4001), false,
                                                 true};
    std::vector<std::unique_ptr<comlocaltest::PeerCrowd>> crowds;
    for (std::size_t i = 0; i < processes; ++i)
        crowds.push_back(std::make_unique<comlocaltest::PeerCrowd>(
            *address, std::vector<comlocaltest::PeerCrowd::Opening>{flood}, com::ChannelLimits::connectionsPerProcess));
    for (const auto& crowd : crowds)
        ASSERT_TRUE(crowd->ready());
    com::ChannelLimits::setActivationTimeout(com::ChannelLimits::defaultActivationTimeout / 4);
    com::ChannelLimits::setCallTimeout(com::ChannelLimits::defaultActivationTimeout / 4);
    for (int visit = 0; visit < visits; ++visit) {
        const HRESULT served = onAConnectionOfItsOwn([visit](IDispatch& object) {
            VARIANT echoed;
            const HRESULT result = comlocaltest::ChannelTestObject::callEcho(object, VARIANT(LONG{visit}), &echoed);
            return SUCCEEDED(result) && echoed != VARIANT(LONG{visit}) ? E_UNEXPECTED : result;
        });
        EXPECT_EQ(served, S_OK) << "visit " << visit;
    }
}

} // namespace

