/*
 * Puts damaged, exposed or unreadable hive files into a temporary store and drives them through
 * the ordinary registry calls. Loading happens on first use, so each faulty text must be in place
 * before the call that should meet it. Reading a damaged hive reports the fault and leaves the
 * file alone; the next write sets the damaged text aside under a "broken-" name and saves what
 * could be read. A hive that cannot be read at all makes the write fail instead.
 */
#include "Platform/Registry/Registry.h"
#include "Platform/Registry/RegistryStore.h"
#include "Platform/Registry/tests/RegistryTestSupport.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/TemporaryRegistryStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

using namespace registry_test;
using platform::registry::RegistryStore;
using testing_support::TemporaryFolder;

// Matches by prefix, since rfind with position 0 can only succeed at the start of the name;
// whatever follows "broken-" is left open. Directory order is unspecified, so a caller that
// compares several files has to sort them.
std::vector<std::filesystem::path> brokenFilesIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("HKEY_CURRENT_USER.reg.broken-", 0) == 0)
            files.push_back(entry.path());
    }
    return files;
}

TEST(RegistryBrokenHive, IsReportedWithPathAndLineAndKeptBesideTheNextWrite)
{
    struct Case {
        const char* fixture;
        int faultyLine;
        // A value after the faulty line, which the fault must not take with it.
        const char* laterValue;
    };
    const Case cases[] = {
        {"truncated_hive.reg", 8, nullptr},
        {"hive_with_stray_line.reg", 7, "File1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        // A fresh store for each case keeps the count of set-aside files below from including
        // those of the case before.
        testing_support::TemporaryRegistryStore store;
        const std::string broken = TemporaryFolder::read(std::filesystem::path(testing_support::BuildFolders::inSources(KELVANE_TEST_DATA)) / c.fixture);
        const auto hive = store.path() / "HKEY_CURRENT_USER.reg";
        std::filesystem::copy_file(std::filesystem::path(testing_support::BuildFolders::inSources(KELVANE_TEST_DATA)) / c.fixture, hive);

        // The keys around the faulty line are still there.
        HKEY key = nullptr;
        // Opened for reading only, so that the checks up to the first write see what loading alone
        // does to the store.
        ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Kelvane\\Settings", 0, KEY_READ, &key), ERROR_SUCCESS);
        EXPECT_EQ(queryString(key, "Language"), "English");
        RegCloseKey(key);
        if (c.laterValue) {
            ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Kelvane\\MRU", 0, KEY_READ, &key), ERROR_SUCCESS);
            EXPECT_EQ(queryString(key, c.laterValue), "a.prg");
            RegCloseKey(key);
        }
        const std::string fault = RegistryStore::instance().lastLoadError();
        // The message has to begin with path and line, for the first case "<hive path>:8: ". The
        // rest of the text is free.
        EXPECT_EQ(fault.rfind(hive.string() + ":" + std::to_string(c.faultyLine) + ": ", 0), 0u) << fault;
        // Loading must not repair, move or copy the file; that waits for a write.
        EXPECT_EQ(TemporaryFolder::read(hive), broken);
        EXPECT_TRUE(brokenFilesIn(store.path()).empty());

        key = createKey(HKEY_CURRENT_USER, "Software\\Kelvane\\Settings");
        // Two writes, so that the single kept file expected below also shows that the second
        // write, which finds a sound hive, sets nothing aside.
        ASSERT_EQ(setString(key, "Units", "mm"), ERROR_SUCCESS);
        ASSERT_EQ(setString(key, "Units", "inch"), ERROR_SUCCESS);
        RegCloseKey(key);

        const auto kept = brokenFilesIn(store.path());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(TemporaryFolder::read(kept[0]), broken);
        const std::string saved = hiveText(store.path());
        // "Language" was read from the damaged file and "Units" is new; finding them side by side
        // shows that the save joined both. "inch" has replaced "mm" instead of standing next to
        // it.
        EXPECT_NE(saved.find("\"Language\"=\"English\"\n\"Units\"=\"inch\"\n"), std::string::npos) << saved;
        if (c.laterValue) {
            EXPECT_NE(saved.find("[HKEY_CURRENT_USER\\Software\\Kelvane\\MRU]\n\"File1\"=\"a.prg\"\n"),
                      std::string::npos)
                << saved;
        }
    }
}

// The hive holds the controllers' logins: a written hive is the owner's alone, also one others could read before.
TEST(RegistryHiveFile, AWrittenHiveIsReadableByItsOwnerOnly)
{
    testing_support::TemporaryRegistryStore store;
    const auto hive = store.path() / "HKEY_CURRENT_USER.reg";
    HKEY key = createKey(HKEY_CURRENT_USER, "Software\\Kelvane\\Settings");
    ASSERT_EQ(setString(key, "User", "robot"), ERROR_SUCCESS);
    // Opens the existing hive to group and others, so the next write has to narrow the mode again
    // instead of carrying it over.
    std::filesystem::permissions(hive, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    ASSERT_EQ(setString(key, "Password", "kzt"), ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(std::filesystem::status(hive).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(RegistryBrokenHive, AnEarlierBrokenFileIsNeverOverwritten)
{
    // Both rounds share this store, so the second set-aside file meets the first one in the same
    // folder and needs a name of its own.
    testing_support::TemporaryRegistryStore store;
    const auto hive = store.path() / "HKEY_CURRENT_USER.reg";
    const std::vector<std::string> brokenTexts = {"first broken text\n", "second broken text\n"};
    for (const std::string& text : brokenTexts) {
        // Clears away the sound hive that the previous round's write left; in the first round
        // there is nothing to remove, which is no error.
        std::filesystem::remove(hive);
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the next call loads it.
        std::ofstream(hive, std::ios::binary) << text;
        ASSERT_EQ(setString(HKEY_CURRENT_USER, "Round", text), ERROR_SUCCESS);
    }

    std::vector<std::string> kept;
    for (const auto& file : brokenFilesIn(store.path()))
        kept.push_back(TemporaryFolder::read(file));
    // Makes the order independent of the directory; brokenTexts is already in sorted order.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, brokenTexts);
}

TEST(RegistryBrokenHive, AnUnreadableHiveIsNotReplaced)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every file";
    testing_support::TemporaryRegistryStore store;
    ASSERT_EQ(setString(HKEY_CURRENT_USER, "Kept", "yes"), ERROR_SUCCESS);
    const std::string before = hiveText(store.path());
    std::filesystem::permissions(hiveFile(store.path()), std::filesystem::perms::none);

    // A write has to load the hive first. Going on with an empty tree would replace the file and
    // lose "Kept", which the folder's permissions alone would allow.
    EXPECT_EQ(setString(HKEY_CURRENT_USER, "Other", "no"), ERROR_CANTREAD);
    // Read permission returns only so that the test can compare the text.
    std::filesystem::permissions(hiveFile(store.path()), std::filesystem::perms::owner_read);
    EXPECT_EQ(hiveText(store.path()), before);
}

} // namespace
