/*
 * Runs short programs through the interpreter and checks the values, the sequence of run results
 * and the errors they leave. The fixture wraps the statements in a module, loads, links and
 * initialises it, and then sets up the execution stack by hand so that the body of main runs
 * without a caller. Each call of the run function goes on to the next statement boundary, and the
 * tests call it until it returns something else. Table cases cover values and raised errors, and
 * single tests cover steps and early ends.
 */
#include "ConfiguredTask.h"

#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgmlnk.h"
#include "SyntaxChecker/pgmstack.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace vq7::testing_support {
namespace {

// More steps than any routine of these tests takes; a run that reaches it has not ended.
constexpr int kStepLimit = 1000;

// A module with the variables x and n and a routine main whose statements are the case's; main's statement list
// runs on the normal level until it ends.
class Interpreting : public ConfiguredTask {
protected:
    // The order is fixed: load, link, initialise, enter the level, then push. The assertions here
    // return from this helper only, so the calling test goes on after a failed one.
    void start(const std::string& statements)
    {
        load("MODULE M1\n  VAR num x;\n  VAR num n;\n  PROC main()\n" + statements + "\n  ENDPROC\nENDMODULE\n");
        ASSERT_EQ(pgm_task_link(m_task, 0, nullptr), OK);
        ASSERT_EQ(pgm_task_init(m_task, nullptr), OK);
        // main is the only routine in the module text, so it is the first item of the module's
        // routine list.
        PGM_INFNODE* routine = module(1)->word[3].list->item;
        pgmexe_enter_level(m_task, PGM_EXLEV_NORMAL);
        // The end entry goes below the statement list, so it is reached only when the list is used
        // up. That is what turns the end of the statements into PGM_SUCC_EOMAIN.
        ASSERT_EQ(pgmexe_push_new(m_task, PGMEXE_END, 0, nullptr, 0, 0, nullptr), 1);
        PGM_EXENTRY list{};
        list.kind = PGMEXE_LIST;
        list.part = PGMEXE_PART_STATEMENTS;
        list.access = PGMEXE_VALUE;
        list.head = routine->word[PGMINF_RTN_STATEMENTS].list;
        // The mark is taken with the end entry already on the stack and the list not yet pushed,
        // so it records the level on which the list starts.
        list.mark = pgmexe_stack_mark(m_task);
        ASSERT_EQ(pgmexe_push(m_task, &list), 1);
    }

    // The results of the runs up to the first that is not a statement boundary.
    std::vector<int> runToEnd()
    {
        std::vector<int> results;
        int result = PGM_SUCC_POLL;
        // Starting from the boundary result guarantees at least one run, so the returned vector is
        // never empty and back() is valid. If the limit is reached, the last result is still
        // PGM_SUCC_POLL and comparisons with an end result fail.
        for (int step = 0; step < kStepLimit && result == PGM_SUCC_POLL; ++step) {
            int onNormalLevel = 0;
            int errorHandled = 0;
            result = pgmexe_run(m_task, &onNormalLevel, &errorHandled);
            results.push_back(result);
        }
        return results;
    }

