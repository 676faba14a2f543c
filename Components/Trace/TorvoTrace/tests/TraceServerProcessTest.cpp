// The trace server as the suite runs it: a program of its own, started by its first client and reached by
// client processes over its socket. Each test has its own registry store, runtime folder and state folder, so
// each starts its own server.

#include "Components/Trace/TorvoTrace/CTraceSinkPace.h"
#include "Components/Trace/TorvoTrace/CTraceWindowShares.h"
#include "Components/Trace/TorvoTrace/TorvoTraceInterfaces.h"
#include "Components/Trace/TorvoTrace/tests/ServerRelay.h"
#include "Components/Trace/TorvoTrace/tests/TraceServerPlace.h"
#include "Platform/Com/ComPtr.h"
#include "Platform/Com/RegistryText.h"
#include "Platform/Com/local/LocalActivation.h"
#include "Platform/Com/local/LocalServerEndpoint.h"
#include "Platform/Com/local/ProcessRunState.h"
#include "Platform/Com/local/tests/ProcessStatus.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/ServerProcess.h"
#include "Platform/Testing/TextFileLines.h"
#include "Shared/Registry/CRegistry.h"
#include "Shared/Trace/TraceMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr auto linesOf = &testing_support::TextFileLines::read;

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
// How long a process may take to start and answer on a machine loaded many times over: only a failure waits it
// out.
constexpr auto readyPatience = 60s;
// How long a window may take to hear its lines and end, as long as its own wait for them.
constexpr auto hearingPatience = 180s;
// How long a server without clients waits for another before it ends.
constexpr auto quietTime = 5s;
// The server's wait for a window to take each 64 KiB of a line, given to the server the test starts: a live
// window on a machine loaded many times over may not be run for longer than the second the server waits by
// default, and a window that reads nothing is still cut off within the test's own patience.
constexpr const char* takingPatienceMs = "20000";
// How long a window is paused, or works on one line, before it answers: longer than the server once gave a window
// to answer before it counted the window's lines lost.
constexpr auto longerThanAnAnswerWasAwaited = 1500ms;

using testing_support::ChildProcess;
using torvotrace_test::ServerRelay;
using torvotrace_test::TraceServerPlace;

const std::filesystem::path serverProgram = TraceServerPlace::serverProgram();
const std::filesystem::path clientProgram = TraceServerPlace::clientProgram();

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

class TraceServerProcessTest : public ::testing::Test {
protected:
    TraceServerProcessTest()
    {
        EXPECT_TRUE(place.isRegistered());
        settings.Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Qor\\Zidarudu\\Yx\\TorvoTrace");
        settings.SetValue("Location", traceFile().string());
    }
    ~TraceServerProcessTest() override
    {
        for (const pid_t window : stoppedWindows) {
            ::kill(window, SIGKILL);
            ChildProcess::waitForExit(window);
        }
    }

    pid_t startWindow(const std::string& name, std::size_t count, const ServerRelay* relay = nullptr,
                      std::chrono::milliseconds workPerLine = 0ms, const std::filesystem::path* gate = nullptr)
    {
        return place.startWindow(name, count, relay ? &relay->runtimeFolder() : nullptr, workPerLine, gate);
    }

    // A trace window whose process is stopped once it has connected: it reads nothing more until the test ends.
    bool startStoppedWindow(const std::string& name)
    {
        const pid_t window = startWindow(name, 1);
        if (window < 0)
            return false;
        ::kill(window, SIGSTOP);
        stoppedWindows.push_back(window);
        return true;
    }

