// The trace server as the suite runs it: a program of its own, started by its first client and reached by
// client processes over its socket. Each test has its own registry store, runtime folder and state folder, so
// each starts its own server.

#include "Components/Trace/TorvoTrace/TorvoTraceInterfaces.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Com/RegistryText.h"
#include "Platform/Com/local/LocalActivation.h"
#include "Platform/Com/local/LocalServerEndpoint.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/ServerProcess.h"
#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Shared/Registry/CRegistry.h"
#include "Shared/Trace/TraceMessage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <optional>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
// How long a process may take to start and answer on a machine loaded many times over: only a failure waits it
// out.
constexpr auto readyPatience = 60s;

const std::filesystem::path programFolder = testing_support::BuildFolders::programFolder();
const std::filesystem::path serverProgram = programFolder / "TorvoTrace";
const std::filesystem::path clientProgram = programFolder / "TorvoTraceTestClient";
using testing_support::ChildProcess;

// Both clients' lines, each client's in the order it sent them.
::testing::AssertionResult holdsEachClientsLinesInOrder(const std::vector<std::string>& lines, int linesPerClient)
{
    int nextOfFirst = 1;
    int nextOfSecond = 1;
    for (const std::string& line : lines) {
        if (line == "2 TorvoTraceTestClient:first " + std::to_string(nextOfFirst))
            ++nextOfFirst;
        else if (line == "2 TorvoTraceTestClient:second " + std::to_string(nextOfSecond))
            ++nextOfSecond;
        else
            return ::testing::AssertionFailure() << "out of order or unexpected: " << line;
    }
    if (nextOfFirst != linesPerClient + 1 || nextOfSecond != linesPerClient + 1)
        return ::testing::AssertionFailure() << "lines missing";
    return ::testing::AssertionSuccess();
}

std::vector<std::string> linesOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

class TraceServerProcessTest : public ::testing::Test {
protected:
    TraceServerProcessTest()
    {
        EXPECT_EQ(ChildProcess::run({serverProgram.string(), "-RegServer"}), 0);
        settings.Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Qor\\Zidarudu\\Yx\\TorvoTrace");
        settings.SetValue("Location", traceFile().string());
    }
    ~TraceServerProcessTest() override
    {
        testing_support::ServerProcess::kill(serverProgram);
    }

    // The process listening on the server's socket, or 0.
    pid_t serverProcess() const
    {
        return testing_support::ServerProcess::listening(serverProgram);
    }

    std::filesystem::path traceFile() const { return work.file("Trace.txt"); }

    testing_support::TemporaryRegistryStore store;
    testing_support::TemporaryFolder runtime;
    testing_support::TemporaryFolder state;
    testing_support::TemporaryFolder work;
    testing_support::ScopedEnvironmentVariable runtimeVariable{"XDG_RUNTIME_DIR", runtime.path().c_str()};
    testing_support::ScopedEnvironmentVariable stateVariable{"XDG_STATE_HOME", state.path().c_str()};
    kvshared::CRegistry<std::string> settings;
};

TEST_F(TraceServerProcessTest, LinesOfTwoClientsReachASinkInAThirdProcessAndTheFile)
{
    settings.SetDWordValue("Enable", 1);
    constexpr int linesPerClient = 20;
    const auto ready = work.file("ready");
    const auto heard = work.file("heard");
    const pid_t sink = ChildProcess::spawn({clientProgram.string(), "sink", ready.string(), heard.string(),
                              std::to_string(2 * linesPerClient)});
    ASSERT_TRUE(ChildProcess::waitUntil([&] { return std::filesystem::exists(ready); }, readyPatience));
    const pid_t first = ChildProcess::spawn({clientProgram.string(), "trace", "first", std::to_string(linesPerClient)});
    const pid_t second =
        ChildProcess::spawn({clientProgram.string(), "trace", "second", std::to_string(linesPerClient)});
    EXPECT_EQ(ChildProcess::waitForExit(first), 0);
    EXPECT_EQ(ChildProcess::waitForExit(second), 0);
    ASSERT_EQ(ChildProcess::waitForExit(sink), 0);

    const std::vector<std::string> lines = linesOf(heard);
    EXPECT_TRUE(holdsEachClientsLinesInOrder(lines, linesPerClient));
    // A line that arrives while the server waits for a sink is served inside that delivery, so the file may
    // order two clients' lines differently; each client's own lines keep their order.
    EXPECT_TRUE(holdsEachClientsLinesInOrder(linesOf(traceFile()), linesPerClient));
}

