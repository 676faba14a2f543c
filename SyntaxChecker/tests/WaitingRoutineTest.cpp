/*
 * Checks why a waiting built-in is called again and what becomes of its wait when the task is
 * woken, its program pointer is moved or the program restarts. Most tests run to PGM_SUCC_WAIT,
 * disturb the wait, and then look at the reason the library printed, the status returned and the
 * program variable n. Several also read the awaited event number from the innermost frame before
 * the disturbance and send that event afterwards: PGM_TELL_UNKMSGID means the number was given
 * back, OK that the wait still holds it.
 */
#include "WaitingRoutineFixture.h"

#include "SyntaxChecker/real.h"

#include <gtest/gtest.h>

#include <string>

namespace vq7::testing_support {
namespace {

struct ReasonCase {
    int32_t reason;
    int32_t recallCount;
    int32_t oldMode;
    int32_t newMode;
    int32_t delayed;
    const char* printed;
};

// The rows also pin down what is left out. A first call with recall count 5 prints no count, an
// execution mode of 9 prints as undefined, and reason 0 prints nothing after the heading.
const ReasonCase reasonCases[] = {
    {REAL_FIRST_CALL, 5, 0, 0, 0, "REAL_FIRST_CALL\n"},
    {REAL_RECALC_CALL, 2, 0, 0, 0, "REAL_RECALC_CALL, recall count 2\n"},
    {REAL_RECALL_CALL, 1, 0, 0, 0, "REAL_RECALL_CALL, recall count 1\n"},
    {REAL_WAIT_CALL, 0, 0, 0, 1, "REAL_WAIT_CALL, event was delayed\n"},
    {REAL_WAIT_CALL, 0, 0, 0, 0, "REAL_WAIT_CALL, event was not delayed\n"},
    {REAL_MODE_SWITCH, 0, REAL_FORWARD, REAL_BACK, 0,
     "REAL_MODE_SWITCH:\nold mode is : REAL_FORWARD\nnew mode is : REAL_BACK\n"},
    {REAL_MODE_SWITCH, 0, REAL_FORWARD_INSTR, 9, 0,
     "REAL_MODE_SWITCH:\nold mode is : REAL_FORWARD_INSTR\nnew mode is : Undefined ReaL execution mode\n"},
    {REAL_PC_MOVED, 0, 0, 0, 0, "REAL_PC_MOVED\n"},
    {REAL_PC_STEPOUT_REWIND, 0, 0, 0, 0, "REAL_PC_STEPOUT_REWIND\n"},
    {REAL_PC_STEPOUT_STEP, 0, 0, 0, 0, "REAL_PC_STEPOUT_STEP\n"},
    {REAL_RESTART_CALL, 0, 0, 0, 0, "REAL_RESTART_CALL\n"},
    {0, 0, 0, 0, 0, ""},
};

// No program runs here. The call information is written straight into the task's execution state,
// and rlb_print_reason is called on it directly, so combinations can be tried without bringing a
// routine into each situation.
TEST_F(WaitingRoutine, CallReasonsArePrintedAsTheCallInformationGivesThem)
{
    ASSERT_EQ(configure(m_heap), OK);
    PGM_EXESTATE* state = m_task->exeState;
    for (const ReasonCase& c : reasonCases) {
        state->callReason = c.reason;
        state->recallCount = c.recallCount;
        state->oldMode = c.oldMode;
        state->newMode = c.newMode;
        state->waitEventDelayed = c.delayed;
        const std::string out = captured_stdout([&] { rlb_print_reason(m_task, "waiter"); });
        EXPECT_EQ(out, std::string("\nReaL waiter called because: ") + c.printed) << "reason " << c.reason;
    }
}

// One program passes through its waits in a fixed order: rlbwait, then rcltestw, then waituntil.
// Each stage relies on the one before, so the results of run are asserted and a wrong one ends the
// test at once.
TEST_F(WaitingRoutine, WakeUpsTellWhetherTheirEventCameWhileTheTaskWasStopped)
{
    ASSERT_NO_FATAL_FAILURE(startWaiting("wait_reasons.mod"));
    ASSERT_EQ(run(), PGM_SUCC_WAIT) << m_output;
    EXPECT_TRUE(printed("\nReaL rlbwait called because: REAL_FIRST_CALL\n")) << m_output;
    ASSERT_EQ(wake(m_task), OK);
    ASSERT_EQ(run(), PGM_SUCC_WAIT) << m_output;
    EXPECT_TRUE(printed("\nReaL rlbwait called because: REAL_WAIT_CALL, event was not delayed\n")) << m_output;
    // Stopping before the wake-up is what makes the event count as delayed. The earlier wake
    // reached a task that was not stopped and was reported as not delayed.
    ASSERT_EQ(pgm_task_stop(m_task), OK);
    ASSERT_EQ(wake(m_task), OK);
    ASSERT_EQ(pgm_task_start(m_task), OK);
    ASSERT_EQ(run(), PGM_SUCC_WAIT) << "rcltestw waits for a 3";
    EXPECT_TRUE(printed("\nReaL rlbwait called because: REAL_WAIT_CALL, event was delayed\n")) << m_output;
    ASSERT_EQ(wake(m_task), OK);
    ASSERT_EQ(run(), PGM_SUCC_WAIT) << "called again, the argument still not 3";
    EXPECT_TRUE(printed("\nReaL rcltestw called because: REAL_RECALC_CALL, recall count 1\n")) << m_output;
    // Changed while rcltestw waits. The wake-up before this found the argument still wrong and
    // gave recall count 1; the next one reads 3, reports count 2 and sets seen to TRUE.
    ASSERT_NO_FATAL_FAILURE(setVariable("three", 3.0F));
    ASSERT_EQ(wake(m_task), OK);
    ASSERT_EQ(run(), PGM_SUCC_WAIT) << "waituntil waits";
    EXPECT_TRUE(printed("\nReaL rcltestw called because: REAL_RECALC_CALL, recall count 2\n")) << m_output;
    EXPECT_EQ(boolValue("seen"), 1) << "TRUE once the argument read 3";
    ASSERT_EQ(wake(m_task), OK);
    ASSERT_EQ(run(), PGM_SUCC_WAIT) << "waituntil stopped here, was called again and waits again";
    EXPECT_TRUE(printed("\nReaL waituntil called because: REAL_RECALL_CALL, recall count 1\n")) << m_output;
    // With go still FALSE the last wake-up only led to another wait. Now the condition holds, and
    // the same kind of wake-up lets the program reach its end.
    ASSERT_NO_FATAL_FAILURE(setVariable("go", int32_t{1}));
    ASSERT_EQ(wake(m_task), OK);
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN) << m_output;
    EXPECT_EQ(numValue("n"), 1);
    EXPECT_FALSE(printed("mismatch")) << m_output;
}

struct PointerMoveCase {
    const char* name;
    const char* call;
    int32_t destination;
    int status;
    // Searched for as a part of the output, so a row may give just the lines that matter to it.
    const char* printed;
};

// The destination decides the reason passed on: for rlbwtundo, PGM_PCDEST_NEXTSMT gives
// REAL_PC_MOVED and PGM_PCDEST_STEPOUT gives REAL_PC_STEPOUT_STEP. In the last row the refusal
// becomes the status of the pointer move itself.
const PointerMoveCase pointerMoveCases[] = {
    {"UndoneByMovingOn", "rlbwtundo", PGM_PCDEST_NEXTSMT, OK,
     "\nReaL rlbwtundo called because: REAL_PC_MOVED\nRLBWTUNDO called with REAL_UNDO\n"},
    {"UndoneBySteppingOut", "rlbwtundo", PGM_PCDEST_STEPOUT, OK,
     "\nReaL rlbwtundo called because: REAL_PC_STEPOUT_STEP\nRLBWTUNDO called with REAL_UNDO\n"},
    {"UndoneOtherwiseThanByARestart", "testrestart 1", PGM_PCDEST_NEXTSMT, OK,
     "\nReaL testrestart called because: REAL_PC_MOVED\n"},
    {"UndoRefused", "waitmove2 1", PGM_PCDEST_NEXTSMT, PGM_TELL_REFUNDO, "waitmove2 refuses REAL_UNDO\n"},
};

void PrintTo(const PointerMoveCase& c, std::ostream* out)
{
    *out << c.name;
}

class WaitingRoutineMoved : public WaitingRoutine, public ::testing::WithParamInterface<PointerMoveCase> {};

TEST_P(WaitingRoutineMoved, MovingThePointerUndoesTheWaitUnlessTheRoutineRefuses)
{
    const PointerMoveCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startWaiting("moved_wait.mod", "WAITER", c.call));
    ASSERT_EQ(run(), PGM_SUCC_WAIT) << m_output;
    // Taken before the move, because the check at the end needs the number even when the wait is
    // gone.
    const auto number = static_cast<int16_t>(m_task->exeState->innermost->awaited);
    ASSERT_EQ(pgm_task_stop(m_task), OK);
    // Starts as a value no row expects, so the check below depends on the assignment inside the
    // captured call.
    int status = ERROR;
    const std::string out = captured_stdout([&] { status = movePointer(c.destination); });
    EXPECT_EQ(status, c.status);
    EXPECT_NE(out.find(c.printed), std::string::npos) << out;
    EXPECT_EQ(send_event(m_task, number), c.status == OK ? PGM_TELL_UNKMSGID : OK)
        << "an undone wait gives its number back, a refused one still waits for it";
}

