#include "ConfiguredTask.h"
#include "TestTask.h"

#include "SyntaxChecker/iktval.h"
#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmfail.h"
#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgmbtn.h"
#include "SyntaxChecker/pgmsym.h"
#include "SyntaxChecker/pgmsyminst.h"
#include "SyntaxChecker/pgmsyminstreq.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/real.h"
#include "SyntaxChecker/rlb.h"
#include "SyntaxChecker/sdb.h"
#include "SyntaxChecker/tx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace vq7::testing_support {
namespace {

// A program of tests/data/builtin loaded, linked, initialised and started on main.
class BuiltinRun : public ConfiguredTask {
protected:
    std::string fixture(const std::string& file) { return fileText(std::string(BUILTIN_TEST_DATA) + "/" + file); }

    void start(const std::string& file)
    {
        ASSERT_NO_FATAL_FAILURE(load(fixture(file)));
        ASSERT_NO_FATAL_FAILURE(startLoaded());
    }

    // The routine library installed as the test terminal installs it: its names first.
    void installLibrary()
    {
        ASSERT_EQ(configure(m_heap), OK);
        ASSERT_EQ(tx_load((std::string(KELVANE_PROGRAM_FOLDER) + "/rlb.eng").c_str(), 0), 0);
        const std::string out = captured_stdout([&] {
            EXPECT_EQ(rlb_install_shared(m_task), OK);
            EXPECT_EQ(rlb_install_pertask(m_task), OK);
        });
        EXPECT_EQ(out, "\nShared part of RLB installed in task 1\n\nPer task part of RLB installed in task 1\n");
    }

    void startWithLibrary(const std::string& file)
    {
        ASSERT_NO_FATAL_FAILURE(installLibrary());
        const std::string path = m_folder.write("library.prg", fixture(file)).string();
        ASSERT_EQ(pgm_task_load(m_task, path.c_str(), 0), OK);
        ASSERT_NO_FATAL_FAILURE(startLoaded());
    }

    void startLoaded() { ASSERT_NO_FATAL_FAILURE(startOnMain()); }

    int run() { return runToStop(&m_output); }

    std::string stringValue(const char* name)
    {
        PGM_SYMBOL* symbol = pgmsym_lookup_chain(m_task, m_task->taskSymbol, name, nullptr);
        if (symbol == nullptr)
            return "no variable";
        const auto* text = static_cast<const PGM_STRVAL*>(symbol->data.value);
        return std::string(text->text, static_cast<size_t>(text->length));
    }

    std::string m_output;
};

TEST_F(BuiltinRun, TheArchiveRoutinesReadTheirArgumentsAndRaiseTheirErrors)
{
    ASSERT_NO_FATAL_FAILURE(start("archive_routines.mod"));
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN) << m_output;
    EXPECT_EQ(numValue("x"), 3) << "second dimension of a variable";
    EXPECT_EQ(numValue("n"), 4) << "a persistent's header comes from the shared data base";
    EXPECT_EQ(numValue("v"), 1 + 2 + 4 + 8 + 16) << "IsVar, IsPers, Present";
    EXPECT_EQ(numValue("e"), ERR_NOTARR);
    EXPECT_EQ(numValue("f"), ERR_ILLDIM);
    EXPECT_EQ(numValue("g"), ERR_UNKINO);
}

using BuiltinServices = BuiltinRun;

TEST_F(BuiltinServices, RecoveryConstantsAreNumberedFromOneThousandOncePerName)
{
    ASSERT_EQ(configure(m_heap), OK);
    EXPECT_EQ(real_errno_max(m_task), 0);
    EXPECT_EQ(real_errno_of(m_task, "ERR_FIRST"), 1000);
    EXPECT_EQ(real_errno_of(m_task, "ERR_SECOND"), 1001);
    EXPECT_EQ(real_errno_of(m_task, "ERR_FIRST"), 1000);
    EXPECT_EQ(real_errno_max(m_task), 1001) << "the same name again takes no new number";
}

