// The scratch folder of a save holds a copy of the program: one that a killed save left is removed by the next.

#include "Platform/Files/ScratchFolder.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/ScopedEnvironmentVariable.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <vector>

namespace {

using platform::ScratchFolder;
using testing_support::TemporaryFolder;

std::vector<std::filesystem::path> foldersIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        found.push_back(entry.path());
    return found;
}

TEST(ScratchFolder, OneLeftByAKilledSaveIsRemovedByTheNextSaveAndNotBefore)
{
    TemporaryFolder runtime;
    testing_support::ScopedEnvironmentVariable runtimeVariable("XDG_RUNTIME_DIR", runtime.path().c_str());
    const pid_t saver = testing_support::ChildProcess::forkWaitingAfter([] {
        // Killed below, as a save is by kill -9, while the copy of the program is in its folder.
        const auto* scratch = new ScratchFolder;
        std::ofstream(scratch->path() / "program.prg") << "MODULE secret\n";
    });
    ASSERT_GT(saver, 0);
    {
        const ScratchFolder whileTheSaveRuns;
        EXPECT_EQ(foldersIn(runtime.file("kelvane")).size(), 2u);
    }
    ::kill(saver, SIGKILL);
    ASSERT_EQ(::waitpid(saver, nullptr, 0), saver);
    const std::vector<std::filesystem::path> left = foldersIn(runtime.file("kelvane"));
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].filename().string().rfind("scratch-" + std::to_string(saver) + ".", 0), 0u) << left[0];
    ASSERT_TRUE(std::filesystem::exists(left[0] / "program.prg"));

    std::filesystem::path ours;
    {
        const ScratchFolder next;
        ASSERT_TRUE(next.isValid()) << next.error();
        ours = next.path();
        EXPECT_EQ(foldersIn(runtime.file("kelvane")), std::vector<std::filesystem::path>{ours});
        EXPECT_EQ(std::filesystem::status(ours).permissions(), std::filesystem::perms::owner_all);
    }
    EXPECT_FALSE(std::filesystem::exists(ours));
}

} // namespace
