/*
 * Checks how reported errors wait in a task's queue and when they reach the log. Up to three
 * warnings are held back; one more pushes the oldest out to the log, and an error first prints the
 * waiting warnings and then itself. pgm_err_pop removes entries on request, printed or silent. The
 * last tests look at the records that pgm_err_fill and pgm_err_file produce.
 */
#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/tests/TestTask.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace vq7 {
namespace {

using testing_support::captured_stdout;
using testing_support::TestTask;

// Message 203 names an optional parameter; the name tells the reports apart.
void report(PGM_TASK* task, int category, const char* name)
{
    PGM_MSG message;
    pgm_msg_make(task, &message, 203, 1, PGM_PARTYPE_STRING, name);
    pgm_err_report(task, category, &message);
}

// The label brings its own separator, as in "WARNING - ". Since a line begins with a newline and
// has none at its end, expected outputs can be joined with plus.
std::string line(const char* label, const char* name)
{
    return std::string("\nELOG - ") + label + "Task TASK1: Optional parameter " + name + " not present";
}

TEST(ErrorQueue, FourthWarningLogsTheFirst)
{
    TestTask owner;
    PGM_TASK* task = owner.task();
    const std::string out = captured_stdout([&] {
        report(task, PGM_ERRCAT_WARNING, "w1");
        report(task, PGM_ERRCAT_WARNING, "w2");
        report(task, PGM_ERRCAT_WARNING, "w3");
        report(task, PGM_ERRCAT_WARNING, "w4");
    });
    EXPECT_EQ(out, line("WARNING - ", "w1"));
    EXPECT_EQ(task->errQueue->count, 3);
    // Entry 0 is the oldest one left, w2 once w1 has been logged. Text 0 of an entry is the task
    // name, so the reported name is text 1.
    EXPECT_STREQ(pgm_err_text(&task->errQueue->entry[0], 1), "w2");
    EXPECT_STREQ(pgm_err_text(&task->errQueue->entry[2], 1), "w4");
}

TEST(ErrorQueue, ErrorEmptiesTheQueueOldestFirstAndFollows)
{
    TestTask owner;
    PGM_TASK* task = owner.task();
    const std::string out = captured_stdout([&] {
        report(task, PGM_ERRCAT_WARNING, "w1");
        report(task, PGM_ERRCAT_WARNING, "w2");
        report(task, PGM_ERRCAT_ERROR, "e1");
    });
    EXPECT_EQ(out, line("WARNING - ", "w1") + line("WARNING - ", "w2") + line("ERROR - ", "e1"));
    EXPECT_EQ(task->errQueue->count, 0);
}

TEST(ErrorQueue, SilentPopDropsWithoutATrace)
{
    TestTask owner;
    PGM_TASK* task = owner.task();
    const std::string out = captured_stdout([&] {
        report(task, PGM_ERRCAT_WARNING, "w1");
        // The second argument is the number of entries to drop, and a last argument of 0 keeps
        // them out of the log.
        pgm_err_pop(task, 1, 0);
    });
    EXPECT_EQ(out, "");
    EXPECT_EQ(task->errQueue->count, 0);
}

TEST(ErrorQueue, ShiftedEntriesKeepTheirOwnStrings)
{
    TestTask owner;
    PGM_TASK* task = owner.task();
    const std::string out = captured_stdout([&] {
        // The names differ in length (5, 13 and 3 characters), so an entry that moved up with
        // another one's text or offsets would print wrongly.
        report(task, PGM_ERRCAT_WARNING, "first");
        report(task, PGM_ERRCAT_WARNING, "second_longer");
        report(task, PGM_ERRCAT_WARNING, "3rd");
        pgm_err_pop(task, 1, 0);
        // A count of 0 takes everything still queued, here two entries, and the last argument 1
        // prints them oldest first.
        pgm_err_pop(task, 0, 1);
    });
    EXPECT_EQ(out, line("WARNING - ", "second_longer") + line("WARNING - ", "3rd"));
}

TEST(ErrorQueue, MessageWithoutParametersCarriesTheTaskNameOnly)
{
    TestTask owner;
    PGM_MSG message;
    pgm_msg_make(owner.task(), &message, 194, 0);
    PGM_ERROR record;
    pgm_err_fill(owner.task(), PGM_ERRCAT_ERROR, &message, &record);
    // The count is 1 even without message parameters, because the task name always takes the first
    // place.
    EXPECT_EQ(record.count, 1);
    EXPECT_EQ(record.kind, PGM_ERRKIND_MSG);
    EXPECT_STREQ(pgm_err_text(&record, 0), "TASK1");
}

TEST(ErrorQueue, FileErrorsBecomeTheirMessages)
{
    TestTask owner;
    const struct {
        int errorNumber;
        const char* line;
    } cases[] = {
        {ENOENT, "\nELOG - ERROR - Task TASK1: No such file or directory (file name a.mod)"},
        {EACCES, "\nELOG - ERROR - Task TASK1: Permission denied (file name a.mod)"},
        {ENOSPC, "\nELOG - ERROR - Task TASK1: No space left on device (file name a.mod)"},
        {EIO, "\nELOG - ERROR - Task TASK1: I/O error 5 (file name a.mod)"},
    };
    for (const auto& c : cases) {
        PGM_ERROR record{};
        const std::string out = captured_stdout([&] {
            // Set inside the capture, so that the calls which start it cannot overwrite errno
            // first.
            errno = c.errorNumber;
            pgm_err_file(owner.task(), "a.mod", 1, &record);
        });
        EXPECT_EQ(out, c.line) << c.errorNumber;
        EXPECT_EQ(record.category, PGM_ERRCAT_ERROR);
    }
    PGM_ERROR record{};
    errno = ENOENT;
    // With 0 as the third argument the record is still filled but nothing is printed.
    EXPECT_EQ(captured_stdout([&] { pgm_err_file(owner.task(), "b.mod", 0, &record); }), "");
    EXPECT_EQ(record.number, PGM_MSGNUM_NOFILE);
}

} // namespace
} // namespace vq7