    // Processes that advise windows on one connection each, sixteen a process (the last fewer), and hold them,
    // answering each line at once, until the test ends: count places in all; none when one did not advise them all.
    std::vector<pid_t> holdPlaces(std::size_t count)
    {
        constexpr std::size_t windowsEach = torvotrace::CTraceWindowShares::windowsPerConnection;
        std::vector<pid_t> holders;
        std::vector<std::size_t> heldBy;
        for (std::size_t held = 0; held < count; held += windowsEach) {
            heldBy.push_back(std::min(windowsEach, count - held));
            const std::string file = work.file("holder-" + std::to_string(holders.size())).string();
            const pid_t holding =
                ChildProcess::spawn({clientProgram.string(), "advise", std::to_string(heldBy.back()), file, "hold"});
            if (holding <= 0)
                return {};
            holders.push_back(holding);
            stoppedWindows.push_back(holding);
        }
        for (std::size_t holder = 0; holder < holders.size(); ++holder) {
            const std::vector<std::string> allAdvised(heldBy[holder], "00000000");
            const auto advised = [&] { return linesOf(work.file("holder-" + std::to_string(holder))) == allAdvised; };
            if (!ChildProcess::waitUntil(advised, readyPatience))
                return {};
        }
        return holders;
    }

    // The process listening on the server's socket, or 0.
    pid_t serverProcess() const
    {
        return testing_support::ServerProcess::listening(serverProgram);
    }

    std::filesystem::path traceFile() const { return work.file("Trace.txt"); }

    TraceServerPlace place;
    const testing_support::TemporaryFolder& work = place.work();
    kvshared::CRegistry<std::string> settings;
    std::vector<pid_t> stoppedWindows;
};

TEST_F(TraceServerProcessTest, LinesOfTwoClientsReachASinkInAThirdProcessAndTheFile)
{
    settings.SetDWordValue("Enable", 1);
    constexpr int linesPerClient = 20;
    const pid_t sink = startWindow("heard", 2 * linesPerClient);
    ASSERT_GT(sink, 0);
    const pid_t first = ChildProcess::spawn({clientProgram.string(), "trace", "first", std::to_string(linesPerClient)});
    const pid_t second =
        ChildProcess::spawn({clientProgram.string(), "trace", "second", std::to_string(linesPerClient)});
    EXPECT_EQ(ChildProcess::waitForExit(first), 0);
    EXPECT_EQ(ChildProcess::waitForExit(second), 0);
    ASSERT_EQ(ChildProcess::waitForExit(sink), 0);

    EXPECT_TRUE(holdsEachClientsLinesInOrder(linesOf(work.file("heard")), linesPerClient));
    // The two clients' lines interleave as their calls came; each client's own lines keep their order.
    EXPECT_TRUE(holdsEachClientsLinesInOrder(linesOf(traceFile()), linesPerClient));
}

TEST_F(TraceServerProcessTest, ASinkWhoseProcessEndedDoesNotSilenceALaterOne)
{
    const pid_t dead = startWindow("dead", 100);
    ASSERT_GT(dead, 0);
    ::kill(dead, SIGKILL);
    ChildProcess::waitForExit(dead);

    const pid_t sink = startWindow("heard", 3);
    ASSERT_GT(sink, 0);
    EXPECT_EQ(ChildProcess::run({clientProgram.string(), "trace", "after", "3"}), 0);
    ASSERT_EQ(ChildProcess::waitForExit(sink), 0);
    EXPECT_EQ(linesOf(work.file("heard")), (std::vector<std::string>{"2 TorvoTraceTestClient:after 1", "2 TorvoTraceTestClient:after 2",
                                                         "2 TorvoTraceTestClient:after 3"}));
}

// Trace windows that have stopped reading, ahead of a live one in the list: each window is sent its lines by a
// sender of its own, so the live window hears every line.
TEST_F(TraceServerProcessTest, ALiveTraceWindowHearsEveryLineWhateverTheWindowsBeforeItDo)
{
    constexpr int lines = 4;
    for (const char* name : {"first", "second", "third"})
        ASSERT_TRUE(startStoppedWindow(name));
    const pid_t live = startWindow("live", lines);
    ASSERT_GT(live, 0);

    EXPECT_EQ(ChildProcess::run({clientProgram.string(), "trace", "line", std::to_string(lines)}), 0);
    ASSERT_EQ(ChildProcess::waitForExit(live), 0);
    EXPECT_EQ(linesOf(work.file("live")),
              (std::vector<std::string>{"2 TorvoTraceTestClient:line 1", "2 TorvoTraceTestClient:line 2",
                                        "2 TorvoTraceTestClient:line 3", "2 TorvoTraceTestClient:line 4"}));
}

