/*
 * Applies a list of edits, one after another, to a copy of a fixture hive and compares the file on
 * disk with a full rewrite of the tree in memory after each edit. Two HiveFile objects share that
 * one file, so the comparison also covers a change that the first object did not make itself. The
 * edits build on each other: a later step may walk to a key that an earlier one made, so
 * reordering or removing steps can break those that follow.
 */
#include "Platform/Registry/HiveFile.h"
#include "Platform/Registry/HiveWriter.h"
#include "Platform/Registry/Registry.h"
#include "Platform/Testing/BuildFolders.h"
#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

namespace {

using platform::registry::HiveFile;
using platform::registry::HiveWriter;
using platform::registry::RegistryKey;
using testing_support::TemporaryFolder;

const char* const rootName = "HKEY_LOCAL_MACHINE";
constexpr DWORD quadWordKind = 11; // REG_QWORD, which the store keeps as any other kind it has no form for

// Walks down one subkey at a time and throws at the first name that is missing, so a step that
// relies on an absent key stops there instead of creating it or following a null pointer. An empty
// path gives the root itself.
RegistryKey& at(RegistryKey& root, std::initializer_list<const char*> path)
{
    RegistryKey* key = &root;
    for (const char* name : path) {
        key = key->subkey(name);
        if (!key)
            throw std::runtime_error(std::string("no key ") + name);
    }
    return *key;
}

// Splits each UTF-16 unit into two bytes, low byte first, as the registry stores text: u"A"
// (0x0041) becomes 41 00. Just the units of the view are written; no terminator is added.
std::vector<BYTE> text(std::u16string_view units)
{
    std::vector<BYTE> bytes;
    for (char16_t unit : units) {
        bytes.push_back(static_cast<BYTE>(unit & 0xFF));
        bytes.push_back(static_cast<BYTE>(unit >> 8));
    }
    return bytes;
}

// A save copies the text of every key that did not change since the last one, so a change that leaves its key
// unmarked would leave the key's old text in the file. Each step's save is compared with the whole hive written
// anew; a step "by another writer" is made by a second HiveFile of the same file, as another process makes it.
TEST(KeptHiveText, EverySaveWritesWhatTheWholeHiveWrittenAnewGives)
{
    struct Step {
        const char* change;
        std::function<void(RegistryKey& root)> apply;
        bool byAnotherWriter = false;
    };
    // "Alpha" comes from the second step and receives the values of many later ones. "Beta" is
    // built three levels deep, then loses its leaf, then goes as a whole, and returns as "beta".
    // The steps that edit "Yx" must stay ahead of the one that clears its parent "Zidarudu".
    const Step steps[] = {
        {"a value set in a key of the file as read", [](RegistryKey& root) {
             at(root, {"SOFTWARE", "Qor", "Zidarudu", "Yx", "InstructionObjects"})
                 .setValue("PaintR", REG_SZ, text(u"TorvoCoatix.PaintR\0"));
         }},
        {"a key made between kept ones", [](RegistryKey& root) {
             at(root, {"SOFTWARE"}).ensureSubkey("Alpha").setValue("First", REG_SZ, text(u"one\0"));
         }},
        {"keys made below a new key", [](RegistryKey& root) {
             at(root, {"SOFTWARE"}).ensureSubkey("Beta").ensureSubkey("Inner").ensureSubkey("Deepest");
         }},
        {"a value overwritten with data of its size", [](RegistryKey& root) {
             // The data keeps its length here, so a check of sizes alone would miss the change.
             at(root, {"SOFTWARE", "Qor", "Zidarudu", "Yx"}).setValue("Languages", REG_DWORD, {0x1F, 0, 0, 0});
         }},
        {"a value overwritten with another kind", [](RegistryKey& root) {
             at(root, {"SOFTWARE", "Qor", "Zidarudu", "Yx"}).setValue("Logo", REG_DWORD, {1, 2, 3, 4});
         }},
        {"a value removed from the middle of its key", [](RegistryKey& root) {
             at(root, {"SOFTWARE", "Qor", "Zidarudu", "Yx"}).removeValue("Grüße");
         }},
        {"a text", [](RegistryKey& root) { at(root, {"SOFTWARE", "Alpha"}).setValue("Sz", REG_SZ, text(u"\"q\"\\\0")); }},
        {"a text kept as hex", [](RegistryKey& root) {
             at(root, {"SOFTWARE", "Alpha"}).setValue("Lines", REG_SZ, text(u"a\r\nb\0"));
         }},
        {"an expandable text", [](RegistryKey& root) {
             at(root, {"SOFTWARE", "Alpha"}).setValue("Expand", REG_EXPAND_SZ, text(u"%TEMP%\0"));
         }},
        {"a list of texts", [](RegistryKey& root) {
             // The length is given because a view made from a bare pointer ends at the first null
             // and would hold only "a". The five units are a, 0, b, 0 and the 0 that closes the
             // list.
             at(root, {"SOFTWARE", "Alpha"}).setValue("Multi", REG_MULTI_SZ, text(std::u16string_view(u"a\0b\0\0", 5)));
         }},
        {"a number", [](RegistryKey& root) { at(root, {"SOFTWARE", "Alpha"}).setValue("Dword", REG_DWORD, {7, 0, 0, 0}); }},
        {"bytes over several lines", [](RegistryKey& root) {
             at(root, {"SOFTWARE", "Alpha"}).setValue("Binary", REG_BINARY, std::vector<BYTE>(70, 0xAB));
         }},
        {"a 64-bit number", [](RegistryKey& root) {
             at(root, {"SOFTWARE", "Alpha"}).setValue("Qword", quadWordKind, {1, 0, 0, 0, 0, 0, 0, 0});
         }},
        {"a value of no kind", [](RegistryKey& root) { at(root, {"SOFTWARE", "Alpha"}).setValue("None", REG_NONE, {}); }},
        {"the default value", [](RegistryKey& root) { at(root, {"SOFTWARE", "Alpha"}).setValue("", REG_SZ, text(u"d\0")); }},
        {"a value set by another writer", [](RegistryKey& root) {
             // This object last saw the file before any step ran, so it must take up the saves
             // made since then; otherwise "Alpha" would be missing and at() would throw.
             at(root, {"SOFTWARE", "Alpha"}).setValue("Other", REG_DWORD, {9, 0, 0, 0});
         }, true},
        {"a value set after another writer's", [](RegistryKey& root) {
             // The file changed since this object last saved, so text kept from before the other
             // writer's save no longer matches it.
             at(root, {"SOFTWARE", "Qor"}).setValue("After", REG_DWORD, {8, 0, 0, 0});
         }},
        {"a leaf key deleted", [](RegistryKey& root) { at(root, {"SOFTWARE", "Beta", "Inner"}).removeSubkey("Deepest"); }},
        {"a tree deleted", [](RegistryKey& root) { at(root, {"SOFTWARE"}).removeSubkey("Beta"); }},
        {"a deleted key made again", [](RegistryKey& root) { at(root, {"SOFTWARE"}).ensureSubkey("beta"); }},
        {"a key emptied of values and subkeys", [](RegistryKey& root) { at(root, {"SOFTWARE", "Qor", "Zidarudu"}).clear(); }},
        {"the root's only value removed", [](RegistryKey& root) { root.removeValue(""); }},
        {"a value set on the root", [](RegistryKey& root) { root.setValue("Counter", REG_DWORD, {1, 0, 0, 0}); }},
        {"a key made before every other", [](RegistryKey& root) { root.ensureSubkey("000 First"); }},
        {"nothing changed", [](RegistryKey&) {}},
    };

    // Declared ahead of both HiveFile objects, so it is destroyed after them.
    TemporaryFolder folder;
    const auto hivePath = folder.write(
        "HKEY_LOCAL_MACHINE.reg",
        TemporaryFolder::read(std::filesystem::path(testing_support::BuildFolders::inSources(KELVANE_TEST_DATA))
                              / "every_value_kind.reg"));
    // Turns a message from either HiveFile into a test failure, even when the compared texts
    // agree.
    const auto reportNoFault = [](const std::string& message) { ADD_FAILURE() << message; };
    HiveFile hive(hivePath, rootName, reportNoFault);
    HiveFile anotherWriter(hivePath, rootName, reportNoFault);
    for (const Step& step : steps) {
        HiveFile& writer = step.byAnotherWriter ? anotherWriter : hive;
        writer.update([&](RegistryKey& root, bool* modified) {
            // The change is made inside update(), on the root it hands over. The flag is set for
            // every step, even the one that changes nothing, so that case goes through a save as
            // well.
            step.apply(root);
            *modified = true;
            return ERROR_SUCCESS;
        });
        // The right side always uses the tree of `hive`, also after a step by the other writer.
        // That step passes only if current() has picked up what the other object wrote.
        EXPECT_EQ(TemporaryFolder::read(hivePath), HiveWriter::write(hive.current(), rootName)) << step.change;
    }
}

} // namespace
