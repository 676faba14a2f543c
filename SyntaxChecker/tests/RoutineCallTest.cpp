/*
 * Runs small programs in a task and checks the result of the run, the final variables, the states
 * and the error log. A task goes from loaded to linked to initialised; only then can it be
 * started. Each pgm_task_execute does a limited piece of work and returns PGM_SUCC_POLL until
 * something ends the run, while the run helper gives the final result. An operation called in the
 * wrong state is refused with a status, and many tests check those refusals between the steps.
 * Requests to pgm_task_set and pgm_task_get move the program pointer, set breakpoints and read the
 * task's condition.
 */
#include "RunningFixture.h"

#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmbtn.h"
#include "SyntaxChecker/pgmcursor.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmobj.h"
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgmsyminst.h"
#include "SyntaxChecker/pgmtsb.h"
#include "SyntaxChecker/real.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace vq7::testing_support {
namespace {

TEST_F(Running, NestedCallsPassValuesVariablesPersistentsAndOptionalArguments)
{
    ASSERT_NO_FATAL_FAILURE(start("calls.mod"));
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN) << m_log;
    // One run fills all the variables, so a single fault in passing arguments can show up in
    // several of these lines.
    EXPECT_EQ(numValue("a"), 66) << "VAR through two calls, an optional and a conditional argument";
    EXPECT_EQ(numValue("b"), 2) << "PERS";
    EXPECT_EQ(numValue("c"), 33) << "functions in an expression, recursion";
    EXPECT_EQ(numValue("d"), 210) << "a recursive call inside a FOR loop keeps each loop variable";
    EXPECT_EQ(numValue("e"), 10) << "local data with initial values";
    EXPECT_EQ(numValue("f"), 2) << "an absent optional argument";
    EXPECT_EQ(numValue("g"), ERR_NOTPRES);
}

// One program, how its run ends, the values its variables x and n are left with, and the complete
// error log in order.
struct RunCase {
    const char* file;
    int result;
    float x;
    float n;
    std::vector<std::string> log;
};

// Error-log lines: a program error waits in the task error queue as a warning; unhandled reports are errors.
#define WARNING "ELOG - WARNING - Task TASK1: "
// The macro expands to a string literal that the compiler joins with the message written after it.
#define UNHANDLED "ELOG - ERROR - Task TASK1: "

// In retry_forever four RETRYs are allowed, so the division is tried 1 + 4 = 5 times: five
// warnings, n at 5, and then the error about the limit, which nothing handles. An error raised by
// the program itself gives no warning line, only the unhandled report. handler_runs_out ends
// exactly as unhandled_division does, with the same values and log.
const RunCase kRunCases[] = {
    {"retry.mod", PGM_SUCC_EOMAIN, 5, 1, {WARNING "Division by zero"}},
    {"retry_forever.mod",
     PGM_TELL_IKTERROR,
     0,
     5,
     {WARNING "Division by zero", WARNING "Division by zero", WARNING "Division by zero", WARNING "Division by zero",
      WARNING "Division by zero", WARNING "Exceeded maximum number 4 of allowed RETRYs",
      UNHANDLED "Unhandeled logged non-fatal runtime error 195"}},
    {"trynext.mod", PGM_SUCC_EOMAIN, 3, 7, {WARNING "Division by zero"}},
    {"unhandled_division.mod",
     PGM_TELL_IKTERROR,
     0,
     1,
     {WARNING "Division by zero", UNHANDLED "Unhandeled logged non-fatal runtime error 194"}},
    {"raise_unhandled.mod", PGM_TELL_IKTERROR, 0, 1, {UNHANDLED "Unhandeled raised error 10001"}},
    {"raise_to_caller.mod", PGM_SUCC_EOMAIN, 101, ERR_DIVZERO, {WARNING "Division by zero"}},
    {"handler_runs_out.mod",
     PGM_TELL_IKTERROR,
     0,
     1,
     {WARNING "Division by zero", UNHANDLED "Unhandeled logged non-fatal runtime error 194"}},
    {"no_return.mod",
     PGM_TELL_IKTERROR,
     1,
     0,
     {WARNING "Function does not return any value", UNHANDLED "Unhandeled logged non-fatal runtime error 197"}},
    {"late_call.mod",
     PGM_TELL_IKTERROR,
     9,
     1,
     {"ELOG - ERROR - Task TASK1: Symbol name ModuleNameOf17Chr is not an Ikt identifier excluding reserved words",
      "ELOG - ERROR - Task TASK1: Late binding procedure call error 226",
      UNHANDLED "Fatal runtime error"}},
    {"late_call_unknown.mod", PGM_SUCC_EOMAIN, 5, ERR_REFUNKPRC, {WARNING "Reference to unknown procedure nowhere"}},
    {"late_call_again.mod",
     PGM_TELL_IKTERROR,
     1,
     0,
     {WARNING "Parameters in first and second is not matching (late binding)",
      WARNING "Late binding procedure call error 245", UNHANDLED "Unhandeled logged non-fatal runtime error 193"}},
};

