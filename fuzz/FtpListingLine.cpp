// Any LIST reply line parses or is refused without harm, and a parsed line keeps its fields in range. The input
// also writes a line in a form servers list (Unix with or without its group column, DOS) with a name, kind, size
// and date it chose: that line reads as exactly those, whatever the name holds. The moment of reading is the
// input's too, often at the turn of a month or a year, and a date listed without a year near it or anywhere in the
// year: the year read is the latest that puts the date no more than a day after that moment.

#include "fuzz/FuzzCheck.h"

#include "Shared/ControllerAccess/FtpListingLine.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>

namespace {

using kvshared::FtpListingLine;

// A line written and what it should read as.
struct WrittenLine {
    std::string text;
    FtpListingLine expected;
};

std::string formatted(const char* format, int first, int second, int third = 0)
{
    char text[64];
    std::snprintf(text, sizeof text, format, first, second, third);
    return text;
}

// Each statement takes one value of the input at most: the operands of one expression are evaluated in the order
// the compiler chooses, and a seed must write the same line in the fuzzing build (clang) as in the tests' (gcc).

// Blanks that pad a column, as servers align them.
std::string padding(FuzzedDataProvider& input)
{
    return std::string(input.ConsumeIntegralInRange(1, 3), ' ');
}

// Any bytes but a line's end, often words a listing's columns hold (a name may hold a size and a date); never
// only blanks, which would leave no name.
std::string generatedName(FuzzedDataProvider& input)
{
    constexpr const char* columnWords[] = {"12345", "-1", "Mar", "05", "14:07", "2003", "<DIR>", "03-05-04",
                                           "02:07PM", "-rw-r--r--", "root", " ", "\t", "512 Jan 5 2003",
                                           "7 Dec 31 23:59"};
    std::string name;
    for (int piece = input.ConsumeIntegralInRange(1, 8); piece > 0; --piece) {
        if (!name.empty())
            name += ' ';
        name += input.ConsumeBool() ? std::string(input.PickValueInArray(columnWords))
                                    : input.ConsumeRandomLengthString(16);
    }
    std::erase_if(name, [](char c) { return c == '\r' || c == '\n'; });
    if (name.find_first_not_of(" \t") == std::string::npos)
        name += "PROG.PRG";
    return name;
}

// A size column: a count, or a size the server does not know or lists in a way that cannot be read.
std::string generatedSize(FuzzedDataProvider& input, FtpListingLine& expected)
{
    constexpr std::uint64_t noFileReaches = std::uint64_t(1) << 63;
    constexpr const char* unreadable[] = {"+100000", "1e5", "12K", "-", "0x10", "?"};
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
        expected.size = input.ConsumeIntegralInRange<std::uint64_t>(0, noFileReaches - 1);
        return std::to_string(expected.size);
    case 1:
        expected.sizeKnown = false;
        return "-1";
    case 2:
        expected.sizeKnown = false;
        return std::to_string(
            input.ConsumeIntegralInRange(noFileReaches, std::numeric_limits<std::uint64_t>::max()));
    default:
        expected.sizeKnown = false;
        return input.PickValueInArray(unreadable);
    }
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The days of the month (1 to 12) in the year.
int daysIn(int month, int year)
{
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

std::tm utcFields(std::time_t moment)
{
    std::tm fields{};
    gmtime_r(&moment, &fields);
    return fields;
}

// The moment the lines are read at, any minute of the years servers list; the day chosen apart, so that the last
// and the first of a month come often.
std::tm generatedMoment(FuzzedDataProvider& input)
{
    std::tm now{};
    const int year = input.ConsumeIntegralInRange(1970, 2199);
    now.tm_year = year - 1900;
    now.tm_mon = input.ConsumeIntegralInRange(0, 11);
    const int lastDay = daysIn(now.tm_mon + 1, year);
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0:
        now.tm_mday = lastDay;
        break;
    case 1:
        now.tm_mday = 1;
        break;
    default:
        now.tm_mday = input.ConsumeIntegralInRange(1, lastDay);
        break;
    }
    now.tm_hour = input.ConsumeIntegralInRange(0, 23);
    now.tm_min = input.ConsumeIntegralInRange(0, 59);
    return now;
}

// The year a date listed without one is read in: the latest that puts it no more than a day after now, as a
// server's clock may run ahead of ours. Worked out from the last moment allowed, by comparing the fields, apart
// from the reader's way of counting seconds.
int yearOfUndated(const FtpListingLine& listed, const std::tm& now)
{
    constexpr std::time_t secondsPerDay = 24 * 60 * 60;
    std::tm fields = now;
    const std::tm latest = utcFields(timegm(&fields) + secondsPerDay);
    const bool inLatestYear = std::tuple(listed.month, listed.day, listed.hour, listed.minute) <=
                              std::tuple(latest.tm_mon + 1, latest.tm_mday, latest.tm_hour, latest.tm_min);
    return latest.tm_year + 1900 - (inLatestYear ? 0 : 1);
}

// A date without a year up to two days either side of now, over a month's or a year's turn where now stands near
// one, or any date of a year that is one in every year: a 29th of February is in none.
void generatedUndatedTime(FuzzedDataProvider& input, const std::tm& now, FtpListingLine& expected)
{
    constexpr int nearMinutes = 2 * 24 * 60;
    if (input.ConsumeBool()) {
        std::tm fields = now;
        const int minutesFromNow = input.ConsumeIntegralInRange(-nearMinutes, nearMinutes);
        const std::tm listed = utcFields(timegm(&fields) + 60 * minutesFromNow);
        expected.month = listed.tm_mon + 1;
        expected.day = listed.tm_mday;
        expected.hour = listed.tm_hour;
        expected.minute = listed.tm_min;
    } else {
        expected.month = input.ConsumeIntegralInRange(1, 12);
        constexpr int commonYear = 2025;
        expected.day = input.ConsumeIntegralInRange(1, daysIn(expected.month, commonYear));
        expected.hour = input.ConsumeIntegralInRange(0, 23);
        expected.minute = input.ConsumeIntegralInRange(0, 59);
    }
    expected.year = yearOfUndated(expected, now);
}

// "Mar 05 14:07" or "mar  5 2003".
std::string generatedUnixDate(FuzzedDataProvider& input, const std::tm& now, FtpListingLine& expected)
{
    constexpr const char* monthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const bool yearGiven = input.ConsumeBool();
    if (yearGiven) {
        expected.month = input.ConsumeIntegralInRange(1, 12);
        expected.day = input.ConsumeIntegralInRange(1, 31);
    } else {
        generatedUndatedTime(input, now, expected);
    }
    std::string month = monthNames[expected.month - 1];
    if (input.ConsumeBool())
        std::transform(month.begin(), month.end(), month.begin(), [](char c) { return char(c | 0x20); });
    std::string date = month + padding(input);
    date += formatted(input.ConsumeBool() ? "%02d" : "%d", expected.day, 0);
    if (!yearGiven)
        return date + padding(input) + formatted("%02d:%02d", expected.hour, expected.minute);
    expected.year = input.ConsumeIntegralInRange(1000, 9999);
    expected.yearGiven = true;
    return date + padding(input) + formatted("%04d", expected.year, 0);
}

// "-rw-r--r--   1 owner group   12345 Mar 05 14:07 PROG.PRG", the group column there or not, a link's target
// after its name.
WrittenLine generatedUnixLine(FuzzedDataProvider& input, const std::tm& now)
{
    constexpr char types[] = {'-', 'd', 'l', 'p'};
    constexpr const char* permissions[] = {"rw-r--r--", "rwxr-xr-x", "rwxrwxrwx", "---------"};
    constexpr const char* users[] = {"root", "ftp", "robot", "1000", "lomar"};
    WrittenLine line;
    const char type = input.PickValueInArray(types);
    line.expected.kind = type == '-' ? FtpListingLine::Kind::file
                         : type == 'd' ? FtpListingLine::Kind::folder
                                       : FtpListingLine::Kind::other;
    const bool groupListed = input.ConsumeBool();
    line.text = type + std::string(input.PickValueInArray(permissions));
    line.text += padding(input);
    line.text += std::to_string(input.ConsumeIntegralInRange(1, 9999)) + " ";
    line.text += input.PickValueInArray(users);
    if (groupListed) {
        line.text += padding(input);
        line.text += input.PickValueInArray(users);
    }
    line.text += padding(input);
    line.text += generatedSize(input, line.expected) + " ";
    line.text += generatedUnixDate(input, now, line.expected) + " ";
    line.expected.name = generatedName(input);
    if (type != 'l') {
        line.text += line.expected.name;
        return line;
    }
    // A link's name ends where the arrow to the path it holds starts; its size is that of the path.
    std::replace(line.expected.name.begin(), line.expected.name.end(), '>', '_');
    line.text += line.expected.name + " -> " + generatedName(input);
    line.expected.size = 0;
    line.expected.sizeKnown = false;
    return line;
}

// "03-05-04  02:07PM                12345 PROG.PRG", "<DIR>" or another mark in place of the size.
WrittenLine generatedDosLine(FuzzedDataProvider& input)
{
    WrittenLine line;
    FtpListingLine& expected = line.expected;
    expected.month = input.ConsumeIntegralInRange(1, 12);
    expected.day = input.ConsumeIntegralInRange(1, 31);
    if (input.ConsumeBool()) {
        const int year = input.ConsumeIntegralInRange(0, 99);
        expected.year = year < 70 ? 2000 + year : 1900 + year;
        line.text = formatted("%02d-%02d-%02d", expected.month, expected.day, year);
    } else {
        expected.year = input.ConsumeIntegralInRange(1000, 9999);
        line.text = formatted("%02d-%02d-%04d", expected.month, expected.day, expected.year);
    }
    expected.minute = input.ConsumeIntegralInRange(0, 59);
    if (input.ConsumeBool()) {
        const int hourOfHalfDay = input.ConsumeIntegralInRange(1, 12);
        const bool afternoon = input.ConsumeBool();
        expected.hour = hourOfHalfDay % 12 + (afternoon ? 12 : 0);
        const char* halfDay = afternoon ? (input.ConsumeBool() ? "PM" : "pm") : (input.ConsumeBool() ? "AM" : "am");
        line.text += padding(input) + formatted("%02d:%02d", hourOfHalfDay, expected.minute) + halfDay;
    } else {
        expected.hour = input.ConsumeIntegralInRange(0, 23);
        line.text += padding(input) + formatted("%02d:%02d", expected.hour, expected.minute);
    }
    line.text += padding(input);
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0:
        expected.kind = FtpListingLine::Kind::folder;
        line.text += "<DIR>";
        break;
    case 1:
        expected.kind = FtpListingLine::Kind::other;
        expected.sizeKnown = false;
        line.text += "<JUNCTION>";
        break;
    default:
        line.text += generatedSize(input, expected);
        break;
    }
    // The name starts at its first character that is no blank.
    expected.name = generatedName(input);
    expected.name.erase(0, expected.name.find_first_not_of(" \t"));
    line.text += padding(input) + expected.name;
    return line;
}

