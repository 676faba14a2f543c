/*
 * Entry point for the symbol requests of a task: pgmsda_set and pgmsda_get switch on the request
 * code and pass the matching request member to the function that does the work. It also owns the
 * search cursors, one system cursor per task and a linked list of user cursors, kept in a block on
 * the task's heap. pgmsda_cursor_init must have succeeded before cursors are used, and
 * pgmsda_cursor_exit gives everything back. User cursors are reached through handles that pair an
 * address with an id.
 */
#include "SyntaxChecker/pgmfail.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmsda.h"
#include "SyntaxChecker/pgmstatus.h"

#include <new>

namespace vq7 {

namespace {

// Ids come from a counter in the task's block that starts at 1. The system cursor is made first
// and takes 1, so the first user cursor gets 2.
PGM_SYMCURSOR* cursor_new(PGM_TASK* task, int32_t regexpFlag)
{
    void* block = pgm_heap_alloc(task, sizeof(PGM_SYMCURSOR));
    if (block == nullptr)
        return nullptr;
    auto* cursor = new (block) PGM_SYMCURSOR;
    pgmsda_cursor_prepare(cursor, regexpFlag, task->sdaBlock->nextId++);
    return cursor;
}

void cursor_free(PGM_TASK* task, PGM_SYMCURSOR* cursor)
{
    // Id 0 marks a cursor as dead; user_cursor does not accept it.
    cursor->id = 0;
    pgm_heap_free(task, cursor, sizeof(PGM_SYMCURSOR));
}

// The user cursor a handle names: only a cursor the task still holds, with the handle's id, so a handle of a freed
// cursor or of another task is refused without being followed.
PGM_SYMCURSOR* user_cursor(PGM_TASK* task, const PGM_SYMCURSORHANDLE& handle)
{
    for (PGM_SYMCURSOR* cursor = task->sdaBlock->userCursors; cursor != nullptr; cursor = cursor->next) {
        // The address alone is not enough, since a new cursor may be given the memory of a freed
        // one. The id then differs and the old handle is refused.
        if (cursor == handle.cursor)
            return cursor->id != 0 && cursor->id == handle.id ? cursor : nullptr;
    }
    return nullptr;
}

int set_cursor(PGM_TASK* task, PGM_SYMCURSOR* cursor, const PGM_SYMCURSORSET& set, bool withValue)
{
    // The request is const, so the length is changed in a copy. Without the value form of the
    // request, any value length it carries is dropped.
    PGM_SYMSPEC spec = set.spec;
    if (!withValue)
        spec.vallen = 0;
    return pgmsda_set_cursor(task, cursor, set.view, &set.path, set.source, set.stackframe, &spec);
}

int free_user_cursor(PGM_TASK* task, const PGM_SYMCURSORHANDLE& handle)
{
    PGM_SYMCURSOR* cursor = user_cursor(task, handle);
    // A handle that names no held cursor is not an error here: freeing the same handle twice
    // returns 0 both times.
    if (cursor == nullptr)
        return 0;
    // Walking the links rather than the cursors lets the first cursor be taken out just like a
    // later one. This must happen before the memory is freed, or the list would keep a dangling
    // entry.
    for (PGM_SYMCURSOR** link = &task->sdaBlock->userCursors; *link != nullptr; link = &(*link)->next) {
        if (*link == cursor) {
            *link = cursor->next;
            break;
        }
    }
    cursor_free(task, cursor);
    return 0;
}

int excl_user_cursor(PGM_TASK* task, PGM_SYMEXCLGET* request)
{
    PGM_SYMCURSOR* cursor = cursor_new(task, request->regexpUse ? 1 : 0);
    if (cursor == nullptr)
        return PGM_TELL_MEMFULL;
    // New cursors go to the front of the list, which needs no search.
    cursor->next = task->sdaBlock->userCursors;
    task->sdaBlock->userCursors = cursor;
    request->handle = PGM_SYMCURSORHANDLE {cursor, cursor->id};
    return 0;
}

int user_next(PGM_TASK* task, PGM_SYMUSRNEXTGET* request)
{
    PGM_SYMCURSOR* cursor = user_cursor(task, request->handle);
    if (cursor == nullptr)
        return PGM_TELL_INVCURSOR;
    return pgmsda_get_next(task, cursor, request->recursive, &request->out);
}

int set_user_cursor(PGM_TASK* task, const PGM_SYMUSRCURSORSET& request, bool withValue)
{
    PGM_SYMCURSOR* cursor = user_cursor(task, request.handle);
    if (cursor == nullptr)
        return PGM_TELL_NOCURSOR;
    return set_cursor(task, cursor, request.set, withValue);
}

} // namespace

int pgmsda_cursor_init(PGM_TASK* task)
{
    void* block = pgm_heap_alloc(task, sizeof(PGM_SDABLOCK));
    if (block == nullptr)
        return PGM_TELL_MEMFULL;
    // The block must exist before the first cursor is made, because cursor_new takes the id from
    // it.
    task->sdaBlock = new (block) PGM_SDABLOCK {nullptr, 1, nullptr};
    task->sdaBlock->systemCursor = cursor_new(task, 1);
    if (task->sdaBlock->systemCursor == nullptr) {
        // The exit function copes with a missing system cursor, so it can undo a half-finished
        // init; it also resets sdaBlock to null.
        pgmsda_cursor_exit(task);
        return PGM_TELL_MEMFULL;
    }
    return 0;
}

void pgmsda_cursor_exit(PGM_TASK* task)
{
    PGM_SDABLOCK* block = task->sdaBlock;
    if (block == nullptr)
        return;
    while (block->userCursors != nullptr) {
        PGM_SYMCURSOR* cursor = block->userCursors;
        // The next link is saved in the list head before the cursor that holds it is freed.
        block->userCursors = cursor->next;
        cursor_free(task, cursor);
    }
    if (block->systemCursor != nullptr)
        cursor_free(task, block->systemCursor);
    pgm_heap_free(task, block, sizeof(PGM_SDABLOCK));
    task->sdaBlock = nullptr;
}

int32_t pgmsda_cursor_view(PGM_TASK* task)
{
    const PGM_SYMCURSOR* cursor = task->sdaBlock->systemCursor;
    // View 0 is returned for a cursor that is not valid; the user variant below also returns it
    // for a refused handle.
    return cursor->valid ? cursor->view : 0;
}

int32_t pgmsda_usr_cursor_view(PGM_TASK* task, const PGM_SYMCURSORHANDLE* handle)
{
    const PGM_SYMCURSOR* cursor = user_cursor(task, *handle);
    return cursor != nullptr && cursor->valid ? cursor->view : 0;
}

// The code says which member of the request is filled in, so each case must read only its own. An
// unknown code ends in an internal error.
int pgmsda_set(PGM_TASK* task, PGM_SYMSETREQ* request)
{
    switch (request->code) {
    case PGM_SYMSET_CURSOR:
    case PGM_SYMSET_CURSOR_VALUE:
        return set_cursor(task, task->sdaBlock->systemCursor, request->cursor,
                          request->code == PGM_SYMSET_CURSOR_VALUE);
    case PGM_SYMSET_USR_CURSOR:
    case PGM_SYMSET_USR_CURSOR_VALUE:
        return set_user_cursor(task, request->usrCursor, request->code == PGM_SYMSET_USR_CURSOR_VALUE);
    case PGM_SYMSET_USR_CURSOR_FREE:
        return free_user_cursor(task, request->usrFree);
    case PGM_SYMSET_VALUE:
        // The last argument gives the direction: 1 here writes the value, while pgmsda_get passes
        // 0 to read it. The same holds for access by handle.
        return pgmsda_value_request(task, &request->value, 1);
    case PGM_SYMSET_CHANGED:
        return pgmsda_set_changed(task, &request->changed);
    case PGM_SYMSET_FILE:
        return pgmsda_set_file(task, &request->file);
    case PGM_SYMSET_VALUE_BY_HANDLE:
        return pgmsda_handle_value(task, &request->handleValue, 1);
    default:
        return pgm_internal_error(task, "pgmsda", __LINE__, "pgm_sym_set", "No such set function");
    }
}

int pgmsda_get(PGM_TASK* task, PGM_SYMGETREQ* request)
{
    switch (request->code) {
    case PGM_SYMGET_NEXT:
        // Only this case uses the system cursor; PGM_SYMGET_USR_NEXT does the same step on the
        // cursor its handle names.
        return pgmsda_get_next(task, task->sdaBlock->systemCursor, request->next.recursive, &request->next.out);
    case PGM_SYMGET_USR_NEXT:
        return user_next(task, &request->usrNext);
    case PGM_SYMGET_EXCL_USR_CURSOR:
        return excl_user_cursor(task, &request->excl);
    case PGM_SYMGET_DATA:
        return pgmsda_get_data(task, &request->data);
    case PGM_SYMGET_DATA_BY_HANDLE:
        return pgmsda_handle_data(task, &request->handleData);
    case PGM_SYMGET_PAR:
        return pgmsda_get_par(task, &request->par);
    case PGM_SYMGET_RCP:
        return pgmsda_get_rcp(task, &request->rcp);
    case PGM_SYMGET_NAME:
        return pgmsda_get_name(task, &request->name);
    case PGM_SYMGET_BLOCK:
        return pgmsda_get_block(task, &request->block);
    case PGM_SYMGET_ARG:
        return pgmsda_get_arg(task, &request->arg);
    case PGM_SYMGET_VALUE:
        return pgmsda_value_request(task, &request->value, 0);
    case PGM_SYMGET_VALSTR:
        return pgmsda_valstr(task, &request->valstr);
    case PGM_SYMGET_STRVAL:
        return pgmsda_strval(task, &request->strval);
    case PGM_SYMGET_REF_BY_HANDLE:
        return pgmsda_handle_ref(task, &request->handleRef);
    case PGM_SYMGET_VALUE_BY_HANDLE:
        return pgmsda_handle_value(task, &request->handleValue, 0);
    case PGM_SYMGET_BLOCK_BY_HANDLE:
        return pgmsda_handle_block(task, &request->handleBlock);
    default:
        return pgm_internal_error(task, "pgmsda", __LINE__, "pgm_sym_get", "No such get function");
    }
}

} // namespace vq7
