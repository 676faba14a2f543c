/*
 * Records the semaphores a task holds and runs its object lists as reusable chains of nodes. In a
 * list, head starts the chain and current marks the newest entry; nodes behind current are spares.
 * Clearing a list resets current and keeps the nodes, adding takes a spare before it allocates,
 * and reading runs from the newest entry back to the head. pgm_objlists_init must come first,
 * because the list functions, pgm_objlists_free apart, reach through task->objLists without a null
 * test.
 */
#include "SyntaxChecker/pgmtsb.h"

#include "SyntaxChecker/elog.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmstatus.h"

#include <cstring>

namespace vq7 {

namespace {

// The zeroed block gives the node null links, which the list code reads as the ends of the chain.
PGM_OBJNODE* pgm_objnode_new(PGM_TASK* task)
{
    void* block = pgm_heap_alloc_sys(task, sizeof(PGM_OBJNODE));
    if (block == nullptr)
        return nullptr;
    return static_cast<PGM_OBJNODE*>(memset(block, 0, sizeof(PGM_OBJNODE)));
}

PGM_OBJNODE* pgm_objnode_fill(PGM_OBJLIST* list, PGM_OBJNODE* node, int kind, void* object, const char* name)
{
    node->kind = kind;
    node->object = object;
    // The program-pointer display refills its lists at every statement: unnamed entries skip the formatting.
    if (name == nullptr)
        node->name[0] = '\0';
    else
        snprintf(node->name, sizeof node->name, "%s", name);
    list->current = node;
    return node;
}

// A list without nodes gets its head, a cleared list starts over at the head, and a list in use
// takes the node after current or appends a new one. Null comes back when the heap gives no node,
// and the entries already there stay.
PGM_OBJNODE* pgm_objlist_add_to(PGM_TASK* task, PGM_OBJLIST* list, int kind, void* object, const char* name)
{
    if (list->head == nullptr) {
        PGM_OBJNODE* node = pgm_objnode_new(task);
        if (node == nullptr)
            return nullptr;
        list->head = node;
        return pgm_objnode_fill(list, node, kind, object, name);
    }
    if (list->current == nullptr)
        return pgm_objnode_fill(list, list->head, kind, object, name);
    PGM_OBJNODE* node = list->current->forward;
    if (node == nullptr) {
        node = pgm_objnode_new(task);
        if (node == nullptr)
            return nullptr;
        node->back = list->current;
        list->current->forward = node;
    }
    return pgm_objnode_fill(list, node, kind, object, name);
}

// A null iterator starts at the newest entry, and after the oldest one the iterator is null again.
// Entries added as A, B, C are read as C, B, A; the caller must stop at the null iterator, or the
// next call begins anew with C. The list must hold an entry.
PGM_OBJNODE* pgm_objlist_read(PGM_OBJLIST* list, PGM_OBJNODE** iterator, int* kind, void** object)
{
    PGM_OBJNODE* node = *iterator == nullptr ? list->current : *iterator;
    VQ7_CHECK("pgmtsb", node != nullptr, "list not empty");
    *kind = node->kind;
    *object = node->object;
    *iterator = node->back;
    return node;
}

// Makes nodes in advance and then forgets them as entries, so the list is empty with its chain ready.
bool pgm_objlist_prepare(PGM_TASK* task, PGM_OBJLIST* list, int nodes)
{
    for (int i = 0; i < nodes; ++i) {
        if (pgm_objlist_add_to(task, list, 0, nullptr, nullptr) == nullptr)
            return false;
    }
    // The nodes stay linked from head; without this reset they would count as entries of kind 0.
    list->current = nullptr;
    return true;
}

void pgm_objlist_release(PGM_TASK* task, PGM_OBJLIST* list)
{
    PGM_OBJNODE* node = list->head;
    while (node != nullptr) {
        PGM_OBJNODE* next = node->forward;
        pgm_heap_free(task, node, sizeof(PGM_OBJNODE));
        node = next;
    }
    list->head = list->current = nullptr;
}

PGM_OBJLIST* pgm_numbered_list(PGM_TASK* task, int number)
{
    VQ7_CHECK("pgmtsb", number >= 0 && number < PGM_OBJLIST_NUMBERED, "number >= 0 && number < 7");
    return &task->objLists->numbered[number];
}

// The lists are numbered from 1 and the array from 0, so list 8 is element 7.
PGM_OBJLIST* pgm_named_list(PGM_TASK* task, int number)
{
    VQ7_CHECK("pgmtsb", number >= 1 && number <= PGM_NAMLIST_COUNT, "number >= 1 && number <= 8");
    return &task->objLists->named[number - 1];
}

} // namespace

int pgm_sem_wait(PGM_TASKHEAD* task, SEM_ID semaphore, int timeoutMs)
{
    // Tested before the wait, so a refused call neither blocks nor takes the semaphore.
    if (task->heldCount >= PGM_HELDSEM_SLOTS) {
        elog_writef("pgmtsb", __LINE__, "Semaphore wait refused: %d semaphores already held", task->heldCount);
        return -1;
    }
    const int result = os_sem_wait(semaphore, timeoutMs);
    if (result >= 0)
        task->heldSemaphore[task->heldCount++] = semaphore;
    return result;
}

int pgm_sem_post(PGM_TASKHEAD* task, SEM_ID semaphore)
{
    // The last slot is cleared whichever semaphore is passed, so nested semaphores must be posted
    // in the reverse order of their waits.
    if (task->heldCount > 0)
        task->heldSemaphore[--task->heldCount] = nullptr;
    return os_sem_post(semaphore);
}

int pgm_objlists_init(PGM_TASK* task)
{
    void* block = pgm_heap_alloc_sys(task, sizeof(PGM_OBJLISTS));
    if (block == nullptr)
        return PGM_TELL_MEMFULL;
    task->objLists = static_cast<PGM_OBJLISTS*>(memset(block, 0, sizeof(PGM_OBJLISTS)));
    bool made = pgm_objlist_prepare(task, &task->objLists->main, PGM_OBJLIST_MAIN_NODES);
    for (PGM_OBJLIST& list : task->objLists->numbered)
        made = made && pgm_objlist_prepare(task, &list, PGM_OBJLIST_NUMBERED_NODES);
    // The first named list alone gets nodes ahead of time; the other seven grow as entries are
    // added.
    made = made && pgm_objlist_prepare(task, &task->objLists->named[0], PGM_NAMLIST_FIRST_NODES);
    if (made)
        return OK;
    // Releases a partly built set as a whole; a list that got no nodes has a null head and is
    // passed over.
    pgm_objlists_free(task);
    return PGM_TELL_MEMFULL;
}

void pgm_objlists_free(PGM_TASK* task)
{
    if (task->objLists == nullptr)
        return;
    pgm_objlist_release(task, &task->objLists->main);
    for (PGM_OBJLIST& list : task->objLists->numbered)
        pgm_objlist_release(task, &list);
    for (PGM_OBJLIST& list : task->objLists->named)
        pgm_objlist_release(task, &list);
    pgm_heap_free(task, task->objLists, sizeof(PGM_OBJLISTS));
    task->objLists = nullptr;
}

void pgm_objlist_clear(PGM_TASK* task)
{
    task->objLists->main.current = nullptr;
}

PGM_OBJNODE* pgm_objlist_add(PGM_TASK* task, int kind, void* object)
{
    return pgm_objlist_add_to(task, &task->objLists->main, kind, object, nullptr);
}

void pgm_objlist_next(PGM_TASK* task, PGM_OBJNODE** iterator, int* kind, void** object)
{
    pgm_objlist_read(&task->objLists->main, iterator, kind, object);
}

int pgm_objlist_any(PGM_TASK* task)
{
    return task->objLists->main.current != nullptr ? 1 : 0;
}

void pgm_objlist_clear_n(PGM_TASK* task, int number)
{
    pgm_numbered_list(task, number)->current = nullptr;
}

PGM_OBJNODE* pgm_objlist_add_n(PGM_TASK* task, int number, int kind, void* object)
{
    return pgm_objlist_add_to(task, pgm_numbered_list(task, number), kind, object, nullptr);
}

void pgm_objlist_next_n(PGM_TASK* task, int number, PGM_OBJNODE** iterator, int* kind, void** object)
{
    pgm_objlist_read(pgm_numbered_list(task, number), iterator, kind, object);
}

int pgm_objlist_any_n(PGM_TASK* task, int number)
{
    return pgm_numbered_list(task, number)->current != nullptr ? 1 : 0;
}

void pgm_objlist_copy_n(PGM_TASK* task, int from, int to)
{
    PGM_OBJLIST* source = pgm_numbered_list(task, from);
    PGM_OBJLIST* target = pgm_numbered_list(task, to);
    // Copying a list onto itself would empty it in the next step.
    if (source == target)
        return;
    target->current = nullptr;
    if (source->current == nullptr)
        return;
    // Goes from the oldest entry to the newest, so the target reads back in the same order, and
    // stops at current because the nodes after it are spares. Names are not carried over.
    for (PGM_OBJNODE* node = source->head; node != nullptr; node = node->forward) {
        pgm_objlist_add_to(task, target, node->kind, node->object, nullptr);
        if (node == source->current)
            break;
    }
}

void pgm_namlist_clear(PGM_TASK* task, int number)
{
    pgm_named_list(task, number)->current = nullptr;
}

PGM_OBJNODE* pgm_namlist_add(PGM_TASK* task, int number, int kind, void* object, const char* name)
{
    return pgm_objlist_add_to(task, pgm_named_list(task, number), kind, object, name);
}

void pgm_namlist_next(PGM_TASK* task, int number, PGM_OBJNODE** iterator, int* kind, void** object, char* name)
{
    const PGM_OBJNODE* node = pgm_objlist_read(pgm_named_list(task, number), iterator, kind, object);
    // Copies the full 20 bytes whatever the length of the name, so the caller's buffer must be at
    // least that large.
    memcpy(name, node->name, PGM_OBJNODE_NAMESIZE);
}

int pgm_namlist_any(PGM_TASK* task, int number)
{
    return pgm_named_list(task, number)->current != nullptr ? 1 : 0;
}

} // namespace vq7
