/*
 * Exercises keys through the registry calls and checks the hive file wherever the effect on disk
 * matters. Key names compare without regard to case but keep the spelling they were made with. A
 * handle stands for a path that is looked up again on each use, which is why it can outlive its
 * key and can follow a file replaced from outside. Each test has a store of its own, so the exact
 * lists of names and the checks for absent files hold.
 */
#include "Platform/Files/SafeSave.h"
#include "Platform/Registry/Registry.h"
#include "Platform/Registry/tests/RegistryTestSupport.h"
#include "Platform/Testing/TemporaryRegistryStore.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace registry_test;

// Asks for index 0, 1, 2 and so on until a call does not succeed. Any ending other than
// ERROR_NO_MORE_ITEMS fails the test, though the names found so far are still returned.
std::vector<std::string> subkeyNames(HKEY key)
{
    std::vector<std::string> names;
    for (DWORD index = 0;; ++index) {
        char name[64];
        // Goes in as the buffer's size and comes back as the name's length without the terminator,
        // so it has to be set anew for every call.
        DWORD length = sizeof name;
        const LONG status = RegEnumKeyExA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status != ERROR_SUCCESS) {
            EXPECT_EQ(status, ERROR_NO_MORE_ITEMS);
            return names;
        }
        names.emplace_back(name, length);
    }
}

TEST(RegistryKeys, CreateMakesMissingParentsAndTellsWhetherTheKeyIsNew)
{
    testing_support::TemporaryRegistryStore store;
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Qor\\Zidarudu\\Yx", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    RegCloseKey(key);
    // The same key by the wide call, in other case and with a trailing backslash; none of these
    // may make a second key.
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"software\\QOR\\zidarudu\\yx\\", 0, nullptr, 0, KEY_READ, nullptr,
                              &key, &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    RegCloseKey(key);
    // The spelling of the first call stays in the file, not that of the second.
    EXPECT_NE(hiveText(store.path(), "HKEY_LOCAL_MACHINE").find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Qor\\Zidarudu\\Yx]\n"),
              std::string::npos);
}

TEST(RegistryKeys, OpeningForReadingNeverCreates)
{
    testing_support::TemporaryRegistryStore store;
    // Starts as a value that is not null, so the check below shows that the failed open itself
    // cleared it.
    HKEY key = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Missing", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
    EXPECT_FALSE(std::filesystem::exists(hiveFile(store.path())));

    RegCloseKey(createKey(HKEY_CURRENT_USER, "Software\\Present"));
    const std::string before = hiveText(store.path());
    // The time is compared as well as the text, because a needless rewrite of the same content
    // would leave the text equal.
    const auto modified = std::filesystem::last_write_time(hiveFile(store.path()));
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Present\\Missing", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(hiveText(store.path()), before);
    EXPECT_EQ(std::filesystem::last_write_time(hiveFile(store.path())), modified);
}

