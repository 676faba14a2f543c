/*
 * Turns fixed descriptors of types, routines and data into symbols of a scope and takes such
 * symbols out again. pgmsym_install_desc picks the installer by kind; it checks the name, looks up
 * the types the descriptor names, which must therefore be installed already, and enters a symbol
 * that holds a reference on its type. Records and routines are entered first and then filled
 * member by member, so a failing member is undone through pgmsym_uninstall. A refused descriptor
 * gives null. The archive functions keep a list of descriptor arrays for each system scope and
 * compare them by address.
 */
#include "SyntaxChecker/pgmsyminst.h"

#include "SyntaxChecker/frontend/pgmcplname.h"
#include "SyntaxChecker/elog.h"
#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmfail.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/sdb.h"
#include "SyntaxChecker/tx.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace vq7 {

namespace {

// Every argument of a routine takes one slot of this many bytes in its argument block.
constexpr int32_t kArgumentSlotBytes = 8;

// The source lines that the controller's reports of the temporary restrictions name.
constexpr int kSemiOverRecordLine = 6441;
constexpr int kSemiComponentLine = 6543;
constexpr int kSemiArrayVariableLine = 6947;
constexpr int kSemiArrayParameterLine = 7314;

void report(PGM_TASK* task, int number, const char* name)
{
    PGM_MSG message;
    pgm_msg_make(task, &message, number, 1, PGM_PARTYPE_STRING, name);
    pgm_err_report(task, PGM_ERRCAT_ERROR, &message);
}

void report2(PGM_TASK* task, int number, const char* first, const char* second)
{
    PGM_MSG message;
    pgm_msg_make(task, &message, number, 2, PGM_PARTYPE_STRING, first, PGM_PARTYPE_STRING, second);
    pgm_err_report(task, PGM_ERRCAT_ERROR, &message);
}

void report_named_int(PGM_TASK* task, int number, const char* name, int value)
{
    PGM_MSG message;
    pgm_msg_make(task, &message, number, 2, PGM_PARTYPE_STRING, name, PGM_PARTYPE_INT, value);
    pgm_err_report(task, PGM_ERRCAT_ERROR, &message);
}

// The log entry carries the line before the one given to pgm_sys_fail: for 6441 the log says 6440
// and the failure 6441. Callers still return a failure of their own afterwards.
void restriction(PGM_TASK* task, int line, const char* format, const char* first, const char* second)
{
    elog_writef("pgmsym", line - 1, format, task->name, first, second);
    pgm_sys_fail("pgmsym", line);
}

std::string text_of(int16_t resource, int16_t index)
{
    return tx_get(resource, index);
}

// The length is tested before the scan, so a text longer than a symbol's name field is refused
// without being scanned.
bool is_name(PGM_TASK* task, const std::string& text)
{
    return text.size() <= PGM_NAME_MAXLEN && pgmcpl_scan_name(task, text.c_str(), nullptr) == OK;
}

// The name check common to every descriptor: an identifier of at most 16 characters, not yet defined.
bool name_free(PGM_TASK* task, PGM_SYMBOL* scope, const std::string& name, bool checkIdentifier)
{
    // Only install_atomic ever switches this test off, for built-in types, whose names need not be
    // identifiers. A name that fails both tests gets just the identifier message.
    if (checkIdentifier && !is_name(task, name)) {
        report(task, PGM_MSG_NOT_IDENTIFIER, name.c_str());
        return false;
    }
    if (pgmsym_is_defined(task, scope, name.c_str(), 0)) {
        report(task, PGM_MSG_DEFINED, name.c_str());
        return false;
    }
    return true;
}

// The type is resolved first, so an alias of the predefined type counts as that type. The null
// test matters while the predefined type cannot be found yet: the answer is then no, whatever the
// type resolves to.
bool is_predefined(PGM_TASK* task, PGM_SYMBOL* type, int32_t code)
{
    PGM_SYMBOL* predefined = pgmtyp_predefined(task, code);
    return predefined != nullptr && pgmtyp_resolve(task, type) == predefined;
}

// Array kinds are left out because a descriptor names an element type and gives its dimensions
// apart; dimensioned builds the levels.
bool is_type_kind(const PGM_SYMBOL* symbol)
{
    return symbol->kind == PGM_SYM_ATOMIC || symbol->kind == PGM_SYM_RECORD || symbol->kind == PGM_SYM_ALIAS;
}

// Finds the type a descriptor names; null after its message.
PGM_SYMBOL* lookup_type(PGM_TASK* task, PGM_SYMBOL* scope, const std::string& typeName, const std::string& declared,
                        bool valueType, bool switchAllowed)
{
    int fallback = 0;
    PGM_SYMBOL* type = pgmsym_lookup_chain(task, scope, typeName.c_str(), &fallback);
    if (type == nullptr) {
        report2(task, PGM_MSG_TYPE_UNKNOWN, typeName.c_str(), declared.c_str());
        return nullptr;
    }
    // A type that was found only by falling back to the other system scope is refused, even if its
    // kind and value class would fit.
    if (fallback) {
        report2(task, PGM_MSG_SHRTYPE_IN_SYS, typeName.c_str(), declared.c_str());
        return nullptr;
    }
    if (!is_type_kind(type)) {
        report2(task, PGM_MSG_NOT_A_TYPE, typeName.c_str(), declared.c_str());
        return nullptr;
    }
    // Only parameters pass switchAllowed. For the other descriptors the two predefined types
    // without a value class are caught here, so that they get a message of their own instead of
    // the general one about value types below.
    if (type->valtyp == PGM_SYMVALTYP_NONE && !switchAllowed) {
        if (is_predefined(task, type, PGM_SYMIKTTYP_SWITCH)) {
            report(task, PGM_MSG_SWITCH_NOT_ALLOWED, declared.c_str());
            return nullptr;
        }
        if (is_predefined(task, type, PGM_SYMIKTTYP_ANY)) {
            report(task, PGM_MSG_ANYTYPE_VALUE, declared.c_str());
            return nullptr;
        }
    }
    // With switchAllowed a type of class NONE passes as a value type, which lets a parameter of
    // mode IN have the switch type or anytype. Without valueType the class is not tested at all.
    const bool valueClass =
        type->valtyp == PGM_SYMVALTYP_VAL || (switchAllowed && type->valtyp == PGM_SYMVALTYP_NONE);
    if (valueType && !valueClass) {
        report2(task, PGM_MSG_NOT_VALUE_TYPE, typeName.c_str(), declared.c_str());
        return nullptr;
    }
    return type;
}

PGM_SYMBOL* lookup_type_id(PGM_TASK* task, PGM_SYMBOL* scope, int16_t resource, int16_t typeId,
                           const std::string& declared, bool valueType, bool switchAllowed)
{
    return lookup_type(task, scope, text_of(resource, typeId), declared, valueType, switchAllowed);
}

// A null cfglnk is stored as an empty string, and a longer one is cut to the size of the field.
void set_fixed(PGM_SYMBOL* symbol, intptr_t key, const char* cfglnk, int builtin)
{
    symbol->key = key;
    snprintf(symbol->cfglnk, sizeof symbol->cfglnk, "%s", cfglnk != nullptr ? cfglnk : "");
    symbol->builtin = builtin;
}

// Data symbols pass -1 as textIndex, because their names stand in the descriptor itself; their
// textid stays as pgmsym_new left it.
PGM_SYMBOL* make_symbol(PGM_TASK* task, int32_t kind, const std::string& name, int16_t resource, int16_t textIndex)
{
    PGM_SYMBOL* symbol = pgmsym_new(task, kind, name.c_str());
    if (symbol != nullptr && textIndex >= 0)
        symbol->textid = {textIndex, resource};
    return symbol;
}

// Enters the installer's new symbol: the scope takes a reference of its own. When that fails the symbol goes with
// its array levels and gives back the reference on the type it names.
PGM_SYMBOL* declare(PGM_TASK* task, PGM_SYMBOL* scope, PGM_SYMBOL* symbol)
{
    symbol->local = 1;
    if (pgmsym_declare(task, scope, symbol) == OK)
        return symbol;
    // The named type is fetched while the array levels that lead to it still exist. It is released
    // through a local pointer, so symbol->type still leads pgmsym_delete to those levels.
    PGM_SYMBOL* named = pgmtyp_elem_type(task, symbol->type);
    pgmsym_release(task, &named);
    pgmsym_delete(task, &symbol);
    return nullptr;
}

// Climbs the parents and may start at a record or routine. The result is null when no system scope
// encloses the start, which pgmsym_uninstall tests for.
PGM_SYMBOL* nearest_system(PGM_TASK* task, PGM_SYMBOL* scope)
{
    while (scope != nullptr && scope->kind != PGM_SYM_SYSTEM)
        scope = pgmsym_parent(task, scope);
    return scope;
}

// The type of a datum with its dimensions: array levels over the named type, which keeps the reference.
PGM_SYMBOL* dimensioned(PGM_TASK* task, PGM_SYMBOL* scope, PGM_SYMBOL* type, int ndim, const int32_t* sizes)
{
    if (ndim == 0)
        return type;
    return pgmtyp_make_array(task, nearest_system(task, scope), type, ndim, sizes);
}

// Gives back what dimensioned built. The element is read first, since it can no longer be reached
// once the levels are freed; without dimensions the type is its own element and only the reference
// goes.
void release_type(PGM_TASK* task, PGM_SYMBOL** type)
{
    PGM_SYMBOL* element = pgmtyp_elem_type(task, *type);
    pgmtyp_free_array(task, type);
    pgmsym_release(task, &element);
    *type = nullptr;
}

PGM_SYMBOL* install_atomic(PGM_TASK* task, PGM_SYMBOL* scope, int16_t resource, const PGM_SYMDEF_ATOMIC* d,
                           int builtin)
{
    const std::string name = text_of(resource, d->name);
    if (!name_free(task, scope, name, !builtin))
        return nullptr;
    // Sizes of types that are not built in must be positive multiples of 4: 8 passes, while 0 and
    // 6 are refused.
    if (!builtin && (d->size <= 0 || d->size % 4 != 0)) {
        report_named_int(task, PGM_MSG_BAD_SIZE, name.c_str(), d->size);
        return nullptr;
    }
    if (d->valtyp < PGM_SYMVALTYP_VAL || d->valtyp > PGM_SYMVALTYP_NONE) {
        report_named_int(task, PGM_MSG_BAD_CLASS, name.c_str(), d->valtyp);
        return nullptr;
    }
    // The range test above has already let all classes through for built-in types; other types may
    // only be semi-value or non-value.
    if (!builtin && d->valtyp != PGM_SYMVALTYP_SEMIVAL && d->valtyp != PGM_SYMVALTYP_NONVAL) {
        report_named_int(task, PGM_MSG_CLASS_NOT_ALLOWED, name.c_str(), d->valtyp);
        return nullptr;
    }
    PGM_SYMBOL* base = nullptr;
    // A semi-value type needs a base that is a value type and a conversion word that is not 0. The
    // base is resolved before the record test, so an alias of a record is refused like the record
    // itself.
    if (d->valtyp == PGM_SYMVALTYP_SEMIVAL) {
        base = lookup_type_id(task, scope, resource, d->base, name, true, false);
        if (base == nullptr)
            return nullptr;
        if (d->semivalWord == 0) {
            report(task, PGM_MSG_NO_CONVERSION, name.c_str());
            return nullptr;
        }
        if (pgmtyp_resolve(task, base)->kind == PGM_SYM_RECORD) {
            restriction(task, kSemiOverRecordLine,
                        "Task %s: Cannot use record %s for semi-value type %s (temporary restriction)",
                        base->name, name.c_str());
            return nullptr;
        }
    }
    PGM_SYMBOL* symbol = make_symbol(task, PGM_SYM_ATOMIC, name, resource, d->name);
    if (symbol == nullptr)
        return nullptr;
    symbol->valtyp = d->valtyp;
    symbol->size = d->size;
    // The stored size is that of the value form: a value type uses its own size, a semi-value type
    // takes over its base's stored size, and a non-value type has 0.
    symbol->storedSize = d->valtyp == PGM_SYMVALTYP_VAL ? d->size : (base != nullptr ? base->storedSize : 0);
    symbol->atomic.semivalWord = d->semivalWord;
    symbol->type = base;
    pgmsym_ref(task, base);
    set_fixed(symbol, d->key, d->cfglnk, builtin);
    return declare(task, scope, symbol);
}

// Works on a record that already stands in its scope, so type names are looked up from the record
// outwards. On failure it frees only its own component; install_record takes out those entered
// before it.
bool install_component(PGM_TASK* task, PGM_SYMBOL* record, int16_t resource, const PGM_SYMDEF_COMPONENT* d,
                       int16_t number)
{
    const std::string name = text_of(resource, d->name);
    if (!name_free(task, record, name, true))
        return false;
    PGM_SYMBOL* type = lookup_type_id(task, record, resource, d->type, name, false, false);
    if (type == nullptr)
        return false;
    // The record is already declared while its components are installed, so a component can find
    // the record's own name. Such a record would contain itself and have no finite size.
    if (type == record) {
        report2(task, PGM_MSG_NOT_A_TYPE, type->name, name.c_str());
        return false;
    }
    if (type->kind == PGM_SYM_ATOMIC && type->valtyp == PGM_SYMVALTYP_SEMIVAL) {
        restriction(task, kSemiComponentLine,
                    "Task %s: Cannot use semi-value type %s for record component %s (temporary restriction)",
                    type->name, name.c_str());
        return false;
    }
    PGM_SYMBOL* component = make_symbol(task, PGM_SYM_COMP, name, resource, d->name);
    if (component == nullptr)
        return false;
    component->type = type;
    pgmsym_ref(task, type);
    component->comp.comnum = number;
    component->linked = 1;
    snprintf(component->cfglnk, sizeof component->cfglnk, "%s", d->cfglnk != nullptr ? d->cfglnk : "");
    // The component goes in through pgmsym_enter rather than declare, so the type reference has to
    // be given back here when that fails. A component has no array levels, and a plain release is
    // enough.
    if (pgmsym_enter(task, record, component, 1) != OK) {
        pgmsym_release(task, &component->type);
        pgmsym_delete(task, &component);
        return false;
    }
    return true;
}

PGM_SYMBOL* install_record(PGM_TASK* task, PGM_SYMBOL* scope, int16_t resource, const PGM_SYMDEF_RECORD* d,
                           int32_t sdbid, int builtin)
{
    const std::string name = text_of(resource, d->name);
    if (!name_free(task, scope, name, true))
        return nullptr;
    PGM_SYMBOL* record = make_symbol(task, PGM_SYM_RECORD, name, resource, d->name);
    if (record == nullptr)
        return nullptr;
    record->valtyp = PGM_SYMVALTYP_NONVAL;
    record->linked = 1;
    set_fixed(record, d->key, d->cfglnk, builtin);
    // Zero buckets make the scope a single chain, which keeps no bucket array.
    record->scope = pgmsym_table_new(task, 0);
    if (record->scope == nullptr) {
        pgmsym_delete(task, &record);
        return nullptr;
    }
    // The record has to be in its scope before the loop: component types are looked up through it,
    // and pgmsym_uninstall takes it out of that scope when a component fails.
    if (declare(task, scope, record) == nullptr)
        return nullptr;
    for (int16_t i = 0; i < d->count; ++i) {
        // Component numbers count from 1, so components[0] becomes number 1.
        if (!install_component(task, record, resource, &d->components[i], static_cast<int16_t>(i + 1))) {
            pgmsym_uninstall(task, scope, &record, sdbid);
            return nullptr;
        }
    }
    // The layout is worked out once all components are in. Until then the record has no final
    // size, so whatever copies its size, such as an alias, must be installed later.
    pgmtyp_record_layout(task, record);
    return record;
}

PGM_SYMBOL* install_alias(PGM_TASK* task, PGM_SYMBOL* scope, int16_t resource, const PGM_SYMDEF_ALIAS* d,
                          int builtin)
{
    const std::string name = text_of(resource, d->name);
    if (!name_free(task, scope, name, true))
        return nullptr;
    PGM_SYMBOL* target = lookup_type_id(task, scope, resource, d->type, name, false, false);
    if (target == nullptr)
        return nullptr;
    // With aliases of aliases refused, one step along type always leads from an alias to an atomic
    // type or a record.
    if (target->kind == PGM_SYM_ALIAS) {
        report2(task, PGM_MSG_ALIAS_OF_ALIAS, name.c_str(), target->name);
        return nullptr;
    }
    PGM_SYMBOL* alias = make_symbol(task, PGM_SYM_ALIAS, name, resource, d->name);
    if (alias == nullptr)
        return nullptr;
    alias->type = target;
    pgmsym_ref(task, target);
    // The class and sizes are copied so that checks such as those in lookup_type can read them
    // from an alias directly. They are taken once, here, and do not follow later changes of the
    // target.
    alias->valtyp = target->valtyp;
    alias->size = target->size;
    alias->storedSize = target->storedSize;
    alias->linked = 1;
    set_fixed(alias, d->key, d->cfglnk, builtin);
    return declare(task, scope, alias);
}

// The type check of a parameter by its mode, switch and anytype rules; null after a message.
PGM_SYMBOL* checked_parameter_type(PGM_TASK* task, PGM_SYMBOL* routine, int16_t resource, const PGM_SYMDEF_PARAM* d,
                                   const std::string& name)
{
    if (d->ndim > 3) {
        report_named_int(task, PGM_MSG_TOO_MANY_DIMS, name.c_str(), d->ndim);
        return nullptr;
    }
    // Modes IN, PERS and INOUT demand a value type, while VAR and REF also take semi-value and
    // non-value types. A mode outside these five is refused before the type is looked up.
    const bool valueMode = d->mode == PGM_ACCESS_IN || d->mode == PGM_ACCESS_PERS || d->mode == PGM_ACCESS_INOUT;
    if (!valueMode && d->mode != PGM_ACCESS_VAR && d->mode != PGM_ACCESS_REF) {
        PGM_MSG message;
        pgm_msg_make(task, &message, PGM_MSG_BAD_MODE, 2, PGM_PARTYPE_INT, d->mode, PGM_PARTYPE_STRING, name.c_str());
        pgm_err_report(task, PGM_ERRCAT_ERROR, &message);
        return nullptr;
    }
    PGM_SYMBOL* type = lookup_type_id(task, routine, resource, d->type, name, valueMode, true);
    if (type == nullptr)
        return nullptr;
    // A switch can only be an optional parameter of mode IN without dimensions. The conditions are
    // tried in that order and the first one broken picks the message; 0 means that none is broken.
    // The mode message is reported apart because it also carries the mode.
    if (is_predefined(task, type, PGM_SYMIKTTYP_SWITCH)) {
        const int refused = d->required ? PGM_MSG_SWITCH_NOT_ALLOWED
                                        : (d->mode != PGM_ACCESS_IN ? PGM_MSG_SWITCH_MODE
                                                                     : (d->ndim > 0 ? PGM_MSG_SWITCH_DIMS : 0));
        if (refused == PGM_MSG_SWITCH_MODE)
            report_named_int(task, refused, name.c_str(), d->mode);
        else if (refused != 0)
            report(task, refused, name.c_str());
        if (refused != 0)
            return nullptr;
    }
    if (d->ndim > 0 && is_predefined(task, type, PGM_SYMIKTTYP_ANY)) {
        report(task, PGM_MSG_ANYTYPE_DIMS, name.c_str());
        return nullptr;
    }
    if (d->ndim > 0 && d->mode == PGM_ACCESS_REF) {
        report(task, PGM_MSG_REF_DIMS, name.c_str());
        return nullptr;
    }
    if (d->ndim > 0 && type->kind == PGM_SYM_ATOMIC && type->valtyp == PGM_SYMVALTYP_SEMIVAL) {
        restriction(task, kSemiArrayParameterLine,
                    "Task %s: Cannot use semi-value type %s for array %s (temporary restriction)", type->name,
                    name.c_str());
        return nullptr;
    }
    return type;
}

// Carried from one parameter of a routine to the next. For a required a, an optional b, an
// optional alternative c and a required d, the pairs of parnum and altnum are 1/0, 2/1, 2/2 and
// 3/0.
struct ParamNumbering {
    int16_t parnum = 0;
    int16_t altnum = 0;
    bool lastOptional = false;
};

bool install_param(PGM_TASK* task, PGM_SYMBOL* routine, int16_t resource, const PGM_SYMDEF_PARAM* d,
                   ParamNumbering* numbering)
{
    const std::string name = text_of(resource, d->name);
    if (!name_free(task, routine, name, true))
        return false;
    PGM_SYMBOL* type = checked_parameter_type(task, routine, resource, d, name);
    if (type == nullptr)
        return false;
    // An alternative shares the parnum of the parameter before it, so it makes sense only after an
    // optional one. At the first parameter lastOptional is still false, and an alternative is
    // refused there too.
    if (d->alternative && !numbering->lastOptional) {
        report(task, PGM_MSG_ALT_WITHOUT_OPT, name.c_str());
        return false;
    }
    if (d->alternative) {
        ++numbering->altnum;
    } else {
        ++numbering->parnum;
        // An altnum of 0 marks a required parameter; the first parameter of an optional group gets
        // 1 and its alternatives count on from there.
        numbering->altnum = d->required ? 0 : 1;
    }
    numbering->lastOptional = !d->required;
    PGM_SYMBOL* param = make_symbol(task, d->required ? PGM_SYM_REQPAR : PGM_SYM_OPTPAR, name, resource, d->name);
    if (param == nullptr)
        return false;
    pgmsym_ref(task, type);
    // No sizes are handed over for a parameter, unlike for data; only the number of dimensions is
    // known here.
    param->type = dimensioned(task, routine, type, d->ndim, nullptr);
    param->param.mode = d->mode;
    param->param.parnum = numbering->parnum;
    param->param.altnum = numbering->altnum;
    // The slot is the offset before this parameter is added. Alternatives take slots of their own
    // as well, so four parameters get 0, 8, 16 and 24 and leave argumentBytes at 32.
    param->param.slot = routine->routine.argumentBytes;
    param->linked = 1;
    routine->routine.argumentBytes += kArgumentSlotBytes;
    snprintf(param->cfglnk, sizeof param->cfglnk, "%s", d->cfglnk != nullptr ? d->cfglnk : "");
    if (param->type == nullptr || pgmsym_enter(task, routine, param, 1) != OK) {
        release_type(task, &param->type);
        pgmsym_delete(task, &param);
        return false;
    }
    return true;
}

// Whatever is neither a function nor a procedure becomes a trap; pgmsym_install_desc passes no
// other kind than these three.
int32_t routine_kind(int32_t kind)
{
    return kind == PGM_SYMDEF_FUN ? PGM_SYM_FUNC : (kind == PGM_SYMDEF_PRC ? PGM_SYM_PROC : PGM_SYM_TRAP);
}

PGM_SYMBOL* install_routine(PGM_TASK* task, PGM_SYMBOL* scope, int16_t resource, int32_t kind,
                            const PGM_SYMDEF_ROUTINE* d, int32_t sdbid, int builtin)
{
    const std::string name = text_of(resource, d->name);
    if (!name_free(task, scope, name, true))
        return nullptr;
    // Only a function has a result, and it must be a value type. For procedures and traps result
    // stays null, so the null test below applies to functions alone.
    PGM_SYMBOL* result =
        kind == PGM_SYMDEF_FUN ? lookup_type_id(task, scope, resource, d->result, name, true, false) : nullptr;
    if (kind == PGM_SYMDEF_FUN && result == nullptr)
        return nullptr;
    // The handler is tested before a symbol exists, so this refusal has nothing to undo.
    if (d->handler == nullptr) {
        report(task, PGM_MSG_NO_HANDLER, name.c_str());
        return nullptr;
    }
    PGM_SYMBOL* routine = make_symbol(task, routine_kind(kind), name, resource, d->name);
    if (routine == nullptr)
        return nullptr;
    routine->scope = pgmsym_table_new(task, 0);
    routine->type = result;
    pgmsym_ref(task, result);
    routine->linked = 1;
    routine->routine.parametersKnown = 1;
    routine->routine.handler = d->handler;
    set_fixed(routine, d->key, d->cfglnk, builtin);
    // The scope is tested only after the result type has been referenced, so this path has to
    // release that reference before the routine is deleted.
    if (routine->scope == nullptr) {
        pgmsym_release(task, &routine->type);
        pgmsym_delete(task, &routine);
        return nullptr;
    }
    if (declare(task, scope, routine) == nullptr)
        return nullptr;
    ParamNumbering numbering;
    // The routine already stands in its scope here, so parameter types are found through it. When
    // one parameter fails, pgmsym_uninstall takes out the routine together with the parameters
    // entered before it.
    for (int16_t i = 0; i < d->count; ++i) {
        if (!install_param(task, routine, resource, &d->params[i], &numbering)) {
            pgmsym_uninstall(task, scope, &routine, sdbid);
            return nullptr;
        }
    }
    return routine;
}

// The type of a constant, variable or persistent with its dimensions; null after a message.
PGM_SYMBOL* data_type(PGM_TASK* task, PGM_SYMBOL* scope, int16_t resource, const PGM_SYMDEF_DATA* d, bool valueType,
                      bool variable)
{
    PGM_SYMBOL* type = lookup_type_id(task, scope, resource, d->type, d->name, valueType, false);
    if (type == nullptr)
        return nullptr;
    if (d->ndim > 3) {
        report_named_int(task, PGM_MSG_TOO_MANY_DIMS, d->name, d->ndim);
        return nullptr;
    }
    // The test is made for variables only, since constants and persistents ask for a value type
    // and lookup_type has already refused a semi-value type for them.
    if (variable && d->ndim > 0 && type->kind == PGM_SYM_ATOMIC && type->valtyp == PGM_SYMVALTYP_SEMIVAL) {
        restriction(task, kSemiArrayVariableLine,
                    "Task %s: Cannot use semi-value type %s for array %s (temporary restriction)", type->name,
                    d->name);
        return nullptr;
    }
    // The reference taken here passes to the caller with the returned type. The caller hands it on
    // through finish_data or gives it back with release_type; it is released here only when the
    // array levels cannot be made.
    pgmsym_ref(task, type);
    PGM_SYMBOL* full = dimensioned(task, scope, type, d->ndim, d->dim);
    if (full == nullptr)
        pgmsym_release(task, &type);
    return full;
}

// Form and size have to belong together: callers pass type->size with PGM_FORM_VALUE and
// type->storedSize with PGM_FORM_STORED. The block is cleared before the typed set-up, so bytes
// which that does not write are 0.
void* new_value(PGM_TASK* task, PGM_SYMBOL* type, int form, int32_t size)
{
    void* value = pgm_heap_alloc(task, static_cast<uint32_t>(size));
    if (value == nullptr)
        return nullptr;
    memset(value, 0, static_cast<size_t>(size));
    iktval_init_typed(task, type, form, value);
    return value;
}

// The symbol takes over the caller's reference on the type. If declare fails, both the symbol and
// that reference are gone, so the caller must not release the type again.
PGM_SYMBOL* finish_data(PGM_TASK* task, PGM_SYMBOL* scope, PGM_SYMBOL* symbol, PGM_SYMBOL* type, int builtin)
{
    symbol->type = type;
    symbol->linked = 1;
    symbol->builtin = builtin;
    return declare(task, scope, symbol);
}

PGM_SYMBOL* install_constant(PGM_TASK* task, PGM_SYMBOL* scope, int16_t resource, const PGM_SYMDEF_DATA* d,
                             int builtin)
{
    if (!name_free(task, scope, d->name, true))
        return nullptr;
    if (d->initialiser == nullptr) {
        report(task, PGM_MSG_NO_INITIALISER, d->name);
        return nullptr;
    }
    PGM_SYMBOL* type = data_type(task, scope, resource, d, true, false);
    if (type == nullptr)
        return nullptr;
    void* value = new_value(task, type, PGM_FORM_VALUE, type->size);
    PGM_SYMBOL* constant = value != nullptr ? make_symbol(task, PGM_SYM_CONST, d->name, resource, -1) : nullptr;
    if (constant == nullptr) {
        // The block is freed before the type is released, because its size is read from the type.
        if (value != nullptr)
            pgm_heap_free(task, value, static_cast<uint32_t>(type->size));
        report(task, PGM_MSG_NO_MEMORY, d->name);
        release_type(task, &type);
        return nullptr;
    }
    // The initialiser runs on a value already set up for its type, so it only has to write what
    // differs from that state.
    d->initialiser(task, value);
    constant->data.value = value;
    constant->data.valueSize = type->size;
    constant->data.hasValue = 1;
    return finish_data(task, scope, constant, type, builtin);
}

PGM_SYMBOL* install_variable(PGM_TASK* task, PGM_SYMBOL* scope, int16_t resource, const PGM_SYMDEF_DATA* d,
                             int builtin)
{
    if (!name_free(task, scope, d->name, true))
        return nullptr;
    // The per-task wish counts only in a shared system scope. Elsewhere it is ignored and the
    // variable gets a single value, which may then have an initialiser.
    const bool perTask = d->perTask && scope->kind == PGM_SYM_SYSTEM && scope->system.shared;
    if (perTask && d->initialiser != nullptr) {
        report(task, PGM_MSG_PERTASK_INIT, d->name);
        return nullptr;
    }
    PGM_SYMBOL* type = data_type(task, scope, resource, d, false, true);
    if (type == nullptr)
        return nullptr;
    PGM_SYMBOL* variable = make_symbol(task, d->readonly ? PGM_SYM_ROVAR : PGM_SYM_VAR, d->name, resource, -1);
    bool stored = variable != nullptr;
    if (stored && perTask) {
        const uint32_t bytes = PGM_GROUP_TASKS * sizeof(void*);
        // One pointer for each possible task of the group, all null at first. No value exists yet
        // for an initialiser to fill, which is why the two were refused together above.
        variable->data.taskValue = static_cast<void**>(pgm_heap_alloc(task, bytes));
        stored = variable->data.taskValue != nullptr;
        if (stored)
            memset(variable->data.taskValue, 0, bytes);
    } else if (stored) {
        variable->data.value = new_value(task, type, PGM_FORM_VALUE, type->size);
        stored = variable->data.value != nullptr;
        variable->data.hasValue = stored ? 1 : 0;
        if (stored && d->initialiser != nullptr)
            d->initialiser(task, variable->data.value);
    }
    if (!stored) {
        report(task, PGM_MSG_NO_MEMORY, d->name);
        // The type has not been attached to the variable yet, so deleting the symbol does not
        // cover it and it is released separately.
        pgmsym_delete(task, &variable);
        release_type(task, &type);
        return nullptr;
    }
    variable->data.valueSize = type->size;
    return finish_data(task, scope, variable, type, builtin);
}

// A stored array begins with two 32-bit words, the second being the number of dimensions, followed
// by one word for each size. For two dimensions, 8 bytes are read at offset 8. The count is
// checked against PGM_TYP_MAXDIMS before it sets the length of the second read, which would
// otherwise run past the buffer.
bool stored_dims_match(PGM_TASK* task, int32_t sdbid, int32_t perid, PGM_SYMBOL* type)
{
    int32_t head[2] = {};
    if (sdb_variable_offset_read(sdbid, perid, head, 0, sizeof head) != 0 || head[1] < 1 ||
        head[1] > PGM_TYP_MAXDIMS)
        return false;
    int32_t stored[PGM_TYP_MAXDIMS] = {};
    if (sdb_variable_offset_read(sdbid, perid, stored, sizeof head, 4 * head[1]) != 0)
        return false;
    int16_t count = 0;
    int32_t sizes[PGM_TYP_MAXDIMS] = {};
    pgmtyp_get_dims(task, type, &count, sizes);
    return pgmtyp_dims_match(task, head[1], stored, count, sizes) != 0;
}

// Creates or finds the persistent's variable in the shared data base; -1 after a message.
int32_t persistent_variable(PGM_TASK* task, const PGM_SYMDEF_DATA* d, PGM_SYMBOL* type, int32_t sdbid,
                            const void* value)
{
    // The data base is given the element type's name and text id; the dimensions show up there
    // only as a flag and in the size.
    PGM_SYMBOL* named = pgmtyp_elem_type(task, type);
    int32_t perid = -1;
    const int status = sdb_variable_new(sdbid, d->name, named->name, named->textid.index, named->textid.resource,
                                        d->ndim > 0 ? 1 : 0, value, type->storedSize, &perid);
    if (status == -12 || status == -13) {
        report(task, PGM_MSG_STORED_MISMATCH, d->name);
        return -1;
    }
    if (status != 0) {
        PGM_MSG message;
        pgm_msg_make(task, &message, PGM_MSG_SDB_REFUSED, 2, PGM_PARTYPE_INT, status, PGM_PARTYPE_STRING, d->name);
        pgm_err_report(task, PGM_ERRCAT_ERROR, &message);
        return -1;
    }
    // Since the call above passes no dimensions of its own, an array's stored dimensions are
    // compared afterwards. On a mismatch the reference on the variable is given back before the
    // refusal.
    if (d->ndim > 0 && !stored_dims_match(task, sdbid, perid, type)) {
        sdb_variable_unref(sdbid, perid);
        report(task, PGM_MSG_STORED_MISMATCH, d->name);
        return -1;
    }
    return perid;
}

PGM_SYMBOL* install_persistent(PGM_TASK* task, PGM_SYMBOL* scope, int16_t resource, const PGM_SYMDEF_DATA* d,
                               int32_t sdbid, int builtin)
{
    if (!name_free(task, scope, d->name, true))
        return nullptr;
    if (d->initialiser == nullptr) {
        report(task, PGM_MSG_NO_INITIALISER, d->name);
        return nullptr;
    }
    PGM_SYMBOL* type = data_type(task, scope, resource, d, true, false);
    if (type == nullptr)
        return nullptr;
    const int32_t size = type->storedSize;
    // The buffer only carries the initial value to the data base in its stored form. It is freed
    // right after the call, and the symbol keeps the perid instead of a pointer to a value.
    void* buffer = new_value(task, type, PGM_FORM_STORED, size);
    if (buffer == nullptr) {
        report(task, PGM_MSG_NO_MEMORY, d->name);
        release_type(task, &type);
        return nullptr;
    }
    d->initialiser(task, buffer);
    const int32_t perid = persistent_variable(task, d, type, sdbid, buffer);
    pgm_heap_free(task, buffer, static_cast<uint32_t>(size));
    PGM_SYMBOL* persistent =
        perid >= 0 ? make_symbol(task, d->readonly ? PGM_SYM_ROPERS : PGM_SYM_PERS, d->name, resource, -1) : nullptr;
    // Reached with perid -1, already reported by persistent_variable, or with a valid perid but no
    // symbol. Only in the second case is there a variable to give back.
    if (persistent == nullptr) {
        if (perid >= 0)
            sdb_variable_unref(sdbid, perid);
        release_type(task, &type);
        return nullptr;
    }
    persistent->data.perid = perid;
    persistent->data.hasValue = 1;
    PGM_SYMBOL* installed = finish_data(task, scope, persistent, type, builtin);
    // finish_data has already disposed of the symbol and the type reference, which leaves the
    // variable in the data base to be given back here.
    if (installed == nullptr)
        sdb_variable_unref(sdbid, perid);
    return installed;
}

// Releases what a symbol refers to before it leaves its scope.
void release_references(PGM_TASK* task, PGM_SYMBOL* symbol, int32_t sdbid)
{
    switch (symbol->kind) {
    case PGM_SYM_ATOMIC:
    case PGM_SYM_ALIAS:
        pgmsym_release(task, &symbol->type);
        break;
    case PGM_SYM_RECORD:
    case PGM_SYM_FUNC:
    case PGM_SYM_PROC:
    case PGM_SYM_TRAP: {
        // Members are collected before they are removed, because removing a node while the
        // iterator stands on it would break the walk. A group contributes each of its members,
        // counted from 1 until pgmsym_member returns null; any other symbol is taken once.
        std::vector<PGM_SYMBOL*> members;
        PGM_SYMITER iterator;
        pgmsym_iter_init(task, symbol->scope, &iterator);
        while (PGM_SYMBOL* member = pgmsym_iter_next(task, &iterator)) {
            for (int n = 1; PGM_SYMBOL* one = member->kind == PGM_SYM_GROUP ? pgmsym_member(task, member, n) : member;
                 ++n) {
                members.push_back(one);
                if (member->kind != PGM_SYM_GROUP)
                    break;
            }
        }
        for (PGM_SYMBOL* member : members) {
            // The type is released while the member surely still exists, since the removal that
            // follows may free it.
            release_type(task, &member->type);
            pgmsym_remove(task, symbol, member);
        }
        // This is a function's result type; install_record never sets a type on a record.
        pgmsym_release(task, &symbol->type);
        break;
    }
    case PGM_SYM_PERS:
    case PGM_SYM_ROPERS:
        if (symbol->data.perid >= 0)
            sdb_variable_unref(sdbid, symbol->data.perid);
        // With perid at -1 the symbol no longer counts as allocated, so neither a second release
        // nor the changed check would use the variable that was given back.
        symbol->data.perid = -1;
        symbol->data.hasValue = 0;
        release_type(task, &symbol->type);
        break;
    case PGM_SYM_CONST:
    case PGM_SYM_VAR:
    case PGM_SYM_ROVAR:
        release_type(task, &symbol->type);
        break;
    default:
        break;
    }
}

// Types and routines name themselves by a text id, data by a string in the descriptor. An unknown
// kind gives an empty name, which pgmsym_find_desc_symbol treats as not found.
std::string desc_name(int16_t resource, int32_t kind, const void* descriptor)
{
    switch (kind) {
    case PGM_SYMDEF_PRV:
        return text_of(resource, static_cast<const PGM_SYMDEF_ATOMIC*>(descriptor)->name);
    case PGM_SYMDEF_REC:
        return text_of(resource, static_cast<const PGM_SYMDEF_RECORD*>(descriptor)->name);
    case PGM_SYMDEF_ALI:
        return text_of(resource, static_cast<const PGM_SYMDEF_ALIAS*>(descriptor)->name);
    case PGM_SYMDEF_FUN:
    case PGM_SYMDEF_PRC:
    case PGM_SYMDEF_TRP:
        return text_of(resource, static_cast<const PGM_SYMDEF_ROUTINE*>(descriptor)->name);
    case PGM_SYMDEF_CON:
    case PGM_SYMDEF_VAR:
    case PGM_SYMDEF_PER:
        return static_cast<const PGM_SYMDEF_DATA*>(descriptor)->name;
    default:
        return "";
    }
}

} // namespace

