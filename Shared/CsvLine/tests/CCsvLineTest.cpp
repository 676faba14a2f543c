// The CSV line codec, the same table of lines run through both builds.

#include "Shared/CsvLine/CCsvLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace csvlinetest {

namespace {

// A line and the fields it must split into; the length of the list is also the expected field
// count.
struct LineCase {
    const char* line;
    std::vector<std::string> fields;
};

// An empty line still has one field, and a trailing comma adds an empty one. Six quotes are an
// outer pair around two doubled quotes, so the field is two quotes. In the lines with a single
// unclosed quote the comma after it does not split, and the text comes back with its quote. A
// doubled quote shrinks to one even in a field without outer quotes.
const LineCase lines[] = {
    {"", {""}},
    {"x", {"x"}},
    {"a,,b", {"a", "", "b"}},
    {",b", {"", "b"}},
    {"a,", {"a", ""}},
    {"\"x,y\",z", {"x,y", "z"}},
    {"\"a\"\"b\",c", {"a\"b", "c"}},
    {"\"\"\"\"\"\"", {"\"\""}},
    {"ab\"c,d", {"ab\"c,d"}},
    {"\"abc,d", {"\"abc,d"}},
    {"a\"\"b", {"a\"b"}},
    {"\"", {"\""}},
    {" a , b ", {" a ", " b "}},
};

// One replacement and the whole line expected after it; for a refused one the result repeats the
// line, which must stay untouched.
struct ReplaceCase {
    const char* line;
    int field;
    const char* text;
    bool replaced;
    const char* result;
};

// A text is quoted only for a comma or a quote in it: 1,2 gets outer quotes, the quotes around hi
// are doubled as well, and the blanks around a go in bare. Putting q in place of the quoted x,y
// drops the old quotes. Index 2 in a line of two fields and index -1 are refused.
const ReplaceCase replacements[] = {
    {"a,b", 2, "x", false, "a,b"},
    {"a,b", 1, "", true, "a,"},
    {"\"x,y\",z", 0, "q", true, "q,z"},
    {"a,b,c", 1, "1,2", true, "a,\"1,2\",c"},
    {"a,b", 0, "say \"hi\"", true, "\"say \"\"hi\"\"\",b"},
    {"a,b", 0, " a ", true, " a ,b"},
    {"a,b", -1, "x", false, "a,b"},
};

template <typename Char>
std::basic_string<Char> build(const std::string& ascii)
{
    // Each char is widened on its own without decoding, so the case tables must stay ASCII to mean
    // the same text in both builds.
    return std::basic_string<Char>(ascii.begin(), ascii.end());
}

template <typename Char>
std::string ascii(const std::basic_string<Char>& text)
{
    return std::string(text.begin(), text.end());
}

template <typename Char>
void runLineTable()
{
    // One codec serves all cases, so anything left over from an earlier line would show in a later
    // one.
    csvline::CCsvLine<Char> codec;
    for (const LineCase& test : lines) {
        SCOPED_TRACE(test.line);
        codec.SetLine(build<Char>(test.line));
        // A wrong count ends this function, since the field indexes below rely on it.
        ASSERT_EQ(codec.CountFields(), static_cast<std::int32_t>(test.fields.size()));
        for (std::size_t index = 0; index < test.fields.size(); ++index)
            EXPECT_EQ(ascii(codec.GetField(static_cast<std::int32_t>(index))), test.fields[index]) << index;
        // The index just past the last field answers with an empty text rather than a failure.
        EXPECT_EQ(ascii(codec.GetField(static_cast<std::int32_t>(test.fields.size()))), "");
    }
}

template <typename Char>
void runReplaceTable()
{
    csvline::CCsvLine<Char> codec;
    for (const ReplaceCase& test : replacements) {
        SCOPED_TRACE(std::string(test.line) + " <- " + test.text);
        codec.SetLine(build<Char>(test.line));
        // Counted before the replacement, to show that a new text with a comma, such as 1,2, adds
        // no field.
        const std::int32_t fields = codec.CountFields();
        EXPECT_EQ(codec.ReplaceField(test.field, build<Char>(test.text)), test.replaced);
        EXPECT_EQ(ascii(codec.GetLine()), test.result);
        if (test.replaced) {
            EXPECT_EQ(ascii(codec.GetField(test.field)), test.text);
            EXPECT_EQ(codec.CountFields(), fields);
        }
    }
}

// Every text without a line break comes back from its field unchanged.
template <typename Char>
void runRoundTrips()
{
    csvline::CCsvLine<Char> codec;
    for (const char* text : {"", "\"", "\"\"", "x\"", "\"x", ",", "\",\"", "a\"\"b", " \" , \" ", "plain"}) {
        SCOPED_TRACE(text);
        codec.SetLine(build<Char>("1,2,3"));
        // The middle field is the one replaced, so a quote or comma that leaked out of it would
        // change the count or the 3 behind it.
        ASSERT_TRUE(codec.ReplaceField(1, build<Char>(text)));
        EXPECT_EQ(ascii(codec.GetField(1)), text);
        EXPECT_EQ(codec.CountFields(), 3);
        EXPECT_EQ(ascii(codec.GetField(2)), "3");
    }
}

} // namespace

TEST(CsvLineCodec, FieldsOfLinesInBothBuilds)
{
    runLineTable<char16_t>();
    runLineTable<char>();
}

TEST(CsvLineCodec, ReplacedFieldsInBothBuilds)
{
    runReplaceTable<char16_t>();
    runReplaceTable<char>();
}

TEST(CsvLineCodec, TextsComeBackFromTheirFieldsInBothBuilds)
{
    runRoundTrips<char16_t>();
    runRoundTrips<char>();
}

TEST(CsvLineCodec, QuoteAndUnquote)
{
    const csvline::CCsvLine<char> codec;
    EXPECT_EQ(codec.Quote(" a "), " a ");
    EXPECT_EQ(codec.Quote("a\"b"), "\"a\"\"b\"");
    // Empty text stays empty and does not become a pair of quotes.
    EXPECT_EQ(codec.Quote(""), "");
    // Of four quotes the outer pair goes and the inner two make one; of eight, six remain inside
    // and make three.
    EXPECT_EQ(codec.Unquote("\"\"\"\""), "\"");
    EXPECT_EQ(codec.Unquote("\"\"\"\"\"\"\"\""), "\"\"\"");
    const csvline::CCsvLine<char16_t> wide;
    EXPECT_EQ(wide.Quote(u"\u00e9,\u20ac"), u"\"\u00e9,\u20ac\"");
    // Bytes of the ANSI code page above 0x7F are plain characters.
    EXPECT_EQ(codec.Quote("\xE9\x80"), "\xE9\x80");
}

} // namespace csvlinetest