#undef WARNING
#undef UNHANDLED

class RunTable : public Running, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunTable, EndsWithTheExpectedValuesAndErrorLog)
{
    const RunCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(c.file));
    EXPECT_EQ(run(), c.result) << c.file;
    EXPECT_EQ(numValue("x"), c.x) << c.file;
    EXPECT_EQ(numValue("n"), c.n) << c.file;
    // Compares the whole list, so an extra line or a changed order fails as much as a missing one.
    EXPECT_EQ(logLines(), c.log) << c.file;
}

INSTANTIATE_TEST_SUITE_P(Running, RunTable, ::testing::ValuesIn(kRunCases));

TEST_F(Running, AnUnhandledErrorStopsTheTaskWithTheProgramPointerOnTheFailingStatement)
{
    ASSERT_NO_FATAL_FAILURE(start("unhandled_division.mod"));
    ASSERT_EQ(run(), PGM_TELL_IKTERROR);
    EXPECT_EQ(states(), std::make_pair(PGM_STATE_STOPPED, PGM_TASK_INITED));
    PGM_INFNODE* statement = nullptr;
    PGM_SYMBOL* routine = nullptr;
    // Frame 1 is main's and there is no other, so asking for frame 2 below is refused.
    ASSERT_EQ(pgmexe_frame_pc(m_task, 1, &statement, &routine), OK);
    EXPECT_STREQ(routine->name, "main");
    ASSERT_EQ(statement->kind, PGMINF_ASSSMT);
    // The pointer stays on the assignment as a whole; the division that failed is its right side,
    // in word 2.
    EXPECT_EQ(statement->word[2].node->kind, PGMINF_DIV);
    EXPECT_EQ(pgmexe_frame_pc(m_task, 2, &statement, &routine), PGM_TELL_NOSUCHFRM);
    // A module changed under the stopped task leaves it loaded, not initialised.
    pgm_task_state_set(m_task, PGM_TASK_LOADED);
    EXPECT_EQ(pgm_task_start(m_task), PGM_TELL_ILLTSKSTATE);
}

TEST_F(Running, AfterTheEndOfMainTheTaskIsStoppedAndRunsMainAgainWhenStarted)
{
    ASSERT_NO_FATAL_FAILURE(start("trynext.mod"));
    ASSERT_EQ(run(), PGM_SUCC_EOMAIN);
    EXPECT_EQ(states(), std::make_pair(PGM_STATE_STOPPED, PGM_TASK_INITED));
    // The finished task is still initialised, so starting it again is enough, without a new link
    // or init.
    ASSERT_EQ(pgm_task_start(m_task), OK);
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN);
    EXPECT_EQ(numValue("x"), 3);
}

TEST_F(Running, ARoutineCallingItselfWithoutEndIsFatalAndLeavesTheTaskReadyAndLinked)
{
    ASSERT_NO_FATAL_FAILURE(start("endless_recursion.mod"));
    EXPECT_EQ(run(), PGM_TELL_IKTFATAL);
    const std::vector<std::string> log{"ELOG - ERROR - Task TASK1: Execution stack overflow",
                                       "ELOG - ERROR - Task TASK1: Execution aborted"};
    EXPECT_EQ(logLines(), log);
    // Unlike an ordinary unhandled error, which leaves the task stopped and initialised, a fatal
    // one takes the initialisation away. The links survive, so pgm_task_init alone is accepted
    // below.
    EXPECT_EQ(states(), std::make_pair(PGM_STATE_READY, PGM_TASK_LINKED));
    EXPECT_EQ(pgm_task_init(m_task, nullptr), OK);
}

TEST_F(Running, ExitLeavesTheTaskReadyAndLinked)
{
    ASSERT_NO_FATAL_FAILURE(start("exit.mod"));
    EXPECT_EQ(run(), PGM_SUCC_EXIT);
    EXPECT_EQ(states(), std::make_pair(PGM_STATE_READY, PGM_TASK_LINKED));
    // EXIT also drops the initialisation, and execute is refused because nothing is running any
    // more.
    EXPECT_EQ(pgm_task_execute(m_task), PGM_TELL_ILLPGMSTATE);
}

