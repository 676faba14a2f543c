// Day-file names and the removal of old day files, with the question answered from a script.

#include "Shared/AuditLog/LogDayFiles.h"

#include "Platform/Testing/TemporaryFolder.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <gtest/gtest.h>

namespace {

using kvshared::LogDayFiles;

// Noon is the default hour because it keeps the date steady: a clock change of an hour between two
// days cannot push the result over midnight.
std::time_t localTime(int year, int month, int day, int hour = 12)
{
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = hour;
    // A negative value lets mktime find out whether daylight saving applies at that date; 0 would
    // shift summer times where clocks change.
    date.tm_isdst = -1;
    return std::mktime(&date);
}

TEST(LogDayFiles, NamesAndCutOffFollowTheLocalDate)
{
    EXPECT_EQ(LogDayFiles::dayFileName(localTime(2026, 2, 3, 9)), "20260203.LOG");
    // 31 March less 30 days is 1 March. The negative count in the next check looks ahead instead,
    // to 1 April.
    EXPECT_EQ(LogDayFiles::cutOffDate(localTime(2026, 3, 31), 30), 20260301);
    EXPECT_EQ(LogDayFiles::cutOffDate(localTime(2026, 3, 31), -1), 20260401);
}

TEST(LogDayFiles, OnlyNamesStartingWithADateOfThisEraUpToTheCutOffAreOld)
{
    // With the cut-off 20260301, that very day is old and the next is not. 18000000 sits on the
    // excluded lower bound, 18000001 just above it. What follows the eighth character does not
    // matter, hence "20260301-old.log" is old.
    const struct {
        const char* name;
        bool old;
    } cases[] = {
        {"20260301.LOG", true},  {"20260302.LOG", false}, {"20260301-old.log", true}, {"NOTES.LOG", false},
        {"18000000.LOG", false}, {"18000001.LOG", true},  {"2026.LOG", false},        {"", false},
    };
    for (const auto& item : cases)
        EXPECT_EQ(LogDayFiles::isOld(item.name, 20260301), item.old) << item.name;
}

class LogDayFilesDeletion : public ::testing::Test {
protected:
    LogDayFilesDeletion()
    {
        // Two files dated up to 1 March, one dated later, one without a date, and one with an
        // early date that the *.LOG pattern passes over.
        for (const char* name : {"20260228.LOG", "20260301.LOG", "20260302.LOG", "NOTES.LOG", "20260101.txt"})
            folder.write(name, "entry\r\n");
    }
    std::vector<std::string> remaining() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        // directory_iterator promises no order, so the names are sorted before they are compared
        // with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    testing_support::TemporaryFolder folder;
    platform::ScriptedPromptService prompts;
};

TEST_F(LogDayFilesDeletion, OneYesDeletesEveryOldFile)
{
    prompts.answerMessageBox(IDYES);
    LogDayFiles::deleteOldFiles(folder.path(), 20260301, "Delete?", "Information");
    EXPECT_EQ(remaining(), (std::vector<std::string>{"20260101.txt", "20260302.LOG", "NOTES.LOG"}));
    ASSERT_EQ(prompts.prompts().size(), 1u);
    EXPECT_EQ(prompts.prompts()[0].text, "Delete?");
    EXPECT_EQ(prompts.prompts()[0].caption, "Information");
    EXPECT_EQ(prompts.prompts()[0].icon, MB_ICONWARNING);
    EXPECT_TRUE(prompts.faults().empty());
}

TEST_F(LogDayFilesDeletion, NoDeletesNothingAndNoOldFileAsksNothing)
{
    prompts.answerMessageBox(IDNO);
    // Two files are old here, yet the first No ends the run, so all five stay.
    LogDayFiles::deleteOldFiles(folder.path(), 20260301, "Delete?", "Information");
    EXPECT_EQ(remaining().size(), 5u);
    // The earliest dated .LOG file is 20260228, later than this cut-off, and 20260101.txt is not
    // listed. The count of prompts therefore stays at the one from the first run.
    LogDayFiles::deleteOldFiles(folder.path(), 20260101, "Delete?", "Information");
    EXPECT_EQ(prompts.prompts().size(), 1u);
    EXPECT_TRUE(prompts.faults().empty());
}

} // namespace
