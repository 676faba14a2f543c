/*
 * Pins the text that error records print on standard output, character by character. Most tests
 * build a message with pgm_msg_make, turn it into a record with pgm_err_fill and print that with
 * elog_write_x; others fill a record by hand to reach layouts and kinds of their own choosing.
 * Each ELOG line is expected to start with a newline and to end without one, while elog_writef
 * closes its line itself.
 */
#include "SyntaxChecker/elog.h"
#include "SyntaxChecker/tests/TestTask.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vq7 {
namespace {

using testing_support::captured_stdout;
using testing_support::TestTask;

std::string logged(const PGM_ERROR& record)
{
    return captured_stdout([&] { elog_write_x(&record); });
}

TEST(ErrorLog, MessageLinesAreByteExact)
{
    TestTask owner;
    PGM_TASK* task = owner.task();
    const struct {
        int category;
        PGM_MSG message;
        const char* line;
    } cases[] = {
        {2, {}, "\nELOG - WARNING - Task TASK1: No such file or directory (file name a.mod)"},
        {3, {}, "\nELOG - ERROR - Task TASK1: Array index 5 for dimension number 2 out of bounds (1-4)"},
        {3, {}, "\nELOG - ERROR - Task TASK1: Integer value 1E+10 too large"},
        {5, {}, "\nELOG - XXXXX - Task TASK1: Division by zero"},
        {3, {}, "\nELOG - ERROR - Task TASK1: Error in error message table"},
        {2, {}, "\nELOG - WARNING - Task TASK1: Unknown elog error code"},
        {3, {}, "\nELOG - ERROR - Task TASK1: Unknown elog error code"},
        {3, {}, "\nELOG - ERROR - Task TASK1: Type mismatch of expected type a_very_long_type_n and type num"},
    };
    // messages[i] belongs to cases[i], so a new row needs its message at the same index.
    PGM_MSG messages[std::size(cases)];
    pgm_msg_make(task, &messages[0], 302, 1, PGM_PARTYPE_STRING, "a.mod");
    // Only three values go in: index 5, dimension 2 and upper bound 4. The lower bound 1 in
    // "(1-4)" belongs to the message text.
    pgm_msg_make(task, &messages[1], 204, 3, PGM_PARTYPE_INT, 5, PGM_PARTYPE_INT, 2, PGM_PARTYPE_INT, 4);
    pgm_msg_make(task, &messages[2], 158, 1, PGM_PARTYPE_REAL, 1e10);
    pgm_msg_make(task, &messages[3], 194, 0);
    pgm_msg_make(task, &messages[4], 84, 0);
    pgm_msg_make(task, &messages[5], 400, 0);
    pgm_msg_make(task, &messages[6], 0, 0);
    // The first name has 21 characters and is expected with 18, "a_very_long_type_n"; the cut
    // comes from the message, not from the caller.
    pgm_msg_make(task, &messages[7], 101, 2, PGM_PARTYPE_STRING, "a_very_long_type_name", PGM_PARTYPE_STRING,
                 "num");
    for (size_t i = 0; i < std::size(cases); ++i) {
        PGM_ERROR record;
        pgm_err_fill(task, cases[i].category, &messages[i], &record);
        EXPECT_EQ(logged(record), cases[i].line) << i;
    }
}

TEST(ErrorLog, LongNamesAreCutByTheMessageText)
{
    TestTask owner("TASK_WITH_A_NAME_OF_20");
    PGM_ERROR record{};
    record.category = PGM_ERRCAT_ERROR;
    record.kind = PGM_ERRKIND_MSG;
    record.number = 301;
    record.count = 2;
    const std::string fileName(50, 'f');
    strcpy(record.text, "TASK_WITH_A_NAME_OF_20");
    record.param[0].type = PGM_PARTYPE_STRING;
    record.param[1].type = PGM_PARTYPE_STRING;
    // The task name takes 22 characters and its terminator one more, so the second string starts
    // at offset 23. The first parameter keeps offset 0 from the zeroed record.
    record.param[1].textOffset = 23;
    strcpy(record.text + 23, fileName.c_str());
    // The 22-character task name is cut to 16 and the 50-character file name to 39, although the
    // record holds both in full.
    EXPECT_EQ(logged(record),
              "\nELOG - ERROR - Task TASK_WITH_A_NAME: Permission denied (file name " + fileName.substr(0, 39) + ")");
}

// The complaint is printed before the log line. The integer 3 is kept, while the real and the
// integer after it both come out as empty text; a lone real, as in message 158, prints normally.
TEST(ErrorLog, RealAmongThreeParametersIsRefusedAfterTheOnesBeforeIt)
{
    TestTask owner;
    PGM_MSG message;
    pgm_msg_make(owner.task(), &message, 202, 3, PGM_PARTYPE_INT, 3, PGM_PARTYPE_REAL, 4.0, PGM_PARTYPE_INT, 1);
    PGM_ERROR record;
    pgm_err_fill(owner.task(), PGM_ERRCAT_ERROR, &message, &record);
    EXPECT_EQ(logged(record), "*** Unknown parameter type in elog_write_x (pgmsm)\n"
                              "\nELOG - ERROR - Task TASK1: Dimensions 3 and , of conformant array dimension number "
                              ", are incompatible");
}

TEST(ErrorLog, RecordOfAnotherKindPrintsOnlyTheInconsistencyLine)
{
    PGM_ERROR record{};
    record.kind = 3;
    std::string out;
    int result = 0;
    out = captured_stdout([&] { result = elog_write_x(&record); });
    EXPECT_EQ(result, -1);
    // rfind at position 0 is a prefix test. What stands between this prefix and the message is
    // left unchecked.
    EXPECT_EQ(out.rfind("\nelog_writef - pgmsm ", 0), 0u) << out;
    EXPECT_NE(out.find(" Error in elog_write_x: id = 3\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("ELOG"), std::string::npos);
}

TEST(ErrorLog, WritefCutsLongTextTo191Characters)
{
    const std::string text(400, 'w');
    const std::string out = captured_stdout([&] { elog_writef("store", 12, "%s", text.c_str()); });
    // The limit of 191 applies to the formatted text alone; the "store 12" heading and the closing
    // newline come on top of it.
    EXPECT_EQ(out, "\nelog_writef - store 12 " + text.substr(0, 191) + "\n");
}

TEST(ErrorLog, WordRecordTakesTypesFromTheMessageText)
{
    ELOG_WORDRECORD record{};
    record.category = PGM_ERRCAT_ERROR;
    record.number = 19;
    record.count = 3;
    // The words carry no types, so the text of message 19 decides that the first and third are
    // string pointers and the second is an integer. The strings must outlive the call.
    record.word[0] = reinterpret_cast<intptr_t>("TASK2");
    record.word[1] = 42;
    record.word[2] = reinterpret_cast<intptr_t>("counter");
    EXPECT_EQ(captured_stdout([&] { elog_format_param(&record); }),
              "\nELOG - ERROR - Task TASK2: Error 42 when creating sdb entry for counter");
}

} // namespace
} // namespace vq7
