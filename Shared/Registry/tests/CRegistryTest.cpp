/*
 * Runs CRegistry in both text widths against a temporary store, with a scripted service in place
 * of real message boxes. The tests count on starting without keys from each other: one creates the
 * plug-in key that another expects to be missing. Two helpers look at the store through the Win32
 * calls directly, so that what CRegistry wrote is not judged by CRegistry alone.
 */
#include "Shared/Registry/CRegistry.h"

#include "Platform/Testing/TemporaryRegistryStore.h"
#include "Platform/Ui/ScriptedPromptService.h"

#include <gtest/gtest.h>

#include <string>

using kvshared::CRegistry;

namespace {

const char* const plugInKey = "SOFTWARE\\Qor\\Zidarudu\\Yx\\TorvoLomar\\InstructionObjects";

// Asks with no data buffer, so the call reports just the size in bytes. A missing key or value
// gives 0.
DWORD storedSize(const char16_t* path, const char16_t* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return 0;
    DWORD size = 0;
    RegQueryValueExW(key, name, nullptr, nullptr, nullptr, &size);
    RegCloseKey(key);
    return size;
}

// Opens and never creates, so the question itself does not change the answer.
bool keyExists(const char* path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// GoogleTest builds a new fixture for each test, and with it a new store and prompt service.
class CRegistryTest : public ::testing::Test {
protected:
    testing_support::TemporaryRegistryStore store;
    platform::ScriptedPromptService prompts;
};

TEST_F(CRegistryTest, OpenCreatesTheKeyWithoutItsTrailingBackslash)
{
    CRegistry<std::string> registry;
    ASSERT_TRUE(registry.Open(HKEY_LOCAL_MACHINE, std::string(plugInKey) + "\\"));
    EXPECT_EQ(registry.path(), plugInKey);
    EXPECT_TRUE(keyExists(plugInKey));
    registry.SetValue("PaintL", "TorvoCoatix.PaintL");
    EXPECT_EQ(registry.GetValue("PaintL"), "TorvoCoatix.PaintL");
}

TEST_F(CRegistryTest, OpenForReadingCreatesNoKey)
{
    CRegistry<std::string> reader;
    EXPECT_FALSE(reader.OpenForReading(HKEY_LOCAL_MACHINE, plugInKey));
    // After the failed open the reader holds no path, so the read gives an empty text. The empty
    // name stands for the key's default value.
    EXPECT_EQ(reader.GetValue(""), "");
    EXPECT_FALSE(keyExists(plugInKey));

    CRegistry<std::string> writer;
    ASSERT_TRUE(writer.Open(HKEY_LOCAL_MACHINE, plugInKey));
    writer.SetValue("", "libTorvoTools.so");
    // The same reader can be used again once the key exists; the failed attempt leaves nothing
    // behind that hinders it.
    ASSERT_TRUE(reader.OpenForReading(HKEY_LOCAL_MACHINE, std::string(plugInKey) + "\\"));
    EXPECT_EQ(reader.GetValue(""), "libTorvoTools.so");
}

TEST_F(CRegistryTest, AnEmptyPathSucceedsAndWritesNothing)
{
    CRegistry<std::u16string> registry;
    ASSERT_TRUE(registry.Open(HKEY_CURRENT_USER, u""));
    EXPECT_EQ(registry.root(), HKEY_CURRENT_USER);
    registry.SetValue(u"Name", u"text");
    registry.SetDWordValue(u"Number", 7);
    EXPECT_EQ(registry.GetValue(u"Name"), u"");
    // Had the write above reached the store, this would give 7; the 42 shows that it did not.
    EXPECT_EQ(registry.GetDWordValue(u"Number", 42), 42u);
    EXPECT_EQ(registry.GetValueCount(), 0u);
}

TEST_F(CRegistryTest, WideTextIsWrittenWithItsTerminatingNull)
{
    CRegistry<std::u16string> registry;
    ASSERT_TRUE(registry.Open(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Test"));
    registry.SetValue(u"Seventeen", u"TorvoBeadix.Dispe");
    // 17 characters and the null make 18 units of two bytes, 36 in all.
    EXPECT_EQ(storedSize(u"SOFTWARE\\Test", u"Seventeen"), 36u);
    EXPECT_EQ(registry.GetValue(u"Seventeen"), u"TorvoBeadix.Dispe");
}

TEST_F(CRegistryTest, DWordValuesFallBackToTheDefault)
{
    CRegistry<std::string> registry;
    ASSERT_TRUE(registry.Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Qor\\Zidarudu\\Yx\\TorvoTrace"));
    EXPECT_EQ(registry.GetDWordValue("Enable", 0), 0u);
    registry.SetDWordValue("Enable", 5);
    EXPECT_EQ(registry.GetDWordValue("Enable", 0), 5u);
    registry.SetValue("Location", "a text longer than four bytes");
    // The text takes 30 bytes with its null and cannot fit the four bytes of a DWORD, so the
    // default 9 comes back.
    EXPECT_EQ(registry.GetDWordValue("Location", 9), 9u);
}

TEST_F(CRegistryTest, ATextBeyondTheReadBufferCountsAsUnreadable)
{
    CRegistry<std::string> registry;
    ASSERT_TRUE(registry.Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Test"));
    // With its null this text fills the 8192 bytes of the read buffer exactly; the next one needs
    // 8193 and reads as empty, just as a missing value does.
    registry.SetValue("Fits", std::string(8191, 'x'));
    registry.SetValue("TooLong", std::string(8192, 'x'));
    EXPECT_EQ(registry.GetValue("Fits").size(), 8191u);
    EXPECT_EQ(registry.GetValue("TooLong"), "");
    EXPECT_EQ(registry.GetValue("Missing"), "");
}

TEST_F(CRegistryTest, ValueNamesAreCountedAndListedInStoreOrder)
{
    CRegistry<std::u16string> registry;
    ASSERT_TRUE(registry.Open(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Test"));
    registry.SetValue(u"PaintL", u"TorvoCoatix.PaintL");
    registry.SetValue(u"PaintC", u"TorvoCoatix.PaintC");
    registry.SetValue(u"SetBrush", u"TorvoCoatix.SetBrush");
    // Removing the middle value closes the gap: SetBrush moves from index 2 to 1, and index 2 is
    // then past the end.
    registry.DeleteValue(u"PaintC");
    EXPECT_EQ(registry.GetValueCount(), 2u);
    EXPECT_EQ(registry.GetValueName(0), u"PaintL");
    EXPECT_EQ(registry.GetValueName(1), u"SetBrush");
    EXPECT_EQ(registry.GetValueName(2), u"");
}

TEST_F(CRegistryTest, AKeyThatCannotBeOpenedIsReportedAndForgotten)
{
    // A number that is neither a predefined root nor an opened key, so that creating a key below
    // it fails.
    const HKEY noRoot = reinterpret_cast<HKEY>(std::uintptr_t{0x1234});
    CRegistry<std::string> registry;
    // The answer has to be queued first, because Open shows the box before it returns.
    prompts.answerMessageBox(IDOK);
    EXPECT_FALSE(registry.Open(noRoot, "SOFTWARE\\Test"));
    EXPECT_EQ(registry.path(), "");
    // Open stores the root on success only, so the initial one is still there.
    EXPECT_EQ(registry.root(), HKEY_LOCAL_MACHINE);
    ASSERT_EQ(prompts.prompts().size(), 1u);
    EXPECT_EQ(prompts.prompts()[0].caption, "Error");
    EXPECT_EQ(prompts.prompts()[0].icon, MB_ICONINFORMATION);
    EXPECT_FALSE(prompts.prompts()[0].text.empty());
    EXPECT_TRUE(prompts.faults().empty());
}

} // namespace
