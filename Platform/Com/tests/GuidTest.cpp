#include "Platform/Com/Guid.h"

#include <gtest/gtest.h>

namespace {

constexpr GUID sample = com::guid("729E38AE-69DE-4651-843D-6E926B878DBB");

TEST(Guid, ParsesAndWritesTheBracedUpperCaseForm)
{
    EXPECT_EQ(sample.Data1, 0x729E38AEu);
    EXPECT_EQ(sample.Data2, 0x69DE);
    EXPECT_EQ(sample.Data3, 0x4651);
    EXPECT_EQ(sample.Data4[0], 0x84);
    EXPECT_EQ(sample.Data4[7], 0xBB);
    EXPECT_EQ(com::GuidText::format(sample), u"{729E38AE-69DE-4651-843D-6E926B878DBB}");
    EXPECT_EQ(com::GuidText::parse(std::u16string_view(u"{729e38ae-69de-4651-843d-6e926b878dbb}")), sample);
}

TEST(Guid, RejectsTextThatIsNoIdentifier)
{
    const char16_t* const badTexts[] = {
        u"", u"{}", u"729E38AE-69DE-4651-843D-6E926B878DB", u"{729E38AE-69DE-4651-843D-6E926B878DBB",
        u"729E38AE_69DE-4651-843D-6E926B878DBB", u"{729E38AE-69DE-4651-843D-6E926B878DBG}", u"TorvoLomar.Program",
    };
    for (const char16_t* text : badTexts) {
        IID iid;
        EXPECT_EQ(IIDFromString(text, &iid), E_INVALIDARG) << com::GuidText::formatUtf8(iid);
    }
}

TEST(Guid, StringFromGuid2NeedsRoomForTheNull)
{
    char16_t buffer[39];
    EXPECT_EQ(StringFromGUID2(sample, buffer, 38), 0);
    EXPECT_EQ(StringFromGUID2(sample, buffer, 39), 39);
    EXPECT_EQ(std::u16string(buffer), u"{729E38AE-69DE-4651-843D-6E926B878DBB}");
}

} // namespace
