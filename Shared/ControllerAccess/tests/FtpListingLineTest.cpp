// Listing lines of both forms, as servers send them, and lines of no known form.

#include "Shared/ControllerAccess/FtpListingLine.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <tuple>
#include <utility>

namespace {

using kvshared::FtpListingLine;
using Kind = FtpListingLine::Kind;

// A fixed moment, 13 December 2026 at 19:45, stands in for the clock so that the years expected
// below don't depend on the day the tests run. Dates without a year are resolved against it, so
// changing it changes which rows belong to 2025 and which to 2026.
std::tm now2026()
{
    std::tm now{};
    now.tm_year = 2026 - 1900;
    now.tm_mon = 11; // December
    now.tm_mday = 13;
    now.tm_hour = 19;
    now.tm_min = 45;
    return now;
}

struct Case {
    const char* label;
    const char* line;
    const char* name;
    Kind kind;
    std::uint64_t size;
    int year, month, day, hour, minute;
    // True just for the Unix form that shows a year where the time would stand, in which case hour
    // and minute are expected as 0. The DOS rows expect false although their dates carry a year
    // too.
    bool yearGiven;
};

TEST(FtpListingLine, LinesOfBothFormsGiveTheirEntries)
{
    // The odd rows mark the borders. Dec 14 10:00 lies about 14 hours after now and stays in 2026,
    // while Dec 16 10:00 lies more than two days ahead and falls back to 2025. On the DOS side
    // 12:30AM is hour 0 and 12:05PM stays hour 12, and the two-digit year 04 means 2004. The row
    // ending in a carriage return expects a name without it.
    const Case cases[] = {
        {"unix file", "-rw-r--r--   1 owner group   12345 Mar 05 14:07 PROG.PRG", "PROG.PRG", Kind::file, 12345,
         2026, 3, 5, 14, 7, false},
        {"unix folder", "drwxr-xr-x   2 root     root         4096 Dec 13 19:45 SUB", "SUB", Kind::folder, 4096,
         2026, 12, 13, 19, 45, false},
        {"year given", "-rw-r--r--   1 owner group   12345 Mar 05 2003 OLD.PRG", "OLD.PRG", Kind::file, 12345, 2003,
         3, 5, 0, 0, true},
        {"without group", "-rw-r--r--   1 owner 7 Jan 02 09:05 A.MOD\r", "A.MOD", Kind::file, 7, 2026, 1, 2, 9, 5,
         false},
        {"name with blanks", "-rw-r--r--   1 o g 1 Jan 02 09:05 my prog.prg", "my prog.prg", Kind::file, 1, 2026, 1,
         2, 9, 5, false},
        {"tomorrow is this year", "-rw-r--r--   1 o g 1 Dec 14 10:00 T.PRG", "T.PRG", Kind::file, 1, 2026, 12, 14,
         10, 0, false},
        {"two days ahead is last year", "-rw-r--r--   1 o g 1 Dec 16 10:00 F.PRG", "F.PRG", Kind::file, 1, 2025, 12,
         16, 10, 0, false},
        {"link", "lrwxrwxrwx   1 o g 8 Jan 02 09:05 cur -> /hd0a/x", "cur", Kind::other, 0, 2026, 1, 2, 9, 5,
         false},
        {"dos file", "03-05-04  02:07PM                12345 PROG.PRG", "PROG.PRG", Kind::file, 12345, 2004, 3, 5,
         14, 7, false},
        {"dos folder", "12-31-1999  12:30AM       <DIR>          SUB", "SUB", Kind::folder, 0, 1999, 12, 31, 0, 30,
         false},
        {"dos noon", "01-01-04  12:05PM  10 N.PRG", "N.PRG", Kind::file, 10, 2004, 1, 1, 12, 5, false},
        {"dos link", "01-01-04  12:05PM  <SYMLINKD> CUR", "CUR", Kind::other, 0, 2004, 1, 1, 12, 5, false},
        {"dots are names too", "drwxr-xr-x   2 o g 0 Jan 02 09:05 ..", "..", Kind::folder, 0, 2026, 1, 2, 9, 5,
         false},
    };
    for (const Case& c : cases) {
        const auto entry = FtpListingLine::parse(c.line, now2026());
        // The assertion ends the test at the first line that gives no entry, because the checks
        // after it dereference the result. Those use EXPECT, so one bad row reports all its wrong
        // fields at once.
        ASSERT_TRUE(entry) << c.label;
        EXPECT_EQ(entry->name, c.name) << c.label;
        EXPECT_EQ(entry->kind, c.kind) << c.label;
        EXPECT_EQ(entry->size, c.size) << c.label;
        EXPECT_EQ(entry->year, c.year) << c.label;
        EXPECT_EQ(entry->month, c.month) << c.label;
        EXPECT_EQ(entry->day, c.day) << c.label;
        EXPECT_EQ(entry->hour, c.hour) << c.label;
        EXPECT_EQ(entry->minute, c.minute) << c.label;
        EXPECT_EQ(entry->yearGiven, c.yearGiven) << c.label;
    }
}

// A server's clock may run up to a day ahead of ours: a date without a year is the latest one that lies no more
// than a day after now, over the turn of a month and of a year as well.
TEST(FtpListingLine, ADateWithoutAYearIsTheLatestNoMoreThanADayAhead)
{
    // The limit is exactly 24 hours and is included. At 2027-01-01 00:00, Jan 02 00:00 still
    // belongs to 2027, but Jan 02 00:01 would be a minute too far ahead and so belongs to 2026.
    // The same rule takes Dec 31 23:50, seen from that moment, to 2026, and takes Apr 02 10:00,
    // seen at 23:00 on Mar 31, back to 2025, since it lies 35 hours ahead.
    struct Dated {
        int nowYear, nowMonth, nowDay, nowHour;
        const char* date;
        int year;
    } const cases[] = {
        {2026, 12, 31, 23, "Jan 01 01:00", 2027}, {2026, 12, 31, 23, "Jan 01 23:00", 2027},
        {2026, 12, 31, 23, "Jan 02 01:00", 2026}, {2027, 1, 1, 0, "Dec 31 23:50", 2026},
        {2027, 1, 1, 0, "Jan 02 00:00", 2027},    {2027, 1, 1, 0, "Jan 02 00:01", 2026},
        {2026, 3, 31, 23, "Apr 01 01:00", 2026},  {2026, 3, 31, 23, "Apr 02 10:00", 2025},
        {2026, 4, 1, 1, "Mar 31 23:00", 2026},
    };
    for (const Dated& c : cases) {
        std::tm now{};
        // tm_year counts from 1900 and tm_mon from 0, so December 2026 becomes 126 and 11. The
        // minutes stay 0 from the initializer, which puts now on the full hour that the 24-hour
        // rows rely on.
        now.tm_year = c.nowYear - 1900;
        now.tm_mon = c.nowMonth - 1;
        now.tm_mday = c.nowDay;
        now.tm_hour = c.nowHour;
        const std::string line = std::string("-rw-r--r--   1 o g 1 ") + c.date + " T.PRG";
        const auto entry = FtpListingLine::parse(line, now);
        ASSERT_TRUE(entry) << line;
        EXPECT_EQ(entry->year, c.year) << c.date << " at " << c.nowYear << "-" << c.nowMonth << "-" << c.nowDay
                                       << " " << c.nowHour << ":00";
    }
}

TEST(FtpListingLine, ASizeTheServerDoesNotKnowOrALinksOwnSizeIsUnknown)
{
    // 18446744073709551615 is the largest value a 64-bit size can hold, yet it counts as unknown
    // like the next number up, which no longer fits. A sign, an exponent or a stray letter makes
    // the size unknown without costing the entry its name or date.
    const std::pair<const char*, bool> cases[] = {
        {"-rw-r--r--   1 o g 12345 Mar 05 14:07 PROG.PRG", true},
        {"-rw-r--r--   1 o g -1 Mar 05 14:07 PROG.PRG", false},
        {"-rw-r--r--   1 o g 18446744073709551615 Mar 05 14:07 PROG.PRG", false},
        {"-rw-r--r--   1 o g 18446744073709551616 Mar 05 14:07 PROG.PRG", false},
        {"-rw-r--r--   1 o g 99999999999999999999 Mar 05 14:07 PROG.PRG", false},
        {"lrwxrwxrwx   1 o g 13 Mar 05 14:07 PROG.PRG -> /hd0a/x.PRG", false},
        {"03-05-04  02:07PM  -1 PROG.PRG", false},
        {"03-05-04  02:07PM  18446744073709551616 PROG.PRG", false},
        // Sizes no server means: the entry is kept, of unknown size, for the user to hear of.
        {"-rw-r--r--   1 o g +100000 Mar 05 14:07 PROG.PRG", false},
        {"-rw-r--r--   1 o g 1e5 Mar 05 14:07 PROG.PRG", false},
        {"-rw-r--r--   1 owner group   12x45 Mar 05 14:07 PROG.PRG", false},
        {"03-05-04  02:07PM  +100000 PROG.PRG", false},
        {"03-05-04  02:07PM  1e5 PROG.PRG", false},
    };
    for (const auto& [line, known] : cases) {
        const auto entry = FtpListingLine::parse(line, now2026());
        ASSERT_TRUE(entry) << line;
        EXPECT_EQ(entry->name, "PROG.PRG") << line;
        EXPECT_EQ(entry->sizeKnown, known) << line;
        // An unknown size reads as 0, the same as an empty file's, so sizeKnown is what tells the
        // two apart.
        EXPECT_EQ(entry->size, known ? 12345u : 0u) << line;
    }
}

// A name may hold what reads as a size and a date, and an owner may be named like a month: the date right after
// the group column, or after the owner where no group column stands, is the line's own, and a date that leaves no
// name is no entry's.
TEST(FtpListingLine, ADateInTheNameOrAnOwnerNamedLikeAMonthShiftsNoColumn)
{
    // Each row tempts the parser to take the wrong date. In "jan 10 2003 Mar 05 14:07" the first
    // three words read as a date, but they are the owner, the group and the size 2003. In "o x Mar
    // 05 14:07 7 Apr 01 10:00" the later date has no name after it, so the earlier one counts, x
    // is an unreadable size and the rest is the name.
    struct Listed {
        const char* line;
        const char* name;
        bool sizeKnown;
        std::uint64_t size;
        int month, day, hour;
    } const cases[] = {
        {"-rw-r--r-- 1 ftp ftp +100 Mar 05 14:07 copy 5 Mar 05 14:07 old.prg", "copy 5 Mar 05 14:07 old.prg", false,
         0, 3, 5, 14},
        {"-rw-r--r-- 1 ftp ftp 1e5 Mar 05 14:07 copy 5 Apr 01 2003 old.prg", "copy 5 Apr 01 2003 old.prg", false, 0,
         3, 5, 14},
        {"-rw-r--r-- 1 ftp ftp 100 Mar 05 14:07 copy 5 Apr 01 10:00 old.prg", "copy 5 Apr 01 10:00 old.prg", true,
         100, 3, 5, 14},
        {"-rw-r--r-- 1 jan 10 2003 Mar 05 14:07 PROG.PRG", "PROG.PRG", true, 2003, 3, 5, 14},
        {"-rw-r--r-- 1 jan 05 14:07 Mar 06 15:07 PROG.PRG", "PROG.PRG", false, 0, 3, 6, 15},
        {"-rw-r--r-- 1 o x Mar 05 14:07 7 Apr 01 10:00", "7 Apr 01 10:00", false, 0, 3, 5, 14},
        // No group column: the date after the owner and the size is the line's own.
        {"-rw-r--r-- 1 ftp +100 Mar 05 14:07 copy 5 Apr 01 10:00 old.prg", "copy 5 Apr 01 10:00 old.prg", false, 0,
         3, 5, 14},
        {"-rw-r--r-- 1 ftp 1e5 Mar 05 14:07 copy 5 Apr 01 2003 old.prg", "copy 5 Apr 01 2003 old.prg", false, 0, 3,
         5, 14},
        {"-rw-r--r-- 1 ftp 100 Mar 05 14:07 copy 5 Apr 01 10:00 old.prg", "copy 5 Apr 01 10:00 old.prg", true, 100,
         3, 5, 14},
        {"-rw-r--r-- 1 jan 12x45 Mar 05 2003 copy 7 Dec 01 10:00 PROG.PRG", "copy 7 Dec 01 10:00 PROG.PRG", false, 0,
         3, 5, 0},
    };
    for (const Listed& c : cases) {
        const auto entry = FtpListingLine::parse(c.line, now2026());
        ASSERT_TRUE(entry) << c.line;
        EXPECT_EQ(entry->name, c.name) << c.line;
        EXPECT_EQ(entry->sizeKnown, c.sizeKnown) << c.line;
        EXPECT_EQ(entry->size, c.size) << c.line;
        EXPECT_EQ(std::make_tuple(entry->month, entry->day, entry->hour), std::make_tuple(c.month, c.day, c.hour))
            << c.line;
    }
}

TEST(FtpListingLine, LinesOfNoKnownFormGiveNothing)
{
    // After the empty line and the total line, each row spoils one part of a readable line: the
    // month's name, the day, the hour or the missing file name in the Unix form, then month 13,
    // hour 13 with PM, or a folder without a name in the DOS form.
    const char* lines[] = {
        "",
        "total 12",
        "-rw-r--r--   1 owner group   12345 Mer 05 14:07 PROG.PRG",
        "-rw-r--r--   1 owner group   12345 Mar 32 14:07 PROG.PRG",
        "-rw-r--r--   1 owner group   12345 Mar 05 25:07 PROG.PRG",
        "-rw-r--r--   1 owner group   12345 Mar 05 14:07",
        "13-05-04  02:07PM  1 X.PRG",
        "03-05-04  13:07PM  1 X.PRG",
        "03-05-04  02:07PM  <DIR>",
    };
    for (const char* line : lines)
        EXPECT_FALSE(FtpListingLine::parse(line, now2026())) << line;
}

// The caller judges a name: one of them may name no file a folder can hold.
TEST(FtpListingLine, NamesAreKeptAsTheServerGaveThemAndEveryLineOfAReplyIsRead)
{
    // The length 125 is given because one name holds a zero byte, at which a string built from the
    // bare literal would end. It is the sum of the four lines, 59 + 9 + 26 + 31 bytes with their
    // line ends, and must follow any change to them. The last line has no line end and must still
    // be read.
    const std::string reply = std::string("-rw-r--r--   1 owner group   12345 Mar 05 14:07 PRO\rG.PRG\r\n"
                                          "total 12\n"
                                          "03-05-04  02:07PM  1 a/b\r\n"
                                          "03-05-04  02:07PM  1 N\0UL.PRG\r\n",
                                          125) +
                              "-rw-r--r--   1 owner group   12345 Mar 05 14:07 PROG.PRG";
    std::vector<std::string> names;
    for (const FtpListingLine& line : FtpListingLine::parseAll(reply, now2026()))
        names.push_back(line.name);
    // The names come in the reply's order and the total line leaves no gap. A carriage return
    // inside a name stays, while the one before the line feed is dropped.
    EXPECT_EQ(names, (std::vector<std::string>{"PRO\rG.PRG", "a/b", std::string("N\0UL.PRG", 8), "PROG.PRG"}));
}

} // namespace
