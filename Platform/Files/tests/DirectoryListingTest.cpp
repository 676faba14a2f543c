/*
 * Checks the three parts of a folder listing: the wildcard match, the sort order, and the list of
 * a real folder, where both show in the result. The first two run over tables of names and need no
 * files.
 */
#include "Platform/Files/DirectoryListing.h"

#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

using platform::DirectoryListing;

TEST(DirectoryListing, WildcardsMatchCaseInsensitively)
{
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // As on Windows, *.* also matches Makefile, which has no dot, and Station.* matches plain
    // Station. A ? stands for one character, so a?.prg takes a1.prg but not a12.prg.
    const Case cases[] = {
        {"main.prg", "*.prg", true},
        {"MAIN.PRG", "*.prg", true},
        {"main.prgx", "*.prg", false},
        {"main.mod", "*.prg", false},
        {"main.prg", "*.*", true},
        {"Makefile", "*.*", true},
        {"Makefile", "*", true},
        {"Station", "Station.*", true},
        {"Station.xml", "station.*", true},
        {"a1.prg", "a?.prg", true},
        {"a12.prg", "a?.prg", false},
        {"ÄRGER.mod", "ärger.MOD", true},
        {"T_ROB1.sys", "t_*1.SYS", true},
        {"x.prg", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DirectoryListing::matches(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST(DirectoryListing, OrderIsCaseInsensitiveByUpperCaseForms)
{
    struct Case {
        const char* left;
        const char* right;
    };
    // Each left sorts before its right.
    const Case cases[] = {
        {"alpha", "Beta"},
        {"Alpha", "beta"},
        {"a.prg", "a1.prg"},
        {"zeta", "ä"},
        {"AZ", "a_"},
        {"MAIN.prg", "main.prg"},
        {"item2", "item3"},
    };
    // Upper-case forms decide: Z (0x5A) sorts before _ (0x5F), so AZ precedes a_, while a
    // lower-case z (0x7A) would follow it. MAIN.prg and main.prg have equal forms and still need
    // one fixed order, hence the check both ways round.
    for (const Case& c : cases) {
        EXPECT_TRUE(DirectoryListing::lessCaseInsensitive(c.left, c.right)) << c.left << " < " << c.right;
        EXPECT_FALSE(DirectoryListing::lessCaseInsensitive(c.right, c.left)) << c.right << " < " << c.left;
    }
}

TEST(DirectoryListing, ListsMatchingFilesSortedAndFoldersOnRequest)
{
    testing_support::TemporaryFolder folder;
    // Writing Sub.prg/x.mod makes Sub.prg a folder whose name fits the pattern, so the file
    // listing below has to leave it out.
    for (const char* name : {"b.prg", "A.PRG", "c.Prg", "notes.txt", "Sub.prg/x.mod"})
        folder.write(name, "x");

    std::vector<std::string> names;
    for (const auto& path : DirectoryListing::list(folder.path(), "*.prg"))
        names.push_back(path.filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"A.PRG", "b.prg", "c.Prg"}));

    const auto folders = DirectoryListing::list(folder.path(), "*.*", DirectoryListing::Kind::folders);
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders[0], folder.path() / "Sub.prg");
    // The four files and the folder Sub.prg make five; x.mod inside it is not counted.
    EXPECT_EQ(DirectoryListing::list(folder.path(), "*.*", DirectoryListing::Kind::all).size(), 5u);
    EXPECT_TRUE(DirectoryListing::list(folder.file("missing"), "*.*").empty());
}

} // namespace