TEST_F(BuiltinServices, AReportWithARecoveryConstantIsQueuedAndRaisesItsNumber)
{
    ASSERT_EQ(configure(m_heap), OK);
    ASSERT_EQ(real_errno_of(m_task, "ERR_OTHER"), 1000);
    const std::string tooLong(45, 'a');
    const char* lines[REAL_ERR_LINES] = {"__task", "", tooLong.c_str(), "__recovery", nullptr};
    int status = ERROR;
    const std::string out = captured_stdout([&] { status = real_report_user_error(m_task, 506, 4, "ERR_MINE", lines); });
    EXPECT_EQ(status, OK);
    EXPECT_NE(out.find("Error string exceeds allowed length: 40 characters"), std::string::npos) << out;
    EXPECT_EQ(m_task->exeState->pendingErrnum, 1001);
    EXPECT_EQ(m_task->exeState->pendingMsgnum, 506);
    const std::string queued = captured_stdout([&] { pgm_err_pop(m_task, 0, 1); });
    EXPECT_NE(queued.find("ELOG - WARNING - Task TASK1: System access error\n>TASK1<\n>" + tooLong.substr(0, 40) + "<"),
              std::string::npos)
        << queued;
}

TEST_F(BuiltinServices, AFatalReportIsWrittenAtOnceAndMayNotNameARecoveryConstant)
{
    ASSERT_EQ(configure(m_heap), OK);
    const char* lines[REAL_ERR_LINES] = {"first", "second", nullptr, nullptr, nullptr};
    const std::string out = captured_stdout([&] { EXPECT_EQ(real_report_user_error(m_task, 506, 4, nullptr, lines), OK); });
    EXPECT_NE(out.find("ELOG - ERROR - Task TASK1: System access error"), std::string::npos) << out;
    const char* withRecovery[REAL_ERR_LINES] = {"__recovery", nullptr, nullptr, nullptr, nullptr};
    const std::string refused =
        captured_stdout([&] { EXPECT_EQ(real_report_user_error(m_task, 506, 4, nullptr, withRecovery), ERROR); });
    EXPECT_NE(refused.find("Not allowed to use REAL_ERR_STR_RECOVERY when fatal error"), std::string::npos);
    EXPECT_NE(refused.find("SYS STOP ERROR - from real,"), std::string::npos);
    sys_fail = PGM_SYSFAIL_SOUND;
}

std::string contextSeen;

int context_builtin(PGM_TASK* task, int)
{
    char context[REAL_CONTEXT_SIZE];
    real_context_text(task, context, sizeof context);
    contextSeen = context;
    return 1;
}

TEST_F(BuiltinServices, TheContextNamesModuleRoutineAndBuiltin)
{
    ASSERT_EQ(configure(m_heap), OK);
    PGM_SYMBOL* system = m_task->systemScope;
    ASSERT_NE(pgmsym_remove(m_task, system, pgmsym_lookup(m_task, system, "Break")), nullptr);
    const PGM_SYMDEF_ROUTINE replacement{0, 24, context_builtin, nullptr, 0, 0, nullptr};
    ASSERT_NE(pgmsym_install_desc(m_task, system, PGM_BTN_RESOURCE, PGM_SYMDEF_PRC, &replacement, m_sdbid, 0),
              nullptr);
    const std::string file = m_folder.write("context.prg", fixture("context.mod")).string();
    ASSERT_EQ(pgm_task_load(m_task, file.c_str(), 0), OK);
    ASSERT_NO_FATAL_FAILURE(startOnMain());
    contextSeen.clear();
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN) << m_output;
    EXPECT_EQ(contextSeen, "/Outer/inner/Break");
    char outside[REAL_CONTEXT_SIZE];
    real_context_text(m_task, outside, sizeof outside);
    EXPECT_STREQ(outside, "/-/-/-") << "no routine runs";
}

TEST_F(BuiltinServices, AnOverlayFileIsLoadedOnceAndUnloadedByItsName)
{
    ASSERT_NO_FATAL_FAILURE(start("main.mod"));
    const std::string overlay = m_folder.write("overlay.mod", fixture("overlay.mod")).string();
    PGM_SYMBOL* module = nullptr;
    EXPECT_EQ(real_overlay_load(m_task, overlay.c_str(), nullptr, &module), OK);
    ASSERT_NE(module, nullptr);
    EXPECT_STREQ(module->name, "Overlay");
    void* y = nullptr;
    ASSERT_EQ(real_getvaradr(m_task, "y", &y), OK);
    EXPECT_EQ(*static_cast<float*>(y), 5) << "the overlay's data is initialised";
    EXPECT_EQ(real_overlay_load(m_task, overlay.c_str(), nullptr, nullptr), REAL_TELL_OVLLOADED);
    const std::string missing = (m_folder.path() / "none.mod").string();
    captured_stdout([&] {
        EXPECT_EQ(real_overlay_load(m_task, missing.c_str(), nullptr, nullptr), REAL_TELL_FILNOTFND);
    });
    EXPECT_EQ(real_overlay_unload(m_task, "other.mod"), REAL_TELL_NOOVLMOD);
    EXPECT_EQ(real_overlay_erase(m_task, overlay.c_str()), OK);
    EXPECT_EQ(real_getvaradr(m_task, "y", &y), REAL_TELL_UNKVARNAM);
    EXPECT_EQ(moduleNames(), std::vector<std::string>{"Program"});
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN) << m_output;
    EXPECT_EQ(numValue("x"), 1);
}

