/*
 * Checks the services that built-in routines use and the library of routines built on them. Some
 * tests call a service directly on a configured task; others run a program module from a fixture
 * file and then read its variables and the text it printed. BuiltinServices and RoutineLibrary are
 * aliases of the one fixture BuiltinRun, so they share its setup and differ in the suite name
 * alone. The global sys_fail outlives a test, so tests that provoke a system failure set it back
 * to PGM_SYSFAIL_SOUND.
 */
#include "BuiltinRunFixture.h"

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

TEST_F(BuiltinRun, TheArchiveRoutinesReadTheirArgumentsAndRaiseTheirErrors)
{
    ASSERT_NO_FATAL_FAILURE(start("archive_routines.mod"));
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN) << m_output;
    EXPECT_EQ(numValue("x"), 3) << "second dimension of a variable";
    EXPECT_EQ(numValue("n"), 4) << "a persistent's header comes from the shared data base";
    // The sum is 31, built from distinct powers of two, so a wrong result points at the check that
    // failed: 27, for example, would lack the 4.
    EXPECT_EQ(numValue("v"), 1 + 2 + 4 + 8 + 16) << "IsVar, IsPers, Present";
    // The last three variables hold the numbers of the errors raised: no array, a dimension that
    // is not allowed, and an unknown interrupt number.
    EXPECT_EQ(numValue("e"), ERR_NOTARR);
    EXPECT_EQ(numValue("f"), ERR_ILLDIM);
    EXPECT_EQ(numValue("g"), ERR_UNKINO);
}

using BuiltinServices = BuiltinRun;

TEST_F(BuiltinServices, RecoveryConstantsAreNumberedFromOneThousandOncePerName)
{
    ASSERT_EQ(configure(m_heap), OK);
    // Before any name is asked for, the highest number is 0 and not 999, so 0 can be read as "none
    // yet".
    EXPECT_EQ(real_errno_max(m_task), 0);
    EXPECT_EQ(real_errno_of(m_task, "ERR_FIRST"), 1000);
    EXPECT_EQ(real_errno_of(m_task, "ERR_SECOND"), 1001);
    EXPECT_EQ(real_errno_of(m_task, "ERR_FIRST"), 1000);
    EXPECT_EQ(real_errno_max(m_task), 1001) << "the same name again takes no new number";
}

TEST_F(BuiltinServices, AReportWithARecoveryConstantIsQueuedAndRaisesItsNumber)
{
    ASSERT_EQ(configure(m_heap), OK);
    // Takes 1000 in advance, so ERR_MINE has to get 1001. A report that ignored the name and used
    // the first number would be noticed.
    ASSERT_EQ(real_errno_of(m_task, "ERR_OTHER"), 1000);
    // Five characters over the limit of 40: the report is still accepted, with a complaint on the
    // output, and the queued text keeps the first 40.
    const std::string tooLong(45, 'a');
    // "__task" is replaced by the task's name and "__recovery" marks the error as recoverable. The
    // empty string leaves no line of its own in the message, as the text expected below shows.
    const char* lines[REAL_ERR_LINES] = {"__task", "", tooLong.c_str(), "__recovery", nullptr};
    int status = ERROR;
    const std::string out = captured_stdout([&] { status = real_report_user_error(m_task, 506, 4, "ERR_MINE", lines); });
    EXPECT_EQ(status, OK);
    EXPECT_NE(out.find("Error string exceeds allowed length: 40 characters"), std::string::npos) << out;
    // The report leaves its number and message with the task as pending, for the program's error
    // handling to pick up.
    EXPECT_EQ(m_task->exeState->pendingErrnum, 1001);
    EXPECT_EQ(m_task->exeState->pendingMsgnum, 506);
    // The text of a recoverable error waits in the queue; popping it is what writes it out here.
    const std::string queued = captured_stdout([&] { pgm_err_pop(m_task, 0, 1); });
    EXPECT_NE(queued.find("ELOG - WARNING - Task TASK1: System access error\n>TASK1<\n>" + tooLong.substr(0, 40) + "<"),
              std::string::npos)
        << queued;
}

