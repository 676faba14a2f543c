/*
 * Runs procedure and function calls as steps of entries on an execution stack, while values,
 * references and frames live on a separate evaluation stack. pgmexe_call takes a call entry by its
 * state: the entry goes back on the stack in its next state with the work it waits for above it,
 * so arguments are evaluated before the frame is bound and the body ends before the call is
 * finished. A body is pushed as a statement list; a built-in is a handler whose answer decides
 * whether the call ends, waits, is repeated or raises an error. The innermost level holds the
 * frame chain and mode shared by these steps. The later functions switch the mode, start routines
 * from outside and undo waiting built-ins.
 */
#include "SyntaxChecker/pgmexe.h"

#include "SyntaxChecker/frontend/pgmcplname.h"
#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmfail.h"
#include "SyntaxChecker/pgmlnk.h"
#include "SyntaxChecker/pgmstack.h"
#include "SyntaxChecker/pgmsyminst.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/pgmtypchk.h"

#include <cstring>
#include <string>

namespace vq7 {

namespace {

// States of a call entry: first visit, arguments evaluated, a built-in routine to be called again after its
// arguments are evaluated anew (to recalculate, or at the next step), waiting for an event, routine running or ended.
constexpr int32_t kCallStart = 0;
constexpr int32_t kCallBind = 1;
constexpr int32_t kCallRecalc = 2;
constexpr int32_t kCallRecalcBind = 3;
constexpr int32_t kCallRecall = 4;
constexpr int32_t kCallRecallBind = 5;
constexpr int32_t kCallWaiting = 6;
constexpr int32_t kCallRunning = 7;

// States of a statement list that the call pushes: an empty list standing at its end.
constexpr int32_t kPushedListEnd = 2;

// Part codes of a routine's body and of a routine the program server starts.
constexpr int32_t kPartStarted = 8;
// Module attributes: NOVIEW hides the module's text and local routines, NOSTEPIN its routines from stepping.
constexpr int kNoViewAttribute = 1;
constexpr int kNoStepInAttribute = 2;

// Words of the argument nodes: parameter, expression, and the flag of a named or conditional argument.
constexpr int kArgParameter = 0;
constexpr int kArgValue = 1;
constexpr int kArgFlag = 2;

// Words of the local declaration nodes: the datum and its initial value.
constexpr int kDeclDatum = 0;
constexpr int kDeclValue = 3;

// The frame's record keeps pointers: it starts at the first 8-byte boundary of its evaluation-stack element.
constexpr uintptr_t kFrameAlignment = alignof(PGM_RTNFRAME);

PGM_EXESTATE* call_state_of(PGM_TASK* task)
{
    return task->exeState;
}

// For a failed push on the execution stack; a failed push on the evaluation stack is reported with
// PGM_MSGNUM_EVALSTFULL instead, so the two must not be mixed up.
int call_stack_full(PGM_TASK* task)
{
    return pgmexe_raise_full(task, PGM_MSGNUM_EXSTFULL);
}

// Returns OK although an error was raised: the error travels through pgmexe_raise, and the step
// itself has ended normally. Callers can therefore return this result directly, after which they
// must not push more work.
int raise_call_named(PGM_TASK* task, int number, const char* name)
{
    PGM_MSG message;
    pgm_msg_make(task, &message, number, 1, PGM_PARTYPE_STRING, name);
    pgmexe_raise(task, number, &message, PGMEXE_RECOVER_PROGRAM);
    return OK;
}

// The test is a range, so the call kinds must stay contiguous, with PGMEXE_PROCCALL the lowest and
// PGMEXE_FUNCCALL the highest.
int is_call(const PGM_EXENTRY* entry)
{
    return entry->kind >= PGMEXE_PROCCALL && entry->kind <= PGMEXE_FUNCCALL;
}

// A routine already bound to the entry wins over the node. That matters for late-bound and started
// calls, whose object doesn't name the routine in the words read here; a late-bound statement
// gives null until bind_late has stored its routine.
PGM_SYMBOL* called_routine(const PGM_EXENTRY* entry)
{
    if (entry->routine != nullptr)
        return entry->routine;
    if (entry->kind == PGMEXE_FUNCCALL)
        return entry->object->word[1].sym;
    return entry->object->kind == PGMINF_PRCSMT ? entry->object->word[0].sym : nullptr;
}

PGM_INFCELL* call_arguments(const PGM_TASK* task, const PGM_EXENTRY* entry)
{
    // A started call of a built-in has a null object, because pgmexe_push_started_call stores the
    // routine's node there. With a body the object is the routine's own node, which falls to the
    // default case; both mean a call without arguments.
    if (entry->object == nullptr)
        return nullptr;
    switch (entry->object->kind) {
    case PGMINF_FCALL:
        return entry->object->word[2].list;
    case PGMINF_PRCSMT:
        return entry->object->word[1].list;
    case PGMINF_PRESMT:
        return pgmlnk_late_arguments(task, entry->object);
    default:
        return nullptr;
    }
}

PGM_INFNODE* routine_node(PGM_SYMBOL* routine)
{
    return static_cast<PGM_INFNODE*>(routine->node);
}

bool is_switch_parameter(PGM_TASK* task, PGM_SYMBOL* parameter)
{
    return pgmtyp_equal(task, parameter->type, pgmtyp_predefined(task, PGM_SYMIKTTYP_SWITCH), 1) != 0;
}

// A conditional argument is passed only when the optional parameter it names is present.
bool argument_given(PGM_TASK* task, PGM_INFNODE* argument)
{
    if (argument->kind != PGMINF_OPTARG || argument->word[kArgFlag].integer == 0)
        return true;
    // The argument's value is searched for the name of the optional parameter being passed on. Its
    // presence is asked of the running program, so the answer can differ from one call of the same
    // statement to the next.
    PGM_INFNODE* name = pgminf_find_kind20(task, argument->word[kArgValue].node);
    return name != nullptr && pgmexe_data_ref(task, name->word[1].sym).kind != PGMEXE_REF_ABSENT;
}

bool is_placeholder_argument(PGM_TASK* task, PGM_INFNODE* argument)
{
    if (argument->kind == PGMINF_PHR)
        return true;
    // Besides an explicit placeholder node, an argument counts as unfinished when its parameter is
    // missing or has a generated name, or when a conditional argument doesn't name a real
    // parameter to test.
    PGM_SYMBOL* parameter = argument->word[kArgParameter].sym;
    if (parameter == nullptr || pgmsym_is_generated(task, parameter->name))
        return true;
    if (argument->kind != PGMINF_OPTARG || argument->word[kArgFlag].integer == 0)
        return false;
    PGM_INFNODE* name = pgminf_find_kind20(task, argument->word[kArgValue].node);
    return name == nullptr || name->word[1].sym == nullptr || pgmsym_is_generated(task, name->word[1].sym->name);
}

// A routine of the system or shared scope is a system routine, and so is everything it calls.
bool in_system_scope(const PGM_SYMBOL* symbol)
{
    return symbol != nullptr && symbol->kind == PGM_SYM_SYSTEM;
}

// A module the user may not look or step into runs its routines as the system's own.
bool hidden_from_steps(const PGM_SYMBOL* module)
{
    return module->module.attribute[kNoViewAttribute] != 0 || module->module.attribute[kNoStepInAttribute] != 0;
}

// Built-in routines, the routines of modules installed in the system or shared scope, and those of NOVIEW or
// NOSTEPIN modules.
bool is_system(PGM_SYMBOL* routine, const PGM_RTNFRAME* caller)
{
    // The property is inherited through the frame chain: a user routine called from a system frame
    // is treated as system too, so stepping does not enter it.
    if (caller != nullptr && caller->system)
        return true;
    const PGM_SYMBOL* owner = routine->parent;
    if (in_system_scope(owner))
        return true;
    return owner != nullptr && owner->kind == PGM_SYM_MODULE &&
           (in_system_scope(owner->parent) || hidden_from_steps(owner));
}

int32_t parameter_slots(PGM_SYMBOL* routine)
{
    return routine->routine.argumentBytes / PGMEXE_PARAM_SLOT_BYTES;
}

// Counts the arguments that leave an element on the evaluation stack. Absent conditional arguments
// and switches leave none: three arguments of which one is a switch and one is absent give 1.
// fill_parameters must skip by the same tests, since it turns this count into stack depths.
int32_t given_values(PGM_TASK* task, PGM_INFCELL* arguments)
{
    int32_t count = 0;
    for (PGM_INFCELL* cell = arguments; cell != nullptr; cell = cell->next) {
        if (argument_given(task, cell->item) && !is_switch_parameter(task, cell->item->word[kArgParameter].sym))
            ++count;
    }
    return count;
}

PGM_RTNFRAME* new_frame(PGM_TASK* task, PGM_SYMBOL* routine)
{
    const int32_t slots = parameter_slots(routine);
    const int32_t dataBytes = routine->size > 0 ? routine->size : 0;
    // One element holds the frame record, its parameter references and its local data, in that
    // order, plus kFrameAlignment spare bytes for moving the record to its boundary. The sum is
    // kept in 64 bits because pgm_stack_push takes a 32-bit size.
    const int64_t bytes =
        static_cast<int64_t>(sizeof(PGM_RTNFRAME) + kFrameAlignment + slots * sizeof(PGM_DATAREF)) + dataBytes;
    if (bytes > INT32_MAX)
        return nullptr;
    void* element = pgm_stack_push(task, static_cast<int32_t>(bytes));
    if (element == nullptr)
        return nullptr;
    // Zeroing also clears resultSet and step. finish_call relies on resultSet starting at 0 to
    // notice a function that ended without RETURN.
    memset(element, 0, static_cast<size_t>(bytes));
    // Rounds the address up to the boundary. With an alignment of 8, address 20 becomes (20 + 7) &
    // ~7 = 24, while 24 stays 24.
    const uintptr_t at = (reinterpret_cast<uintptr_t>(element) + kFrameAlignment - 1) & ~(kFrameAlignment - 1);
    auto* frame = reinterpret_cast<PGM_RTNFRAME*>(at);
    // The unrounded start is kept because the evaluation stack knows the element by that address;
    // pgmexe_return pops down to it.
    frame->element = element;
    frame->params = reinterpret_cast<PGM_DATAREF*>(frame + 1);
    frame->data = reinterpret_cast<char*>(frame->params + slots);
    return frame;
}

// The values and references of the given arguments lie below the frame, the first deepest.
void fill_parameters(PGM_TASK* task, PGM_RTNFRAME* frame, PGM_INFCELL* arguments, int32_t values)
{
    const int32_t slots = parameter_slots(frame->routine);
    // With the frame on top at index 0, the values lie at negative indexes. For three values the
    // first argument is read at -3, the second at -2 and the last at -1.
    int32_t below = values;
    for (PGM_INFCELL* cell = arguments; cell != nullptr; cell = cell->next) {
        PGM_INFNODE* argument = cell->item;
        if (!argument_given(task, argument))
            continue;
        PGM_SYMBOL* parameter = argument->word[kArgParameter].sym;
        const int32_t slot = parameter->param.slot / PGMEXE_PARAM_SLOT_BYTES;
        PGM_DATAREF* ref = slot >= 0 && slot < slots ? &frame->params[slot] : nullptr;
        if (is_switch_parameter(task, parameter)) {
            // A present switch has no value to read, only its presence.
            if (ref != nullptr)
                *ref = PGM_DATAREF{PGMEXE_REF_MEMORY, reinterpret_cast<char*>(frame), 0, 0, 0, 0};
            continue;
        }
        // The depth is counted down before the slot is tested, so an argument without a usable
        // slot still uses up its element and the following arguments keep their right depth.
        void* element = pgm_stack_elem(task, -below--);
        if (ref == nullptr)
            continue;
        // An IN parameter refers straight to its value on the evaluation stack, which must stay
        // below the frame for as long as the routine runs. For the other modes the element is
        // itself a reference, left there by pgmexe_argument, and is copied into the slot.
        if (parameter->param.mode == PGM_ACCESS_IN)
            *ref = PGM_DATAREF{PGMEXE_REF_MEMORY, static_cast<char*>(element), 0, 0, 0, 0};
        else
            memcpy(ref, element, sizeof *ref);
    }
}

// The frame of the routine the call binds, with its arguments, made the innermost; none when the evaluation stack
// has no room for it.
PGM_RTNFRAME* bound_frame(PGM_TASK* task, PGM_SYMBOL* routine, PGM_EXENTRY* entry, int32_t callIndex)
{
    PGM_EXLEVEL* level = call_state_of(task)->innermost;
    PGM_INFCELL* arguments = call_arguments(task, entry);
    // Counted before the frame is linked in. argument_given has to look at the optional parameters
    // of the calling routine, and it does so here and in fill_parameters while the caller's frame
    // is still the innermost.
    const int32_t values = given_values(task, arguments);
    PGM_RTNFRAME* frame = new_frame(task, routine);
    if (frame == nullptr)
        return nullptr;
    frame->outer = level->frame;
    frame->routine = routine;
    frame->callIndex = callIndex;
    frame->system = is_system(routine, level->frame) ? 1 : 0;
    frame->result = entry->buffer;
    frame->state = frame->savedState = PGMEXE_FRAME_FORWARD;
    // Only a user routine called in step-into mode goes on stepping. Otherwise it runs through in
    // PGM_MODE_CONT, and the caller's mode comes back when pgmexe_pop_frame unlinks this frame.
    frame->mode = !frame->system && level->mode == PGM_MODE_INTO ? PGM_MODE_INTO : PGM_MODE_CONT;
    // Until the first statement of the body is marked by pgmexe_mark_smt, the program pointer and
    // the retry point stand on the call entry itself.
    frame->smtIndex = frame->retryPoint = callIndex;
    // Reset just at the step from user code into system code; a system routine calling another one
    // leaves the two values of the outer call as they are.
    if (frame->system && (level->frame == nullptr || !level->frame->system))
        level->currentParam = level->currentAlt = 0;
    fill_parameters(task, frame, arguments, values);
    level->frame = frame;
    level->mode = frame->mode;
    return frame;
}

int bind_args(PGM_TASK* task, PGM_SYMBOL* routine, PGM_EXENTRY* entry, int32_t callIndex)
{
    if (bound_frame(task, routine, entry, callIndex) == nullptr)
        return pgmexe_raise_full(task, PGM_MSGNUM_EVALSTFULL);
    return OK;
}

bool is_builtin(PGM_SYMBOL* routine)
{
    return routine_node(routine) == nullptr;
}

// The routine's statements, and above them the initialisation of its local data when it has any.
bool push_body(PGM_TASK* task, PGM_SYMBOL* routine)
{
    PGM_INFNODE* node = routine_node(routine);
    // The statement list goes below the local data, so the initialisation runs first and the
    // statements start when it has left the stack.
    if (!pgmexe_push_list(task, node->word[PGMINF_RTN_STATEMENTS].list, PGMEXE_PART_STATEMENTS, 1, 0))
        return false;
    PGM_INFCELL* data = node->word[PGMINF_RTN_DATA].list;
    if (data == nullptr)
        return true;
    PGM_EXENTRY local{};
    local.kind = PGMEXE_LOCALDATA;
    local.object = node;
    local.part = PGMEXE_PART_LOCAL;
    local.next = data;
    return pgmexe_push_init(task, &local) != 0;
}

int call_routine_body(PGM_TASK* task, PGM_SYMBOL* routine)
{
    if (!push_body(task, routine))
        return call_stack_full(task);
    // Raised here and not in push_body, because pgmexe_enter_started uses push_body alone to enter
    // a routine without stopping at its breakpoint.
    if (routine->routine.breakpoint)
        call_state_of(task)->breakRequest = 1;
    return OK;
}

int raise_illegal_answer(PGM_TASK* task, int answer)
{
    PGM_MSG message;
    pgm_msg_make(task, &message, PGM_MSGNUM_ILLEGAL_ANSWER, 1, PGM_PARTYPE_INT, answer);
    pgmexe_raise(task, PGM_MSGNUM_ILLEGAL_ANSWER, &message, PGMEXE_RECOVER_FINAL);
    return OK;
}

// An undo has to succeed: an answer that would be illegal in another mode leaves a state that cannot go on.
int raise_answer_not_allowed(PGM_TASK* task, int answer, int32_t calledMode)
{
    if (calledMode != REAL_UNDO)
        return raise_illegal_answer(task, answer);
    pgmexe_raise_full(task, PGM_MSGNUM_NORESTART);
    return OK;
}

// The routine failed: with its own error, or as a built-in routine that failed without one.
int raise_builtin_error(PGM_TASK* task)
{
    PGM_EXESTATE* state = call_state_of(task);
    PGM_MSG message;
    // Without a pending error the raise uses the number -1 with the fatal message. Otherwise the
    // error and message numbers that the built-in left in the state are used. Each has its own
    // recovery code.
    if (!state->errorPending) {
        pgm_msg_make(task, &message, PGM_MSGNUM_FATAL, 0);
        pgmexe_raise(task, -1, &message, PGMEXE_RECOVER_BUILTIN_FAILED);
        return OK;
    }
    pgm_msg_make(task, &message, state->pendingMsgnum, 0);
    pgmexe_raise(task, state->pendingErrnum, &message, PGMEXE_RECOVER_BUILTIN);
    return OK;
}

// The call entry waits above the caller's data in the state that calls the routine again.
int call_again(PGM_TASK* task, int32_t state)
{
    PGM_EXENTRY entry;
    // The entry has to come off first because it holds the mark. Frame, arguments and a function's
    // reserved value then go from the evaluation stack together, which is why evaluate_again must
    // reserve the value anew.
    if (!pgmexe_pop(task, &entry))
        return ERROR;
    pgmexe_pop_frame(task);
    pgmexe_pop_to_mark(task, entry.mark);
    return pgmexe_push_again(task, &entry, state) ? OK : call_stack_full(task);
}

// The call entry waits on top of the level for an event of the number the handler named.
int start_waiting(PGM_TASK* task, int answer)
{
    PGM_EXESTATE* state = call_state_of(task);
    PGM_EXLEVEL* level = state->innermost;
    if (!pgmexe_reserve_wait(task, state->waitNumber))
        return raise_illegal_answer(task, answer);
    // level->waiting is what pgmexe_undo_builtin looks at to find the handler to undo. The frame
    // stays bound during the wait, so the next visit calls the handler again without evaluating or
    // binding the arguments.
    level->waiting = pgmexe_frame(task)->routine;
    level->awaited = static_cast<int16_t>(state->waitNumber);
    pgmexe_entry_at(task, pgmexe_top(task))->state = kCallWaiting;
    if (answer == REAL_WAIT_STOP) {
        state->stopRequest = 1;
        return PGM_SUCC_POLL;
    }
    // An event that is already queued for the level lets execution go on at once with the waiting
    // entry, without the program having to wait first.
    return level->eventCount == 0 ? PGM_SUCC_WAIT : OK;
}

// Every level's waiting built-in is undone and the program starts again from the routine the normal level began
// with; a built-in that refuses its undo makes the answer illegal.
int restart_program(PGM_TASK* task)
{
    PGM_EXESTATE* state = call_state_of(task);
    // The levels are left from the innermost outwards, each after its built-in has been undone. A
    // refusal stops the loop with the remaining levels still in place.
    while (state->innermost->outer != nullptr) {
        if (pgmexe_undo_builtin(task, state->innermost, REAL_PC_MOVED) != OK)
            return raise_illegal_answer(task, REAL_RESTART);
        pgmexe_leave_level(task);
    }
    if (pgmexe_undo_builtin(task, state->innermost, REAL_PC_MOVED) != OK)
        return raise_illegal_answer(task, REAL_RESTART);
    // The outermost frame names the routine the level began with. It has to be read before
    // pgmexe_leave_level gives up the level's frames.
    PGM_RTNFRAME* first = state->innermost->frame;
    while (first->outer != nullptr)
        first = first->outer;
    PGM_SYMBOL* routine = first->routine;
    pgmexe_leave_level(task);
    const int status = pgmexe_call_routine(task, routine);
    state->pcFresh = 1;
    pgm_err_pop(task, 0, 1);
    return status == OK ? PGM_SUCC_EOMAIN : status;
}

// Turns a handler's answer into the next step. The first switch holds the answers open to
// procedures and functions alike, the second those open to procedures alone, so a function that
// asks for a recall, stop, break, refusal or restart is reported as giving a bad answer.
int act_on_answer(PGM_TASK* task, int answer, bool function, int32_t calledMode)
{
    PGM_EXESTATE* state = call_state_of(task);
    switch (answer) {
    case REAL_DONE:
        return OK;
    case REAL_WAIT:
    case REAL_WAIT_STOP:
        return start_waiting(task, answer);
    case REAL_RECALC:
        return call_again(task, kCallRecalc);
    case -1:
        return raise_builtin_error(task);
    case REAL_END_PROGRAM:
        pgmexe_clear_stop(task);
        return PGM_SUCC_EXIT;
    default:
        break;
    }
    if (function)
        return raise_answer_not_allowed(task, answer, calledMode);
    switch (answer) {
    case REAL_RECALL: {
        // The poll status hands control back between the two calls, whereas a recalculation
        // continues directly with the arguments.
        const int status = call_again(task, kCallRecall);
        return status == OK ? PGM_SUCC_POLL : status;
    }
    case REAL_DONE_STOP:
        state->stopRequest = 1;
        return OK;
    case REAL_DONE_BREAK:
        state->breakRequest = 1;
        return OK;
    case REAL_REFUSED:
        // The level's mode is the built-in frame's own, not the one the routine was asked to run in.
        if (calledMode != REAL_BACK)
            return raise_answer_not_allowed(task, answer, calledMode);
        state->backRefused = 1;
        return OK;
    case REAL_RESTART:
        return restart_program(task);
    default:
        return raise_answer_not_allowed(task, answer, calledMode);
    }
}

// The built-in routine's frame is the innermost; it runs in the mode of the frame that called it.
int call_builtin(PGM_TASK* task, PGM_EXENTRY* entry, int32_t reason)
{
    PGM_EXESTATE* state = call_state_of(task);
    PGM_EXLEVEL* level = state->innermost;
    PGM_RTNFRAME* frame = pgmexe_frame(task);
    // The built-in's own frame has PGM_MODE_CONT, as bound_frame gives it to system routines, so
    // the direction and stepping the user asked for must be read from the frame below. With no
    // frame below, the level's base mode applies.
    const int32_t callerMode = frame->outer != nullptr ? frame->outer->mode : level->baseMode;
    const bool function = entry->kind == PGMEXE_FUNCCALL;
    int32_t mode = pgmexe_real_mode(callerMode, function ? 1 : 0);
    // A built-in that waited when the program restarted is undone with its work area as it left it.
    if (level->undoAtRestart) {
        level->undoAtRestart = 0;
        mode = REAL_UNDO;
        reason = REAL_RESTART_CALL;
    }
    // Must follow the restart test above, which replaces the reason: an undo needs the area as the
    // built-in left it, so REAL_RESTART_CALL must not be among the reasons that clear it. The
    // comparison depends on how the reason codes are ordered.
    if (reason <= REAL_RECALL_CALL)
        memset(level->builtinArea, 0, sizeof level->builtinArea);
    state->eventGiven = 0;
    state->waitEventDelayed = 0;
    // Takes the oldest event from the queue and closes the gap. With three events queued, event 0
    // is copied out, the count drops to 2, and events 1 and 2 move to places 0 and 1 together with
    // their delayed flags.
    if (reason == REAL_WAIT_CALL && level->eventCount > 0) {
        memcpy(state->waitEvent, level->events[0], PGMEXE_EVENT_BYTES);
        state->waitEventDelayed = level->eventDelayed[0];
        --level->eventCount;
        memmove(level->events[0], level->events[1], static_cast<size_t>(level->eventCount) * PGMEXE_EVENT_BYTES);
        memmove(level->eventDelayed, level->eventDelayed + 1, static_cast<size_t>(level->eventCount) * sizeof(int32_t));
        state->eventGiven = 1;
    }
    state->callReason = reason;
    state->errorPending = 0;
    // The handler names the event number it wants through pgmexe_set_waitino during the call, and
    // start_waiting reads it afterwards. Resetting it keeps a number from an earlier call from
    // being used again.
    state->waitNumber = -1;
    // Ties pgmexe_workarea to this level for the duration of the handler, whichever level is
    // innermost when the handler asks for its area.
    state->areaLevel = level;
    PGM_HANDLER handler = entry->routine->routine.handler;
    if (handler == nullptr)
        return raise_illegal_answer(task, 0);
    const int answer = handler(task, mode);
    // A built-in that stops waiting must have given its event number back, which shows as awaited
    // being -1. Any answer other than the two waits is illegal while a number is still reserved.
    if (answer != REAL_WAIT && answer != REAL_WAIT_STOP && level->awaited != -1)
        return raise_illegal_answer(task, answer);
    // Cleared before the answer is acted on; start_waiting sets it again when the built-in keeps
    // waiting.
    level->waiting = nullptr;
    return act_on_answer(task, answer, function, mode);
}

// Makes room for a function's value before its arguments are evaluated. Lying below arguments and
// frame, it outlives both and is left as the call's result. A type without a positive size gets an
// element of 0 bytes.
int reserve_value(PGM_TASK* task, PGM_EXENTRY* entry)
{
    PGM_SYMBOL* type = pgmtyp_resolve(task, entry->routine->type);
    const int32_t size = type != nullptr && type->size > 0 ? type->size : 0;
    void* result = pgm_stack_push(task, size);
    if (result == nullptr)
        return pgmexe_raise_full(task, PGM_MSGNUM_EVALSTFULL);
    memset(result, 0, static_cast<size_t>(size));
    iktval_init_typed(task, type, PGM_FORM_VALUE, result);
    entry->buffer = static_cast<char*>(result);
    return OK;
}

// Puts the argument list above the call entry, which the caller must already have pushed. Without
// arguments nothing is pushed, and the call entry is simply the next one to run.
int push_arguments(PGM_TASK* task, PGM_EXENTRY* entry)
{
    PGM_INFCELL* arguments = call_arguments(task, entry);
    if (arguments == nullptr)
        return OK;
    PGM_EXENTRY list{};
    list.kind = PGMEXE_ARGLIST;
    list.object = entry->object;
    list.part = entry->kind == PGMEXE_FUNCCALL ? PGMEXE_PART_FUNCARGS : PGMEXE_PART_PROCARGS;
    list.distance = 1;
    list.mark = pgmexe_stack_mark(task);
    list.head = list.next = arguments;
    list.routine = entry->routine;
    return pgmexe_push(task, &list) ? OK : call_stack_full(task);
}

// Answers 2 and 3 evaluate the arguments anew before the routine is called again.
int evaluate_again(PGM_TASK* task, PGM_EXENTRY* entry)
{
    if (entry->kind == PGMEXE_FUNCCALL) {
        const int status = reserve_value(task, entry);
        if (status != OK)
            return status;
    }
    // The *Bind state records which kind of repetition it is, so that bind_again can still tell
    // the built-in the right reason once the arguments are ready.
    if (!pgmexe_push_again(task, entry, entry->state == kCallRecalc ? kCallRecalcBind : kCallRecallBind))
        return call_stack_full(task);
    return push_arguments(task, entry);
}

int bind_again(PGM_TASK* task, PGM_EXENTRY* entry)
{
    const int32_t reason = entry->state == kCallRecalcBind ? REAL_RECALC_CALL : REAL_RECALL_CALL;
    // The entry is off the stack during its own step, so the place it is about to return to is one
    // above the current top.
    const int status = bind_args(task, entry->routine, entry, pgmexe_top(task) + 1);
    if (status != OK)
        return status;
    // Counts the repetitions since bind_and_run set it to 0: the first call sees 0, the second
    // repetition 2.
    ++call_state_of(task)->recallCount;
    if (!pgmexe_push_again(task, entry, kCallRunning))
        return call_stack_full(task);
    return call_builtin(task, entry, reason);
}

// Stepping backwards, a procedure with a body needs its BACKWARD part.
bool can_run_backwards(PGM_TASK* task, PGM_SYMBOL* routine)
{
    const PGM_EXLEVEL* level = call_state_of(task)->innermost;
    const PGM_INFNODE* node = routine_node(routine);
    // A built-in passes here because its handler decides for itself, by answering REAL_REFUSED.
    // Otherwise a backward part that is present but empty is enough, which is what the flag stands
    // for.
    return level->mode != PGM_MODE_BACK || node == nullptr || node->word[PGMINF_RTN_BACKWARD_FLAG].integer != 0 ||
           node->word[PGMINF_RTN_BACKWARD].list != nullptr;
}

int start_call(PGM_TASK* task, PGM_EXENTRY* entry)
{
    PGM_SYMBOL* routine = called_routine(entry);
    // An unfilled call has either no routine or a generated name. It is tested before the
    // routine's kind, as there may be no symbol to look at.
    if (routine == nullptr || pgmsym_is_generated(task, routine->name)) {
        PGM_MSG message;
        pgm_msg_make(task, &message, ERR_EXECPHR, 0);
        pgmexe_raise(task, ERR_EXECPHR, &message, PGMEXE_RECOVER_PROGRAM);
        return OK;
    }
    if (routine->kind == PGM_SYM_REFERENCE)
        return raise_call_named(task, entry->kind == PGMEXE_FUNCCALL ? ERR_REFUNKFUN : ERR_REFUNKPRC, routine->name);
    // The entry goes back unchanged, still in its start state, so the same call can be run after
    // the user changes direction.
    if (entry->kind == PGMEXE_PROCCALL && !can_run_backwards(task, routine))
        return pgmexe_push(task, entry) ? PGM_TELL_SMTNOTBACK : call_stack_full(task);
    entry->routine = routine;
    if (entry->kind == PGMEXE_FUNCCALL) {
        const int status = reserve_value(task, entry);
        if (status != OK)
            return status;
    }
    // The call entry is pushed before its arguments so that it is reached again, in the bind
    // state, once they have been evaluated.
    if (!pgmexe_push_again(task, entry, kCallBind))
        return call_stack_full(task);
    return push_arguments(task, entry);
}

int bind_and_run(PGM_TASK* task, PGM_EXENTRY* entry)
{
    // The index must equal the place where the push below puts the entry. finish_call,
    // pgmexe_cut_to and pgmexe_return all rely on frame->callIndex naming the call entry.
    const int32_t callIndex = pgmexe_top(task) + 1;
    const int status = bind_args(task, entry->routine, entry, callIndex);
    if (status != OK)
        return status;
    // Has to come before the body or the handler: the body is stacked above this entry, and
    // start_waiting changes the state of the entry on top, which must be this one.
    if (!pgmexe_push_again(task, entry, kCallRunning))
        return call_stack_full(task);
    if (!is_builtin(entry->routine))
        return call_routine_body(task, entry->routine);
    call_state_of(task)->recallCount = 0;
    return call_builtin(task, entry, REAL_FIRST_CALL);
}

// A function must have set its value; its error handler may still RETURN one.
int missing_return(PGM_TASK* task, PGM_EXENTRY* entry, PGM_RTNFRAME* frame)
{
    // The call and an empty statement list go back on the stack to give the still bound frame a
    // place where the error can be handled. A RETURN in the handler sets the value and cuts back
    // to the call entry, which then finishes in the normal way.
    if (!pgmexe_push_again(task, entry, kCallRunning) ||
        !pgmexe_push_list(task, nullptr, PGMEXE_PART_STATEMENTS, 1, kPushedListEnd))
        return call_stack_full(task);
    frame->smtIndex = frame->retryPoint = pgmexe_top(task);
    PGM_MSG message;
    pgm_msg_make(task, &message, ERR_FNCNORET, 0);
    pgmexe_raise(task, ERR_FNCNORET, &message, PGMEXE_RECOVER_PROGRAM);
    return OK;
}

// Levels share one execution stack, each starting just above the entries of the one outside it:
// with an outer top of 11, the first entry of this level is 12.
int32_t level_bottom(PGM_TASK* task)
{
    const PGM_EXLEVEL* outer = call_state_of(task)->innermost->outer;
    return outer != nullptr ? outer->top + 1 : 0;
}

// Called when the first routine of a level has ended. A trap or user level simply goes away; a
// normal level is entered again with the same routine, ready to start from its beginning, and the
// end of the program is reported by the status.
int end_of_level(PGM_TASK* task, PGM_SYMBOL* routine)
{
    const int32_t level = call_state_of(task)->innermost->level;
    pgmexe_leave_level(task);
    if (level == PGM_EXLEV_TRAP)
        return PGM_SUCC_EOTRAP;
    if (level == PGM_EXLEV_USER)
        return PGM_SUCC_EOUSERCALL;
    const int status = pgmexe_call_routine(task, routine);
    call_state_of(task)->pcFresh = 1;
    return status == OK ? PGM_SUCC_EOMAIN : status;
}

int finish_call(PGM_TASK* task, PGM_EXENTRY* entry)
{
    PGM_RTNFRAME* frame = pgmexe_frame(task);
    if (frame == nullptr)
        return ERROR;
    if (entry->kind == PGMEXE_FUNCCALL && !frame->resultSet)
        return missing_return(task, entry, frame);
    // Both facts come from the frame and have to be read before it is unlinked.
    const bool stepped = frame->mode != PGM_MODE_CONT;
    const bool bottom = frame->callIndex == level_bottom(task);
    pgmexe_pop_frame(task);
    // A function keeps its reserved value as the top of the evaluation stack, so that the
    // surrounding expression can use it. A procedure goes back to the mark taken before its
    // arguments.
    pgmexe_pop_to_mark(task, entry->kind == PGMEXE_FUNCCALL ? entry->buffer : entry->mark);
    if (bottom)
        return end_of_level(task, entry->routine);
    if (call_state_of(task)->backRefused) {
        // A built-in routine that cannot run backwards leaves its call to run again forwards.
        call_state_of(task)->backRefused = 0;
        entry->state = kCallStart;
        return pgmexe_push(task, entry) ? PGM_TELL_SMTNOTBACK : call_stack_full(task);
    }
    // Returning from a routine that was being stepped through marks the caller as having made a
    // step; a routine that ran in PGM_MODE_CONT leaves the caller's flag alone.
    PGM_RTNFRAME* caller = pgmexe_frame(task);
    if (stepped && caller != nullptr)
        caller->step = 1;
    return OK;
}

// Messages of a late-bound call whose routine is not a procedure, or whose parameters differ from an earlier call's.
constexpr int kMsgNotProcedure = 79;
constexpr int kMsgParametersDiffer = 245;

bool is_identifier(PGM_TASK* task, const std::string& text)
{
    return text.size() <= PGM_NAME_MAXLEN && pgmcpl_scan_name(task, text.c_str(), nullptr) == OK;
}

int raise_call_error(PGM_TASK* task, int number, int32_t recovery)
{
    PGM_MSG message;
    pgm_msg_make(task, &message, ERR_CALLPROC, 1, PGM_PARTYPE_INT, number);
    pgmexe_raise(task, ERR_CALLPROC, &message, recovery);
    return OK;
}

// A bad part of the name is written to the error log at once; the call cannot go on.
int refuse_name(PGM_TASK* task, int number, const std::string& text)
{
    PGM_MSG message;
    pgm_msg_make(task, &message, number, 1, PGM_PARTYPE_STRING, text.c_str());
    pgm_err_report(task, PGM_ERRCAT_ERROR, &message);
    return raise_call_error(task, PGM_MSGNUM_BADROUTINE, PGMEXE_RECOVER_FINAL);
}

// Outside a routine the task symbol serves as the starting point for name lookups.
PGM_SYMBOL* current_routine(PGM_TASK* task)
{
    PGM_RTNFRAME* frame = pgmexe_frame(task);
    return frame != nullptr ? frame->routine : task->taskSymbol;
}

// With a module part only that module is asked (none: the task; not a module: the calling routine); without one
// the name is looked up from the calling routine outwards.
PGM_SYMBOL* find_procedure(PGM_TASK* task, bool withModule, const std::string& moduleName, const std::string& name)
{
    PGM_SYMBOL* routine = current_routine(task);
    if (!withModule)
        return pgmsym_lookup_chain(task, routine, name.c_str(), nullptr);
    if (moduleName.empty())
        return pgmsym_lookup(task, task->taskSymbol, name.c_str());
    PGM_SYMBOL* module = pgmsym_lookup(task, task->taskSymbol, moduleName.c_str());
    return pgmsym_lookup(task, module != nullptr && module->kind == PGM_SYM_MODULE ? module : routine, name.c_str());
}

// Parameters compared in order: required, optional or alternatives, with their modes and types.
bool same_parameters(PGM_TASK* task, const PGM_INFCELL* a, const PGM_INFCELL* b)
{
    for (; a != nullptr && b != nullptr; a = a->next, b = b->next) {
        const PGM_INFNODE* left = a->item;
        const PGM_INFNODE* right = b->item;
        if (left == nullptr || right == nullptr || left->kind != right->kind)
            return left == right;
        // Alternatives hold their parameters in a nested list, which is compared by the same rules
        // before the walk goes on to the next parameter.
        if (left->kind == PGMINF_ALTPAR) {
            if (!same_parameters(task, left->word[0].list, right->word[0].list))
                return false;
            continue;
        }
        PGM_SYMBOL* one = left->word[0].sym;
        PGM_SYMBOL* other = right->word[0].sym;
        if (one == nullptr || other == nullptr || one->param.mode != other->param.mode ||
            !pgmtyp_equal(task, one->type, other->type, 1))
            return false;
    }
    // Both lists must end together; a routine with additional parameters at the end does not
    // match.
    return a == nullptr && b == nullptr;
}

// The routine that a call of the same late-bound statement further down the stack runs: binding another routine's
// parameters to the shared argument nodes would change what that call's arguments mean.
PGM_SYMBOL* earlier_late_call(PGM_TASK* task, const PGM_INFNODE* statement)
{
    // The search covers the whole stack and thereby the outer levels too. The entry being bound is
    // off the stack at this point, so it cannot find itself.
    for (int32_t index = 0; index <= pgmexe_top(task); ++index) {
        const PGM_EXENTRY* entry = pgmexe_entry_at(task, index);
        if (entry->kind == PGMEXE_PROCCALL && entry->object == statement && entry->routine != nullptr)
            return entry->routine;
    }
    return nullptr;
}

int bind_late(PGM_TASK* task, PGM_EXENTRY* entry, const std::string& text)
{
    // Splits at the first colon: "m:p" asks module m for p, ":p" has an empty module part and asks
    // the task, and "p" is looked up from the calling routine.
    const size_t colon = text.find(':');
    const bool withModule = colon != std::string::npos;
    const std::string moduleName = withModule ? text.substr(0, colon) : std::string();
    const std::string name = withModule ? text.substr(colon + 1) : text;
    if (withModule && !moduleName.empty() && !is_identifier(task, moduleName))
        return refuse_name(task, PGM_MSGNUM_BADMODULE, moduleName);
    if (!is_identifier(task, name))
        return refuse_name(task, PGM_MSGNUM_BADROUTINE, name);
    PGM_SYMBOL* routine = find_procedure(task, withModule, moduleName, name);
    if (routine == nullptr)
        return raise_call_named(task, ERR_REFUNKPRC, name.c_str());
    PGM_MSG message;
    PGM_SYMBOL* earlier = earlier_late_call(task, entry->object);
    if (routine->kind != PGM_SYM_PROC) {
        pgm_msg_make(task, &message, kMsgNotProcedure, 1, PGM_PARTYPE_STRING, name.c_str());
    } else if (earlier != nullptr && !same_parameters(task, routine_node(earlier)->word[PGMINF_RTN_PARAMS].list,
                                                      routine_node(routine)->word[PGMINF_RTN_PARAMS].list)) {
        pgm_msg_make(task, &message, kMsgParametersDiffer, 2, PGM_PARTYPE_STRING, earlier->name, PGM_PARTYPE_STRING,
                     routine->name);
    } else {
        int placeholder = 0;
        int known = 0;
        PGM_INFNODE* failing = nullptr;
        int part = 0;
        // Checks the arguments against the routine found and ties them to its parameters. On
        // failure it fills in the message, which is reported below just like the two messages made
        // above.
        if (pgmtyp_match_call(task, 0, current_routine(task), routine, call_arguments(task, entry), 1, &placeholder, &known,
                              &message, &failing, &part) == OK) {
            // From here on this is an ordinary procedure call. Storing the routine also makes the
            // entry visible to earlier_late_call once it is pushed, and pgmexe_cut_to turns it
            // back into a statement so that the name is evaluated anew.
            entry->routine = routine;
            entry->kind = PGMEXE_PROCCALL;
            entry->state = kCallStart;
            return pgmexe_call(task, entry);
        }
    }
    // The detailed text goes to the error log, while the program gets ERR_CALLPROC with the
    // message number as its argument, for example 79 when the name belongs to something other than
    // a procedure.
    pgm_err_report(task, PGM_ERRCAT_WARNING, &message);
    return raise_call_error(task, message.number, PGMEXE_RECOVER_PROGRAM);
}

} // namespace

// Two visits: the first evaluates the expression that gives the routine's name, the second takes
// the string and binds the call.
int pgmexe_late_call(PGM_TASK* task, PGM_EXENTRY* entry)
{
    if (entry->state == 0) {
        if (!pgmexe_push_again(task, entry, 1) ||
            !pgmexe_push_new(task, PGMEXE_EXPR, 0, entry->object->word[1].node, PGMEXE_PART_EXPR, PGMEXE_VALUE,
                             nullptr))
            return call_stack_full(task);
        return OK;
    }
    PGM_STRVAL value{};
    memcpy(&value, pgm_stack_elem(task, 0), sizeof value);
    // The name has to leave the evaluation stack before the arguments are evaluated; bind_late
    // works from its own copy.
    pgm_stack_pop(task, 1);
    // Limits the length to 0 through IKTVAL_STR_CAPACITY before the text is read: -1 gives an
    // empty name, which is then judged like a name that was really empty.
    const int32_t length = value.length < 0 ? 0 : (value.length > IKTVAL_STR_CAPACITY ? IKTVAL_STR_CAPACITY : value.length);
    return bind_late(task, entry, std::string(value.text, static_cast<size_t>(length)));
}

// Usual path: start, bind, running. A repetition goes through recalc or recall, the matching bind
// state and back to running; a waiting built-in returns to running for each new call of its
// handler. The running state is visited when everything above the entry is done.
int pgmexe_call(PGM_TASK* task, PGM_EXENTRY* entry)
{
    switch (entry->state) {
    case kCallStart:
        return start_call(task, entry);
    case kCallBind:
        return bind_and_run(task, entry);
    case kCallRecalc:
    case kCallRecall:
        return evaluate_again(task, entry);
    case kCallRecalcBind:
    case kCallRecallBind:
        return bind_again(task, entry);
    case kCallWaiting:
        if (!pgmexe_push_again(task, entry, kCallRunning))
            return call_stack_full(task);
        return call_builtin(task, entry, REAL_WAIT_CALL);
    case kCallRunning:
        return finish_call(task, entry);
    default:
        return ERROR;
    }
}

// Arguments of one group of excluding alternatives share their parameter number: only one may be present.
int pgmexe_arguments(PGM_TASK* task, PGM_EXENTRY* entry)
{
    // One visit handles one given argument and remembers the place after it. Conditional arguments
    // that are absent are passed over within the same visit, and a visit that finds nothing more
    // lets the list end.
    for (PGM_INFCELL* cell = entry->next; cell != nullptr; cell = cell->next) {
        PGM_INFNODE* argument = cell->item;
        if (is_placeholder_argument(task, argument))
            return raise_call_named(task, ERR_EXECPHR, "");
        if (!argument_given(task, argument))
            continue;
        PGM_SYMBOL* parameter = argument->word[kArgParameter].sym;
        // The number of the last given argument is all that is kept: numbers 3 and 3 in succession
        // raise the error, 3 and 4 do not. This relies on the arguments of one group following one
        // another. A counter of 0 means that none has been given yet.
        if (entry->counter != 0 && parameter->param.parnum == entry->counter)
            return raise_call_named(task, ERR_ARGDUPCND, parameter->name);
        entry->counter = parameter->param.parnum;
        entry->next = cell->next;
        // The list goes below the argument, so it continues with the next one after this value is
        // in place. That order leaves the first argument deepest, as fill_parameters expects.
        if (!pgmexe_push_again(task, entry, 1) ||
            !pgmexe_push_new(task, PGMEXE_ARGUMENT, 0, argument, entry->part, 0, nullptr))
            return call_stack_full(task);
        return OK;
    }
    return OK;
}

// Evaluates one argument and leaves its value or reference on the evaluation stack for
// fill_parameters. The second visit checks that a reference is of the kind the parameter's mode
// allows.
int pgmexe_argument(PGM_TASK* task, PGM_EXENTRY* entry)
{
    PGM_INFNODE* argument = entry->object;
    PGM_SYMBOL* parameter = argument->word[kArgParameter].sym;
    // A switch leaves nothing on the evaluation stack, in agreement with given_values.
    if (is_switch_parameter(task, parameter))
        return OK;
    const int32_t mode = parameter->param.mode;
    if (entry->state == 0) {
        const int32_t part = entry->part == PGMEXE_PART_PROCARGS ? PGMEXE_PART_EXPR : PGMEXE_PART_FUNCARGS;
        // An IN parameter takes a value, the others a reference. PGM_ACCESS_REF also accepts an
        // absent one, so an optional argument can be passed on.
        int32_t access = mode == PGM_ACCESS_IN ? PGMEXE_VALUE : PGMEXE_REFERENCE;
        if (mode == PGM_ACCESS_REF)
            access = PGMEXE_REFERENCE_OR_ABSENT;
        if (!pgmexe_push_again(task, entry, 1) ||
            !pgmexe_push_new(task, PGMEXE_EXPR, 0, argument->word[kArgValue].node, part, access, nullptr))
            return call_stack_full(task);
        return OK;
    }
    if (mode == PGM_ACCESS_IN)
        return OK;
    // The reference is copied for the check and stays on the stack. A VAR parameter refuses a
    // persistent, and a PERS parameter accepts nothing else.
    PGM_DATAREF ref{};
    memcpy(&ref, pgm_stack_elem(task, 0), sizeof ref);
    if (mode == PGM_ACCESS_VAR && ref.kind == PGMEXE_REF_PERSISTENT)
        return raise_call_named(task, ERR_ARGNOTVAR, parameter->name);
    if (mode == PGM_ACCESS_PERS && ref.kind != PGMEXE_REF_PERSISTENT)
        return raise_call_named(task, ERR_ARGNOTPER, parameter->name);
    return OK;
}

// Variables are initialised in the frame in order; a declaration with an initial value stops the walk until its
// value is in place.
int pgmexe_local_data(PGM_TASK* task, PGM_EXENTRY* entry)
{
    PGM_RTNFRAME* frame = pgmexe_frame(task);
    if (frame == nullptr)
        return ERROR;
    // This entry kind carries one declaration with an initial value, the other kind the whole
    // list. The value is evaluated on the first visit and copied into the frame on the second.
    if (entry->kind == PGMEXE_LOCALVALUE) {
        PGM_SYMBOL* datum = entry->object->word[kDeclDatum].sym;
        if (entry->state == 0) {
            if (!pgmexe_push_again(task, entry, 1) ||
                !pgmexe_push_new(task, PGMEXE_EXPR, 0, entry->object->word[kDeclValue].node, PGMEXE_PART_EXPR,
                                 PGMEXE_VALUE, nullptr))
                return call_stack_full(task);
            return OK;
        }
        // Takes the smaller of the two sizes, so the copy neither runs past the datum nor reads
        // beyond the element: a 4-byte datum with an 8-byte element copies 4 bytes.
        const int32_t size = datum->type->size < pgm_stack_elem_size(task, 0) ? datum->type->size
                                                                                 : pgm_stack_elem_size(task, 0);
        memcpy(frame->data + datum->data.framePosition, pgm_stack_elem(task, 0), static_cast<size_t>(size));
        pgm_stack_pop(task, 1);
        frame->state = frame->savedState;
        return OK;
    }
    for (PGM_INFCELL* cell = entry->next; cell != nullptr; cell = cell->next) {
        PGM_INFNODE* declaration = cell->item;
        PGM_SYMBOL* datum = declaration->kind == PGMINF_VARDDN ? declaration->word[kDeclDatum].sym : nullptr;
        // Skips declarations that are not variables and variables whose storage is outside the
        // frame.
        if (datum == nullptr || !datum->data.frame)
            continue;
        iktval_init_typed(task, datum->type, PGM_FORM_VALUE, frame->data + datum->data.framePosition);
        if (declaration->word[kDeclValue].node == nullptr)
            continue;
        entry->next = cell->next;
        // The rest of the list is pushed first and the value above it, so later declarations wait
        // and their expressions can use this datum. At the last declaration there is no rest to
        // push.
        if ((cell->next != nullptr && !pgmexe_push_again(task, entry, 0)) ||
            !pgmexe_push_new(task, PGMEXE_LOCALVALUE, 0, declaration, PGMEXE_PART_LOCAL, 0, nullptr))
            return call_stack_full(task);
        // The frame is marked as initialising while the expression runs, and the value's second
        // visit puts the earlier state back.
        frame->savedState = frame->state;
        frame->state = PGMEXE_FRAME_INIT;
        return OK;
    }
    return OK;
}

// Enters the normal level if it is not active yet, then leaves the routine on the stack as a call
// that has not been entered.
int pgmexe_call_routine(PGM_TASK* task, PGM_SYMBOL* routine)
{
    if (!pgmexe_level_active(task, PGM_EXLEV_NORMAL))
        pgmexe_enter_level(task, PGM_EXLEV_NORMAL);
    return pgmexe_push_started_call(task, routine);
}

// The entry's zero distance marks a call started from outside rather than by a statement;
// pgmexe_unentered_routine and pgmexe_cut_to tell the two apart by it. The routine is stored at
// once, as the object is the routine's own node and not a call.
int pgmexe_push_started_call(PGM_TASK* task, PGM_SYMBOL* routine)
{
    PGM_EXENTRY call{};
    call.kind = PGMEXE_PROCCALL;
    call.object = routine_node(routine);
    call.part = kPartStarted;
    call.access = PGMEXE_VALUE;
    call.mark = pgmexe_stack_mark(task);
    call.routine = routine;
    return pgmexe_push(task, &call) ? OK : PGM_TELL_IKTFATAL;
}

PGM_SYMBOL* pgmexe_unentered_routine(PGM_TASK* task)
{
    const PGM_EXLEVEL* level = call_state_of(task)->innermost;
    // A level whose top is not above that of the level outside it has no entries of its own.
    if (level == nullptr || level->top < 0 || (level->outer != nullptr && level->top <= level->outer->top))
        return nullptr;
    const PGM_EXENTRY* call = pgmexe_entry_at(task, level->top);
    const bool started = (call->kind == PGMEXE_PROCCALL || call->kind == PGMEXE_TRAPCALL) && call->distance == 0 &&
                         call->state == kCallStart;
    return started ? call->routine : nullptr;
}

// The routine's breakpoint is not raised: the user has placed the pointer inside it.
int pgmexe_enter_started(PGM_TASK* task)
{
    constexpr int kEntriesAboveCall = 3;
    PGM_EXLEVEL* level = call_state_of(task)->innermost;
    PGM_SYMBOL* routine = pgmexe_unentered_routine(task);
    if (routine == nullptr || is_builtin(routine) || is_system(routine, level->frame))
        return PGM_TELL_ILLPCMOVE;
    const int32_t callIndex = level->top;
    // Room is tested before anything changes, so the pushes further down go without a test of
    // their results and a failure leaves the level as it was.
    if (!pgmexe_stack_room(callIndex, kEntriesAboveCall))
        return PGM_TELL_EXSTFULL;
    // Works on a copy, since the slot the entry lies in is given up and written again below.
    PGM_EXENTRY call = *pgmexe_entry_at(task, callIndex);
    if (bound_frame(task, routine, &call, callIndex) == nullptr)
        return PGM_TELL_RTSTFULL;
    // The entry is taken off and put back in the same slot as running: with callIndex 0 the top
    // goes to -1 and the push returns it to 0. The frame bound above already refers to that index.
    level->top = callIndex - 1;
    pgmexe_push_again(task, &call, kCallRunning);
    push_body(task, routine);
    return OK;
}

// Tells whether local data of the current routine is still to be initialised and, if so, hands out
// a copy of the entry that pgmexe_push_init can put back later.
bool pgmexe_pending_init(PGM_TASK* task, PGM_EXENTRY* init)
{
    const PGM_RTNFRAME* frame = pgmexe_frame(task);
    const int32_t top = pgmexe_top(task);
    if (frame == nullptr || top <= frame->callIndex)
        return false;
    const PGM_EXENTRY* entry = pgmexe_entry_at(task, top);
    // The distance ties the entry to its own frame: pushed at index 7 for a call at index 5 it is
    // 2, and 7 - 2 gives 5 again.
    if (entry->kind != PGMEXE_LOCALDATA || top - entry->distance != frame->callIndex)
        return false;
    *init = *entry;
    return true;
}

int pgmexe_push_init(PGM_TASK* task, PGM_EXENTRY* init)
{
    // Counted from the place the entry is about to take, one above the top, down to the call
    // entry.
    init->distance = pgmexe_top(task) + 1 - pgmexe_frame(task)->callIndex;
    init->mark = pgmexe_stack_mark(task);
    return pgmexe_push(task, init);
}

// Unlinks the frame and brings back the mode of the one below, or the base mode. The frame's
// storage stays on the evaluation stack, so the caller has to cut that back separately.
void pgmexe_pop_frame(PGM_TASK* task)
{
    PGM_EXLEVEL* level = call_state_of(task)->innermost;
    PGM_RTNFRAME* frame = level->frame;
    if (frame == nullptr)
        return;
    level->frame = frame->outer;
    level->mode = level->frame != nullptr ? level->frame->mode : level->baseMode;
}

// Drops what lies above the entry at index and returns that entry to its first visit, with the
// evaluation stack cut to the entry's mark. Frames whose call lies at or above the index go with
// it.
void pgmexe_cut_to(PGM_TASK* task, int32_t index)
{
    PGM_EXLEVEL* level = call_state_of(task)->innermost;
    while (level->frame != nullptr && level->frame->callIndex >= index)
        pgmexe_pop_frame(task);
    level->top = index;
    PGM_EXENTRY* entry = &call_state_of(task)->stack[index];
    entry->state = 0;
    // A procedure call made by a statement becomes that statement again, so its routine is
    // determined anew. A started call, with distance 0, keeps its routine because no statement
    // could supply it.
    if (entry->kind == PGMEXE_PROCCALL && entry->distance != 0) {
        entry->kind = PGMEXE_STATEMENT;
        entry->routine = nullptr;
    }
    if (entry->kind == PGMEXE_STATEMENT)
        entry->buffer = nullptr;
    pgmexe_pop_to_mark(task, entry->mark);
    if (level->frame != nullptr) {
        level->frame->step = 0;
        level->mode = level->frame->mode;
    }
}

PGM_RTNFRAME* pgmexe_frame(PGM_TASK* task)
{
    PGM_EXLEVEL* level = call_state_of(task)->innermost;
    return level != nullptr ? level->frame : nullptr;
}

// ELSEIF and CASE parts stand for their IF and TEST, which stay the statement.
void pgmexe_mark_smt(PGM_TASK* task, int32_t index)
{
    PGM_RTNFRAME* frame = pgmexe_frame(task);
    if (frame == nullptr || index < 0)
        return;
    const PGM_EXENTRY* entry = &call_state_of(task)->stack[index];
    if (entry->kind == PGMEXE_STATEMENT &&
        (entry->object->kind == PGMINF_EITSMP || entry->object->kind == PGMINF_CSESMP))
        return;
    frame->smtIndex = index;
    // While an error handler runs, the retry point must stay on the statement that failed, so
    // statements of the handler move the program pointer alone.
    if (frame->state != PGMEXE_FRAME_HANDLER) {
        frame->retryPoint = index;
        frame->retryCount = 0;
    }
}

int32_t pgmexe_top(PGM_TASK* task)
{
    PGM_EXLEVEL* level = call_state_of(task)->innermost;
    return level != nullptr ? level->top : -1;
}

PGM_EXENTRY* pgmexe_entry_at(PGM_TASK* task, int32_t index)
{
    return &call_state_of(task)->stack[index];
}

int pgmexe_frame_pc(PGM_TASK* task, int n, PGM_INFNODE** statement, PGM_SYMBOL** routine)
{
    const PGM_RTNFRAME* frame = pgmexe_frame_n(task, n);
    if (frame == nullptr)
        return PGM_TELL_NOSUCHFRM;
    *statement = call_state_of(task)->stack[frame->smtIndex].object;
    *routine = frame->routine;
    return OK;
}

// Ends the routine from wherever it stands. With a value there are two visits, the first to
// evaluate it; the call entry below then finishes the call.
int pgmexe_return(PGM_TASK* task, PGM_EXENTRY* entry, int* sideValue)
{
    PGM_INFNODE* value = entry->object->word[0].node;
    if (entry->state == 0 && value != nullptr) {
        if (!pgmexe_push_again(task, entry, 1) ||
            !pgmexe_push_new(task, PGMEXE_EXPR, 0, value, PGMEXE_PART_EXPR, PGMEXE_VALUE, nullptr))
            return call_stack_full(task);
        return OK;
    }
    PGM_RTNFRAME* frame = pgmexe_frame(task);
    if (frame == nullptr)
        return ERROR;
    if (value != nullptr) {
        PGM_SYMBOL* type = pgmtyp_resolve(task, frame->routine->type);
        const int32_t available = pgm_stack_elem_size(task, 0);
        const int32_t size = type != nullptr && type->size < available ? type->size : available;
        // The value goes into the space reserve_value made before the arguments; resultSet is what
        // lets finish_call accept the function's end.
        if (frame->result != nullptr)
            memcpy(frame->result, pgm_stack_elem(task, 0), static_cast<size_t>(size));
        frame->resultSet = 1;
        pgm_stack_pop(task, 1);
    }
    // Tells the executor that the routine was left from within its error handler.
    if (frame->state == PGMEXE_FRAME_HANDLER)
        *sideValue = PGMEXE_SIDE_RETURN;
    // Discards the body's remaining entries, so the running call entry is next. The frame's own
    // element is kept, because finish_call still reads the frame.
    call_state_of(task)->innermost->top = frame->callIndex;
    pgmexe_pop_to_mark(task, frame->element);
    return OK;
}

// Reduces the user's modes to what a handler can be asked for: running through gives REAL_FORWARD,
// stepping back gives REAL_BACK for a procedure, and the rest REAL_FORWARD_INSTR. A function
// stepped backwards is thus still called forwards, since its value is needed.
int32_t pgmexe_real_mode(int32_t mode, int isFunction)
{
    if (mode == PGM_MODE_CONT)
        return REAL_FORWARD;
    return mode == PGM_MODE_BACK && !isFunction ? REAL_BACK : REAL_FORWARD_INSTR;
}

namespace {

// The system routine that user code called, when system frames lie on top of the innermost user frame.
const PGM_RTNFRAME* lowest_system_frame(const PGM_EXLEVEL* level)
{
    // The walk stops at the first user frame, and the last system frame seen before it is the
    // result; null when user code is on top.
    const PGM_RTNFRAME* lowest = nullptr;
    for (const PGM_RTNFRAME* frame = level->frame; frame != nullptr && frame->system; frame = frame->outer)
        lowest = frame;
    return lowest;
}

// A system routine is told of a switch that changes the mode it runs in; false when the switch leaves it alone.
bool record_mode_switch(PGM_TASK* task, const PGM_RTNFRAME* called, int32_t old, int32_t mode)
{
    if (called == nullptr || called->routine->node == nullptr)
        return false;
    const int function = routine_node(called->routine)->kind == PGMINF_FUNRDN ? 1 : 0;
    const int32_t oldReal = pgmexe_real_mode(old, function);
    const int32_t newReal = pgmexe_real_mode(mode, function);
    // Different user modes can be the same to a routine: for a function, going from PGM_MODE_INTO
    // to PGM_MODE_BACK is REAL_FORWARD_INSTR both times, so nothing is recorded.
    if (oldReal == newReal)
        return false;
    call_state_of(task)->oldMode = oldReal;
    call_state_of(task)->newMode = newReal;
    return true;
}

PGM_RTNFRAME* innermost_user_frame(PGM_EXLEVEL* level)
{
    PGM_RTNFRAME* frame = level->frame;
    while (frame != nullptr && frame->system)
        frame = frame->outer;
    return frame;
}

} // namespace

// Built-in frames, which have no node, are left out; what counts is a routine with a body that is
// being run backwards.
bool pgmexe_any_back(const PGM_EXLEVEL* level)
{
    for (const PGM_RTNFRAME* frame = level->frame; frame != nullptr; frame = frame->outer) {
        if (frame->mode == PGM_MODE_BACK && frame->routine->node != nullptr)
            return true;
    }
    return false;
}

// The mode as the user sees it. System frames run in a mode of their own, so they are skipped down
// to the user routine that called them, or to the base mode.
int32_t pgmexe_mode_of(PGM_TASK* task)
{
    const PGM_EXLEVEL* level = call_state_of(task)->innermost;
    if (level == nullptr)
        return PGM_MODE_CONT;
    const PGM_RTNFRAME* frame = level->frame;
    if (frame == nullptr || !frame->system)
        return level->mode;
    while (frame != nullptr && frame->system)
        frame = frame->outer;
    return frame != nullptr ? frame->mode : level->baseMode;
}

int pgmexe_setmode(PGM_TASK* task, int32_t mode)
{
    if (mode < PGM_MODE_CONT || mode > PGM_MODE_BACK)
        return pgm_internal_error(task, "pgmexe", __LINE__, "pgmexe_setmode", "No such execution mode");
    PGM_EXLEVEL* level = call_state_of(task)->innermost;
    const int32_t old = pgmexe_mode_of(task);
    if (level == nullptr || old == mode)
        return OK;
    const bool toBack = mode == PGM_MODE_BACK;
    // A second routine cannot start going backwards while one further out is still doing so.
    if (toBack && old != PGM_MODE_BACK && pgmexe_any_back(level))
        return PGM_TELL_ALRDYBACK;
    // True just when the direction changes, either way; a change between two forward modes takes
    // the other branch.
    if (toBack != (old == PGM_MODE_BACK)) {
        // A built-in called straight from user code cannot change direction halfway. A system
        // routine with a body can, and is told of the switch.
        const PGM_RTNFRAME* called = lowest_system_frame(level);
        if (called != nullptr && called->routine->node == nullptr)
            return PGM_TELL_ILLCHGDIR;
        record_mode_switch(task, called, old, mode);
        // The statement the pointer stands on was run in the old direction: the new one starts from its neighbour.
        pgmexe_set_pc_dest(task, toBack ? 0 : 1);
    } else if (record_mode_switch(task, lowest_system_frame(level), old, mode)) {
        // The built-in that the system routine waits in was called in the old mode: it starts again in the new one.
        if (const int undone = pgmexe_undo_builtin(task, level, REAL_MODE_SWITCH); undone != OK)
            return undone;
        pgmexe_show_pc(task);
    }
    // The mode belongs to the user routine at the program pointer: a system frame on top of it (a waiting built-in
    // routine) is popped when it ends, and the mode would go with it.
    if (PGM_RTNFRAME* user = innermost_user_frame(level); user != nullptr)
        user->mode = mode;
    else
        level->baseMode = mode;
    // Set directly because the user's frame may lie below system frames. When those are popped,
    // pgmexe_pop_frame reads the same mode from the frame or the base mode.
    level->mode = mode;
    return OK;
}

bool pgmexe_is_call_entry(const PGM_EXENTRY* entry)
{
    return is_call(entry) != 0;
}

PGM_SYMBOL* pgmexe_called_routine(const PGM_EXENTRY* entry)
{
    return called_routine(entry);
}

PGM_INFCELL* pgmexe_call_arguments(const PGM_TASK* task, const PGM_EXENTRY* entry)
{
    return call_arguments(task, entry);
}

namespace {

// Narrower than hidden_from_steps: it takes a local routine in a NOVIEW module, and NOSTEPIN has
// no effect. Such a routine is reported as unknown, so the answer doesn't reveal that it exists.
bool hidden(const PGM_SYMBOL* routine)
{
    const PGM_SYMBOL* module = routine->parent;
    return routine->local && module != nullptr && module->kind == PGM_SYM_MODULE &&
           module->module.attribute[kNoViewAttribute] != 0;
}

// Accepts a visible procedure without parameters, since a started call has nowhere to take
// arguments from. *routine is written on success alone, so a caller's earlier value survives an
// error.
int check_started_routine(PGM_SYMBOL* found, PGM_SYMBOL** routine)
{
    if (found == nullptr || hidden(found))
        return PGM_TELL_UNKPRCNAM;
    if (found->kind == PGM_SYM_GROUP)
        return PGM_TELL_AMBPRCNAM;
    if (found->kind != PGM_SYM_PROC)
        return PGM_TELL_NOTPRCNAM;
    if (parameter_slots(found) > 0)
        return PGM_TELL_NOTPARLESS;
    *routine = found;
    return OK;
}

} // namespace

int pgmexe_find_started_routine(PGM_TASK* task, const char* name, PGM_SYMBOL** routine)
{
    return check_started_routine(pgmsym_lookup(task, task->taskSymbol, name != nullptr ? name : ""), routine);
}

int pgmexe_find_started_routine_at(PGM_TASK* task, const PGM_SYMREF* module, const PGM_SYMREF* name,
                                   PGM_SYMBOL** routine)
{
    PGM_SYMBOL* found = nullptr;
    if (pgmsym_find_rtn(task, module, name, &found) != OK)
        found = nullptr;
    return check_started_routine(found, routine);
}

// One user level at a time is allowed. The level is entered before the room for its call is
// tested, so a failure there has to leave it again.
int pgmexe_call_user_routine(PGM_TASK* task, PGM_SYMBOL* routine)
{
    if (pgmexe_level_active(task, PGM_EXLEV_USER))
        return PGM_TELL_INUSER;
    pgmexe_enter_level(task, PGM_EXLEV_USER);
    if (!pgmexe_stack_room(pgmexe_top(task), 1)) {
        pgmexe_leave_level(task);
        return PGM_TELL_EXSTFULL;
    }
    return pgmexe_push_started_call(task, routine);
}

void pgmexe_set_waitino(PGM_TASK* task, int32_t number)
{
    call_state_of(task)->waitNumber = number;
}

// Gives the event handed to the current handler call, or null when it was called for another
// reason. The copy belongs to the shared state and is replaced when a later call takes an event.
const void* pgmexe_getevent(PGM_TASK* task)
{
    const PGM_EXESTATE* state = call_state_of(task);
    return state->eventGiven ? state->waitEvent : nullptr;
}

void* pgmexe_workarea(PGM_TASK* task)
{
    PGM_EXESTATE* state = call_state_of(task);
    PGM_EXLEVEL* level = state->areaLevel != nullptr ? state->areaLevel : state->innermost;
    return level != nullptr ? level->builtinArea : nullptr;
}

// Calls the waiting handler with REAL_UNDO and lets go of the wait if it agrees. Nothing waiting
// counts as success. After a failure level->waiting stays set, so the built-in is still known as
// waiting.
int pgmexe_undo_builtin(PGM_TASK* task, PGM_EXLEVEL* level, int32_t reason)
{
    if (level == nullptr || level->waiting == nullptr)
        return OK;
    PGM_EXESTATE* state = call_state_of(task);
    state->callReason = reason;
    state->errorPending = 0;
    state->eventGiven = 0;
    state->areaLevel = level;
    const PGM_HANDLER handler = static_cast<PGM_SYMBOL*>(level->waiting)->routine.handler;
    const int answer = handler(task, REAL_UNDO);
    if (answer == -1)
        return PGM_TELL_ERRUNDO;
    if (answer == REAL_REFUSED)
        return PGM_TELL_REFUNDO;
    // As after a normal call, the handler must have given its event number back before its answer
    // of done is accepted.
    if (answer != REAL_DONE || level->awaited != -1)
        return PGM_TELL_ILLREAL;
    level->waiting = nullptr;
    level->undoAtRestart = 0;
    // pgmexe_finish_builtin works on the innermost level's stack top, so for a level further out
    // the cleanup is put off through the flag.
    if (level == state->innermost)
        pgmexe_finish_builtin(task);
    else
        level->deferredFinish = 1;
    return OK;
}

// Undoes the built-ins from the innermost level outwards and leaves each level but the outermost.
// A failure does not stop the walk; the first one is remembered and returned, even if later levels
// succeed.
int pgmexe_undo_all(PGM_TASK* task, int32_t reason)
{
    PGM_EXESTATE* state = call_state_of(task);
    int status = OK;
    while (state->innermost != nullptr && state->innermost->outer != nullptr) {
        const int undone = pgmexe_undo_builtin(task, state->innermost, reason);
        if (status == OK)
            status = undone;
        pgmexe_leave_level(task);
    }
    const int undone = pgmexe_undo_builtin(task, state->innermost, REAL_PC_MOVED);
    return status == OK ? undone : status;
}

// The waiting call starts again from its first visit; its frame and any function value go.
void pgmexe_finish_builtin(PGM_TASK* task)
{
    // While a built-in waits, its call entry is on top, so cutting to that index unlinks its
    // frame, whose callIndex is the same, and drops its arguments. With something else on top
    // there is no waiting call to reset.
    const int32_t top = pgmexe_top(task);
    if (top >= 0 && pgmexe_is_call_entry(pgmexe_entry_at(task, top)))
        pgmexe_cut_to(task, top);
}

} // namespace vq7