// Windows that fall behind one after another beside a live one, each while lines none of the others holds keep
// coming, together more than the server keeps for all windows: two whose handler works on its first line for
// longer than the test (as a window standing in a modal dialog or a debugger; they read, so they are sent long
// lines), then four stopped (sent lines short enough that the lines on their way fit in their sockets, so that they
// stay connected). Each holds no more than its share of the server's memory for the windows, so the live window,
// which keeps up, hears every line.
TEST_F(TraceServerProcessTest, ALiveWindowBesideTwoHungAndFourStoppedWindowsHearsEveryLine)
{
    struct Phase {
        bool stopped;
        int lines;
        int length;
    };
    const Phase phases[] = {{false, 150, 131072}, {false, 150, 131072}, {true, 1000, 1000},
                            {true, 1000, 1000},   {true, 1000, 1000},   {true, 1000, 1000}};
    std::size_t traced = 0;
    for (const Phase& phase : phases)
        traced += std::size_t(phase.lines);
    constexpr auto hung = std::chrono::hours(1);
    const pid_t live = startWindow("live", traced);
    ASSERT_GT(live, 0);
    std::vector<std::string> lastLines;
    for (const Phase& phase : phases) {
        const std::string name = "phase-" + std::to_string(lastLines.size());
        SCOPED_TRACE(name);
        if (phase.stopped) {
            ASSERT_TRUE(startStoppedWindow(name));
        } else {
            const pid_t window = startWindow(name, 1, nullptr, hung);
            ASSERT_GT(window, 0);
            stoppedWindows.push_back(window);
        }
        EXPECT_EQ(ChildProcess::run({clientProgram.string(), "many", name, std::to_string(phase.lines),
                                     std::to_string(phase.length)}),
                  0);
        lastLines.push_back("2 TorvoTraceTestClient:" + name + " " + std::to_string(phase.lines));
    }
    ASSERT_EQ(ChildProcess::waitForExit(live, hearingPatience), 0);
    const std::vector<std::string> heard = linesOf(work.file("live"));
    ASSERT_EQ(heard.size(), traced);
    std::size_t last = 0;
    for (std::size_t phase = 0; phase < lastLines.size(); ++phase) {
        last += std::size_t(phases[phase].lines);
        EXPECT_EQ(heard[last - 1].substr(0, lastLines[phase].size() + 1), lastLines[phase] + "x");
    }
}

// A window that has stopped reading beside a live one, and a line larger than its socket takes: the live window
// hears the line whatever the stopped one does; the stopped one, which reads nothing of the line for the event
// time-out, is cut off (a line cut short leaves nothing that could carry the next) and dropped.
TEST_F(TraceServerProcessTest, AWindowThatReadsNothingOfALineIsDroppedTheLiveOneHearsIt)
{
    constexpr std::size_t length = 524288;
    constexpr int droppedByServer = 2;
    const testing_support::ScopedEnvironmentVariable takingPatience("KELVANE_EVENT_TIMEOUT_MS", takingPatienceMs);
    // The live window starts the server, which the relay reaches.
    const pid_t live = startWindow("live", 1);
    ASSERT_GT(live, 0);
    ServerRelay stoppedPath(serverProgram, ServerRelay::Pace::asSent);
    const pid_t stopped = startWindow("stopped", 1, &stoppedPath);
    ASSERT_GT(stopped, 0);
    stoppedPath.stopReading();
    EXPECT_EQ(ChildProcess::run({clientProgram.string(), "long", std::to_string(length)}), 0);
    EXPECT_EQ(ChildProcess::waitForExit(live), 0);
    const std::vector<std::string> lines = linesOf(work.file("live"));
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines.size() == 1 && lines[0] == "2 TorvoTraceTestClient:" + std::string(length, 'x'));
    EXPECT_EQ(ChildProcess::waitForExit(stopped), droppedByServer);
    EXPECT_TRUE(linesOf(work.file("stopped")).empty());
}

