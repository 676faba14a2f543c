/*
 * Checks that the recent file list survives a write and a read through the registry, and that
 * unusable stored values are skipped. One test writes with one list object and reads with another,
 * as two program starts would; the other plants raw values with SetValue and reads them. Both
 * compare the entries in list order, newest first.
 */
#include "Applications/Tools/Vistagen/RegistryRecentFileList.h"

#include "Platform/Registry/Registry.h"
#include "Platform/Registry/ScopedKey.h"
#include "Platform/Testing/TemporaryRegistryStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* profileKey = "SOFTWARE\\Qor\\Zidarudu\\Yx\\Vistagen";

// Copies the list into a vector so that a whole list can be compared at once, order and length
// included.
std::vector<std::string> Entries(const vistagen::RegistryRecentFileList& list)
{
    std::vector<std::string> entries;
    for (int index = 0; index < list.count(); ++index)
        entries.push_back(list[index]);
    return entries;
}

class RecentFileListTest : public testing::Test {
protected:
    // Writes one raw value below the profile's "Recent File List" key, creating the key if needed.
    // The type is free, so a test can store what the list itself would not write.
    void SetValue(const char* name, DWORD type, const std::string& data)
    {
        platform::ScopedKey section;
        const std::string sectionKey = std::string(profileKey) + "\\Recent File List";
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, sectionKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  section.put(), nullptr),
                  ERROR_SUCCESS);
        // The size counts the terminating null, as the registry expects for REG_SZ data.
        ASSERT_EQ(RegSetValueExA(section.get(), name, 0, type, reinterpret_cast<const BYTE*>(data.c_str()),
                                 static_cast<DWORD>(data.size() + 1)),
                  ERROR_SUCCESS);
    }

    testing_support::TemporaryRegistryStore m_store;
};

TEST_F(RecentFileListTest, FourNewestFilesAreKeptUnderTheProfileAndReadBackByTheNextStart)
{
    vistagen::RegistryRecentFileList written(profileKey, 4);
    written.ReadList();
    EXPECT_EQ(written.count(), 0);
    // Six adds meet a limit of four: after "e.iv" the list is e, d, ä c, b with "a.prg" dropped,
    // and adding "b.prg" again moves it to the front instead of doubling it.
    for (const char* path : {"/w/a.prg", "/w/b.prg", "/w/ä c.mod", "/w/d.wrl", "/w/e.iv", "/w/b.prg"})
        written.Add(path);
    written.WriteList();

    vistagen::RegistryRecentFileList read(profileKey, 4);
    read.ReadList();
    EXPECT_EQ(Entries(read), (std::vector<std::string>{"/w/b.prg", "/w/e.iv", "/w/d.wrl", "/w/ä c.mod"}));

    read.Remove(0);
    // The store still holds four entries from the first write, so this write must also get rid of
    // the last one, or the next read would bring it back.
    read.WriteList();
    vistagen::RegistryRecentFileList shorter(profileKey, 4);
    shorter.ReadList();
    EXPECT_EQ(Entries(shorter), (std::vector<std::string>{"/w/e.iv", "/w/d.wrl", "/w/ä c.mod"}));
}

TEST_F(RecentFileListTest, DamagedEntriesInTheStoreAreLeftOut)
{
    // Only File1 is usable: File2 has the wrong type, File3 repeats File1, File4 is 100 KB long
    // and File5 lies beyond the limit of four.
    SetValue("File1", REG_SZ, "/w/a.prg");
    SetValue("File2", REG_BINARY, "/w/binary.prg");
    SetValue("File3", REG_SZ, "/w/a.prg");
    SetValue("File4", REG_SZ, std::string(100 * 1024, 'x'));
    SetValue("File5", REG_SZ, "/w/beyond.prg");
    vistagen::RegistryRecentFileList list(profileKey, 4);
    list.ReadList();
    EXPECT_EQ(Entries(list), std::vector<std::string>{"/w/a.prg"});
}

} // namespace
