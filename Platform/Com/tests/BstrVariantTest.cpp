#include "Platform/Com/BstrPath.h"
#include "Platform/Com/Variant.h"

#include <gtest/gtest.h>

namespace {

TEST(Bstr, NullAndEmptyStayApart)
{
    const BSTR null;
    const BSTR empty(u"");
    EXPECT_TRUE(null.IsNull());
    EXPECT_FALSE(empty.IsNull());
    EXPECT_NE(null, empty);
    EXPECT_EQ(null.Length(), 0u);
    EXPECT_EQ(empty.Length(), 0u);
    EXPECT_STREQ(reinterpret_cast<const char*>(null.c_str()), "");

    BSTR copied = empty;
    BSTR moved = std::move(copied);
    EXPECT_FALSE(moved.IsNull());
    EXPECT_TRUE(BSTR(static_cast<const char16_t*>(nullptr)).IsNull());
    EXPECT_TRUE(VARIANT(BSTR()).bstrVal().IsNull());
    EXPECT_FALSE(VARIANT(BSTR(u"")).bstrVal().IsNull());

    BSTR appended;
    appended.Append(u"");
    EXPECT_FALSE(appended.IsNull());
}

TEST(Bstr, AnsiTextSurvivesEveryByte)
{
    std::string allBytes;
    for (int byte = 1; byte < 256; ++byte)
        allBytes += static_cast<char>(byte);
    EXPECT_EQ(BSTR::fromAnsi(allBytes).toAnsi(), allBytes);
    EXPECT_EQ(BSTR::fromUtf8("Grüße").view(), u"Grüße");
}

TEST(BstrPath, APathCrossesAsTheFileSystemNamesIt)
{
    for (const std::filesystem::path path : {"/home/ana/Übung/DOOR.PRG", "/srv/Lackierstraße/", "relative.prg", ""}) {
        SCOPED_TRACE(path.string());
        EXPECT_EQ(com::toPath(com::fromPath(path)), path);
    }
    EXPECT_EQ(com::fromPath("/home/ana/Übung").view(), u"/home/ana/Übung");
    // The fault a path read as ANSI text brought: the folder's two bytes became two other letters.
    EXPECT_NE(com::toPath(BSTR::fromAnsi("/home/ana/Übung")), std::filesystem::path("/home/ana/Übung"));
}

// A folder's name need not be UTF-8: each byte that is no part of a UTF-8 character crosses on its own and comes
// back as it was, beside a name that holds U+FFFD itself and characters outside the basic plane.
TEST(BstrPath, APathThatIsNotUtf8CrossesByteForByte)
{
    const std::string paths[] = {
        "/plant/S1/R\xff/Controller/XX.PRG",
        "/plant/\xc3(\x80\xed\xa0\x80\xf4\x90\x80\x80\xc0\xaf/",
        "/plant/\xf0\x9f\x8e\xa8\xff\xf0\x9f\x8e",
        "\xe2\x82",
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const BSTR crossed = com::fromPath(path);
        EXPECT_EQ(com::toPath(crossed).native(), path);
        EXPECT_NE(crossed, BSTR::fromUtf8(path));
    }
    // Two bytes of another folder's name never cross as the same text.
    EXPECT_NE(com::fromPath("/plant/R\xff"), com::fromPath("/plant/R\xfe"));
    EXPECT_EQ(com::fromPath("/plant/R\xef\xbf\xbd").view(), u"/plant/R\uFFFD");
    EXPECT_EQ(com::toPath(com::fromPath("/plant/R\xef\xbf\xbd")).native(), "/plant/R\xef\xbf\xbd");
}

TEST(Variant, KeepsTheKindItWasGiven)
{
    EXPECT_EQ(VARIANT().vt(), VT_EMPTY);
    EXPECT_EQ(VARIANT(LONG{5}).vt(), VT_I4);
    EXPECT_EQ(VARIANT(2.5).vt(), VT_R8);
    EXPECT_EQ(VARIANT(true).boolVal(), VARIANT_TRUE);
    EXPECT_EQ(VARIANT(u"x").vt(), VT_BSTR);
    EXPECT_EQ(VARIANT::fromInt(7).vt(), VT_INT);
    EXPECT_EQ(VARIANT::fromI2(-2).iVal(), -2);
    // A server's 1 is not turned into VARIANT_TRUE on the way.
    const VARIANT rawTrue = VARIANT::fromBool(1);
    VARIANT copy = rawTrue;
    EXPECT_EQ(copy.vt(), VT_BOOL);
    EXPECT_EQ(copy.boolVal(), 1);
}

struct Conversion {
    VARIANT from;
    VARTYPE to;
    HRESULT result;
    VARIANT expected;
};

TEST(Variant, ChangesTypeAsTheOriginalPlatformDoes)
{
    const Conversion conversions[] = {
        {VARIANT(u"12"), VT_I4, S_OK, VARIANT(LONG{12})},
        {VARIANT(u" -3 "), VT_I4, S_OK, VARIANT(LONG{-3})},
        {VARIANT(u"2.5"), VT_R8, S_OK, VARIANT(2.5)},
        {VARIANT(u"abc"), VT_I4, DISP_E_TYPEMISMATCH, VARIANT()},
        {VARIANT(u"12abc"), VT_I4, DISP_E_TYPEMISMATCH, VARIANT()},
        {VARIANT(u"nan"), VT_R8, DISP_E_TYPEMISMATCH, VARIANT()},
        {VARIANT(u"1,5"), VT_R8, DISP_E_TYPEMISMATCH, VARIANT()},
        {VARIANT(u"True"), VT_BOOL, S_OK, VARIANT::fromBool(VARIANT_TRUE)},
        {VARIANT(LONG{70000}), VT_I2, DISP_E_OVERFLOW, VARIANT()},
        {VARIANT(2.5), VT_I4, S_OK, VARIANT(LONG{2})},
        {VARIANT(3.5), VT_I4, S_OK, VARIANT(LONG{4})},
        {VARIANT(LONG{2}), VT_BOOL, S_OK, VARIANT::fromBool(VARIANT_TRUE)},
        {VARIANT::fromBool(VARIANT_TRUE), VT_I4, S_OK, VARIANT(LONG{-1})},
        {VARIANT(0.1), VT_BSTR, S_OK, VARIANT(u"0.1")},
        {VARIANT(1e20), VT_BSTR, S_OK, VARIANT(u"1E+20")},
        {VARIANT(LONG{-42}), VT_BSTR, S_OK, VARIANT(u"-42")},
        {VARIANT(), VT_BSTR, S_OK, VARIANT(u"")},
        {VARIANT(), VT_I4, S_OK, VARIANT(LONG{0})},
        {VARIANT::null(), VT_I4, DISP_E_TYPEMISMATCH, VARIANT()},
        {VARIANT(LONG{1}), VT_DISPATCH, DISP_E_TYPEMISMATCH, VARIANT()},
        {VARIANT(LONG{-1}), VT_UI4, DISP_E_OVERFLOW, VARIANT()},
    };
    for (const Conversion& conversion : conversions) {
        VARIANT value = conversion.from;
        EXPECT_EQ(value.ChangeType(conversion.to), conversion.result)
            << conversion.from.vt() << " -> " << conversion.to;
        if (SUCCEEDED(conversion.result))
            EXPECT_TRUE(value == conversion.expected) << conversion.from.vt() << " -> " << conversion.to;
        else
            EXPECT_TRUE(value == conversion.from) << "a failed conversion leaves the value alone";
    }
}

TEST(Variant, ReadsThroughAReference)
{
    BSTR text(u"7");
    VARIANT converted;
    EXPECT_EQ(VARIANT::byRef(&text).ChangeTypeTo(VT_I4, converted), S_OK);
    EXPECT_EQ(converted.lVal(), 7);
    VARIANT inner(LONG{3});
    EXPECT_EQ(VARIANT::byRef(&inner).ChangeTypeTo(VT_VARIANT, converted), S_OK);
    EXPECT_TRUE(converted == inner);
}

} // namespace