TEST(RegistryKeys, SubkeysEnumerateSortedCaseInsensitivelyKeepingTheirCase)
{
    testing_support::TemporaryRegistryStore store;
    HKEY parent = createKey(HKEY_CURRENT_USER, "Software\\Kelvane");
    // Five names but four keys: "mru" opens the existing "MRU". Sorted by byte value, "brushdata"
    // would come last, behind the capitals.
    for (const char* name : {"ToolBars", "MRU", "brushdata", "Settings", "mru"})
        RegCloseKey(createKey(parent, name));
    EXPECT_EQ(subkeyNames(parent), (std::vector<std::string>{"brushdata", "MRU", "Settings", "ToolBars"}));

    // Too small for the first name: "brushdata" needs nine characters and a terminator.
    char shortName[4];
    DWORD length = sizeof shortName;
    EXPECT_EQ(RegEnumKeyExA(parent, 0, shortName, &length, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    RegCloseKey(parent);
}

TEST(RegistryKeys, DeleteKeyRefusesSubkeysAndDeleteTreeRemovesAll)
{
    testing_support::TemporaryRegistryStore store;
    HKEY key = createKey(HKEY_CURRENT_USER, "Software\\Kelvane\\Settings\\Deep");
    ASSERT_EQ(setString(key, "Value", "v"), ERROR_SUCCESS);
    HKEY parent = createKey(HKEY_CURRENT_USER, "Software\\Kelvane");

    // "Settings" still holds "Deep", so the plain delete refuses it, while the tree delete below
    // takes both.
    EXPECT_EQ(RegDeleteKeyA(parent, "Settings"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyA(parent, "Nothing"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteTreeA(parent, "Nothing"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteTreeA(parent, "settings"), ERROR_SUCCESS);
    EXPECT_TRUE(subkeyNames(parent).empty());

    // A handle names a path: once its key is gone, its calls say so.
    EXPECT_EQ(queryString(key, "Value"), "<error 1018>");
    // The write must not bring the deleted key back; 1018 in the line above is this same
    // ERROR_KEY_DELETED.
    EXPECT_EQ(setString(key, "Value", "again"), ERROR_KEY_DELETED);
    RegCloseKey(key);

    RegCloseKey(createKey(parent, "A\\B"));
    ASSERT_EQ(setString(parent, "Own", "o"), ERROR_SUCCESS);
    // Without a name the call empties the key itself, values and subkeys, but leaves it in place.
    // So the next read gives error 2, value not found, and not the 1018 of a deleted key.
    EXPECT_EQ(RegDeleteTreeA(parent, nullptr), ERROR_SUCCESS);
    EXPECT_TRUE(subkeyNames(parent).empty());
    EXPECT_EQ(queryString(parent, "Own"), "<error 2>");
    HKEY reopened = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Kelvane", 0, KEY_READ, &reopened), ERROR_SUCCESS);
    RegCloseKey(reopened);
    // Succeeds now because the key has no subkeys left.
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Kelvane"), ERROR_SUCCESS);
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Kelvane", 0, KEY_READ, &reopened), ERROR_FILE_NOT_FOUND);
    RegCloseKey(parent);
}

TEST(RegistryKeys, ClassesRootIsTheMachineClassesKey)
{
    testing_support::TemporaryRegistryStore store;
    HKEY progId = createKey(HKEY_CLASSES_ROOT, "TorvoLomar.Program\\CLSID");
    // A null name means the key's default value.
    ASSERT_EQ(setString(progId, nullptr, "{00000000-0000-0000-0000-000000000001}"), ERROR_SUCCESS);
    RegCloseKey(progId);

    HKEY machine = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\torvolomar.program\\clsid", 0, KEY_READ, &machine),
              ERROR_SUCCESS);
    EXPECT_EQ(queryString(machine, nullptr), "{00000000-0000-0000-0000-000000000001}");
    RegCloseKey(machine);
    EXPECT_EQ(subkeyNames(HKEY_CLASSES_ROOT), (std::vector<std::string>{"TorvoLomar.Program"}));
    // The data belongs in the machine hive, so no file for the current user may appear.
    EXPECT_FALSE(std::filesystem::exists(hiveFile(store.path())));
}

TEST(RegistryKeys, HandlesFollowTheFileWhenAnotherProcessReplacesIt)
{
    testing_support::TemporaryRegistryStore store;
    HKEY key = createKey(HKEY_CURRENT_USER, "Software\\Shared");
    ASSERT_EQ(setString(key, "Owner", "first"), ERROR_SUCCESS);

    // Replaces the file directly, past the registry calls, as another program would; the handle
    // opened above stays open.
    ASSERT_TRUE(platform::SafeSave::write(hiveFile(store.path()), "Windows Registry Editor Version 5.00\n\n"
                                                                  "[HKEY_CURRENT_USER\\Software]\n\n"
                                                                  "[HKEY_CURRENT_USER\\Software\\Shared]\n"
                                                                  "\"Owner\"=\"second\"\n"));
    EXPECT_EQ(queryString(key, "Owner"), "second");
    ASSERT_EQ(setString(key, "Extra", "x"), ERROR_SUCCESS);
    // The new value joins the replaced content. Saving from the tree held before would have
    // brought "first" back.
    EXPECT_NE(hiveText(store.path()).find("\"Owner\"=\"second\"\n\"Extra\"=\"x\"\n"), std::string::npos);
    RegCloseKey(key);
}

TEST(RegistryKeys, UnknownHandlesAndNamesWithLineBreaksAreRefused)
{
    testing_support::TemporaryRegistryStore store;
    HKEY key = createKey(HKEY_CURRENT_USER, "Software");
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // A closed handle is unknown from then on, so a second close and a write through it are both
    // refused.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    EXPECT_EQ(setString(key, "Value", "v"), ERROR_INVALID_HANDLE);
    HKEY result = nullptr;
    // In the hive file a key's name stands on a single line between brackets, which a line break
    // would split.
    EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Bad\nName", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &result, nullptr),
              ERROR_INVALID_PARAMETER);
}

} // namespace
