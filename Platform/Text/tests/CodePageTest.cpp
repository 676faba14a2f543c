/*
 * Checks the code page conversions on all 256 byte values, on chosen table entries, and on text
 * that the target encoding cannot hold or that is malformed.
 */
#include "Platform/Text/CodePage.h"

#include <gtest/gtest.h>

using platform::CodePage;

TEST(CodePage, EveryByteSurvivesTheRoundTripThroughUtf16AndUtf8)
{
    std::string allBytes;
    // The loop includes byte 0, so the conversions must go by length and not stop at a null.
    for (int byte = 0; byte < 256; ++byte)
        allBytes += static_cast<char>(byte);

    EXPECT_EQ(CodePage::utf16ToAnsi(CodePage::ansiToUtf16(allBytes)), allBytes);
    EXPECT_EQ(CodePage::utf8ToAnsi(CodePage::ansiToUtf8(allBytes)), allBytes);
}

TEST(CodePage, MapsTheWindowsRangeAndKeepsUndefinedBytes)
{
    const struct {
        unsigned char byte;
        char16_t unit;
    } cases[] = {{0x80, u'\u20AC'}, {0x8A, u'\u0160'}, {0x9F, u'\u0178'}, {0x81, u'\u0081'},
                 {0x9D, u'\u009D'}, {0xE4, u'\u00E4'}, {0x41, u'A'},      {0x00, u'\0'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.byte));
        EXPECT_EQ(CodePage::byteToUtf16(c.byte), c.unit);
        // Without the cast, a byte from 0x80 up could compare as a negative char.
        EXPECT_EQ(static_cast<unsigned char>(CodePage::utf16ToByte(c.unit)), c.byte);
    }
}

TEST(CodePage, TextOutsideTheCodePageBecomesQuestionMarks)
{
    // U+1F600 is two UTF-16 units but must give one '?', as the single unit of U+4E2D does.
    EXPECT_EQ(CodePage::utf8ToAnsi("a\u4E2Db\U0001F600c"), "a?b?c");
}

TEST(CodePage, Utf8AndUtf16ConvertWithSurrogatesAndReplaceMalformedInput)
{
    const std::u16string text = u"Gr\u00FC\u00DFe \U0001F600";
    EXPECT_EQ(CodePage::utf8ToUtf16(CodePage::utf16ToUtf8(text)), text);
    EXPECT_EQ(CodePage::utf8ToUtf16("a\xC3"), u"a\uFFFD");
    // An overlong '/': the lead byte is rejected alone, then the leftover continuation byte, hence
    // two replacements.
    EXPECT_EQ(CodePage::utf8ToUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");
    EXPECT_EQ(CodePage::utf16ToUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}
