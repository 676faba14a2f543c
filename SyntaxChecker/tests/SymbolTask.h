#pragma once

#include "SyntaxChecker/pgmsym.h"
#include "SyntaxChecker/tests/TestTask.h"

namespace vq7::testing_support {

// A test task with its scopes "SHR#", "SYS#" and the task symbol; with the archive flag also the basic archive,
// whose names come from the text database and whose persistents go to the task's data base (sdbid).
class SymbolTask {
public:
    explicit SymbolTask(bool withArchive = false, uint32_t heapBytes = 400000);
    ~SymbolTask();

    PGM_TASK* task() { return m_task.task(); }
    PGM_SYMBOL* sys() { return task()->systemScope; }
    PGM_SYMBOL* shr() { return task()->sharedScope; }
    PGM_SYMBOL* taskSymbol() { return task()->taskSymbol; }

    // A module symbol in the task's table with the given reference count.
    PGM_SYMBOL* module(const char* name, int refcount);

    // Free bytes and holes of the heap after a tidy.
    std::pair<int32_t, int32_t> heapState();

private:
    TestTask m_task;
};

} // namespace vq7::testing_support