TEST_F(BuiltinServices, AFatalReportIsWrittenAtOnceAndMayNotNameARecoveryConstant)
{
    ASSERT_EQ(configure(m_heap), OK);
    const char* lines[REAL_ERR_LINES] = {"first", "second", nullptr, nullptr, nullptr};
    // No recovery name and no "__recovery" line make the error fatal, and its text is on the
    // output without any pop from the queue.
    const std::string out = captured_stdout([&] { EXPECT_EQ(real_report_user_error(m_task, 506, 4, nullptr, lines), OK); });
    EXPECT_NE(out.find("ELOG - ERROR - Task TASK1: System access error"), std::string::npos) << out;
    // "__recovery" without a name for the constant contradicts itself, so the report is refused
    // with ERROR and a system stop message.
    const char* withRecovery[REAL_ERR_LINES] = {"__recovery", nullptr, nullptr, nullptr, nullptr};
    const std::string refused =
        captured_stdout([&] { EXPECT_EQ(real_report_user_error(m_task, 506, 4, nullptr, withRecovery), ERROR); });
    EXPECT_NE(refused.find("Not allowed to use REAL_ERR_STR_RECOVERY when fatal error"), std::string::npos);
    EXPECT_NE(refused.find("SYS STOP ERROR - from real,"), std::string::npos);
    // The refused report went down the system failure path; without this, later tests could start
    // with a failure already noted.
    sys_fail = PGM_SYSFAIL_SOUND;
}

std::string contextSeen;

int context_builtin(PGM_TASK* task, int)
{
    char context[REAL_CONTEXT_SIZE];
    // The context has to be asked for from inside the handler, while its routine is running; the
    // text is copied to contextSeen for the test to read after the run.
    real_context_text(task, context, sizeof context);
    contextSeen = context;
    return 1;
}

TEST_F(BuiltinServices, TheContextNamesModuleRoutineAndBuiltin)
{
    ASSERT_EQ(configure(m_heap), OK);
    PGM_SYMBOL* system = m_task->systemScope;
    // Break is taken out of the system scope before its replacement is installed there, and a null
    // result from either step ends the test at once.
    ASSERT_NE(pgmsym_remove(m_task, system, pgmsym_lookup(m_task, system, "Break")), nullptr);
    const PGM_SYMDEF_ROUTINE replacement{0, 24, context_builtin, nullptr, 0, 0, nullptr};
    ASSERT_NE(pgmsym_install_desc(m_task, system, PGM_BTN_RESOURCE, PGM_SYMDEF_PRC, &replacement, m_sdbid, 0),
              nullptr);
    const std::string file = m_folder.write("context.prg", fixture("context.mod")).string();
    ASSERT_EQ(pgm_task_load(m_task, file.c_str(), 0), OK);
    ASSERT_NO_FATAL_FAILURE(startOnMain());
    // Emptied just before the run, so the text compared afterwards can come from this run alone.
    contextSeen.clear();
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN) << m_output;
    EXPECT_EQ(contextSeen, "/Outer/inner/Break");
    char outside[REAL_CONTEXT_SIZE];
    // Asked from the test itself after the program ended: module, routine and built-in each become
    // a dash, and the text keeps its three parts.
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
    // Looks y up after loading, to show that the overlay's data is reachable by name from the
    // task; after the overlay is erased, the same lookup must fail.
    ASSERT_EQ(real_getvaradr(m_task, "y", &y), OK);
    EXPECT_EQ(*static_cast<float*>(y), 5) << "the overlay's data is initialised";
    // The same file again is answered with its own status instead of a second copy of the module.
    EXPECT_EQ(real_overlay_load(m_task, overlay.c_str(), nullptr, nullptr), REAL_TELL_OVLLOADED);
    const std::string missing = (m_folder.path() / "none.mod").string();
    // The capture only keeps the complaint about the missing file out of the test's output; the
    // text itself is not examined.
    captured_stdout([&] {
        EXPECT_EQ(real_overlay_load(m_task, missing.c_str(), nullptr, nullptr), REAL_TELL_FILNOTFND);
    });
    // A name that matches no loaded overlay is refused and leaves the loaded one in place, which
    // the erase by the full path then relies on.
    EXPECT_EQ(real_overlay_unload(m_task, "other.mod"), REAL_TELL_NOOVLMOD);
    EXPECT_EQ(real_overlay_erase(m_task, overlay.c_str()), OK);
    EXPECT_EQ(real_getvaradr(m_task, "y", &y), REAL_TELL_UNKVARNAM);
    EXPECT_EQ(moduleNames(), std::vector<std::string>{"Program"});
    // The main program still runs to its end after an overlay has come and gone.
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN) << m_output;
    EXPECT_EQ(numValue("x"), 1);
}