INSTANTIATE_TEST_SUITE_P(Library, WaitingRoutineMoved, ::testing::ValuesIn(pointerMoveCases),
                         [](const ::testing::TestParamInfo<PointerMoveCase>& info) { return info.param.name; });

struct RestartCase {
    const char* name;
    const char* argument;
    int afterRestart;
};

// With 4 the run after the restart waits again on the same event number, and one wake-up ends the
// program. With 1 that run goes to the end without a wake-up. Either way n is 1 and the number is
// free at the end.
const RestartCase restartCases[] = {
    {"FourKeepsTheNumberAndWaitsAgain", "4", PGM_SUCC_WAIT},
    {"OneGivesTheNumberBackAndEnds", "1", PGM_SUCC_EOMAIN},
};

void PrintTo(const RestartCase& c, std::ostream* out)
{
    *out << c.name;
}

class WaitingRoutineRestarted : public WaitingRoutine, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(WaitingRoutineRestarted, TestrestartUndoneByARestartAnswersItsArgument)
{
    const RestartCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startWaiting("restarted_wait.mod", "ANSWER", c.argument));
    ASSERT_EQ(run(), PGM_SUCC_WAIT) << m_output;
    const auto number = static_cast<int16_t>(m_task->exeState->innermost->awaited);
    // The status tells nothing about the built-in's answer; that shows in the run that follows.
    ASSERT_EQ(pgm_restart(m_task, nullptr), OK);
    EXPECT_EQ(run(), c.afterRestart) << m_output;
    EXPECT_TRUE(printed("\nReaL testrestart called because: REAL_RESTART_CALL\n")) << m_output;
    if (c.afterRestart == PGM_SUCC_WAIT) {
        // An equal number shows that the wait was kept, so an event sent for the old wait would
        // still reach it.
        EXPECT_EQ(m_task->exeState->innermost->awaited, number) << "the same number";
        ASSERT_EQ(wake(m_task), OK);
        EXPECT_EQ(run(), PGM_SUCC_EOMAIN) << m_output;
    }
    EXPECT_EQ(numValue("n"), 1);
    EXPECT_EQ(send_event(m_task, number), PGM_TELL_UNKMSGID) << "the number went back in the end";
}

