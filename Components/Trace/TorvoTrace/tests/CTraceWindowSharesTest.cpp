// Who gets a trace window's place: each process within its share, and a newcomer of a process that holds fewer
// places than another given the place of a window of that other when all are taken. Processes are told by the
// numbers their connections' credentials give, so that a table can hold many.

#include "Components/Trace/TorvoTrace/CTraceWindowShares.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using torvotrace::CTraceWindowShares;
using Clock = std::chrono::steady_clock;

constexpr pid_t server = 1;
constexpr std::size_t perConnection = CTraceWindowShares::windowsPerConnection;
constexpr std::size_t allPlaces = CTraceWindowShares::maximumWindows;

// Windows that processes hold, placed one after another.
class Holders {
public:
    // count windows of the process, on connections of perConnection windows each; taking: since how many seconds
    // before now each has had a line on its way that it has not taken (none: keeps up), its process stopped;
    // letGo: their places are given up, their threads still run.
    Holders& add(pid_t process, std::size_t count, std::optional<int> taking = std::nullopt, bool letGo = false)
    {
        return place(process, count, taking, letGo, taking.has_value());
    }
    // count windows of the process working for so many seconds on the line on its way, their process reading.
    Holders& addBusy(pid_t process, std::size_t count, int working)
    {
        return place(process, count, working, false, false);
    }
    // The connection of the last window added.
    const void* lastConnection() const { return m_windows.back().connection; }
    // The process whose window holds the place.
    pid_t processAt(std::size_t place) const
    {
        for (const CTraceWindowShares::Window& window : m_windows) {
            if (window.place == place)
                return window.process;
        }
        return 0;
    }
    const std::vector<CTraceWindowShares::Window>& windows() const { return m_windows; }

private:
    Holders& place(pid_t process, std::size_t count, std::optional<int> taking, bool letGo, bool stopped)
    {
        for (std::size_t window = 0; window < count; ++window) {
            const std::size_t connection = m_nextConnection + window / perConnection;
            std::optional<Clock::time_point> since;
            if (taking)
                since = m_now - std::chrono::seconds(*taking);
            m_windows.push_back({process == server ? nullptr : reinterpret_cast<const void*>(connection), process,
                                 letGo ? std::nullopt : std::optional(m_nextPlace), since, stopped});
            m_nextPlace += letGo ? 0 : 1;
        }
        m_nextConnection += (count + perConnection - 1) / perConnection;
        return *this;
    }

    Clock::time_point m_now = Clock::now();
    std::vector<CTraceWindowShares::Window> m_windows;
    std::size_t m_nextPlace = 0;
    std::size_t m_nextConnection = 1000;
};

// Sixteen processes of sixteen windows each: every place. Stopped, each has had a line on its way for as many
// seconds as its number past 90, so that the last has not taken its line for longest.
Holders sixteenProcessesOfSixteen(bool stopped)
{
    Holders holders;
    for (pid_t process = 100; process < 116; ++process)
        holders.add(process, perConnection, stopped ? std::optional<int>(process - 90) : std::nullopt);
    return holders;
}

TEST(CTraceWindowSharesTest, ANewcomerIsPlacedRefusedOrGivenThePlaceOfTheRightWindow)
{
    struct Case {
        std::string name;
        Holders holders;
        // The newcomer's connection: one of its own unless it shares the last window's.
        bool onLastConnection;
        pid_t process;
        bool found;
        // The process whose window gives up its place; 0: none does.
        pid_t takenFrom;
    };
    constexpr std::size_t share = CTraceWindowShares::windowsPerProcess;
    const std::vector<Case> cases = {
        {"a free place", Holders().add(100, 10), false, 200, true, 0},
        {"processes that keep up keep every place from the user's window", sixteenProcessesOfSixteen(false), false,
         200, false, 0},
        {"the user's window among stopped processes holding every place", sixteenProcessesOfSixteen(true), false, 200,
         true, 115},
        {"the window that has not taken its line for longest gives up its place",
         Holders().add(100, share, 5).add(101, share, 60).add(102, share, 2).add(103, share), false, 200, true, 101},
        {"windows that keep up keep their places from one that has not taken its line",
         Holders().add(100, share).add(101, share).add(102, share).add(103, share - 1).add(104, 1, 1), false, 200,
         true, 104},
        {"a busy window whose process reads keeps its place from the user's, a stopped one gives it up",
         Holders().addBusy(100, 1, 600).add(101, share).add(102, share).add(103, share).add(104, share - 2)
             .add(105, 1, 1),
         false, 200, true, 105},
        {"busy windows whose processes read keep every place",
         Holders().addBusy(100, 16, 600).add(101, share).add(102, share).add(103, share).add(104, 48), false, 200,
         false, 0},
        {"a newcomer of a process holding as many as any other is refused", sixteenProcessesOfSixteen(true), false,
         100, false, 0},
        {"only a process holding more than the newcomer's gives up a place",
         Holders().add(100, 20, 50).add(101, 60, 1).add(102, 60).add(103, 60).add(104, 56), false, 104, true, 101},
        {"a connection within its bound", Holders().add(100, perConnection - 1), true, 100, true, 0},
        {"a connection beyond its bound", Holders().add(100, perConnection), true, 100, false, 0},
        {"a process beyond its share with places free", Holders().add(100, share), false, 100, false, 0},
        {"a process whose windows let go of leave room in its share", Holders().add(100, share - 1, 1, true), false,
         100, true, 0},
        {"a process whose windows let go of take its share until their threads end",
         Holders().add(100, share, 1, true), false, 100, false, 0},
        {"the server's own sinks take no process's share", Holders().add(server, 100), false, server, true, 0},
        {"the server's own sinks keep their places", Holders().add(server, allPlaces), false, 200, false, 0},
        {"threads of windows let go of are bounded with the others",
         Holders().add(100, share, 1, true).add(101, share, 1, true).add(102, share, 1, true).add(103, share, 1, true)
             .add(104, share).add(105, share).add(106, share).add(107, share),
         false, 200, false, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const void* connection = test.onLastConnection ? test.holders.lastConnection() : &test;
        const CTraceWindowShares::Room room =
            CTraceWindowShares::roomFor(test.holders.windows(), connection, test.process, server);
        EXPECT_EQ(room.found, test.found);
        EXPECT_EQ(room.taken ? test.holders.processAt(*room.taken) : 0, test.takenFrom);
    }
}

} // namespace
