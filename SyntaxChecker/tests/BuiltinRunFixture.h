/*
 * Runs a builtin test program from source text to its stop and lets a test look at what it printed
 * and at its string variables. A test begins with start(), or with startWithLibrary() when the
 * program needs the routine library; run() then executes it and fills m_output. The free functions
 * send_event() and wake() hand an event to a task that waits for one.
 */
#pragma once

#include "ConfiguredTask.h"
#include "Platform/Testing/BuildFolders.h"
#include "TestTask.h"

#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgmsym.h"
#include "SyntaxChecker/rlb.h"
#include "SyntaxChecker/tx.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace vq7::testing_support {

// A program of tests/data/builtin loaded, linked, initialised and started on main.
class BuiltinRun : public ConfiguredTask {
protected:
    std::string fixture(const std::string& file) { return fileText(::testing_support::BuildFolders::inSources(BUILTIN_TEST_DATA) + "/" + file); }

    void start(const std::string& file)
    {
        ASSERT_NO_FATAL_FAILURE(load(fixture(file)));
        ASSERT_NO_FATAL_FAILURE(startLoaded());
    }

    // The routine library installed as the test terminal installs it: its names first.
    void installLibrary()
    {
        ASSERT_EQ(configure(m_heap), OK);
        ASSERT_EQ(tx_load((::testing_support::BuildFolders::programFolder() + "/rlb.eng").c_str(), 0), 0);
        const std::string out = captured_stdout([&] {
            EXPECT_EQ(rlb_install_shared(m_task), OK);
            EXPECT_EQ(rlb_install_pertask(m_task), OK);
        });
        EXPECT_EQ(out, "\nShared part of RLB installed in task 1\n\nPer task part of RLB installed in task 1\n");
    }

    // installLibrary() has already configured the task, so the program goes straight to
    // pgm_task_load; load() would configure a second task over m_task.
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
        // The characters are taken by the stored length, not up to a zero byte.
        const auto* text = static_cast<const PGM_STRVAL*>(symbol->data.value);
        return std::string(text->text, static_cast<size_t>(text->length));
    }

    std::string m_output;
};

inline int send_event(PGM_TASK* task, int16_t number)
{
    // The bytes around the event number stay zero, and memcpy puts the number at its offset
    // whatever the alignment there.
    std::vector<char> event(PGMEXE_EVENT_BYTES);
    memcpy(event.data() + PGMEXE_EVENT_NUMBER_AT, &number, sizeof number);
    return pgm_task_event(task, event.data(), 0);
}

// Sends the event that the waiting routine of the innermost level waits for.
inline int wake(PGM_TASK* task)
{
    return send_event(task, task->exeState->innermost->awaited);
}

} // namespace vq7::testing_support