INSTANTIATE_TEST_SUITE_P(Library, WaitingRoutineRestarted, ::testing::ValuesIn(restartCases),
                         [](const ::testing::TestParamInfo<RestartCase>& info) { return info.param.name; });

class WaitingRoutineRestartRefused : public WaitingRoutine, public ::testing::WithParamInterface<const char*> {};

// The undo at a restart may not fail: a refusal or an answer the protocol does not know leaves nothing to go on with.
TEST_P(WaitingRoutineRestartRefused, AnUndoAtARestartThatIsNotDoneCannotRestart)
{
    // The argument is what testrestart answers at the restart. pgm_restart still returns OK for
    // both values, and it is the next run that fails with PGM_TELL_IKTERROR; n stays 0 because the
    // program got no further.
    ASSERT_NO_FATAL_FAILURE(startWaiting("restarted_wait.mod", "ANSWER", GetParam()));
    ASSERT_EQ(run(), PGM_SUCC_WAIT) << m_output;
    ASSERT_EQ(pgm_restart(m_task, nullptr), OK);
    EXPECT_EQ(run(), PGM_TELL_IKTERROR) << m_output;
    EXPECT_TRUE(printed("Could not restart")) << m_output;
    EXPECT_FALSE(printed("Illegal ReaL return code")) << m_output;
    EXPECT_EQ(numValue("n"), 0);
}

INSTANTIATE_TEST_SUITE_P(Library, WaitingRoutineRestartRefused, ::testing::Values("8", "11"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "8" ? "Refused" : "UnknownAnswer";
                         });

