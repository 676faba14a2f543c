/*
 * Scans a task's execution stack for entries tied to a given statement, routine or module. The
 * levels share one stack array and are linked from the innermost outwards, each owning the slice
 * just above its outer level's top. The statement queries go by level, while the routine and
 * module queries take the stack as one run and then look at the slots, whose traps can refer to a
 * routine that has no stack entry. The task's exeState must be set before any query.
 */
#include "SyntaxChecker/pgmexe.h"

#include "SyntaxChecker/pgmsym.h"
#include "SyntaxChecker/pgmsyminst.h"

// Whether the execution state still runs or refers to a program object, so that editing and module erase can
// refuse to change what a stopped program would come back to.

namespace vq7 {

namespace {

// Procedure-call entry states in which the call is under way: arguments evaluated, routine bound or running.
constexpr int32_t kCallUnderWay[] = {1, 3, 5};

// Words of the nodes whose targets are data: assignment and CONNECT.
constexpr int kUseAssignTarget = 0;
constexpr int kUseConnectTarget = 0;
constexpr int kUseArgParameter = 0;
constexpr int kUseArgValue = 1;

PGM_EXESTATE* use_state_of(PGM_TASK* task)
{
    return task->exeState;
}

// A level begins one past its outer level's top, so an outer top of 6 gives 7, and the outermost
// level begins at 0. A level whose top lies below this bottom is empty, and loops over it run zero
// times.
int32_t bottom_of(const PGM_EXLEVEL* level)
{
    return level->outer != nullptr ? level->outer->top + 1 : 0;
}

bool is_statement_entry(const PGM_EXENTRY& entry)
{
    return entry.kind == PGMEXE_STATEMENT || entry.kind == PGMEXE_PROCCALL;
}

bool call_under_way(const PGM_EXENTRY& entry)
{
    for (int32_t state : kCallUnderWay) {
        if (entry.state == state)
            return true;
    }
    return false;
}

// The range test relies on the kinds from PGM_SYM_FUNC to PGM_SYM_TRAP being numbered with no
// other kind between them.
bool is_routine_symbol(const PGM_SYMBOL* symbol)
{
    return symbol != nullptr && symbol->kind >= PGM_SYM_FUNC && symbol->kind <= PGM_SYM_TRAP;
}

// The walk begins at the parent, so a module does not count as inside itself, while nesting at any
// depth does. A null symbol gives false, which lets callers pass on a lookup that found nothing.
bool in_module(const PGM_SYMBOL* symbol, const PGM_SYMBOL* module)
{
    for (const PGM_SYMBOL* parent = symbol != nullptr ? symbol->parent : nullptr; parent != nullptr;
         parent = parent->parent) {
        if (parent == module)
            return true;
    }
    return false;
}

PGM_SYMBOL* data_named(PGM_TASK* task, PGM_INFNODE* expression)
{
    PGM_INFNODE* name = expression != nullptr ? pgminf_find_kind20(task, expression) : nullptr;
    return name != nullptr ? name->word[1].sym : nullptr;
}

// The target of an assignment or CONNECT that has started.
PGM_SYMBOL* target_in_progress(PGM_TASK* task, const PGM_EXENTRY& entry)
{
    // In state 0 the statement has not started, so its target does not yet tie down the module.
    if (entry.kind != PGMEXE_STATEMENT || entry.state == 0 || entry.object == nullptr)
        return nullptr;
    if (entry.object->kind == PGMINF_ASSSMT)
        return data_named(task, entry.object->word[kUseAssignTarget].node);
    if (entry.object->kind == PGMINF_CNTSMT)
        return data_named(task, entry.object->word[kUseConnectTarget].node);
    return nullptr;
}

// Arguments that pass a data object of the module by reference.
bool argument_in_module(PGM_TASK* task, const PGM_EXENTRY& entry, const PGM_SYMBOL* module)
{
    for (PGM_INFCELL* cell = pgmexe_call_arguments(task, &entry); cell != nullptr; cell = cell->next) {
        PGM_INFNODE* argument = cell->item;
        if (argument == nullptr || (argument->kind != PGMINF_REQARG && argument->kind != PGMINF_OPTARG))
            continue;
        const PGM_SYMBOL* parameter = argument->word[kUseArgParameter].sym;
        // Parameters with IN access are passed over, so an object of the module given to one does
        // not count as a use.
        if (parameter != nullptr && parameter->param.mode != PGM_ACCESS_IN &&
            in_module(data_named(task, argument->word[kUseArgValue].node), module))
            return true;
    }
    return false;
}

bool entry_in_module(PGM_TASK* task, const PGM_EXENTRY& entry, const PGM_SYMBOL* module)
{
    if (in_module(target_in_progress(task, entry), module))
        return true;
    if (!pgmexe_is_call_entry(&entry))
        return false;
    const PGM_SYMBOL* routine = pgmexe_called_routine(&entry);
    // A call to a routine outside the module still counts when one of the module's data objects is
    // among its arguments.
    return (is_routine_symbol(routine) && in_module(routine, module)) || argument_in_module(task, entry, module);
}

} // namespace

// Looks at the innermost level only. A plain statement counts in any non-zero state, a procedure
// call only in states 1, 3 and 5, so a call entry in state 2 is not reported.
int pgmexe_obj_on_level(PGM_TASK* task, const PGM_INFNODE* statement)
{
    const PGM_EXLEVEL* level = use_state_of(task)->innermost;
    for (int32_t index = level != nullptr ? bottom_of(level) : 0; level != nullptr && index <= level->top; ++index) {
        const PGM_EXENTRY& entry = use_state_of(task)->stack[index];
        if (entry.object != statement)
            continue;
        if ((entry.kind == PGMEXE_STATEMENT && entry.state != 0) ||
            (entry.kind == PGMEXE_PROCCALL && call_under_way(entry)))
            return 1;
    }
    return 0;
}

// An entry in state 0 counts on an outer level but not on the innermost: alone on an outer level
// it gives 1 with *innermost 0, alone on the innermost it gives 0 for both. Unlike in
// pgmexe_obj_on_level, a procedure call on the innermost level counts in any non-zero state.
int pgmexe_level_uses(PGM_TASK* task, const PGM_INFNODE* object, int* innermost)
{
    *innermost = 0;
    int used = 0;
    for (const PGM_EXLEVEL* level = use_state_of(task)->innermost; level != nullptr; level = level->outer) {
        const bool isInnermost = level == use_state_of(task)->innermost;
        for (int32_t index = bottom_of(level); index <= level->top; ++index) {
            const PGM_EXENTRY& entry = use_state_of(task)->stack[index];
            if (entry.object != object || !is_statement_entry(entry) || (isInnermost && entry.state == 0))
                continue;
            used = 1;
            if (isInnermost)
                *innermost = 1;
        }
    }
    return used;
}

int pgmexe_obj_in_use(PGM_TASK* task, const PGM_INFNODE* routine)
{
    const PGM_EXESTATE* state = use_state_of(task);
    // Levels lie back to back, so indices 0 to the innermost top cover them all; without a level,
    // -1 keeps the loop from running.
    const int32_t top = state->innermost != nullptr ? state->innermost->top : -1;
    for (int32_t index = 0; index <= top; ++index) {
        const PGM_EXENTRY& entry = state->stack[index];
        if (!pgmexe_is_call_entry(&entry))
            continue;
        const PGM_SYMBOL* called = pgmexe_called_routine(&entry);
        if (called != nullptr && called->node == routine)
            return 1;
    }
    for (const PGM_INTSLOT& slot : state->slots) {
        if (slot.allocated && slot.trap != nullptr && slot.trap->node == routine)
            return 1;
    }
    return 0;
}

int pgmexe_mod_in_use(PGM_TASK* task, const PGM_SYMBOL* module)
{
    const PGM_EXESTATE* state = use_state_of(task);
    const int32_t top = state->innermost != nullptr ? state->innermost->top : -1;
    for (int32_t index = 0; index <= top; ++index) {
        if (entry_in_module(task, state->stack[index], module))
            return 1;
    }
    for (const PGM_INTSLOT& slot : state->slots) {
        if (slot.allocated && (in_module(slot.trap, module) || in_module(slot.variable, module)))
            return 1;
    }
    return 0;
}

} // namespace vq7
