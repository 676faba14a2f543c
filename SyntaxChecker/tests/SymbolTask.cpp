/*
 * Builds a task whose symbol scopes exist, with or without the archive configured in them, so that
 * symbols can be entered and the heap measured with no program loaded. The destructor frees the
 * scopes in its body, while the task member that owns them is still alive.
 */
#include "SyntaxChecker/tests/SymbolTask.h"

#include "SyntaxChecker/pgmbtn.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmstatus.h"

namespace vq7::testing_support {

SymbolTask::SymbolTask(bool withArchive, uint32_t heapBytes)
    : m_task("TASK1", heapBytes)
{
    EXPECT_EQ(pgmsym_task_scopes_init(task()), OK);
    task()->textResource = PGM_BTN_RESOURCE;
    if (withArchive) {
        EXPECT_EQ(pgm_config_archive(task()), OK);
    }
}

SymbolTask::~SymbolTask()
{
    pgmsym_task_scopes_free(task());
}

PGM_SYMBOL* SymbolTask::module(const char* name, int refcount)
{
    PGM_SYMBOL* module = pgmsym_new(task(), PGM_SYM_MODULE, name);
    module->scope = pgmsym_table_new(task(), PGM_SYMTAB_BUCKETS);
    module->refcount = refcount;
    EXPECT_EQ(pgmsym_enter(task(), taskSymbol(), module, 1), OK);
    return module;
}

std::pair<int32_t, int32_t> SymbolTask::heapState()
{
    // Tidied first, so two readings compare what is allocated.
    pgm_heap_tidy(task());
    int32_t freeBytes = 0;
    int32_t holes = 0;
    pgm_heap_stat(task(), &freeBytes, &holes);
    return {freeBytes, holes};
}

} // namespace vq7::testing_support