// The current parameter is 0 during the first wait, then 1 + 1 = 2 after one wake-up and 1 + 2 = 3
// after two. The third wake-up ends the routine and the program.
TEST_F(WaitingRoutine, PinfocMakesArgumentThreePlusItsWakeUpsTheCurrentParameter)
{
    ASSERT_NO_FATAL_FAILURE(startWaiting("counted_wakeups.mod"));
    ASSERT_EQ(run(), PGM_SUCC_WAIT) << m_output;
    EXPECT_EQ(pgmexe_getcurrpar(m_task), 0);
    for (int wakeup = 1; wakeup <= 2; ++wakeup) {
        ASSERT_EQ(wake(m_task), OK);
        ASSERT_EQ(run(), PGM_SUCC_WAIT) << "wake-up " << wakeup;
        EXPECT_EQ(pgmexe_getcurrpar(m_task), 1 + wakeup);
    }
    ASSERT_EQ(wake(m_task), OK);
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN) << m_output;
    EXPECT_EQ(numValue("n"), 1);
    EXPECT_TRUE(printed("\nReaL rlb pinfoc called because: REAL_WAIT_CALL, event was not delayed\n")) << m_output;
}

} // namespace
} // namespace vq7::testing_support

namespace vq7::testing_support {
namespace {

// A routine the user started waits in a built-in on the user level when the program restarts.
class WaitingOnTheUserLevel : public WaitingRoutine {
protected:
    // Loads, links and initialises step by step, because the pointer has to be moved to the
    // routine after initialisation and before the start; that is what makes it run on the user
    // level. The task is left stopped in its wait, ready for pgm_restart. Call it within
    // ASSERT_NO_FATAL_FAILURE, since a failed assertion here only leaves this function.
    void startUserWait(const std::string& call)
    {
        ASSERT_NO_FATAL_FAILURE(installLibrary());
        std::string text = fixture("user_level_wait.mod");
        text.replace(text.find("WAITER"), 6, call);
        const std::string path = m_folder.write("waiting.prg", text).string();
        ASSERT_EQ(pgm_task_load(m_task, path.c_str(), 0), OK);
        ASSERT_EQ(pgm_task_link(m_task, 0, nullptr), OK);
        ASSERT_EQ(pgm_task_init(m_task, nullptr), OK);
        // Names the routine in the program. The replacement above looks for the word in capitals,
        // so this name is not affected by it.
        const PGM_TASKSETREQ onWaiter{PGM_TASKSET_PC, PGM_PCDEST_USERRTN, "waiter"};
        ASSERT_EQ(pgm_task_set(m_task, &onWaiter), OK);
        ASSERT_EQ(pgm_task_start(m_task), OK);
        ASSERT_EQ(run(), PGM_SUCC_WAIT) << m_output;
        ASSERT_TRUE(pgmexe_level_active(m_task, PGM_EXLEV_USER));
        ASSERT_EQ(pgm_task_stop(m_task), OK);
    }
};

// Here the undo happens inside pgm_restart itself, so its output is captured around that call and
// no further run is needed. The reason is REAL_PC_MOVED, not REAL_RESTART_CALL as for a wait in
// the program proper. Afterwards no frame is left, and n is still 0.
TEST_F(WaitingOnTheUserLevel, ARestartUndoesTheUserLevelsWaitAndLeavesTheLevel)
{
    ASSERT_NO_FATAL_FAILURE(startUserWait("rlbwtundo"));
    int status = ERROR;
    const std::string out = captured_stdout([&] { status = pgm_restart(m_task, nullptr); });
    EXPECT_EQ(status, OK);
    EXPECT_NE(out.find("\nReaL rlbwtundo called because: REAL_PC_MOVED\nRLBWTUNDO called with REAL_UNDO\n"),
              std::string::npos)
        << out;
    EXPECT_FALSE(pgmexe_level_active(m_task, PGM_EXLEV_USER));
    EXPECT_EQ(m_task->exeState->innermost, nullptr);
    EXPECT_EQ(numValue("n"), 0);
}

// Unlike a refusal in the program proper, which shows in the next run, this one is returned by
// pgm_restart as PGM_TELL_IKTFATAL. The waiting frame is still there and carries the error number.
// The status starts as OK so that a missing assignment would fail the check.
TEST_F(WaitingOnTheUserLevel, AnUndoRefusedAtARestartCannotRestart)
{
    ASSERT_NO_FATAL_FAILURE(startUserWait("waitmove2 1"));
    int status = OK;
    captured_stdout([&] { status = pgm_restart(m_task, nullptr); });
    EXPECT_EQ(status, PGM_TELL_IKTFATAL);
    EXPECT_EQ(m_task->exeState->innermost->errnum, PGM_MSGNUM_NORESTART);
}

} // namespace
} // namespace vq7::testing_support
