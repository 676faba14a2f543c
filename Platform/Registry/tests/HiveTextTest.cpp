/*
 * Checks that hive text survives being read into a key tree and written out, and that faulty text
 * is reported by line. Two tests read fixture files, one of which must come back byte for byte;
 * the others build their text or tree in place. Each reader gets the text and the root name it
 * should expect, and fault() is asked only after read() has run.
 */
#include "Platform/Registry/HiveReader.h"
#include "Platform/Registry/HiveWriter.h"
#include "Platform/Registry/Registry.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

using platform::registry::HiveReader;
using platform::registry::HiveWriter;
using platform::registry::RegistryKey;

std::string fixture(const char* name)
{
    return testing_support::TemporaryFolder::read(std::filesystem::path(testing_support::BuildFolders::inSources(KELVANE_TEST_DATA)) / name);
}

TEST(HiveText, AFileInTheExportFormatIsWrittenBackByteForByte)
{
    const std::string text = fixture("every_value_kind.reg");
    HiveReader reader(text, "HKEY_LOCAL_MACHINE");
    const auto root = reader.read();
    // Stops here on a fault, because the lookups below expect a tree that was read completely.
    ASSERT_FALSE(reader.fault()) << reader.fault()->line << ": " << reader.fault()->message;

    const RegistryKey* yx = root->subkey("software")->subkey("QOR")->subkey("Zidarudu")->subkey("yx");
    ASSERT_NE(yx, nullptr);
    EXPECT_EQ(yx->values().size(), 9u);
    // Low byte first, so these four bytes are the number 30 (0x1E).
    EXPECT_EQ(yx->value("languages")->data, (std::vector<BYTE>{0x1E, 0, 0, 0}));
    EXPECT_EQ(yx->value("Logo")->data.size(), 32u);
    EXPECT_EQ(yx->value("Quad")->type, 11u);
    EXPECT_EQ(HiveWriter::write(*root, "HKEY_LOCAL_MACHINE"), text);
}

TEST(HiveText, AFileWrittenOnWindowsIsRead)
{
    const std::string text = fixture("written_by_windows.reg");
    HiveReader reader(text, "HKEY_CURRENT_USER");
    const auto root = reader.read();
    ASSERT_FALSE(reader.fault()) << reader.fault()->line << ": " << reader.fault()->message;
    const RegistryKey* settings = root->subkey("Software")->subkey("Kelvane")->subkey("Settings");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->value("Count")->data, (std::vector<BYTE>{0x1E, 0, 0, 0}));
    const auto path = settings->value("Path")->data;
    // Nine characters and the terminator make 10 units. The length is given because the
    // constructor without it would stop at the NUL and leave the stored terminator unchecked.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(path.data()), path.size() / 2),
              std::u16string(u"C:\\Temp\\x\0", 10));
}

TEST(HiveText, FaultsNameTheirLine)
{
    const std::string header = "Windows Registry Editor Version 5.00\n\n";
    struct Case {
        std::string text;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"", 1, "not a registry file"},
        {"REGEDIT4\n\n[HKEY_CURRENT_USER\\A]\n", 1, "not a registry file"},
        {header + "[HKEY_CURRENT_USER\\A]\n\"Name\"=\"open\n\n", 4, "no closing \""},
        {header + "[HKEY_CURRENT_USER\\A]\n\"Name\"=dword:123456789\n", 4, "dword"},
        {header + "[HKEY_CURRENT_USER\\A]\n\"Name\"=hex:0g\n", 4, "hex"},
        {header + "[HKEY_CURRENT_USER\\A]\n\"Name\"=hex(2g):00\n", 4, "hex(...) is malformed"},
        {header + "[HKEY_CURRENT_USER\\A]\n\"Name\"=hex():00\n", 4, "hex(...) is malformed"},
        {header + "[HKEY_CURRENT_USER\\A]\n\"Name\"=hex(123456789):00\n", 4, "hex(...) is malformed"},
        {header + "[HKEY_CURRENT_USER\\A]\n\"Name\"=hex(2:00\n", 4, "hex(...) is malformed"},
        {header + "[HKEY_CURRENT_USER\\A]\n\"Name\"=hex:01,\\\n  02,\\\n", 6, "ends inside a line"},
        {header + "[HKEY_LOCAL_MACHINE\\A]\n", 3, "not in HKEY_CURRENT_USER"},
        {header + "[HKEY_CURRENT_USER\\A\n", 3, "no closing ]"},
        {header + "[HKEY_CURRENT_USER\\A\\\\B]\n", 3, "empty name"},
        {header + "\"Orphan\"=\"x\"\n", 3, "before the first [key]"},
        {header + "[HKEY_CURRENT_USER\\A]\n\"Name\"=-\n", 4, "unknown value data"},
        {header + "[HKEY_CURRENT_USER\\A]\n\"Name\"=\"x\"", 4, "ends inside a line"},
    };
    for (const Case& c : cases) {
        HiveReader reader(c.text, "HKEY_CURRENT_USER");
        reader.read();
        ASSERT_TRUE(reader.fault()) << c.text;
        EXPECT_EQ(reader.fault()->line, c.line) << c.text;
        EXPECT_NE(reader.fault()->message.find(c.reason), std::string::npos) << reader.fault()->message;
    }
}

TEST(HiveText, AFaultyLineIsSkippedAndWhatFollowsIsRead)
{
    const std::string text = "Windows Registry Editor Version 5.00\n\n"
                             "[HKEY_CURRENT_USER\\A]\n\"Before\"=\"1\"\nstray text\n\"After\"=\"2\"\n\n"
                             "[HKEY_CURRENT_USER\\B\n\"Lost\"=\"3\"\n\n"
                             "[HKEY_CURRENT_USER\\C]\n\"Last\"=\"4\"\n";
    HiveReader reader(text, "HKEY_CURRENT_USER");
    const auto root = reader.read();
    ASSERT_TRUE(reader.fault());
    // The first fault is the one kept, although reading goes on past it and meets another.
    EXPECT_EQ(reader.fault()->line, 5);
    const RegistryKey* a = root->subkey("A");
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->value("Before"));
    EXPECT_TRUE(a->value("After"));
    // The values under a key header that did not parse go to no key, not to the key before it.
    EXPECT_FALSE(a->value("Lost"));
    EXPECT_FALSE(root->subkey("B"));
    ASSERT_TRUE(root->subkey("C"));
    EXPECT_TRUE(root->subkey("C")->value("Last"));
}

TEST(HiveText, NamesWithQuotesAndLineBreaksSurviveTheFile)
{
    RegistryKey root("HKEY_CURRENT_USER");
    RegistryKey& key = root.ensureSubkey("Odd ] name");
    // Written raw, the quotes would end the name early and the line break would split the line, so
    // writer and reader have to agree on escapes for them.
    key.setValue("say \"hi\"\\\r\nnow", REG_DWORD, {1, 0, 0, 0});
    const std::string text = HiveWriter::write(root, "HKEY_CURRENT_USER");
    HiveReader reader(text, "HKEY_CURRENT_USER");
    const auto read = reader.read();
    ASSERT_FALSE(reader.fault()) << text;
    // Asked for in other capitals on purpose, as names match without regard to case. The ] inside
    // the name must not end the header early.
    ASSERT_NE(read->subkey("odd ] NAME"), nullptr) << text;
    EXPECT_NE(read->subkey("Odd ] name")->value("SAY \"HI\"\\\r\nNOW"), nullptr) << text;
}

} // namespace
