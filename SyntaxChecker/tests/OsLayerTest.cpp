/*
 * Exercises the operating system layer: binary semaphores, a microsecond clock, the task list,
 * device paths, printing and some fixed answers. Semaphore calls answer 0 for success and -1 for a
 * timeout or failure. Where a call reports by printing, its standard output is captured and
 * compared. The task list and the stored words keep their state between calls, so the order of the
 * lines in those tests matters.
 */
#include "SyntaxChecker/os.h"
#include "SyntaxChecker/tests/TestTask.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace vq7 {
namespace {

using testing_support::captured_stdout;

TEST(OsSemaphore, RefusesKindsAndStatesOutsideZeroAndOne)
{
    EXPECT_EQ(os_semb_create(2, 1, OS_SEMID_MSGSLOTS), nullptr);
    EXPECT_EQ(os_semb_create(0, 2, OS_SEMID_MSGSLOTS), nullptr);
    EXPECT_EQ(os_semb_create(-1, 0, OS_SEMID_MSGSLOTS), nullptr);
}

TEST(OsSemaphore, TakenSemaphoreTimesOut)
{
    // The second argument is the starting state: 0 means already taken, so the first wait must run
    // out.
    SEM_ID semaphore = os_semb_create(1, 0, 3001);
    ASSERT_NE(semaphore, nullptr);
    EXPECT_EQ(os_sem_wait(semaphore, 50), -1);
    EXPECT_EQ(os_sem_post(semaphore), 0);
    EXPECT_EQ(os_sem_wait(semaphore, 50), 0);
    EXPECT_EQ(os_sem_delete(semaphore), 0);
}

TEST(OsSemaphore, PostOnAFreeSemaphoreLeavesItFreeForOneWait)
{
    SEM_ID semaphore = os_semb_create(0, 1, 3001);
    EXPECT_EQ(os_sem_post(semaphore), 0);
    EXPECT_EQ(os_sem_wait(semaphore, OS_WAIT_FOREVER), 0);
    // The semaphore does not count: the post on a free one added nothing, so after one successful
    // wait this one times out.
    EXPECT_EQ(os_sem_wait(semaphore, 10), -1);
    os_sem_delete(semaphore);
}

// Threads that take turns through one semaphore, some waiting without limit and some in short rounds as the message
// slots wait: each turn must find the one before it finished, and a giver must wake a sleeping waiter.
TEST(OsSemaphore, ThreadsTakingTurnsNeverOverlapAndNoneIsLeftAsleep)
{
    SEM_ID semaphore = os_semb_create(0, 1, 3001);
    constexpr int kThreads = 4;
    constexpr int kTurns = 20000;
    // Plain integers on purpose, since the semaphore is their only protection. If two threads were
    // inside at once, overlaps could rise or turns fall short of 80000.
    int inside = 0;
    int turns = 0;
    int overlaps = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        const int timeoutMs = t % 2 == 0 ? OS_WAIT_FOREVER : 1;
        // timeoutMs is copied because it ends with this pass of the loop; what is taken by
        // reference lives until the threads are joined.
        threads.emplace_back([&, timeoutMs] {
            // The header does not advance turn, so a wait that times out is tried again and each
            // thread still completes its 20000 turns.
            for (int turn = 0; turn < kTurns;) {
                if (os_sem_wait(semaphore, timeoutMs) != 0)
                    continue;
                // Adds the number of threads already inside, which is 0 as long as turns do not
                // overlap.
                overlaps += inside++;
                ++turns;
                --inside;
                ++turn;
                os_sem_post(semaphore);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(turns, kThreads * kTurns);
    os_sem_delete(semaphore);
}

TEST(OsSemaphore, FailedWaitAndCloseAreReported)
{
    const std::string out = captured_stdout([] {
        EXPECT_EQ(os_sem_wait(nullptr, 10), -1);
        EXPECT_EQ(os_sem_delete(nullptr), -1);
    });
    EXPECT_EQ(out, "Wait on Semaphore <0> failed - reason unknown\nClose Semaphore failed!\n");
}

TEST(OsClock, TextShowsTheFractionWithAsManyDigitsAsItNeeds)
{
    // Values are microseconds since the start of 1979. The fraction is their plain count padded to
    // three digits, so 5 prints as .005 and 7000 as .7000.
    const struct {
        OS_CLOCK value;
        const char* text;
    } cases[] = {
        {(26 * 60 + 15) * 1000000 + 123456, "1979-01-01 00:26:15.123456"},
        {7000, "1979-01-01 00:00:00.7000"},
        {5, "1979-01-01 00:00:00.005"},
        {-1000000, "1979-01-01 00:00:-1.000"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(os_clock_tostr(&c.value), c.text) << c.value;
}

TEST(OsClock, DifferenceIsInWholeMillisecondsAndAddWraps)
{
    const OS_CLOCK a = 5999;
    const OS_CLOCK b = 1000;
    // 4999 microseconds apart gives 4: the rest is cut off, not rounded.
    EXPECT_EQ(os_clock_diff(&a, &b), 4);
    OS_CLOCK c = 2147000000;
    // The addend is in milliseconds: 2147000000 + 1000000 passes the 32-bit limit of 2147483647
    // and comes out negative.
    os_clock_add(&c, 1000);
    EXPECT_LT(c, 0);
    OS_CLOCK now = 0;
    EXPECT_EQ(os_clock_get(&now), &now);
}

TEST(OsTaskList, NamesAreFoundWithoutRegardToCase)
{
    int entry = 0;
    ASSERT_EQ(os_register_task("OsTaskListSample", &entry), 1);
    // 0 means the name is registered but has no task id yet; an unknown, empty or null name gives
    // -1.
    EXPECT_EQ(os_task_id_get("OSTASKLISTSAMPLE"), 0);
    EXPECT_EQ(os_add_tid_to_list("ostasklistsample", 4711), 1);
    // The name already holds 4711, so a second id is refused and the first one stays.
    EXPECT_EQ(os_add_tid_to_list("OsTaskListSample", 4712), 0);
    EXPECT_EQ(os_task_id_get("OsTaskListSAMPLE"), 4711);
    EXPECT_EQ(os_remove_task_from_list(4711), 1);
    EXPECT_EQ(os_remove_task_from_list(4711), 0);
    EXPECT_EQ(os_task_id_get(""), -1);
    EXPECT_EQ(os_task_id_get(nullptr), -1);
    EXPECT_EQ(os_task_id_get("NoSuchTaskAnywhere"), -1);
}

TEST(OsDevicePath, PrefixIsReplacedAndSlashesTurned)
{
    // The prefix is also found in the middle of a path, as in "home/flp1:z". Without a match the
    // path is left as it is, slashes included.
    const struct {
        const char* path;
        const char* prefix;
        const char* replacement;
        const char* result;
    } cases[] = {
        {"ram1disk:/pgm/a.mod", "ram1disk:", "C:", "C:\\pgm\\a.mod"},
        {"flp1:/x/y.prg", "ram1disk:", "C:", "flp1:/x/y.prg"},
        {"home/flp1:z", "flp1:", "", "home\\z"},
    };
    for (const auto& c : cases) {
        char path[64];
        strcpy(path, c.path);
        EXPECT_STREQ(ramdisk_str_strip(path, sizeof path, c.prefix, c.replacement), c.result);
    }
}

TEST(OsDevicePath, LongResultIsCutToTheCallersBuffer)
{
    char path[16] = "flp1:/a";
    // guard directly follows path, so writing even one character too many would change it. Of the
    // 300 characters, 15 and the terminating zero fit.
    struct {
        char path[16];
        char guard[8];
    } holder{};
    strcpy(holder.path, path);
    strcpy(holder.guard, "guard");
    const std::string replacement(300, 'r');
    ramdisk_str_strip(holder.path, sizeof holder.path, "flp1:", replacement.c_str());
    EXPECT_EQ(std::string(holder.path), std::string(15, 'r'));
    EXPECT_STREQ(holder.guard, "guard");
}

TEST(OsPrintf, LongTextIsWrittenWhole)
{
    const std::string text(500, 'p');
    int printed = 0;
    const std::string out = captured_stdout([&] { printed = os_printf("<%s>", text.c_str()); });
    EXPECT_EQ(printed, 502);
    EXPECT_EQ(out, "<" + text + ">");
}

TEST(OsStubs, FixedAnswersAndStoredWords)
{
    EXPECT_STREQ(os_getenv("HOME"), "flp1:");
    EXPECT_STREQ(os_version(), "os Revision: 1.77 $ Author: kelvane $\n");
    EXPECT_STREQ(tsksup_version(), "tsksup Revision: 1.12 $ Author: kelvane $\n");
    EXPECT_EQ(os_startmode_write(7), 7);
    EXPECT_EQ(os_startmode_read(), 7);
    EXPECT_EQ(os_set_passw(-3), -3);
    EXPECT_EQ(os_get_passw(), -3);
    int word = 1;
    // The call takes the address of the pointer, so that it can set the caller's copy to null.
    void* area = &word;
    EXPECT_EQ(os_global_disconnect(&area), 0);
    EXPECT_EQ(area, nullptr);
}

} // namespace
} // namespace vq7
