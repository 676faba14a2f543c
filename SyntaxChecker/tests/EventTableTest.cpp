/*
 * Checks which callbacks a walk over the event table calls: entries need an owner other than 0 and
 * a callback for the walk in question, and after pgmevt_free_all none are called.
 */
#include "SyntaxChecker/pgmevt.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/tests/TestTask.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq7 {
namespace {

std::vector<int32_t> calls;

void note_owner(int32_t owner, int32_t, void*)
{
    calls.push_back(owner);
}

TEST(EventTable, WalksCallOwnedEntriesOnlyAndNothingAfterAReset)
{
    std::vector<PGM_EVTENTRY> table(PGMEVT_ENTRIES);
    ASSERT_EQ(pgmevt_init(table.data()), OK);
    // Has both callbacks but owner 0, so both walks must pass over it. The next two entries have
    // an owner but only one callback each, so each walk finds exactly one.
    table[0] = {note_owner, note_owner, 0, 1, {}};
    table[1] = {note_owner, nullptr, 7, 2, {}};
    table[2] = {nullptr, note_owner, 9, 3, {}};
    calls.clear();
    EXPECT_EQ(pgmevt_run_create_all(table.data()), OK);
    EXPECT_EQ(calls, std::vector<int32_t>{7});
    calls.clear();
    EXPECT_EQ(pgmevt_run_delete_all(table.data()), OK);
    EXPECT_EQ(calls, std::vector<int32_t>{9});
    EXPECT_EQ(pgmevt_free_all(table.data()), OK);
    calls.clear();
    pgmevt_run_create_all(table.data());
    pgmevt_run_delete_all(table.data());
    EXPECT_TRUE(calls.empty());
    // A null table returns ERROR and prints a line naming the function.
    const std::string out =
        testing_support::captured_stdout([] { EXPECT_EQ(pgmevt_run_create_all(nullptr), ERROR); });
    EXPECT_NE(out.find("Out of memory in PGM: pgmevt_run_create_all"), std::string::npos) << out;
}

} // namespace
} // namespace vq7
