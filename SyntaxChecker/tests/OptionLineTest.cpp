/*
 * Runs option lines through the parser, printer and default handling by way of tables whose fields
 * point at plain variables. A table first gets its defaults, then a line is translated, and the
 * outcome is read from the variables themselves, so they must outlive the table. The printing
 * tests go the other way, from variables back to text. The remaining tests cover comparison with
 * defaults, type limits, line continuation and the largest table accepted.
 */
#include "SyntaxChecker/cli.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace vq7 {
namespace {

// Counts the terminating zero: abcdefg just fits, while abcdefgh is refused with CLI_ERR_LENGTH.
constexpr int kNameRoom = 8;

// Options x (two 32-bit numbers), xy (one), name (a text of at most 7 characters), flag and letter.
class OptionTable {
public:
    OptionTable()
    {
        // The member initialisers have run by now, so fields already holds the addresses the
        // defaults are written to. A copied table would still point into the original.
        EXPECT_EQ(cli_default_set_safe(fields, 5), 0);
    }
    int32_t x[2] = {};
    int32_t xy = 0;
    char name[kNameRoom] = {};
    int32_t flag = 0;
    char letter = 0;
    // The order matters: the printing test passes only the first 3 or 4 entries and picks
    // fields[2] for name. Having both x and xy shows that a name is matched whole, not by its
    // first letter.
    CLI_FIELD_SAFE fields[5] = {{"x", CLI_TYPE_LONG, x, 2, "0", 0},
                                {"xy", CLI_TYPE_LONG, &xy, 1, "0", 0},
                                {"name", CLI_TYPE_STRING, name, 1, "none", kNameRoom},
                                {"flag", CLI_TYPE_BOOL, &flag, 1, "FALSE", 0},
                                {"letter", CLI_TYPE_CHAR, &letter, 1, "q", 0}};
};

TEST(OptionLine, ALineSetsTheOptionsItNamesOrStopsWhereItFails)
{
    // A comma joins values, so "-x 3,0x10" fills both numbers with 3 and 16, whereas in "-x 3 4"
    // the 4 is taken for an option name and fails. A leading 0 means octal (010 gives 8), a
    // doubled quote inside quotes stands for one quote, and text before the first dash is skipped.
    const struct {
        const char* line;
        int status;
        // Index from 0 into the line. A stray character is reported where it stands (the + of "-x
        // 1 + 2" is at 5), a bad value at its option's name, which is 1 in these lines.
        int errorPosition; // of a failure
        int32_t x0, x1, xy;
        const char* name;
        int32_t flag;
        char letter;
    } cases[] = {
        {"-xy 5", 0, -1, 0, 0, 5, "none", 0, 'q'},
        {"-x 3 4", CLI_ERR_NAME, 5, 3, 0, 0, "none", 0, 'q'},
        {"  # -x 7", 0, -1, 0, 0, 0, "none", 0, 'q'},
        {"no dash at all", 0, -1, 0, 0, 0, "none", 0, 'q'},
        {"-x 3,0x10 -name \"a\"\"b\"", 0, -1, 3, 16, 0, "a\"b", 0, 'q'},
        {"ignored -x 010, 2 -flag -letter z", 0, -1, 8, 2, 0, "none", 1, 'z'},
        {"-flag-xy 4", 0, -1, 0, 0, 4, "none", 1, 'q'},
        {"-q 1", CLI_ERR_NAME, 1, 0, 0, 0, "none", 0, 'q'},
        {"-x 1 \\  \r\n", 0, -1, 1, 0, 0, "none", 0, 'q'},
        {"-x 1 \\ y", CLI_ERR_CHARACTER, 7, 1, 0, 0, "none", 0, 'q'},
        {"-x 1 + 2", CLI_ERR_CHARACTER, 5, 1, 0, 0, "none", 0, 'q'},
        {"-name \"abc", CLI_ERR_CHARACTER, 1, 0, 0, 0, "none", 0, 'q'},
        {"-name abcdefg", 0, -1, 0, 0, 0, "abcdefg", 0, 'q'},
        {"-name abcdefgh", CLI_ERR_LENGTH, 1, 0, 0, 0, "none", 0, 'q'},
        {"-name \"abcdefgh\"", CLI_ERR_LENGTH, 1, 0, 0, 0, "none", 0, 'q'},
        {"-xy 2147483648", CLI_ERR_LENGTH, 1, 0, 0, 0, "none", 0, 'q'},
        {"-xy -2147483648", 0, -1, 0, 0, INT32_MIN, "none", 0, 'q'},
    };
    for (const auto& c : cases) {
        OptionTable table;
        int errorPosition = -1;
        EXPECT_EQ(cli_translate_string_safe(c.line, table.fields, 5, &errorPosition), c.status) << c.line;
        if (c.status != 0) {
            EXPECT_EQ(errorPosition, c.errorPosition) << c.line;
        }
        // Values are compared after failures too: options before the error stay set, as x[0] is 3
        // after "-x 3 4", while a refused value leaves the default.
        EXPECT_EQ(table.x[0], c.x0) << c.line;
        EXPECT_EQ(table.x[1], c.x1) << c.line;
        EXPECT_EQ(table.xy, c.xy) << c.line;
        EXPECT_STREQ(table.name, c.name) << c.line;
        EXPECT_EQ(table.flag, c.flag) << c.line;
        EXPECT_EQ(table.letter, c.letter) << c.line;
    }
}

TEST(OptionLine, AMandatoryOptionIsReportedUntilALineGivesIt)
{
    int32_t level = 7;
    int32_t speed = 0;
    // A null default text is what makes level mandatory; speed has one and may be left out.
    CLI_FIELD fields[] = {{"speed", CLI_TYPE_LONG, &speed, 1, "4"}, {"level", CLI_TYPE_LONG, &level, 1, nullptr}};
    ASSERT_EQ(cli_default_set(fields, 2), 0);
    CLI_FIELD* cursor = fields;
    EXPECT_EQ(cli_mandatory_check(&cursor, 2), CLI_ERR_MANDATORY);
    EXPECT_EQ(cursor, &fields[1]);
    int errorPosition = 0;
    // A failing line keeps the mark even after giving the option.
    EXPECT_EQ(cli_translate_string("-level 3 -bad", fields, 2, &errorPosition), CLI_ERR_NAME);
    cursor = fields;
    EXPECT_EQ(cli_mandatory_check(&cursor, 2), CLI_ERR_MANDATORY);
    EXPECT_EQ(cli_translate_string("-level", fields, 2, &errorPosition), CLI_ERR_MANDATORY);
    EXPECT_EQ(cli_translate_string("-level 5", fields, 2, &errorPosition), 0);
    // The check moves the cursor to the first option still missing, or past the end if there is
    // none, so it is set back to the start before each call.
    cursor = fields;
    EXPECT_EQ(cli_mandatory_check(&cursor, 2), 0);
    EXPECT_EQ(cursor, fields + 2);
    EXPECT_EQ(level, 5);
    EXPECT_EQ(speed, 4);
}

TEST(OptionLine, PrintingWritesOptionsBackAsALine)
{
    OptionTable table;
    ASSERT_EQ(cli_translate_string_safe("-x 3,0x10 -name \"a\"\"b\"", table.fields, 3, nullptr), 0);
    char buffer[80];
    int start = 0;
    // The last argument 0 prints options at their default as well. start goes in as the index of
    // the first entry to print and comes back as the next one, or as CLI_SPRINT_DONE.
    ASSERT_EQ(cli_sprint_safe(table.fields, 3, buffer, &start, 80, 0), 0);
    EXPECT_STREQ(buffer, "      -x 3,16 -xy 0 -name \"a\"\"b\"\n");
    EXPECT_EQ(start, CLI_SPRINT_DONE);

    table.flag = 1;
    start = 0;
    // With 1 as the last argument, options at their default are left out: xy is 0 and letter is q,
    // so neither appears.
    ASSERT_EQ(cli_sprint_safe(table.fields, 5, buffer, &start, 80, 1), 0);
    EXPECT_STREQ(buffer, "      -x 3,16 -name \"a\"\"b\" -flag \n");
    table.flag = 0;
    start = 3;
    ASSERT_EQ(cli_sprint_safe(table.fields, 4, buffer, &start, 80, 0), 0);
    // Starting at entry 3 of 4 leaves only flag, and a false flag prints nothing, so just the
    // indent of 5 remains. The sixth space seen above belongs to the entry itself.
    EXPECT_STREQ(buffer, "     \n");

    // Entries that do not fit go to the next line behind a continuation mark.
    std::vector<int32_t> values(20, 123456);
    std::vector<std::string> names;
    std::vector<CLI_FIELD> many;
    for (int i = 0; i < 20; ++i)
        names.push_back("option" + std::to_string(i));
    // A second loop, because names must have stopped growing before c_str() is taken: a
    // reallocation would leave earlier pointers dangling.
    for (int i = 0; i < 20; ++i)
        many.push_back({names[i].c_str(), CLI_TYPE_LONG, &values[i], 1, "0"});
    start = 0;
    ASSERT_EQ(cli_sprint(many.data(), 20, buffer, &start, 0), 0);
    EXPECT_EQ(start, 4);
    // Each entry takes 16 characters, so four after the indent make 69, and the mark and line end
    // make 71. A fifth would go beyond 80, so start comes back as 4.
    EXPECT_STREQ(buffer, "      -option0 123456 -option1 123456 -option2 123456 -option3 123456\\\n");

    // The entry is 81 characters long with dash, spaces and value, so no line of 80 can hold it,
    // even alone.
    const std::string longName(72, 'n');
    CLI_FIELD wide = {longName.c_str(), CLI_TYPE_LONG, &values[0], 1, "0"};
    start = 0;
    EXPECT_EQ(cli_sprint(&wide, 1, buffer, &start, 0), CLI_ERR_NARROW);
    start = 1;
    EXPECT_EQ(cli_sprint(&wide, 1, buffer, &start, 0), CLI_ERR_START);

    char narrow[8];
    EXPECT_EQ(cli_sprint_variable(&wide, narrow, sizeof narrow), CLI_ERR_NARROW);
    EXPECT_EQ(cli_sprint_variable_safe(&table.fields[2], buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, " -name \"a\"\"b\"");
}

TEST(OptionLine, ValuesAreComparedWithTheirDefaults)
{
    float ratio = 2.5f;
    int32_t flag = 1;
    char text[8] = "abc";
    const CLI_FIELD fields[] = {{"ratio", CLI_TYPE_FLOAT, &ratio, 1, "2.5"},
                                {"flag", CLI_TYPE_BOOL, &flag, 1, "TRUE"},
                                {"text", CLI_TYPE_STRING, text, 1, "abd"},
                                {"none", CLI_TYPE_LONG, nullptr, 1, "0"}};
    // 2.5 is exact in a float, so the equality is reliable. The last field has no variable to read
    // and counts as not being at its default.
    const int expected[] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cli_is_default_value(&fields[i]), expected[i]) << fields[i].name;
}

TEST(OptionLine, TypeSizesAndTheirLimitsAsText)
{
    // Just enough for the longest text here, the 11 characters of -2147483648 and the terminating
    // zero. The second argument selects the limit: 1 the lower, 2 the upper.
    char buffer[12];
    EXPECT_EQ(cli_strget_minmax_value(CLI_TYPE_LONG, 1, buffer), 11);
    EXPECT_STREQ(buffer, "-2147483648");
    EXPECT_EQ(cli_strget_minmax_value(CLI_TYPE_FLOAT, 2, buffer), 6);
    EXPECT_STREQ(buffer, "3.4E38");
    EXPECT_EQ(cli_strlen_minmax_value(CLI_TYPE_BOOL, 1), 5);
    EXPECT_EQ(cli_strget_minmax_value(8, 1, buffer), CLI_ERR_SIZEOF_TYPE);
    EXPECT_EQ(cli_sizeof(CLI_TYPE_SHORT), 2);
    EXPECT_EQ(cli_sizeof(8), CLI_ERR_SIZEOF_TYPE);

    float number = 0;
    EXPECT_EQ(cli_string_convert("3.14159265", CLI_TYPE_FLOAT, &number), 1);
    // The digits after 3.14159 are expected to be dropped: 3.14159265 lies about 11 float steps
    // away, more than the 4 this comparison allows.
    EXPECT_FLOAT_EQ(number, 3.14159f);
    uint16_t word = 0;
    EXPECT_EQ(cli_string_convert("0xFFFF", CLI_TYPE_USHORT, &word), 1);
    EXPECT_EQ(word, 0xFFFF);
    EXPECT_EQ(cli_string_convert("", CLI_TYPE_LONG, &word), 0);
    EXPECT_EQ(cli_string_convert("1", CLI_TYPE_STRING, &word), 0);

    // A line continues only if nothing but blanks or tabs follows its last backslash; in a # line
    // the backslash does not count.
    const struct {
        const char* line;
        int continues;
    } lines[] = {{"-x 1 \\  ", 1}, {"-x 1 \\a", 0}, {"  # \\", 0}, {"-x 1", 0}, {"-a \\ -b \\\t", 1}};
    for (const auto& l : lines)
        EXPECT_EQ(cli_line_continue(l.line), l.continues) << l.line;
}

TEST(OptionLine, ATableBeyondTheCopyIsRefusedWithoutEndingTheProcess)
{
    std::vector<int32_t> values(CLI_TAB_MAX_RANGE);
    std::vector<CLI_FIELD> fields;
    for (int32_t& value : values)
        fields.push_back({"v", CLI_TYPE_LONG, &value, 1, "1"});
    // The refusal writes the failed condition to stderr, which is how the test knows which check
    // stopped the call. One entry fewer is accepted.
    testing::internal::CaptureStderr();
    EXPECT_LT(cli_default_set(fields.data(), CLI_TAB_MAX_RANGE), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("tabsize < CLI_TAB_MAX_RANGE"), std::string::npos);
    EXPECT_EQ(cli_default_set(fields.data(), CLI_TAB_MAX_RANGE - 1), 0);
    EXPECT_EQ(values[0], 1);
}

} // namespace
} // namespace vq7