TEST_F(Running, ExecuteReturnsAtEachStatementSoAnEndlessLoopCanBeStopped)
{
    ASSERT_NO_FATAL_FAILURE(load("MODULE Loop\n  VAR num x;\n  PROC main()\n    WHILE TRUE DO\n      x := x + 1;\n"
                                 "    ENDWHILE\n  ENDPROC\nENDMODULE\n"));
    ASSERT_NO_FATAL_FAILURE(startLoaded());
    for (int step = 0; step < 100; ++step)
        ASSERT_EQ(pgm_task_execute(m_task), PGM_SUCC_POLL);
    EXPECT_EQ(pgm_task_stop(m_task), OK);
    EXPECT_EQ(states(), std::make_pair(PGM_STATE_STOPPED, PGM_TASK_INITED));
    EXPECT_EQ(pgm_task_execute(m_task), PGM_TELL_ILLPGMSTATE);
    // A loose bound on purpose: 100 calls do not mean 100 passes, since the loop condition can
    // take a step of its own.
    EXPECT_GT(numValue("x"), 10);
}

TEST_F(Running, AnEventStartsTheConnectedTrapRoutineWhileTheTaskRunsContinuously)
{
    ASSERT_NO_FATAL_FAILURE(start("trap.mod"));
    int result = PGM_SUCC_POLL;
    // Runs far enough for the CONNECT statements to take effect. The result has to remain
    // PGM_SUCC_POLL, as the events below need a program that is still running.
    for (int step = 0; step < 10 && result == PGM_SUCC_POLL; ++step)
        result = pgm_task_execute(m_task);
    ASSERT_EQ(result, PGM_SUCC_POLL);
    EXPECT_EQ(numValue("signal"), 1) << "the first number of task 1";
    // Numbers are built as index * 256 + task: index 0 of task 1 gives 1 and index 1 gives 257.
    // The next test gets 2 * 256 + 1 = 513.
    EXPECT_EQ(numValue("other"), 257) << "the second";
    const int16_t number = 1;
    ASSERT_EQ(pgmexe_useino(m_task, number), OK);
    // An event for a number that is not being watched is accepted and has no effect, so the status
    // alone does not show that a trap will run. The same call counts only after pgmexe_iwatch.
    EXPECT_EQ(pgm_task_event(m_task, event_for(number).data(), 0), OK) << "asleep: dropped";
    ASSERT_EQ(pgmexe_iwatch(m_task, number), OK);
    // 2 has the low byte of task 2, so this task does not know it.
    EXPECT_EQ(pgm_task_event(m_task, event_for(number + 1).data(), 0), PGM_TELL_UNKMSGID) << "another task's number";
    ASSERT_EQ(pgm_task_event(m_task, event_for(number).data(), 0), OK);
    std::vector<int> results;
    // The bound of 100 keeps the test from hanging should the program never reach the end of main.
    for (int step = 0; step < 100 && result != PGM_SUCC_EOMAIN; ++step) {
        result = pgm_task_execute(m_task);
        results.push_back(result);
    }
    EXPECT_EQ(result, PGM_SUCC_EOMAIN);
    // The end of the trap routine is reported as a result of its own in the middle of the run;
    // execution then goes on with the interrupted program up to the end of main.
    EXPECT_NE(std::find(results.begin(), results.end(), PGM_SUCC_EOTRAP), results.end());
    EXPECT_EQ(numValue("n"), 1) << "INTNO in the trap routine";
}

TEST_F(Running, TheRingHoldsThirtyEventsAndNumbersAreReusedInTheOrderTheyWereFreed)
{
    ASSERT_NO_FATAL_FAILURE(start("trap.mod"));
    for (int step = 0; step < 3; ++step)
        ASSERT_EQ(pgm_task_execute(m_task), PGM_SUCC_POLL);
    ASSERT_EQ(numValue("other"), 257) << "both CONNECTs ran";
    PGM_SYMBOL* trap = pgmsym_lookup(m_task, m_task->taskSymbol, "onSignal");
    ASSERT_NE(trap, nullptr);
    // A connection alone makes the routine count as in use, even while it is not being executed.
    EXPECT_TRUE(pgmexe_obj_in_use(m_task, static_cast<const PGM_INFNODE*>(trap->node))) << "connected";
    // Frees index 0. Free indexes wait in a queue, so the next one handed out is 2 and not the 0
    // that was just put back.
    ASSERT_EQ(pgmexe_dropino(m_task, 1), OK);
    int32_t third = 0;
    ASSERT_EQ(pgmexe_getino(m_task, &third), OK);
    EXPECT_EQ(third, 2 * 256 + 1) << "the index that waited longest, not the one just freed";
    // A number that has been handed out but not connected to a trap routine cannot be used yet.
    EXPECT_EQ(pgmexe_useino(m_task, third), REAL_TELL_INONOTCON);
    const int16_t other = 257;
    ASSERT_EQ(pgmexe_useino(m_task, other), OK);
    ASSERT_EQ(pgmexe_iwatch(m_task, other), OK);
    // While the task is stopped no event is taken from the ring, so it can be filled to its last
    // place.
    ASSERT_EQ(pgm_task_stop(m_task), OK);
    for (int i = 0; i < PGMEXE_RING_EVENTS; ++i)
        ASSERT_EQ(pgm_task_event(m_task, event_for(other).data(), 0), OK) << i;
    EXPECT_EQ(pgm_task_event(m_task, event_for(other).data(), 0), PGM_TELL_INTQUEFULL) << "the 31st";
    // Dropping the number also removes its thirty waiting events, so none of them can later reach
    // a routine the number is connected to next.
    ASSERT_EQ(pgmexe_dropino(m_task, other), OK);
    EXPECT_EQ(m_task->exeState->ringCount, 0) << "the events die with their number";
}

