/*
 * Drives a task's interpreter by popping entries of pending work from one stack and handing each
 * to the handler for its kind until a handler answers something other than OK. Levels are records
 * linked from the innermost outwards; each starts at its outer level's top and may pop only what
 * was pushed above it. Entries and levels also remember a mark on the evaluation stack, so that
 * leaving a level drops the values it left there. pgmexe_init must come before the other calls,
 * which reach the shared state through task->exeState, and pgmexe_eval nests a short run of its
 * own on the evaluation level.
 */
#include "SyntaxChecker/pgmexe.h"

#include "SyntaxChecker/elog.h"
#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmevt.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmstack.h"
#include "SyntaxChecker/pgmtsb.h"
#include "SyntaxChecker/pgmtyp.h"

#include <cstring>

namespace vq7 {

namespace {

// The first free-order number of the interrupt-number map: all 128 numbers free.
constexpr int32_t kAllNumbersFree = -PGMEXE_INTNUMBERS;

// Levels 0 to 2 have a previous and a current pointer list; the evaluation level, 3, has none. The
// count must match the length of the two list-number arrays that it guards as an index.
constexpr int kLevelsWithLists = 3;

PGM_EXESTATE* state_of(PGM_TASK* task)
{
    return task->exeState;
}

// Used for both the allocation and the release of the scratch string, so the predefined string
// type must give the same size at both times. Without a usable size the plain PGM_STRVAL size
// serves.
uint32_t scratch_bytes(PGM_TASK* task)
{
    PGM_SYMBOL* string = pgmtyp_predefined(task, PGM_SYMIKTTYP_STRING);
    return string != nullptr && string->size > 0 ? static_cast<uint32_t>(string->size) : sizeof(PGM_STRVAL);
}

// Level 1, for example, empties lists 2 and 5. A level without lists, or a task without object
// lists, is passed over.
void empty_level_lists(PGM_TASK* task, int32_t level)
{
    if (level < 0 || level >= kLevelsWithLists || task->objLists == nullptr)
        return;
    pgm_objlist_clear_n(task, PGMEXE_PREVIOUS_PC_LIST[level]);
    pgm_objlist_clear_n(task, PGMEXE_CURRENT_PC_LIST[level]);
}

int32_t current_top(PGM_EXESTATE* state)
{
    return state->innermost != nullptr ? state->innermost->top : -1;
}

int on_evaluation_level(PGM_EXESTATE* state)
{
    return state->innermost != nullptr && state->innermost->level == PGM_EXLEV_EVAL;
}

} // namespace

// Builds the state completely before the task sees it: if the scratch string cannot be allocated,
// the state block is given back and task->exeState is left as it was.
int pgmexe_init(PGM_TASK* task)
{
    auto* state = static_cast<PGM_EXESTATE*>(pgm_heap_alloc(task, sizeof(PGM_EXESTATE)));
    if (state == nullptr)
        return PGM_TELL_MEMFULL;
    memset(state, 0, sizeof *state);
    state->scratch = static_cast<PGM_STRVAL*>(pgm_heap_alloc(task, scratch_bytes(task)));
    if (state->scratch == nullptr) {
        pgm_heap_free(task, state, sizeof(PGM_EXESTATE));
        return PGM_TELL_MEMFULL;
    }
    iktval_strinit(state->scratch);
    for (int32_t level = 0; level < PGMEXE_LEVELS; ++level)
        state->levels[level].level = level;
    // Tops are indexes, so -1 stands for nothing used yet and pgmexe_getusage reports it as 0
    // entries.
    state->highWater = -1;
    state->options = PGM_TASK_OPTION_PREVPC;
    // Must precede pgmexe_clear_stop, which finds the state through the task.
    task->exeState = state;
    pgmexe_clear_stop(task);
    return OK;
}

void pgmexe_free(PGM_TASK* task)
{
    PGM_EXESTATE* state = state_of(task);
    if (state == nullptr)
        return;
    pgm_heap_free(task, state->scratch, scratch_bytes(task));
    pgm_heap_free(task, state, sizeof(PGM_EXESTATE));
    task->exeState = nullptr;
}

// With raise set, waiting built-ins are undone and the deletion routines run; without it the same
// state is dropped with no such calls. The high-water mark and the options survive either way.
void pgmexe_reset(PGM_TASK* task, int raise)
{
    PGM_EXESTATE* state = state_of(task);
    // The undo comes first because it needs the level chain and the evaluation stack, both of
    // which are dropped just below.
    if (raise)
        pgmexe_undo_all(task, REAL_PC_MOVED);
    if (task->evalStack != nullptr)
        pgm_stack_clear(task);
    state->innermost = nullptr;
    // Entry 0 gets -1 and entry 127 gets -128, the value freeOrder takes next. Negative entries
    // are thus free numbers, ranked by the order in which they became free.
    for (int32_t i = 0; i < PGMEXE_INTNUMBERS; ++i)
        state->intMap[i] = -(i + 1);
    state->freeOrder = kAllNumbersFree;
    for (PGM_INTSLOT& slot : state->slots)
        slot.allocated = 0;
    // The deletion routines have to run before pgmevt_free_all, which wipes their pointers and
    // owners.
    if (raise)
        pgmevt_run_delete_all(task->eventTable);
    if (task->eventTable != nullptr)
        pgmevt_free_all(task->eventTable);
    state->ringHead = state->ringCount = 0;
    state->breakRequest = state->stopRequest = 0;
    state->pcMoved = state->pcOnMain = 0;
    state->pcFresh = 1;
    for (int32_t level = 0; level < kLevelsWithLists; ++level) {
        empty_level_lists(task, level);
        state->levels[level].currentParam = state->levels[level].currentAlt = 0;
    }
}

void pgmexe_clear_stop(PGM_TASK* task)
{
    pgmexe_reset(task, 1);
}

void pgmexe_clear(PGM_TASK* task)
{
    pgmexe_reset(task, 0);
}

// A routine the user started does not survive a restart: its waiting built-in is undone and its level left. A
// built-in that refuses to be undone leaves a state the restart cannot go on from.
int pgmexe_restart(PGM_TASK* task)
{
    if (pgmexe_level_active(task, PGM_EXLEV_USER)) {
        if (pgmexe_undo_builtin(task, state_of(task)->innermost, REAL_PC_MOVED) != OK)
            return pgmexe_raise_full(task, PGM_MSGNUM_NORESTART);
        pgmexe_leave_level(task);
    }
    // The flag lets the next pgmexe_run go past its PGM_SUCC_WAIT return even though no event has
    // arrived for the waiting built-in. Levels that wait for nothing have it cleared.
    for (PGM_EXLEVEL* level = state_of(task)->innermost; level != nullptr; level = level->outer)
        level->undoAtRestart = level->waiting != nullptr ? 1 : 0;
    return pgmevt_run_create_all(task->eventTable);
}

int pgmexe_stack_room(int32_t top, int n)
{
    return top < PGMEXE_STACK_ENTRIES - 1 - n ? 1 : 0;
}

// Returns 1 when the entry was stored and 0 when there is no level or no room. A top of 124 still
// grows to 125, while a top of 125 is refused, which keeps indexes 126 and 127 for
// pgmexe_push_stop.
int pgmexe_push(PGM_TASK* task, const PGM_EXENTRY* entry)
{
    PGM_EXESTATE* state = state_of(task);
    PGM_EXLEVEL* level = state->innermost;
    if (level == nullptr || level->top >= PGMEXE_PUSH_LIMIT)
        return 0;
    state->stack[++level->top] = *entry;
    if (level->top > state->highWater)
        state->highWater = level->top;
    return 1;
}

int pgmexe_push_new(PGM_TASK* task, int32_t kind, int32_t state, PGM_INFNODE* object, int32_t part, int32_t access,
                    char* buffer)
{
    PGM_EXENTRY entry{};
    entry.kind = kind;
    entry.state = state;
    entry.object = object;
    entry.part = part;
    entry.access = access;
    entry.buffer = buffer;
    entry.mark = pgmexe_stack_mark(task);
    return pgmexe_push(task, &entry);
}

// Both head and next start at the first cell and previous stays null, so the list begins at its
// first statement.
int pgmexe_push_list(PGM_TASK* task, PGM_INFCELL* head, int32_t part, int32_t distance, int32_t state)
{
    PGM_EXENTRY list{};
    list.kind = PGMEXE_LIST;
    list.state = state;
    list.part = part;
    list.distance = distance;
    list.access = PGMEXE_VALUE;
    list.mark = pgmexe_stack_mark(task);
    list.head = head;
    list.next = head;
    return pgmexe_push(task, &list);
}

// Changes the caller's entry as well as the stacked copy. The mark stays the one taken when the
// entry was first made, so values evaluated since then can still be dropped back to it.
int pgmexe_push_again(PGM_TASK* task, PGM_EXENTRY* entry, int32_t state)
{
    entry->state = state;
    return pgmexe_push(task, entry);
}

// Skips the limit pgmexe_push enforces, because an error must be able to stop a run whose stack is
// full for ordinary work. It needs an innermost level.
void pgmexe_push_stop(PGM_TASK* task)
{
    PGM_EXESTATE* state = state_of(task);
    PGM_EXLEVEL* level = state->innermost;
    PGM_EXENTRY& entry = state->stack[++level->top];
    entry = PGM_EXENTRY{};
    entry.kind = PGMEXE_STOP;
    entry.distance = 1;
    entry.mark = pgmexe_stack_mark(task);
    if (level->top > state->highWater)
        state->highWater = level->top;
}

int pgmexe_pop(PGM_TASK* task, PGM_EXENTRY* out)
{
    PGM_EXESTATE* state = state_of(task);
    PGM_EXLEVEL* level = state->innermost;
    // If the outer level's top is 4 and this one has pushed entries 5 and 6, two pops succeed and
    // the third is refused, which protects the outer level's entries.
    if (level == nullptr || level->top < 0 || (level->outer != nullptr && level->top <= level->outer->top))
        return 0;
    *out = state->stack[level->top--];
    return 1;
}

// The number must be 0 to 3 and must not belong to a level already on the chain, since its record
// is zeroed before being linked in.
void pgmexe_enter_level(PGM_TASK* task, int32_t number)
{
    PGM_EXESTATE* state = state_of(task);
    PGM_EXLEVEL* level = &state->levels[number];
    memset(level, 0, sizeof *level);
    level->level = number;
    level->outer = state->innermost;
    // Taken while the outer level is still innermost, so the new level starts empty on top of the
    // outer one's entries; with no outer level it starts at -1.
    level->top = current_top(state);
    level->mark = pgmexe_stack_mark(task);
    level->awaited = -1;
    level->dispatch = number == PGM_EXLEV_NORMAL ? 1 : 0;
    state->innermost = level;
    // ERRNO becomes 0 for a new level. The evaluation level leaves it alone, so an expression
    // reads the number of the level it is evaluated for.
    if (number != PGM_EXLEV_EVAL)
        pgmexe_set_errno(task, level->errnum);
}

// A built-in routine undone while its level was not innermost is finished when the level is innermost again.
void pgmexe_leave_level(PGM_TASK* task)
{
    PGM_EXESTATE* state = state_of(task);
    PGM_EXLEVEL* level = state->innermost;
    if (level == nullptr)
        return;
    if (level->level != PGM_EXLEV_EVAL)
        empty_level_lists(task, level->level);
    // Only the evaluation stack needs popping. Work entries still above the outer level's top are
    // abandoned, because the outer level kept its own top.
    pgmexe_pop_to_mark(task, level->mark);
    state->innermost = level->outer;
    pgmexe_set_errno(task, state->innermost != nullptr ? state->innermost->errnum : 0);
    if (state->innermost != nullptr && state->innermost->deferredFinish) {
        // Cleared before the call, so that the finish is not started a second time if a level is
        // entered and left meanwhile.
        state->innermost->deferredFinish = 0;
        pgmexe_finish_builtin(task);
    }
}

int pgmexe_level_active(PGM_TASK* task, int32_t number)
{
    for (PGM_EXLEVEL* level = state_of(task)->innermost; level != nullptr; level = level->outer) {
        if (level->level == number)
            return 1;
    }
    return 0;
}

int pgmexe_level_count(PGM_TASK* task)
{
    int count = 0;
    for (PGM_EXLEVEL* level = state_of(task)->innermost; level != nullptr; level = level->outer)
        ++count;
    return count;
}

// Without the previous program pointer the levels' pointer lists are emptied.
int pgmexe_setoptions(PGM_TASK* task, int32_t bits)
{
    // An unknown bit refuses the whole request before anything changes. The lists are touched only
    // when the option really switches, so setting the same value again has no effect on them.
    if ((bits & ~PGM_TASK_OPTION_PREVPC) != 0) {
        elog_writef("pgmexe", __LINE__, "pgmexe_setoptions, no such option");
        return ERROR;
    }
    PGM_EXESTATE* state = state_of(task);
    if ((state->options & PGM_TASK_OPTION_PREVPC) != 0 && (bits & PGM_TASK_OPTION_PREVPC) == 0) {
        for (int32_t level = 0; level < kLevelsWithLists; ++level)
            empty_level_lists(task, level);
    }
    if ((state->options & PGM_TASK_OPTION_PREVPC) == 0 && (bits & PGM_TASK_OPTION_PREVPC) != 0)
        pgmexe_show_pc_top(task);
    state->options = bits;
    return OK;
}

void pgmexe_getusage(PGM_TASK* task, int32_t* used, int32_t* highWater)
{
    PGM_EXESTATE* state = state_of(task);
    *used = state->innermost != nullptr ? state->innermost->top + 1 : 0;
    *highWater = state->highWater + 1;
}

// The mark of an empty stack is null: the check task's stack may have no area at all, and no element address
// can be formed past an area that does not exist.
void* pgmexe_stack_mark(PGM_TASK* task)
{
    if (task->evalStack->used == 0)
        return nullptr;
    return pgm_stack_elem(task, 0);
}

// A null mark means the stack was empty when the mark was taken, so everything on it now is newer
// and goes.
void pgmexe_pop_to_mark(PGM_TASK* task, void* mark)
{
    if (task->evalStack->used == 0)
        return;
    if (mark == nullptr)
        pgm_stack_clear(task);
    else
        pgm_stack_pop_to(task, mark);
}

// The entry is already off the stack, so a handler with more to do must push it back, usually
// through pgmexe_push_again. OK keeps the run loop going and any other result ends it;
// PGMEXE_HOLDER and unknown kinds give ERROR.
int pgmexe_dispatch(PGM_TASK* task, PGM_EXENTRY* entry, int* sideValue)
{
    *sideValue = 0;
    switch (entry->kind) {
    case PGMEXE_END:
        return PGM_SUCC_EOMAIN;
    case PGMEXE_STOP:
        return pgmexe_error_stop(task);
    case PGMEXE_EXPR:
        return pgmexe_eval_expr(task, entry);
    case PGMEXE_AGGELEM:
        return pgmexe_aggregate_elements(task, entry);
    case PGMEXE_LOCALVALUE:
    case PGMEXE_LOCALDATA:
        return pgmexe_local_data(task, entry);
    case PGMEXE_STATEMENT:
        return pgmexe_statement(task, entry, sideValue);
    case PGMEXE_LIST:
        return pgmexe_smt_list(task, entry, sideValue);
    case PGMEXE_PROCCALL:
    case PGMEXE_TRAPCALL:
    case PGMEXE_FUNCCALL:
        return pgmexe_call(task, entry);
    case PGMEXE_ARGLIST:
        return pgmexe_arguments(task, entry);
    case PGMEXE_ARGUMENT:
        return pgmexe_argument(task, entry);
    default:
        return ERROR;
    }
}

// Runs until a handler returns something other than OK, then turns that result into what the
// caller should see: a break, a stop, a finished step or the plain result.
int pgmexe_run(PGM_TASK* task, int* onNormalLevel, int* errorHandled)
{
    PGM_EXESTATE* state = state_of(task);
    PGM_EXLEVEL* level = state->innermost;
    *onNormalLevel = level != nullptr && level->level == PGM_EXLEV_NORMAL ? 1 : 0;
    *errorHandled = 0;
    // The normal-level answer and the level pointer are taken before this call, since starting a
    // trap can change the innermost level. When a trap was started, the wait test below is
    // skipped.
    const int trap = pgmexe_dispatch_trap(task);
    if (trap < 0)
        return trap;
    if (trap == 0 && level != nullptr && level->waiting != nullptr && level->eventCount == 0 && !level->undoAtRestart)
        return PGM_SUCC_WAIT;
    state->pcFresh = 0;
    int result = OK;
    int handled = 0;
    while (result == OK) {
        PGM_EXENTRY entry;
        if (!pgmexe_pop(task, &entry))
            return ERROR;
        int sideValue = 0;
        result = pgmexe_dispatch(task, &entry, &sideValue);
        if (sideValue != 0)
            handled = sideValue;
    }
    if (handled != 0) {
        *errorHandled = 1;
        pgm_err_pop(task, 0, 0);
    }
    if (result == PGM_SUCC_POLL && (state->options & PGM_TASK_OPTION_PREVPC) != 0 && !on_evaluation_level(state))
        pgmexe_show_pc_top(task);
    // An evaluation or a fatal error returns before the requests are read, so a break or stop
    // asked for meanwhile stays set for a later run.
    if (result == PGM_TELL_IKTFATAL || on_evaluation_level(state))
        return result;
    // Break wins when both requests are set; the stop request then remains and is reported by a
    // following run.
    if (state->breakRequest) {
        state->breakRequest = 0;
        return PGM_SUCC_BREAK;
    }
    if (state->stopRequest) {
        state->stopRequest = 0;
        return PGM_SUCC_STOP;
    }
    PGM_RTNFRAME* frame = pgmexe_frame(task);
    const int32_t mode = state->innermost != nullptr ? state->innermost->mode : PGM_MODE_CONT;
    // PGM_MODE_OUTOF is not counted here, so it does not end at each poll; a step can still be
    // reported through the frame's step flag. Polls inside a system routine's frame are not steps
    // either.
    const bool stepping = mode == PGM_MODE_OVER || mode == PGM_MODE_INTO || mode == PGM_MODE_BACK;
    if (result == PGM_SUCC_POLL && stepping && (frame == nullptr || !frame->system))
        result = PGM_SUCC_STEP;
    // The flag is used up whatever the result was, but only a poll is turned into a step.
    if (frame != nullptr && frame->step) {
        frame->step = 0;
        if (result == PGM_SUCC_POLL)
            result = PGM_SUCC_STEP;
    }
    return result;
}

// Evaluates one expression on a level of its own and copies the result to value, which is written
// only on success. A fatal result is reported as PGM_TELL_IKTERROR.
int pgmexe_eval(PGM_TASK* task, PGM_INFNODE* expression, void* value, PGM_MSG* message)
{
    PGM_EXESTATE* state = state_of(task);
    memset(message, 0, sizeof *message);
    pgmexe_enter_level(task, PGM_EXLEV_EVAL);
    PGM_EXLEVEL* level = state->innermost;
    if (!pgmexe_stack_room(level->top, 2)) {
        pgmexe_leave_level(task);
        pgm_msg_make(task, message, PGM_MSGNUM_EXSTFULL, 0);
        return PGM_TELL_IKTERROR;
    }
    // The end entry goes beneath the expression, so it is popped once the expression's work is
    // done, and its PGM_SUCC_EOMAIN says that the value is on top of the evaluation stack.
    pgmexe_push_new(task, PGMEXE_END, 0, nullptr, 0, 0, nullptr);
    pgmexe_push_new(task, PGMEXE_EXPR, 0, expression, 0, PGMEXE_VALUE, nullptr);
    int onNormalLevel = 0;
    int errorHandled = 0;
    int result = pgmexe_run(task, &onNormalLevel, &errorHandled);
    *message = level->message;
    if (result == PGM_SUCC_EOMAIN) {
        const int32_t size = pgm_stack_elem_size(task, 0);
        // The smaller of the type's size and the element's size is copied: a 4-byte type in an
        // 8-byte element gives 4 bytes. Without a type symbol the whole element is taken, so value
        // needs room for it.
        const int32_t wanted = expression->word[0].sym != nullptr ? expression->word[0].sym->size : size;
        memcpy(value, pgm_stack_elem(task, 0), static_cast<size_t>(wanted < size ? wanted : size));
        pgm_stack_pop(task, 1);
    }
    // Comes after the copy, because leaving the level pops the evaluation stack back to the
    // level's mark.
    pgmexe_leave_level(task);
    if (result == PGM_SUCC_EOMAIN)
        return OK;
    return result == PGM_TELL_IKTFATAL ? PGM_TELL_IKTERROR : result;
}

// The number is stored as a float, and nothing happens when the task has no ERRNO symbol or the
// symbol has no storage.
void pgmexe_set_errno(PGM_TASK* task, int32_t number)
{
    void* storage = task->errnoSymbol != nullptr ? pgmexe_data_address(task, task->errnoSymbol) : nullptr;
    if (storage == nullptr)
        return;
    const float value = static_cast<float>(number);
    memcpy(storage, &value, sizeof value);
}

void* pgmexe_data_address(PGM_TASK* task, PGM_SYMBOL* symbol)
{
    if (symbol->kind < PGM_SYM_CONST || symbol->kind > PGM_SYM_ROPERS)
        return nullptr;
    if (symbol->data.value != nullptr)
        return symbol->data.value;
    // Reached only when there is no single shared value. Each task then has its own slot, and task
    // numbers that differ by a multiple of PGM_GROUP_TASKS select the same one.
    if (symbol->data.taskValue != nullptr)
        return symbol->data.taskValue[task->taskNumber % PGM_GROUP_TASKS];
    return nullptr;
}

} // namespace vq7