// Lines far larger than a socket holds, with a stopped window beside a live one that reads them more slowly
// than in a second, as on a loaded machine: the live window keeps reading, so it hears each line whole and the
// line after it, however long the sending takes.
TEST_F(TraceServerProcessTest, ALineOfSeveralMegabytesReachesALiveWindowWithAStoppedOneBesideIt)
{
    const testing_support::ScopedEnvironmentVariable takingPatience("KELVANE_EVENT_TIMEOUT_MS", takingPatienceMs);
    ASSERT_TRUE(startStoppedWindow("stopped"));
    const ServerRelay slowPath(serverProgram, ServerRelay::Pace::slow);
    for (const std::size_t length : {std::size_t{4194304}, std::size_t{8388608}}) {
        SCOPED_TRACE(length);
        const std::string name = "live-" + std::to_string(length);
        const pid_t live = startWindow(name, 2, &slowPath);
        ASSERT_GT(live, 0);
        EXPECT_EQ(ChildProcess::run({clientProgram.string(), "long", std::to_string(length), "after"}), 0);
        EXPECT_EQ(ChildProcess::waitForExit(live, hearingPatience), 0);
        const std::vector<std::string> lines = linesOf(work.file(name));
        EXPECT_EQ(lines.size(), 2u);
        // Compared whole, not printed: a failure would print megabytes.
        EXPECT_TRUE(lines.size() == 2 && lines[0] == "2 TorvoTraceTestClient:" + std::string(length, 'x'));
        EXPECT_TRUE(lines.size() == 2 && lines[1] == "2 TorvoTraceTestClient:after");
    }
}

// A window whose process is paused during a burst of lines, then goes on: it hears every line, and no notice,
// however long it was paused, since its queue always had room.
TEST_F(TraceServerProcessTest, APausedWindowHearsEveryLineOfABurstAndNoNotice)
{
    constexpr int burst = 33;
    const pid_t paused = startWindow("paused", burst + 1);
    ASSERT_GT(paused, 0);
    ::kill(paused, SIGSTOP);
    EXPECT_EQ(ChildProcess::run({clientProgram.string(), "trace", "burst", std::to_string(burst)}), 0);
    std::this_thread::sleep_for(longerThanAnAnswerWasAwaited);
    ::kill(paused, SIGCONT);
    EXPECT_EQ(ChildProcess::run({clientProgram.string(), "trace", "after", "1"}), 0);
    ASSERT_EQ(ChildProcess::waitForExit(paused, hearingPatience), 0);
    std::vector<std::string> expected;
    for (int line = 1; line <= burst; ++line)
        expected.push_back("2 TorvoTraceTestClient:burst " + std::to_string(line));
    expected.push_back("2 TorvoTraceTestClient:after 1");
    EXPECT_EQ(linesOf(work.file("paused")), expected);
}

// Whether the server has closed a connection of the window's process, looked at on the window's own sockets (taken
// from it while it is stopped): the server's descriptor count would also move with connections of others.
bool serverHasClosedAConnectionOf(pid_t window)
{
    const int process = static_cast<int>(::syscall(SYS_pidfd_open, window, 0));
    if (process < 0)
        return false;
    bool closed = false;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(window) + "/fd", error)) {
        if (std::filesystem::read_symlink(entry.path(), error).string().rfind("socket:", 0) != 0)
            continue;
        const int socket = static_cast<int>(::syscall(SYS_pidfd_getfd, process, std::stoi(entry.path().filename()), 0));
        if (socket < 0)
            continue;
        pollfd peer{socket, POLLRDHUP, 0};
        closed = closed || (::poll(&peer, 1, 0) > 0 && (peer.revents & (POLLRDHUP | POLLHUP)) != 0);
        ::close(socket);
    }
    ::close(process);
    return closed;
}