TEST_F(Running, TaskOperationsKeepToTheirStatesAndRequests)
{
    ASSERT_NO_FATAL_FAILURE(load("MODULE m\n  PROC main()\n  ENDPROC\nENDMODULE\n"));
    EXPECT_EQ(pgm_task_start(m_task), PGM_TELL_ILLPGMSTATE) << "ready, not stopped";
    // Moving the program pointer needs an initialised task, while the reading requests further
    // down already work on a loaded one.
    const PGM_TASKSETREQ onMain{PGM_TASKSET_PC, PGM_PCDEST_MAINRTN, "main"};
    EXPECT_EQ(pgm_task_set(m_task, &onMain), PGM_TELL_ILLTSKSTATE) << "loaded, not initialised";
    PGM_TASKGETREQ keyword{PGM_TASKGET_KEYWORD, 10, {0, 0}, nullptr, nullptr};
    EXPECT_EQ(pgm_task_get(m_task, &keyword), PGM_TELL_NOTIKTKEY);
    const PGM_TASKSETREQ unknown{99, 0, nullptr};
    int status = OK;
    // Internal errors are printed to standard output, so the call runs inside a capture and passes
    // its status out through the reference.
    const std::string out = captured_stdout([&] { status = pgm_task_set(m_task, &unknown); });
    EXPECT_EQ(status, ERROR);
    EXPECT_NE(out.find("Task TASK1: Internal error in pgm_task_set - No such set function"), std::string::npos) << out;
    const PGM_TASKSETREQ simulate{PGM_TASKSET_SIMULATE, 1, nullptr};
    const std::string notBuilt = captured_stdout([&] { status = pgm_task_set(m_task, &simulate); });
    EXPECT_EQ(status, ERROR);
    EXPECT_NE(notBuilt.find("Internal error in pgm_task_set - Function not yet implemented"), std::string::npos)
        << notBuilt;
    const PGM_TASKSETREQ badOption{PGM_TASKSET_OPTIONS, 2, nullptr};
    const std::string refused = captured_stdout([&] { status = pgm_task_set(m_task, &badOption); });
    EXPECT_EQ(status, ERROR);
    EXPECT_NE(refused.find("pgmexe_setoptions, no such option"), std::string::npos) << refused;
    const PGM_TASKSETREQ noPrevious{PGM_TASKSET_OPTIONS, 0, nullptr};
    EXPECT_EQ(pgm_task_set(m_task, &noPrevious), OK);
    // The -1 placed in the result beforehand shows that the request really writes its answer of 0.
    PGM_TASKGETREQ options{PGM_TASKGET_OPTIONS, 0, {-1, 0}, nullptr, nullptr};
    EXPECT_EQ(pgm_task_get(m_task, &options), OK);
    EXPECT_EQ(options.out[0], 0);
    PGM_TASKGETREQ name{PGM_TASKGET_TASK, 0, {0, 0}, nullptr, nullptr};
    EXPECT_EQ(pgm_task_get(m_task, &name), OK);
    EXPECT_STREQ(name.text, "TASK1");
    EXPECT_EQ(name.out[0], 1);
    EXPECT_EQ(pgm_restart(m_task, nullptr), OK) << "no level in use";
}

