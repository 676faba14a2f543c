#include "Shared/ControllerAccess/FtpListingLine.h"

#include <array>
#include <charconv>
#include <vector>

namespace kvshared {

namespace {

struct Token {
    std::string_view text;
    std::size_t end;
};

constexpr std::array<std::string_view, 12> monthNames = {"jan", "feb", "mar", "apr", "may", "jun",
                                                          "jul", "aug", "sep", "oct", "nov", "dec"};
constexpr long secondsPerDay = 24 * 60 * 60;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::vector<Token> tokensOf(std::string_view line)
{
    std::vector<Token> tokens;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && isBlank(line[at]))
            ++at;
        const std::size_t start = at;
        while (at < line.size() && !isBlank(line[at]))
            ++at;
        if (at > start)
            tokens.push_back({line.substr(start, at - start), at});
    }
    return tokens;
}

template <typename Number>
std::optional<Number> numberOf(std::string_view text)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// A size column: a count, or a size the server does not know ("-1", or a count that no file reaches, as a
// server that prints -1 unsigned gives it).
bool readListedSize(std::string_view text, FtpListingLine& entry)
{
    constexpr std::uint64_t noFileReaches = 1ull << 63;
    const bool digitsOnly = !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    const auto size = numberOf<std::uint64_t>(text);
    if (size && *size < noFileReaches) {
        entry.size = *size;
        return true;
    }
    if (text != "-1" && !digitsOnly)
        return false;
    entry.size = 0;
    entry.sizeKnown = false;
    return true;
}

void unreadableSize(FtpListingLine& entry)
{
    entry.size = 0;
    entry.sizeKnown = false;
}

std::optional<int> monthOf(std::string_view text)
{
    if (text.size() != 3)
        return std::nullopt;
    for (std::size_t index = 0; index < monthNames.size(); ++index) {
        bool same = true;
        for (std::size_t i = 0; i < 3; ++i)
            same = same && (text[i] | 0x20) == monthNames[index][i];
        if (same)
            return static_cast<int>(index) + 1;
    }
    return std::nullopt;
}

// "14:07" into hour and minute.
bool readClock(std::string_view text, int& hour, int& minute)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return false;
    const auto h = numberOf<int>(text.substr(0, colon));
    const auto m = numberOf<int>(text.substr(colon + 1));
    if (!h || !m || *h < 0 || *h > 23 || *m < 0 || *m > 59)
        return false;
    hour = *h;
    minute = *m;
    return true;
}

std::string_view restAfter(std::string_view line, std::size_t end)
{
    std::size_t at = end;
    if (at < line.size() && isBlank(line[at]))
        ++at;
    return line.substr(at);
}

long secondsOf(int year, int month, int day, int hour, int minute)
{
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    return static_cast<long>(timegm(&fields));
}

// Next year's date is the one meant when it lies within the day a server's clock may run ahead, at the year's
// turn; otherwise this year's, or last year's where this year's lies further ahead.
void dateWithoutYear(FtpListingLine& entry, const std::tm& now)
{
    const int thisYear = now.tm_year + 1900;
    const long latest = secondsOf(thisYear, now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min) + secondsPerDay;
    entry.year = thisYear + 1;
    while (entry.year >= thisYear && secondsOf(entry.year, entry.month, entry.day, entry.hour, entry.minute) > latest)
        --entry.year;
}

bool readUnixDate(const std::vector<Token>& tokens, std::size_t at, FtpListingLine& entry, const std::tm& now)
{
    const auto month = monthOf(tokens[at].text);
    const auto day = numberOf<int>(tokens[at + 1].text);
    if (!month || !day || *day < 1 || *day > 31)
        return false;
    entry.month = *month;
    entry.day = *day;
    const std::string_view yearOrClock = tokens[at + 2].text;
    if (readClock(yearOrClock, entry.hour, entry.minute)) {
        dateWithoutYear(entry, now);
        return true;
    }
    const auto year = numberOf<int>(yearOrClock);
    if (!year || yearOrClock.size() != 4)
        return false;
    entry.year = *year;
    entry.yearGiven = true;
    return true;
}

FtpListingLine::Kind kindOfMode(char type)
{
    if (type == '-')
        return FtpListingLine::Kind::file;
    if (type == 'd')
        return FtpListingLine::Kind::folder;
    return FtpListingLine::Kind::other;
}

std::optional<FtpListingLine> unixEntry(std::string_view line, const std::vector<Token>& tokens, std::size_t at,
                                        FtpListingLine entry)
{
    std::string_view name = restAfter(line, tokens[at + 2].end);
    entry.kind = kindOfMode(tokens[0].text[0]);
    // A link's size is that of the path it holds, not of the file it leads to.
    if (tokens[0].text[0] == 'l') {
        name = name.substr(0, name.find(" -> "));
        unreadableSize(entry);
    }
    if (name.empty())
        return std::nullopt;
    entry.name = std::string(name);
    return entry;
}

