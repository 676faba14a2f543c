/*
 * Gives tests short calls for moving a task's edit cursor, editing at it and running the result.
 * Each request helper fills a zeroed request and passes it with m_task, so the place where one
 * call leaves the cursor is where the next one acts. A test loads a program, positions the cursor,
 * edits, then reads the module text back or runs main. The void helpers use ASSERT, which leaves
 * just the helper, so a caller has to wrap them in ASSERT_NO_FATAL_FAILURE to stop as well.
 */
#pragma once

#include "SyntaxChecker/pgmcursor.h"
#include "SyntaxChecker/pgmobj.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmttline.h"
#include "SyntaxChecker/tests/ConfiguredTask.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace vq7::testing_support {

// A configured task with a program loaded, driven through the object requests.
class ObjectEditFixture : public ConfiguredTask {
protected:
    // The name goes into both childName and module, so one call form serves module and child
    // destinations. snprintf cuts a name that is too long for the field and still terminates it.
    int position(int32_t destination, int32_t child = 0, const char* name = "")
    {
        PGM_OBJSETREQ request {};
        request.code = PGM_OBJSET_POS;
        request.destination = destination;
        request.child = child;
        std::snprintf(request.childName.name, sizeof request.childName.name, "%s", name);
        std::snprintf(request.module.name, sizeof request.module.name, "%s", name);
        return pgm_obj_set(m_task, &request);
    }

    // The cursor on the element of a module's or routine's list; the routine's path first when one is given.
    void toElement(const char* module, const char* routine, int32_t part, int steps = 0, const char* name = "")
    {
        ASSERT_EQ(position(PGM_OBJDEST_MOD, 0, module), OK);
        if (routine != nullptr) {
            ASSERT_EQ(position(PGM_OBJDEST_CHILD, PGM_CHD_RDNS, routine), OK);
        }
        ASSERT_EQ(position(PGM_OBJDEST_CHILD, part, name), OK);
        // Without a name the child request lands on the first element, so steps = 2 ends on the
        // third.
        for (int step = 0; step < steps; ++step)
            ASSERT_EQ(position(PGM_OBJDEST_STEPNEXT), OK);
    }

    int modify(int32_t child, int on)
    {
        PGM_OBJSETREQ request {};
        request.code = PGM_OBJSET_MODIFY;
        request.child = child;
        request.flag = on;
        return pgm_obj_set(m_task, &request);
    }

    // Nonzero puts the placeholder before the element at the cursor, 0 after it. The cursor stays
    // on the old element, so a step must follow to reach the placeholder.
    int insert(int before)
    {
        PGM_OBJSETREQ request {};
        request.code = PGM_OBJSET_INSERT;
        request.flag = before;
        return pgm_obj_set(m_task, &request);
    }

    // EXPECT records a failed request but does not stop the test, so the caller still gets the
    // struct back.
    PGM_OBJGETREQ data()
    {
        PGM_OBJGETREQ request {};
        request.code = PGM_OBJGET_DATA;
        EXPECT_EQ(pgm_obj_get(m_task, &request), OK);
        return request;
    }

    // A new placeholder after the element at the cursor, and the cursor on it.
    void placeholderAfter()
    {
        ASSERT_EQ(insert(0), OK);
        ASSERT_EQ(position(PGM_OBJDEST_STEPNEXT), OK);
    }

    // With copy set the program keeps the element. With initialise 0 the element is added to what
    // the buffer already holds.
    int cut(int32_t buffer, int copy = 0, int initialise = 1)
    {
        PGM_OBJSETREQ request {};
        request.code = PGM_OBJSET_CUT;
        request.buffer = buffer;
        request.copy = copy;
        request.flag = initialise;
        return pgm_obj_set(m_task, &request);
    }

    int paste(int32_t buffer)
    {
        PGM_OBJSETREQ request {};
        request.code = PGM_OBJSET_PASTE;
        request.buffer = buffer;
        return pgm_obj_set(m_task, &request);
    }

    int32_t kindHere()
    {
        return data().outKind;
    }

    // Modules are numbered from 1 and the first null ends the search, so an unknown name gives
    // nullptr.
    PGM_INFNODE* moduleNamed(const char* name)
    {
        for (int n = 1; module(n) != nullptr; ++n) {
            if (std::string(module(n)->word[0].sym->name) == name)
                return module(n);
        }
        return nullptr;
    }

    // The module as its program text is written.
    std::string moduleText(const char* name)
    {
        std::string text;
        std::vector<char> line(1000);
        for (const PGM_LINE& each : pgmtt_lines(m_task, PGMTT_CONTENTS_MODULE, moduleNamed(name))) {
            EXPECT_NE(pgmtt_put_line(m_task, each, 0, 0, static_cast<int32_t>(line.size()), line.data()), 0);
            text += line.data();
            text += '\n';
        }
        return text;
    }

    int fromText(const char* text)
    {
        PGM_OBJSETREQ request {};
        request.code = PGM_OBJSET_EXPAND_TEXT;
        std::snprintf(request.text, sizeof request.text, "%s", text);
        return pgm_obj_set(m_task, &request);
    }

    // Linked and initialised, the program pointer on main: the task stopped with main active.
    void stoppedOnMain()
    {
        ASSERT_EQ(pgm_task_link(m_task, 0, nullptr), OK);
        ASSERT_EQ(pgm_task_init(m_task, nullptr), OK);
        const PGM_TASKSETREQ request {PGM_TASKSET_PC, PGM_PCDEST_MAINRTN, "main"};
        ASSERT_EQ(pgm_task_set(m_task, &request), OK);
    }

    void runMain()
    {
        ASSERT_NO_FATAL_FAILURE(stoppedOnMain());
        ASSERT_EQ(pgm_task_start(m_task), OK);
        ASSERT_EQ(executeToStop(), PGM_SUCC_EOMAIN);
    }
};

} // namespace vq7::testing_support
