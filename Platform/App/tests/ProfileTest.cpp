/*
 * Runs the application's profile calls against the registry, mostly by writing values through
 * m_app and reading them back the same way. Reads take a fallback, and the tests choose fallbacks
 * that differ from the stored value, so a wrong read cannot pass by chance. The first test needs a
 * registry that does not yet hold the application's key.
 */
#include "Platform/App/tests/AppTestDocument.h"
#include "Platform/Registry/ScopedKey.h"

namespace apptest {
namespace {

class Profile : public AppFixture {};

TEST_F(Profile, AnEmptyProfileGivesTheDefaultsAndReadingCreatesNoKey)
{
    EXPECT_EQ(m_app->GetProfileInt("Settings", "Count", 7), 7u);
    EXPECT_EQ(m_app->GetProfileString("Settings", "Name", "p"), "p");

    // Opening a key never creates it, so ERROR_FILE_NOT_FOUND shows that the two reads above left
    // nothing behind.
    platform::ScopedKey key;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Test\\Framework\\TestApp", 0, KEY_READ, key.put()),
              ERROR_FILE_NOT_FOUND);
}

TEST_F(Profile, ValuesAreReadBackAndASectionIsOneKeyWhateverItsCaseOrTrailingBackslash)
{
    EXPECT_TRUE(m_app->WriteProfileInt("LogFiles", "LogDifferences", 1));
    EXPECT_TRUE(m_app->WriteProfileString("Logfiles\\", "Name", "Grüße"));

    // Each value is read under a spelling other than the one it was written with.
    EXPECT_EQ(m_app->GetProfileInt("logfiles\\", "LogDifferences", 0), 1u);
    EXPECT_EQ(m_app->GetProfileString("LogFiles", "Name"), "Grüße");
    EXPECT_EQ(m_app->GetAppRegistryKeyPath(), "Software\\Test\\Framework\\TestApp");
}

TEST_F(Profile, StringsOfEveryLengthAroundTheFirstReadAreReadWhole)
{
    // With a terminating null, 127 characters fill 128 bytes, while 128 and 129 characters need
    // one and two bytes more.
    for (const std::size_t length : {127u, 128u, 129u, 5000u}) {
        const std::string text(length, 'x');
        EXPECT_TRUE(m_app->WriteProfileString("Settings", "Path", text));
        EXPECT_EQ(m_app->GetProfileString("Settings", "Path"), text);
    }
}

TEST_F(Profile, AValueOfAnotherTypeReadsAsTheDefault)
{
    m_app->WriteProfileString("Settings", "Count", "12");
    m_app->WriteProfileInt("Settings", "Name", 12);

    EXPECT_EQ(m_app->GetProfileInt("Settings", "Count", 3), 3u);
    EXPECT_EQ(m_app->GetProfileString("Settings", "Name", "none"), "none");
}

TEST_F(Profile, BinaryValuesAreReadBackWholeAndOtherTypesAreNotBinary)
{
    // The zero bytes at the start and inside would cut the value short if it were handled as text.
    const std::vector<BYTE> state{0, 1, 0xFF, 0, 7};
    EXPECT_TRUE(m_app->WriteProfileBinary("ToolBars\\ToolBars", "State", state));
    m_app->WriteProfileString("ToolBars\\ToolBars", "Text", "abc");

    // The old 9 must be replaced, not kept in front of the data.
    std::vector<BYTE> read{9};
    EXPECT_TRUE(m_app->GetProfileBinary("ToolBars\\ToolBars", "State", read));
    EXPECT_EQ(read, state);
    std::vector<BYTE> untouched{9};
    EXPECT_FALSE(m_app->GetProfileBinary("ToolBars\\ToolBars", "Text", untouched));
    EXPECT_FALSE(m_app->GetProfileBinary("ToolBars\\ToolBars", "Missing", untouched));
    EXPECT_EQ(untouched, std::vector<BYTE>{9});
}

TEST_F(Profile, ASectionIsDeletedWithItsSubkeysButNeverTheWholeProfile)
{
    m_app->WriteProfileInt("ToolBars\\ToolBars", "Bars", 3);
    m_app->WriteProfileInt("Settings", "Keep", 1);

    EXPECT_TRUE(m_app->DeleteProfileSection("ToolBars"));
    // An empty name would stand for the profile's own key, so it is refused and Keep survives.
    EXPECT_FALSE(m_app->DeleteProfileSection(""));

    EXPECT_EQ(m_app->GetProfileInt("ToolBars\\ToolBars", "Bars", 0), 0u);
    EXPECT_EQ(m_app->GetProfileInt("Settings", "Keep", 0), 1u);
}

} // namespace
} // namespace apptest
