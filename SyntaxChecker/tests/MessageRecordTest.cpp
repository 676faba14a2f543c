/*
 * Builds message records through the variadic maker and checks which parameters are stored and
 * what happens at the limits of text length and parameter count. Each parameter is passed as a
 * type followed by its value, and the type decides how the value is read.
 */
#include "SyntaxChecker/pgmstatus.h"

#include <gtest/gtest.h>

#include <string>

namespace vq7 {
namespace {

TEST(MessageRecord, StoresTypedParametersInOrder)
{
    PGM_MSG record{};
    const int count = pgm_msg_make(nullptr, &record, 101, 3, PGM_PARTYPE_STRING, "num", PGM_PARTYPE_INT, 42,
                                   PGM_PARTYPE_REAL, 0.1);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(record.number, 101);
    EXPECT_EQ(record.count, 3);
    EXPECT_STREQ(record.param[0].text, "num");
    EXPECT_EQ(record.param[1].type, PGM_PARTYPE_INT);
    EXPECT_EQ(record.param[1].integer, 42);
    EXPECT_EQ(record.param[2].type, PGM_PARTYPE_REAL);
    // The value travels as a double and is stored as a float, so it equals 0.1f and not 0.1.
    EXPECT_EQ(record.param[2].real, 0.1f);
}

TEST(MessageRecord, LongStringKeepsItsFirst32Characters)
{
    const std::string forty(40, 'x');
    PGM_MSG record{};
    pgm_msg_make(nullptr, &record, 302, 1, PGM_PARTYPE_STRING, forty.c_str());
    EXPECT_EQ(std::string(record.param[0].text), forty.substr(0, 32));
}

TEST(MessageRecord, NoParametersTouchesNoSlot)
{
    PGM_MSG record{};
    // 77 is a marker that would be lost if the maker cleared or filled unused slots.
    record.param[0].type = 77;
    EXPECT_EQ(pgm_msg_make(nullptr, &record, 194, 0), 0);
    EXPECT_EQ(record.count, 0);
    EXPECT_EQ(record.param[0].type, 77);
}

TEST(MessageRecord, FifthParameterIsCutNotWrittenBeyondTheRecord)
{
    // The guard stands right after the record, so a fifth parameter written past the last slot
    // would change it.
    struct {
        PGM_MSG record;
        int guard;
    } holder{};
    holder.guard = 0x5a5a5a5a;
    const int count = pgm_msg_make(nullptr, &holder.record, 590, 5, PGM_PARTYPE_INT, 1, PGM_PARTYPE_INT, 2,
                                   PGM_PARTYPE_INT, 3, PGM_PARTYPE_INT, 4, PGM_PARTYPE_STRING,
                                   "a fifth parameter that does not fit");
    EXPECT_EQ(count, PGM_MSG_MAXPARAMS);
    EXPECT_EQ(holder.record.count, PGM_MSG_MAXPARAMS);
    EXPECT_EQ(holder.record.param[3].integer, 4);
    EXPECT_EQ(holder.guard, 0x5a5a5a5a);
}

} // namespace
} // namespace vq7
