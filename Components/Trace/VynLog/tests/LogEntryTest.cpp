// The audit line: its fields escaped so that a line stays one line, and the 499-character limit.

#include "Components/Trace/VynLog/LogEntry.h"

#include "Platform/Text/CodePage.h"

#include <gtest/gtest.h>

namespace {

using vynlog::LogEntry;

// Builds the time in the local zone, so that the expected "09:05" holds wherever the test runs.
// The tm structure counts years from 1900 and months from 0, and tm_isdst -1 leaves it to mktime
// to find out about daylight saving.
std::time_t localTime(int year, int month, int day, int hour, int minute)
{
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = hour;
    date.tm_min = minute;
    date.tm_isdst = -1;
    return std::mktime(&date);
}

const std::time_t morning = localTime(2026, 2, 3, 9, 5);

std::string line(std::u16string_view delimiter, std::u16string_view user, std::u16string_view message)
{
    return LogEntry::format(morning, delimiter, {user, u"A", u"T", u"X", message});
}

// Counts UTF-16 units, so a character beyond the Basic Multilingual Plane counts as two here,
// though as one towards the limit.
std::size_t characters(const std::string& utf8)
{
    return platform::CodePage::utf8ToUtf16(utf8).size();
}

TEST(LogEntry, FieldsAreEscapedSoThatALineStaysOneLineWithItsSixFields)
{
    // Line breaks become a visible \r or \n, a backslash is doubled, and a delimiter inside a
    // field gets a backslash in front. Only the whole delimiter counts: with "; " the text "a;b"
    // stays as it is, while with "|" the text "a|b" is escaped.
    const struct {
        std::u16string_view delimiter;
        std::u16string_view message;
        const char* expected;
    } cases[] = {
        {u"; ", u"M", "2026-02-03 09:05; U; A; T; X; M"},
        {u"; ", u"line\r\nforged; 2026-01-01 00:00; x",
         "2026-02-03 09:05; U; A; T; X; line\\r\\nforged\\; 2026-01-01 00:00\\; x"},
        {u"; ", u"C:\\Suite\\n", "2026-02-03 09:05; U; A; T; X; C:\\\\Suite\\\\n"},
        {u"; ", u"a;b", "2026-02-03 09:05; U; A; T; X; a;b"},
        {u"|", u"a|b", "2026-02-03 09:05|U|A|T|X|a\\|b"},
        {u"", u"a\rb", "2026-02-03 09:05UATXa\\rb"},
        {u"; ", u"\u00e4 \u65e5\u672c", "2026-02-03 09:05; U; A; T; X; \xc3\xa4 \xe6\x97\xa5\xe6\x9c\xac"},
    };
    for (const auto& item : cases)
        EXPECT_EQ(line(item.delimiter, u"U", item.message), item.expected)
            << platform::CodePage::utf16ToUtf8(item.message);
}

TEST(LogEntry, ALineIsCutAt499CharactersNeverInsideAnEscapeOrACharacter)
{
    const std::string prefix = "2026-02-03 09:05; U; A; T; X; ";
    // The prefix takes 30 characters, which leaves 469 of the 499 for the message.
    const std::size_t room = LogEntry::maximumCharacters - prefix.size();

    const std::string full = line(u"; ", u"U", std::u16string(room + 10, u'm'));
    EXPECT_EQ(full, prefix + std::string(room, 'm'));

    // An escape that would end one character past the limit is left out whole.
    const std::string escaped = line(u"; ", u"U", std::u16string(room - 1, u'm') + u"\n");
    EXPECT_EQ(escaped, prefix + std::string(room - 1, 'm'));

    // A character beyond the Basic Multilingual Plane counts as one and is never halved.
    const std::u16string wide = u"\U0001F600";
    std::u16string message;
    for (std::size_t i = 0; i < room + 5; ++i)
        message += wide;
    const std::string cut = line(u"; ", u"U", message);
    // 469 wide characters fit after the prefix, each two units long: 30 + 2 * 469 = 968 = 499 +
    // 469.
    EXPECT_EQ(characters(cut), LogEntry::maximumCharacters + room);
    // Half a surrogate pair would not survive the way to UTF-16 and back.
    EXPECT_EQ(platform::CodePage::utf16ToUtf8(platform::CodePage::utf8ToUtf16(cut)), cut);
}

TEST(LogEntry, AVeryLongUserLeavesNoRoomForTheLaterPieces)
{
    const std::string cut = line(u"; ", std::u16string(600, u'u'), u"M");
    // The time and the first delimiter take 16 + 2 characters, so 481 of the 600 remain and
    // nothing after the user is written.
    EXPECT_EQ(cut, "2026-02-03 09:05; " + std::string(LogEntry::maximumCharacters - 18, 'u'));
}

} // namespace
