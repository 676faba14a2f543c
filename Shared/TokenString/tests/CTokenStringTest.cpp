/*
 * Runs each case for 8-bit and 16-bit strings. Taking a token consumes the text, so the
 * expectations in those tests depend on their order, while access by index leaves the other tokens
 * alone.
 */
#include "Shared/TokenString/CTokenString.h"

#include <gtest/gtest.h>

namespace {

using kvshared::CTokenString;

template <typename Char>
class TokenString : public testing::Test {
protected:
    // Widens unit by unit, which is right for ASCII only.
    static std::basic_string<Char> text(const char* ascii)
    {
        const std::string narrow(ascii);
        return std::basic_string<Char>(narrow.begin(), narrow.end());
    }
};

using Widths = testing::Types<char, char16_t>;
TYPED_TEST_SUITE(TokenString, Widths);

TYPED_TEST(TokenString, TokensLoseLeadingBlanksAndKeepTrailingOnes)
{
    // Each call trims what is left before cutting: "a , b ,, c" gives "a " and leaves " b ,, c",
    // whose leading blank goes on the next call.
    CTokenString<TypeParam> tokens(this->text("  a , b ,, c  "), TypeParam(','));
    EXPECT_EQ(tokens.NextToken(), this->text("a "));
    EXPECT_EQ(tokens.NextToken(), this->text("b "));
    EXPECT_EQ(tokens.NextToken(), this->text(""));
    EXPECT_EQ(tokens.NextToken(), this->text("c"));
    EXPECT_TRUE(tokens.GetText().empty());
    EXPECT_EQ(tokens.NextToken(), this->text(""));
}

TYPED_TEST(TokenString, TheBarSeparatesColumnLists)
{
    CTokenString<TypeParam> tokens(TypeParam('|'));
    tokens.Assign(this->text("a|b"));
    EXPECT_EQ(tokens.GetNextToken(), this->text("a"));
    EXPECT_EQ(tokens.GetText(), this->text("b"));
    EXPECT_EQ(tokens.GetNextToken(), this->text("b"));
    EXPECT_TRUE(tokens.GetText().empty());
}

TYPED_TEST(TokenString, IntegersReadAsPercentIWithADefault)
{
    // As with "%i", 0x10 is hexadecimal and gives 16, and 010 is octal and gives 8. The last call
    // finds no text left.
    CTokenString<TypeParam> tokens(this->text(" 12 ,,0x10,x,010"), TypeParam(','));
    EXPECT_EQ(tokens.GetNextInt(-1), 12);
    EXPECT_EQ(tokens.GetNextInt(-1), -1);
    EXPECT_EQ(tokens.GetNextInt(-1), 16);
    EXPECT_EQ(tokens.GetNextInt(-1), -1);
    EXPECT_EQ(tokens.GetNextInt(-1), 8);
    EXPECT_EQ(tokens.GetNextInt(3), 3);
}

TYPED_TEST(TokenString, AddTokenPutsTheSeparatorBetweenTokensOnly)
{
    CTokenString<TypeParam> tokens(TypeParam('|'));
    tokens.AddToken(this->text("Tx"));
    // An empty token still gets its separator, because the text already holds "Tx".
    tokens.AddToken(this->text(""));
    tokens.AddToken(this->text("Ty"));
    EXPECT_EQ(tokens.GetText(), this->text("Tx||Ty"));
}

TYPED_TEST(TokenString, TokensAreReadAndReplacedByTheirIndex)
{
    CTokenString<TypeParam> tokens(this->text("-1,-1, 7 ,,x"), TypeParam(','));
    EXPECT_EQ(tokens.GetIntAt(0, 0), -1);
    EXPECT_EQ(tokens.GetIntAt(2, 0), 7);
    EXPECT_EQ(tokens.GetIntAt(3, 5), 5) << "empty";
    EXPECT_EQ(tokens.GetIntAt(4, 5), 5) << "no number";
    EXPECT_EQ(tokens.GetIntAt(5, 5), 5) << "missing";
    tokens.SetIntAt(1, 42);
    // Token 3 has length 0, so the number is inserted between its commas. Index 9 does not exist
    // and changes nothing.
    tokens.SetIntAt(3, -3);
    tokens.SetIntAt(9, 1);
    EXPECT_EQ(tokens.GetText(), this->text("-1,42, 7 ,-3,x"));
}

} // namespace