std::string fieldsOf(const FtpListingLine& entry)
{
    char fields[160];
    std::snprintf(fields, sizeof fields, "kind %d size %llu (%s) %04d-%02d-%02d %02d:%02d%s", int(entry.kind),
                  static_cast<unsigned long long>(entry.size), entry.sizeKnown ? "known" : "unknown", entry.year,
                  entry.month, entry.day, entry.hour, entry.minute, entry.yearGiven ? " (year given)" : "");
    return "[" + entry.name + "] " + fields;
}

std::string shownMoment(const std::tm& now)
{
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &now);
    return text;
}

void requireReadAsWritten(const WrittenLine& written, const std::tm& now)
{
    const auto parsed = FtpListingLine::parse(written.text, now);
    kelvanefuzz::require(parsed.has_value(), "a line in a listed form is read", written.text);
    const FtpListingLine& expected = written.expected;
    const bool same = parsed->name == expected.name && parsed->kind == expected.kind &&
                      parsed->size == expected.size && parsed->sizeKnown == expected.sizeKnown &&
                      parsed->year == expected.year && parsed->month == expected.month &&
                      parsed->day == expected.day && parsed->hour == expected.hour &&
                      parsed->minute == expected.minute && parsed->yearGiven == expected.yearGiven;
    kelvanefuzz::require(same, "a line reads as the name, kind, size and date written",
                         written.text + "\n-- read at: " + shownMoment(now) + "\n-- written: " + fieldsOf(expected) +
                             "\n-- read:    " + fieldsOf(*parsed));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    FuzzedDataProvider input(data, size);
    const std::tm now = generatedMoment(input);
    const auto parsed = FtpListingLine::parse(line, now);
    if (parsed) {
        kelvanefuzz::require(!parsed->name.empty() && parsed->name.size() <= size, "a listed name lies in its line",
                             std::string(line));
        kelvanefuzz::require(parsed->month >= 1 && parsed->month <= 12 && parsed->day >= 1 && parsed->day <= 31 &&
                                 parsed->hour >= 0 && parsed->hour < 24 && parsed->minute >= 0 &&
                                 parsed->minute < 60,
                             "a listed time is a time", std::string(line));
    }
    requireReadAsWritten(input.ConsumeBool() ? generatedDosLine(input) : generatedUnixLine(input, now), now);
    return 0;
}
