#pragma once

#include "ConfiguredTask.h"
#include "Platform/Testing/BuildFolders.h"
#include "TestTask.h"

#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmbtn.h"
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgmsyminst.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vq7::testing_support {

// A program of tests/data/interpreter loaded, linked and initialised, with the program pointer on main and the
// task started: each pgm_task_execute runs it to its next statement boundary.
class Running : public ConfiguredTask {
protected:
    std::string programText(const std::string& file)
    {
        return fileText(::testing_support::BuildFolders::inSources(INTERPRETER_TEST_DATA) + "/" + file);
    }

    void start(const std::string& file)
    {
        ASSERT_NO_FATAL_FAILURE(load(programText(file)));
        ASSERT_NO_FATAL_FAILURE(startLoaded());
    }

    void startLoaded() { ASSERT_NO_FATAL_FAILURE(startOnMain()); }

    // Runs to the first result that is not a statement boundary; the error log written meanwhile is kept.
    int run() { return runToStop(&m_log); }

    std::vector<std::string> logLines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(m_log);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty())
                lines.push_back(line);
        }
        return lines;
    }

    // builtin.mod started with a procedure of this handler and an optional num argument in place of Break.
    void startWithBreak(PGM_HANDLER handler)
    {
        ASSERT_EQ(configure(m_heap), OK);
        PGM_SYMBOL* system = m_task->systemScope;
        ASSERT_NE(pgmsym_remove(m_task, system, pgmsym_lookup(m_task, system, "Break")), nullptr);
        const PGM_SYMDEF_PARAM optionalNum[] = {{0, PGM_ACCESS_IN, 1, 0, 5, 0, nullptr}};
        const PGM_SYMDEF_ROUTINE replacement{0, 24, handler, optionalNum, 1, 0, nullptr};
        ASSERT_NE(pgmsym_install_desc(m_task, system, PGM_BTN_RESOURCE, PGM_SYMDEF_PRC, &replacement, m_sdbid, 0),
                  nullptr);
        const std::string file = m_folder.write("builtin.prg", programText("builtin.mod")).string();
        ASSERT_EQ(pgm_task_load(m_task, file.c_str(), 0), OK);
        ASSERT_NO_FATAL_FAILURE(startLoaded());
    }

    // Execution state and program state.
    std::pair<int32_t, int32_t> states()
    {
        PGM_TASKGETREQ request{PGM_TASKGET_STATES, 0, {0, 0}, nullptr, nullptr};
        EXPECT_EQ(pgm_task_get(m_task, &request), OK);
        return {request.out[0], request.out[1]};
    }

    std::string m_log;
};

inline PGM_TASKGETREQ get_request(int32_t code, int32_t in)
{
    return PGM_TASKGETREQ{code, in, {-1, -1, -1}, nullptr, nullptr};
}

// An event as a sender makes it: the interrupt number at byte 8.
inline std::vector<char> event_for(int16_t number)
{
    std::vector<char> event(PGMEXE_EVENT_BYTES);
    memcpy(event.data() + PGMEXE_EVENT_NUMBER_AT, &number, sizeof number);
    return event;
}

} // namespace vq7::testing_support
