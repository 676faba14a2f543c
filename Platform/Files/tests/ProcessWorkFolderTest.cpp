// Work folders of processes that ended go; those of running ones stay, and a terminated process takes its own.

#include "Platform/Files/ProcessWorkFolder.h"
#include "Platform/Testing/ChildProcess.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using platform::ProcessWorkFolder;

// The child is reaped before its id is returned. Left unreaped it would stay a zombie, and a probe
// of its id would still find a process, so its folder would count as that of a running one.
pid_t endedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

std::filesystem::path makeWorkFolder(const std::filesystem::path& folder)
{
    // A nested folder with a file in it makes removal work recursively, since a plain remove fails
    // on a folder that is not empty.
    std::filesystem::create_directories(folder / "Temp" / "deeper");
    std::ofstream(folder / "Temp" / "deeper" / "log.txt") << "log";
    // The link leads out of the folder, so removal has to take the link itself and leave the file
    // it points to.
    std::filesystem::create_symlink("/etc/hostname", folder / "message.eng");
    return folder;
}

TEST(ProcessWorkFolder, OnlyFoldersOfEndedProcessesWithThePrefixAreRemoved)
{
    testing_support::TemporaryFolder parent;
    const std::string ended = std::to_string(endedProcess());
    const std::filesystem::path outside = parent.write("outside/keep.txt", "keep");
    // This link bears the name of an ended process's work folder but leads to a folder elsewhere.
    // Whatever happens to the link, a removal that followed it would delete keep.txt.
    std::filesystem::create_directory_symlink(outside.parent_path(), parent.file("work-" + std::to_string(endedProcess())));
    makeWorkFolder(parent.file("work-" + ended));
    // Each name fails one condition: process 1 and this process are running, "other-" is a
    // different prefix, "x" follows the number, no number stands after "work-", and twenty nines
    // do not fit in 64 bits.
    const std::vector<std::string> kept = {"work-1", "work-" + std::to_string(::getpid()), "other-" + ended,
                                           "work-" + ended + "x", "work-", "work-99999999999999999999"};
    for (const std::string& name : kept)
        std::filesystem::create_directory(parent.file(name));

    ProcessWorkFolder::removeThoseOfEndedProcesses(parent.path(), "work-");

    EXPECT_FALSE(std::filesystem::exists(parent.file("work-" + ended)));
    for (const std::string& name : kept)
        EXPECT_TRUE(std::filesystem::is_directory(parent.file(name))) << name;
    EXPECT_TRUE(std::filesystem::exists(outside));
}

TEST(ProcessWorkFolder, TerminationAndInterruptionRemoveTheProcesssOwnFolder)
{
    for (const int signalNumber : {SIGTERM, SIGINT}) {
        testing_support::TemporaryFolder parent;
        const pid_t child = testing_support::ChildProcess::forkWaitingAfter([&parent] {
            ProcessWorkFolder::removeWhenProcessEnds(makeWorkFolder(ProcessWorkFolder::pathFor(parent.path(), "work-")));
        });
        ASSERT_GT(child, 0);
        // pathFor runs in the child, so the name ends in the child's id, and the parent can
        // rebuild the path from what fork returned.
        const std::filesystem::path folder = parent.file("work-" + std::to_string(child));
        ASSERT_TRUE(std::filesystem::exists(folder / "Temp" / "deeper" / "log.txt"));
        ::kill(child, signalNumber);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child must still die of the signal itself. A handler that cleaned up and then called
        // exit would remove the folder but hide the cause of death from whoever waits.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << signalNumber;
        EXPECT_FALSE(std::filesystem::exists(folder)) << signalNumber;
        EXPECT_TRUE(std::filesystem::exists("/etc/hostname"));
    }
}

TEST(ProcessWorkFolder, ANormalExitRemovesTheFolder)
{
    testing_support::TemporaryFolder parent;
    const pid_t child = ::fork();
    if (child == 0) {
        ProcessWorkFolder::removeWhenProcessEnds(makeWorkFolder(ProcessWorkFolder::pathFor(parent.path(), "work-")));
        // std::exit runs the exit handlers and destroys static objects, which _exit would skip. It
        // does not unwind the stack, so the child's copy of parent is not destroyed and cannot be
        // what removes the folder.
        std::exit(0);
    }
    EXPECT_EQ(testing_support::ChildProcess::waitForExit(child), 0);
    EXPECT_FALSE(std::filesystem::exists(parent.file("work-" + std::to_string(child))));
}

} // namespace
