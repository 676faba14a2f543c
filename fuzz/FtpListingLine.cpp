// Any LIST reply line parses or is refused without harm, and a parsed line keeps its fields in range. The input
// also writes a line in a form servers list (Unix with or without its group column, DOS) with a name, kind, size
// and date it chose: that line reads as exactly those, whatever the name holds.

#include "fuzz/FuzzCheck.h"

#include "Shared/ControllerAccess/FtpListingLine.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

namespace {

using kvshared::FtpListingLine;

// The moment the lines are read at: a Unix line without a year is dated by it.
std::tm readAt()
{
    std::tm now{};
    now.tm_year = 126;
    now.tm_mon = 11;
    now.tm_mday = 14;
    return now;
}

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

// "Mar 05 14:07" or "mar  5 2003".
std::string generatedUnixDate(FuzzedDataProvider& input, FtpListingLine& expected)
{
    constexpr const char* monthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    expected.month = input.ConsumeIntegralInRange(1, 12);
    expected.day = input.ConsumeIntegralInRange(1, 31);
    std::string month = monthNames[expected.month - 1];
    if (input.ConsumeBool())
        std::transform(month.begin(), month.end(), month.begin(), [](char c) { return char(c | 0x20); });
    std::string date = month + padding(input) + formatted(input.ConsumeBool() ? "%02d" : "%d", expected.day, 0);
    if (input.ConsumeBool()) {
        expected.year = input.ConsumeIntegralInRange(1000, 9999);
        expected.yearGiven = true;
        return date + padding(input) + formatted("%04d", expected.year, 0);
    }
    expected.hour = input.ConsumeIntegralInRange(0, 23);
    expected.minute = input.ConsumeIntegralInRange(0, 59);
    // Listed without a year, a date more than a day after the moment read at is last year's.
    const bool afterTomorrow =
        expected.month == 12 && (expected.day > 15 || (expected.day == 15 && expected.hour + expected.minute > 0));
    expected.year = afterTomorrow ? 2025 : 2026;
    return date + padding(input) + formatted("%02d:%02d", expected.hour, expected.minute);
}

// "-rw-r--r--   1 owner group   12345 Mar 05 14:07 PROG.PRG", the group column there or not, a link's target
// after its name.
WrittenLine generatedUnixLine(FuzzedDataProvider& input)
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
    line.text = type + std::string(input.PickValueInArray(permissions)) + padding(input) +
                std::to_string(input.ConsumeIntegralInRange(1, 9999)) + " " + input.PickValueInArray(users);
    if (groupListed)
        line.text += padding(input) + input.PickValueInArray(users);
    line.text += padding(input) + generatedSize(input, line.expected) + " ";
    line.text += generatedUnixDate(input, line.expected) + " ";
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

void requireReadAsWritten(const WrittenLine& written)
{
    const auto parsed = FtpListingLine::parse(written.text, readAt());
    kelvanefuzz::require(parsed.has_value(), "a line in a listed form is read", written.text);
    const FtpListingLine& expected = written.expected;
    const bool same = parsed->name == expected.name && parsed->kind == expected.kind &&
                      parsed->size == expected.size && parsed->sizeKnown == expected.sizeKnown &&
                      parsed->year == expected.year && parsed->month == expected.month &&
                      parsed->day == expected.day && parsed->hour == expected.hour &&
                      parsed->minute == expected.minute && parsed->yearGiven == expected.yearGiven;
    kelvanefuzz::require(same, "a line reads as the name, kind, size and date written",
                         written.text + "\n-- written: " + fieldsOf(expected) + "\n-- read:    " + fieldsOf(*parsed));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const auto parsed = FtpListingLine::parse(line, readAt());
    if (parsed) {
        kelvanefuzz::require(!parsed->name.empty() && parsed->name.size() <= size, "a listed name lies in its line",
                             std::string(line));
        kelvanefuzz::require(parsed->month >= 1 && parsed->month <= 12 && parsed->day >= 1 && parsed->day <= 31 &&
                                 parsed->hour >= 0 && parsed->hour < 24 && parsed->minute >= 0 &&
                                 parsed->minute < 60,
                             "a listed time is a time", std::string(line));
    }
    FuzzedDataProvider input(data, size);
    requireReadAsWritten(input.ConsumeBool() ? generatedDosLine(input) : generatedUnixLine(input));
    return 0;
}
