/*
 * Checks how a waiting built-in and its task's execution mode affect each other: stepping
 * backwards into the built-in, calling it while stepping, and setting a mode during its wait. The
 * tests run a program until it waits or stops, change the mode with setMode, go on, and compare
 * both what run returns and what the library printed. After a stop or a step they call
 * pgm_task_start before the next run. After a wait they call wake, and pgm_task_start as well if
 * pgm_task_stop came in between.
 */
#include "WaitingRoutineFixture.h"

#include "SyntaxChecker/pgmsyminstreq.h"
#include "SyntaxChecker/real.h"

#include <gtest/gtest.h>

#include <string>

namespace vq7::testing_support {
namespace {

struct BackwardCase {
    const char* name;
    const char* call;
    const char* label;
    // What the backward step onto the built-in returns: PGM_SUCC_STEP if the routine ends at once,
    // PGM_SUCC_WAIT if it waits there too.
    int stepBack;
};

const BackwardCase backwardCases[] = {
    {"WaitmoveEndsAtOnce", "waitmove 1", "waitmove", PGM_SUCC_STEP},
    {"WaitmovebackWaits", "waitmoveback 1", "waitmoveback", PGM_SUCC_WAIT},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BackwardCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const BackwardCase& c, std::ostream* out)
{
    *out << c.name;
}

class WaitingRoutineBackwards : public WaitingRoutine, public ::testing::WithParamInterface<BackwardCase> {
protected:
    // Starting comes first because the previous run ended in a stop or a step. The result is
    // returned unchecked, since the second backward step may also end in a wait.
    int step()
    {
        EXPECT_EQ(pgm_task_start(m_task), OK);
        return run();
    }
};

// The built-in is passed forwards first, where it waits and must not mention a backward context.
// Once woken, the program reaches its stop routine, and only there is the mode turned to
// PGM_MODE_BACK. Two backward steps follow: the first takes the stop routine, the second reaches
// the built-in.
TEST_P(WaitingRoutineBackwards, MoveWaitersTellTheBackwardContextAndWaitThereOnlyWhenMadeTo)
{
    const BackwardCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startWaiting("backward_wait.mod", "WAITER", c.call));
    ASSERT_EQ(run(), PGM_SUCC_WAIT) << m_output;
    EXPECT_TRUE(printed(std::string("\nCurrent statement: ") + c.call + ";")) << m_output;
    EXPECT_FALSE(printed("Backward context")) << m_output;
    ASSERT_EQ(wake(m_task), OK);
    ASSERT_EQ(run(), PGM_SUCC_STOP) << m_output;
    ASSERT_EQ(setMode(PGM_MODE_BACK), OK);
    ASSERT_EQ(step(), PGM_SUCC_STEP) << "the stop routine backwards";
    EXPECT_EQ(step(), c.stepBack) << m_output;
    EXPECT_TRUE(printed(std::string("\n") + c.label + " called in Backward context\n")) << m_output;
    EXPECT_FALSE(printed("mode differs")) << "called back by a routine stepping back: " << m_output;
}

INSTANTIATE_TEST_SUITE_P(Library, WaitingRoutineBackwards, ::testing::ValuesIn(backwardCases),
                         [](const ::testing::TestParamInfo<BackwardCase>& info) { return info.param.name; });

class WaitingRoutineStepped : public WaitingRoutine, public ::testing::WithParamInterface<int32_t> {};

// A built-in called by a stepping routine runs in that routine's mode, which is the mode at the program pointer.
TEST_P(WaitingRoutineStepped, WaitmoveCalledWhileSteppingSeesNoModeDifference)
{
    // The replacement puts a stop in front of waitmove, so the first run ends before the built-in
    // is called and the stepping mode is already set when the call is made.
    ASSERT_NO_FATAL_FAILURE(startWaiting("moved_wait.mod", "WAITER", "rlbstop;\n    waitmove 1"));
    ASSERT_EQ(run(), PGM_SUCC_STOP) << m_output;
    ASSERT_EQ(setMode(GetParam()), OK);
    ASSERT_EQ(pgm_task_start(m_task), OK);
    ASSERT_EQ(run(), PGM_SUCC_WAIT) << m_output;
    EXPECT_TRUE(printed("\nCurrent statement: waitmove 1;")) << m_output;
    EXPECT_FALSE(printed("mode differs")) << m_output;
    // Read while waitmove still waits: the mode reported for the call has to be the one the test
    // set at the stop.
    PGM_CALLINFO info{};
    real_getcallinfo(m_task, &info);
    EXPECT_EQ(info.taskMode, GetParam());
    ASSERT_EQ(wake(m_task), OK);
    EXPECT_EQ(run(), PGM_SUCC_STEP) << m_output;
    EXPECT_FALSE(printed("mode differs")) << "woken: " << m_output;
}

INSTANTIATE_TEST_SUITE_P(Library, WaitingRoutineStepped, ::testing::Values(PGM_MODE_OVER, PGM_MODE_INTO),
                         [](const ::testing::TestParamInfo<int32_t>& info) {
                             return info.param == PGM_MODE_OVER ? "StepOver" : "StepInto";
                         });

// Forwards cantback does not wait, so the first run goes straight to the stop. Backwards, the
// first step takes the stop routine and the second meets cantback, whose refusal comes back as
// PGM_TELL_SMTNOTBACK and must not be reported as an illegal return code.
TEST_F(WaitingRoutine, ABuiltInThatRefusesToRunBackwardsEndsTheBackwardStepWithoutAnError)
{
    ASSERT_NO_FATAL_FAILURE(startWaiting("backward_wait.mod", "WAITER", "cantback"));
    ASSERT_EQ(run(), PGM_SUCC_STOP) << m_output;
    ASSERT_EQ(setMode(PGM_MODE_BACK), OK);
    ASSERT_EQ(pgm_task_start(m_task), OK);
    ASSERT_EQ(run(), PGM_SUCC_STEP) << "the stop routine backwards";
    ASSERT_EQ(pgm_task_start(m_task), OK);
    EXPECT_EQ(run(), PGM_TELL_SMTNOTBACK) << m_output;
    EXPECT_TRUE(printed("cantback - will not allow backwards execution")) << m_output;
    EXPECT_FALSE(printed("Illegal ReaL return code")) << m_output;
}

TEST_F(WaitingRoutine, WaitmoveIsWokenInTheModeSetWhileItWaited)
{
    ASSERT_NO_FATAL_FAILURE(startWaiting("moved_wait.mod", "WAITER", "waitmove 1"));
    ASSERT_EQ(run(), PGM_SUCC_WAIT) << m_output;
    EXPECT_FALSE(printed("mode differs")) << m_output;
    // The order of the next steps matters. The mode is changed on a stopped task, and the wake-up
    // also arrives before pgm_task_start, which is why waitmove reports its event as delayed at
    // the end.
    ASSERT_EQ(pgm_task_stop(m_task), OK);
    ASSERT_EQ(setMode(PGM_MODE_OVER), OK);
    PGM_CALLINFO info{};
    real_getcallinfo(m_task, &info);
    EXPECT_EQ(info.taskMode, PGM_MODE_OVER) << "the user pointer's mode that waitmove shows";
    ASSERT_EQ(wake(m_task), OK);
    ASSERT_EQ(pgm_task_start(m_task), OK);
    EXPECT_EQ(run(), PGM_SUCC_STEP) << m_output;
    EXPECT_FALSE(printed("mode differs")) << "its caller now steps over, so the system pointer does too: " << m_output;
    EXPECT_TRUE(printed("\nReaL waitmove called because: REAL_WAIT_CALL, event was delayed\n")) << m_output;
}

struct ModeWhileWaitingCase {
    const char* name;
    int32_t mode;
    // The answer of setMode itself. A refused change, such as PGM_TELL_ILLCHGDIR for
    // PGM_MODE_BACK, must leave modeAfterSet at PGM_MODE_CONT, so that program then runs to its
    // end without a step.
    int setStatus;
    int32_t modeAfterSet;
    const char* runsAfterWakeUp;
};

// What each run after the wake-up ended with, and n then; a run that neither steps nor ends stops the trace.
const ModeWhileWaitingCase modeWhileWaitingCases[] = {
    {"StepOverHoldsAfterTheWakeUp", PGM_MODE_OVER, OK, PGM_MODE_OVER, "step 0, step 1, step 2, step 3, step 3, end 10"},
    {"StepIntoHoldsAfterTheWakeUp", PGM_MODE_INTO, OK, PGM_MODE_INTO,
     "step 0, step 1, step 1, step 2, step 2, step 3, step 3, end 10"},
    {"StepOutOfRunsToTheEndOfTheWaitingRoutinesCaller", PGM_MODE_OUTOF, OK, PGM_MODE_OUTOF, "step 3, end 10"},
    {"BackIsRefusedAndTheProgramRunsOn", PGM_MODE_BACK, PGM_TELL_ILLCHGDIR, PGM_MODE_CONT, "end 10"},
};

void PrintTo(const ModeWhileWaitingCase& c, std::ostream* out)
{
    *out << c.name;
}

class WaitingRoutineModeSet : public WaitingRoutine, public ::testing::WithParamInterface<ModeWhileWaitingCase> {
protected:
    // Builds the text compared with runsAfterWakeUp. For stepping out, the first run gives "step
    // 3" and a comma, the second gives "end 10" and returns, which makes "step 3, end 10". A
    // result that is neither a step nor the end is written as its number, so a failure shows what
    // came instead.
    std::string runsToTheEnd()
    {
        // More runs than the program has statements: a mode that stepped forever would show here.
        constexpr int kRunLimit = 12;
        std::string trace;
        for (int runs = 0; runs < kRunLimit; ++runs) {
            // The caller has already started the task for the first run; each later one follows a
            // step and needs its own start.
            if (runs > 0 && pgm_task_start(m_task) != OK)
                return trace + "not started";
            const int result = run();
            trace += result == PGM_SUCC_STEP     ? "step "
                     : result == PGM_SUCC_EOMAIN ? "end "
                                                 : std::to_string(result) + " ";
            trace += std::to_string(static_cast<int>(numValue("n")));
            if (result != PGM_SUCC_STEP)
                return trace;
            trace += ", ";
        }
        // Reached after twelve steps in a row. No case expects the dots, so endless stepping fails
        // the comparison instead of hanging the test.
        return trace + "...";
    }
};

// The mode is set once, during the wait, and not again before the later starts, so the trace shows
// whether it lasts beyond the built-in's own return.
TEST_P(WaitingRoutineModeSet, AModeSetWhileABuiltInWaitsHoldsForTheProgramAfterTheWakeUp)
{
    const ModeWhileWaitingCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(startWaiting("mode_set_while_waiting.mod"));
    ASSERT_EQ(run(), PGM_SUCC_WAIT) << m_output;
    ASSERT_EQ(pgm_task_stop(m_task), OK);
    EXPECT_EQ(setMode(c.mode), c.setStatus);
    EXPECT_EQ(pgmexe_mode_of(m_task), c.modeAfterSet);
    ASSERT_EQ(wake(m_task), OK);
    ASSERT_EQ(pgm_task_start(m_task), OK);
    EXPECT_EQ(runsToTheEnd(), c.runsAfterWakeUp);
}

INSTANTIATE_TEST_SUITE_P(Library, WaitingRoutineModeSet, ::testing::ValuesIn(modeWhileWaitingCases),
                         [](const ::testing::TestParamInfo<ModeWhileWaitingCase>& info) { return info.param.name; });

struct SystemRoutineSwitchCase {
    const char* name;
    const char* call;
    int32_t mode;
    int setStatus;
    int32_t modeAfterSet;
    // Whether the built-in gives up its wait when the mode changes. It decides if the frame's
    // waiting pointer is null, if the REAL_MODE_SWITCH text is expected, and if the test goes on
    // to a second call.
    bool undone;
};

const SystemRoutineSwitchCase systemRoutineSwitchCases[] = {
    {"StepOverUndoesTheWait", "rlbwtundo", PGM_MODE_OVER, OK, PGM_MODE_OVER, true},
    {"ARefusedUndoKeepsTheWaitAndTheMode", "waitmove2 1", PGM_MODE_OVER, PGM_TELL_REFUNDO, PGM_MODE_CONT, false},
};

void PrintTo(const SystemRoutineSwitchCase& c, std::ostream* out)
{
    *out << c.name;
}

class WaitingRoutineInSystemRoutine : public WaitingRoutine,
                                      public ::testing::WithParamInterface<SystemRoutineSwitchCase> {
protected:
    // Has to run before the main program is loaded and started, as that program calls the routine
    // installed here. The module must contain the word WAITER, whose 6 characters are replaced; if
    // find returned npos, replace would throw. The request holds just a pointer to the path, so
    // the string file must live until the install returns.
    void installSystemRoutine(const std::string& call)
    {
        std::string text = fixture("system_routine_waiting.mod");
        text.replace(text.find("WAITER"), 6, call);
        const std::string file = m_folder.write("system.mod", text).string();
        PGM_SYMINSTREQ request{};
        request.code = PGM_SYMINST_MODULE;
        request.file = file.c_str();
        ASSERT_EQ(pgm_sym_install(m_task, &request), OK);
    }
};

// A system routine with a body waits in a built-in; a new mode that the system routine would run in differently
// undoes the built-in, which starts again in that mode.
TEST_P(WaitingRoutineInSystemRoutine, AModeSwitchUndoesTheBuiltInItWaitsIn)
{
    const SystemRoutineSwitchCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(installLibrary());
    ASSERT_NO_FATAL_FAILURE(installSystemRoutine(c.call));
    const std::string path = m_folder.write("main.prg", fixture("calls_system_routine.mod")).string();
    ASSERT_EQ(pgm_task_load(m_task, path.c_str(), 0), OK);
    ASSERT_NO_FATAL_FAILURE(startLoaded());
    ASSERT_EQ(run(), PGM_SUCC_WAIT) << m_output;
    ASSERT_EQ(pgm_task_stop(m_task), OK);
    // The built-in is called back inside setMode and not during a run, so its output is captured
    // here and stored in m_output for printed to search.
    m_output = captured_stdout([&] { EXPECT_EQ(setMode(c.mode), c.setStatus); });
    EXPECT_EQ(pgmexe_mode_of(m_task), c.modeAfterSet);
    // Both sides are booleans: an undone wait leaves the innermost frame with nothing waiting, a
    // refused one keeps its entry.
    EXPECT_EQ(m_task->exeState->innermost->waiting == nullptr, c.undone) << m_output;
    EXPECT_EQ(printed("REAL_MODE_SWITCH:\nold mode is : REAL_FORWARD\nnew mode is : REAL_FORWARD_INSTR\n"), c.undone)
        << m_output;
    if (!c.undone)
        return;
    // No wake is given here. The built-in runs because its undone call is made anew, which is why
    // it reports REAL_FIRST_CALL and not REAL_WAIT_CALL.
    ASSERT_EQ(pgm_task_start(m_task), OK);
    EXPECT_EQ(run(), PGM_SUCC_WAIT) << m_output;
    EXPECT_TRUE(printed("\nReaL rlbwtundo called because: REAL_FIRST_CALL\n")) << "called again: " << m_output;
}

INSTANTIATE_TEST_SUITE_P(Library, WaitingRoutineInSystemRoutine, ::testing::ValuesIn(systemRoutineSwitchCases),
                         [](const ::testing::TestParamInfo<SystemRoutineSwitchCase>& info) {
                             return info.param.name;
                         });

} // namespace
} // namespace vq7::testing_support
