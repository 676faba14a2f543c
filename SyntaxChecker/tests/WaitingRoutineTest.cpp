#include "BuiltinRunFixture.h"

#include "SyntaxChecker/pgmsyminstreq.h"
#include "SyntaxChecker/real.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vq7::testing_support {
namespace {

// The library's waiting routines in a program of tests/data/builtin; a placeholder word of the program stands for
// the call each case makes.
class WaitingRoutine : public BuiltinRun {
protected:
    void startWaiting(const std::string& file, const std::string& placeholder = "", const std::string& call = "")
    {
        ASSERT_NO_FATAL_FAILURE(installLibrary());
        std::string text = fixture(file);
        if (const size_t at = placeholder.empty() ? std::string::npos : text.find(placeholder); at != std::string::npos)
            text.replace(at, placeholder.size(), call);
        const std::string path = m_folder.write("waiting.prg", text).string();
        ASSERT_EQ(pgm_task_load(m_task, path.c_str(), 0), OK);
        ASSERT_NO_FATAL_FAILURE(startLoaded());
    }

    int movePointer(int32_t destination)
    {
        const PGM_TASKSETREQ request{PGM_TASKSET_PC, destination, nullptr};
        return pgm_task_set(m_task, &request);
    }

    int setMode(int32_t mode)
    {
        const PGM_TASKSETREQ request{PGM_TASKSET_MODE, mode, nullptr};
        return pgm_task_set(m_task, &request);
    }

    template <typename Value>
    void setVariable(const char* name, Value value)
    {
        void* address = nullptr;
        ASSERT_EQ(real_getvaradr(m_task, name, &address), OK) << name;
        memcpy(address, &value, sizeof value);
    }

    int32_t boolValue(const char* name)
    {
        void* address = nullptr;
        EXPECT_EQ(real_getvaradr(m_task, name, &address), OK) << name;
        int32_t value = -1;
        if (address != nullptr)
            memcpy(&value, address, sizeof value);
        return value;
    }