TEST_F(Running, ReconfigSwitchesTheLanguageAndBindsTheProgramAnew)
{
    ASSERT_NO_FATAL_FAILURE(load("MODULE m\n  VAR num x;\n  PROC main()\n    x := 1;\n  ENDPROC\nENDMODULE\n"));
    // Keeping the language is accepted on a task that is only loaded, whereas the real switch
    // below needs a linked one.
    EXPECT_EQ(pgm_reconfig(m_task, PGM_RECONFIG_KEEP_LANGUAGE), OK) << "only the states are checked";
    EXPECT_EQ(pgm_reconfig(m_task, 2), PGM_TELL_ILLTSKSTATE) << "loaded, not linked";
    ASSERT_EQ(pgm_task_link(m_task, 0, nullptr), OK);
    EXPECT_EQ(pgm_reconfig(m_task, 11), PGM_TELL_NOSUCHLANG);
    EXPECT_EQ(states(), std::make_pair(PGM_STATE_READY, PGM_TASK_LINKED)) << "a refused switch changes nothing";
    ASSERT_EQ(pgm_reconfig(m_task, 2), OK);
    // The switch takes the task back from linked to loaded, so it has to be linked and initialised
    // again before it can run; startLoaded does this below.
    EXPECT_EQ(states(), std::make_pair(PGM_STATE_READY, PGM_TASK_LOADED));
    PGM_TASKGETREQ keyword{PGM_TASKGET_KEYWORD, 52, {0, 0}, nullptr, nullptr};
    ASSERT_EQ(pgm_task_get(m_task, &keyword), OK);
    // The byte D6 is the letter Ö in Latin-1, so keywords are held with one byte for each
    // character. The R after it is no hexadecimal digit and therefore ends the escape.
    EXPECT_STREQ(keyword.text, "F\xD6R");
    ASSERT_NO_FATAL_FAILURE(startLoaded());
    // A running task refuses the change, but the same request succeeds once the program has ended.
    EXPECT_EQ(pgm_reconfig(m_task, 1), PGM_TELL_ILLPGMSTATE) << "executing";
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN);
    EXPECT_EQ(numValue("x"), 1);
    EXPECT_EQ(pgm_reconfig(m_task, 1), OK) << "stopped";
}

TEST_F(Running, AnUnhandledErrorLeavesItsPositionForTheCursor)
{
    ASSERT_NO_FATAL_FAILURE(start("unhandled_division.mod"));
    PGM_TASKGETREQ error = get_request(PGM_TASKGET_ERROR, 0);
    // Before the run there is no error to report; the same request succeeds only after the
    // division has failed.
    EXPECT_EQ(pgm_task_get(m_task, &error), PGM_TELL_NOERR);
    ASSERT_EQ(run(), PGM_TELL_IKTERROR);
    ASSERT_EQ(pgm_task_get(m_task, &error), OK);
    // Moves the cursor to the stored error position. Only after this does pgmpos_current give the
    // failing statement.
    ASSERT_EQ(pgm_cursor_to_error(m_task), OK);
    PGM_INFNODE* object = nullptr;
    PGM_SYMBOL* holder = nullptr;
    int32_t part = 0;
    ASSERT_TRUE(pgmpos_current(m_task, &object, &holder, &part));
    ASSERT_EQ(object->kind, PGMINF_ASSSMT);
    EXPECT_EQ(object->word[2].node->kind, PGMINF_DIV);
}

TEST_F(Running, TheLevelsParameterAndHeapAreReported)
{
    // A bare task head carrying nothing but the heap is enough to measure the free space. It is
    // measured before loading, so the later figure can show what the program takes.
    PGM_TASKHEAD common{};
    common.heap = m_heap;
    int32_t freeBefore = 0;
    int32_t holes = 0;
    pgm_heap_stat(&common, &freeBefore, &holes);
    ASSERT_NO_FATAL_FAILURE(load(programText("frames.mod")));
    PGM_TASKGETREQ heap = get_request(PGM_TASKGET_HEAP, 0);
    ASSERT_NO_FATAL_FAILURE(startLoaded());
    ASSERT_EQ(pgm_task_get(m_task, &heap), OK);
    EXPECT_LT(heap.out[0], freeBefore) << "the task and its program take room";
    EXPECT_GT(heap.out[0], 0);
    ASSERT_EQ(pgm_task_execute(m_task), PGM_SUCC_POLL);
    PGM_TASKGETREQ normal = get_request(PGM_TASKGET_SYSPC, PGM_EXLEV_NORMAL);
    ASSERT_EQ(pgm_task_get(m_task, &normal), OK);
    EXPECT_EQ(std::vector<int32_t>(normal.out, normal.out + 3), (std::vector<int32_t>{1, 0, 0}))
        << "user code, nothing waits, no system frame";
    PGM_TASKGETREQ trap = get_request(PGM_TASKGET_SYSPC, PGM_EXLEV_TRAP);
    // The trap level exists but nothing runs on it, which is an ordinary refusal. The evaluation
    // level below is not accepted by this request at all and is reported as an internal error.
    EXPECT_EQ(pgm_task_get(m_task, &trap), PGM_TELL_EXLEVNOTACT);
    PGM_TASKGETREQ evaluation = get_request(PGM_TASKGET_SYSPC, PGM_EXLEV_EVAL);
    int status = OK;
    const std::string out = captured_stdout([&] { status = pgm_task_get(m_task, &evaluation); });
    EXPECT_EQ(status, ERROR);
    EXPECT_NE(out.find("No such execution level"), std::string::npos) << out;
    PGM_TASKGETREQ parameter = get_request(PGM_TASKGET_PARAM, 0);
    ASSERT_EQ(pgm_task_get(m_task, &parameter), OK);
    EXPECT_EQ(parameter.out[0], 0);
}

