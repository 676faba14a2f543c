/*
 * Checks that built-in symbols can be removed from a task and added to it by archive, and when
 * such requests are refused. Each test loads the same small program and sends install requests
 * through the fixture's helpers. Results are judged by the returned status, by a lookup in the
 * system scope and by the state of the program.
 */
#include "SyntaxChecker/pgmbtn.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmsyminstreq.h"
#include "SyntaxChecker/tests/ConfiguredTask.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace vq7::testing_support {
namespace {

// main calls Break, which keeps that built-in in use; ISleep does not occur here and so stays
// removable.
const char* const kInstalledProgram = "MODULE m\n  VAR num x:=0;\n  PROC main()\n    Break;\n  ENDPROC\nENDMODULE\n";

class SymbolInstall : public ConfiguredTask {
protected:
    // The name is cut to the size of the field, so a long one cannot overrun the request.
    int removeSymbol(const char* name)
    {
        PGM_SYMINSTREQ request {};
        request.code = PGM_SYMINST_REMOVE;
        std::snprintf(request.name.name, sizeof request.name.name, "%s", name);
        return pgm_sym_install(m_task, &request);
    }

    int installArchive(const PGM_SYMDEF_ENTRY* archive)
    {
        PGM_SYMINSTREQ request {};
        request.code = PGM_SYMINST_ARCHIVE;
        request.archive = archive;
        return pgm_sym_install(m_task, &request);
    }

    PGM_SYMBOL* builtin(const char* name) { return pgmsym_lookup(m_task, m_task->systemScope, name); }

    int32_t programState()
    {
        PGM_TASKGETREQ request {PGM_TASKGET_STATES, 0, {}, nullptr, nullptr};
        EXPECT_EQ(pgm_task_get(m_task, &request), OK);
        return request.out[1];
    }
};

TEST_F(SymbolInstall, ASymbolIsRemovedOnlyWhenNothingUsesIt)
{
    ASSERT_NO_FATAL_FAILURE(load(kInstalledProgram));
    // A refused removal must leave the symbol in place. ISleep goes at the first request, and
    // asking again reports that there is no such symbol.
    EXPECT_EQ(removeSymbol("Break"), PGM_TELL_REMBTNINS);
    EXPECT_NE(builtin("Break"), nullptr);
    EXPECT_EQ(removeSymbol("ISleep"), OK);
    EXPECT_EQ(builtin("ISleep"), nullptr);
    EXPECT_EQ(removeSymbol("ISleep"), PGM_TELL_NOSUCHINS);
}

const PGM_SYMDEF_DATA kExtra {1, 0, {0, 0, 0}, "extra", nullptr, 0, 0};
const PGM_SYMDEF_DATA kMore {1, 0, {0, 0, 0}, "more", nullptr, 0, 0};
// Bears the name of an existing built-in, so that an archive containing it clashes.
const PGM_SYMDEF_DATA kTaken {1, 0, {0, 0, 0}, "Break", nullptr, 0, 0};

TEST_F(SymbolInstall, AnArchiveIsInstalledWholeOrNotAtAll)
{
    ASSERT_NO_FATAL_FAILURE(load(kInstalledProgram));
    ASSERT_EQ(pgm_task_link(m_task, 0, nullptr), OK);
    ASSERT_EQ(pgm_task_init(m_task, nullptr), OK);
    // The version entry comes first and the PGM_SYMDEF_END entry closes the table. With a wrong
    // version nothing is installed and the program stays initialised.
    const PGM_SYMDEF_ENTRY oldVersion[] = {{PGM_SYMDEF_VERSION, "5"}, {PGM_SYMDEF_VAR, &kExtra}, {PGM_SYMDEF_END, nullptr}};
    EXPECT_EQ(installArchive(oldVersion), PGM_TELL_NOTREALVERS);
    EXPECT_EQ(programState(), PGM_TASK_INITED);

    // kMore is valid and stands before the clashing entry, so its absence afterwards shows that
    // nothing of a failed archive remains.
    const PGM_SYMDEF_ENTRY clashing[] = {{PGM_SYMDEF_VERSION, PGM_BTN_VERSION},
                                         {PGM_SYMDEF_VAR, &kMore},
                                         {PGM_SYMDEF_VAR, &kTaken},
                                         {PGM_SYMDEF_END, nullptr}};
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(installArchive(clashing), PGM_TELL_SYMDEFERR);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(builtin("more"), nullptr);

    const PGM_SYMDEF_ENTRY good[] = {{PGM_SYMDEF_VERSION, PGM_BTN_VERSION},
                                     {PGM_SYMDEF_VAR, &kExtra},
                                     {PGM_SYMDEF_END, nullptr}};
    EXPECT_EQ(installArchive(good), OK);
    EXPECT_NE(builtin("extra"), nullptr);
    // A successful installation takes the program from initialised back to loaded.
    EXPECT_EQ(programState(), PGM_TASK_LOADED);
}

TEST_F(SymbolInstall, AnExecutingTaskAndAnUnknownRequestAreRefused)
{
    ASSERT_NO_FATAL_FAILURE(load(kInstalledProgram));
    PGM_SYMINSTREQ unknown {};
    unknown.code = 9;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(pgm_sym_install(m_task, &unknown), -1);
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("Internal error in pgm_sym_install - No such install function"), std::string::npos) << log;
    ASSERT_EQ(pgm_task_link(m_task, 0, nullptr), OK);
    ASSERT_EQ(pgm_task_init(m_task, nullptr), OK);
    const PGM_TASKSETREQ onMain {PGM_TASKSET_PC, PGM_PCDEST_MAINRTN, "main"};
    ASSERT_EQ(pgm_task_set(m_task, &onMain), OK);
    ASSERT_EQ(pgm_task_start(m_task), OK);
    // The same removal succeeds on a task that is only loaded; here it is refused because the task
    // is executing.
    EXPECT_EQ(removeSymbol("ISleep"), PGM_TELL_ILLPGMSTATE);
}

} // namespace
} // namespace vq7::testing_support