// The kind must match the descriptor's real structure, as the casts are not checked. A persistent
// is created in the data base sdbid; records and routines only pass it on to pgmsym_uninstall when
// a member fails.
PGM_SYMBOL* pgmsym_install_desc(PGM_TASK* task, PGM_SYMBOL* scope, int16_t resource, int32_t kind,
                                const void* descriptor, int32_t sdbid, int builtin)
{
    switch (kind) {
    case PGM_SYMDEF_PRV:
        return install_atomic(task, scope, resource, static_cast<const PGM_SYMDEF_ATOMIC*>(descriptor), builtin);
    case PGM_SYMDEF_REC:
        return install_record(task, scope, resource, static_cast<const PGM_SYMDEF_RECORD*>(descriptor), sdbid,
                              builtin);
    case PGM_SYMDEF_ALI:
        return install_alias(task, scope, resource, static_cast<const PGM_SYMDEF_ALIAS*>(descriptor), builtin);
    case PGM_SYMDEF_FUN:
    case PGM_SYMDEF_PRC:
    case PGM_SYMDEF_TRP:
        return install_routine(task, scope, resource, kind, static_cast<const PGM_SYMDEF_ROUTINE*>(descriptor),
                               sdbid, builtin);
    case PGM_SYMDEF_CON:
        return install_constant(task, scope, resource, static_cast<const PGM_SYMDEF_DATA*>(descriptor), builtin);
    case PGM_SYMDEF_VAR:
        return install_variable(task, scope, resource, static_cast<const PGM_SYMDEF_DATA*>(descriptor), builtin);
    case PGM_SYMDEF_PER:
        return install_persistent(task, scope, resource, static_cast<const PGM_SYMDEF_DATA*>(descriptor), sdbid,
                                  builtin);
    default: {
        PGM_MSG message;
        pgm_msg_make(task, &message, PGM_MSG_BAD_KIND, 1, PGM_PARTYPE_INT, kind);
        pgm_err_report(task, PGM_ERRCAT_ERROR, &message);
        return nullptr;
    }
    }
}

