/*
 * Loads a program with a built-in's call written into it, starts it, and lets tests move the
 * program pointer, change the execution mode and reach program variables by address. The helpers
 * act on the inherited m_task, and printed searches whatever m_output holds at that moment.
 */
#pragma once

#include "BuiltinRunFixture.h"

#include "SyntaxChecker/real.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vq7::testing_support {

// The library's waiting routines in a program of tests/data/builtin; a placeholder word of the program stands for
// the call each case makes.
class WaitingRoutine : public BuiltinRun {
protected:
    void startWaiting(const std::string& file, const std::string& placeholder = "", const std::string& call = "")
    {
        ASSERT_NO_FATAL_FAILURE(installLibrary());
        std::string text = fixture(file);
        // An empty placeholder is kept from find, which would match it at 0 and insert the call
        // before the program. One that does not occur leaves the text unchanged.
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
        // Value must have the variable's own size and form, as in 3.0F for a num or int32_t{1} for
        // a bool.
        memcpy(address, &value, sizeof value);
    }

    int32_t boolValue(const char* name)
    {
        void* address = nullptr;
        EXPECT_EQ(real_getvaradr(m_task, name, &address), OK) << name;
        // Neither FALSE nor TRUE, so a failed lookup matches neither 0 nor 1.
        int32_t value = -1;
        if (address != nullptr)
            memcpy(&value, address, sizeof value);
        return value;
    }

    bool printed(const std::string& text) const { return m_output.find(text) != std::string::npos; }
};

} // namespace vq7::testing_support
