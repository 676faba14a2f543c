#include "SyntaxChecker/os.h"
#include "SyntaxChecker/pgmtask.h"
#include "SyntaxChecker/pgmtsb.h"

#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace vq7 {
namespace {

// What a child process made of a guarded entry whose internal check fails.
struct ChildOutcome {
    int exitCode;
    std::string standardError;
};

// The exit code with which the child reports that the entry came back with a negative status.
constexpr int kNegativeStatusExit = 3;

ChildOutcome run_failing_entry_in_child()
{
    ::testing_support::TemporaryFolder folder;
    const std::string errorFile = folder.file("stderr.txt").string();
    const int errorFd = open(errorFile.c_str(), O_CREAT | O_RDWR | O_TRUNC, 0600);
    const pid_t child = fork();
    if (child == 0) {
        dup2(errorFd, STDERR_FILENO);
        // Reading an empty object list is a failed internal check.
        const int status = os_guard_entry([] {
            PGM_TASK task{};
            PGM_OBJLISTS lists{};
            task.objLists = &lists;
            PGM_OBJNODE* iterator = nullptr;
            int kind = 0;
            void* object = nullptr;
            pgm_objlist_next(&task, &iterator, &kind, &object);
            return 0;
        });
        fflush(stderr);
        _exit(status < 0 ? kNegativeStatusExit : 0);
    }
    int waitStatus = 0;
    waitpid(child, &waitStatus, 0);
    close(errorFd);
    return {WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1, ::testing_support::TemporaryFolder::read(errorFile)};
}

TEST(InternalCheck, FailedCheckReturnsNegativeStatusInsteadOfEndingTheHost)
{
    const ChildOutcome outcome = run_failing_entry_in_child();
    EXPECT_EQ(outcome.exitCode, kNegativeStatusExit);
    EXPECT_NE(outcome.standardError.find("Assertion failed!\nFile: pgmtsb\nLine "), std::string::npos)
        << outcome.standardError;
    EXPECT_NE(outcome.standardError.find("list not empty"), std::string::npos);
}

TEST(InternalCheck, GuardPassesAnOrdinaryResultThrough)
{
    EXPECT_EQ(os_guard_entry([] { return -1202; }), -1202);
    EXPECT_EQ(os_guard_entry([] { return 0; }), 0);
}

} // namespace
} // namespace vq7