// A window whose process is stopped while two lines far larger than its socket takes wait for it, until the server
// has given it up, then goes on: it is told it missed lines, by losing its connection, and is not left waiting for
// lines that will not come.
TEST_F(TraceServerProcessTest, AWindowStoppedWhileLongLinesWaitIsToldItIsDroppedWhenItGoesOn)
{
    constexpr std::size_t length = 4194304;
    constexpr int droppedByServer = 2;
    const pid_t live = startWindow("live", 3);
    ASSERT_GT(live, 0);
    const pid_t stopped = startWindow("stopped", 3);
    ASSERT_GT(stopped, 0);
    ::kill(stopped, SIGSTOP);
    for (int line = 0; line < 2; ++line)
        EXPECT_EQ(ChildProcess::run({clientProgram.string(), "long", std::to_string(length)}), 0);
    EXPECT_TRUE(ChildProcess::waitUntil([&] { return serverHasClosedAConnectionOf(stopped); }, hearingPatience));
    ::kill(stopped, SIGCONT);
    EXPECT_EQ(ChildProcess::run({clientProgram.string(), "trace", "after", "1"}), 0);
    EXPECT_EQ(ChildProcess::waitForExit(live, hearingPatience), 0);
    EXPECT_EQ(ChildProcess::waitForExit(stopped, hearingPatience), droppedByServer);
}

// Windows that fall behind hold the server's memory for the windows while they are there; once they have gone, the
// memory goes back to the system.
TEST_F(TraceServerProcessTest, TheMemoryOfTheLinesOfWindowsThatFellBehindGoesBackWhenTheyGo)
{
    constexpr auto hung = std::chrono::hours(1);
    constexpr long long afterwards = 48LL * 1024 * 1024;
    const pid_t live = startWindow("live", 1);
    ASSERT_GT(live, 0);
    std::vector<pid_t> behind;
    for (const std::string name : {"first", "second"}) {
        behind.push_back(startWindow(name, 1, nullptr, hung));
        ASSERT_GT(behind.back(), 0);
        EXPECT_EQ(ChildProcess::run({clientProgram.string(), "many", name, "150", "131072"}), 0);
    }
    const pid_t server = serverProcess();
    EXPECT_GT(comlocaltest::statusBytes(server, "VmRSS"), 64LL * 1024 * 1024);
    for (const pid_t window : behind) {
        ::kill(window, SIGKILL);
        ChildProcess::waitForExit(window);
    }
    EXPECT_TRUE(ChildProcess::waitUntil([&] { return comlocaltest::statusBytes(server, "VmRSS") < afterwards; },
                                        hearingPatience))
        << comlocaltest::statusBytes(server, "VmRSS") << " bytes still held";
}

// A window reached without any relay that works on each line longer than the server once awaited its answer,
// as a window decoding a line of megabytes on a loaded machine does: it hears the long line and the one after it.
TEST_F(TraceServerProcessTest, AWindowBusyWithALineOfEightMebicharactersHearsTheLineAfterIt)
{
    constexpr std::size_t length = 8388608;
    const pid_t busy = startWindow("busy", 2, nullptr, longerThanAnAnswerWasAwaited);
    ASSERT_GT(busy, 0);
    EXPECT_EQ(ChildProcess::run({clientProgram.string(), "long", std::to_string(length), "after"}), 0);
    EXPECT_EQ(ChildProcess::waitForExit(busy, hearingPatience), 0);
    const std::vector<std::string> lines = linesOf(work.file("busy"));
    EXPECT_EQ(lines.size(), 2u);
    // Compared whole, not printed: a failure would print megabytes.
    EXPECT_TRUE(lines.size() == 2 && lines[0] == "2 TorvoTraceTestClient:" + std::string(length, 'x'));
    EXPECT_TRUE(lines.size() == 2 && lines[1] == "2 TorvoTraceTestClient:after");
}