// Shorthand for a request that names no module, so the routine is found by its name alone.
int set_request(PGM_TASK* task, int32_t code, int32_t sub, const char* routine)
{
    const PGM_TASKSETREQ request{code, sub, routine};
    return pgm_task_set(task, &request);
}

TEST_F(Running, AUserRoutineRunsBesideTheProgramAndEndsWithItsOwnResult)
{
    ASSERT_NO_FATAL_FAILURE(load(programText("frames.mod")));
    ASSERT_EQ(pgm_task_link(m_task, 0, nullptr), OK);
    ASSERT_EQ(pgm_task_init(m_task, nullptr), OK);
    // Three different refusals: a name that does not exist, a name that belongs to a variable, and
    // a procedure that needs arguments, which a routine entered from outside could not be given.
    EXPECT_EQ(set_request(m_task, PGM_TASKSET_PC, PGM_PCDEST_USERRTN, "nowhere"), PGM_TELL_UNKPRCNAM);
    EXPECT_EQ(set_request(m_task, PGM_TASKSET_PC, PGM_PCDEST_USERRTN, "x"), PGM_TELL_NOTPRCNAM);
    EXPECT_EQ(set_request(m_task, PGM_TASKSET_PC, PGM_PCDEST_MAINRTN, "addTo"), PGM_TELL_NOTPARLESS);
    EXPECT_EQ(states(), std::make_pair(PGM_STATE_READY, PGM_TASK_INITED)) << "refusals change nothing";
    ASSERT_EQ(set_request(m_task, PGM_TASKSET_PC, PGM_PCDEST_USERRTN, "inner"), OK);
    // Placing the pointer is what turns ready into stopped, the state from which pgm_task_start
    // works.
    EXPECT_EQ(states(), std::make_pair(PGM_STATE_STOPPED, PGM_TASK_INITED));
    ASSERT_EQ(pgm_task_start(m_task), OK);
    // A routine run this way ends with its own result instead of PGM_SUCC_EOMAIN, so the caller
    // can tell it from the end of the program.
    EXPECT_EQ(run(), PGM_SUCC_EOUSERCALL);
    EXPECT_EQ(states(), std::make_pair(PGM_STATE_STOPPED, PGM_TASK_INITED));
    EXPECT_EQ(numValue("x"), 3);
    EXPECT_EQ(numValue("n"), 0) << "main did not run";
}

TEST_F(Running, ABreakpointStopsTheRunWhenItsRoutineIsEntered)
{
    ASSERT_NO_FATAL_FAILURE(load(programText("frames.mod")));
    EXPECT_EQ(set_request(m_task, PGM_TASKSET_BREAKPOINT, 0, "inner"), PGM_SUCC_BRKNOTSET);
    // A breakpoint can be set on a task that is only loaded, and it stays through linking and
    // initialising. Setting it twice, or removing one that is not there, gives a notice and not a
    // failure.
    ASSERT_EQ(set_request(m_task, PGM_TASKSET_BREAKPOINT, 1, "inner"), OK);
    EXPECT_EQ(set_request(m_task, PGM_TASKSET_BREAKPOINT, 1, "inner"), PGM_SUCC_BRKSET);
    EXPECT_EQ(set_request(m_task, PGM_TASKSET_BREAKPOINT, 1, "x"), PGM_TELL_UNKRTNNAM);
    ASSERT_NO_FATAL_FAILURE(startLoaded());
    EXPECT_EQ(set_request(m_task, PGM_TASKSET_BREAKPOINT, 0, "inner"), PGM_TELL_ILLPGMSTATE) << "executing";
    EXPECT_EQ(run(), PGM_SUCC_BREAK);
    EXPECT_EQ(states(), std::make_pair(PGM_STATE_STOPPED, PGM_TASK_INITED));
    // n is already 1 and x still 0: the run stopped after main's first statement and before any
    // statement of inner had changed x.
    EXPECT_EQ(numValue("n"), 1);
    EXPECT_EQ(numValue("x"), 0);
    // Breakpoints can be changed again once the run has stopped. The start that follows goes on
    // from there and brings x to 3.
    ASSERT_EQ(set_request(m_task, PGM_TASKSET_BREAKPOINT, 0, "inner"), OK);
    ASSERT_EQ(pgm_task_start(m_task), OK);
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN);
    EXPECT_EQ(numValue("x"), 3);
}