// The identifier test is skipped for atomic types because install_atomic accepts other names for
// built-in ones. The match is by name alone: the kind of the symbol found is not compared with the
// descriptor's.
PGM_SYMBOL* pgmsym_find_desc_symbol(PGM_TASK* task, PGM_SYMBOL* scope, int16_t resource, int32_t kind,
                                    const void* descriptor)
{
    const std::string name = desc_name(resource, kind, descriptor);
    if (name.empty() || (kind != PGM_SYMDEF_PRV && !is_name(task, name)))
        return nullptr;
    return pgmsym_lookup(task, scope, name.c_str());
}

void pgmsym_uninstall(PGM_TASK* task, PGM_SYMBOL* scope, PGM_SYMBOL** symbol, int32_t sdbid)
{
    PGM_SYMBOL* installed = *symbol;
    *symbol = nullptr;
    if (installed == nullptr)
        return;
    // A reference of its own keeps the symbol alive once the scope has let go of it, since the
    // steps below still read and change it. The reference is dropped last.
    pgmsym_ref(task, installed);
    pgmsym_remove(task, scope, installed);
    release_references(task, installed, sdbid);
    PGM_SYMBOL* system = nearest_system(task, scope);
    // The symbol moves to the references table of the enclosing system scope, after it has given
    // up its own types and members.
    if (system != nullptr && pgmsym_table_insert(task, installed, system->system.references) == OK)
        pgmsym_unref(task, installed);
    pgmsym_release(task, &installed);
}

