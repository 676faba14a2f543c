#include "SyntaxChecker/pgmlnk.h"

#include "SyntaxChecker/pgmcursor.h"
#include "SyntaxChecker/pgmobj.h"
#include "SyntaxChecker/pgmobjcls.h"
#include "SyntaxChecker/pgmsym.h"
#include "SyntaxChecker/pgmtypchk.h"

// Re-binding after an object edit binds again only what the edit touched, quietly, because the rest of the task
// (its settled data, the values of its variables) must stay as it is; where an edit may change what other
// declarations or routines see, the task is relinked in full.

namespace vq7 {

namespace {

bool is_routine_class(int32_t objectClass)
{
    return objectClass >= PGM_OBJ_FUNRDN && objectClass <= PGM_OBJ_TRPRDN;
}

bool is_data_class(int32_t objectClass)
{
    return objectClass >= PGM_OBJ_CONDDN && objectClass <= PGM_OBJ_PERDDN;
}

bool is_statement_class(int32_t objectClass)
{
    return (objectClass >= PGM_OBJ_LABSMT && objectClass <= PGM_OBJ_TSTSMT) || objectClass == PGM_OBJ_PRCSMT ||
           objectClass == PGM_OBJ_PRESMT;
}

// Label, assignment, GOTO, RETURN, RAISE, RETRY, TRYNEXT, CONNECT, EXIT and procedure call.
bool is_simple_class(int32_t objectClass)
{
    return (objectClass >= PGM_OBJ_LABSMT && objectClass <= PGM_OBJ_ASSSMT) || objectClass == PGM_OBJ_PRCSMT;
}

bool is_data_kind(int32_t kind)
{
    return kind >= PGMINF_CONDDN && kind <= PGMINF_PERDDN;
}

bool is_statement_list(int32_t holderClass, int32_t child)
{
    if (is_routine_class(holderClass))
        return child == PGM_CHD_SMTS || child == PGM_CHD_BSMTS || child == PGM_CHD_ESMTS;
    switch (holderClass) {
    case PGM_OBJ_ITESMT:
        return child == PGM_CHD_TSMTS || child == PGM_CHD_ESMTS;
    case PGM_OBJ_FORSMT:
    case PGM_OBJ_WHLSMT:
    case PGM_OBJ_EITSMP:
    case PGM_OBJ_CSESMP:
    case PGM_OBJ_TSTSMT:
        return child == PGM_CHD_SMTS;
    default:
        return false;
    }
}

bool holds_data_list(int32_t holderClass, int32_t child)
{
    return child == PGM_CHD_DDNS && (holderClass == PGM_OBJ_MOD || is_routine_class(holderClass));
}

bool inside_of_statement(int32_t holderClass)
{
    return holderClass == PGM_OBJ_EITSMP || holderClass == PGM_OBJ_CSESMP || holderClass == PGM_OBJ_REQARG ||
           holderClass == PGM_OBJ_OPTARG;
}

void full_relink(PGM_TASK* task)
{
    pgmlnk_task_relink(task, 1);
}

// The routine the cursor lies in and the statement sub-pass its statements are checked in (the error handler's
// own); none outside routines.
PGM_SYMBOL* cursor_routine(PGM_TASK* task, int* pass)
{
    PGM_POSITION position {};
    pgmpos_find(task, &position);
    *pass = position.code == 3 ? PGMTYP_PASS_ERROR : PGMTYP_PASS_BODY;
    const PGM_INFNODE* owner = position.owner;
    if (owner == nullptr || owner->kind < PGMINF_FUNRDN || owner->kind > PGMINF_TRPRDN)
        return nullptr;
    return owner->word[0].sym;
}

PGM_INFCELL* list_of_level(const PGM_CURSORNODE* level)
{
    return level->listHead != nullptr && level->slot != nullptr ? level->slot->list : nullptr;
}

void recheck_statement(PGM_TASK* task, const PGM_CURSORNODE* level)
{
    int pass = PGMTYP_PASS_BODY;
    PGM_SYMBOL* routine = cursor_routine(task, &pass);
    PGM_INFNODE* statement = level != nullptr ? pgm_cursor_object(task, level) : nullptr;
    if (routine == nullptr || statement == nullptr) {
        full_relink(task);
        return;
    }
    pgmtyp_stmt_check(task, 1, pass, routine, 0, routine, list_of_level(level), statement);
}

void recheck_statement_list(PGM_TASK* task, const PGM_CURSORNODE* holder, int32_t child)
{
    int pass = PGMTYP_PASS_BODY;
    PGM_SYMBOL* routine = cursor_routine(task, &pass);
    PGM_INFWORD* slot = nullptr;
    PGM_SYMBOL* name = nullptr;
    PGM_INFCELL* list = nullptr;
    PGM_INFNODE* object = pgm_cursor_object(task, holder);
    if (routine == nullptr || object == nullptr || !pgm_obj_part_slot(task, object, child, &slot, &name, &list)) {
        full_relink(task);
        return;
    }
    pgmtyp_stmt_list(task, 1, pass, routine, 0, routine, list, child);
}

// The nearest statement above the level: the IF of an ELSEIF part, the TEST of a CASE part, the call of an
// argument.
void recheck_enclosing_statement(PGM_TASK* task, const PGM_CURSORNODE* level)
{
    const PGM_CURSORNODE* at = level != nullptr ? level->parent : nullptr;
    while (at != nullptr && !is_statement_class(at->objectClass))
        at = at->parent;
    recheck_statement(task, at);
}

// Pass 4, pass 5 as its last round and the data pass, for the one declaration. A variable of a routine keeps the
// place it had in the frame (a running call of the routine may hold it); a new one goes to the frame's end.
void recheck_declaration(PGM_TASK* task, PGM_INFNODE* declaration)
{
    if (declaration == nullptr || !is_data_kind(declaration->kind))
        return;
    PGM_SYMBOL* datum = declaration->word[0].sym;
    PGM_SYMBOL* owner = datum->parent;
    const bool inRoutine = owner != nullptr && owner->kind >= PGM_SYM_FUNC && owner->kind <= PGM_SYM_TRAP;
    const bool hadPlace = datum->linked && datum->data.frame;
    int32_t offset = hadPlace ? datum->data.framePosition : 0;
    if (inRoutine && !hadPlace)
        offset = owner->size > owner->routine.argumentBytes ? owner->size : owner->routine.argumentBytes;
    int known = 0;
    pgmtyp_decl_pass(task, 1, PGMTYP_PASS_RESET, owner, declaration, &offset, 1, &known);
    pgmtyp_decl_pass(task, 1, PGMTYP_PASS_RESOLVE, owner, declaration, &offset, PGMTYP_LAST_ROUND, &known);
    if (inRoutine && !hadPlace && datum->linked && owner->routine.parametersKnown && offset > owner->size)
        owner->size = offset;
    pgmlnk_data_decl(task, 1, owner, declaration);
}

bool generated_name(PGM_TASK* task, const PGM_INFNODE* declaration)
{
    return declaration != nullptr && declaration->word[0].sym != nullptr &&
           pgmsym_is_generated(task, declaration->word[0].sym->name) != 0;
}

// Type, dimensions or LOCAL of a declaration: a declaration still without a name of its own concerns nobody else.
void recheck_if_unnamed(PGM_TASK* task, PGM_INFNODE* declaration)
{
    if (generated_name(task, declaration))
        recheck_declaration(task, declaration);
    else
        full_relink(task);
}

// A constant's value may have settled the type of another declaration.
void recheck_value(PGM_TASK* task, PGM_INFNODE* declaration)
{
    PGM_SYMBOL* datum = declaration->word[0].sym;
    if (declaration->kind == PGMINF_CONDDN && datum->parent != nullptr &&
        pgminf_decl_uses(task, datum->parent, datum, datum->local) != 0) {
        full_relink(task);
        return;
    }
    recheck_declaration(task, declaration);
}

// An object added to a data declaration list concerns nobody else when nothing can name it yet.
bool unnamed_addition(PGM_TASK* task, const PGM_INFNODE* edited)
{
    if (edited == nullptr)
        return false;
    return !is_data_kind(edited->kind) || generated_name(task, edited);
}

} // namespace

void pgmlnk_edit_relink(PGM_TASK* task, const PGM_CURSORNODE* position, int count, int added)
{
    const PGM_CURSORNODE* holder = position != nullptr ? position->parent : nullptr;
    if (holder == nullptr) {
        full_relink(task);
        return;
    }
    const int32_t holderClass = holder->objectClass;
    const int32_t child = position->part;
    PGM_INFNODE* holderObject = pgm_cursor_object(task, holder);
    PGM_INFNODE* edited = pgm_cursor_object(task, position);
    if (is_statement_list(holderClass, child)) {
        if (count == 1)
            recheck_statement(task, position);
        else
            recheck_statement_list(task, holder, child);
    } else if (holds_data_list(holderClass, child)) {
        if (added && count == 1 && unnamed_addition(task, edited))
            recheck_declaration(task, edited);
        else
            full_relink(task);
    } else if (holderClass == PGM_OBJ_CIFSMT) {
        recheck_statement(task, child == PGM_CHD_SMT ? position : holder);
    } else if (is_simple_class(holderClass) || holderClass == PGM_OBJ_FORSMT || holderClass == PGM_OBJ_WHLSMT ||
               holderClass == PGM_OBJ_TSTSMT || holderClass == PGM_OBJ_ITESMT) {
        recheck_statement(task, holder);
    } else if (inside_of_statement(holderClass)) {
        recheck_enclosing_statement(task, holder);
    } else if (is_data_class(holderClass) && (child == PGM_CHD_TYP || child == PGM_CHD_DEXPS)) {
        recheck_if_unnamed(task, holderObject);
    } else if (is_data_class(holderClass) && child == PGM_CHD_EXP) {
        recheck_value(task, holderObject);
    } else {
        full_relink(task);
    }
}

void pgmlnk_edit_relink_part(PGM_TASK* task, const PGM_CURSORNODE* holder, int32_t child, int on)
{
    if (holder == nullptr) {
        full_relink(task);
        return;
    }
    const int32_t holderClass = holder->objectClass;
    PGM_INFNODE* holderObject = pgm_cursor_object(task, holder);
    if (is_statement_list(holderClass, child))
        return;
    if (is_simple_class(holderClass) || holderClass == PGM_OBJ_CIFSMT ||
        (holderClass == PGM_OBJ_ITESMT && child == PGM_CHD_EITS) ||
        (holderClass == PGM_OBJ_FORSMT && child == PGM_CHD_SEXP) ||
        (holderClass == PGM_OBJ_TSTSMT && child == PGM_CHD_CSES)) {
        recheck_statement(task, holder);
    } else if (inside_of_statement(holderClass)) {
        recheck_enclosing_statement(task, holder);
    } else if (is_data_class(holderClass) && child == PGM_CHD_EXP) {
        recheck_declaration(task, holderObject);
    } else if (is_data_class(holderClass) && (child == PGM_CHD_LOCAL || child == PGM_CHD_DEXPS)) {
        recheck_if_unnamed(task, holderObject);
    } else if (!(holds_data_list(holderClass, child) && on)) {
        full_relink(task);
    }
}

void pgmlnk_edit_relink_list(PGM_TASK* task, const PGM_CURSORNODE* holder, int32_t child, int added)
{
    if (holder == nullptr) {
        full_relink(task);
        return;
    }
    const int32_t holderClass = holder->objectClass;
    if (is_statement_list(holderClass, child))
        return;
    if ((holderClass == PGM_OBJ_ITESMT && child == PGM_CHD_EITS) ||
        (holderClass == PGM_OBJ_TSTSMT && child == PGM_CHD_CSES)) {
        if (!added)
            recheck_statement(task, holder);
    } else if (holderClass == PGM_OBJ_CSESMP && child == PGM_CHD_EXPS) {
        recheck_enclosing_statement(task, holder);
    } else if (holderClass == PGM_OBJ_PRCSMT && child == PGM_CHD_ARGS) {
        recheck_statement(task, holder);
    } else if (is_data_class(holderClass) && child == PGM_CHD_DEXPS) {
        recheck_if_unnamed(task, pgm_cursor_object(task, holder));
    } else if (!(holds_data_list(holderClass, child) && added)) {
        full_relink(task);
    }
}

} // namespace vq7
