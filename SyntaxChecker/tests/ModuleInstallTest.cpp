/*
 * Tests installing a module file into a task's system scope or into the scope shared by a group of
 * tasks. A test configures the task, writes module text to a file in the test folder and passes
 * its path to pgm_sym_install in a request, then looks the new symbols up by scope. One test goes
 * on to load and run a program that calls the installed routine. Another configures further tasks
 * beside the first and checks that a single shared call node keeps a separate argument list for
 * each task.
 */
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmsyminstreq.h"
#include "SyntaxChecker/tests/ConfiguredTask.h"
#include "SyntaxChecker/tests/SingleTaskConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq7::testing_support {
namespace {


const char* const kLibrary = "MODULE lib(SYSMODULE)\n"
                             "  VAR num counter:=0;\n"
                             "  PROC bump(num by)\n"
                             "    counter:=counter+by;\n"
                             "  ENDPROC\n"

                             "ENDMODULE\n";

class ModuleInstall : public ConfiguredTask {
protected:
    // The extra tasks were configured with m_task as their sharedTask, so they are freed before
    // the base fixture takes its own things down. A null entry is a task that failed to configure
    // or that the test has already freed itself.
    void TearDown() override
    {
        for (PGM_TASK*& other : m_others) {
            if (other != nullptr) {
                EXPECT_EQ(pgm_free(other, 0), OK);
            }
        }
        ConfiguredTask::TearDown();
    }

    // The request holds bare pointers, so the path string has to stay alive until pgm_sym_install
    // returns. The status comes back unchecked, which lets a test expect a failure as well as OK.
    int install(const char* text, int shared = 0)
    {
        const std::string file = m_folder.write("lib.mod", text).string();
        PGM_SYMINSTREQ request {};
        request.code = PGM_SYMINST_MODULE;
        request.shared = shared;
        request.file = file.c_str();
        return pgm_sym_install(m_task, &request);
    }

    void loadProgram(const char* text)
    {
        const std::string file = m_folder.write("main.prg", text).string();
        ASSERT_EQ(pgm_task_load(m_task, file.c_str(), 0), OK);
        ASSERT_EQ(pgm_task_link(m_task, 0, nullptr), OK);
        ASSERT_EQ(pgm_task_init(m_task, nullptr), OK);
    }

    // Joins a further task to m_task's group by way of sharedTask. The task is recorded in
    // m_others even when it is null, so the entries stand in the order of the calls.
    PGM_TASK* configureBeside(int32_t number, const char* name)
    {
        const std::string work = (m_folder.path() / "Temp").string();
        PGM_CONFIG config = SingleTaskConfig(m_heap, m_taskSemaphore, m_sdbid, work.c_str());
        config.number = number;
        config.name = name;
        config.sharedTask = m_task;
        PGM_TASK* task = nullptr;
        EXPECT_EQ(pgm_config(&config, &task), OK);
        m_others.push_back(task);
        return task;
    }

    // The symbol must exist, because the lookup result is dereferenced unchecked. A num is stored
    // as a float.
    float counter(PGM_SYMBOL* scope) { return *static_cast<float*>(pgmsym_lookup(m_task, scope, "counter")->data.value); }

    std::vector<PGM_TASK*> m_others;
};

TEST_F(ModuleInstall, AnInstalledModuleIsLinkedAtOnceAndServesTheProgram)
{
    ASSERT_EQ(configure(m_heap), OK);
    ASSERT_EQ(install(kLibrary), OK);
    PGM_SYMBOL* bump = pgmsym_lookup(m_task, m_task->systemScope, "bump");
    ASSERT_NE(bump, nullptr);
    EXPECT_EQ(bump->builtin, 1);
    EXPECT_EQ(bump->routine.parametersKnown, 1);
    ASSERT_NO_FATAL_FAILURE(loadProgram("MODULE m\n  PROC main()\n    bump 2;\n    bump 3;\n  ENDPROC\nENDMODULE\n"));
    EXPECT_EQ(runMain(), PGM_SUCC_EOMAIN);
    // The counter starts at 0 and main calls bump with 2 and then 3, giving 5.
    EXPECT_EQ(counter(m_task->systemScope), 5.0f);
}

TEST_F(ModuleInstall, AModuleThatCannotBeLinkedLeavesTheScopeAsItWas)
{
    ASSERT_EQ(configure(m_heap), OK);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(install("MODULE bad(SYSMODULE)\n  VAR num kept:=0;\n  PROC p()\n    nosuch 1;\n  ENDPROC\nENDMODULE\n"),
              PGM_TELL_SYSLNKERR);
    ::testing::internal::GetCapturedStdout();
    for (const char* name : {"bad", "kept", "p"})
        EXPECT_EQ(pgmsym_lookup(m_task, m_task->systemScope, name), nullptr) << name;
    // A good module still installs after the failed one, so the failure has not blocked the scope.
    EXPECT_EQ(install(kLibrary), OK);
}

// The shared scope holds none of a task's built-in types: the late-bound call passes a switch.
const char* const kSharedLibrary = "MODULE shr(SYSMODULE)\n"
                                   "  PROC relay()\n"
                                   "    %\"take\"% \\flag;\n"
                                   "  ENDPROC\n"
                                   "ENDMODULE\n";

TEST_F(ModuleInstall, EveryTaskOfTheGroupHasItsOwnArgumentsOfASharedLateBoundCall)
{
    ASSERT_EQ(configure(m_heap), OK);
    PGM_TASK* second = configureBeside(2, "TASK2");
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(install(kSharedLibrary, 1), OK);
    PGM_SYMBOL* shared = pgmsym_shared_scope(m_task);
    PGM_SYMBOL* relay = pgmsym_lookup(m_task, shared, "relay");
    ASSERT_NE(relay, nullptr);
    EXPECT_EQ(pgmsym_lookup(m_task, m_task->systemScope, "relay"), nullptr);
    PGM_INFNODE* call = static_cast<PGM_INFNODE*>(relay->node)->word[PGMINF_RTN_STATEMENTS].list->item;
    ASSERT_EQ(call->kind, PGMINF_PRESMT);
    EXPECT_EQ(call->word[2].integer, 1);
    // Reads the call node afresh each time it is called, so later checks see lists that were added
    // or removed in between.
    auto slot = [call](const PGM_TASK* task) { return call->word[PGMINF_PRESMT_TASKLISTS + task->taskNumber].list; };
    ASSERT_NE(slot(m_task), nullptr);
    ASSERT_NE(slot(second), nullptr);
    EXPECT_NE(slot(m_task), slot(second));
    EXPECT_EQ(slot(second)->item->word[0].sym->kind, PGM_SYM_REFERENCE);
    EXPECT_STREQ(slot(second)->item->word[0].sym->name, "flag");

    // This task joins after the install and must still get an argument list for the shared call.
    PGM_TASK* third = configureBeside(3, "TASK3");
    ASSERT_NE(third, nullptr);
    EXPECT_NE(slot(third), nullptr);
    ASSERT_EQ(pgm_free(second, 0), OK);
    // The second task was configured first and so is the front entry; clearing it keeps TearDown
    // from freeing it again.
    m_others.front() = nullptr;
    EXPECT_EQ(slot(second), nullptr);
    EXPECT_NE(slot(third), nullptr);
}

} // namespace
} // namespace vq7::testing_support
