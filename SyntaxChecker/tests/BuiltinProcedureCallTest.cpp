/*
 * Hands handlers of its own to a running task through startWithBreak and checks how their answers
 * steer it: call again, restart, wait, or wait and stop. Each handler appends what it saw to a
 * namespace-level vector, and the test then compares that record with the expected calls, next to
 * the program's variables x and n. These records and the waiting handler's settings outlive a
 * test, so each test resets what it uses before the program runs. The waiting tests also leave a
 * wait by a restart or a pointer move and look at the undo call that follows.
 */
#include "RunningFixture.h"

#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/real.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq7::testing_support {
namespace {

// What a built-in procedure saw of each call: why it was called, how often again, and its optional argument.
struct BuiltinCall {
    int32_t reason;
    int32_t recallCount;
    bool argumentPresent;
    float argument;

    // Lets EXPECT_EQ compare whole vectors of calls. The exact float comparison is enough here
    // because the values expected, 0 and 4, have exact representations.
    bool operator==(const BuiltinCall& other) const
    {
        return reason == other.reason && recallCount == other.recallCount &&
               argumentPresent == other.argumentPresent && argument == other.argument;
    }
};

// A handler receives just the task and a mode, so its record has to live outside it.
// restarting_builtin also reads it to decide its answer, which makes clearing it part of a test's
// setup.
std::vector<BuiltinCall> builtinCalls;

// Stops a step at its first call and is done when called again.
int stepping_builtin(PGM_TASK* task, int)
{
    PGM_CALLINFO info;
    real_getcallinfo(task, &info);
    // A null address means that the call left the optional argument out; value then stays 0, so
    // the record is well defined either way.
    const void* argument = real_getargadr(task, 1);
    float value = 0;
    if (argument != nullptr)
        memcpy(&value, argument, sizeof value);
    builtinCalls.push_back({info.reason, info.recallCount, argument != nullptr, value});
    // The answer depends on the reason alone: the first call asks to be called again, and that
    // later call arrives with REAL_RECALL_CALL and ends the procedure.
    return info.reason == REAL_FIRST_CALL ? REAL_RECALL : REAL_DONE;
}

TEST_F(Running, ABuiltinProcedureAnsweringThreeStopsAStepAndIsCalledAgain)
{
    ASSERT_NO_FATAL_FAILURE(startWithBreak(stepping_builtin));
    builtinCalls.clear();
    std::vector<int> results;
    int result = PGM_SUCC_POLL;
    // The bound of 20 keeps a procedure that is recalled without end from hanging the test; eight
    // steps are expected. Leaving by the bound leaves result at PGM_SUCC_POLL, which the check
    // after the loop reports.
    for (int step = 0; step < 20 && result == PGM_SUCC_POLL; ++step) {
        result = pgm_task_execute(m_task);
        results.push_back(result);
    }
    EXPECT_EQ(result, PGM_SUCC_EOMAIN);
    // The recall count starts at 0 again for the second call in the program, and the argument 4
    // can still be read when that call is repeated.
    const std::vector<BuiltinCall> expected{{REAL_FIRST_CALL, 0, false, 0},
                                            {REAL_RECALL_CALL, 1, false, 0},
                                            {REAL_FIRST_CALL, 0, true, 4},
                                            {REAL_RECALL_CALL, 1, true, 4}};
    EXPECT_EQ(builtinCalls, expected);
    EXPECT_EQ(numValue("x"), 1);
    EXPECT_EQ(numValue("n"), 2);
    const std::vector<int> steps{PGM_SUCC_POLL, PGM_SUCC_POLL, PGM_SUCC_POLL, PGM_SUCC_POLL, PGM_SUCC_POLL,
                                 PGM_SUCC_POLL, PGM_SUCC_POLL, PGM_SUCC_EOMAIN};
    EXPECT_EQ(results, steps) << "four statements, the end of main, and one more stop for each call answering 3";
}

// Restarts the program the first time it is called with its argument; done at every other call.
int restarting_builtin(PGM_TASK* task, int)
{
    PGM_CALLINFO info;
    real_getcallinfo(task, &info);
    const bool present = real_getargadr(task, 1) != nullptr;
    // Looked up before the present call is recorded. In the other order a call with its argument
    // would find itself in the record, and the program would not be restarted at all.
    const bool restartedBefore = std::any_of(builtinCalls.begin(), builtinCalls.end(),
                                             [](const BuiltinCall& call) { return call.argumentPresent; });
    builtinCalls.push_back({info.reason, info.recallCount, present, 0});
    return present && !restartedBefore ? REAL_RESTART : REAL_DONE;
}

TEST_F(Running, ABuiltinProcedureAnsweringNineRestartsTheProgramFromMain)
{
    builtinCalls.clear();
    ASSERT_NO_FATAL_FAILURE(startWithBreak(restarting_builtin));
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN) << m_log;
    EXPECT_EQ(numValue("x"), 1);
    EXPECT_EQ(numValue("n"), 0) << "the statement after the restarting call did not run";
    // The record is kept between the two runs on purpose: it already holds a call with the
    // argument, so this time the handler answers REAL_DONE and the statement after the call sets
    // n.
    ASSERT_EQ(pgm_task_start(m_task), OK);
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN) << m_log;
    EXPECT_EQ(numValue("n"), 2) << "the program ran again from the start of main";
}

