// The log server as the suite runs it: a program of its own, started by its first client and reached over its
// socket. Each test has its own registry store, runtime folder and log folder, so each starts its own server.

#include "Components/Trace/VynLog/CallerLogin.h"
#include "Components/Trace/VynLog/tests/RecordingLogSink.h"

#include "Platform/Com/ComObject.h"
#include "Platform/Com/ConnectionPoint.h"
#include "Platform/Com/InstanceCreation.h"
#include "Platform/Com/local/Connection.h"
#include "Platform/Com/local/LocalServerEndpoint.h"
#include "Platform/Com/local/ChannelLimits.h"
#include "Platform/Com/local/tests/PeerFrames.h"
#include "Platform/Com/local/tests/ProcessStatus.h"
#include "Platform/Com/local/tests/VanishingCrowd.h"
#include "Platform/Com/RegistryText.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/ServerProcess.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Text/CodePage.h"
#include "Shared/AuditLog/LogDayFiles.h"
#include "Shared/AuditLog/LogProxy.h"
#include "Shared/Registry/CRegistry.h"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using testing_support::ChildProcess;
using vynlog_test::RecordingLogSink;

// How long a server program may take to start or end on a machine loaded many times over: only a failure waits it
// out.
constexpr auto serverPatience = 60s;

const std::filesystem::path serverProgram = std::filesystem::path(testing_support::BuildFolders::programFolder()) / "VynLog";
const std::u16string appIdKey = u"AppID\\{914C0129-4C0A-11D4-9B60-0006292EEC22}";

// As a client process does: a connection of its own, one entry logged, then gone.
HRESULT logOnAConnectionOfItsOwn(REFCLSID log, const BSTR& message)
{
    const auto connection = com::Connection::start(com::LocalServerEndpoint(serverProgram).connect());
    com::ComPtr<IUnknown> object;
    HRESULT result = connection->activate(log, object.put());
    if (SUCCEEDED(result)) {
        VARIANT arguments[] = {VARIANT(message), VARIANT(BSTR(u"X")), VARIANT(BSTR(u"T")), VARIANT(BSTR(u"A")),
                               VARIANT(BSTR(u"U"))};
        DISPPARAMS parameters{arguments, nullptr, 5, 0};
        VARIANT ignored;
        result = object.as<IDispatch>()->Invoke(VYNLOGLib::DISPID_Log, IID_NULL, LOCALE_USER_DEFAULT,
                                                 DISPATCH_METHOD, &parameters, &ignored, nullptr, nullptr);
    }
    object.reset();
    connection->close();
    return result;
}

class LogServerProcessTest : public ::testing::Test {
protected:
    LogServerProcessTest()
    {
        kvshared::LogProxy::registerFactories();
        EXPECT_EQ(ChildProcess::run({serverProgram.string(), "-RegServer"}), 0);
        kvshared::CRegistry<std::u16string> settings;
        settings.Open(HKEY_LOCAL_MACHINE, u"Software\\Vyn\\Tg\\log");
        settings.SetValue(u"Location", platform::CodePage::utf8ToUtf16(logs.path().string()));
    }
    ~LogServerProcessTest() override
    {
        testing_support::ServerProcess::kill(serverProgram);
    }

    // The process listening on the server's socket, or 0.
    static pid_t serverProcess()
    {
        return testing_support::ServerProcess::listening(serverProgram);
    }

    static com::ComPtr<VYNLOGLib::ILog> createLog()
    {
        com::ComPtr<VYNLOGLib::ILog> log;
        EXPECT_EQ(com::InstanceCreation::create(u"VynLog.Log", log, CLSCTX_LOCAL_SERVER), S_OK);
        return log;
    }

    std::string todaysFile() const
    {
        const std::string name = kvshared::LogDayFiles::dayFileName(std::time(nullptr));
        return testing_support::TemporaryFolder::read(logs.file(name));
    }

    testing_support::TemporaryRegistryStore store;
    testing_support::TemporaryFolder runtime;
    testing_support::TemporaryFolder logs;
    testing_support::ScopedEnvironmentVariable runtimeVariable{"XDG_RUNTIME_DIR", runtime.path().c_str()};
};

TEST_F(LogServerProcessTest, AClientLogsReadsAndHearsItsEntryWithThePeersLogin)
{
    const auto log = createLog();
    ASSERT_TRUE(log);
    com::ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(log.queryInterface(container), S_OK);
    com::ComPtr<IConnectionPoint> point;
    ASSERT_EQ(container->FindConnectionPoint(VYNLOGLib::IID__ILogEvents, point.put()), S_OK);
    com::ComPtr<com::ComObject<RecordingLogSink>> sink;
    com::ComObject<RecordingLogSink>::create(sink);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(static_cast<IDispatch*>(sink.get()), &cookie), S_OK);

    EXPECT_EQ(log->Log(BSTR(u"someone else"), BSTR(u"A"), BSTR(u"T"), BSTR(u"X"), BSTR(u"M")), S_OK);
    const std::string login = platform::CodePage::utf16ToUtf8(vynlog::CallerLogin::nameOf(::geteuid()));
    const std::string file = todaysFile();
    ASSERT_TRUE(file.ends_with("; " + login + "; A; T; X; M\r\n")) << file;
    const std::string entry = file.substr(0, file.size() - 2);
    EXPECT_EQ(sink->events, (std::vector<std::string>{"OnChanged", "OnNewEntry " + entry}));

    BSTR entries;
    LONG retrieved = 0;
    EXPECT_EQ(log->Read(10, &entries, &retrieved), S_OK);
    EXPECT_EQ(retrieved, 1);
    EXPECT_EQ(entries.toUtf8(), entry);

    com::ComPtr<VYNLOGLib::ILogMedia> media;
    ASSERT_EQ(log.queryInterface(media), S_OK);
    BSTR delimiter;
    EXPECT_EQ(media->get_Delimiter(&delimiter), S_OK);
    EXPECT_EQ(delimiter.toUtf8(), "; ");
    EXPECT_EQ(media->put_MaxDays(12), S_OK);
    LONG maxDays = 0;
    EXPECT_EQ(media->get_MaxDays(&maxDays), S_OK);
    EXPECT_EQ(maxDays, 12);
    EXPECT_EQ(point->Unadvise(cookie), S_OK);
}