TEST_F(BuiltinServices, DataIsFoundByNameOnlyAsTheKindAsked)
{
    ASSERT_NO_FATAL_FAILURE(start("archive_routines.mod"));
    void* address = nullptr;
    EXPECT_EQ(real_getvaradr(m_task, "x", &address), OK);
    EXPECT_NE(address, nullptr);
    EXPECT_EQ(real_getvaradr(m_task, "p", &address), REAL_TELL_NOTVARNAM);
    EXPECT_EQ(real_getvaradr(m_task, "nothing", &address), REAL_TELL_UNKVARNAM);
    REAL_PERDES persistent{};
    EXPECT_EQ(real_getperdes(m_task, "p", &persistent), OK);
    EXPECT_EQ(persistent.sdbid, m_sdbid);
    float second = 0;
    EXPECT_EQ(sdb_variable_offset_read(persistent.sdbid, persistent.perid, &second, 8 + 4 + 4, sizeof second), 0);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(real_getperdes(m_task, "x", &persistent), REAL_TELL_NOTPERNAM);
    EXPECT_EQ(real_getperdes(m_task, "nothing", &persistent), REAL_TELL_UNKPERNAM);
}

TEST_F(BuiltinServices, ValuesBecomeTextWithUpToThreeDimensions)
{
    ASSERT_EQ(configure(m_heap), OK);
    PGM_SYMBOL* num = m_task->predefined[PGM_SYMIKTTYP_NUM];
    const float value = 2.5F;
    char text[40];
    EXPECT_EQ(real_valtostr(m_task, &value, num, 0, nullptr, text, sizeof text), OK);
    EXPECT_STREQ(text, "2.5");
    const int32_t sizes[4] = {1, 1, 1, 1};
    EXPECT_EQ(real_valtostr(m_task, &value, num, 4, sizes, text, sizeof text), REAL_TELL_ILLVALTYP);
    EXPECT_EQ(real_valtostr(m_task, &value, num, -1, sizes, text, sizeof text), REAL_TELL_ILLVALTYP);
    EXPECT_EQ(real_valtostr(m_task, &value, m_task->predefined[PGM_SYMIKTTYP_SWITCH], 0, nullptr, text, sizeof text),
              REAL_TELL_ILLVALTYP);
    // Element size, one dimension of 2, then the elements 1 and 2.
    int32_t array[5] = {4, 1, 2};
    const float elements[2] = {1, 2};
    memcpy(&array[3], elements, sizeof elements);
    EXPECT_EQ(real_valtostr(m_task, array, num, 1, sizes, text, sizeof text), IKTVAL_TELL_ILLDIM)
        << "the value must fit the dimensions";
    const int32_t two[1] = {2};
    EXPECT_EQ(real_valtostr(m_task, array, num, 1, two, text, sizeof text), OK);
    EXPECT_STREQ(text, "[1,2]");
}

using RoutineLibrary = BuiltinRun;

