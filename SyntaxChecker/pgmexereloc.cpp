#include "SyntaxChecker/pgmexe.h"

// After a program edit the statement lists that the stack walks may have lost, gained or replaced statements: each
// list entry of the innermost level is put back on a statement that still belongs to its list.

namespace vq7 {

namespace {

// States of a statement list: first visit, after a statement, run off its end.
constexpr int32_t kListStart = 0;
constexpr int32_t kListNext = 1;
constexpr int32_t kListEnd = 2;

bool in_list(const PGM_INFCELL* head, const PGM_INFCELL* cell)
{
    for (const PGM_INFCELL* at = head; at != nullptr; at = at->next) {
        if (at == cell)
            return true;
    }
    return false;
}

// Drops what ran above the list; the list goes on at `next` (its end when none).
void restart_at(PGM_TASK* task, int32_t index, PGM_INFCELL* next)
{
    const PGM_EXENTRY kept = *pgmexe_entry_at(task, index);
    PGM_EXENTRY init {};
    const bool initPending = pgmexe_pending_init(task, &init);
    pgmexe_cut_to(task, index);
    PGM_EXENTRY* list = pgmexe_entry_at(task, index);
    *list = kept;
    list->next = next;
    if (next != nullptr) {
        list->state = kListNext;
        list->previous = pgmexe_cell_before(list->head, next);
    } else {
        list->state = kListEnd;
        list->previous = pgmexe_cell_before(list->head, nullptr);
    }
    pgmexe_mark_smt(task, index - list->distance);
    if (initPending)
        pgmexe_push_init(task, &init);
}

// The list's head is read anew from its owner; the stack above it is cut when what it ran is gone.
void relocate_list(PGM_TASK* task, int32_t index)
{
    PGM_EXENTRY* list = pgmexe_entry_at(task, index);
    if (list->distance <= 0 || index - list->distance < 0)
        return;
    bool known = false;
    PGM_INFCELL* head = pgmexe_owner_list(pgmexe_entry_at(task, index - list->distance), list->part, &known);
    if (!known)
        return;
    list->head = head;
    const bool previousKept = list->previous != nullptr && in_list(head, list->previous);
    if (list->state == kListStart) {
        list->next = head;
        return;
    }
    if (list->state == kListEnd) {
        if (list->previous != nullptr && !previousKept)
            restart_at(task, index, nullptr);
        return;
    }
    if (index == pgmexe_top(task)) {
        // Nothing runs above the list: it is about to start its next statement.
        if (list->next != nullptr && !in_list(head, list->next))
            restart_at(task, index, previousKept ? list->previous->next : nullptr);
        return;
    }
    if (previousKept && pgmexe_entry_at(task, index + 1)->object == list->previous->item) {
        list->next = list->previous->next;
        return;
    }
    // The statement that ran is gone or replaced: the list goes on with its replacement or the next one left.
    PGM_INFCELL* next = nullptr;
    if (previousKept)
        next = list->previous;
    else if (list->next != nullptr && in_list(head, list->next))
        next = list->next;
    restart_at(task, index, next);
}

} // namespace

void pgmexe_relocate(PGM_TASK* task)
{
    const PGM_EXLEVEL* level = task->exeState->innermost;
    if (level == nullptr)
        return;
    const int32_t bottom = level->outer != nullptr ? level->outer->top + 1 : 0;
    for (int32_t index = bottom; index <= pgmexe_top(task); ++index) {
        if (pgmexe_entry_at(task, index)->kind == PGMEXE_LIST)
            relocate_list(task, index);
    }
}

void pgmexe_refresh_levels(PGM_TASK* task)
{
    pgmexe_relocate(task);
    pgmexe_show_pc(task);
}

} // namespace vq7
