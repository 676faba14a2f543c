#pragma once

#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmtask.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace vq7::testing_support {

// A task record on a common heap of its own, with its error queue and object lists, as a configured task has them.
class TestTask {
public:
    explicit TestTask(const char* name = "TASK1", uint32_t heapBytes = 200000);
    ~TestTask();
    TestTask(const TestTask&) = delete;
    TestTask& operator=(const TestTask&) = delete;

    PGM_TASK* task() { return &m_task; }
    PGM_HEAP* heap() { return m_heap; }

private:
    std::vector<char> m_block;
    SEM_ID m_semaphore = nullptr;
    PGM_HEAP* m_heap = nullptr;
    PGM_TASK m_task{};
};

// Standard output written while the callable runs.
template <typename Body>
std::string captured_stdout(Body body)
{
    fflush(stdout);
    ::testing::internal::CaptureStdout();
    body();
    fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}

} // namespace vq7::testing_support