TEST_F(BuiltinServices, DataIsFoundByNameOnlyAsTheKindAsked)
{
    ASSERT_NO_FATAL_FAILURE(start("archive_routines.mod"));
    void* address = nullptr;
    EXPECT_EQ(real_getvaradr(m_task, "x", &address), OK);
    EXPECT_NE(address, nullptr);
    // The two failures are kept apart: p exists but is a persistent, while "nothing" does not
    // exist at all. The lookups of persistents below make the same distinction for x.
    EXPECT_EQ(real_getvaradr(m_task, "p", &address), REAL_TELL_NOTVARNAM);
    EXPECT_EQ(real_getvaradr(m_task, "nothing", &address), REAL_TELL_UNKVARNAM);
    REAL_PERDES persistent{};
    EXPECT_EQ(real_getperdes(m_task, "p", &persistent), OK);
    EXPECT_EQ(persistent.sdbid, m_sdbid);
    float second = 0;
    // Offset 16 is the second element. With the array layout spelled out in the next test, 8 bytes
    // hold the element size and the dimension count, 4 the size of the single dimension, and 4 the
    // first element.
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
    // Four entries, so that the call with four dimensions has a size for each and is refused for
    // their count alone.
    const int32_t sizes[4] = {1, 1, 1, 1};
    EXPECT_EQ(real_valtostr(m_task, &value, num, 4, sizes, text, sizeof text), REAL_TELL_ILLVALTYP);
    EXPECT_EQ(real_valtostr(m_task, &value, num, -1, sizes, text, sizeof text), REAL_TELL_ILLVALTYP);
    // The dimension count is valid here; it is the type switch that has no value to turn into
    // text.
    EXPECT_EQ(real_valtostr(m_task, &value, m_task->predefined[PGM_SYMIKTTYP_SWITCH], 0, nullptr, text, sizeof text),
              REAL_TELL_ILLVALTYP);
    // Element size, one dimension of 2, then the elements 1 and 2.
    int32_t array[5] = {4, 1, 2};
    const float elements[2] = {1, 2};
    // Copied as bytes because the cells are integers: an assignment would store the integer 1
    // instead of the bit pattern of the float 1.
    memcpy(&array[3], elements, sizeof elements);
    // The sizes passed say one element while the array's own header says two, and the conversion
    // refuses the mismatch instead of cutting the text short.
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
    // std::sin takes radians, so the expected value is the sine of 90 radians, about 0.894, and
    // not 1. The check before it covers the routine that works in degrees.
    EXPECT_NEAR(numValue("radians"), std::sin(90.0), 1e-6);
    EXPECT_EQ(numValue("root"), 0);
    EXPECT_EQ(numValue("caught"), RLB_MSG_SQRTNEG);
    EXPECT_NE(m_output.find("ELOG - WARNING - Task TASK1: Square root of negative number"), std::string::npos)
        << m_output;
    EXPECT_NE(m_output.find("now in testfunc\nParameter 1 = 3\nParameter 2 = 5\nReturn value = 4\n"),
              std::string::npos);
    EXPECT_EQ(numValue("itested"), 1);
    // The numbers are taken in the order 0 to 29 but dropped from 5 onwards: n % 30 gives 5 to 29
    // and then 0 to 4. Searching for both lines joined also proves that nothing was printed
    // between them.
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
    // Again a sum of distinct powers of two, 31 when every reading succeeded; the printed output
    // is shown on a mismatch.
    EXPECT_EQ(numValue("read"), 1 + 2 + 4 + 8 + 16) << m_output;
    EXPECT_EQ(stringValue("pairText"), "[7,8]");
    EXPECT_EQ(stringValue("readText"), "[4,5,6]") << "read from text";
    EXPECT_EQ(numValue("hitsRead"), 7) << "a persistent read from text";
    // Evidence that reading from text goes through the semi-value type's own function, which
    // prints each of its calls.
    EXPECT_NE(m_output.find("seminumfun: op = SET  name = readfromstr"), std::string::npos);
    EXPECT_NE(m_output.find("getvaradr: name string too long"), std::string::npos);
    EXPECT_NE(m_output.find("ELOG - ERROR - Task TASK1: RLB error"), std::string::npos);
}

