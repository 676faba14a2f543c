// The texts of the transfer server: the file filters, addresses and the descriptions of entries.

#include "Components/Transfer/TorvoFTP/EntryText.h"
#include "Components/Transfer/TorvoFTP/FileFilter.h"
#include "Components/Transfer/TorvoFTP/RobotLogin.h"
#include "Components/Transfer/TorvoFTP/ShellListRow.h"

#include <gtest/gtest.h>

namespace {

using namespace torvoftp;

// Sets just what the filters look at; size and time keep their defaults until a test fills them
// in.
TransferEntry entry(const char* name, TransferEntry::Kind kind = TransferEntry::Kind::file, bool hidden = false)
{
    TransferEntry made;
    made.name = name;
    made.kind = kind;
    made.hidden = hidden;
    return made;
}

TEST(TransferText, TheFiltersPassFoldersAndFilesOfTheirTypes)
{
    using Kind = TransferEntry::Kind;
    // The two flags are the expected results of PassesFilter and AcceptEntry, in that order. They
    // differ only over blanks: AcceptEntry allows them in front of a pattern, as in "*.prg;
    // *.mod", while a blank before the semicolon defeats both.
    struct Case {
        const char* filter;
        TransferEntry entry;
        bool command;
        bool list;
    } const cases[] = {
        {"*.prg;*.sys;*.mod", entry("MAIN.PRG"), true, true},
        {"*.prg;*.sys;*.mod", entry("b.mod"), true, true},
        {"*.prg;*.sys;*.mod", entry("readme"), false, false},
        {"*.*", entry("readme"), true, true},
        {"*.mod", entry("MAIN.PRG"), false, false},
        {"*.prg; *.mod; *.sys", entry("x.mod"), false, true},
        {" *.prg;*.mod ", entry("x.prg"), false, true},
        {"*.prg ;*.mod", entry("x.prg"), false, false},
        {"readme", entry("README"), true, true},
        {"a*.prg", entry("a.prg"), false, false},
        {"*.prg", entry("sub", Kind::folder), true, true},
        {"*.*", entry(".hidden", Kind::file, true), false, false},
        {"*.*", entry("sub", Kind::folder, true), false, false},
        {"*.*", entry("fifo.prg", Kind::other), false, false},
        {"*.*", entry(".", Kind::folder), false, false},
        {"*.*", entry("..", Kind::folder), false, false},
        {"", entry("x.prg"), false, false},
    };
    // Each case runs through both filters, and a failure names the filter and the entry.
    for (const Case& c : cases) {
        EXPECT_EQ(FileFilter::PassesFilter(c.filter, c.entry), c.command) << c.filter << " / " << c.entry.name;
        EXPECT_EQ(FileFilter::AcceptEntry(c.filter, c.entry), c.list) << c.filter << " / " << c.entry.name;
    }
}

TEST(TransferText, AnEntryIsDescribedByNameTimeAndKilobytes)
{
    // The size is the whole kilobytes plus one: 2048 / 1024 + 1 = 3. The last case, 5368709120
    // bytes, does not fit into 32 bits and gives 5242880 + 1.
    const std::pair<std::uint64_t, const char*> sizes[] = {
        {0, "1 KB"}, {1023, "1 KB"}, {1024, "2 KB"}, {2048, "3 KB"}, {5ull << 30, "5242881 KB"}};
    for (const auto& [bytes, text] : sizes)
        EXPECT_EQ(EntryText::sizeText(bytes), text) << bytes;
    TransferEntry file = entry("MAIN.PRG");
    file.size = 2048;
    // The parts run from the year down to the second; the text puts the day first and drops the 30
    // seconds.
    file.time = {2004, 1, 1, 9, 5, 30};
    EXPECT_EQ(EntryText::timeText(file.time), "01.01.2004 09:05");
    EXPECT_EQ(EntryText::DescribeEntry(file), "MAIN.PRG\n01.01.2004 09:05\n3 KB");
    // A controller's file listed with the size -1, or as a link.
    file.sizeKnown = false;
    // The size field still holds 2048 here: the flag decides, not the number.
    EXPECT_EQ(EntryText::DescribeEntry(file), "MAIN.PRG\n01.01.2004 09:05\nsize unknown");
    EXPECT_EQ(ShellListRow::InsertRow(file).size, "size unknown");
}

TEST(TransferText, AddressesAreComparedPartByPartAsNumbers)
{
    // Leading zeros do not count, so 001 equals 1. An address needs exactly four parts, each a
    // number up to 255: 256 is not wrapped to 0, and an empty part or a trailing blank spoils it.
    // Text that is no address equals nothing, not even itself.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"127.0.0.1", "127.0.0.1", true},      {"127.000.0.001", "127.0.0.1", true},
        {"127.0.0.1", "127.0.0.2", false},     {"127.0.0", "127.0.0.0", false},
        {"127.0.0.1.5", "127.0.0.1", false},   {"256.0.0.1", "0.0.0.1", false},
        {"controller", "controller", false},   {"", "", false},
        {"127.0.0.1 ", "127.0.0.1", false},    {"1..2.3", "1.0.2.3", false},
    };
    for (const auto& [left, right, same] : cases)
        EXPECT_EQ(RobotLogin::sameAddress(left, right), same) << left << " / " << right;
}

} // namespace
