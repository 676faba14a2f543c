/*
 * Evaluates the initial values of variables, module by module: first the module's own data, then
 * the data of its routines. Module data are written straight into the variable's storage, routine
 * data into a scratch block that is thrown away, and hasValue records whether it worked. The first
 * failure that is not passed over ends the pass, and an evaluation error gathers its position
 * level by level on the way out. Types have to be linked before, since unlinked variables are
 * skipped.
 */
#include "SyntaxChecker/pgmlnk.h"

#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmstack.h"
#include "SyntaxChecker/pgmsym.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/pgmtypchk.h"

#include <algorithm>
#include <cstring>

// The data pass: every variable of a linked task gets its initial value (module data) or is proved to have one
// that can be evaluated (routine data, which takes its value at each call). Also the link of system modules, which
// are linked one by one as they are installed.

namespace vq7 {

namespace {

// Error-position parts of the data pass.
constexpr int kPartModule = 0;
constexpr int kPartData = 7;
constexpr int kPartRoutines = 8;

// Words of a module node and of a routine node.
constexpr int kModuleData = 2;
constexpr int kModuleRoutines = 3;
constexpr int kRoutineData = 3;
constexpr int kDeclarationValue = 3;

// Relies on the routine kinds lying next to each other in the enumeration.
bool is_routine(const PGM_INFNODE* node)
{
    return node->kind >= PGMINF_FUNRDN && node->kind <= PGMINF_TRPRDN;
}

bool running(PGM_TASK* task)
{
    return (pgm_state_get(task) & (PGM_STATE_EXEC | PGM_STATE_STOPPED)) != 0;
}

// A failure that quiet mode passes over: reported outside it.
int evaluation_failed(PGM_TASK* task, int quiet, const PGM_MSG* message)
{
    if (quiet)
        return OK;
    pgmtyp_report(task, message, PGM_CHD_VALUE, nullptr);
    return PGM_TELL_IKTERROR;
}

// A routine's variable takes its value at each call: here it is only evaluated once, into a scratch block.
int evaluate_local(PGM_TASK* task, int quiet, PGM_SYMBOL* datum, PGM_INFNODE* value, bool* done)
{
    // At least one byte, so a type of size 0 still gets a block. The same size has to go back to
    // pgm_heap_free.
    const int32_t size = std::max({datum->type->size, datum->type->storedSize, int32_t{1}});
    void* scratch = pgm_heap_alloc(task, static_cast<uint32_t>(size));
    if (scratch == nullptr)
        return quiet ? OK : PGM_TELL_MEMFULL;
    memset(scratch, 0, static_cast<size_t>(size));
    iktval_init_typed(task, datum->type, PGM_FORM_VALUE, scratch);
    PGM_MSG message{};
    const int status = pgmexe_eval(task, value, scratch, &message);
    pgm_heap_free(task, scratch, static_cast<uint32_t>(size));
    if (status != OK)
        return evaluation_failed(task, quiet, &message);
    *done = true;
    return OK;
}

int evaluate_value(PGM_TASK* task, int quiet, PGM_SYMBOL* owner, PGM_SYMBOL* datum, PGM_INFNODE** value, bool* done)
{
    // In quiet mode the expression may not have passed its type check, so it is checked here
    // before it is evaluated; a placeholder, a failed check or an unsettled value gives OK with
    // done still false.
    if (quiet) {
        if ((*value)->kind == PGMINF_PHR)
            return OK;
        PGM_MSG message{};
        int known = 0;
        const int status =
            pgmtyp_check_typed(task, 1, owner, datum->type, 0, value, 1, 1, nullptr, &known, &message);
        if (status != OK || !known)
            return OK;
    }
    if (datum->data.frame)
        return evaluate_local(task, quiet, datum, *value, done);
    PGM_MSG message{};
    if (pgmexe_eval(task, *value, datum->data.value, &message) != OK)
        return evaluation_failed(task, quiet, &message);
    *done = true;
    return OK;
}

int initialise_variable(PGM_TASK* task, int quiet, PGM_SYMBOL* owner, PGM_INFNODE* declaration)
{
    PGM_SYMBOL* datum = declaration->word[0].sym;
    // An edit of a running task adds variables; those it already had keep their values.
    if (running(task) && datum->data.hasValue)
        return OK;
    // Cleared before the early returns below, so a variable that is skipped or fails is marked as
    // having no value.
    datum->data.hasValue = 0;
    if (pgmsym_is_generated(task, datum->name))
        quiet = 1;
    if (!datum->linked)
        return OK;
    PGM_INFNODE** value = &declaration->word[kDeclarationValue].node;
    bool done = false;
    if (*value != nullptr) {
        const int status = evaluate_value(task, quiet, owner, datum, value, &done);
        // OK without done ends here as well, leaving hasValue at 0 while the list goes on.
        if (status != OK || !done)
            return status;
    } else if (!datum->data.frame && datum->data.value != nullptr) {
        // Without an expression, module data are zeroed over their full size and then set up by
        // their type. A routine's variable skips this and still counts as having a value.
        memset(datum->data.value, 0, static_cast<size_t>(datum->data.valueSize));
        iktval_init_typed(task, datum->type, PGM_FORM_VALUE, datum->data.value);
    }
    datum->data.hasValue = 1;
    return OK;
}

int data_list(PGM_TASK* task, int quiet, PGM_SYMBOL* owner, PGM_INFCELL* list)
{
    for (PGM_INFCELL* cell = list; cell != nullptr; cell = cell->next) {
        PGM_INFNODE* declaration = cell->item;
        int status = OK;
        // The continue cases go straight to the next cell; of the declarations only PGMINF_VARDDN
        // is evaluated here, and an unexpected kind ends the list with ERROR.
        switch (declaration->kind) {
        case PGMINF_CONDDN:
        case PGMINF_PERDDN:
        case PGMINF_COM:
        case PGMINF_PHR:
            continue;
        case PGMINF_VARDDN:
            status = initialise_variable(task, quiet, owner, declaration);
            break;
        default:
            return ERROR;
        }
        if (status == PGM_TELL_IKTERROR)
            pgmlnk_add_position(task, kPartData, declaration);
        if (status != OK)
            return status;
    }
    return OK;
}

int module_data(PGM_TASK* task, int quiet, PGM_INFNODE* module)
{
    int status = data_list(task, quiet, module->word[0].sym, module->word[kModuleData].list);
    // A failure in the module's data keeps the loop from starting, and one in a routine stops it
    // before the next routine.
    for (PGM_INFCELL* cell = module->word[kModuleRoutines].list; status == OK && cell != nullptr; cell = cell->next) {
        PGM_INFNODE* routine = cell->item;
        if (!is_routine(routine))
            continue;
        status = data_list(task, quiet, routine->word[0].sym, routine->word[kRoutineData].list);
        if (status == PGM_TELL_IKTERROR)
            pgmlnk_add_position(task, kPartRoutines, routine);
    }
    return status;
}

void begin(PGM_TASK* task, int report, PGM_ERROR* error)
{
    // With report 0 pgmlnk_add_position collects nothing; pgmlnk_sysmod_link runs that way,
    // pgmlnk_task_init with 1.
    task->linkState->report = report;
    task->linkState->error = error;
    if (error != nullptr)
        memset(error, 0, sizeof *error);
}

// Passes 1 to 6 and 8, then the data pass, over one module of a system scope.
int link_system_module(PGM_TASK* task, PGM_SYMBOL* scope, PGM_SYMBOL* module)
{
    auto* node = static_cast<PGM_INFNODE*>(module->node);
    if (node == nullptr || node->kind != PGMINF_MOD)
        return ERROR;
    // A list of one cell on the stack lets the passes treat the module as a whole module list.
    PGM_INFCELL only{nullptr, node};
    for (int pass = PGMLNK_PASS_MODULE_NAMES; pass <= PGMLNK_PASS_BODIES; ++pass) {
        if (pass == PGMLNK_PASS_UNUSED)
            continue;
        const int status = pgmlnk_pass(task, 0, pass, scope, 1, &only);
        if (status != OK)
            return status;
    }
    return pgmlnk_data_pass(task, 0, &only);
}

} // namespace

int pgmlnk_data_pass(PGM_TASK* task, int quiet, PGM_INFCELL* modules)
{
    for (PGM_INFCELL* cell = modules; cell != nullptr; cell = cell->next) {
        PGM_INFNODE* module = cell->item;
        if (module == nullptr || module->kind != PGMINF_MOD)
            return ERROR;
        const int status = module_data(task, quiet, module);
        if (status == PGM_TELL_IKTERROR)
            pgmlnk_add_position(task, kPartModule, module);
        if (status != OK)
            return status;
    }
    return OK;
}

int pgmlnk_task_init(PGM_TASK* task, PGM_ERROR* error)
{
    begin(task, 1, error);
    const int status = pgmlnk_data_pass(task, 0, pgmlnk_task_modules(task));
    if (status != OK)
        return status;
    // Set only when all modules went through; pgmlnk_task_link does nothing while this state is
    // on.
    pgm_task_state_set(task, PGM_TASK_INITED);
    return OK;
}

int pgmlnk_sysmod_link(PGM_TASK* task, PGM_SYMBOL* scope, PGM_ERROR* error)
{
    begin(task, 0, error);
    PGM_SYMITER iterator;
    pgmsym_iter_init(task, scope->scope, &iterator);
    while (PGM_SYMBOL* symbol = pgmsym_iter_next(task, &iterator)) {
        // A group is walked member by member from 1 until pgmsym_member gives null; any other
        // symbol is its own single member, and the break below ends its loop after one turn.
        for (int n = 1; PGM_SYMBOL* member = symbol->kind == PGM_SYM_GROUP ? pgmsym_member(task, symbol, n) : symbol;
             ++n) {
            if (member->kind == PGM_SYM_MODULE && member->module.changed) {
                const int status = link_system_module(task, scope, member);
                if (status != OK)
                    return status;
            }
            if (symbol->kind != PGM_SYM_GROUP)
                break;
        }
    }
    return OK;
}

int pgmlnk_data_decl(PGM_TASK* task, int quiet, PGM_SYMBOL* owner, PGM_INFNODE* declaration)
{
    // Takes one declaration through the same path as a full list. begin is not called, so the link
    // state already in place decides whether positions are collected.
    PGM_INFCELL single {nullptr, declaration};
    return data_list(task, quiet, owner, &single);
}

} // namespace vq7
