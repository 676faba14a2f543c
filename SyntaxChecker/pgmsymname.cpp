/*
 * Makes up numbered names for symbols and blocks, such as <var1> or FOR#2. The numbers come from
 * counters kept in a system scope, and symbol names of tasks with the same owner draw on the same
 * series. A counter is raised before use, which makes the first number 1. Both generators return
 * the length that snprintf reports, or 0 with the text untouched when the kind has no format or no
 * system scope is found.
 */
#include "SyntaxChecker/pgmsym.h"

#include <cstdio>

namespace vq7 {

namespace {

const char* pgmsym_name_format(int32_t kind)
{
    switch (kind) {
    case PGM_SYM_RECORD:
        return "<rec%.1li>";
    case PGM_SYM_ALIAS:
        return "<ali%.1li>";
    case PGM_SYM_CONST:
        return "<con%.1li>";
    case PGM_SYM_VAR:
        return "<var%.1li>";
    case PGM_SYM_LOOPVAR:
        return "<lop%.1li>";
    case PGM_SYM_PERS:
        return "<per%.1li>";
    case PGM_SYM_REQPAR:
    case PGM_SYM_OPTPAR:
        return "<par%.1li>";
    case PGM_SYM_COMP:
        return "<rcp%.1li>";
    case PGM_SYM_LABEL:
        return "<lab%.1li>";
    case PGM_SYM_FUNC:
        return "<fun%.1li>";
    case PGM_SYM_PROC:
        return "<prc%.1li>";
    case PGM_SYM_TRAP:
        return "<trp%.1li>";
    case PGM_SYM_MODULE:
        return "<mod%.1li>";
    default:
        return nullptr;
    }
}

// Both parameter kinds count with one counter.
int32_t pgmsym_name_counter(int32_t kind)
{
    return kind == PGM_SYM_OPTPAR ? PGM_SYM_REQPAR : kind;
}

// The index picks both the counter and the entry of kBlockFormats, so the two orders must agree;
// -1 marks a kind without block names.
int pgmsym_block_counter(int32_t blockKind)
{
    switch (blockKind) {
    case PGM_SYM_ARRAY:
        return 0;
    case PGM_SYM_OPENARRAY:
        return 1;
    case PGM_SYM_FOR:
        return 2;
    default:
        return -1;
    }
}

const char* const kBlockFormats[] = {"ARR#%li", "CAR#%li", "FOR#%li"};

// Generated names are short; the buffer of a name holds them.
constexpr size_t kGeneratedNameSize = PGM_NAME_MAXLEN + 1;

} // namespace

// The leading "<" is what pgmtt_put_name tests in order to print a placeholder instead of the
// name. A reference gets a fixed text and uses no counter.
int pgmsym_gen_name(PGM_TASK* task, int32_t kind, char* text)
{
    if (kind == PGM_SYM_REFERENCE)
        return snprintf(text, kGeneratedNameSize, "<ref>");
    const char* format = pgmsym_name_format(kind);
    PGM_TASK* owner = task->owner != nullptr ? task->owner : task;
    if (format == nullptr || owner->systemScope == nullptr)
        return 0;
    const long number = ++owner->systemScope->system.nameCount[pgmsym_name_counter(kind)];
    return snprintf(text, kGeneratedNameSize, format, number);
}

int pgmsym_gen_blockname(PGM_TASK* task, PGM_SYMBOL* symbol, int32_t blockKind, char* text)
{
    const int counter = pgmsym_block_counter(blockKind);
    if (counter < 0)
        return 0;
    PGM_SYMBOL* block = symbol;
    // Stops at the first task or system symbol. Reaching a system symbol first means that the
    // block does not lie under a task; from a task, the second climb goes on to the system scope
    // above it.
    while (block != nullptr && block->kind != PGM_SYM_TASK && block->kind != PGM_SYM_SYSTEM)
        block = pgmsym_parent(task, block);
    const bool straightInSystem = block != nullptr && block->kind == PGM_SYM_SYSTEM;
    while (block != nullptr && block->kind != PGM_SYM_SYSTEM)
        block = pgmsym_parent(task, block);
    PGM_TASK* owner = task->owner != nullptr ? task->owner : task;
    // Such a block counts in the owner's system scope, not in the one the climb ended at.
    if (straightInSystem)
        block = owner->systemScope;
    if (block == nullptr)
        return 0;
    const int set = straightInSystem ? PGM_BLOCKCOUNT_SYSTEM : PGM_BLOCKCOUNT_MODULES;
    const long number = ++block->system.blockCount[set][counter];
    return snprintf(text, kGeneratedNameSize, kBlockFormats[counter], number);
}

} // namespace vq7
