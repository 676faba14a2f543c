// A long text is parsed on worker threads, chunk by chunk, and its modules are built from the parsed lines in
// line order: the model is the one the calling thread builds when it reads every line itself.

#include "Shared/LomarModel/CLomar_Item.h"
#include "Shared/LomarModel/CLomar_Program.h"
#include "Shared/LomarModel/LomarParsedLines.h"
#include "Shared/LomarModel/tests/LomarTestPrograms.h"
#include "Shared/LomarModel/tests/ModelTestDoubles.h"
#include "Shared/LomarModel/tests/ModelTextHost.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

using namespace kelvane;
using model_testing::CallingThreadHost;
using model_testing::DumpProgram;
using model_testing::DumpRobtargetValues;
using model_testing::ModelTextHost;

namespace {

// The plug-in is a server of the main thread's apartment: the threads it is called on are kept.
class ThreadRecordingBeadDataServer : public ILomarBeadDataServer {
public:
    std::unique_ptr<ILomarBeadData> CreateBeadData() override
    {
        const std::lock_guard lock(m_mutex);
        threads.insert(std::this_thread::get_id());
        return std::make_unique<model_testing::FakeBeadData>();
    }
    std::set<std::thread::id> threads;

private:
    std::mutex m_mutex;
};

// Declarations a generator made before it wrote their lines: the parse takes each prepared one for its line.
std::vector<std::string> PrepareTargets(CLomarParser& parser, int round)
{
    std::vector<std::string> lines;
    for (int index = 0; index < 3; ++index) {
        const std::string name = "pGen" + std::to_string(round) + "_" + std::to_string(index);
        lines.push_back(parser.PrepareRobtargetLine("  ", name, model_testing::TargetAt(index, round, 0, 0)));
    }
    return lines;
}

// The fixtures' modules (broken ones, a module inside a routine, lines outside any module) and one module with
// every instruction, bead data, prepared declarations, blank lines and lines that are no item; the declarations
// are prepared on the parser.
std::vector<std::string> RoundOfLines(CLomarParser& parser, int round)
{
    std::vector<std::string> lines;
    for (const char* fixture : {"several_modules.prg", "paint_path.prg"})
        for (const std::string& line : model_testing::ReadDataLines(fixture))
            lines.push_back(line);
    lines.push_back("MODULE Every" + std::to_string(round));
    lines.push_back("  PERS beaddata bead" + std::to_string(round) + ":=[1,2];");
    for (const std::string& line : PrepareTargets(parser, round))
        lines.push_back(line);
    lines.push_back("");
    lines.push_back("  PROC all" + std::to_string(round) + "()");
    for (const std::string& line : model_testing::ReadDataLines("all_instructions.prg"))
        lines.push_back("    " + line);
    lines.push_back("    counter := counter + 1;");
    lines.push_back("\t");
    lines.push_back("  ENDPROC");
    lines.push_back("ENDMODULE");
    return lines;
}

constexpr int kRounds = 120;

std::vector<std::string> LongProgram(CLomarParser& parser)
{
    std::vector<std::string> lines;
    for (int round = 0; round < kRounds; ++round)
        for (const std::string& line : RoundOfLines(parser, round))
            lines.push_back(line);
    return lines;
}

// Each line's item, and what a look-up by its name finds.
std::string DumpLookups(const CLomar_Program& program, int lineCount)
{
    std::string dump;
    for (int line = 0; line < lineCount; ++line) {
        const CLomar_Item* item = program.FindItemByLine(line);
        if (item == nullptr)
            continue;
        const CLomar_Item* named = program.FindItem(item->GetName());
        dump += std::to_string(line) + " " + std::to_string(item->GetType()) + " " + item->GetName() + " -> " +
                (named ? std::to_string(named->GetLine()) : "none") + "\n";
    }
    return dump;
}

// The parse as on a machine of one processor: without workers, the calling thread parses chunk by chunk as the
// modules are built, and keeps the items of one chunk at a time.
void ParseAllOnOneProcessor(CLomarParser& parser)
{
    cpu_set_t usable;
    ASSERT_EQ(sched_getaffinity(0, sizeof(usable), &usable), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int processor = 0; processor < CPU_SETSIZE; ++processor)
        if (CPU_ISSET(processor, &usable)) {
            CPU_SET(processor, &one);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    parser.ParseAll(HintOrigin::text);
    ASSERT_EQ(sched_setaffinity(0, sizeof(usable), &usable), 0);
}

} // namespace

TEST(LomarParsedLines, ALongTextParsedOnWorkersGivesTheModelOfTheCallingThreadAlone)
{
    ModelTextHost scratch;
    const std::vector<std::string> lines = LongProgram(scratch);
    ASSERT_GT(lines.size(), 2 * LomarParsedLines::kParallelFromLines);
    ModelTextHost oneRound(RoundOfLines(scratch, 0));
    oneRound.ParseAll(HintOrigin::text);

    ThreadRecordingBeadDataServer parallelServer;
    ModelTextHost parallel(lines);
    parallel.SetBeadDataServer(&parallelServer);
    LongProgram(parallel);
    parallel.ParseAll(HintOrigin::text);

    ThreadRecordingBeadDataServer aloneServer;
    CallingThreadHost alone(lines);
    alone.SetBeadDataServer(&aloneServer);
    LongProgram(alone);
    alone.ParseAll(HintOrigin::text);

    EXPECT_EQ(parallel.GetProgram().GetModuleCount(), kRounds * oneRound.GetProgram().GetModuleCount());
    const std::string dump = DumpProgram(parallel.GetProgram());
    EXPECT_EQ(dump, DumpProgram(alone.GetProgram()));
    EXPECT_NE(dump.find("PERS beaddata bead7"), std::string::npos);
    EXPECT_EQ(DumpRobtargetValues(parallel.GetProgram()), DumpRobtargetValues(alone.GetProgram()));
    const int lineCount = static_cast<int>(lines.size());
    EXPECT_EQ(DumpLookups(parallel.GetProgram(), lineCount), DumpLookups(alone.GetProgram(), lineCount));
    EXPECT_EQ(parallelServer.threads, std::set<std::thread::id>{std::this_thread::get_id()});

    ModelTextHost oneProcessor(lines);
    oneProcessor.SetBeadDataServer(&parallelServer);
    LongProgram(oneProcessor);
    ParseAllOnOneProcessor(oneProcessor);
    EXPECT_EQ(DumpProgram(oneProcessor.GetProgram()), dump);
    EXPECT_EQ(DumpRobtargetValues(oneProcessor.GetProgram()), DumpRobtargetValues(alone.GetProgram()));
    EXPECT_EQ(DumpLookups(oneProcessor.GetProgram(), lineCount), DumpLookups(alone.GetProgram(), lineCount));
}

TEST(LomarParsedLines, WhatTheParseOfALineThrowsReachesTheCaller)
{
    for (const std::size_t lineCount : {std::size_t{10}, 2 * LomarParsedLines::kParallelFromLines}) {
        SCOPED_TRACE(lineCount);
        const std::vector<std::string> texts(lineCount, "  WaitTime 1;");
        const std::vector<std::string_view> lines(texts.begin(), texts.end());
        const int failing = static_cast<int>(lineCount) - 3;
        LomarParsedLines parsed(lines, [failing](const std::string&, int index) {
            if (index == failing)
                throw std::runtime_error("unreadable line");
            return LomarParsedLines::Line{std::unique_ptr<CLomar_Item>(), false, false};
        });
        EXPECT_THROW(parsed.TakeItem(failing), std::runtime_error);
    }
}