// What a waiting built-in procedure saw of each call: mode, reason, and whether an event woke it.
struct WaitCall {
    int mode;
    int32_t reason;
    bool event;

    bool operator==(const WaitCall& other) const
    {
        return mode == other.mode && reason == other.reason && event == other.event;
    }
};

std::vector<WaitCall> waitCalls;
// Answer of waiting_builtin at its first call; later calls answer REAL_DONE whatever is set here.
int32_t waitAnswer = REAL_WAIT;
// Added to the number taken: anything but 0 names a number the task does not have.
int32_t waitOffset = 0;

// The waiting built-in's record cleared, to answer `answer` at its first call for a number of the task's own.
void reset_waiting(int32_t answer)
{
    waitCalls.clear();
    waitAnswer = answer;
    waitOffset = 0;
}

// Takes an interrupt number and waits for it at its first call; woken or undone, it gives the number back.
int waiting_builtin(PGM_TASK* task, int mode)
{
    PGM_CALLINFO info;
    real_getcallinfo(task, &info);
    // The handler returns while it waits, so a local variable could not carry the number to the
    // next call. The task's work area keeps it from the first call to the one that gives it back.
    auto* held = static_cast<int32_t*>(real_workarea(task));
    // Recorded ahead of the branches, so a first call that fails to get a number shows up as well.
    waitCalls.push_back({mode, info.reason, real_getevent(task) != nullptr});
    if (info.reason == REAL_FIRST_CALL) {
        if (real_getino(task, held) != OK)
            return ERROR;
        // With an offset of 0 this is the number just taken; with an offset of 1 a task that took
        // 1 would wait for 2, which it does not hold.
        real_waitino(task, *held + waitOffset);
        return waitAnswer;
    }
    // Reached for every reason but the first call, so a wake-up and an undo release the number in
    // the same way.
    real_dropino(task, *held);
    return REAL_DONE;
}

TEST_F(Running, ABuiltinWaitingWhenTheTaskRestartsIsUndoneAtItsNextCall)
{
    reset_waiting(REAL_WAIT);
    ASSERT_NO_FATAL_FAILURE(startWithBreak(waiting_builtin));
    EXPECT_EQ(run(), PGM_SUCC_WAIT);
    ASSERT_EQ(pgm_restart(m_task, nullptr), OK);
    EXPECT_NE(pgm_task_execute(m_task), PGM_SUCC_WAIT) << "the undo does not wait for an event";
    ASSERT_FALSE(waitCalls.empty());
    // The last call has to be the undo, with the restart as its reason and no event, since nothing
    // woke the procedure.
    EXPECT_EQ(waitCalls.back(), (WaitCall{REAL_UNDO, REAL_RESTART_CALL, false}));
    EXPECT_EQ(m_task->exeState->innermost->waiting, nullptr);
}