TEST_F(RoutineLibrary, ProgramsCallTheLibrarysRoutines)
{
    ASSERT_NO_FATAL_FAILURE(startWithLibrary("library.mod"));
    EXPECT_EQ(run(), PGM_TELL_IKTERROR) << "a name too long is an error without recovery";
    EXPECT_EQ(numValue("mean"), 4);
    EXPECT_NEAR(numValue("degrees"), 1, 1e-6);
    EXPECT_NEAR(numValue("radians"), std::sin(90.0), 1e-6);
    EXPECT_EQ(numValue("root"), 0);
    EXPECT_EQ(numValue("caught"), RLB_MSG_SQRTNEG);
    EXPECT_NE(m_output.find("ELOG - WARNING - Task TASK1: Square root of negative number"), std::string::npos)
        << m_output;
    EXPECT_NE(m_output.find("now in testfunc\nParameter 1 = 3\nParameter 2 = 5\nReturn value = 4\n"),
              std::string::npos);
    EXPECT_EQ(numValue("itested"), 1);
    std::string taken = "\ngetino: ";
    for (int n = 0; n < 30; ++n)
        taken += std::to_string(n) + " ";
    std::string dropped = "\ndropino: ";
    for (int n = 5; n < 35; ++n)
        dropped += std::to_string(n % 30) + " ";
    EXPECT_NE(m_output.find(taken + dropped), std::string::npos) << m_output;
    EXPECT_EQ(numValue("named"), 1385);
    EXPECT_EQ(numValue("count"), 2);
    EXPECT_EQ(numValue("hitsSeen"), 2);
    EXPECT_EQ(numValue("recovered"), 1000) << "the first recovery constant of a fresh data base";
    EXPECT_EQ(stringValue("whereText"), "[1,2.5,-3]");
    EXPECT_EQ(numValue("read"), 1 + 2 + 4 + 8 + 16) << m_output;
    EXPECT_EQ(stringValue("pairText"), "[7,8]");
    EXPECT_EQ(stringValue("readText"), "[4,5,6]") << "read from text";
    EXPECT_EQ(numValue("hitsRead"), 7) << "a persistent read from text";
    EXPECT_NE(m_output.find("seminumfun: op = SET  name = readfromstr"), std::string::npos);
    EXPECT_NE(m_output.find("getvaradr: name string too long"), std::string::npos);
    EXPECT_NE(m_output.find("ELOG - ERROR - Task TASK1: RLB error"), std::string::npos);
}

int send_event(PGM_TASK* task, int16_t number)
{
    std::vector<char> event(PGMEXE_EVENT_BYTES);
    memcpy(event.data() + PGMEXE_EVENT_NUMBER_AT, &number, sizeof number);
    return pgm_task_event(task, event.data(), 0);
}

// Sends the event that the waiting routine of the innermost level waits for.
int wake(PGM_TASK* task)
{
    return send_event(task, task->exeState->innermost->awaited);
}

TEST_F(RoutineLibrary, WaitingRoutinesWaitForTheirOwnNumberAsOftenAsTheySay)
{
    ASSERT_NO_FATAL_FAILURE(startWithLibrary("waiting.mod"));
    EXPECT_EQ(run(), PGM_SUCC_WAIT) << m_output;
    EXPECT_EQ(run(), PGM_SUCC_WAIT) << "no event yet";
    ASSERT_EQ(wake(m_task), OK);
    EXPECT_EQ(run(), PGM_SUCC_WAIT) << "rlbwait ended, rlb2wait waits";
    EXPECT_EQ(numValue("x"), 1);
    for (int wakeup = 1; wakeup <= 4; ++wakeup) {
        ASSERT_EQ(wake(m_task), OK);
        EXPECT_EQ(run(), PGM_SUCC_WAIT) << "rlb2wait waits again after wake-up " << wakeup;
        EXPECT_EQ(numValue("n"), 0);
    }
    ASSERT_EQ(wake(m_task), OK);
    EXPECT_EQ(run(), PGM_SUCC_WAIT) << "rlb2wait ended, waitstop waits";
    EXPECT_EQ(numValue("n"), 2) << "rcltest(3) is TRUE at once";
    ASSERT_EQ(wake(m_task), OK);
    EXPECT_EQ(run(), PGM_SUCC_STOP) << "waitstop ends and stops the task";
    EXPECT_EQ(numValue("x"), 1);
    ASSERT_EQ(pgm_task_start(m_task), OK);
    EXPECT_EQ(run(), PGM_SUCC_WAIT) << "incwait waits";
    char statement[64] = {};
    EXPECT_EQ(real_smt_text(m_task, 1, statement, sizeof statement), OK);
    EXPECT_STREQ(statement, "x:=incwait(41);");
    EXPECT_EQ(real_smt_text(m_task, 1, statement, 8), REAL_SUCC_SMTBUFFULL);
    real_setcurpar(m_task, 1);
    EXPECT_EQ(pgmexe_getcurrpar(m_task), 1) << "incwait's argument";
    real_setcurpar(m_task, 2);
    EXPECT_EQ(pgmexe_getcurrpar(m_task), 0) << "no second argument";
    ASSERT_EQ(wake(m_task), OK);
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN) << m_output;
    EXPECT_EQ(numValue("x"), 42) << "incwait kept its argument while it waited";
    EXPECT_NE(m_output.find("\nCurrent statement: x:=incwait(41);"), std::string::npos) << m_output;
    EXPECT_EQ(numValue("n"), 3) << "waituntil with TRUE ends at once";
    EXPECT_EQ(m_output.find("mismatch"), std::string::npos);
}

