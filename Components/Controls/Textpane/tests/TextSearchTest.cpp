// Searching 8-bit text: letters of the code page fold both ways, words end at any non-word character.

#include "Components/Controls/Textpane/TextSearch.h"

#include <gtest/gtest.h>

namespace {

using textpane::TextSearch;

TEST(TextSearch, FindsWithAndWithoutCaseAndWholeWords)
{
    // Going backward, from limits where a match may end, not where it starts: in "ab ab" the rows
    // expect 3 from 5 but 0 from 4, because the match at 3 would reach to 5.
    const struct {
        // The views carry their length, so the row with a zero byte gives it explicitly; a plain
        // literal would end at that byte.
        std::string_view text, pattern;
        bool matchCase, wholeWord, backward;
        std::size_t from;
        // Position 0 is a real hit, so "no match" needs the empty optional. An empty pattern is
        // expected to find nothing.
        std::optional<std::size_t> found;
    } cases[] = {
        {"\xc4rger \xe4rger", "\xe4RGER", false, false, false, 0, 0},
        {"\xc4rger \xe4rger", "\xe4rger", true, false, false, 0, 6},
        {"p10 p1", "p1", false, true, false, 0, 4},
        {"p1_x p1", "p1", false, true, false, 0, 5},
        {"ab ab", "ab", false, false, true, 5, 3},
        {"ab ab", "ab", false, false, true, 4, 0},
        {"ab", "ab", false, false, true, 0, std::nullopt},
        {"ab", "", false, false, false, 0, std::nullopt},
        {std::string_view("a\0b", 3), std::string_view("\0b", 2), true, false, false, 0, 1},
    };
    for (const auto& testCase : cases) {
        const TextSearch search(testCase.pattern, testCase.matchCase, testCase.wholeWord);
        const auto found = testCase.backward ? search.backward(testCase.text, testCase.from)
                                             : search.forward(testCase.text, testCase.from);
        EXPECT_EQ(found, testCase.found) << testCase.text << " / " << testCase.pattern;
    }
}

} // namespace
