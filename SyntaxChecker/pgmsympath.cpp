/*
 * Translates between symbols and paths in both directions. pgmsym_path describes a block by a
 * block type and name references for module, routine, record and FOR block, and pgmsym_find_path
 * follows such a path down again, with statuses that tell an unknown name from one of the wrong
 * kind. The finders for routines, modules, records and types build a path and run it through that
 * same search. Components and parameters are found by number instead, by scanning a scope and
 * looking inside groups, the entries that gather symbols of one name.
 */
#include "SyntaxChecker/pgmfail.h"
#include "SyntaxChecker/pgmfile.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmsym.h"

#include <cstdio>
#include <cstring>

namespace vq7 {

namespace {

bool pgmsym_is_routine(const PGM_SYMBOL* symbol)
{
    return symbol->kind == PGM_SYM_FUNC || symbol->kind == PGM_SYM_PROC || symbol->kind == PGM_SYM_TRAP;
}

bool pgmsym_is_param(const PGM_SYMBOL* symbol)
{
    return symbol->kind == PGM_SYM_REQPAR || symbol->kind == PGM_SYM_OPTPAR;
}

bool pgmsym_is_type(const PGM_SYMBOL* symbol)
{
    return symbol->kind == PGM_SYM_ATOMIC || symbol->kind == PGM_SYM_RECORD || symbol->kind == PGM_SYM_ALIAS;
}

// Local symbols of a module whose hiding attribute is set are not found by paths.
bool pgmsym_hidden(const PGM_SYMBOL* module, const PGM_SYMBOL* symbol)
{
    return module->module.attribute[PGM_MOD_HIDING_ATTRIBUTE] != 0 && symbol->local != 0;
}

// Alternative 0 also accepts a parameter whose altnum is 1, so a caller can ask for the first
// parameter at a position without knowing whether it has alternatives. Asked for parnum 2 and
// altnum 0, both (2,0) and (2,1) match, but (2,2) does not.
bool pgmsym_param_matches(const PGM_SYMBOL* symbol, int parnum, int altnum)
{
    return pgmsym_is_param(symbol) && symbol->param.parnum == parnum &&
           (symbol->param.altnum == altnum || (altnum == 0 && symbol->param.altnum == 1));
}

// An alias entry stands for the symbol that its type field points to.
PGM_SYMBOL* pgmsym_entry_symbol(PGM_SYMBOL* entry)
{
    return entry->kind == PGM_SYM_ALIASENTRY ? entry->type : entry;
}

void pgmsym_set_ref(PGM_SYMREF* ref, const char* name, int member)
{
    snprintf(ref->name, sizeof ref->name, "%s", name);
    ref->member = static_cast<int16_t>(member);
}

// Searches the block itself before it goes depth first into the nested FOR blocks. A hit of
// another kind ends the search as well, and pgmsym_find_forblock then turns it down with its own
// status.
PGM_SYMBOL* pgmsym_find_for(PGM_TASK* task, PGM_SYMBOL* block, const PGM_SYMREF* ref)
{
    PGM_SYMBOL* hit = pgmsym_lookup_ref(task, block, ref);
    if (hit != nullptr)
        return hit;
    PGM_SYMITER iterator;
    pgmsym_iter_init(task, block->scope, &iterator);
    while (PGM_SYMBOL* symbol = pgmsym_iter_next(task, &iterator)) {
        if (symbol->kind != PGM_SYM_FOR)
            continue;
        if ((hit = pgmsym_find_for(task, symbol, ref)) != nullptr)
            return hit;
    }
    return nullptr;
}

// The output is written on success only; pgmsym_find_in_module relies on that and sets its pointer
// to null beforehand.
int pgmsym_find_module(PGM_TASK* task, const PGM_SYMREF* ref, PGM_SYMBOL** module)
{
    PGM_SYMBOL* hit = pgmsym_lookup_ref(task, task->taskSymbol, ref);
    if (hit == nullptr)
        return PGM_TELL_UNKMODNAM;
    if (hit->kind == PGM_SYM_GROUP)
        return PGM_TELL_AMBMODNAM;
    if (hit->kind != PGM_SYM_MODULE)
        return PGM_TELL_NOTMODNAM;
    *module = hit;
    return OK;
}

// The flag selects record or routine for the kind test and for the statuses alike. A group has no
// ambiguity status here and counts as the wrong kind.
int pgmsym_find_in_system(PGM_TASK* task, const PGM_SYMREF* ref, bool record, PGM_SYMBOL** symbol)
{
    PGM_SYMBOL* hit = pgmsym_lookup_ref_scope(task, task->systemScope, ref);
    if (hit == nullptr)
        return record ? PGM_TELL_UNKRECNAM : PGM_TELL_UNKRTNNAM;
    if (record ? hit->kind != PGM_SYM_RECORD : !pgmsym_is_routine(hit))
        return record ? PGM_TELL_NOTRECNAM : PGM_TELL_NOTRTNNAM;
    *symbol = hit;
    return OK;
}

int pgmsym_find_modrec(PGM_TASK* task, PGM_SYMBOL* module, const PGM_SYMREF* ref, PGM_SYMBOL** symbol)
{
    PGM_SYMBOL* hit = pgmsym_lookup_ref(task, module, ref);
    // A hidden symbol is answered as unknown, so the caller cannot tell it from a name that does
    // not exist. The test must come before the kind tests, whose statuses would give its presence
    // away.
    if (hit == nullptr || pgmsym_hidden(module, hit))
        return PGM_TELL_UNKRECNAM;
    if (hit->kind == PGM_SYM_GROUP)
        return PGM_TELL_AMBRECNAM;
    if (hit->kind != PGM_SYM_RECORD)
        return PGM_TELL_NOTRECNAM;
    *symbol = hit;
    return OK;
}

int pgmsym_find_modrtn(PGM_TASK* task, PGM_SYMBOL* module, const PGM_SYMREF* ref, PGM_SYMBOL** symbol)
{
    PGM_SYMBOL* hit = pgmsym_lookup_ref(task, module, ref);
    if (hit == nullptr || pgmsym_hidden(module, hit))
        return PGM_TELL_UNKRTNNAM;
    if (hit->kind == PGM_SYM_GROUP)
        return PGM_TELL_AMBRTNNAM;
    if (!pgmsym_is_routine(hit))
        return PGM_TELL_NOTRTNNAM;
    *symbol = hit;
    return OK;
}

int pgmsym_find_forblock(PGM_TASK* task, PGM_SYMBOL* module, PGM_SYMBOL* routine, const PGM_SYMREF* ref,
                         PGM_SYMBOL** symbol)
{
    PGM_SYMBOL* hit = pgmsym_find_for(task, routine, ref);
    // With the hiding attribute set, a FOR block is unknown whether or not it is marked local,
    // unlike a record or routine, which must be local to be hidden.
    if (hit == nullptr || module->module.attribute[PGM_MOD_HIDING_ATTRIBUTE] != 0)
        return PGM_TELL_UNKFORNAM;
    if (hit->kind != PGM_SYM_FOR)
        return PGM_TELL_NOTFORNAM;
    *symbol = hit;
    return OK;
}

int pgmsym_find_in_module(PGM_TASK* task, const PGM_SYMPATH* path, PGM_SYMBOL** symbol)
{
    PGM_SYMBOL* module = nullptr;
    int status = pgmsym_find_module(task, &path->modnam, &module);
    // Doubles as the error exit: after a failure the module is still null, so the caller gets null
    // together with the status. The routine step further down works the same way.
    if (status != OK || path->block == PGM_BLOCK_MOD) {
        *symbol = module;
        return status;
    }
    if (path->block == PGM_BLOCK_MODREC)
        return pgmsym_find_modrec(task, module, &path->recnam, symbol);
    PGM_SYMBOL* routine = nullptr;
    status = pgmsym_find_modrtn(task, module, &path->rtnnam, &routine);
    if (status != OK || path->block == PGM_BLOCK_MODRTN) {
        *symbol = routine;
        return status;
    }
    return pgmsym_find_forblock(task, module, routine, &path->fornam, symbol);
}

int pgmsym_find_type_in(PGM_TASK* task, PGM_SYMBOL* block, const PGM_SYMREF* name, PGM_SYMBOL** symbol)
{
    PGM_SYMBOL* hit = block->kind == PGM_SYM_SYSTEM ? pgmsym_lookup_ref_scope(task, block, name)
                                                    : pgmsym_lookup_ref(task, block, name);
    if (hit == nullptr)
        return PGM_TELL_UNKTYPNAM;
    if (hit->kind == PGM_SYM_GROUP)
        return PGM_TELL_AMBTYPNAM;
    if (!pgmsym_is_type(hit))
        return PGM_TELL_NOTTYPNAM;
    *symbol = hit;
    return OK;
}

} // namespace

// A name that stands alone keeps member 0. If the name leads to a group, the member is the
// symbol's position in the group's chain counted from 1, so the second of two symbols with one
// name gets 2.
void pgmsym_make_ref(PGM_TASK* task, PGM_SYMBOL* scope, PGM_SYMBOL* symbol, PGM_SYMREF* ref)
{
    pgmsym_set_ref(ref, symbol->name, 0);
    PGM_SYMBOL* hit = pgmsym_table_lookup(scope->scope, symbol->name);
    // A system scope can have a counterpart, which is searched when the first table does not hold
    // the name.
    if (hit == nullptr && scope->kind == PGM_SYM_SYSTEM) {
        PGM_SYMBOL* other = pgmsym_other_system(task, scope);
        hit = pgmsym_table_lookup(other != nullptr ? other->scope : nullptr, symbol->name);
    }
    if (hit == nullptr || hit->kind != PGM_SYM_GROUP)
        return;
    int member = 1;
    for (PGM_SYMNODE* node = hit->scope->chain; node != nullptr; node = node->next, ++member) {
        if (pgmsym_entry_symbol(node->symbol) == symbol)
            break;
    }
    ref->member = static_cast<int16_t>(member);
}

// Fills the path from the innermost block outwards; references that do not apply stay zero.
// Records and routines start with the system block types and are switched to the module types at
// the end, once the enclosing block proves to be a module.
void pgmsym_path(PGM_TASK* task, PGM_SYMBOL* block, PGM_SYMPATH* path)
{
    memset(path, 0, sizeof *path);
    PGM_SYMBOL* enclosing = pgmsym_parent(task, block);
    switch (block->kind) {
    case PGM_SYM_RECORD:
        path->block = PGM_BLOCK_SYSREC;
        pgmsym_make_ref(task, enclosing, block, &path->recnam);
        break;
    case PGM_SYM_FUNC:
    case PGM_SYM_PROC:
    case PGM_SYM_TRAP:
        path->block = PGM_BLOCK_SYSRTN;
        pgmsym_make_ref(task, enclosing, block, &path->rtnnam);
        break;
    case PGM_SYM_FOR:
        path->block = PGM_BLOCK_FOR;
        pgmsym_make_ref(task, enclosing, block, &path->fornam);
        // FOR blocks can nest, but the path has room for one FOR reference. The climb therefore
        // passes the outer FOR blocks, and the block around them becomes the routine reference.
        while (enclosing != nullptr && enclosing->kind == PGM_SYM_FOR) {
            block = enclosing;
            enclosing = pgmsym_parent(task, block);
        }
        if (enclosing == nullptr)
            return;
        block = enclosing;
        enclosing = pgmsym_parent(task, block);
        pgmsym_make_ref(task, enclosing, block, &path->rtnnam);
        break;
    case PGM_SYM_MODULE:
        path->block = PGM_BLOCK_MOD;
        pgmsym_make_ref(task, enclosing, block, &path->modnam);
        return;
    case PGM_SYM_TASK:
        path->block = PGM_BLOCK_TSK;
        return;
    default:
        path->block = PGM_BLOCK_SYS;
        return;
    }
    // A FOR path has no separate module type, so it keeps its type and gains just the module
    // reference.
    if (enclosing != nullptr && enclosing->kind == PGM_SYM_MODULE) {
        if (path->block == PGM_BLOCK_SYSREC)
            path->block = PGM_BLOCK_MODREC;
        else if (path->block == PGM_BLOCK_SYSRTN)
            path->block = PGM_BLOCK_MODRTN;
        pgmsym_make_ref(task, pgmsym_parent(task, enclosing), enclosing, &path->modnam);
    }
}

// Clears the output first, so a failed search leaves null there. The system and the task are
// answered straight from the task record, without a lookup.
int pgmsym_find_path(PGM_TASK* task, const PGM_SYMPATH* path, PGM_SYMBOL** symbol)
{
    *symbol = nullptr;
    switch (path->block) {
    case PGM_BLOCK_SYS:
        *symbol = task->systemScope;
        return OK;
    case PGM_BLOCK_SYSREC:
        return pgmsym_find_in_system(task, &path->recnam, true, symbol);
    case PGM_BLOCK_SYSRTN:
        return pgmsym_find_in_system(task, &path->rtnnam, false, symbol);
    case PGM_BLOCK_TSK:
        *symbol = task->taskSymbol;
        return OK;
    case PGM_BLOCK_MOD:
    case PGM_BLOCK_MODREC:
    case PGM_BLOCK_MODRTN:
    case PGM_BLOCK_FOR:
        return pgmsym_find_in_module(task, path, symbol);
    default:
        return pgm_internal_error(task, "pgmsym", __LINE__, "pgm_sym_set/get", "No such block type");
    }
}

// A null module selects the system scope; otherwise the routine is searched in that module.
int pgmsym_find_rtn(PGM_TASK* task, const PGM_SYMREF* module, const PGM_SYMREF* name, PGM_SYMBOL** symbol)
{
    PGM_SYMPATH path{};
    path.block = module != nullptr ? PGM_BLOCK_MODRTN : PGM_BLOCK_SYSRTN;
    if (module != nullptr)
        path.modnam = *module;
    path.rtnnam = *name;
    return pgmsym_find_path(task, &path, symbol);
}

int pgmsym_find_mod(PGM_TASK* task, const PGM_SYMREF* name, PGM_SYMBOL** symbol)
{
    PGM_SYMPATH path{};
    path.block = PGM_BLOCK_MOD;
    path.modnam = *name;
    return pgmsym_find_path(task, &path, symbol);
}

int pgmsym_find_rec(PGM_TASK* task, const PGM_SYMREF* module, const PGM_SYMREF* name, PGM_SYMBOL** symbol)
{
    PGM_SYMPATH path{};
    path.block = module != nullptr ? PGM_BLOCK_MODREC : PGM_BLOCK_SYSREC;
    if (module != nullptr)
        path.modnam = *module;
    path.recnam = *name;
    return pgmsym_find_path(task, &path, symbol);
}

// Resolves the block through a path of its own and looks up the type in it afterwards, so an
// unknown module gives a module status and not a type status. The output is written only when a
// type is found.
int pgmsym_find_type(PGM_TASK* task, const PGM_SYMREF* module, const PGM_SYMREF* name, PGM_SYMBOL** symbol)
{
    PGM_SYMPATH path{};
    path.block = module != nullptr ? PGM_BLOCK_MOD : PGM_BLOCK_SYS;
    if (module != nullptr)
        path.modnam = *module;
    PGM_SYMBOL* block = nullptr;
    const int status = pgmsym_find_path(task, &path, &block);
    if (status != OK)
        return status;
    return pgmsym_find_type_in(task, block, name, symbol);
}

// Follows one alias level, then compares component numbers, so the order in which the iterator
// delivers the symbols does not matter. What is not a record with a scope gives null.
PGM_SYMBOL* pgmsym_component(PGM_TASK* task, PGM_SYMBOL* record, int comnum)
{
    if (record != nullptr && record->kind == PGM_SYM_ALIAS)
        record = record->type;
    if (record == nullptr || record->kind != PGM_SYM_RECORD || record->scope == nullptr)
        return nullptr;
    PGM_SYMITER iterator;
    pgmsym_iter_init(task, record->scope, &iterator);
    while (PGM_SYMBOL* symbol = pgmsym_iter_next(task, &iterator)) {
        // A group is walked member by member from 1 until pgmsym_member returns null; a plain
        // symbol passes through the loop once and leaves by the break below.
        for (int n = 1; PGM_SYMBOL* member = symbol->kind == PGM_SYM_GROUP ? pgmsym_member(task, symbol, n) : symbol;
             ++n) {
            if (member->kind == PGM_SYM_COMP && member->comp.comnum == comnum)
                return member;
            if (symbol->kind != PGM_SYM_GROUP)
                break;
        }
    }
    return nullptr;
}

// Scans like pgmsym_component, but the routine must not be null, since its scope is read at once.
PGM_SYMBOL* pgmsym_find_param(PGM_TASK* task, PGM_SYMBOL* routine, int parnum, int altnum)
{
    PGM_SYMITER iterator;
    pgmsym_iter_init(task, routine->scope, &iterator);
    while (PGM_SYMBOL* symbol = pgmsym_iter_next(task, &iterator)) {
        for (int n = 1; PGM_SYMBOL* member = symbol->kind == PGM_SYM_GROUP ? pgmsym_member(task, symbol, n) : symbol;
             ++n) {
            if (pgmsym_param_matches(member, parnum, altnum))
                return member;
            if (symbol->kind != PGM_SYM_GROUP)
                break;
        }
    }
    return nullptr;
}

// Stops at the first number that is missing, so the components must be numbered from 1 without
// gaps. Each step scans the record again.
int pgmsym_component_count(PGM_TASK* task, PGM_SYMBOL* record)
{
    int count = 0;
    while (pgmsym_component(task, record, count + 1) != nullptr)
        ++count;
    return count;
}

// Alternatives count one by one: a required parameter 1 and a parameter 2 with alternatives 1 and
// 2 give 3. The count ends at the first position without a parameter.
int pgmsym_param_count(PGM_TASK* task, PGM_SYMBOL* routine)
{
    int count = 0;
    for (int parnum = 1; PGM_SYMBOL* first = pgmsym_find_param(task, routine, parnum, 0); ++parnum) {
        ++count;
        // An altnum of 0 means that the position has no alternatives, so there is nothing to look
        // for from 2 upwards.
        if (first->param.altnum == 0)
            continue;
        for (int altnum = 2; pgmsym_find_param(task, routine, parnum, altnum) != nullptr; ++altnum)
            ++count;
    }
    return count;
}

} // namespace vq7