// One process advising window after window on its connection: those beyond the bound are refused.
TEST_F(TraceServerProcessTest, WindowsBeyondTheBoundOfAConnectionAreRefused)
{
    constexpr std::size_t bound = torvotrace::CTraceWindowShares::windowsPerConnection;
    EXPECT_EQ(ChildProcess::run({clientProgram.string(), "advise", std::to_string(bound + 2),
                                 work.file("advised").string()}),
              0);
    std::vector<std::string> expected(bound, "00000000");
    expected.insert(expected.end(), 2, "80040201");
    EXPECT_EQ(linesOf(work.file("advised")), expected);
}

// Processes of one user that hold every place of the server, sixteen windows each, and are stopped with a line on
// its way to every window: the user's own window is given a place all the same, and hears the lines after it.
TEST_F(TraceServerProcessTest, ProcessesHoldingEveryPlaceLeaveTheUsersWindowItsPlace)
{
    const std::vector<pid_t> holders = holdPlaces(torvotrace::CTraceWindowShares::maximumWindows);
    ASSERT_FALSE(holders.empty());
    for (const pid_t holder : holders)
        ::kill(holder, SIGSTOP);
    EXPECT_EQ(ChildProcess::run({clientProgram.string(), "trace", "before", "1"}), 0);
    const pid_t user = startWindow("user", 2);
    ASSERT_GT(user, 0);
    EXPECT_EQ(ChildProcess::run({clientProgram.string(), "trace", "line", "2"}), 0);
    EXPECT_EQ(ChildProcess::waitForExit(user), 0);
    EXPECT_EQ(linesOf(work.file("user")),
              (std::vector<std::string>{"2 TorvoTraceTestClient:line 1", "2 TorvoTraceTestClient:line 2"}));
}

// Every place taken: the user's window works on its first line (as one standing in a modal dialog does) while its
// process reads on and the server awaits its answer, a window of another process is stopped, and the windows of
// other processes answer at once. A newcomer is given the stopped window's place, not the busy one's: the user's
// window hears every line once it goes on, and the stopped window, once it goes on, hears the line it was sent
// before and then the notice that it hears no more, with its connection still there.
TEST_F(TraceServerProcessTest, ANewcomerTakesAStoppedWindowsPlaceNotTheBusyUsersWhichIsToldSo)
{
    constexpr std::size_t awaitedEvery = torvotrace::CTraceSinkPace::unansweredLines;
    const std::filesystem::path dialogClosed = work.file("dialog-closed");
    const pid_t user = startWindow("user", awaitedEvery + 2, nullptr, 0ms, &dialogClosed);
    ASSERT_GT(user, 0);
    ASSERT_FALSE(holdPlaces(torvotrace::CTraceWindowShares::maximumWindows - 2).empty());
    EXPECT_EQ(ChildProcess::run({clientProgram.string(), "trace", "early", std::to_string(awaitedEvery)}), 0);
    const pid_t stopped = startWindow("stopped", 2);
    ASSERT_GT(stopped, 0);
    stoppedWindows.push_back(stopped);
    EXPECT_EQ(ChildProcess::run({clientProgram.string(), "trace", "first", "1"}), 0);
    ASSERT_TRUE(ChildProcess::waitUntil([&] { return linesOf(work.file("stopped")).size() == 1; }, readyPatience));
    ::kill(stopped, SIGSTOP);
    ASSERT_TRUE(ChildProcess::waitUntil([&] { return com::ProcessRunState::isStopped(stopped); }, readyPatience));

    const pid_t newcomer = startWindow("newcomer", 1);
    ASSERT_GT(newcomer, 0);
    EXPECT_EQ(ChildProcess::run({clientProgram.string(), "trace", "after", "1"}), 0);
    EXPECT_EQ(ChildProcess::waitForExit(newcomer, hearingPatience), 0);
    std::ofstream(dialogClosed) << "closed\n";
    EXPECT_EQ(ChildProcess::waitForExit(user, hearingPatience), 0);
    std::vector<std::string> heardByUser;
    for (std::size_t line = 1; line <= awaitedEvery; ++line)
        heardByUser.push_back("2 TorvoTraceTestClient:early " + std::to_string(line));
    heardByUser.push_back("2 TorvoTraceTestClient:first 1");
    heardByUser.push_back("2 TorvoTraceTestClient:after 1");
    EXPECT_EQ(linesOf(work.file("user")), heardByUser);

    ::kill(stopped, SIGCONT);
    std::erase(stoppedWindows, stopped);
    EXPECT_EQ(ChildProcess::waitForExit(stopped, hearingPatience), 0) << "the window lost its connection first";
    EXPECT_EQ(linesOf(work.file("stopped")),
              (std::vector<std::string>{"2 TorvoTraceTestClient:first 1",
                                        "1 TorvoTrace:" + BSTR(torvotrace::CTraceSinkPace::displacedNotice).toUtf8()}));
}