// An edit of main's statement list (n := 1; inner;) while the task stands on its first statement.
struct RelocationCase {
    const char* edit;
    // Receives the word that holds the list head, so an edit can replace the first cell as well as
    // change later ones. Lambdas without captures convert to this pointer type.
    void (*change)(PGM_INFWORD& statements);
    float n;
    float x;
};

// The task stands before n := 1, which has not been executed yet, and each run of inner adds 3 to
// x. Removing the current statement therefore leaves n at 0 and x at 3. In the last case both
// cells hold the call of inner, so it runs twice and x ends at 6.
const RelocationCase kRelocationCases[] = {
    {"nothing", [](PGM_INFWORD&) {}, 1, 3},
    {"the current statement removed", [](PGM_INFWORD& statements) { statements.list = statements.list->next; }, 0,
     3},
    {"the next statement removed", [](PGM_INFWORD& statements) { statements.list->next = nullptr; }, 1, 0},
    {"the current statement replaced by the next",
     [](PGM_INFWORD& statements) { statements.list->item = statements.list->next->item; }, 0, 6},
};

class Relocation : public Running, public ::testing::WithParamInterface<RelocationCase> {};

TEST_P(Relocation, TheListGoesOnWithTheStatementsLeftInIt)
{
    const RelocationCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start("frames.mod"));
    // One step brings the task to main's first statement. It is then stopped, so that the list
    // does not change under a running program.
    ASSERT_EQ(pgm_task_execute(m_task), PGM_SUCC_POLL);
    ASSERT_EQ(pgm_task_stop(m_task), OK);
    PGM_SYMBOL* main = pgmsym_lookup(m_task, m_task->taskSymbol, "main");
    ASSERT_NE(main, nullptr);
    c.change(static_cast<PGM_INFNODE*>(main->node)->word[PGMINF_RTN_STATEMENTS]);
    // Has to come after the edit and before the start: it brings the saved execution positions
    // into line with the changed list, which may no longer contain the cell the task stood on.
    pgmexe_refresh_levels(m_task);
    ASSERT_EQ(pgm_task_start(m_task), OK);
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN) << c.edit;
    EXPECT_EQ(numValue("n"), c.n) << c.edit;
    EXPECT_EQ(numValue("x"), c.x) << c.edit;
}

INSTANTIATE_TEST_SUITE_P(Running, Relocation, ::testing::ValuesIn(kRelocationCases));

TEST_F(Running, TheErrorPositionIsGivenAsAPath)
{
    ASSERT_NO_FATAL_FAILURE(start("unhandled_division.mod"));
    ASSERT_EQ(run(), PGM_TELL_IKTERROR);
    PGM_TASKGETREQ error = get_request(PGM_TASKGET_ERROR, 0);
    ASSERT_EQ(pgm_task_get(m_task, &error), OK);
    // Checked with an assertion that ends the test, because front and back must not be called on
    // an empty path.
    ASSERT_FALSE(error.path.empty());
    // The path runs from the outside in, from the module down to the statement that failed.
    EXPECT_EQ(error.path.front().object->kind, PGMINF_MOD);
    EXPECT_EQ(error.path.back().object->kind, PGMINF_ASSSMT);
}

TEST_F(Running, UsageCountsTheBytesOfTheRoutineFrames)
{
    ASSERT_NO_FATAL_FAILURE(start("frames.mod"));
    ASSERT_EQ(pgm_task_execute(m_task), PGM_SUCC_POLL);
    PGM_TASKGETREQ onMain = get_request(PGM_TASKGET_USAGE, 0);
    ASSERT_EQ(pgm_task_get(m_task, &onMain), OK);
    EXPECT_GT(onMain.routineBytes, 0) << "main's frame";
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN);
    PGM_TASKGETREQ after = get_request(PGM_TASKGET_USAGE, 0);
    ASSERT_EQ(pgm_task_get(m_task, &after), OK);
    // The high water mark keeps the largest use during the run, so it can still be read after the
    // frames are gone. It has to exceed main's own frame, since inner's lay above it.
    EXPECT_GT(after.routineHighWater, onMain.routineBytes) << "inner's frame came on top of main's";
}