TEST_F(RoutineLibrary, WaitingRoutinesWaitForTheirOwnNumberAsOftenAsTheySay)
{
    ASSERT_NO_FATAL_FAILURE(startWithLibrary("waiting.mod"));
    EXPECT_EQ(run(), PGM_SUCC_WAIT) << m_output;
    EXPECT_EQ(run(), PGM_SUCC_WAIT) << "no event yet";
    ASSERT_EQ(wake(m_task), OK);
    EXPECT_EQ(run(), PGM_SUCC_WAIT) << "rlbwait ended, rlb2wait waits";
    EXPECT_EQ(numValue("x"), 1);
    // Wake-ups 1 to 4 each lead back into the same wait, so n stays 0; the fifth, after the loop,
    // ends the routine.
    for (int wakeup = 1; wakeup <= 4; ++wakeup) {
        ASSERT_EQ(wake(m_task), OK);
        EXPECT_EQ(run(), PGM_SUCC_WAIT) << "rlb2wait waits again after wake-up " << wakeup;
        EXPECT_EQ(numValue("n"), 0);
    }
    ASSERT_EQ(wake(m_task), OK);
    EXPECT_EQ(run(), PGM_SUCC_WAIT) << "rlb2wait ended, waitstop waits";
    EXPECT_EQ(numValue("n"), 2) << "rcltest(3) is TRUE at once";
    ASSERT_EQ(wake(m_task), OK);
    // The wake-up ends the wait and stops the task with it, so the program has to be started again
    // before it reaches incwait.
    EXPECT_EQ(run(), PGM_SUCC_STOP) << "waitstop ends and stops the task";
    EXPECT_EQ(numValue("x"), 1);
    ASSERT_EQ(pgm_task_start(m_task), OK);
    EXPECT_EQ(run(), PGM_SUCC_WAIT) << "incwait waits";
    char statement[64] = {};
    // Read while incwait waits, so the statement found is the one containing the call that is
    // still open.
    EXPECT_EQ(real_smt_text(m_task, 1, statement, sizeof statement), OK);
    EXPECT_STREQ(statement, "x:=incwait(41);");
    // Eight bytes cannot hold the whole statement; this is reported with a status of its own and
    // not as a failure.
    EXPECT_EQ(real_smt_text(m_task, 1, statement, 8), REAL_SUCC_SMTBUFFULL);
    real_setcurpar(m_task, 1);
    EXPECT_EQ(pgmexe_getcurrpar(m_task), 1) << "incwait's argument";
    // An argument that the call does not have resets the current parameter to 0 instead of keeping
    // the 1 set before.
    real_setcurpar(m_task, 2);
    EXPECT_EQ(pgmexe_getcurrpar(m_task), 0) << "no second argument";
    ASSERT_EQ(wake(m_task), OK);
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN) << m_output;
    // 41 + 1: the result is formed after the wake-up, so the argument had to survive the return to
    // the scheduler in between.
    EXPECT_EQ(numValue("x"), 42) << "incwait kept its argument while it waited";
    EXPECT_NE(m_output.find("\nCurrent statement: x:=incwait(41);"), std::string::npos) << m_output;
    EXPECT_EQ(numValue("n"), 3) << "waituntil with TRUE ends at once";
    EXPECT_EQ(m_output.find("mismatch"), std::string::npos);
}

