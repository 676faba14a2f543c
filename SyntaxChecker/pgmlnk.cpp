/*
 * Keeps a task's label stack and carries persistent values from the variable store into their
 * declarations. The stack is a linked chain of entries with a movable top: a push takes the entry
 * above the top and allocates only when there is none, clearing just drops the top, and the chain
 * is released with the state. The label calls work on the task's link state, so pgmlnk_state_init
 * must have succeeded first.
 */
#include "SyntaxChecker/pgmlnk.h"

#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/sdb.h"

#include <cstring>

namespace vq7 {

namespace {

PGM_LABELENTRY* pgmlnk_new_entry(PGM_TASK* task, PGM_LABELENTRY* previous)
{
    auto* entry = static_cast<PGM_LABELENTRY*>(pgm_heap_alloc_sys(task, sizeof(PGM_LABELENTRY)));
    if (entry == nullptr)
        return nullptr;
    // The null next left here ends the chain for the search, the push and the release.
    memset(entry, 0, sizeof *entry);
    entry->previous = previous;
    if (previous != nullptr)
        previous->next = entry;
    return entry;
}

int32_t pgmlnk_sdbid(PGM_TASK* task)
{
    return task->systemScope != nullptr ? task->systemScope->system.sdbid : task->sdbid;
}

} // namespace

int pgmlnk_state_init(PGM_TASK* task)
{
    auto* state = static_cast<PGM_LINKSTATE*>(pgm_heap_alloc(task, sizeof(PGM_LINKSTATE)));
    if (state == nullptr)
        return PGM_TELL_MEMFULL;
    memset(state, 0, sizeof *state);
    task->linkState = state;
    PGM_LABELENTRY* last = nullptr;
    for (int i = 0; i < PGMLNK_LABEL_ENTRIES; ++i) {
        last = pgmlnk_new_entry(task, last);
        if (last == nullptr) {
            // The state already hangs on the task, so this releases the entries made so far and
            // resets the task's pointer.
            pgmlnk_state_free(task);
            return PGM_TELL_MEMFULL;
        }
        if (state->first == nullptr)
            state->first = last;
    }
    return OK;
}

void pgmlnk_state_free(PGM_TASK* task)
{
    PGM_LINKSTATE* state = task->linkState;
    if (state == nullptr)
        return;
    while (PGM_LABELENTRY* entry = state->first) {
        state->first = entry->next;
        pgm_heap_free(task, entry, sizeof(PGM_LABELENTRY));
    }
    pgm_heap_free(task, state, sizeof(PGM_LINKSTATE));
    task->linkState = nullptr;
}

void pgmlnk_label_clear(PGM_TASK* task)
{
    task->linkState->top = nullptr;
}

int pgmlnk_label_push(PGM_TASK* task, PGM_SYMBOL* label, PGM_INFCELL* list)
{
    PGM_LINKSTATE* state = task->linkState;
    // After a clear the first entry is overwritten again; with ten entries in use the top has no
    // next, so the eleventh push allocates.
    PGM_LABELENTRY* entry = state->top != nullptr ? state->top->next : state->first;
    if (entry == nullptr) {
        entry = pgmlnk_new_entry(task, state->top);
        if (entry == nullptr)
            return PGM_TELL_MEMFULL;
        if (state->first == nullptr)
            state->first = entry;
    }
    entry->label = label;
    entry->list = list;
    state->top = entry;
    return OK;
}

PGM_LABELENTRY* pgmlnk_label_find(PGM_TASK* task, const PGM_SYMBOL* label)
{
    PGM_LINKSTATE* state = task->linkState;
    // Entries above the top still hold labels of earlier routines, so the walk must not pass it,
    // nor start when the stack is empty. Of duplicate labels the lowest entry wins.
    for (PGM_LABELENTRY* entry = state->top != nullptr ? state->first : nullptr; entry != nullptr;
         entry = entry->next) {
        if (entry->label == label)
            return entry;
        if (entry == state->top)
            break;
    }
    return nullptr;
}

int pgmlnk_pers_refresh(PGM_TASK* task, PGM_INFNODE* declaration)
{
    PGM_SYMBOL* persistent = declaration->word[0].sym;
    // A persistent without a store reference (negative perid) keeps its declared value, which
    // counts as success.
    if (persistent == nullptr || persistent->kind != PGM_SYM_PERS || persistent->data.perid < 0 ||
        persistent->type == nullptr)
        return OK;
    const uint32_t size = static_cast<uint32_t>(persistent->type->storedSize);
    void* value = pgm_heap_alloc(task, size);
    if (value == nullptr)
        return PGM_TELL_MEMFULL;
    int status = sdb_variable_read(pgmlnk_sdbid(task), persistent->data.perid, value);
    PGM_INFNODE* literal = status == 0 ? pgminf_from_value(task, value, persistent->type) : nullptr;
    pgm_heap_free(task, value, size);
    if (status != 0)
        return ERROR;
    if (literal == nullptr)
        return PGM_TELL_MEMFULL;
    // The old value goes only once the new literal exists, so a failed read or a full heap leaves
    // the declaration unchanged.
    pgminf_free(task, &declaration->word[3].node);
    declaration->word[3].node = literal;
    return OK;
}

void pgmlnk_pers_release(PGM_TASK* task, PGM_SYMBOL* persistent)
{
    if (persistent == nullptr || persistent->data.perid < 0)
        return;
    sdb_variable_unref(pgmlnk_sdbid(task), persistent->data.perid);
    // The -1 makes a second release do nothing and pgmlnk_pers_refresh skip the symbol.
    persistent->data.perid = -1;
    persistent->data.hasValue = 0;
    persistent->data.boundWord = 0;
}

} // namespace vq7
