/*
 * Tests the compile log by itself, without a parser: its file name, the form of its lines, its
 * message limit and its behaviour when opened again or not at all. Each test gives a TestTask a
 * work folder, because the log takes its location from the task, and then opens, reports and
 * closes in that order. The file is read back only after the close, when all the text has been
 * written.
 */
#include "SyntaxChecker/pgmcpllog.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/tests/TestTask.h"

#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace vq7 {
namespace {

using testing_support::captured_stdout;
using testing_support::TestTask;

TEST(CompileLog, NamesFollowTheTaskAndStream)
{
    TestTask owner;
    owner.task()->workFolder = "/prg/Temp";
    PGM_CPLLOG log;
    EXPECT_EQ(pgmcpl_log_name(owner.task(), &log), "/prg/Temp/pgmcpl1.log");
    // The stream number changes only the name: stream 2 puts a C before the extension, so its log
    // does not overwrite the first one.
    log.streamNumber = 2;
    EXPECT_EQ(pgmcpl_log_name(owner.task(), &log), "/prg/Temp/pgmcpl1C.log");
}

TEST(CompileLog, LinesHaveTheFixedPrefix)
{
    ::testing_support::TemporaryFolder folder;
    TestTask owner;
    owner.task()->workFolder = folder.path().string();
    PGM_CPLLOG log;
    ASSERT_EQ(pgmcpl_log_open(owner.task(), &log), OK);
    pgmcpl_log_report(owner.task(), &log, pgmcpl_log_letter(2), 3, 14, "Expected %s", "';'");
    pgmcpl_log_report(owner.task(), &log, PGM_CPLLOG_INFO, 4, 1, "Parsing resumed");
    // A severity without a letter of its own is written as a question mark; the message is still
    // logged and counted.
    pgmcpl_log_report(owner.task(), &log, pgmcpl_log_letter(9), 5, 2, "odd");
    pgmcpl_log_close(owner.task(), &log);
    EXPECT_EQ(log.messageCount, 3);
    EXPECT_EQ(log.writeError, 0);
    EXPECT_EQ(::testing_support::TemporaryFolder::read(folder.file("pgmcpl1.log")),
              "E, line = 3, column = 14: Expected ';'\n"
              "I, line = 4, column = 1: Parsing resumed\n"
              "?, line = 5, column = 2: odd\n");
}

// Of the 150 reports, 99 are written as given, the hundredth is replaced by the closing line under
// its own line number, and the last 50 are only counted. That is why messageCount is 150 while the
// file has 100 lines.
TEST(CompileLog, HundredthMessageSuppressesTheRest)
{
    ::testing_support::TemporaryFolder folder;
    TestTask owner;
    owner.task()->workFolder = folder.path().string();
    PGM_CPLLOG log;
    ASSERT_EQ(pgmcpl_log_open(owner.task(), &log), OK);
    for (int i = 1; i <= 150; ++i)
        pgmcpl_log_report(owner.task(), &log, PGM_CPLLOG_ERROR, i, 1, "Unexpected %s", "x");
    pgmcpl_log_close(owner.task(), &log);
    EXPECT_EQ(log.messageCount, 150);
    const std::string text = ::testing_support::TemporaryFolder::read(folder.file("pgmcpl1.log"));
    size_t lines = 0;
    for (char c : text)
        lines += c == '\n';
    EXPECT_EQ(lines, 100u);
    EXPECT_NE(text.find("E, line = 99, column = 1: Unexpected x\n"), std::string::npos);
    const std::string last = "E, line = 100, column = 1: Further messages suppressed\n";
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

// The same log object is opened twice. The second open must empty the file and set the count back
// to 0, or messages of an earlier pass would be taken for those of the last one.
TEST(CompileLog, ReopenedLogHoldsOnlyTheLastPass)
{
    ::testing_support::TemporaryFolder folder;
    TestTask owner;
    owner.task()->workFolder = folder.path().string();
    PGM_CPLLOG log;
    ASSERT_EQ(pgmcpl_log_open(owner.task(), &log), OK);
    pgmcpl_log_report(owner.task(), &log, PGM_CPLLOG_ERROR, 1, 1, "first pass");
    pgmcpl_log_close(owner.task(), &log);
    ASSERT_EQ(pgmcpl_log_open(owner.task(), &log), OK);
    EXPECT_EQ(log.messageCount, 0);
    pgmcpl_log_close(owner.task(), &log);
    EXPECT_EQ(::testing_support::TemporaryFolder::read(folder.file("pgmcpl1.log")), "");
}

TEST(CompileLog, LogThatCannotBeCreatedIsAFileError)
{
    ::testing_support::TemporaryFolder folder;
    TestTask owner;
    // An ordinary file stands where the folder should be, so creating a log below it fails with
    // error 20, which is ENOTDIR on Linux.
    owner.task()->workFolder = folder.write("not_a_folder", "x").string();
    PGM_CPLLOG log;
    int status = 0;
    const std::string out = captured_stdout([&] { status = pgmcpl_log_open(owner.task(), &log); });
    EXPECT_EQ(status, PGM_TELL_FILNOTOPEN);
    EXPECT_NE(out.find("ELOG - ERROR - Task TASK1: I/O error 20 (file name "), std::string::npos) << out;
    // Reporting and closing after a failed open must return normally, as there is no file to write
    // to.
    pgmcpl_log_report(owner.task(), &log, PGM_CPLLOG_ERROR, 1, 1, "nowhere");
    pgmcpl_log_close(owner.task(), &log);
}

} // namespace
} // namespace vq7
