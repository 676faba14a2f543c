// What the sizes a controller gives say of the bytes that arrived.

#include "Shared/ControllerAccess/DownloadLength.h"

#include <gtest/gtest.h>

namespace {

using kvshared::DownloadLength;
using Verdict = DownloadLength::Verdict;

// Zero and negative numbers are no size, nor is one beyond a signed 64-bit number:
// 9223372036854775808 is 2^63, one too many, and 18446744073709551616 is 2^64, which would wrap to
// 0 in 64 bits. Trailing letters spoil the number, and a reply code other than 213 does too, even
// with a good number behind it.
TEST(DownloadLength, OnlyACountAFileMayHaveIsASize)
{
    const std::pair<const char*, std::optional<std::uint64_t>> sizeReplies[] = {
        {"213 100000\r\n", 100000},
        {"213 -1\r\n", std::nullopt},
        {"213 0\r\n", std::nullopt},
        {"213 18446744073709551616\r\n", std::nullopt},
        {"213 18446744073709551615\r\n", std::nullopt},
        {"213 9223372036854775808\r\n", std::nullopt},
        {"213 12kB\r\n", std::nullopt},
        {"213 \r\n", std::nullopt},
        {"550 No such file.\r\n", std::nullopt},
        {"502 100000\r\n", std::nullopt},
    };
    for (const auto& [reply, size] : sizeReplies)
        EXPECT_EQ(DownloadLength::sizeInReply(reply), size) << reply;
    // The count is taken only from a 150 or 125 reply, and only from brackets that say bytes. A
    // file name with brackets of its own, such as "(x).PRG", must not be mistaken for it.
    const std::pair<const char*, std::optional<std::uint64_t>> openings[] = {
        {"150 Opening BINARY mode data connection for PROG.PRG (100000 bytes).\r\n", 100000},
        {"125 Data connection open (7 bytes)\r\n", 7},
        {"150 Opening data connection for (x).PRG (-1 bytes).\r\n", std::nullopt},
        {"150 Opening data connection (18446744073709551616 bytes).\r\n", std::nullopt},
        {"150 Opening data connection (0 bytes).\r\n", std::nullopt},
        {"150 Opening data connection.\r\n", std::nullopt},
        {"150 Opening data connection for (100000 blocks).\r\n", std::nullopt},
        {"226 Done (100000 bytes).\r\n", std::nullopt},
    };
    for (const auto& [reply, count] : openings)
        EXPECT_EQ(DownloadLength::countInOpening(reply), count) << reply;
}

// A single size that disagrees is enough for differs, even when the others match: with 150000
// bytes arrived and listed, a SIZE of 100000 still decides, and the text names it as the source.
// Too few bytes read "only 4000 of 100000", too many are worded differently. In the last row SIZE
// gives no size with its 0, but the listing's 0 counts, so an empty file is whole.
TEST(DownloadLength, TheBytesAreTheWholeFileOnlyWhenTheyAreEverySizeGiven)
{
    struct Case {
        const char* sizeReply;
        const char* opening;
        std::optional<std::uint64_t> listed;
        std::uint64_t arrived;
        Verdict verdict;
        const char* difference;
    };
    const Case cases[] = {
        {"213 100000", "150 (100000 bytes)", 100000, 100000, Verdict::whole, ""},
        {"213 100000", "150 Opening.", std::nullopt, 150000, Verdict::differs,
         "150000 bytes arrived where the controller gave 100000 (by its answer to SIZE)"},
        {"213 100000", "150 (150000 bytes)", 150000, 150000, Verdict::differs,
         "150000 bytes arrived where the controller gave 100000 (by its answer to SIZE)"},
        {"502 Not implemented.", "150 (100000 bytes)", std::nullopt, 4000, Verdict::differs,
         "only 4000 of 100000 bytes arrived (by its opening reply)"},
        {"213 4000", "150 (4000 bytes)", 100000, 4000, Verdict::differs,
         "only 4000 of 100000 bytes arrived (by its listing)"},
        {"213 -1", "150 Opening.", std::nullopt, 4000, Verdict::ofUnknownLength, ""},
        {"213 0", "150 Opening.", 0, 0, Verdict::whole, ""},
    };
    for (const Case& row : cases) {
        // The object gathers the sizes of one transfer, so each row needs a fresh one, filled
        // before it is judged.
        DownloadLength length;
        length.takeSizeReply(row.sizeReply);
        length.takeOpeningReply(row.opening);
        length.takeListedSize(row.listed);
        EXPECT_EQ(length.judge(row.arrived), row.verdict) << row.sizeReply << " " << row.arrived;
        EXPECT_EQ(length.difference(row.arrived), row.difference) << row.sizeReply << " " << row.arrived;
    }
}

} // namespace
