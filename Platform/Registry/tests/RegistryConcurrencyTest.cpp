/*
 * Checks what happens when several writers meet at one hive: two processes writing at once, a
 * writer stuck with the lock, files left by a killed writer, and writes in quick succession. Real
 * processes and a real flock on the hive's lock file are used, because the protection has to work
 * between programs. The wait limit for the lock is set for the whole process, so the test that
 * shortens it must put it back.
 */
#include "Platform/Registry/HiveLock.h"
#include "Platform/Registry/Registry.h"
#include "Platform/Registry/tests/RegistryTestSupport.h"
#include "Platform/Testing/TemporaryRegistryStore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <fstream>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace registry_test;

constexpr int valuesPerWriter = 200;

// The writer's number is part of the name, as in "Writer1Value7", so the two processes never set
// the same value and a missing name can only be a lost write.
std::string valueName(int writer, int index)
{
    return "Writer" + std::to_string(writer) + "Value" + std::to_string(index);
}

// Runs in a child process: its exit status is the number of calls that failed.
int writeValues(int writer)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Shared", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr)
        != ERROR_SUCCESS)
        return 1;
    int failures = 0;
    for (int index = 0; index < valuesPerWriter; ++index) {
        if (setString(key, valueName(writer, index).c_str(), std::to_string(index)) != ERROR_SUCCESS)
            ++failures;
    }
    RegCloseKey(key);
    // An exit status keeps only eight bits: 256 failures would come back as 0 and look like
    // success. With 200 values the cap is not reached, but it matters if that number grows.
    return std::min(failures, 255);
}

TEST(RegistryConcurrency, TwoProcessesWritingOneHiveLoseNoValue)
{
    // Made before the forks, so both children inherit the same store folder.
    testing_support::TemporaryRegistryStore store;
    std::vector<pid_t> children;
    for (int writer = 0; writer < 2; ++writer) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // _exit leaves without running destructors or the rest of the test program, so the child
        // does not tear down the store that the parent and its sibling still use.
        if (child == 0)
            ::_exit(writeValues(writer));
        children.push_back(child);
    }
    // Waiting starts only after both children exist; waiting inside the loop above would run them
    // one after the other.
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "failed calls: " << WEXITSTATUS(status);
    }

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Shared", 0, KEY_READ, &key), ERROR_SUCCESS);
    int found = 0;
    for (int writer = 0; writer < 2; ++writer) {
        // Each comparison adds 1 when the value is there with its own index as text, so 400 is
        // reached only if nothing was lost or mixed up.
        for (int index = 0; index < valuesPerWriter; ++index)
            found += queryString(key, valueName(writer, index).c_str()) == std::to_string(index);
    }
    EXPECT_EQ(found, 2 * valuesPerWriter);
    RegCloseKey(key);
}

} // namespace

namespace {

TEST(RegistryConcurrency, AStuckWriterFailsOtherWritesAfterTheBoundAndNeverHoldsUpReaders)
{
    testing_support::TemporaryRegistryStore store;
    HKEY key = createKey(HKEY_CURRENT_USER, "Software\\Shared");
    // This write also leaves the lock file behind, which the open below needs because it does not
    // pass O_CREAT.
    ASSERT_EQ(setString(key, "Before", "1"), ERROR_SUCCESS);
    platform::registry::HiveLock::setWaitLimit(std::chrono::milliseconds(300));
    // Another writer that took the lock and stopped.
    const int stuck = ::open((store.path() / "HKEY_CURRENT_USER.reg.lock").c_str(), O_RDWR | O_CLOEXEC);
    // flock belongs to the open file description, so this separate descriptor blocks the
    // registry's own lock even within one process.
    ASSERT_EQ(::flock(stuck, LOCK_EX), 0);
    std::atomic<bool> writing = true;
    LONG written = ERROR_SUCCESS;
    std::thread writer([&] {
        // `written` needs no atomic: it is set before the flag and read only after join().
        written = setString(key, "During", "2");
        writing = false;
    });
    int readsWhileWriting = 0;
    while (writing) {
        // Runs for as long as the write waits. If reads needed the lock too, they would stall with
        // it and the count could not climb past the first few.
        EXPECT_EQ(queryString(key, "Before"), "1");
        ++readsWhileWriting;
    }
    writer.join();
    EXPECT_EQ(written, ERROR_CANTWRITE);
    EXPECT_GT(readsWhileWriting, 1);
    ::close(stuck);
    // Closing the descriptor released the lock, so the same handle can write again after its
    // failed call.
    EXPECT_EQ(setString(key, "After", "3"), ERROR_SUCCESS);
    RegCloseKey(key);
    platform::registry::HiveLock::setWaitLimit(platform::registry::HiveLock::defaultWaitLimit);
}

TEST(RegistryConcurrency, TemporariesOfAKilledWriterAreRemovedByTheNextWrite)
{
    testing_support::TemporaryRegistryStore store;
    // Named like a temporary of this hive, with a leading dot and a random-looking ending; the
    // second file differs only in the hive it belongs to, and a write to one hive must leave the
    // other's files alone.
    const auto stale = store.path() / ".HKEY_CURRENT_USER.reg.Ab3xQ9";
    const auto unrelated = store.path() / ".HKEY_LOCAL_MACHINE.reg.Ab3xQ9";
    for (const auto& file : {stale, unrelated})
        std::ofstream(file) << "half a hive";
    HKEY key = createKey(HKEY_CURRENT_USER, "Software\\Shared");
    ASSERT_EQ(setString(key, "Value", "1"), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(unrelated));
}

TEST(RegistryConcurrency, EachWriteMovesTheFilesTimeForward)
{
    testing_support::TemporaryRegistryStore store;
    HKEY key = createKey(HKEY_CURRENT_USER, "Software\\Shared");
    const auto hive = store.path() / "HKEY_CURRENT_USER.reg";
    // The lowest possible time, so the first comparison holds for any real file.
    auto previous = std::filesystem::file_time_type::min();
    // Values of one size: only the time tells the files apart when the clock is coarse.
    for (const char* value : {"a", "b", "c", "d"}) {
        ASSERT_EQ(setString(key, "Same", value), ERROR_SUCCESS);
        const auto written = std::filesystem::last_write_time(hive);
        // Strictly later, not merely equal: two writes within one clock tick must still give
        // different times.
        EXPECT_GT(written, previous);
        previous = written;
    }
    RegCloseKey(key);
}

} // namespace