TEST_F(TraceServerProcessTest, ASinkWhoseProcessEndedDoesNotSilenceALaterOne)
{
    const auto deadReady = work.file("dead-ready");
    const pid_t dead =
        ChildProcess::spawn({clientProgram.string(), "sink", deadReady.string(), work.file("dead").string(), "100"});
    ASSERT_TRUE(ChildProcess::waitUntil([&] { return std::filesystem::exists(deadReady); }, readyPatience));
    ::kill(dead, SIGKILL);
    ChildProcess::waitForExit(dead);

    const auto ready = work.file("ready");
    const auto heard = work.file("heard");
    const pid_t sink = ChildProcess::spawn({clientProgram.string(), "sink", ready.string(), heard.string(), "3"});
    ASSERT_TRUE(ChildProcess::waitUntil([&] { return std::filesystem::exists(ready); }, readyPatience));
    EXPECT_EQ(ChildProcess::run({clientProgram.string(), "trace", "after", "3"}), 0);
    ASSERT_EQ(ChildProcess::waitForExit(sink), 0);
    EXPECT_EQ(linesOf(heard), (std::vector<std::string>{"2 TorvoTraceTestClient:after 1", "2 TorvoTraceTestClient:after 2",
                                                         "2 TorvoTraceTestClient:after 3"}));
}

// Trace windows that have stopped reading, ahead of a live one in the list: every line is sent to all of them
// at once and they share one time-out per line, so the live window hears every line.
TEST_F(TraceServerProcessTest, ALiveTraceWindowHearsEveryLineWhateverTheWindowsBeforeItDo)
{
    constexpr int lines = 4;
    std::vector<pid_t> stopped;
    for (const char* name : {"first", "second", "third"}) {
        const auto ready = work.file(std::string(name) + "-ready");
        stopped.push_back(
            ChildProcess::spawn({clientProgram.string(), "sink", ready.string(), work.file(name).string(), "1"}));
        ASSERT_TRUE(ChildProcess::waitUntil([&] { return std::filesystem::exists(ready); }, readyPatience));
        ::kill(stopped.back(), SIGSTOP);
    }
    const auto ready = work.file("live-ready");
    const auto heard = work.file("live");
    const pid_t live =
        ChildProcess::spawn({clientProgram.string(), "sink", ready.string(), heard.string(), std::to_string(lines)});
    ASSERT_TRUE(ChildProcess::waitUntil([&] { return std::filesystem::exists(ready); }, readyPatience));

    EXPECT_EQ(ChildProcess::run({clientProgram.string(), "trace", "line", std::to_string(lines)}), 0);
    ASSERT_EQ(ChildProcess::waitForExit(live), 0);
    EXPECT_EQ(linesOf(heard), (std::vector<std::string>{"2 TorvoTraceTestClient:line 1", "2 TorvoTraceTestClient:line 2",
                                                         "2 TorvoTraceTestClient:line 3", "2 TorvoTraceTestClient:line 4"}));
    for (const pid_t sink : stopped) {
        ::kill(sink, SIGKILL);
        ChildProcess::waitForExit(sink);
    }
}

// A stopped window ahead of a live one, and a line larger than a socket takes: sending to the stopped window is
// bounded by the line's one time-out too, so the live window hears the line within it and the stopped window,
// left with a line cut short, is dropped.
TEST_F(TraceServerProcessTest, AStoppedWindowLosesALineLargerThanItsSocketAndIsDroppedTheLiveOneHearsIt)
{
    constexpr std::size_t length = 524288;
    constexpr int droppedByServer = 2;
    const auto stoppedReady = work.file("stopped-ready");
    const auto stoppedHeard = work.file("stopped");
    const pid_t stopped =
        ChildProcess::spawn({clientProgram.string(), "sink", stoppedReady.string(), stoppedHeard.string(), "1"});
    ASSERT_TRUE(ChildProcess::waitUntil([&] { return std::filesystem::exists(stoppedReady); }, readyPatience));
    ::kill(stopped, SIGSTOP);
    const auto ready = work.file("live-ready");
    const auto heard = work.file("live");
    const pid_t live = ChildProcess::spawn({clientProgram.string(), "sink", ready.string(), heard.string(), "1"});
    if (ChildProcess::waitUntil([&] { return std::filesystem::exists(ready); }, readyPatience)) {
        EXPECT_EQ(ChildProcess::run({clientProgram.string(), "long", std::to_string(length)}), 0);
        EXPECT_EQ(ChildProcess::waitForExit(live), 0);
        const std::vector<std::string> lines = linesOf(heard);
        EXPECT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines.size() == 1 && lines[0] == "2 TorvoTraceTestClient:" + std::string(length, 'x'));
    } else {
        ADD_FAILURE() << "the live window did not start";
    }
    ::kill(stopped, SIGCONT);
    const std::optional<int> stoppedExit = ChildProcess::waitForExit(stopped);
    EXPECT_EQ(stoppedExit, droppedByServer);
    if (!stoppedExit)
        ::kill(stopped, SIGKILL);
    EXPECT_TRUE(linesOf(stoppedHeard).empty());
}