TEST_F(Running, ABuiltinWaitsForItsInterruptAndIsUndoneWhenThePointerMoves)
{
    reset_waiting(REAL_WAIT);
    ASSERT_NO_FATAL_FAILURE(startWithBreak(waiting_builtin));
    EXPECT_EQ(run(), PGM_SUCC_WAIT);
    // Executing without an event must not call the handler: the expected record below has no entry
    // for this step.
    EXPECT_EQ(pgm_task_execute(m_task), PGM_SUCC_WAIT) << "no event yet";
    const int16_t number = 1;
    // Number 1 is the one the first call is expected to have taken. The event makes the handler's
    // next call carry REAL_WAIT_CALL and a non-null event.
    ASSERT_EQ(pgm_task_event(m_task, event_for(number).data(), 0), OK);
    EXPECT_EQ(run(), PGM_SUCC_WAIT) << "woken, done, and the second call waits";
    EXPECT_EQ(numValue("x"), 1);
    ASSERT_EQ(pgm_task_stop(m_task), OK);
    // Moving to the next statement abandons the second call in the middle of its wait, which
    // brings the undo with REAL_PC_MOVED. The task is stopped before the move and started again
    // after it.
    const PGM_TASKSETREQ next{PGM_TASKSET_PC, PGM_PCDEST_NEXTSMT, nullptr};
    ASSERT_EQ(pgm_task_set(m_task, &next), OK);
    ASSERT_EQ(pgm_task_start(m_task), OK);
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN);
    EXPECT_EQ(numValue("n"), 2);
    const std::vector<WaitCall> expected{{REAL_FORWARD, REAL_FIRST_CALL, false},
                                         {REAL_FORWARD, REAL_WAIT_CALL, true},
                                         {REAL_FORWARD, REAL_FIRST_CALL, false},
                                         {REAL_UNDO, REAL_PC_MOVED, false}};
    EXPECT_EQ(waitCalls, expected);
    EXPECT_EQ(pgm_task_event(m_task, event_for(number).data(), 0), PGM_TELL_UNKMSGID) << "the number was given back";
}

TEST_F(Running, WaitingAndStoppingEndsTheStepAndAForeignNumberIsIllegal)
{
    reset_waiting(REAL_WAIT_STOP);
    ASSERT_NO_FATAL_FAILURE(startWithBreak(waiting_builtin));
    // The same wait as in the other tests, but the answer REAL_WAIT_STOP makes the run end as
    // stopped instead of waiting.
    EXPECT_EQ(run(), PGM_SUCC_STOP);
    EXPECT_EQ(states(), std::make_pair(PGM_STATE_STOPPED, PGM_TASK_INITED));
    // Made ready and initialised again, the task can run main afresh with the second setting.
    ASSERT_EQ(pgm_task_ready(m_task, 0), OK);
    ASSERT_EQ(pgm_task_init(m_task, nullptr), OK);
    waitAnswer = REAL_WAIT;
    // The handler now waits for the number after its own, so its answer REAL_WAIT is refused and
    // the run ends in an error that is written to the log.
    waitOffset = 1;
    const PGM_TASKSETREQ onMain{PGM_TASKSET_PC, PGM_PCDEST_MAINRTN, "main"};
    ASSERT_EQ(pgm_task_set(m_task, &onMain), OK);
    ASSERT_EQ(pgm_task_start(m_task), OK);
    EXPECT_EQ(run(), PGM_TELL_IKTERROR);
    EXPECT_NE(m_log.find("Illegal ReaL return code 4"), std::string::npos) << m_log;
}