    bool printed(const std::string& text) const { return m_output.find(text) != std::string::npos; }
};

struct ReasonCase {
    int32_t reason;
    int32_t recallCount;
    int32_t oldMode;
    int32_t newMode;
    int32_t delayed;
    const char* printed;
};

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

TEST_F(WaitingRoutine, WakeUpsTellWhetherTheirEventCameWhileTheTaskWasStopped)
{
    ASSERT_NO_FATAL_FAILURE(startWaiting("wait_reasons.mod"));
    ASSERT_EQ(run(), PGM_SUCC_WAIT) << m_output;
    EXPECT_TRUE(printed("\nReaL rlbwait called because: REAL_FIRST_CALL\n")) << m_output;
    ASSERT_EQ(wake(m_task), OK);
    ASSERT_EQ(run(), PGM_SUCC_WAIT) << m_output;
    EXPECT_TRUE(printed("\nReaL rlbwait called because: REAL_WAIT_CALL, event was not delayed\n")) << m_output;
    ASSERT_EQ(pgm_task_stop(m_task), OK);
    ASSERT_EQ(wake(m_task), OK);
    ASSERT_EQ(pgm_task_start(m_task), OK);
    ASSERT_EQ(run(), PGM_SUCC_WAIT) << "rcltestw waits for a 3";
    EXPECT_TRUE(printed("\nReaL rlbwait called because: REAL_WAIT_CALL, event was delayed\n")) << m_output;
    ASSERT_EQ(wake(m_task), OK);
    ASSERT_EQ(run(), PGM_SUCC_WAIT) << "called again, the argument still not 3";
    EXPECT_TRUE(printed("\nReaL rcltestw called because: REAL_RECALC_CALL, recall count 1\n")) << m_output;
    ASSERT_NO_FATAL_FAILURE(setVariable("three", 3.0F));
    ASSERT_EQ(wake(m_task), OK);
    ASSERT_EQ(run(), PGM_SUCC_WAIT) << "waituntil waits";
    EXPECT_TRUE(printed("\nReaL rcltestw called because: REAL_RECALC_CALL, recall count 2\n")) << m_output;
    EXPECT_EQ(boolValue("seen"), 1) << "TRUE once the argument read 3";
    ASSERT_EQ(wake(m_task), OK);
    ASSERT_EQ(run(), PGM_SUCC_WAIT) << "waituntil stopped here, was called again and waits again";
    EXPECT_TRUE(printed("\nReaL waituntil called because: REAL_RECALL_CALL, recall count 1\n")) << m_output;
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
    const char* printed;
};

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
    const auto number = static_cast<int16_t>(m_task->exeState->innermost->awaited);
    ASSERT_EQ(pgm_task_stop(m_task), OK);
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
    ASSERT_EQ(pgm_restart(m_task, nullptr), OK);
    EXPECT_EQ(run(), c.afterRestart) << m_output;
    EXPECT_TRUE(printed("\nReaL testrestart called because: REAL_RESTART_CALL\n")) << m_output;
    if (c.afterRestart == PGM_SUCC_WAIT) {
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

struct BackwardCase {
    const char* name;
    const char* call;
    const char* label;
    int stepBack;
};

const BackwardCase backwardCases[] = {
    {"WaitmoveEndsAtOnce", "waitmove 1", "waitmove", PGM_SUCC_STEP},
    {"WaitmovebackWaits", "waitmoveback 1", "waitmoveback", PGM_SUCC_WAIT},
};

void PrintTo(const BackwardCase& c, std::ostream* out)
{
    *out << c.name;
}

class WaitingRoutineBackwards : public WaitingRoutine, public ::testing::WithParamInterface<BackwardCase> {
protected:
    int step()
    {
        EXPECT_EQ(pgm_task_start(m_task), OK);
        return run();
    }
};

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
    ASSERT_NO_FATAL_FAILURE(startWaiting("moved_wait.mod", "WAITER", "rlbstop;\n    waitmove 1"));
    ASSERT_EQ(run(), PGM_SUCC_STOP) << m_output;
    ASSERT_EQ(setMode(GetParam()), OK);
    ASSERT_EQ(pgm_task_start(m_task), OK);
    ASSERT_EQ(run(), PGM_SUCC_WAIT) << m_output;
    EXPECT_TRUE(printed("\nCurrent statement: waitmove 1;")) << m_output;
    EXPECT_FALSE(printed("mode differs")) << m_output;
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
    std::string runsToTheEnd()
    {
        // More runs than the program has statements: a mode that stepped forever would show here.
        constexpr int kRunLimit = 12;
        std::string trace;
        for (int runs = 0; runs < kRunLimit; ++runs) {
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
        return trace + "...";
    }
};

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
    m_output = captured_stdout([&] { EXPECT_EQ(setMode(c.mode), c.setStatus); });
    EXPECT_EQ(pgmexe_mode_of(m_task), c.modeAfterSet);
    EXPECT_EQ(m_task->exeState->innermost->waiting == nullptr, c.undone) << m_output;
    EXPECT_EQ(printed("REAL_MODE_SWITCH:\nold mode is : REAL_FORWARD\nnew mode is : REAL_FORWARD_INSTR\n"), c.undone)
        << m_output;
    if (!c.undone)
        return;
    ASSERT_EQ(pgm_task_start(m_task), OK);
    EXPECT_EQ(run(), PGM_SUCC_WAIT) << m_output;
    EXPECT_TRUE(printed("\nReaL rlbwtundo called because: REAL_FIRST_CALL\n")) << "called again: " << m_output;
}

INSTANTIATE_TEST_SUITE_P(Library, WaitingRoutineInSystemRoutine, ::testing::ValuesIn(systemRoutineSwitchCases),
                         [](const ::testing::TestParamInfo<SystemRoutineSwitchCase>& info) {
                             return info.param.name;
                         });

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
