/*
 * Checks that a property bag on a registry key stores values as text, converts them to the kind
 * the caller's VARIANT holds, and leaves that VARIANT alone when a read fails. Each test gets its
 * own fixture, with a temporary store and a bag created on bagKey.
 */
#include "Platform/Com/RegistryPropertyBag.h"

#include "Platform/Com/RegistryText.h"
#include "Platform/Testing/TemporaryRegistryStore.h"

#include <gtest/gtest.h>

namespace {

const std::u16string bagKey = u"Software\\Host\\Control";

class RegistryPropertyBagTest : public testing::Test {
protected:
    RegistryPropertyBagTest()
    {
        // EXPECT rather than ASSERT, because ASSERT returns from the function and a constructor
        // does not allow that.
        EXPECT_EQ(com::ComObject<com::RegistryPropertyBag>::create(bag, HKEY_CURRENT_USER, bagKey), S_OK);
    }

    // Declared before the bag, so the store is set up first and outlives it.
    testing_support::TemporaryRegistryStore store;
    com::ComPtr<com::ComObject<com::RegistryPropertyBag>> bag;
};

TEST_F(RegistryPropertyBagTest, ValuesAreKeptAsTextAndReadBackInTheKindAsked)
{
    ASSERT_EQ(bag->Write(u"strHeadings", VARIANT(u"A|B")), S_OK);
    ASSERT_EQ(bag->Write(u"_Version", VARIANT(LONG{65536})), S_OK);
    EXPECT_EQ(com::RegistryText::read(HKEY_CURRENT_USER, bagKey, u"_Version"), u"65536");

    // An empty VARIANT asks for no kind and gets the stored text; one that holds a LONG asks for a
    // LONG. The name is written as "_Version" and read as "_version", so case does not matter.
    VARIANT anyKind;
    ASSERT_EQ(bag->Read(u"strHeadings", &anyKind), S_OK);
    EXPECT_EQ(anyKind, VARIANT(u"A|B"));
    VARIANT number = VARIANT(LONG{0});
    ASSERT_EQ(bag->Read(u"_version", &number), S_OK);
    EXPECT_EQ(number, VARIANT(LONG{65536}));

    // The 7 is there to show that a failed conversion does not overwrite it.
    VARIANT notANumber = VARIANT(LONG{7});
    EXPECT_TRUE(FAILED(bag->Read(u"strHeadings", &notANumber)));
    EXPECT_EQ(notANumber, VARIANT(LONG{7}));
}

TEST_F(RegistryPropertyBagTest, AMissingValueIsAnInvalidArgumentAndNullPointersAreRefused)
{
    VARIANT value = VARIANT(u"kept");
    EXPECT_EQ(bag->Read(u"missing", &value), E_INVALIDARG);
    EXPECT_EQ(value, VARIANT(u"kept"));
    EXPECT_EQ(bag->Read(nullptr, &value), E_POINTER);
    EXPECT_EQ(bag->Read(u"missing", nullptr), E_POINTER);
    EXPECT_EQ(bag->Write(nullptr, VARIANT(u"x")), E_POINTER);
}

} // namespace