// The new node goes to the front of the list and no test for duplicates is made;
// pgmsym_archive_known answers that question. Only the pointer is kept, so the descriptor array
// must stay in place as long as the list does.
int pgmsym_archive_add(PGM_TASK* task, PGM_SYMBOL* system, const PGM_SYMDEF_ENTRY* archive)
{
    auto* node = static_cast<PGM_ARCHNODE*>(pgm_heap_alloc_sys(task, sizeof(PGM_ARCHNODE)));
    if (node == nullptr)
        return PGM_TELL_MEMFULL;
    node->archive = archive;
    node->next = system->system.archives;
    system->system.archives = node;
    return OK;
}

int pgmsym_archive_known(PGM_TASK*, PGM_SYMBOL* system, const PGM_SYMDEF_ENTRY* archive)
{
    for (PGM_ARCHNODE* node = system->system.archives; node != nullptr; node = node->next) {
        if (node->archive == archive)
            return 1;
    }
    return 0;
}

// Searches the arrays of all installed archives for the descriptor's address, so an equal
// descriptor at another address is not known. Each array must close with a PGM_SYMDEF_END entry,
// the only thing that stops the inner loop.
int pgmsym_desc_known(PGM_TASK*, PGM_SYMBOL* system, const void* descriptor)
{
    for (PGM_ARCHNODE* node = system->system.archives; node != nullptr; node = node->next) {
        for (auto* entry = static_cast<const PGM_SYMDEF_ENTRY*>(node->archive); entry->kind != PGM_SYMDEF_END;
             ++entry) {
            if (entry->descriptor == descriptor)
                return 1;
        }
    }
    return 0;
}

} // namespace vq7
