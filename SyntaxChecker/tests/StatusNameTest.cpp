/*
 * Checks that pgm_status_name turns a status code into the name of its constant and gives null for
 * a code that has none, using known codes, their unnamed neighbours and a sweep over a whole
 * range.
 */
#include "SyntaxChecker/pgmstatus.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vq7 {
namespace {

TEST(StatusName, KnownCodesGiveTheirNames)
{
    const struct {
        int code;
        const char* name;
    } cases[] = {
        {0, "OK"},
        {-1, "ERROR"},
        {-1002, "PGM_TELL_ACTRTN"},
        {-1175, "PGM_TELL_ACTCPL"},
        {-1202, "PGM_TELL_IKTSYNTAX"},
        {-1210, "PGM_TELL_ACTMOD"},
        {-1501, "IKTVAL_TELL_ILLARRSIZ"},
        {-1515, "IKTVAL_TELL_NOTSTR"},
        {1001, "PGM_SUCC_BREAK"},
        {1025, "PGM_SUCC_WAIT"},
        {1102, "PGM_SUCC_SMTBUFFULL"},
    };
    for (const auto& c : cases) {
        const char* name = pgm_status_name(c.code);
        ASSERT_NE(name, nullptr) << c.code;
        EXPECT_STREQ(name, c.name) << c.code;
    }
}

TEST(StatusName, CodesOutsideTheVocabularyHaveNoName)
{
    // Several of these sit right beside a named code, such as -1176 next to -1175 and 1026 next to
    // 1025.
    for (int code : {-1001, -1176, -1200, -1211, -1500, -1516, 1, 1000, 1026, 1100, 1103})
        EXPECT_EQ(pgm_status_name(code), nullptr) << code;
}

TEST(StatusName, EveryCodeInTheGapsIsUnnamed)
{
    int named = 0;
    for (int code = -2000; code <= 2000; ++code) {
        if (pgm_status_name(code) != nullptr)
            ++named;
    }
    // The total pins the vocabulary from -2000 to 2000, so adding or removing a name there changes
    // this number.
    EXPECT_EQ(named, 228);
    for (int code = -1200; code <= -1176; ++code)
        EXPECT_EQ(pgm_status_name(code), nullptr) << code;
}

} // namespace
} // namespace vq7
