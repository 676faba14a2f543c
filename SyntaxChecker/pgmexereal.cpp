/*
 * Answers questions about the call running in the current routine frame: where an argument lives,
 * its type and which data it came from. Arguments are asked for by position, which parameter_at
 * turns into a parameter symbol; that symbol then leads to a slot of the frame or to the argument
 * node in the call's tree. The argument lookups start from pgmexe_frame and give null or 0 when
 * there is no frame or no such position. The last functions copy the execution state out for a
 * caller and leave an error pending in it.
 */
#include "SyntaxChecker/pgmexe.h"

#include "SyntaxChecker/pgminf.h"
#include "SyntaxChecker/pgmsyminst.h"
#include "SyntaxChecker/pgmtyp.h"

namespace vq7 {

namespace {

// The parameter at position n: each alternative of a group counts as one position.
PGM_SYMBOL* parameter_at(PGM_TASK* task, PGM_SYMBOL* routine, int n)
{
    // With parameters A, the group B|C and D, position 3 is C, found as parnum 2 and altnum 2, and
    // position 4 is D.
    int position = 0;
    for (int parnum = 1;; ++parnum) {
        if (PGM_SYMBOL* single = pgmsym_find_param(task, routine, parnum, 0); single != nullptr && single->param.altnum == 0) {
            if (++position == n)
                return single;
            continue;
        }
        int altnum = 1;
        for (; PGM_SYMBOL* member = pgmsym_find_param(task, routine, parnum, altnum); ++altnum) {
            if (++position == n)
                return member;
        }
        // Neither a single parameter nor a first alternative has this number, so the parameters
        // are used up and n was too large.
        if (altnum == 1)
            return nullptr;
    }
}

const PGM_DATAREF* argument_ref(PGM_TASK* task, int n)
{
    PGM_RTNFRAME* frame = pgmexe_frame(task);
    PGM_SYMBOL* parameter = frame != nullptr && n > 0 ? parameter_at(task, frame->routine, n) : nullptr;
    if (parameter == nullptr)
        return nullptr;
    // The symbol holds a byte offset while the frame holds an array of slots; the check below
    // keeps the index inside the routine's argument bytes.
    const int32_t slot = parameter->param.slot / PGMEXE_PARAM_SLOT_BYTES;
    if (slot < 0 || slot >= frame->routine->routine.argumentBytes / PGMEXE_PARAM_SLOT_BYTES)
        return nullptr;
    return &frame->params[slot];
}

// Null means either that the call has no argument for this parameter or that the argument carries
// no expression.
PGM_INFNODE* argument_value(PGM_TASK* task, const PGM_RTNFRAME* frame, const PGM_SYMBOL* parameter)
{
    for (PGM_INFCELL* cell = pgmexe_call_arguments(task, pgmexe_entry_at(task, frame->callIndex)); cell != nullptr;
         cell = cell->next) {
        PGM_INFNODE* argument = cell->item;
        if ((argument->kind == PGMINF_REQARG || argument->kind == PGMINF_OPTARG) && argument->word[0].sym == parameter)
            return argument->word[1].node;
    }
    return nullptr;
}

// The inverse of parameter_at. It gives 0, which is no valid position, when the symbol is not a
// parameter of the routine.
int position_of(PGM_TASK* task, PGM_SYMBOL* routine, const PGM_SYMBOL* parameter)
{
    for (int n = 1; PGM_SYMBOL* candidate = parameter_at(task, routine, n); ++n) {
        if (candidate == parameter)
            return n;
    }
    return 0;
}

} // namespace

// A persistent argument gives where its data base, variable and offset stand.
void* pgmexe_getargadr(PGM_TASK* task, int n)
{
    const PGM_DATAREF* ref = argument_ref(task, n);
    if (ref == nullptr || ref->kind == PGMEXE_REF_ABSENT)
        return nullptr;
    // The pointer leads into the frame's own slot, not to the value, so it is of use only while
    // that frame lasts.
    if (ref->kind == PGMEXE_REF_PERSISTENT)
        return const_cast<int32_t*>(&ref->sdbid);
    return ref->address;
}

void* pgmexe_getfuncval(PGM_TASK* task)
{
    PGM_RTNFRAME* frame = pgmexe_frame(task);
    if (frame == nullptr)
        return nullptr;
    // Asking for the address already counts as setting the result, even if nothing is written
    // there afterwards.
    frame->resultSet = 1;
    return frame->result;
}

int pgmexe_argisvar(PGM_TASK* task, int n)
{
    // A persistent argument gives 0 here even when its parameter may be written, because only a
    // memory reference with an address counts.
    const PGM_DATAREF* ref = argument_ref(task, n);
    PGM_SYMBOL* parameter = ref != nullptr ? parameter_at(task, pgmexe_frame(task)->routine, n) : nullptr;
    return parameter != nullptr && parameter->param.mode != PGM_ACCESS_IN && ref->kind == PGMEXE_REF_MEMORY &&
                   ref->address != nullptr
               ? 1
               : 0;
}

// The expression given for the parameter at position n has the argument's own type; a present switch has the
// parameter's.
PGM_SYMBOL* pgmexe_argtype(PGM_TASK* task, int n)
{
    PGM_RTNFRAME* frame = pgmexe_frame(task);
    PGM_SYMBOL* parameter = frame != nullptr && n > 0 ? parameter_at(task, frame->routine, n) : nullptr;
    const PGM_DATAREF* ref = argument_ref(task, n);
    if (parameter == nullptr || ref == nullptr || ref->kind == PGMEXE_REF_ABSENT)
        return nullptr;
    for (PGM_INFCELL* cell = pgmexe_call_arguments(task, pgmexe_entry_at(task, frame->callIndex)); cell != nullptr;
         cell = cell->next) {
        PGM_INFNODE* argument = cell->item;
        if ((argument->kind != PGMINF_REQARG && argument->kind != PGMINF_OPTARG) || argument->word[0].sym != parameter)
            continue;
        PGM_INFNODE* value = argument->word[1].node;
        // An argument without an expression, or with an untyped one, falls back to the parameter's
        // type.
        return value != nullptr && value->word[0].sym != nullptr ? value->word[0].sym : parameter->type;
    }
    return parameter->type;
}

PGM_SYMBOL* pgmexe_arg_param(PGM_TASK* task, int n)
{
    PGM_RTNFRAME* frame = pgmexe_frame(task);
    return frame != nullptr && n > 0 ? parameter_at(task, frame->routine, n) : nullptr;
}

void pgmexe_set_curpar(PGM_TASK* task, int n)
{
    PGM_EXLEVEL* level = task->exeState->innermost;
    if (level == nullptr)
        return;
    // Cleared first, so a position without a parameter, or a call that comes from a system
    // routine, leaves no parameter recorded.
    level->currentParam = level->currentAlt = 0;
    const PGM_RTNFRAME* frame = pgmexe_frame(task);
    if (frame == nullptr || frame->outer == nullptr || frame->outer->system)
        return;
    if (const PGM_SYMBOL* parameter = pgmexe_arg_param(task, n); parameter != nullptr) {
        level->currentParam = parameter->param.parnum;
        level->currentAlt = parameter->param.altnum;
    }
}

PGM_SYMBOL* pgmexe_arg_origin(PGM_TASK* task, int n, int* entire)
{
    *entire = 1;
    // Each round moves one call outwards: if the argument is itself a parameter of the calling
    // routine, the search goes on with that parameter's position there.
    for (const PGM_RTNFRAME* frame = pgmexe_frame(task); frame != nullptr && n > 0; frame = frame->outer) {
        const PGM_SYMBOL* parameter = parameter_at(task, frame->routine, n);
        PGM_INFNODE* value = parameter != nullptr ? argument_value(task, frame, parameter) : nullptr;
        PGM_INFNODE* name = pgminf_find_kind20(task, value);
        if (name == nullptr || name->word[1].sym == nullptr)
            return nullptr;
        // One level that passes only a part of the named data is enough to clear this for the
        // whole chain.
        if (name != value)
            *entire = 0;
        PGM_SYMBOL* data = name->word[1].sym;
        // This range test relies on the order of the symbol kinds in their enumeration.
        if (data->kind >= PGM_SYM_CONST && data->kind <= PGM_SYM_ROPERS)
            return data;
        if ((data->kind != PGM_SYM_REQPAR && data->kind != PGM_SYM_OPTPAR) || frame->outer == nullptr)
            return nullptr;
        // A result of 0 ends the loop, and the caller gets null.
        n = position_of(task, frame->outer->routine, data);
    }
    return nullptr;
}

int pgmexe_argisarray(PGM_TASK* task, int n)
{
    PGM_SYMBOL* type = pgmexe_argtype(task, n);
    return type != nullptr && pgmtyp_is_array(task, type) ? 1 : 0;
}

int pgmexe_argispers(PGM_TASK* task, int n)
{
    const PGM_DATAREF* ref = argument_ref(task, n);
    return ref != nullptr && ref->kind == PGMEXE_REF_PERSISTENT ? 1 : 0;
}

void pgmexe_callinfo(PGM_TASK* task, PGM_CALLINFO* info)
{
    PGM_EXESTATE* state = task->exeState;
    *info = PGM_CALLINFO{};
    info->reason = state->callReason;
    // For other reasons the count keeps its cleared value, as the delay flag below does outside a
    // wait call.
    if (state->callReason == REAL_RECALC_CALL || state->callReason == REAL_RECALL_CALL)
        info->recallCount = state->recallCount;
    info->newMode = state->newMode;
    info->oldMode = state->oldMode;
    info->taskMode = pgmexe_mode_of(task);
    info->anyBackwards = state->innermost != nullptr && pgmexe_any_back(state->innermost) ? 1 : 0;
    info->changed = state->innermost != nullptr ? state->innermost->changed : 0;
    if (state->callReason == REAL_WAIT_CALL)
        info->eventDelayed = state->waitEventDelayed;
}

void pgmexe_set_error(PGM_TASK* task, int32_t errnum, int32_t msgnum)
{
    PGM_EXESTATE* state = task->exeState;
    // Only one error can be pending: a second call replaces the numbers of the first. Both are
    // kept in 16 bits.
    state->errorPending = 1;
    state->pendingErrnum = static_cast<int16_t>(errnum);
    state->pendingMsgnum = static_cast<int16_t>(msgnum);
}

} // namespace vq7