// The date at at, with the size just before it read, or counted as unknown where it cannot be read; nothing where
// the tokens there are no date or no name follows it.
std::optional<FtpListingLine> entryWithDateAt(std::string_view line, const std::vector<Token>& tokens, std::size_t at,
                                              bool sizeMustRead, const std::tm& now)
{
    FtpListingLine entry;
    const bool sizeRead = readListedSize(tokens[at - 1].text, entry);
    if ((!sizeRead && sizeMustRead) || !readUnixDate(tokens, at, entry, now))
        return std::nullopt;
    if (!sizeRead)
        unreadableSize(entry);
    return unixEntry(line, tokens, at, std::move(entry));
}

std::optional<FtpListingLine> parseUnix(std::string_view line, const std::vector<Token>& tokens, const std::tm& now)
{
    // Mode, links, owner and group: the date after them is the line's own, whatever a later one in the name says.
    // Where no group column stands, the date follows the owner and the size (its day then stands where the month
    // after a group would, so the two never both read as a date).
    constexpr std::size_t dateAfterGroup = 5;
    constexpr std::size_t dateAfterOwner = 4;
    if (tokens.size() < 6 || tokens[0].text.size() != 10)
        return std::nullopt;
    for (const std::size_t at : {dateAfterGroup, dateAfterOwner}) {
        if (tokens.size() <= at + 2)
            continue;
        if (auto entry = entryWithDateAt(line, tokens, at, false, now))
            return entry;
    }
    // Servers that leave out a column: the size stands just before the month. Only when no column before a date
    // holds a size is the first date's taken, with a size that cannot be read: the entry is there all the same.
    for (const bool sizeMustRead : {true, false}) {
        for (std::size_t at = 2; at + 2 < tokens.size(); ++at) {
            if (auto entry = entryWithDateAt(line, tokens, at, sizeMustRead, now))
                return entry;
        }
    }
    return std::nullopt;
}

// "03-05-04" or "03-05-2004": month, day, year.
bool readDosDate(std::string_view text, FtpListingLine& entry)
{
    if (text.size() != 8 && text.size() != 10)
        return false;
    if (text[2] != '-' || text[5] != '-')
        return false;
    const auto month = numberOf<int>(text.substr(0, 2));
    const auto day = numberOf<int>(text.substr(3, 2));
    const auto year = numberOf<int>(text.substr(6));
    if (!month || !day || !year || *month < 1 || *month > 12 || *day < 1 || *day > 31)
        return false;
    entry.month = *month;
    entry.day = *day;
    entry.year = text.size() == 10 ? *year : (*year < 70 ? 2000 + *year : 1900 + *year);
    return true;
}

// "02:07PM" (or a 24-hour "14:07").
bool readDosClock(std::string_view text, FtpListingLine& entry)
{
    int halfDay = -1;
    if (text.size() > 2) {
        const std::string_view suffix = text.substr(text.size() - 2);
        if ((suffix[0] | 0x20) == 'a' && (suffix[1] | 0x20) == 'm')
            halfDay = 0;
        if ((suffix[0] | 0x20) == 'p' && (suffix[1] | 0x20) == 'm')
            halfDay = 1;
    }
    if (halfDay >= 0)
        text.remove_suffix(2);
    if (!readClock(text, entry.hour, entry.minute))
        return false;
    if (halfDay < 0)
        return true;
    if (entry.hour < 1 || entry.hour > 12)
        return false;
    entry.hour = entry.hour % 12 + 12 * halfDay;
    return true;
}

std::optional<FtpListingLine> parseDos(std::string_view line, const std::vector<Token>& tokens)
{
    FtpListingLine entry;
    if (tokens.size() < 4 || !readDosDate(tokens[0].text, entry) || !readDosClock(tokens[1].text, entry))
        return std::nullopt;
    // Other marks in the size column ("<JUNCTION>", "<SYMLINKD>") stand for links.
    if (tokens[2].text == "<DIR>")
        entry.kind = FtpListingLine::Kind::folder;
    else if (tokens[2].text.starts_with("<")) {
        entry.kind = FtpListingLine::Kind::other;
        unreadableSize(entry);
    } else if (!readListedSize(tokens[2].text, entry))
        unreadableSize(entry);
    const std::string_view name = restAfter(line, tokens[2].end);
    std::size_t start = 0;
    while (start < name.size() && isBlank(name[start]))
        ++start;
    if (start == name.size())
        return std::nullopt;
    entry.name = std::string(name.substr(start));
    return entry;
}

} // namespace

std::optional<FtpListingLine> FtpListingLine::parse(std::string_view line, const std::tm& now)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    const std::vector<Token> tokens = tokensOf(line);
    if (tokens.empty())
        return std::nullopt;
    if (auto dos = parseDos(line, tokens))
        return dos;
    return parseUnix(line, tokens, now);
}

std::vector<FtpListingLine> FtpListingLine::parseAll(std::string_view listing, const std::tm& now)
{
    std::vector<FtpListingLine> lines;
    while (!listing.empty()) {
        const std::size_t end = listing.find('\n');
        if (auto line = parse(listing.substr(0, end), now))
            lines.push_back(std::move(*line));
        listing.remove_prefix(end == std::string_view::npos ? listing.size() : end + 1);
    }
    return lines;
}

} // namespace kvshared