// Clients log entries of millions of characters at once: each entry is cut to its line, and the server holds
// no more than a few times the calls' own size while it does so.
TEST_F(LogServerProcessTest, LargeEntriesOfClientsAtOnceAreLoggedWithinBoundedMemory)
{
    testing_support::ScopedEnvironmentVariable sanitizer{"ASAN_OPTIONS",
                                                         comlocaltest::sanitizerOptionsKeepingNoFreedMemory().c_str()};
    const auto log = createLog();
    const pid_t server = serverProcess();
    ASSERT_GT(server, 0);
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(u"VynLog.Log", &clsid), S_OK);
    constexpr std::size_t clients = 8;
    const BSTR message(std::u16string(2u << 20, u'x'));
    std::vector<HRESULT> results(clients, E_FAIL);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < clients; ++i)
        threads.emplace_back([&, i] { results[i] = logOnAConnectionOfItsOwn(clsid, message); });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(results, std::vector<HRESULT>(clients, S_OK));
    EXPECT_LT(comlocaltest::statusBytes(server, "VmHWM"), 96LL * 1024 * 1024);
}

// Peers of four processes send thousands of activations each without reading a reply, and go: the server drops the
// work they left and lets go of their connections, and is idle again having spent little on them.
TEST_F(LogServerProcessTest, PeersThatFloodAndGoLeaveTheServerIdle)
{
    const auto log = createLog();
    const pid_t server = serverProcess();
    ASSERT_GT(server, 0);
    const long resting = comlocaltest::openDescriptors(server);
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(u"VynLog.Log", &clsid), S_OK);
    const std::optional<sockaddr_un> address = com::LocalServerEndpoint(serverProgram).socketAddress();
    ASSERT_TRUE(address);

    const auto after = comlocaltest::VanishingCrowd::sendAndGo(
        *address, comlocaltest::repeated(comlocaltest::activation(clsid), 4000), 4,
        com::ChannelLimits::connectionsPerProcess, server, resting, serverPatience);
    ASSERT_TRUE(after.crowdWent);
    EXPECT_TRUE(after.idle) << after.descriptors << " descriptors open, " << resting << " at rest";
    EXPECT_LT(after.spent, 1s) << "spent " << after.spent.count() << " ms";
    EXPECT_EQ(log->Log(BSTR(u"U"), BSTR(u"A"), BSTR(u"T"), BSTR(u"X"), BSTR(u"after the crowd")), S_OK);
}

TEST_F(LogServerProcessTest, APlainServerEndsWithItsLastClient)
{
    auto log = createLog();
    const pid_t server = serverProcess();
    ASSERT_GT(server, 0);
    log.reset();
    EXPECT_TRUE(ChildProcess::waitUntil([&] { return !ChildProcess::isRunning(server); }, serverPatience));
}

TEST_F(LogServerProcessTest, ServiceModeIsRegisteredOutlivesItsClientsAndEndsOnSigterm)
{
    EXPECT_EQ(ChildProcess::run({serverProgram.string(), "-Service"}), 0);
    EXPECT_EQ(com::RegistryText::read(HKEY_CLASSES_ROOT, appIdKey, u"LocalService"), u"VynLog");
    EXPECT_EQ(com::RegistryText::read(HKEY_CLASSES_ROOT, appIdKey, u"ServiceParameters"), u"-Service");

    const pid_t service = ChildProcess::spawn({serverProgram.string()});
    ASSERT_TRUE(ChildProcess::waitUntil([&] { return serverProcess() == service; }, serverPatience));
    createLog()->Log(BSTR(u"U"), BSTR(u"A"), BSTR(u"T"), BSTR(u"X"), BSTR(u"M"));
    // A plain server would be gone at once; the service is still there to take the next client.
    EXPECT_FALSE(ChildProcess::waitUntil([&] { return !ChildProcess::isRunning(service); }, 1s));
    EXPECT_EQ(createLog()->Log(BSTR(u"U"), BSTR(u"A"), BSTR(u"T"), BSTR(u"X"), BSTR(u"second")), S_OK);
    ::kill(service, SIGTERM);
    EXPECT_EQ(ChildProcess::waitForExit(service, serverPatience), 0);

    EXPECT_EQ(ChildProcess::run({serverProgram.string(), "-RegServer"}), 0);
    EXPECT_FALSE(com::RegistryText::read(HKEY_CLASSES_ROOT, appIdKey, u"LocalService").has_value());
}

TEST_F(LogServerProcessTest, UnregistrationRemovesTheClassesAndAServerWithoutAppIdDoesNotRun)
{
    EXPECT_EQ(ChildProcess::run({serverProgram.string(), "/unregserver"}), 0);
    CLSID clsid;
    EXPECT_NE(CLSIDFromProgID(u"VynLog.Log", &clsid), S_OK);
    EXPECT_NE(CLSIDFromProgID(u"VynLog.LogMedia", &clsid), S_OK);
    EXPECT_EQ(ChildProcess::run({serverProgram.string(), "-Embedding"}), 2);
}

} // namespace
