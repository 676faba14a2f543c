// The scratch folder of a save lies hidden beside the program and holds a copy of it that only its owner may
// read: one that a killed save left is removed by the next, one that a live save holds is not.

#include "Platform/Files/ScratchFolder.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <set>
#include <sys/wait.h>

namespace {

using platform::ScratchFolder;
using testing_support::TemporaryFolder;

std::set<std::filesystem::path> entriesOf(const std::filesystem::path& folder)
{
    std::set<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        found.insert(entry.path());
    return found;
}

TEST(ScratchFolder, OneLeftByAKilledSaveIsRemovedByTheNextSaveAndOneOfALiveSaveIsNot)
{
    TemporaryFolder folder;
    const auto program = folder.write("DOOR.PRG", "MODULE door\n");
    const pid_t saver = testing_support::ChildProcess::forkWaitingAfter([&] {
        // Killed below, as a save is by kill -9, while the copy of the program is in its folder.
        auto* scratch = new ScratchFolder(program);
        std::ofstream(scratch->makeFile("DOOR.PRG")) << "MODULE secret\n";
    });
    ASSERT_GT(saver, 0);
    std::filesystem::path live;
    {
        const ScratchFolder whileTheSaveRuns(program);
        ASSERT_TRUE(whileTheSaveRuns.isValid()) << whileTheSaveRuns.error();
        live = whileTheSaveRuns.path();
        EXPECT_EQ(entriesOf(folder.path()).size(), 3u);
    }
    EXPECT_FALSE(std::filesystem::exists(live));
    ::kill(saver, SIGKILL);
    ASSERT_EQ(::waitpid(saver, nullptr, 0), saver);
    ASSERT_EQ(entriesOf(folder.path()).size(), 2u);

    ScratchFolder next(program);
    ASSERT_TRUE(next.isValid()) << next.error();
    EXPECT_EQ(entriesOf(folder.path()), (std::set<std::filesystem::path>{program, next.path()}));
    EXPECT_EQ(next.path().filename().string().rfind(".kelvane-scratch.", 0), 0u) << next.path();
    EXPECT_EQ(std::filesystem::status(next.path()).permissions(), std::filesystem::perms::owner_all);
    const auto copy = next.makeFile("DOOR.PRG");
    ASSERT_FALSE(copy.empty()) << next.error();
    EXPECT_EQ(std::filesystem::status(copy).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(next.makeFile("DOOR.PRG").empty());
    EXPECT_NE(next.error().find("File exists"), std::string::npos) << next.error();
}

} // namespace
