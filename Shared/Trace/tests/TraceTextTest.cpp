/*
 * Checks the formatting of trace lines, the file name taken from a path, and the silence of
 * TraceMessage when no trace server is registered. The helpers narrow and wide turn variadic calls
 * into the va_list that TraceText::format takes.
 */
#include "Shared/Trace/TraceMessage.h"
#include "Shared/Trace/TraceText.h"

#include "Platform/Testing/TemporaryRegistryStore.h"

#include <gtest/gtest.h>

namespace {

using kvshared::TraceText;

std::string narrow(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string text = TraceText::format(format, arguments);
    va_end(arguments);
    return text;
}

std::u16string wide(const char16_t* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::u16string text = TraceText::format(format, arguments);
    va_end(arguments);
    return text;
}

TEST(TraceText, ALongTextIsCutTo511Characters)
{
    const std::string line(600, 'x');
    EXPECT_EQ(narrow("%s", line.c_str()), std::string(511, 'x'));
    const std::u16string wideLine(600, u'y');
    EXPECT_EQ(wide(u"%s", wideLine.c_str()), std::u16string(511, u'y'));
}

TEST(TraceText, TheWideCutKeepsASurrogatePairWhole)
{
    // The emoji takes two UTF-16 units, so the line has 512. A cut at 511 would leave the first
    // half of the pair, so the result ends after 510.
    const std::u16string line = std::u16string(510, u'a') + u"\U0001F600";
    EXPECT_EQ(wide(u"%s", line.c_str()), std::u16string(510, u'a'));
}

TEST(TraceText, OutsideTextAsAnArgumentIsNotInterpreted)
{
    // The "%s" and "%n" inside the arguments must come out unchanged: only the format itself is
    // searched for conversions.
    EXPECT_EQ(narrow("Load(%s): %s", "C:\\100%sure.prg", "failed"), "Load(C:\\100%sure.prg): failed");
    EXPECT_EQ(wide(u"Load(%s): %s", u"C:\\100%n.prg", u"failed"), u"Load(C:\\100%n.prg): failed");
    EXPECT_EQ(narrow("100%%"), "100%");
    EXPECT_EQ(narrow(""), "");
}

TEST(TraceText, TheWideFormatKnowsThePrintfConversions)
{
    EXPECT_EQ(wide(u"%d|%5d|%-4d|%ld|%lld", -3, 42, 7, 123456789L, 1234567890123LL), u"-3|   42|7   |123456789|1234567890123");
    EXPECT_EQ(wide(u"%u|%x|%X|%08x", 3000000000u, 255u, 255u, 0xBEEFu), u"3000000000|ff|FF|0000beef");
    EXPECT_EQ(wide(u"%G|%.2f|%lf|%e", 1e-5, 3.14159, 2.5, 12345.678), u"1E-05|3.14|2.500000|1.234568e+04");
    EXPECT_EQ(wide(u"%c%c|%.3s|%6s|%-6s|", u'A', u'ß', u"abcdef", u"ab", u"ab"), u"Aß|abc|    ab|ab    |");
    // Each "*" takes an int before its value: width 4 for 9, then precision 2 for "xyz".
    EXPECT_EQ(wide(u"%*d|%.*s", 4, 9, 2, u"xyz"), u"   9|xy");
    EXPECT_EQ(wide(u"%s", static_cast<const char16_t*>(nullptr)), u"(null)");
}

TEST(TraceText, TheModuleIsNamedByItsFileName)
{
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"C:\\Robot\\TorvoLomar.dll", "TorvoLomar.dll"},
        {"/opt/kelvane/bin/libTorvoLomar.so", "libTorvoLomar.so"},
        {"Kelvane", "Kelvane"},
        {"", ""},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(kvshared::ExtractFileName(path), name) << path;
}

TEST(TraceMessage, WithoutATraceServerTheLineIsDroppedSilently)
{
    testing_support::TemporaryRegistryStore store;
    // Both streams are captured before the first call, so output of either the narrow typed form
    // or the wide untyped one would fail the test.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    kvshared::TraceMessage(2, "CTest::Run(%s): %s", "x", "nothing registered");
    kvshared::TraceMessage(u"%s", u"nothing registered");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

} // namespace
