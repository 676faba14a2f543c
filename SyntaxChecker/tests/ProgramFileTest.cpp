/*
 * Checks how program files are written and read back, plain or encoded, and how names are turned
 * into keys and compared. Opening a file for reading fills a PGM_FSTREAM with what its start tells
 * about encoding and key, and later reads use that stream to deliver the text. The caller closes
 * stream.file itself, and does so before looking at stored bytes, as buffered output may not have
 * reached the file earlier.
 */
#include "Platform/Testing/BuildFolders.h"
#include "SyntaxChecker/pgmfile.h"

#include "Platform/Testing/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace vq7 {
namespace {

using ::testing_support::TemporaryFolder;

std::string fixture(const char* name)
{
    return ::testing_support::BuildFolders::inSources(KELVANE_TEST_DATA) + "/" + name;
}

// Reads until a call delivers nothing. The small default buffer makes even short texts span
// several reads, so state carried from one read to the next is exercised.
std::string read_all(PGM_FSTREAM* stream, size_t bufferSize = 7)
{
    std::string text;
    std::string buffer(bufferSize, '\0');
    size_t items = 0;
    while ((items = pgm_file_read(nullptr, buffer.data(), 1, buffer.size(), stream)) > 0)
        text.append(buffer.data(), items);
    return text;
}

TEST(ProgramFile, StoredKeyComesFromTheHeader)
{
    PGM_FSTREAM stream;
    ASSERT_NE(pgm_file_open_read(fixture("encoded_key_37.prg").c_str(), &stream), nullptr);
    EXPECT_EQ(pgm_file_is_encoded(nullptr, &stream), 1);
    EXPECT_EQ(stream.key, 37);
    fclose(stream.file);
}

TEST(ProgramFile, PlainFileIsReadFromItsFirstCharacterWithoutCarriageReturns)
{
    PGM_FSTREAM stream;
    ASSERT_NE(pgm_file_open_read(fixture("plain_crlf.mod").c_str(), &stream), nullptr);
    EXPECT_EQ(pgm_file_is_encoded(nullptr, &stream), 0);
    EXPECT_EQ(read_all(&stream), "MODULE crlf\n  ! a comment\nENDMODULE\n\r");
    fclose(stream.file);
}

// Every carriage return, whichever reads of a plain file it falls between: only the one of a CR LF goes.
TEST(ProgramFile, PlainFileLosesTheReturnOfEachCrLfWhereverTheReadsSplitIt)
{
    // The reader must know the next character before it delivers a return: in "\r\r\n\n" the first
    // one stays because another return follows it, the second goes.
    const struct {
        std::string stored;
        std::string read;
    } cases[] = {
        {"\r\n", "\n"},
        {"\r", "\r"},
        {"a\r", "a\r"},
        {"ab\r\ncd\r\n", "ab\ncd\n"},
        {"\r\r\n\n", "\r\n\n"},
        {"a\rb\n\r", "a\rb\n\r"},
        {"\n\r\r\r\nx", "\n\r\r\nx"},
    };
    TemporaryFolder folder;
    for (const auto& c : cases) {
        folder.write("plain.mod", c.stored);
        // Runs from one character at a time to one more than the whole text, so every pair is
        // split at some size and also read in one piece.
        for (size_t bufferSize = 1; bufferSize <= c.stored.size() + 1; ++bufferSize) {
            PGM_FSTREAM stream;
            ASSERT_NE(pgm_file_open_read(folder.file("plain.mod").string().c_str(), &stream), nullptr);
            EXPECT_EQ(read_all(&stream, bufferSize), c.read) << "stored " << testing::PrintToString(c.stored)
                                                              << ", read " << bufferSize << " at a time";
            fclose(stream.file);
        }
    }
}

TEST(ProgramFile, EncodedTextRoundTrips)
{
    TemporaryFolder folder;
    const std::string name = folder.file("Module_one.mod").string();
    std::string text = "MODULE one\n  VAR num x := 1.5;\nENDMODULE\n";
    // Starts at 1 because a zero would end the text early in the "%s" below.
    for (int code = 1; code < 256; ++code)
        text += static_cast<char>(code);
    PGM_FSTREAM stream;
    ASSERT_NE(pgm_file_open_write(name.c_str(), 1, &stream), nullptr);
    EXPECT_EQ(pgm_file_printf(nullptr, &stream, "%s", text.c_str()), static_cast<int>(text.size()));
    fclose(stream.file);
    const std::string stored = TemporaryFolder::read(name);
    // The encoded file has 18 bytes more than the text; the count returned by pgm_file_printf
    // leaves them out.
    EXPECT_EQ(stored.size(), text.size() + 18);
    EXPECT_EQ(static_cast<unsigned char>(stored[0]), 254);
    EXPECT_EQ(stored.find("MODULE"), std::string::npos);
    ASSERT_NE(pgm_file_open_read(name.c_str(), &stream), nullptr);
    EXPECT_EQ(read_all(&stream), text);
    fclose(stream.file);
}

TEST(ProgramFile, NameKeyedFileDecodesWithTheKeyOfItsName)
{
    TemporaryFolder folder;
    const std::string name = folder.file("station.prg").string();
    PGM_FSTREAM stream;
    ASSERT_NE(pgm_file_open_write(name.c_str(), 1, &stream), nullptr);
    pgm_file_printf(nullptr, &stream, "PROC main()\n");
    fclose(stream.file);
    std::string bytes = TemporaryFolder::read(name);
    // 254 at the start goes with a key kept in the file, 255 with a key worked out from the file
    // name. The text still decodes, so the writer had used the name's key too: 76, the seed listed
    // for station.prg below.
    bytes[0] = static_cast<char>(255);
    folder.write("station.prg", bytes);
    ASSERT_NE(pgm_file_open_read(name.c_str(), &stream), nullptr);
    EXPECT_EQ(stream.key, 76);
    EXPECT_EQ(read_all(&stream), "PROC main()\n");
    fclose(stream.file);
}

TEST(ProgramFile, PlainTextRoundTripsAndMissingFilesFail)
{
    TemporaryFolder folder;
    const std::string name = folder.file("plain.mod").string();
    PGM_FSTREAM stream;
    ASSERT_NE(pgm_file_open_write(name.c_str(), 0, &stream), nullptr);
    EXPECT_EQ(pgm_file_printf(nullptr, &stream, "%s %d\n", "line", 7), 7);
    fclose(stream.file);
    EXPECT_EQ(TemporaryFolder::read(name), "line 7\n");
    EXPECT_EQ(pgm_file_open_read(folder.file("missing.mod").c_str(), &stream), nullptr);
    // A failed open also resets the stream, so nothing of the file used before remains in it.
    EXPECT_EQ(stream.file, nullptr);
    EXPECT_EQ(stream.encoded, 0);
    EXPECT_EQ(pgm_file_open_write(folder.file("no/such/folder.mod").c_str(), 1, &stream), nullptr);
    // Starts at 1 so that the reset to 0 for a missing file can be seen.
    time_t stamp = 1;
    EXPECT_EQ(pgm_file_time(folder.file("missing.mod").c_str(), &stamp), 0);
    EXPECT_EQ(stamp, 0);
    EXPECT_GT(pgm_file_time(name.c_str(), &stamp), 0);
}

// Files encoded with the seed of their name are read with the seed of their name: the seeds never change.
TEST(ProgramFile, KeySeedsOfNamesAreFixed)
{
    // "flp1:/pgm/Main_2.prg" and "MAIN.sys" share the seed 233 although folder, case, extension
    // and the "_2" differ.
    const struct {
        const char* name;
        int seed;
    } cases[] = {{"a.mod", 128},          {"flp1:/pgm/Main_2.prg", 233}, {"MAIN.sys", 233},
                 {"dir\\abc", 190},       {"c:\\x\\station.prg", 76},    {"\xc4rger.mod", 127}};
    for (const auto& c : cases)
        EXPECT_EQ(pgm_file_name_seed(c.name), c.seed) << c.name;
}

TEST(LatinCase, MapsAndNameComparison)
{
    EXPECT_EQ(pgm_char_upper('a'), 'A');
    EXPECT_EQ(pgm_char_upper(228), 196);
    // 247 and 215 are the division and multiplication signs of Latin-1. They lie 32 apart like a
    // letter pair but must not be mapped; 255 is a small letter without a capital in that set.
    EXPECT_EQ(pgm_char_upper(247), 247);
    EXPECT_EQ(pgm_char_upper(255), 255);
    EXPECT_EQ(pgm_char_lower(196), 228);
    EXPECT_EQ(pgm_char_lower(215), 215);
    EXPECT_EQ(pgm_char_lower('Z'), 'z');
    // Names of different length are unequal in both directions, so a name does not match its own
    // beginning.
    const struct {
        const char* a;
        const char* b;
        int equal;
    } cases[] = {{"Counter", "cOUNTER", 1}, {"count", "counter", 0}, {"counter", "count", 0}, {"\xc4", "\xe4", 1},
                 {"", "", 1},               {"", "a", 0},            {"x\xd7", "x\xf7", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(pgm_name_equal(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

} // namespace
} // namespace vq7