// A routine named by its module and member number (the program pointer, a breakpoint).
struct RoutineByModuleCase {
    // Describes the case and also serves as the test's name, so it has to differ from the other
    // cases.
    const char* name;
    int32_t code;
    // Read according to the code: a destination for the program pointer, or 1 to set a breakpoint.
    int32_t sub;
    const char* module;
    const char* routine;
    int16_t member;
    int status;
};

// An unknown routine gives PGM_TELL_UNKPRCNAM for the program pointer but PGM_TELL_UNKRTNNAM for a
// breakpoint. With a module given, the variable x counts as unknown too, whereas a search by name
// alone finds it and answers PGM_TELL_NOTPRCNAM.
const RoutineByModuleCase kRoutineByModuleCases[] = {
    {"pointer on inner", PGM_TASKSET_PC, PGM_PCDEST_MAINRTN, "Frames", "inner", 0, OK},
    {"inner beside the program", PGM_TASKSET_PC, PGM_PCDEST_USERRTN, "Frames", "inner", 0, OK},
    {"a module not loaded", PGM_TASKSET_PC, PGM_PCDEST_MAINRTN, "Other", "inner", 0, PGM_TELL_UNKPRCNAM},
    {"a member not there", PGM_TASKSET_PC, PGM_PCDEST_MAINRTN, "Frames", "inner", 1, PGM_TELL_UNKPRCNAM},
    {"a variable is no routine of the module", PGM_TASKSET_PC, PGM_PCDEST_MAINRTN, "Frames", "x", 0,
     PGM_TELL_UNKPRCNAM},
    {"parameters", PGM_TASKSET_PC, PGM_PCDEST_MAINRTN, "Frames", "addTo", 0, PGM_TELL_NOTPARLESS},
    {"breakpoint in a module not loaded", PGM_TASKSET_BREAKPOINT, 1, "Other", "inner", 0, PGM_TELL_UNKRTNNAM},
};

class RoutineByModule : public Running, public ::testing::WithParamInterface<RoutineByModuleCase> {};

TEST_P(RoutineByModule, FindsTheRoutineInThatModule)
{
    const RoutineByModuleCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(load(programText("frames.mod")));
    ASSERT_EQ(pgm_task_link(m_task, 0, nullptr), OK);
    ASSERT_EQ(pgm_task_init(m_task, nullptr), OK);
    PGM_TASKSETREQ request{c.code, c.sub, c.routine};
    // strncpy writes a terminator only if the name is shorter than the limit, so module names in
    // the table have to stay below it.
    std::strncpy(request.module.name, c.module, PGM_NAME_MAXLEN);
    request.routineMember = c.member;
    ASSERT_EQ(pgm_task_set(m_task, &request), c.status);
    // Refused requests and breakpoints end here; only a pointer that was really moved has a run to
    // check.
    if (c.status != OK || c.code != PGM_TASKSET_PC)
        return;
    ASSERT_EQ(pgm_task_start(m_task), OK);
    // With the main destination the routine takes the place of main, so its end counts as the end
    // of the program although inner ran. Beside the program it ends as a user call.
    EXPECT_EQ(run(), c.sub == PGM_PCDEST_MAINRTN ? PGM_SUCC_EOMAIN : PGM_SUCC_EOUSERCALL);
    EXPECT_EQ(numValue("x"), 3) << "inner ran";
    EXPECT_EQ(numValue("n"), 0) << "main did not";
}

TEST_F(Running, ABreakpointSetByModuleStopsTheRun)
{
    ASSERT_NO_FATAL_FAILURE(load(programText("frames.mod")));
    PGM_TASKSETREQ breakpoint{PGM_TASKSET_BREAKPOINT, 1, "inner"};
    std::strncpy(breakpoint.module.name, "Frames", PGM_NAME_MAXLEN);
    ASSERT_EQ(pgm_task_set(m_task, &breakpoint), OK);
    // Names no module and still meets the breakpoint already set, which shows that both ways of
    // naming lead to the same routine.
    EXPECT_EQ(set_request(m_task, PGM_TASKSET_BREAKPOINT, 1, "inner"), PGM_SUCC_BRKSET) << "the same routine";
    ASSERT_NO_FATAL_FAILURE(startLoaded());
    EXPECT_EQ(run(), PGM_SUCC_BREAK);
}

// GoogleTest accepts only letters, digits and underscores in test names, so the spaces of the
// descriptions are replaced. Other punctuation in a new description would need the same treatment.
INSTANTIATE_TEST_SUITE_P(Running, RoutineByModule, ::testing::ValuesIn(kRoutineByModuleCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace
} // namespace vq7::testing_support
