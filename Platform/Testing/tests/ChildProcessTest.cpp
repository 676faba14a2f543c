/*
 * Runs real shell and sleep children to check what ChildProcess reports for a normal exit, a death
 * by signal, a timeout and an end before the wait.
 */
#include "Platform/Testing/ChildProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

using testing_support::ChildProcess;

TEST(ChildProcess, WaitForExitGivesTheExitCodeOrNothingForASignalOrAProcessStillRunning)
{
    EXPECT_EQ(ChildProcess::run({"/bin/sh", "-c", "exit 0"}), 0);
    EXPECT_EQ(ChildProcess::run({"/bin/sh", "-c", "exit 7"}), 7);
    // The shell signals itself through $$, so it has no exit code to give.
    EXPECT_EQ(ChildProcess::run({"/bin/sh", "-c", "kill -TERM $$"}), std::nullopt);

    const pid_t running = ChildProcess::spawn({"/bin/sleep", "60"});
    ASSERT_GT(running, 0);
    EXPECT_EQ(ChildProcess::waitForExit(running, std::chrono::milliseconds(50)), std::nullopt);
    // Killed and reaped by the wait: nothing of it is left to wait for.
    EXPECT_EQ(::kill(running, 0), -1);
}

TEST(ChildProcess, WaitForExitTakesAChildThatEndedBeforeTheWait)
{
    const pid_t ended = ChildProcess::spawn({"/bin/sh", "-c", "exit 3"});
    ASSERT_GT(ended, 0);
    // Once this loop ends the child is gone, so the zero-second wait must still obtain its code 3,
    // which isRunning may not lose.
    while (ChildProcess::isRunning(ended))
        ::usleep(1000);
    EXPECT_EQ(ChildProcess::waitForExit(ended, std::chrono::seconds(0)), 3);
}
