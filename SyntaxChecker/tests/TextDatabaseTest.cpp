/*
 * Tests the text database, which loads message files into packages and finds texts by resource and
 * index. The TextDatabase helper lays the database out in a block and connects to it, after which
 * the tx_ calls work on that block without being handed it. Tests therefore build the helper first
 * and then load, look up, switch or unload. Files come either from the test data in the sources or
 * from the program folder.
 */
#include "Platform/Testing/BuildFolders.h"
#include "SyntaxChecker/hash.h"
#include "SyntaxChecker/os.h"
#include "SyntaxChecker/tx.h"
#include "SyntaxChecker/tests/TestTask.h"

#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq7 {
namespace {

using testing_support::captured_stdout;

std::string textDatabaseFixture(const char* name)
{
    return ::testing_support::BuildFolders::inSources(KELVANE_TEST_DATA) + "/" + name;
}

std::string installed(const char* name)
{
    return ::testing_support::BuildFolders::programFolder() + "/" + name;
}

// A text database on a block of its own, laid out as the syntax check lays it out unless told otherwise.
class TextDatabase {
public:
    // The size is in bytes while the vector counts 32-bit words, so 200000 bytes become 50000
    // elements. tx_init must lay out the block before tx_connect can use it.
    explicit TextDatabase(uint32_t blockSize = 200000, int packages = 2, int slots = 5003)
        : m_block(blockSize / 4)
    {
        tx_init(0, m_block.data(), blockSize, packages, slots);
        tx_connect();
    }

private:
    std::vector<int32_t> m_block;
};

TEST(TextDatabase, OurMessageFilesLoad)
{
    TextDatabase database;
    EXPECT_EQ(tx_load(installed("pgmbtn.eng").c_str(), 0), 0);
    EXPECT_EQ(tx_load(installed("rlb.eng").c_str(), 0), 0);
    // Both files go into package 0 side by side, and the lookups afterwards draw on resources 20
    // and 3 without a switch between them.
    const struct {
        int16_t resource;
        int16_t index;
        const char* text;
    } cases[] = {{20, 1, "num"},      {20, 8, "pos"},        {20, 20, "Present"}, {20, 25, "anytype#"},
                 {20, 34, "taskid"},  {20, 229, "loadoverlay"}, {3, 95, "rlbwait"}, {3, 251, "skipwarn"}};
    for (const auto& c : cases)
        EXPECT_STREQ(tx_get(c.resource, c.index), c.text) << c.resource << "/" << c.index;
}

TEST(TextDatabase, LoadFailuresGiveTheirStatus)
{
    // A database of its own for each file keeps one failure from affecting the next. The last row
    // fails on the package, not on the file: with two packages the valid numbers are 0 and 1, so 2
    // gives -2.
    const struct {
        const char* file;
        int package;
        int status;
    } cases[] = {
        {"only_comments.eng", 0, -4},         {"header_without_entry.eng", 0, -5},
        {"resource_number_too_large.eng", 0, -4}, {"entry_index_too_large.eng", 0, -5},
        {"no_such_file.eng", 0, -3},          {"named_resource.eng", 2, -2},
    };
    for (const auto& c : cases) {
        TextDatabase database;
        EXPECT_EQ(tx_load(textDatabaseFixture(c.file).c_str(), c.package), c.status) << c.file;
    }
}

TEST(TextDatabase, TextsAreFoundByResourceAndIndex)
{
    // A named resource also stores its own name as a text, under resource 29999 with its number as
    // the index. That is why 29999/29998 reads "pgmbtn".
    const struct {
        const char* file;
        int16_t resource;
        int16_t index;
        const char* text;
    } cases[] = {
        {"named_resource.eng", 29998, 1, "Hello"},
        {"named_resource.eng", 29998, 2, "first\nsecond"},
        {"named_resource.eng", 29999, 29998, "pgmbtn"},
        {"crlf_blanks_and_empty_texts.eng", 5, 1, "abc"},
        {"crlf_blanks_and_empty_texts.eng", 5, 2, "line one\nline two"},
        {"crlf_blanks_and_empty_texts.eng", 5, 3, ""},
        {"crlf_blanks_and_empty_texts.eng", 5, 4, ""},
        {"crlf_blanks_and_empty_texts.eng", 5, 9, "abc"},
        {"fallback_text.eng", 0, 5, "five"},
        {"fallback_text.eng", 7, 7, "No text for this key"},
    };
    for (const auto& c : cases) {
        TextDatabase database;
        ASSERT_EQ(tx_load(textDatabaseFixture(c.file).c_str(), 0), 0) << c.file;
        EXPECT_STREQ(tx_get(c.resource, c.index), c.text) << c.file << " " << c.resource << "/" << c.index;
    }
}

TEST(TextDatabase, NamedResourceIsNumberedFromTheTop)
{
    TextDatabase database;
    ASSERT_EQ(tx_load(textDatabaseFixture("named_resource.eng").c_str(), 0), 0);
    // Looking up the name gives the number to pass to tx_get. Case counts, and a name that is not
    // found gives 0.
    EXPECT_EQ(tx_get_res("pgmbtn"), 29998);
    EXPECT_EQ(tx_get_res("PGMBTN"), 0);
}

TEST(TextDatabase, OtherPackagesGiveEmptyTexts)
{
    TextDatabase database;
    ASSERT_EQ(tx_load(textDatabaseFixture("fallback_text.eng").c_str(), 0), 0);
    // The third argument is the package. Package 1 exists but is empty and package 10 is out of
    // range; both give an empty text instead of an error.
    EXPECT_STREQ(tx_get_package(7, 7, 0), "No text for this key");
    EXPECT_STREQ(tx_get_package(7, 7, 1), "");
    EXPECT_STREQ(tx_get_package(7, 7, 10), "");
}

// A resource and index pair may occur once in a package. The second load into package 0 stops with
// -8, while package 1 still takes the same file because it keeps its own keys.
TEST(TextDatabase, SecondLoadOfTheSameFileIsRefusedAsDuplicate)
{
    TextDatabase database;
    ASSERT_EQ(tx_load(installed("rlb.eng").c_str(), 0), 0);
    int status = 0;
    const std::string out = captured_stdout([&] { status = tx_load(installed("rlb.eng").c_str(), 0); });
    EXPECT_EQ(status, -8);
    EXPECT_NE(out.find(" Resource and Index already exists -> 3/85 \n"), std::string::npos) << out;
    EXPECT_EQ(tx_load(installed("rlb.eng").c_str(), 1), 0);
}

TEST(TextDatabase, FullTextAreaIsReportedAndLoadingGoesOn)
{
    // Leaves room for the control record, two hash tables of 11 slots and 80 bytes of text, which
    // the file outgrows. The load reports -6, yet the entry 3/85 that did fit can still be read.
    TextDatabase database(sizeof(TX_CONTROL) + 2 * hash_table_size(11) + 2 * 40, 2, 11);
    int status = 0;
    const std::string out = captured_stdout([&] { status = tx_load(installed("rlb.eng").c_str(), 0); });
    EXPECT_EQ(status, -6);
    EXPECT_NE(out.find("Text DataBase is full, Resource/Index -> 3/"), std::string::npos) << out;
    EXPECT_STREQ(tx_get(3, 85), "testfunc");
}

// tx_get reads the current package, which is 0 at the start, so a text loaded into package 1
// appears after the switch. Unloading empties the package and frees its keys, so the same file
// loads again without counting as a duplicate.
TEST(TextDatabase, PackagesAreSwitchedAndEmptied)
{
    TextDatabase database;
    ASSERT_EQ(tx_load(textDatabaseFixture("fallback_text.eng").c_str(), 1), 0);
    EXPECT_STREQ(tx_get(0, 5), "");
    EXPECT_EQ(tx_switch(2), -2);
    EXPECT_EQ(tx_switch(1), 0);
    EXPECT_STREQ(tx_get(0, 5), "five");
    EXPECT_EQ(tx_unload(1), 0);
    EXPECT_STREQ(tx_get(0, 5), "");
    EXPECT_EQ(tx_load(textDatabaseFixture("fallback_text.eng").c_str(), 1), 0);
}

// Calls that change the database throw when there is no usable block, whereas lookups answer with
// an empty text or 0. A caller that just wants a text can thus run before the database is set up.
TEST(TextDatabase, OperationsWithoutAUsableBlockAreFailedChecks)
{
    EXPECT_THROW(tx_init(0, nullptr, 200000, 2, 5003), InternalCheckFailure);
    EXPECT_THROW(tx_load(textDatabaseFixture("fallback_text.eng").c_str(), 0), InternalCheckFailure);
    EXPECT_THROW(tx_switch(0), InternalCheckFailure);
    EXPECT_STREQ(tx_get(20, 1), "");
    EXPECT_EQ(tx_get_res("pgmbtn"), 0);
    // 25 words are exactly the 100 bytes announced below, too few for two tables of 5003 slots.
    // After the failed layout, lookups again find nothing.
    std::vector<int32_t> small(25);
    EXPECT_THROW(tx_init(0, small.data(), 100, 2, 5003), InternalCheckFailure);
    EXPECT_STREQ(tx_get(20, 1), "");
}

TEST(TextDatabase, StatisticsNameTheLayout)
{
    TextDatabase database;
    // The result is the number of packages. They are numbered from 0, so the second one is listed
    // as 1.
    const std::string out = captured_stdout([] { EXPECT_EQ(tx_show(), 2); });
    EXPECT_NE(out.find("Max no of strings.........................= 5003 \n"), std::string::npos);
    EXPECT_NE(out.find("Hash Table Size...........................= 60052 \n"), std::string::npos);
    EXPECT_NE(out.find("*************** Package No = 1 **************\n"), std::string::npos);
}

} // namespace
} // namespace vq7
