/*
 * Tests the output window's error and message tabs and the daily log files behind the user log.
 * Error records go in through the window, and the test's callback notes each file and line the
 * window asks to have shown, so stepping and double-clicking can be checked without an open
 * program. Messages are stamped with a time, shown in the user log and, when a log file is
 * attached and usable, written to the file of that day. The last tests put files with chosen names
 * in a temporary folder and check which ones are deleted, and when the user is asked.
 */
#include "Applications/Kelvane/shell/CLogFile.h"
#include "Applications/Kelvane/shell/COutputMessagesWnd.h"
#include "Applications/Kelvane/shell/COutputWnd.h"
#include "Applications/Kelvane/shell/tests/ShellFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

namespace kelvanetest {

namespace {

using kelvane::COutputError;
using kelvane::COutputWnd;
using testing_support::TemporaryFolder;

// Builds a record for the Add calls, which take ownership of it. A line of -1 marks a record that
// points to no place in a program.
std::unique_ptr<COutputError> record(const std::string& file, long line, const std::string& kind,
                                     const std::string& text)
{
    return std::make_unique<COutputError>(COutputError{file, kind, line, text});
}

std::string textOf(const QPlainTextEdit& pane)
{
    return pane.toPlainText().toStdString();
}

// A local time of today.
std::time_t todayAt(int hour, int minute, int second)
{
    // Today's date is kept and only the time of day is replaced.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // Lets mktime work out whether daylight saving applies at the new time, which can differ from
    // now on the day of a change.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

class OutputWindowTest : public ShellFixture {
protected:
    using Shown = std::pair<std::string, long>;

    // Stands in for opening a program at a line: each request is only added to shown, in order.
    COutputWnd output{nullptr, [this](const std::string& file, long line) { shown.emplace_back(file, line); }};
    kelvane::COutputErrorsWnd& syntaxErrors = output.errorsTab(COutputWnd::tabSyntaxErrors);
    std::vector<Shown> shown;
};

TEST_F(OutputWindowTest, ARecordAddedTwiceShowsOneLineAndALineLessRecordItsTextAlone)
{
    output.AddSyntaxError(record("a.prg", 12, "Error", "text"));
    output.AddSyntaxError(record("a.prg", 12, "Error", "text"));
    output.AddSyntaxError(record("a.prg", -1, "Information", "2 errors, 0 warnings"));

    EXPECT_EQ(textOf(syntaxErrors), "a.prg(12) : Error: text\n2 errors, 0 warnings\n");
    // The repeated record is not merely hidden: two records are held for three calls.
    EXPECT_EQ(syntaxErrors.GetRecordCount(), 2u);
}

TEST_F(OutputWindowTest, TheFourTabsAreTheSyntaxAndProcessErrorsTheUnusedListAndTheUserLog)
{
    output.AddProcessError(record("b.prg", 3, "Error", "unknown instruction"));
    output.AddMessage("Open file: b.prg\r\n");

    EXPECT_EQ(textOf(syntaxErrors), "");
    EXPECT_EQ(textOf(output.errorsTab(COutputWnd::tabProcessErrors)), "b.prg(3) : Error: unknown instruction\n");
    // The message is searched for rather than compared whole, because a time stamp of the current
    // moment stands before it. Its CRLF shows as a single line break.
    EXPECT_NE(textOf(output.messagesTab()).find(": Open file: b.prg\n"), std::string::npos);
    output.ClearErrorTab();
    EXPECT_EQ(textOf(output.errorsTab(COutputWnd::tabProcessErrors)), "");
}

TEST_F(OutputWindowTest, NextErrorPassesLineLessRecordsAndWrapsToTheFirst)
{
    output.AddSyntaxError(record("a.prg", -1, "Information", "Syntax check of a.prg"));
    output.AddSyntaxError(record("a.prg", 12, "Error", "text"));
    output.AddSyntaxError(record("a.prg", 20, "Warning", "unused"));

    // The records have indexes 0 to 2, and 0 has no line. The presses stop at 1, then 2, then
    // wrap, pass over 0 and stop at 1 again.
    for (int press = 0; press < 3; ++press)
        output.GoToNextError();

    EXPECT_EQ(shown, (std::vector<Shown>{{"a.prg", 12}, {"a.prg", 20}, {"a.prg", 12}}));
    EXPECT_EQ(syntaxErrors.GetCurrentIndex(), 1);
    EXPECT_EQ(syntaxErrors.textCursor().selectedText().toStdString(), "a.prg(12) : Error: text");
}

TEST_F(OutputWindowTest, NextErrorStopsOnceAtATrailingLineLessRecordAndOnlyInTheErrorTabs)
{
    output.AddSyntaxError(record("a.prg", 12, "Error", "text"));
    output.AddSyntaxError(record("a.prg", -1, "Information", "1 error"));

    output.GoToNextError();
    // The second press finds only the line-less record after the error. It shows nothing and
    // leaves nothing selected; the third press then starts again from the first record.
    output.GoToNextError();
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_FALSE(syntaxErrors.textCursor().hasSelection());
    output.GoToNextError();
    EXPECT_EQ(shown.size(), 2u);

    // With the user log in front the command does nothing, although the syntax tab still holds an
    // error to go to.
    output.ShowTab(COutputWnd::tabUserLog);
    output.GoToNextError();
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(OutputWindowTest, ClearThenNextErrorDoesNothing)
{
    output.AddSyntaxError(record("a.prg", 12, "Error", "text"));
    output.GoToNextError();
    shown.clear();

    syntaxErrors.Clear();
    output.GoToNextError();

    EXPECT_TRUE(shown.empty());
    // Clear also resets the position to -1, so no index is left pointing at a removed record.
    EXPECT_EQ(syntaxErrors.GetCurrentIndex(), -1);
    EXPECT_EQ(textOf(syntaxErrors), "");
}

TEST_F(OutputWindowTest, ADoubleClickShowsTheRecordsLineBeepsOnALineLessOneAndIgnoresTheEmptyLine)
{
    output.AddSyntaxError(record("a.prg", -1, "Information", "Syntax check of a.prg"));
    output.AddSyntaxError(record("a.prg", 12, "Error", "text"));
    // The pane needs a size and a layout before cursorRect can give a usable position for the
    // clicks.
    output.resize(600, 300);
    output.show();
    processEvents();
    const auto doubleClickOnLine = [this](int line) {
        const QRect place = syntaxErrors.cursorRect(QTextCursor(syntaxErrors.document()->findBlockByNumber(line)));
        // Mouse events of a text pane go to its viewport, and cursorRect uses the viewport's
        // coordinates, so the point fits without conversion. Two pixels to the right puts it
        // inside the line's text.
        QMouseEvent click(QEvent::MouseButtonDblClick, place.center() + QPoint(2, 0), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(syntaxErrors.viewport(), &click);
    };

    doubleClickOnLine(1);
    doubleClickOnLine(0);
    doubleClickOnLine(2);

    EXPECT_EQ(shown, (std::vector<Shown>{{"a.prg", 12}}));
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(m_prompts.prompts()[0].kind, platform::PromptKind::Beep);
    // The beep and the ignored click do not move the position, which stays at 1 from the first
    // double click.
    EXPECT_EQ(syntaxErrors.GetCurrentIndex(), 1);
}

TEST_F(OutputWindowTest, AMessageAtFiveMinutesPastNineIsStampedAndWrittenToTheDaysFile)
{
    TemporaryFolder logs;
    kelvane::CLogFile logFile(logs.path());
    logFile.m_nNoOfDays = 30;
    kelvane::COutputMessagesWnd& messages = output.messagesTab();
    messages.SetLogFile(&logFile);
    const std::time_t morning = todayAt(9, 5, 3);
    // A fixed clock makes both the stamp, 09:05.03, and the name of the day's file known in
    // advance.
    messages.SetClock([morning] { return morning; });

    messages.AppendMessage("x\r\n");
    messages.AppendMessage("Open file: /home/u/DOOR.PRG\r\n");

    EXPECT_EQ(textOf(messages), "09:05.03: x\n09:05.03: Open file: /home/u/DOOR.PRG\n");
    // The file keeps the CRLF that the window shows as a plain line break.
    EXPECT_EQ(TemporaryFolder::read(logs.file(kelvane::CLogFile::dailyFileName(morning))),
              "09:05.03: x\r\n09:05.03: Open file: /home/u/DOOR.PRG\r\n");
    // The file is not held open once a message has been written.
    EXPECT_FALSE(logFile.IsOpen());
}

TEST_F(OutputWindowTest, WithoutADailyFileTheMessageStaysInTheWindow)
{
    TemporaryFolder state;
    // An ordinary file stands where the log folder's parent would be, so the folder cannot be
    // made.
    const std::filesystem::path blocked = state.write("blocked", "a file where the log folder would be");
    kelvane::CLogFile unmakeable(blocked / "Logfiles");
    unmakeable.m_nNoOfDays = 30;
    TemporaryFolder logs;
    kelvane::CLogFile switchedOff(logs.path());
    const struct {
        const char* name;
        kelvane::CLogFile* logFile;
    } cases[] = {{"folder that cannot be made", &unmakeable}, {"no of days 0", &switchedOff}, {"none", nullptr}};

    for (const auto& each : cases) {
        // A new window for each case, so text from an earlier case cannot satisfy the search.
        kelvane::COutputMessagesWnd messages;
        messages.SetLogFile(each.logFile);
        messages.AppendMessage("x\r\n");
        EXPECT_NE(textOf(messages).find(": x\n"), std::string::npos) << each.name;
    }

    EXPECT_FALSE(unmakeable.CreateFolder());
    EXPECT_TRUE(std::filesystem::is_regular_file(blocked));
    // With logging switched off by the number of days, not even an empty file is created.
    EXPECT_TRUE(std::filesystem::is_empty(logs.path()));
}

class DeleteLogsTest : public ShellFixture {
protected:
    DeleteLogsTest()
    {
        // Two old daily files, one of them with a lower-case extension, one name that is no date,
        // and one date far in the future. Only the first two kinds of name count as old logs.
        for (const char* name : {"19991231.TXT", "notes.TXT", "22000101.TXT", "20000101.txt"})
            logs.write(name, "09:05.03: x\r\n");
        logFile.m_nNoOfDays = 30;
    }

    bool exists(const char* name) const { return std::filesystem::exists(logs.file(name)); }

    // Must stay declared before logFile, whose initializer takes the folder's path.
    TemporaryFolder logs;
    kelvane::CLogFile logFile{logs.path()};
};

TEST_F(DeleteLogsTest, YesDeletesTheOldDailyFilesAfterOneQuestion)
{
    // Adds a file for today, which is within the 30 days and has to survive the deletion.
    logs.write(kelvane::CLogFile::dailyFileName(std::time(nullptr)), "today");
    m_prompts.answerMessageBox(IDYES);

    logFile.DeleteLogs();

    // One question covers both old files.
    ASSERT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_EQ(m_prompts.prompts()[0].text,
              "A log-file older than 30 days has been found.\nDo you want to delete old logfiles ?");
    EXPECT_EQ(m_prompts.prompts()[0].caption, "Information");
    EXPECT_EQ(m_prompts.prompts()[0].icon, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_FALSE(exists("19991231.TXT"));
    EXPECT_FALSE(exists("20000101.txt"));
    EXPECT_TRUE(exists("notes.TXT"));
    EXPECT_TRUE(exists("22000101.TXT"));
    EXPECT_TRUE(exists(kelvane::CLogFile::dailyFileName(std::time(nullptr)).c_str()));
}

TEST_F(DeleteLogsTest, NoDeletesNothingAndDaysOfZeroDoNotAsk)
{
    m_prompts.answerMessageBox(IDNO);
    logFile.DeleteLogs();
    // The old files are still there after No, so only the zero keeps the second call from asking
    // again.
    logFile.m_nNoOfDays = 0;
    logFile.DeleteLogs();

    EXPECT_EQ(m_prompts.prompts().size(), 1u);
    EXPECT_TRUE(exists("19991231.TXT"));
    EXPECT_TRUE(exists("20000101.txt"));
}

TEST_F(DeleteLogsTest, OnlyNotesAndFutureFilesNeverAsk)
{
    // Without the two old files only notes.TXT and the future date are left, and neither is a
    // reason to ask.
    std::filesystem::remove(logs.file("19991231.TXT"));
    std::filesystem::remove(logs.file("20000101.txt"));

    logFile.DeleteLogs();

    EXPECT_TRUE(m_prompts.prompts().empty());
}

} // namespace

} // namespace kelvanetest
