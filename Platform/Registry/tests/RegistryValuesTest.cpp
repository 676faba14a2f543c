/*
 * Checks how registry values are written, read, enumerated and deleted, and how they appear in the
 * text of the hive file. The fixture gives each test a fresh store and one open key below
 * HKEY_CURRENT_USER. Tests change values through that key, then read them back through the calls
 * or look for exact lines in the hive file, which must therefore hold a change as soon as the call
 * has returned.
 */
#include "Platform/Registry/Registry.h"
#include "Platform/Registry/tests/RegistryTestSupport.h"
#include "Platform/Testing/TemporaryRegistryStore.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace registry_test;

class RegistryValues : public testing::Test {
protected:
    void SetUp() override
    {
        // The store is a member and so exists before this runs; the key is closed in TearDown,
        // before the store is destroyed.
        m_key = createKey(HKEY_CURRENT_USER, "Software\\Qor\\Zidarudu\\Yx\\Kelvane\\v2.0\\Settings");
    }
    void TearDown() override { RegCloseKey(m_key); }

    testing_support::TemporaryRegistryStore m_store;
    HKEY m_key = nullptr;
};

TEST_F(RegistryValues, StringSizesCountBytesWithTheNullInEachTextForm)
{
    // The literal is split before the e, which would otherwise be read as another digit of the
    // \xDF escape.
    ASSERT_EQ(setString(m_key, "Folder", "C:\\Qor\\Gr\xFC\xDF" "e"), ERROR_SUCCESS);

    DWORD type = REG_NONE;
    DWORD size = 0;
    // With no data buffer the call succeeds and reports only type and size: 12 characters and the
    // null make 13 bytes.
    ASSERT_EQ(RegQueryValueExA(m_key, "Folder", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 13u);

    char16_t wide[32] = {};
    size = sizeof wide;
    // The wide form of the same value is 13 units of 2 bytes, so 26. The name is in lower case
    // here to show that the lookup ignores case.
    ASSERT_EQ(RegQueryValueExW(m_key, u"folder", nullptr, &type, reinterpret_cast<BYTE*>(wide), &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 26u);
    EXPECT_EQ(std::u16string(wide), u"C:\\Qor\\Grüße");

    // The euro sign is the single byte 0x80 in Windows-1252, where Latin-1 has no such character,
    // so this tells the two code pages apart.
    const std::u16string written = u"Ä€ sign";
    ASSERT_EQ(RegSetValueExW(m_key, u"Wide", 0, REG_SZ, reinterpret_cast<const BYTE*>(written.c_str()),
                             static_cast<DWORD>((written.size() + 1) * 2)),
              ERROR_SUCCESS);
    EXPECT_EQ(queryString(m_key, "Wide"), "\xC4\x80 sign");
}

TEST_F(RegistryValues, SmallBufferGivesMoreDataWithTheSizeNeeded)
{
    ASSERT_EQ(setString(m_key, "Language", "English"), ERROR_SUCCESS);
    char buffer[4] = {'x', 'x', 'x', 'x'};
    DWORD size = sizeof buffer;
    DWORD type = REG_NONE;
    EXPECT_EQ(RegQueryValueExA(m_key, "Language", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size),
              ERROR_MORE_DATA);
    // Even on failure the size and type are filled in: "English" needs 7 characters and a null, so
    // 8 bytes here and 16 in the wide form below.
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(type, REG_SZ);

    char16_t wide[4] = {};
    size = sizeof wide;
    EXPECT_EQ(RegQueryValueExW(m_key, u"Language", nullptr, nullptr, reinterpret_cast<BYTE*>(wide), &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, 16u);
    // A data buffer without a size is refused, since the call could not know how much fits.
    EXPECT_EQ(RegQueryValueExA(m_key, "Language", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), nullptr),
              ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryValues, NamesDifferingOnlyInCaseAreOneValue)
{
    ASSERT_EQ(setString(m_key, "RecentFile", "a.prg"), ERROR_SUCCESS);
    // A value set between the two spellings makes it visible whether the second write keeps the
    // first one's place.
    ASSERT_EQ(setString(m_key, "Other", "x"), ERROR_SUCCESS);
    ASSERT_EQ(setString(m_key, "RECENTFILE", "b.prg"), ERROR_SUCCESS);
    EXPECT_EQ(queryString(m_key, "recentfile"), "b.prg");

    char name[32];
    DWORD length = sizeof name;
    // Index 0 still has the name as first written; the later write replaced the data alone. The
    // length returned leaves out the null.
    ASSERT_EQ(RegEnumValueA(m_key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(std::string(name, length), "RecentFile");
    EXPECT_NE(hiveText(m_store.path()).find("\"RecentFile\"=\"b.prg\"\n\"Other\"=\"x\"\n"), std::string::npos);
}

// Null and "" name the same value, which the hive file writes as @ without quotes.
TEST_F(RegistryValues, DefaultValueIsTheNullOrEmptyName)
{
    ASSERT_EQ(setString(m_key, nullptr, "default text"), ERROR_SUCCESS);
    EXPECT_EQ(queryString(m_key, ""), "default text");
    EXPECT_EQ(queryString(m_key, nullptr), "default text");
    EXPECT_NE(hiveText(m_store.path()).find("\n@=\"default text\"\n"), std::string::npos);
    EXPECT_EQ(RegDeleteValueA(m_key, ""), ERROR_SUCCESS);
    // Error 2 is ERROR_FILE_NOT_FOUND, the status once the value is deleted.
    EXPECT_EQ(queryString(m_key, nullptr), "<error 2>");
}

TEST_F(RegistryValues, EnumeratesInTheOrderSetUntilNoMoreItems)
{
    const DWORD count = 30;
    // The names are set in neither alphabetical order nor its reverse, so a sorted enumeration
    // would fail the comparison below.
    ASSERT_EQ(setString(m_key, "Zeta", "z"), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(m_key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), sizeof count),
              ERROR_SUCCESS);
    ASSERT_EQ(setString(m_key, "Alpha", "a"), ERROR_SUCCESS);

    std::vector<std::string> names;
    std::vector<DWORD> types;
    DWORD index = 0;
    for (;; ++index) {
        char name[32];
        // Both sizes are capacity on the way in and length on the way out, so they are set anew in
        // each round; otherwise the short "Zeta" would shrink the room for "Count".
        DWORD length = sizeof name;
        DWORD type = REG_NONE;
        BYTE data[16];
        DWORD size = sizeof data;
        const LONG status = RegEnumValueA(m_key, index, name, &length, nullptr, &type, data, &size);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(status, ERROR_SUCCESS);
        names.emplace_back(name, length);
        types.push_back(type);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Zeta", "Count", "Alpha"}));
    EXPECT_EQ(types, (std::vector<DWORD>{REG_SZ, REG_DWORD, REG_SZ}));
    // 30 is 1e in hexadecimal, padded to eight digits.
    EXPECT_NE(hiveText(m_store.path()).find("\"Count\"=dword:0000001e\n"), std::string::npos);

    // "Zeta" fills all four characters and leaves no room for the null, so the name does not fit.
    char shortName[4];
    DWORD length = sizeof shortName;
    EXPECT_EQ(RegEnumValueA(m_key, 0, shortName, &length, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
}

TEST_F(RegistryValues, DeletingAMissingValueIsNotFound)
{
    ASSERT_EQ(setString(m_key, "Gone", "soon"), ERROR_SUCCESS);
    // Deleting ignores case as well, so the second delete, in the original spelling, finds
    // nothing.
    EXPECT_EQ(RegDeleteValueA(m_key, "GONE"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueA(m_key, "Gone"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(queryString(m_key, "Gone"), "<error 2>");
}

// Writes values that plain quoted text can and cannot express, copies the hive file into another
// store and expects the same type and the same bytes from there.
TEST_F(RegistryValues, EveryKindSurvivesTheHiveFile)
{
    const std::u16string expand = u"%TEMP%\\Kelvane";
    // The length is given because the text contains nulls: 5 + 1 + 6 + 1 units for the two strings
    // and 1 for the closing null make 14.
    const std::u16string multi(u"first\0second\0\0", 14);
    const std::vector<BYTE> binary(100, 0xAB);
    const std::u16string lines = u"line 1\r\nline 2";
    const std::u16string loneSurrogate = std::u16string(u"a") + char16_t(0xD800) + u"b";
    const auto bytesOf = [](const std::u16string& text, bool withNull) {
        const auto* first = reinterpret_cast<const BYTE*>(text.data());
        // Reading one unit past size() is allowed, as data() ends with a null. Each unit is 2
        // bytes, so "abc" gives 6 bytes without the null and 8 with it.
        return std::vector<BYTE>(first, first + (text.size() + (withNull ? 1 : 0)) * 2);
    };
    struct Case {
        const char16_t* name;
        DWORD type;
        std::vector<BYTE> data;
    };
    // The REG_SZ cases include data that is not well-formed text: no terminator, a null inside,
    // half a surrogate pair, and 3 bytes, which is not a whole number of UTF-16 units.
    const Case cases[] = {
        {u"Expand", REG_EXPAND_SZ, bytesOf(expand, true)},
        {u"Multi", REG_MULTI_SZ, bytesOf(multi, false)},
        {u"Binary", REG_BINARY, binary},
        {u"Lines", REG_SZ, bytesOf(lines, true)},
        {u"NoTerminator", REG_SZ, bytesOf(u"abc", false)},
        {u"InnerNull", REG_SZ, bytesOf(std::u16string(u"a\0b", 3), true)},
        {u"LoneSurrogate", REG_SZ, bytesOf(loneSurrogate, true)},
        {u"SurrogateBeforeTheNull", REG_SZ, bytesOf(std::u16string(1, char16_t(0xD800)), true)},
        {u"OddSize", REG_SZ, {0x61, 0, 0}},
        {u"Pair", REG_SZ, bytesOf(u"\U0001F600", true)},
        {u"Empty", REG_BINARY, {}},
    };
    for (const Case& c : cases)
        ASSERT_EQ(RegSetValueExW(m_key, c.name, 0, c.type, c.data.data(), static_cast<DWORD>(c.data.size())),
                  ERROR_SUCCESS);

    // A second store that holds only a copy of the file reads everything back from its text.
    const std::string text = hiveText(m_store.path());
    // The number after hex is the value type, and the bytes are UTF-16 with the low byte first: %
    // is 25,00 and T is 54,00.
    EXPECT_NE(text.find("\"Expand\"=hex(2):25,00,54,00"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Multi\"=hex(7):66,00"), std::string::npos) << text;
    // A lone surrogate has no valid UTF-8 form, so this REG_SZ is written as bytes, with D800 as
    // 00,d8. The complete pair in the next check stays quoted text.
    EXPECT_NE(text.find("\"LoneSurrogate\"=hex(1):61,00,00,d8,62,00,00,00\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Pair\"=\"\xF0\x9F\x98\x80\"\n"), std::string::npos) << text;
    testing_support::TemporaryRegistryStore copy;
    // copy_file fails when the target exists, so the new store must not have a file for this hive
    // yet.
    std::filesystem::copy_file(hiveFile(m_store.path()), hiveFile(copy.path()));
    HKEY key = nullptr;
    // The path is in lower case, so key names too must be found regardless of case after reading
    // the file.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "software\\qor\\zidarudu\\yx\\kelvane\\v2.0\\settings", 0,
                            KEY_READ, &key),
              ERROR_SUCCESS);
    for (const Case& c : cases) {
        // Large enough for the longest case, the 100 bytes of Binary.
        BYTE data[256];
        DWORD size = sizeof data;
        DWORD type = REG_NONE;
        ASSERT_EQ(RegQueryValueExW(key, c.name, nullptr, &type, data, &size), ERROR_SUCCESS);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(std::vector<BYTE>(data, data + size), c.data);
    }
    RegCloseKey(key);
}

} // namespace