TEST_F(RoutineLibrary, AWaitLeftByMovingTheProgramPointerGivesItsNumberBack)
{
    ASSERT_NO_FATAL_FAILURE(startWithLibrary("undone_wait.mod"));
    ASSERT_EQ(run(), PGM_SUCC_WAIT) << m_output;
    // Read while the built-in still waits; the number is needed after the undo, when this frame
    // can no longer be asked for it.
    const int16_t number = m_task->exeState->innermost->awaited;
    ASSERT_EQ(pgm_task_stop(m_task), OK);
    const PGM_TASKSETREQ next{PGM_TASKSET_PC, PGM_PCDEST_NEXTSMT, nullptr};
    // The undo runs inside pgm_task_set, so its output is captured around that call and not around
    // a run.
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
    // The program stores the number it took in its variable signal, and the test uses it to act as
    // the sender of the event.
    const auto number = static_cast<int16_t>(numValue("signal"));
    // The number is marked as in use and watched before the event is sent, and the event is sent
    // while the task is stopped, so it is already there when the program goes on.
    ASSERT_EQ(real_useino(m_task, number), OK);
    ASSERT_EQ(real_iwatch(m_task, number), OK);
    ASSERT_EQ(send_event(m_task, number), OK);
    ASSERT_EQ(pgm_task_start(m_task), OK);
    // The first run ends with the trap and the second with the program's stop. By then
    // whileBlocked is still 0 and n is 1, so the event was neither handled early nor lost nor
    // handled twice.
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
    // Both refused calls add their error number to the same variable, so the total is twice
    // RLB_MSG_ERROR; a single refusal would give half of that.
    EXPECT_EQ(numValue("refused"), 2 * RLB_MSG_ERROR) << "an element and an expression";
    EXPECT_NE(m_output.find("\ngetargname: not entire object"), std::string::npos) << m_output;
    EXPECT_NE(m_output.find("\ngetargname: no argument name"), std::string::npos) << m_output;
}

TEST_F(RoutineLibrary, ModulesAndTasksAreSavedByName)
{
    // The library is installed without starting a program, because the module's text still has to
    // be changed before it is loaded.
    ASSERT_NO_FATAL_FAILURE(installLibrary());
    std::string text = fixture("saving.mod");
    // Puts the test's own folder in place of every FOLDER mark. Each search starts from the
    // beginning of the text again, so the loop relies on the folder's path not containing that
    // word itself.
    for (size_t at = text.find("FOLDER"); at != std::string::npos; at = text.find("FOLDER"))
        text.replace(at, 6, m_folder.path().string());
    const std::string path = m_folder.write("saving.prg", text).string();
    ASSERT_EQ(pgm_task_load(m_task, path.c_str(), 0), OK);
    ASSERT_NO_FATAL_FAILURE(startOnMain());
    EXPECT_EQ(run(), PGM_SUCC_EOMAIN) << m_output;
    EXPECT_NE(fileText((m_folder.path() / "saved.mod").string()).find("MODULE Saving"), std::string::npos);
    EXPECT_NE(fileText((m_folder.path() / "task.prg").string()).find("MODULE Saving"), std::string::npos);
    // The request to save an unknown module must not leave an empty file behind, besides printing
    // its message and raising the error.
    EXPECT_FALSE(std::filesystem::exists(m_folder.path() / "none.mod"));
    EXPECT_NE(m_output.find("\nsavemodule: unknown module"), std::string::npos) << m_output;
    EXPECT_EQ(numValue("failed"), RLB_MSG_ERROR);
}

// The installer refuses a semi-value type whose base is a record, so the library has none over pos or pose.
TEST_F(RoutineLibrary, InstallsWithoutTheSemiValueTypesOverRecords)
{
    // Set before installing, so that the check afterwards speaks of the installation and not of an
    // earlier test.
    sys_fail = PGM_SYSFAIL_SOUND;
    ASSERT_NO_FATAL_FAILURE(installLibrary());
    EXPECT_EQ(sys_fail, PGM_SYSFAIL_SOUND) << "no SYS FAIL while installing";
    for (const char* name : {"semipos", "semipose", "semialipos", "semialipose", "alisemipos", "alisemipose",
                             "alisemialipos", "alisemialipose"})
        EXPECT_EQ(pgmsym_lookup(m_task, m_task->systemScope, name), nullptr) << name;
    // The counterpart to the list above: the semi-value types over num and its alias are there, so
    // the missing ones are not due to an installation that stopped early.
    for (const char* name : {"seminum", "semialinum", "aliseminum", "alisemialinum"})
        EXPECT_NE(pgmsym_lookup(m_task, m_task->systemScope, name), nullptr) << name;
}