TEST_F(Running, SteppingOutOfAWaitingBuiltinUndoesItAndGoesOnToTheNextStatement)
{
    reset_waiting(REAL_WAIT);
    ASSERT_NO_FATAL_FAILURE(startWithBreak(waiting_builtin));
    ASSERT_EQ(run(), PGM_SUCC_WAIT);
    ASSERT_EQ(pgm_task_stop(m_task), OK);
    // The first request is refused because the waiting built-in has a system frame on top; the
    // second one describes that frame.
    PGM_TASKGETREQ closing = get_request(PGM_TASKGET_CLOSING, 0);
    EXPECT_EQ(pgm_task_get(m_task, &closing), PGM_TELL_SYSRTNFRM) << "the built-in's frame is on top";
    PGM_TASKGETREQ system = get_request(PGM_TASKGET_SYSPC, PGM_EXLEV_NORMAL);
    ASSERT_EQ(pgm_task_get(m_task, &system), OK);
    EXPECT_EQ(std::vector<int32_t>(system.out, system.out + 3), (std::vector<int32_t>{0, 1, 0}))
        << "a system frame on top, a built-in waits, called from user code";
    const PGM_TASKSETREQ stepOut{PGM_TASKSET_PC, PGM_PCDEST_STEPOUT, nullptr};
    ASSERT_EQ(pgm_task_set(m_task, &stepOut), OK);
    PGM_INFNODE* statement = nullptr;
    PGM_SYMBOL* routine = nullptr;
    // Asked after the step out, so the statement is the one the program would go on with, here the
    // assignment behind the call.
    ASSERT_EQ(pgmexe_frame_pc(m_task, 1, &statement, &routine), OK);
    EXPECT_EQ(statement->kind, PGMINF_ASSSMT) << "x := 1";
    // The undo reason tells the handler which way the pointer went: REAL_PC_STEPOUT_STEP when it
    // passes the call, REAL_PC_STEPOUT_REWIND when it stays there, as in the next test.
    const std::vector<WaitCall> expected{{REAL_FORWARD, REAL_FIRST_CALL, false},
                                         {REAL_UNDO, REAL_PC_STEPOUT_STEP, false}};
    EXPECT_EQ(waitCalls, expected);
    EXPECT_EQ(pgm_task_event(m_task, event_for(1).data(), 0), PGM_TELL_UNKMSGID) << "the number was given back";
}

TEST_F(Running, SteppingOutWithoutTheStepLeavesThePointerOnTheCall)
{
    reset_waiting(REAL_WAIT);
    ASSERT_NO_FATAL_FAILURE(startWithBreak(waiting_builtin));
    ASSERT_EQ(run(), PGM_SUCC_WAIT);
    ASSERT_EQ(pgm_task_stop(m_task), OK);
    PGM_TASKSETREQ stepOut{PGM_TASKSET_PC, PGM_PCDEST_STEPOUT, nullptr};
    // The one difference from the test above: the built-in is undone all the same, but the pointer
    // remains on the call, so the statement found is still a procedure call.
    stepOut.stayOnCall = 1;
    ASSERT_EQ(pgm_task_set(m_task, &stepOut), OK);
    PGM_INFNODE* statement = nullptr;
    PGM_SYMBOL* routine = nullptr;
    ASSERT_EQ(pgmexe_frame_pc(m_task, 1, &statement, &routine), OK);
    EXPECT_EQ(statement->kind, PGMINF_PRCSMT) << "still on Break";
    const std::vector<WaitCall> expected{{REAL_FORWARD, REAL_FIRST_CALL, false},
                                         {REAL_UNDO, REAL_PC_STEPOUT_REWIND, false}};
    EXPECT_EQ(waitCalls, expected);
}

} // namespace
} // namespace vq7::testing_support
