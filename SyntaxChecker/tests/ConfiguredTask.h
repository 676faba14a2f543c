#pragma once

#include "Platform/Testing/TemporaryFolder.h"
#include "SyntaxChecker/pgm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vq7::testing_support {

// A task as CheckSyntax configures it on a common heap of its size, with the text database of the built-in names,
// an open shared data base and a work folder with its Temp folder.
class ConfiguredTask : public ::testing::Test {
public:
    static constexpr uint32_t kHeapBytes = 1482196;

protected:
    void SetUp() override;
    void TearDown() override;

    int configure(PGM_HEAP* heap);
    // Configures the task and loads a program text; the module nodes of the task, front first.
    void load(const std::string& text);
    PGM_INFNODE* module(int n);
    // The value of a num variable of the first module.
    float numValue(const char* name);
    // The module symbols of the task's module list, front first.
    std::vector<std::string> moduleNames();
    // Starts the initialised task at main and executes it until it stops; the last result.
    int runMain();
    // A text file read whole.
    static std::string fileText(const std::string& path);
    // Links and initialises the loaded task, puts the program pointer on main and starts it.
    void startOnMain();
    // Puts the program pointer of the initialised task on main and starts it.
    void startAtMain();
    // Executes to the first result that is not a statement boundary.
    int executeToStop();
    // As executeToStop; what was printed meanwhile goes to `output`.
    int runToStop(std::string* output);

    ::testing_support::TemporaryFolder m_folder;
    std::vector<char> m_texts;
    std::vector<char> m_data;
    std::vector<uint64_t> m_heapBlock = std::vector<uint64_t>((kHeapBytes + 7) / 8);
    int m_sdbid = -1;
    SEM_ID m_heapSemaphore = nullptr;
    SEM_ID m_taskSemaphore = nullptr;
    PGM_HEAP* m_heap = nullptr;
    PGM_TASK* m_task = nullptr;
};

} // namespace vq7::testing_support