TEST_F(RoutineLibrary, TheSemiValueNumRefusesValuesBeyondOneThousand)
{
    ASSERT_NO_FATAL_FAILURE(installLibrary());
    PGM_SYMBOL* seminum = pgmsym_lookup(m_task, m_task->systemScope, "seminum");
    ASSERT_NE(seminum, nullptr);
    // The object's layout counts: the type's function writes the value and the call counters
    // straight into this memory, in the same order as CountedNum below.
    struct {
        float value;
        int32_t sets;
        int32_t gets;
    } object{};
    float value = 1001;
    // The three flags 0, 1, 0 come out in the printed line as volat FALSE, local TRUE and ro
    // FALSE. The structure holds the address of value, so changing value is enough for the second
    // call.
    const REAL_SEMIVAL_DATA data{&object, &value, "sv", 0, 1, 0};
    std::string out = captured_stdout([&] { EXPECT_EQ(real_setsemival(m_task, seminum, 0, nullptr, &data), REAL_TELL_SEMIVALREFUSED); });
    EXPECT_NE(out.find("seminumfun: op = SET  name = sv  volat = FALSE  local = TRUE  ro = FALSE\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("ELOG - WARNING - Task TASK1: RLB error"), std::string::npos) << out;
    // A refused value is not counted as set.
    EXPECT_EQ(object.sets, 0);
    // The limit itself is accepted: 1001 is refused and 1000 is stored.
    value = 1000;
    out = captured_stdout([&] { EXPECT_EQ(real_setsemival(m_task, seminum, 0, nullptr, &data), OK); });
    EXPECT_EQ(object.value, 1000);
    EXPECT_EQ(object.sets, 1);
    EXPECT_EQ(real_setsemival(m_task, m_task->predefined[PGM_SYMIKTTYP_NUM], 0, nullptr, &data), REAL_TELL_ILLVALTYP)
        << "num is no semi-value type";
}

// A variable of the running task as program text.
std::string variable_text(PGM_TASK* task, const char* name)
{
    // A missing variable or a failed conversion comes back as readable text, so the comparison in
    // the caller fails with the cause in its message instead of stopping the test.
    PGM_SYMBOL* variable = pgmsym_lookup_chain(task, task->taskSymbol, name, nullptr);
    if (variable == nullptr)
        return "no variable";
    char text[400] = {};
    const int status = real_valtostr(task, variable->data.value, variable->type, 0, nullptr, text, sizeof text);
    return status == OK ? text : "status " + std::to_string(status);
}

// Mirrors the memory of a semi-value num that counts its calls; counted_value copies the
// variable's bytes over it, so the order and sizes of the members must match the library's type.
struct CountedNum {
    float value;
    int32_t sets;
    int32_t gets;
};

// Returns a copy, all zero when the variable is not found, which then fails the caller's checks on
// value and sets.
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
    // One variable of each type with the text of its value. The components are given different
    // values where possible, so that two in the wrong order would change the text.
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
    // The last of 3 by 4 elements, hence 3 * 4 = 12. A mix-up of element positions would put
    // another product there.
    EXPECT_EQ(numValue("corner"), 12) << "every element of ARRPER is the product of its indexes";
    EXPECT_EQ(numValue("read"), 1 + 2 + 4) << m_output;
    const CountedNum counted = counted_value(m_task, "counted");
    // A counter of 2 means that the value was set twice and 13 is what the later setting left.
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
    // Each piece is looked for on its own in the whole output, so their order is not checked, but
    // the lines inside one piece must follow each other exactly.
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
    // A mode that the printing routines do not handle; the number reappears in the message checked
    // below.
    constexpr int kNoSuchMode = 6;
    for (const char* name : {"testproc", "testarr", "weld", "rlbprint", "optrefpar", "prtypeinfo", "prdatainfo"}) {
        PGM_SYMBOL* routine = pgmsym_lookup(m_task, m_task->systemScope, name);
        ASSERT_NE(routine, nullptr) << name;
        // The handler is taken from the installed symbol and called directly, with no program
        // running, so a mode has to be dealt with before any argument is touched.
        const PGM_HANDLER handler = routine->routine.handler;
        std::string out = captured_stdout([&] { EXPECT_EQ(handler(m_task, REAL_BACK), REAL_DONE) << name; });
        // Backwards there is nothing to undo for a routine that only prints, so it must be done at
        // once and leave no text behind.
        EXPECT_EQ(out, "") << name;
        out = captured_stdout([&] { EXPECT_EQ(handler(m_task, kNoSuchMode), ERROR) << name; });
        EXPECT_NE(out.find("illegal execution mode 6"), std::string::npos) << name << ": " << out;
        // Set back inside the loop, so that a failure noted for one handler does not carry over to
        // the next handler or the next test.
        sys_fail = PGM_SYSFAIL_SOUND;
    }
}

} // namespace
} // namespace vq7::testing_support