// However many windows listen, each hears every line in the order it was traced; a stopped one beside them
// holds none of them.
TEST_F(TraceServerProcessTest, SixteenWindowsEachHearEveryLineInOrderWhileAStoppedOneStaysStopped)
{
    constexpr int lines = 40;
    ASSERT_TRUE(startStoppedWindow("stopped"));
    std::vector<pid_t> windows;
    for (int window = 0; window < 16; ++window) {
        windows.push_back(startWindow("live-" + std::to_string(window), lines));
        ASSERT_GT(windows.back(), 0);
    }
    EXPECT_EQ(ChildProcess::run({clientProgram.string(), "trace", "line", std::to_string(lines)}), 0);
    std::vector<std::string> expected;
    for (int line = 1; line <= lines; ++line)
        expected.push_back("2 TorvoTraceTestClient:line " + std::to_string(line));
    for (std::size_t window = 0; window < windows.size(); ++window) {
        SCOPED_TRACE(window);
        EXPECT_EQ(ChildProcess::waitForExit(windows[window]), 0);
        EXPECT_EQ(linesOf(work.file("live-" + std::to_string(window))), expected);
    }
}

TEST_F(TraceServerProcessTest, NothingReachesTheFileWhileTracingIsDisabled)
{
    settings.SetDWordValue("Enable", 0);
    EXPECT_EQ(ChildProcess::run({clientProgram.string(), "trace", "quiet", "3"}), 0);
    EXPECT_GT(serverProcess(), 0);
    EXPECT_FALSE(std::filesystem::exists(traceFile()));
}

TEST_F(TraceServerProcessTest, ASinkInTheTracingProcessHearsItsOwnLine)
{
    EXPECT_EQ(ChildProcess::run({clientProgram.string(), "selfsink"}), 0);
}

TEST_F(TraceServerProcessTest, TheServerStartsOnDemandAndEndsAfterItsLastClient)
{
    // A text that formats to nothing is not sent and starts nothing.
    kvshared::TraceMessage(TorvoTrace::typeWarning, "%s", "");
    EXPECT_EQ(serverProcess(), 0);
    kvshared::TraceMessage(TorvoTrace::typeWarning, "%s", "first client");
    const auto firstRelease = Clock::now();
    const pid_t server = serverProcess();
    ASSERT_GT(server, 0);

    // A client that comes back within the quiet time keeps the same server running: a second after the first
    // has gone. A machine loaded so that the second client connects only after the quiet time finds the server
    // gone and starts another.
    std::this_thread::sleep_for(1s);
    kvshared::TraceMessage(TorvoTrace::typeWarning, "%s", "second client");
    const auto lastRelease = Clock::now();
    const pid_t second = serverProcess();
    ASSERT_GT(second, 0);
    EXPECT_TRUE(second == server || lastRelease - firstRelease >= quietTime) << "a server ended within its quiet time";

    // It ends, and not before the quiet time has passed since its last client; how soon after depends on the
    // machine's load.
    ASSERT_TRUE(ChildProcess::waitUntil([&] { return !ChildProcess::isRunning(second); }, readyPatience));
    EXPECT_GE(Clock::now() - lastRelease, quietTime);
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