TEST_F(RoutineLibrary, AWaitLeftByMovingTheProgramPointerGivesItsNumberBack)
{
    ASSERT_NO_FATAL_FAILURE(startWithLibrary("undone_wait.mod"));
    ASSERT_EQ(run(), PGM_SUCC_WAIT) << m_output;
    const int16_t number = m_task->exeState->innermost->awaited;
    ASSERT_EQ(pgm_task_stop(m_task), OK);
    const PGM_TASKSETREQ next{PGM_TASKSET_PC, PGM_PCDEST_NEXTSMT, nullptr};
    const std::string undone = captured_stdout([&] { EXPECT_EQ(pgm_task_set(m_task, &next), OK); });
    EXPECT_NE(undone.find("RLBWTUNDO called with REAL_UNDO\n"), std::string::npos) << undone;
    ASSERT_EQ(pgm_task_start(m_task), OK);
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN) << m_output;
    EXPECT_EQ(numValue("n"), 1);
    EXPECT_EQ(send_event(m_task, number), PGM_TELL_UNKMSGID) << "the number was given back";
}

TEST_F(RoutineLibrary, TrapsWaitWhileTheProgramBlocksThem)
{
    ASSERT_NO_FATAL_FAILURE(startWithLibrary("blocked_traps.mod"));
    ASSERT_EQ(run(), PGM_SUCC_STOP) << m_output;
    const auto number = static_cast<int16_t>(numValue("signal"));
    ASSERT_EQ(real_useino(m_task, number), OK);
    ASSERT_EQ(real_iwatch(m_task, number), OK);
    ASSERT_EQ(send_event(m_task, number), OK);
    ASSERT_EQ(pgm_task_start(m_task), OK);
    EXPECT_EQ(run(), PGM_SUCC_EOTRAP) << m_output;
    EXPECT_EQ(run(), PGM_SUCC_STOP) << m_output;
    EXPECT_EQ(numValue("whileBlocked"), 0) << "no trap while blocked";
    EXPECT_EQ(numValue("n"), 1) << "the queued event's trap once allowed again";
}

TEST_F(RoutineLibrary, ArgumentNamesAreFollowedOutThroughTheCallersParameters)
{
    ASSERT_NO_FATAL_FAILURE(startWithLibrary("argument_names.mod"));
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN) << m_output;
    EXPECT_EQ(stringValue("direct"), "counter");
    EXPECT_EQ(stringValue("passedOn"), "counter") << "the caller's variable, not the parameter";
    EXPECT_EQ(stringValue("persName"), "stored");
    EXPECT_EQ(stringValue("constName"), "fixed");
    EXPECT_EQ(numValue("refused"), 2 * RLB_MSG_ERROR) << "an element and an expression";
    EXPECT_NE(m_output.find("\ngetargname: not entire object"), std::string::npos) << m_output;
    EXPECT_NE(m_output.find("\ngetargname: no argument name"), std::string::npos) << m_output;
}

TEST_F(RoutineLibrary, ModulesAndTasksAreSavedByName)
{
    ASSERT_NO_FATAL_FAILURE(installLibrary());
    std::string text = fixture("saving.mod");
    for (size_t at = text.find("FOLDER"); at != std::string::npos; at = text.find("FOLDER"))
        text.replace(at, 6, m_folder.path().string());
    const std::string path = m_folder.write("saving.prg", text).string();
    ASSERT_EQ(pgm_task_load(m_task, path.c_str(), 0), OK);
    ASSERT_NO_FATAL_FAILURE(startOnMain());
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN) << m_output;
    EXPECT_NE(fileText((m_folder.path() / "saved.mod").string()).find("MODULE Saving"), std::string::npos);
    EXPECT_NE(fileText((m_folder.path() / "task.prg").string()).find("MODULE Saving"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(m_folder.path() / "none.mod"));
    EXPECT_NE(m_output.find("\nsavemodule: unknown module"), std::string::npos) << m_output;
    EXPECT_EQ(numValue("failed"), RLB_MSG_ERROR);
}