    void TearDown() override
    {
        // The execution state is cleared while the task still exists. Both checks are needed
        // because a start that failed early may have left no task or no state.
        if (m_task != nullptr && m_task->exeState != nullptr)
            pgmexe_clear(m_task);
        ConfiguredTask::TearDown();
    }
};

// The expected values assume that x and n begin at 0, which the cases use without assigning it
// first.
struct StatementCase {
    const char* name;
    const char* statements;
    float x;
    float n;
};

// Loop cases put the order of passes into the digits: FROM 3 TO 1 gives 3, then 32, then 321. With
// step 2.5 the sum is 0 + 2.5 + 5 + 7.5 + 10 = 25 in five passes, and a step against its range
// still runs one pass. The nested FOR adds 1, then 1 + 2, then 1 + 2 + 3, which makes 10. In the
// TEST loop the even values 2 and 4 go to n and the odd 1 and 3 to x.
const StatementCase kStatementCases[] = {
    {"assignments", "    x := 4;\n    n := x * 2 + 1;", 4, 9},
    {"WHILE", "    WHILE x < 5 DO\n      x := x + 1;\n      n := n + 2;\n    ENDWHILE", 5, 10},
    {"WHILE never entered", "    x := 7;\n    WHILE x < 5 DO\n      n := 1;\n    ENDWHILE", 7, 0},
    {"IF THEN", "    IF x = 0 THEN\n      n := 1;\n    ENDIF", 0, 1},
    {"ELSEIF taken", "    x := 2;\n    IF x = 1 THEN\n      n := 10;\n    ELSEIF x = 2 THEN\n      n := 20;\n"
                     "    ELSEIF x = 2 THEN\n      n := 25;\n    ELSE\n      n := 30;\n    ENDIF",
     2, 20},
    {"ELSE taken", "    x := 3;\n    IF x = 1 THEN\n      n := 10;\n    ELSEIF x = 2 THEN\n      n := 20;\n"
                   "    ELSE\n      n := 30;\n    ENDIF",
     3, 30},
    {"compact IF", "    IF x = 0 n := 5;\n    IF x = 1 n := 6;", 0, 5},
    {"nested loops", "    WHILE x < 3 DO\n      x := x + 1;\n      IF x > 1 THEN\n        WHILE n < x * 10 DO\n"
                     "          n := n + 1;\n        ENDWHILE\n      ENDIF\n    ENDWHILE",
     3, 30},
    {"labels and comments", "    !a comment\n  here:\n    x := 1;", 1, 0},
    {"FOR down without a step", "    FOR i FROM 3 TO 1 DO\n      n := n * 10 + i;\n      x := x + 1;\n    ENDFOR", 3, 321},
    {"FOR up", "    FOR i FROM 1 TO 3 DO\n      n := n * 10 + i;\n      x := x + 1;\n    ENDFOR", 3, 123},
    {"FOR with the step against its range", "    FOR i FROM 1 TO 10 STEP -1 DO\n      n := n + i;\n"
                                            "      x := x + 1;\n    ENDFOR",
     1, 1},
    {"FOR with a step", "    FOR i FROM 0 TO 10 STEP 2.5 DO\n      n := n + i;\n      x := x + 1;\n    ENDFOR", 5, 25},
    {"FOR from 1 to 1", "    FOR i FROM 1 TO 1 DO\n      x := x + 1;\n    ENDFOR", 1, 0},
    {"nested FOR", "    FOR i FROM 1 TO 3 DO\n      FOR j FROM 1 TO i DO\n        n := n + j;\n      ENDFOR\n"
                   "    ENDFOR",
     0, 10},
    {"TEST with a matching CASE", "    x := 2;\n    TEST x\n    CASE 1:\n      n := 10;\n    CASE 3, 2:\n"
                                  "      n := 20;\n    DEFAULT:\n      n := 30;\n    ENDTEST",
     2, 20},
    {"TEST to its DEFAULT", "    x := 5;\n    TEST x\n    CASE 1:\n      n := 10;\n    CASE 3, 2:\n"
                            "      n := 20;\n    DEFAULT:\n      n := 30;\n    ENDTEST",
     5, 30},
    {"TEST without a match or DEFAULT", "    TEST x + 1\n    CASE 2:\n      n := 10;\n    ENDTEST\n    n := n + 1;", 0, 1},
    {"TEST in a loop", "    FOR i FROM 1 TO 4 DO\n      TEST i\n      CASE 2, 4:\n        n := n + i;\n      DEFAULT:\n"
                       "        x := x + i;\n      ENDTEST\n    ENDFOR",
     4, 6},
    {"GOTO back", "  again:\n    x := x + 1;\n    IF x < 4 GOTO again;\n    n := x;", 4, 4},
    {"GOTO out of loops", "    WHILE TRUE DO\n      FOR i FROM 1 TO 10 DO\n        x := i;\n        IF i = 6 GOTO done;\n"
                          "      ENDFOR\n    ENDWHILE\n  done:\n    n := 1;",
     6, 1},
};

class StatementTable : public Interpreting, public ::testing::WithParamInterface<StatementCase> {};

TEST_P(StatementTable, RunsToTheEndOfMainWithTheExpectedValues)
{
    const StatementCase& c = GetParam();
    start(c.statements);
    const std::vector<int> results = runToEnd();
    EXPECT_EQ(results.back(), PGM_SUCC_EOMAIN) << c.name;
    // Exact comparison works because all values and intermediate results, 2.5 and 7.5 included,
    // are exact in a float.
    EXPECT_EQ(numValue("x"), c.x) << c.name;
    EXPECT_EQ(numValue("n"), c.n) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Interpreting, StatementTable, ::testing::ValuesIn(kStatementCases));

// The start of the IF, the skipped IF itself and the end of the list give three boundaries before
// the end of main. Without the middle one a false IF would give only two.
TEST_F(Interpreting, AnIfWithoutElseWhoseConditionIsFalseStillGivesOneStep)
{
    start("    IF x = 1 THEN\n      n := 2;\n    ENDIF");
    const std::vector<int> expected{PGM_SUCC_POLL, PGM_SUCC_POLL, PGM_SUCC_POLL, PGM_SUCC_EOMAIN};
    EXPECT_EQ(runToEnd(), expected);
    EXPECT_EQ(numValue("n"), 0);
}

// Two statement starts and the end of the list make three boundaries, and the fourth run reports
// the end of main.
TEST_F(Interpreting, EachStatementStartIsAStepAndTheEndOfTheListIsOne)
{
    start("    x := 1;\n    x := 2;");
    const std::vector<int> expected{PGM_SUCC_POLL, PGM_SUCC_POLL, PGM_SUCC_POLL, PGM_SUCC_EOMAIN};
    EXPECT_EQ(runToEnd(), expected);
    EXPECT_EQ(numValue("x"), 2);
}

TEST_F(Interpreting, ExitEndsTheRunAndClearsTheExecutionState)
{
    start("    x := 1;\n    EXIT;\n    x := 2;");
    EXPECT_EQ(runToEnd().back(), PGM_SUCC_EXIT);
    EXPECT_EQ(numValue("x"), 1);
    // EXIT takes the level down as well, whereas the error tests below can still read their level
    // after the run.
    EXPECT_EQ(pgmexe_level_active(m_task, PGM_EXLEV_NORMAL), 0);
}

TEST_F(Interpreting, AnEndlessLoopReturnsAtEveryStatementBoundary)
{
    start("    WHILE TRUE DO\n      x := x + 1;\n    ENDWHILE");
    // The loop never ends by itself, so the test makes a fixed number of runs instead of using
    // runToEnd. Each must return control at a boundary and report the normal level.
    for (int i = 0; i < 100; ++i) {
        int onNormalLevel = 0;
        int errorHandled = 0;
        ASSERT_EQ(pgmexe_run(m_task, &onNormalLevel, &errorHandled), PGM_SUCC_POLL);
        EXPECT_EQ(onNormalLevel, 1);
    }
    // How many passes 100 runs complete depends on the boundaries in each pass, so the check asks
    // only for progress.
    EXPECT_GT(numValue("x"), 0);
}

TEST_F(Interpreting, AStepModeTurnsAStatementBoundaryIntoAStep)
{
    start("    x := 1;");
    // The mode belongs to the innermost level, which exists only after start. It is set before the
    // first run so that the very first boundary is reported as a step.
    m_task->exeState->innermost->mode = PGM_MODE_INTO;
    int onNormalLevel = 0;
    int errorHandled = 0;
    EXPECT_EQ(pgmexe_run(m_task, &onNormalLevel, &errorHandled), PGM_SUCC_STEP);
}

TEST_F(Interpreting, ADivisionByZeroStopsTheRunWithTheError)
{
    // x is 1 at this point, so the divisor is 1 - 1 = 0. That x is still 1 afterwards shows that
    // the last assignment was not reached.
    start("    x := 1;\n    n := 1 / (x - 1);\n    x := 5;");
    // Output of the failing run is captured and dropped to keep it out of the test log.
    testing::internal::CaptureStdout();
    EXPECT_EQ(runToEnd().back(), PGM_TELL_IKTERROR);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(m_task->exeState->levels[PGM_EXLEV_NORMAL].errnum, 194);
    EXPECT_EQ(numValue("x"), 1);
}

TEST_F(Interpreting, APlaceholderStatementIsNeverRun)
{
    // The placeholder passes loading, linking and initialisation, as start asserts, and the
    // statement before it runs. Only executing it raises the error.
    start("    x := 1;\n    <SMT>\n    x := 2;");
    EXPECT_EQ(runToEnd().back(), PGM_TELL_IKTERROR);
    EXPECT_EQ(m_task->exeState->levels[PGM_EXLEV_NORMAL].errnum, ERR_EXECPHR);
    EXPECT_EQ(numValue("x"), 1);
}

// The parameter is compared only for ERR_ILLRAISE, so the 0 in the other rows is a filler.
struct RaiseCase {
    const char* number;
    int32_t errnum;
    int32_t parameter;
};

// Without an error handler every raised error stops the run; the level keeps the number and the message.
const RaiseCase kRaiseCases[] = {
    {"99", 99, 0}, {"1", 1, 0}, {"10000", 10000, 0}, {"10001", 10001, 0},
    {"100", ERR_ILLRAISE, 100}, {"0", ERR_ILLRAISE, 0}, {"9999", ERR_ILLRAISE, 9999}, {"-1", ERR_ILLRAISE, -1},
    {"2.5", ERR_NOTINTVAL, 0},
};

class RaiseTable : public Interpreting, public ::testing::WithParamInterface<RaiseCase> {};

// The rows sit on the edges of the accepted numbers: 1, 99, 10000 and 10001 become the error
// themselves, while 0, 100, 9999 and -1 are replaced by ERR_ILLRAISE with the refused number as
// its first parameter. 2.5 fails earlier, as not being an integer.
TEST_P(RaiseTable, RaisesProgramNumbersAndRefusesOthers)
{
    const RaiseCase& c = GetParam();
    start(std::string("    x := 1;\n    RAISE ") + c.number + ";\n    x := 2;");
    EXPECT_EQ(runToEnd().back(), PGM_TELL_IKTERROR) << c.number;
    // The level is still readable because a run stopped by an error keeps its execution state
    // until TearDown.
    const PGM_EXLEVEL& level = m_task->exeState->levels[PGM_EXLEV_NORMAL];
    EXPECT_EQ(level.errnum, c.errnum) << c.number;
    if (c.errnum == ERR_ILLRAISE) {
        EXPECT_EQ(level.message.number, ERR_ILLRAISE) << c.number;
        EXPECT_EQ(level.message.param[0].integer, c.parameter) << c.number;
    }
    EXPECT_EQ(numValue("x"), 1) << c.number;
}

INSTANTIATE_TEST_SUITE_P(Interpreting, RaiseTable, ::testing::ValuesIn(kRaiseCases));

} // namespace
} // namespace vq7::testing_support
