/*
 * Drives the linking of a task. pgmlnk_task_link runs a fixed table of passes, pgmlnk_pass runs
 * one of them for one or several rounds, one_round walks the modules, and module_pass sends each
 * module to the code for that pass. Later passes build on earlier ones, so types come before data,
 * data before routine heads and heads before bodies. The link state holds the error record and the
 * report flag, and when PGM_TELL_IKTERROR comes back the routine and module levels add their parts
 * to the position on the way out.
 */
#include "SyntaxChecker/pgmlnk.h"

#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmstack.h"
#include "SyntaxChecker/pgmsym.h"
#include "SyntaxChecker/pgmtsb.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/pgmtypchk.h"

#include <cstring>

// The link passes over a task's module list. Each pass walks every module in list order; the data pass of
// declarations runs in rounds because a declaration may name one that is settled only later.

namespace vq7 {

namespace {

constexpr int kMsgRoutineNameTwiceInTask = 42;
constexpr int kMsgModuleNameTwice = 45;
constexpr int kMsgRoutineNameTwiceInModule = 48;

// Error-position parts of the module level.
constexpr int kPartModule = 0;
constexpr int kPartRoutines = 8;
constexpr int kPartBackward = 15;
constexpr int kPartErrorHandler = 16;

// Words of a module node and of a routine node.
constexpr int kModuleData = 2;
constexpr int kModuleRoutines = 3;
constexpr int kRoutineData = 3;
constexpr int kRoutineStatements = 4;
constexpr int kRoutineErrorHandler = 6;
constexpr int kRoutineBackward = 8;

bool is_routine(const PGM_INFNODE* node)
{
    return node != nullptr && node->kind >= PGMINF_FUNRDN && node->kind <= PGMINF_TRPRDN;
}

// Only reports a clash and changes nothing, so quiet mode has no work here.
int module_names(PGM_TASK* task, int quiet, PGM_SYMBOL* taskSymbol, PGM_INFNODE* module)
{
    PGM_SYMBOL* symbol = module->word[0].sym;
    if (quiet || symbol == nullptr || !pgmlnk_held_twice(task, taskSymbol, symbol->name))
        return OK;
    return pgmlnk_name_taken(task, kMsgModuleNameTwice, symbol->name);
}

int routine_names(PGM_TASK* task, PGM_SYMBOL* taskSymbol, PGM_SYMBOL* module, PGM_SYMBOL* routine)
{
    if (pgmlnk_held_twice(task, module, routine->name))
        return pgmlnk_name_taken(task, kMsgRoutineNameTwiceInModule, routine->name);
    // A routine that is not local must be unique in the task's scope as well; a local one is
    // compared within its module alone.
    if (!routine->local && pgmlnk_held_twice(task, taskSymbol, routine->name))
        return pgmlnk_name_taken(task, kMsgRoutineNameTwiceInTask, routine->name);
    return OK;
}

// One visit of a declaration list from the offset of its first datum; *settled stays 1 only when every declaration
// is settled.
int data_list(PGM_TASK* task, int quiet, int pass, PGM_SYMBOL* scope, PGM_INFCELL* list, int round, int* settled,
              int32_t* offset)
{
    for (PGM_INFCELL* cell = list; cell != nullptr; cell = cell->next) {
        int known = 0;
        const int status = pgmtyp_decl_pass(task, quiet, pass, scope, cell->item, offset, round, &known);
        if (status != OK)
            return status;
        // Only ever cleared here, so the caller has to set it to 1 before each round.
        if (!known)
            *settled = 0;
    }
    return OK;
}

// The local data of a routine: reset once, then resolved in rounds until everything is settled; they follow the
// parameter area in the routine's frame.
int routine_data(PGM_TASK* task, int quiet, PGM_INFNODE* routine)
{
    PGM_SYMBOL* scope = routine->word[0].sym;
    PGM_INFCELL* data = routine->word[kRoutineData].list;
    int settled = 1;
    int32_t offset = scope->routine.argumentBytes;
    int status = data_list(task, quiet, PGMTYP_PASS_RESET, scope, data, 1, &settled, &offset);
    for (int round = 1; status == OK && round <= PGMTYP_LAST_ROUND; ++round) {
        settled = 1;
        // A round goes over the whole list again, so the offset returns to the end of the
        // parameter area; otherwise round 2 would start where round 1 ended.
        offset = scope->routine.argumentBytes;
        status = data_list(task, quiet, PGMTYP_PASS_RESOLVE, scope, data, round, &settled, &offset);
        if (status == OK && settled) {
            // With unknown parameters argumentBytes is 0 and the offset covers the local data
            // alone, so the size is given as 0 instead.
            scope->size = scope->routine.parametersKnown ? offset : 0;
            return OK;
        }
    }
    // Declarations still unsettled after the last round give ERROR, without a position, as only
    // PGM_TELL_IKTERROR adds one.
    return status != OK ? status : ERROR;
}

int routine_head(PGM_TASK* task, int quiet, PGM_SYMBOL* taskSymbol, PGM_SYMBOL* module, PGM_INFNODE* node)
{
    PGM_SYMBOL* routine = node->word[0].sym;
    // Reset first, so a head that fails below does not keep marks from an earlier link.
    routine->linked = 0;
    routine->routine.parametersKnown = 0;
    // quiet is a copy, so a generated name silences this routine and not the ones after it.
    quiet = quiet || pgmsym_is_generated(task, routine->name);
    if (!quiet) {
        const int status = routine_names(task, taskSymbol, module, routine);
        if (status != OK)
            return status;
    }
    // Has to come before routine_data, which reads the argumentBytes and parametersKnown written
    // here.
    const int status = pgmlnk_routine_header(task, quiet, module, node);
    if (status != OK)
        return status;
    return routine_data(task, quiet, node);
}

int routine_heads(PGM_TASK* task, int quiet, PGM_SYMBOL* taskSymbol, PGM_INFNODE* module)
{
    for (PGM_INFCELL* cell = module->word[kModuleRoutines].list; cell != nullptr; cell = cell->next) {
        if (!is_routine(cell->item))
            continue;
        const int status = routine_head(task, quiet, taskSymbol, module->word[0].sym, cell->item);
        if (status == PGM_TELL_IKTERROR)
            pgmlnk_add_position(task, kPartRoutines, cell->item);
        if (status != OK)
            return status;
    }
    return OK;
}

int routine_body(PGM_TASK* task, int quiet, int strict, PGM_INFNODE* node)
{
    PGM_SYMBOL* routine = node->word[0].sym;
    quiet = quiet || pgmsym_is_generated(task, routine->name);
    PGM_INFCELL* statements = node->word[kRoutineStatements].list;
    PGM_INFCELL* backward = node->word[kRoutineBackward].list;
    PGM_INFCELL* handler = node->word[kRoutineErrorHandler].list;
    // The goto sweeps come last, when the statements, the backward part and the error handler have
    // all been through their own sweep, so labels further down have already been met.
    const struct {
        int pass;
        PGM_INFCELL* list;
        int part;
    } sweeps[] = {
        {PGMTYP_PASS_BODY, statements, PGM_CHD_STATEMENTS}, {PGMTYP_PASS_BODY, backward, kPartBackward},
        {PGMTYP_PASS_ERROR, handler, kPartErrorHandler},    {PGMTYP_PASS_GOTO, statements, PGM_CHD_STATEMENTS},
        {PGMTYP_PASS_GOTO, backward, kPartBackward},        {PGMTYP_PASS_GOTO, handler, kPartErrorHandler},
    };
    // Once for each routine: the six sweeps share the labels, and those of the routine before must
    // not carry over.
    pgmlnk_label_clear(task);
    for (const auto& sweep : sweeps) {
        const int status = pgmtyp_stmt_list(task, quiet, sweep.pass, routine, strict, routine, sweep.list, sweep.part);
        if (status != OK)
            return status;
    }
    return OK;
}

int routine_bodies(PGM_TASK* task, int quiet, int strict, PGM_INFNODE* module)
{
    for (PGM_INFCELL* cell = module->word[kModuleRoutines].list; cell != nullptr; cell = cell->next) {
        if (!is_routine(cell->item))
            continue;
        const int status = routine_body(task, quiet, strict, cell->item);
        if (status == PGM_TELL_IKTERROR)
            pgmlnk_add_position(task, kPartRoutines, cell->item);
        if (status != OK)
            return status;
    }
    return OK;
}

int module_pass(PGM_TASK* task, int quiet, int pass, PGM_SYMBOL* taskSymbol, int strict, PGM_INFNODE* module,
                int round, int* settled)
{
    switch (pass) {
    case PGMLNK_PASS_MODULE_NAMES:
        return module_names(task, quiet, taskSymbol, module);
    case PGMLNK_PASS_TYPES_RESET:
    case PGMLNK_PASS_TYPES:
        return pgmlnk_types(task, quiet, pass, taskSymbol, module, round, settled);
    // The link pass number goes on to pgmtyp_decl_pass as it is, while routine_data calls it with
    // PGMTYP numbers, so both sets have to be understood there.
    case PGMLNK_PASS_DATA_RESET:
    case PGMLNK_PASS_DATA: {
        int32_t offset = 0;
        return data_list(task, quiet, pass, module->word[0].sym, module->word[kModuleData].list, round, settled,
                         &offset);
    }
    case PGMLNK_PASS_ROUTINE_HEADS:
        return routine_heads(task, quiet, taskSymbol, module);
    case PGMLNK_PASS_BODIES:
        return routine_bodies(task, quiet, strict, module);
    default:
        return ERROR;
    }
}

int one_round(PGM_TASK* task, int quiet, int pass, PGM_SYMBOL* taskSymbol, int strict, PGM_INFCELL* modules,
              int round, int* settled)
{
    for (PGM_INFCELL* cell = modules; cell != nullptr; cell = cell->next) {
        PGM_INFNODE* module = cell->item;
        if (module == nullptr || module->kind != PGMINF_MOD)
            return ERROR;
        // settled is shared by all modules: one unsettled declaration anywhere brings another
        // round over the whole list.
        const int status = module_pass(task, quiet, pass, taskSymbol, strict, module, round, settled);
        if (status == PGM_TELL_IKTERROR)
            pgmlnk_add_position(task, kPartModule, module);
        if (status != OK)
            return status;
    }
    return OK;
}

bool runs_in_rounds(int pass)
{
    return pass == PGMLNK_PASS_TYPES || pass == PGMLNK_PASS_DATA;
}

void begin(PGM_TASK* task, PGM_ERROR* error)
{
    task->linkState->report = 1;
    task->linkState->error = error;
    if (error != nullptr)
        memset(error, 0, sizeof *error);
}

int quiet_rerun(PGM_TASK* task, PGM_INFCELL* modules, int first, int last)
{
    // The status is ignored, so a pass that fails does not keep the next from running. After a
    // failure in the data pass this runs the data reset and then the data pass again.
    for (int pass = first; pass <= last; ++pass)
        pgmlnk_pass(task, 1, pass, task->taskSymbol, 0, modules);
    return OK;
}

} // namespace

PGM_INFCELL* pgmlnk_task_modules(PGM_TASK* task)
{
    const PGM_INFNODE* taskNode = pgm_task_record(task)->taskNode;
    return taskNode != nullptr ? taskNode->word[1].list : nullptr;
}

bool pgmlnk_reports(PGM_TASK* task)
{
    return task->linkState != nullptr && task->linkState->report;
}

void pgmlnk_add_position(PGM_TASK* task, int part, void* object)
{
    if (pgmlnk_reports(task))
        pgm_objlist_add(task, part, object);
}

bool pgmlnk_held_twice(PGM_TASK* task, PGM_SYMBOL* scope, const char* name)
{
    PGM_SYMBOL* found = pgmsym_lookup_scope(task, scope, name);
    if (found != nullptr && found->kind == PGM_SYM_GROUP)
        return true;
    if (scope->kind != PGM_SYM_SYSTEM)
        return false;
    // In a system scope one hit in the other system's table is enough, even if the name stands
    // only once in this one.
    PGM_SYMBOL* other = pgmsym_other_system(task, scope);
    return other != nullptr && other != scope && pgmsym_table_lookup(other->scope, name) != nullptr;
}

int pgmlnk_name_taken(PGM_TASK* task, int number, const char* name)
{
    PGM_MSG message{};
    pgm_msg_make(task, &message, number, 1, PGM_PARTYPE_STRING, name);
    pgmtyp_report(task, &message, PGM_CHD_NAME, nullptr);
    return PGM_TELL_IKTERROR;
}

int pgmlnk_message(PGM_TASK* task, int number, int part, void* object)
{
    PGM_MSG message{};
    pgm_msg_make(task, &message, number, 0);
    pgmtyp_report(task, &message, part, object);
    return PGM_TELL_IKTERROR;
}

const char* pgmlnk_type_name(PGM_TASK* task, PGM_SYMBOL* type)
{
    PGM_SYMBOL* element = pgmtyp_elem_type(task, type);
    return element != nullptr ? element->name : "";
}

void pgmlnk_take_type(PGM_TASK* task, PGM_SYMBOL** slot, PGM_SYMBOL* type)
{
    if (*slot == type)
        return;
    // The new type is held before the old one is released; released first, an old type holding the
    // last reference to the new one could take it along.
    pgmsym_ref(task, type);
    pgmsym_release(task, slot);
    *slot = type;
}

int pgmlnk_pass(PGM_TASK* task, int quiet, int pass, PGM_SYMBOL* taskSymbol, int strict, PGM_INFCELL* modules)
{
    if (pass < PGMLNK_PASS_MODULE_NAMES || pass > PGMLNK_PASS_BODIES || pass == PGMLNK_PASS_UNUSED)
        return ERROR;
    if (!runs_in_rounds(pass)) {
        int settled = 1;
        return one_round(task, quiet, pass, taskSymbol, strict, modules, 1, &settled);
    }
    if (modules == nullptr)
        return OK;
    for (int round = 1; round <= PGMLNK_ROUNDS; ++round) {
        // Set anew for each round. If A names B and B stands later, round 1 can settle B but
        // leaves A open with settled 0; round 2 then settles A and the pass ends.
        int settled = 1;
        const int status = one_round(task, quiet, pass, taskSymbol, strict, modules, round, &settled);
        if (status != OK)
            return status;
        if (settled)
            return OK;
    }
    return ERROR;
}

int pgmlnk_task_link(PGM_TASK* task, int strict, PGM_ERROR* error)
{
    // A task already linked or initialised returns before begin, so the error record is left as it
    // was.
    if ((pgm_task_state_get(task) & (PGM_TASK_LINKED | PGM_TASK_INITED)) != 0)
        return OK;
    begin(task, error);
    PGM_INFCELL* modules = pgmlnk_task_modules(task);
    PGM_SYMBOL* taskSymbol = task->taskSymbol;
    // A failure of a settling pass re-runs it quietly so that everything is left either settled or marked unsettled.
    const struct {
        int pass;
        // 0 stands for no re-run; otherwise the quiet run covers the passes from this one to the
        // failed one.
        int rerunFrom;
    } steps[] = {
        {PGMLNK_PASS_MODULE_NAMES, 0},
        {PGMLNK_PASS_TYPES_RESET, 0},
        {PGMLNK_PASS_TYPES, PGMLNK_PASS_TYPES_RESET},
        {PGMLNK_PASS_DATA_RESET, 0},
        {PGMLNK_PASS_DATA, PGMLNK_PASS_DATA_RESET},
        {PGMLNK_PASS_ROUTINE_HEADS, PGMLNK_PASS_ROUTINE_HEADS},
        {PGMLNK_PASS_BODIES, 0},
    };
    for (const auto& step : steps) {
        const int status = pgmlnk_pass(task, 0, step.pass, taskSymbol, strict, modules);
        if (status == OK)
            continue;
        // The caller still gets the status of the first failure, not that of the re-run.
        if (step.rerunFrom != 0)
            quiet_rerun(task, modules, step.rerunFrom, step.pass);
        return status;
    }
    // Set only after all steps succeeded, so a failed link is tried in full again at the next
    // call.
    pgm_task_state_set(task, PGM_TASK_LINKED);
    return OK;
}

int pgmlnk_task_relink(PGM_TASK* task, int full)
{
    PGM_INFCELL* modules = pgmlnk_task_modules(task);
    // Without full the loop does not run at all and only the data pass is repeated.
    for (int pass = PGMLNK_PASS_MODULE_NAMES; full && pass <= PGMLNK_PASS_BODIES; ++pass) {
        if (pass != PGMLNK_PASS_UNUSED)
            pgmlnk_pass(task, 1, pass, task->taskSymbol, 0, modules);
    }
    // Statuses are dropped and the linked state is not touched; what could not be settled shows in
    // the marks on the symbols.
    pgmlnk_data_pass(task, 1, modules);
    return OK;
}

} // namespace vq7