TEST_F(RoutineLibrary, TheSemiValueNumRefusesValuesBeyondOneThousand)
{
    ASSERT_NO_FATAL_FAILURE(installLibrary());
    PGM_SYMBOL* seminum = pgmsym_lookup(m_task, m_task->systemScope, "seminum");
    ASSERT_NE(seminum, nullptr);
    struct {
        float value;
        int32_t sets;
        int32_t gets;
    } object{};
    float value = 1001;
    const REAL_SEMIVAL_DATA data{&object, &value, "sv", 0, 1, 0};
    std::string out = captured_stdout([&] { EXPECT_EQ(real_setsemival(m_task, seminum, 0, nullptr, &data), REAL_TELL_SEMIVALREFUSED); });
    EXPECT_NE(out.find("seminumfun: op = SET  name = sv  volat = FALSE  local = TRUE  ro = FALSE\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("ELOG - WARNING - Task TASK1: RLB error"), std::string::npos) << out;
    EXPECT_EQ(object.sets, 0);
    value = 1000;
    out = captured_stdout([&] { EXPECT_EQ(real_setsemival(m_task, seminum, 0, nullptr, &data), OK); });
    EXPECT_EQ(object.value, 1000);
    EXPECT_EQ(object.sets, 1);
    EXPECT_EQ(real_setsemival(m_task, m_task->predefined[PGM_SYMIKTTYP_NUM], 0, nullptr, &data), REAL_TELL_ILLVALTYP)
        << "num is no semi-value type";
}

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

// A variable of the running task as program text.
std::string variable_text(PGM_TASK* task, const char* name)
{
    PGM_SYMBOL* variable = pgmsym_lookup_chain(task, task->taskSymbol, name, nullptr);
    if (variable == nullptr)
        return "no variable";
    char text[400] = {};
    const int status = real_valtostr(task, variable->data.value, variable->type, 0, nullptr, text, sizeof text);
    return status == OK ? text : "status " + std::to_string(status);
}

struct CountedNum {
    float value;
    int32_t sets;
    int32_t gets;
};

CountedNum counted_value(PGM_TASK* task, const char* name)
{
    CountedNum object{};
    if (PGM_SYMBOL* variable = pgmsym_lookup_chain(task, task->taskSymbol, name, nullptr))
        memcpy(&object, variable->data.value, sizeof object);
    return object;
}

TEST_F(RoutineLibrary, TheLibrarysTypesHoldTheirComponentsInDeclaredOrder)
{
    ASSERT_NO_FATAL_FAILURE(startWithLibrary("library_types.mod"));
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN) << m_output;
    const struct {
        const char* variable;
        const char* text;
    } cases[] = {
        {"tool", "[[[1,2,3],[1,0,0,0]],5,[0,0,10]]"},
        {"target", "[[1,2,3],[1,0,0,0],1,0]"},
        {"speed", "[100,50,10,5]"},
        {"seam", "[10,200,25,3,TRUE]"},
        {"named", "[1,[1,2,3],\"first\"]"},
        {"extax", "[7,8,9,10,11,12]"},
        {"robax", "[1,2,3,4,5,6]"},
        {"zone", "[FALSE,10,15]"},
        {"load", "[2,[0,0,1],[1,0,0,0],0.5]"},
        {"frame", "[[[0,0,0],[1,0,0,0]],[[1,1,1],[1,0,0,0]],FALSE,TRUE,\"mec\"]"},
        {"path", "[1,[1,2,3],[1,0,0,0],100,200,50,10]"},
        {"joint", "[1,2,3,4,5,6,7,8]"},
        {"aliall", "[1,2,TRUE,\"s\",[1,2,3],[4,5,6],[1,0,0,0],[[1,2,3],[1,0,0,0]],[[4,5,6],[0,1,0,0]]]"},
        {"an2", "4"},
        {"ap", "[4,5,6]"},
        {"apo", "[[4,5,6],[0,1,0,0]]"},
    };
    for (const auto& one : cases)
        EXPECT_EQ(variable_text(m_task, one.variable), one.text) << one.variable;
    EXPECT_EQ(numValue("rows"), 3);
    EXPECT_EQ(numValue("columns"), 4);
    EXPECT_EQ(numValue("corner"), 12) << "every element of ARRPER is the product of its indexes";
    EXPECT_EQ(numValue("read"), 1 + 2 + 4) << m_output;
    const CountedNum counted = counted_value(m_task, "counted");
    EXPECT_EQ(counted.value, 13);
    EXPECT_EQ(counted.sets, 2);
    const CountedNum aliCounted = counted_value(m_task, "aliCounted");
    EXPECT_EQ(aliCounted.value, -5) << "through the alias of the semi-value type";
    EXPECT_EQ(aliCounted.sets, 1);
    EXPECT_EQ(m_output.find("seminumfun"), std::string::npos) << "only the semi-value num prints its calls";
}

TEST_F(RoutineLibrary, PrintingRoutinesPrintTheirArgumentsTypesAndDataObjects)
{
    ASSERT_NO_FATAL_FAILURE(startWithLibrary("printing.mod"));
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN) << m_output;
    const char* printed[] = {
        "now in testproc\nParameter 1 = 1.5\nParameter 2 = 42\nParameter 3 = [1, 2, 3]\nParameter 4 = present\n"
        "Parameter 5 = present\n",
        "now in testproc\nParameter 1 = not present\nParameter 2 = not present\nParameter 3 = not present\n"
        "Parameter 4 = not present\nParameter 5 = not present\n",
        "Now in weld: \\start, target_pos=[1,2,3] \\speed=100\n",
        "Now in weld: \\stop, target_pos=[1,2,3] \\time=2.5\n",
        "Now in weld:         target_pos=[1,2,3]\n",
        "count=2\n",
        "all:1TRUE[1, 2, 3][1, 0, 0, 0][[1, 2, 3], [1, 0, 0, 0]]endsw1 present\nTypeinfo",
        "\nTypeinfo for ReaL prtypeinfo, parameter 1: \ntxid: 1, txres: 20\npsize: 4\nvsize: 4"
        "\nndim, dim[]: 0 0 0 0\nvaltyp: 1\nargument value: 2",
        "\nTypeinfo for ReaL prtypeinfo, parameter 2: \ntxid: 1, txres: 20\npsize: 4\nvsize: 4"
        "\nndim, dim[]: 0 0 0 0\nvaltyp: 1\nargument value: 7",
        "\nndim, dim[]: 2 2 2 0\nvaltyp: 1\nargument value: [[1,2],[3,4]]",
        "\nndim, dim[]: 1 5 0 0\nvaltyp: 1\npersistent value too large\nDatainfo",
        "\nDatainfo for ReaL prdatainfo, parameter 1: \nData object name count, ENTIRE, VAR, STATIC, GLOBAL, RW",
        "\nData object name fixed, ENTIRE, CONST, STATIC, GLOBAL, RO",
        "\nData object name stored, ENTIRE, PERS, STATIC, GLOBAL, RW",
        "\nData object name hidden, ENTIRE, VAR, STATIC, LOCAL, RW",
        "\nData object name target, PART, VAR, STATIC, GLOBAL, RW",
        "\nNo data object information available",
        "\nData object name here, ENTIRE, VAR, VOLATILE, LOCAL, RW",
    };
    for (const char* text : printed)
        EXPECT_NE(m_output.find(text), std::string::npos) << text << "\nin\n" << m_output;
}

TEST_F(RoutineLibrary, PrintingRoutinesEndAtOnceBackwardsAndRefuseOtherModes)
{
    ASSERT_NO_FATAL_FAILURE(installLibrary());
    constexpr int kNoSuchMode = 6;
    for (const char* name : {"testproc", "testarr", "weld", "rlbprint", "optrefpar", "prtypeinfo", "prdatainfo"}) {
        PGM_SYMBOL* routine = pgmsym_lookup(m_task, m_task->systemScope, name);
        ASSERT_NE(routine, nullptr) << name;
        const PGM_HANDLER handler = routine->routine.handler;
        std::string out = captured_stdout([&] { EXPECT_EQ(handler(m_task, REAL_BACK), REAL_DONE) << name; });
        EXPECT_EQ(out, "") << name;
        out = captured_stdout([&] { EXPECT_EQ(handler(m_task, kNoSuchMode), ERROR) << name; });
        EXPECT_NE(out.find("illegal execution mode 6"), std::string::npos) << name << ": " << out;
        sys_fail = PGM_SYSFAIL_SOUND;
    }
}

} // namespace
} // namespace vq7::testing_support