TEST_F(TraceServerProcessTest, NothingReachesTheFileWhileTracingIsDisabled)
{
    settings.SetDWordValue("Enable", 0);
    EXPECT_EQ(ChildProcess::run({clientProgram.string(), "trace", "quiet", "3"}), 0);
    EXPECT_GT(serverProcess(), 0);
    EXPECT_FALSE(std::filesystem::exists(traceFile()));
}

TEST_F(TraceServerProcessTest, ASinkInTheTracingProcessHearsItsOwnLineDuringTheCall)
{
    EXPECT_EQ(ChildProcess::run({clientProgram.string(), "selfsink"}), 0);
}

TEST_F(TraceServerProcessTest, TheServerStartsOnDemandAndEndsAfterItsLastClient)
{
    // A text that formats to nothing is not sent and starts nothing.
    kvshared::TraceMessage(TorvoTrace::typeWarning, "%s", "");
    EXPECT_EQ(serverProcess(), 0);
    kvshared::TraceMessage(TorvoTrace::typeWarning, "%s", "first client");
    const pid_t server = serverProcess();
    ASSERT_GT(server, 0);

    // A client that comes back within the quiet time keeps the same server running: a second after the first
    // has gone, well within it however slowly a loaded machine makes the second client connect.
    std::this_thread::sleep_for(1s);
    kvshared::TraceMessage(TorvoTrace::typeWarning, "%s", "second client");
    const auto lastRelease = Clock::now();
    EXPECT_EQ(serverProcess(), server);

    // It ends, and not before the quiet time has passed since its last client; how soon after depends on the
    // machine's load.
    ASSERT_TRUE(ChildProcess::waitUntil([&] { return !ChildProcess::isRunning(server); }, readyPatience));
    EXPECT_GE(Clock::now() - lastRelease, 5s);
    EXPECT_FALSE(std::filesystem::exists(com::LocalServerEndpoint(serverProgram).socketPath()));
}

TEST_F(TraceServerProcessTest, AServerThatCannotStartFailsTheActivationAndTheLineIsDropped)
{
    const std::u16string localServer =
        u"CLSID\\" + com::GuidText::format(TorvoTrace::CLSID_TraceClass) + u"\\LocalServer32";
    // A program that is missing, and one that ends at once without serving.
    for (const std::string& program : {(work.path() / "TorvoTrace").string(), std::string("/bin/true")}) {
        com::RegistryText::write(HKEY_CLASSES_ROOT, localServer,
                                 u"\"" + std::u16string(program.begin(), program.end()) + u"\"");
        com::ComPtr<IUnknown> object;
        EXPECT_EQ(com::LocalActivation::createLocalInstance(TorvoTrace::CLSID_TraceClass, IID_IUnknown,
                                                            object.putVoid()),
                  CO_E_SERVER_EXEC_FAILURE)
            << program;
        kvshared::TraceMessage(TorvoTrace::typeError, "%s", "dropped");
        EXPECT_EQ(serverProcess(), 0);
    }
}

TEST_F(TraceServerProcessTest, UnregistrationRemovesTheEntriesOfRegistration)
{
    EXPECT_TRUE(com::RegistryText::read(HKEY_CLASSES_ROOT, u"TorvoTrace.Trace\\CurVer").has_value());
    EXPECT_EQ(ChildProcess::run({serverProgram.string(), "/unregserver"}), 0);
    for (const char16_t* key : {u"TorvoTrace.Trace\\CLSID", u"TorvoTrace.Trace.1\\CLSID",
                                u"CLSID\\{0E7601BA-5B06-4720-BD3D-D0B13B0B518D}\\LocalServer32",
                                u"AppID\\{2E50078F-991F-446A-B5CA-7CB41BCD8E28}"})
        EXPECT_FALSE(com::RegistryText::read(HKEY_CLASSES_ROOT, key).has_value());
    CLSID clsid;
    EXPECT_NE(CLSIDFromProgID(u"TorvoTrace.Trace", &clsid), S_OK);
}

} // namespace
