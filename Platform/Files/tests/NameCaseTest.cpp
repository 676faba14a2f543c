/*
 * Compares pairs of names in both orders, so a result that depends on the side a name stands on
 * fails.
 */
#include "Platform/Files/NameCase.h"

#include <gtest/gtest.h>

namespace {

using platform::NameCase;

TEST(NameCase, NamesAreEqualInAnyCaseOfAsciiAndLatin1Letters)
{
    struct Case {
        const char* left;
        const char* right;
        bool equal;
    };
    // ß equals itself but not SS, as letters are compared one for one. [ and {, like @ and the
    // backquote, lie 0x20 apart just as A and a do; they catch folding that flips that bit for
    // characters other than letters.
    const Case cases[] = {
        {"CLSID", "CLSID", true},
        {"clsid", "CLSID", true},
        {"Software\\Kelvane", "SOFTWARE\\kelvane", true},
        {"a_b", "A_B", true},
        {"Grüße", "GRÜSSE", false},
        {"Grüße", "GRÜßE", true},
        {"élan", "Élan", true},
        {"ÿ", "Ÿ", true},
        {"Élan", "elan", false},
        {"abc", "abd", false},
        {"abc", "abcd", false},
        {"", "", true},
        {"", "a", false},
        {"[", "{", false},
        {"@", "`", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameCase::equal(c.left, c.right), c.equal) << c.left << " / " << c.right;
        EXPECT_EQ(NameCase::equal(c.right, c.left), c.equal) << c.right << " / " << c.left;
    }
}

} // namespace
