/*
 * Checks the escaped form of names against a table of plain, control, direction-mark and malformed
 * UTF-8 inputs, and then a name with an embedded null.
 */
#include "Platform/Text/VisibleText.h"

#include <gtest/gtest.h>

namespace {

using platform::VisibleText;

TEST(VisibleText, ControlCharactersDirectionMarksAndBytesOfNoCharacterAreShownByTheirCodesAndTheRestAsItIs)
{
    // Literals are split after some hex escapes because a following hex digit, such as the 'e' in
    // "Stra\xC3\x9F" "e", would be read as part of the escape. In "cut \xE2\x80" the lead byte
    // calls for three bytes and only two remain, so both are shown by code.
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {
        {"Line 1", "Line 1"},
        {"Stra\xC3\x9F" "e \xE2\x82\xAC \\ 1", "Stra\xC3\x9F" "e \xE2\x82\xAC \\ 1"},
        {"Line\n1\r", "Line\\x0A1\\x0D"},
        {"\x1B[2JRobot", "\\x1B[2JRobot"},
        {"tab\there\x7F", "tab\\x09here\\x7F"},
        {"abc\xE2\x80\xAE" "fdp.exe", "abc\\u202Efdp.exe"},
        {"\xE2\x80\x8F" "R\xE2\x81\xA6" "1\xE2\x81\xA9", "\\u200FR\\u20661\\u2069"},
        {"C1 \xC2\x9B" "31m", "C1 \\u009B31m"},
        {"cut \xE2\x80", "cut \\xE2\\x80"},
        {"R\xFF/R\xC3(\xE9t\xC3\xA9", "R\\xFF/R\\xC3(\\xE9t\xC3\xA9"},
        {"\xC0\x80 \xED\xA0\x80 \xF4\x90\x80\x80 \xF0\x9F\x99\x82",
         "\\xC0\\x80 \\xED\\xA0\\x80 \\xF4\\x90\\x80\\x80 \xF0\x9F\x99\x82"},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(VisibleText::of(entry.name), entry.shown) << entry.name;
    // The explicit length keeps the null and the 'b' after it, which a plain C string would lose.
    EXPECT_EQ(VisibleText::of(std::string_view("a\0b", 3)), "a\\x00b");
}

} // namespace
