/*
 * Changes a program held as a tree of objects at the place the task's cursor stands on: it fills
 * placeholders, replaces, inserts, cuts, copies, pastes, compiles text into a place and switches
 * optional parts. An edit passes the checks on module flags, on what fits the place and on what a
 * running program uses, then the new object is built or compiled, spliced into a slot or list
 * cell, and the cursor level is classified again. The names are then bound anew and
 * pgmobj_edit_done closes the edit. The edit block holds the shared state, namely the current
 * cursor node and the cut buffers, the first of which also receives what a replace takes away. A
 * refusal by the checks comes before the tree is changed, whereas a linking result comes after it,
 * with the edit in place.
 */
#include "SyntaxChecker/pgmobjedit.h"

#include "SyntaxChecker/frontend/pgmcplname.h"
#include "SyntaxChecker/pgm.h"
#include "SyntaxChecker/pgmcpl.h"
#include "SyntaxChecker/pgmcursor.h"
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgmfail.h"
#include "SyntaxChecker/pgmlnk.h"
#include "SyntaxChecker/pgmobjcheck.h"
#include "SyntaxChecker/pgmobjcls.h"
#include "SyntaxChecker/pgmobjcopy.h"
#include "SyntaxChecker/pgmobjexp.h"
#include "SyntaxChecker/pgmobjexpand.h"
#include "SyntaxChecker/pgmobjmodify.h"
#include "SyntaxChecker/pgmobjsave.h"
#include "SyntaxChecker/pgmstack.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtt.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/pgmtypchk.h"
#include "SyntaxChecker/pgmvpt.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace vq7 {

namespace {

// Indexes into the attribute array of a module symbol, used both when the flags are tested in
// module_check and when they are switched in modify_module, so the two must agree.
constexpr int MODULE_ATTR_SYSMODULE = 0;
constexpr int MODULE_ATTR_NOSTEPIN = 2;
constexpr int MODULE_ATTR_VIEWONLY = 3;
constexpr int MODULE_ATTR_READONLY = 4;
// Size of the line buffer copy_by_text writes one object into, terminator included.
constexpr int32_t STATEMENT_TEXT_BYTES = 1000;
// Number of low bits that count as a data kind: bits 0 to 5, so the masks 1, 2, 4, 8, 16 and 32.
constexpr int32_t SINGLE_BITS_OF_DATA = 6;

// The pointer is read afresh on every call. Code that moves or re-places the cursor has to ask
// again and not rely on a node fetched earlier.
PGM_CURSORNODE* position(PGM_TASK* task)
{
    return task->editBlock->current;
}

// A list position is kept as the cell before it, null for the first element. In the list A, B, C
// the position on B has A as predecessor and finds B through A's next. Putting a cell directly
// after the predecessor therefore changes what the position stands on.
PGM_INFCELL* element_cell_of(const PGM_CURSORNODE* node)
{
    return node->predecessor != nullptr ? node->predecessor->next : node->listHead;
}

// The list head tells a list element from a part held in a slot. It has to be kept up to date by
// replace_level, since an emptied list would otherwise still look like one with elements.
bool in_list(const PGM_CURSORNODE* node)
{
    return node->listHead != nullptr;
}

// Null for a name place, which has a holder symbol and no object of its own, and for a list
// position past the last cell. Callers must be ready for null.
PGM_INFNODE* object_of(const PGM_CURSORNODE* node)
{
    if (in_list(node)) {
        const PGM_INFCELL* cell = element_cell_of(node);
        return cell != nullptr ? cell->item : nullptr;
    }
    return node->slot != nullptr && node->holder == nullptr ? node->slot->node : nullptr;
}

// A part the class does not have gives a zeroed definition. Its placeholder is then 0, which the
// callers read as "nothing can be put here".
PGM_PARTDEF class_part_def(PGM_TASK* task, int32_t objectClass, int32_t part)
{
    const PGM_PARTTABLE table = pgm_obj_part_table(task, objectClass);
    const int index = pgm_obj_part_index(task, objectClass, part);
    return index >= 0 ? table.parts[index] : PGM_PARTDEF {};
}

// The part of its parent the position stands in; none for a module.
PGM_PARTDEF place_def(PGM_TASK* task, const PGM_CURSORNODE* node)
{
    return node->parent != nullptr ? class_part_def(task, node->parent->objectClass, node->part) : PGM_PARTDEF {};
}

// Relies on the name kinds lying side by side in the enumeration from PGM_PHR_NAM to
// PGM_PHR_DATTYP; a kind added between them counts as a name.
bool is_name_placeholder(int32_t placeholderKind)
{
    return placeholderKind >= PGM_PHR_NAM && placeholderKind <= PGM_PHR_DATTYP;
}

// For these three kinds word[0] of the node holds the routine's symbol, which the callers read
// right after this test.
bool is_routine_kind(int32_t kind)
{
    return kind == PGMINF_FUNRDN || kind == PGMINF_PRCRDN || kind == PGMINF_TRPRDN;
}

// The range depends on the order of the class codes, and the two classes outside it are named one
// by one. A new statement class must fall in the range or be added here, or execution_check will
// not treat it as a statement.
bool is_statement_class(int32_t objectClass)
{
    return (objectClass >= PGM_OBJ_LABSMT && objectClass <= PGM_OBJ_TSTSMT) || objectClass == PGM_OBJ_PRCSMT ||
           objectClass == PGM_OBJ_PRESMT;
}

// Null when the block has no module; module_check and pgmobj_edit_done allow for that.
PGM_SYMBOL* position_module(PGM_TASK* task)
{
    return pgmobj_module_of(task, pgmpos_block(task));
}

// The routine the node lies in, and whether it lies in the routine's error handler.
PGM_SYMBOL* routine_of(const PGM_CURSORNODE* node, bool* inHandler)
{
    *inHandler = false;
    // The walk starts at the node itself, so a position on a routine gives that routine. A caller
    // that wants the routine around the position passes the parent.
    for (const PGM_CURSORNODE* at = node; at != nullptr; at = at->parent) {
        const PGM_INFNODE* object = object_of(at);
        if (object != nullptr && is_routine_kind(object->kind))
            return object->word[0].sym;
        // The handler flag is decided on the level directly below the routine, as nested
        // statements stand in parts of other statements. The next step of the walk then reaches
        // the owner and returns its symbol with the flag kept.
        if (at->part == PGM_CHD_ESMTS && at->parent != nullptr) {
            const PGM_INFNODE* owner = object_of(at->parent);
            *inHandler = owner != nullptr && is_routine_kind(owner->kind);
        }
    }
    return nullptr;
}

// Execution entries that are in use: those of every level up to the newest.
template <typename Visit>
bool any_entry(PGM_TASK* task, Visit visit)
{
    // With no execution state, or neither running nor stopped, nothing is in use and the visitor
    // is not called.
    PGM_EXESTATE* state = task->exeState;
    if (state == nullptr || (pgm_state_get(task) & (PGM_STATE_EXEC | PGM_STATE_STOPPED)) == 0)
        return false;
    // Starts at -1 so that the loop over the stack does not run when no level has entries.
    int32_t top = -1;
    for (const PGM_EXLEVEL& level : state->levels) {
        for (const PGM_RTNFRAME* frame = level.frame; frame != nullptr; frame = frame->outer) {
            // A frame names just a routine, so it is dressed up as an entry with object and
            // previous left null. Visitors that look for a statement then pass over it, while
            // those that look for a routine see it.
            PGM_EXENTRY asFrame {};
            asFrame.routine = frame->routine;
            if (visit(asFrame))
                return true;
        }
        // The levels share one stack, so the highest top covers them all: with tops 4 and 9 the
        // entries 0 to 9 are visited.
        top = level.top > top ? level.top : top;
    }
    for (int32_t index = 0; index <= top && index < PGMEXE_STACK_ENTRIES; ++index) {
        if (visit(state->stack[index]))
            return true;
    }
    return false;
}

// A null routine, as found for code outside routines, counts as not active.
bool routine_active(PGM_TASK* task, const PGM_SYMBOL* routine)
{
    if (routine == nullptr)
        return false;
    return any_entry(task, [routine](const PGM_EXENTRY& entry) { return entry.routine == routine; });
}

// Covers the symbol kinds from PGM_SYM_FUNC to PGM_SYM_TRAP and depends on their order in the
// enumeration.
bool is_routine_symbol(const PGM_SYMBOL* symbol)
{
    return symbol != nullptr && symbol->kind >= PGM_SYM_FUNC && symbol->kind <= PGM_SYM_TRAP;
}

// A running routine that names another routine would bind its call elsewhere, or nowhere, if that name changed.
int active_name_check(PGM_TASK* task, const char* name)
{
    // A recursive routine has several entries, so the routines already looked at are remembered
    // and searched once. Returning false from the visitor means "go on", not "name is unused
    // everywhere".
    std::vector<PGM_SYMBOL*> checked;
    const bool used = any_entry(task, [&](const PGM_EXENTRY& entry) {
        if (entry.routine == nullptr || std::find(checked.begin(), checked.end(), entry.routine) != checked.end())
            return false;
        checked.push_back(entry.routine);
        return pgmobj_routine_uses_name(task, entry.routine, name);
    });
    return used ? PGM_TELL_ACTRTNNAM : 0;
}

// A routine changing from one name to another: both names are checked (a generated name is used by nobody).
int routine_rename_check(PGM_TASK* task, const PGM_SYMBOL* routine, const char* name)
{
    if (!is_routine_symbol(routine))
        return 0;
    // The new name comes first: a running routine may use it already and would then bind to the
    // renamed routine.
    if (int status = active_name_check(task, name); status != 0)
        return status;
    // The old name matters as much, because its users would lose the routine they call.
    return pgmsym_is_generated(task, routine->name) != 0 ? 0 : active_name_check(task, routine->name);
}

// New routines placed in a module: their names must not be used by a running routine.
int new_routines_check(PGM_TASK* task, const PGM_INFCELL* objects)
{
    for (; objects != nullptr; objects = objects->next) {
        const PGM_INFNODE* object = objects->item;
        // The list may mix routines with other objects or hold placeholders; those bring no
        // routine name and are passed over.
        if (object == nullptr || !is_routine_kind(object->kind) || object->word[0].sym == nullptr)
            continue;
        if (int status = active_name_check(task, object->word[0].sym->name); status != 0)
            return status;
    }
    return 0;
}

bool cell_holds(const PGM_INFCELL* cell, const PGM_INFNODE* object)
{
    return cell != nullptr && cell->item == object;
}

// An entry refers to a statement by pointer, either as its object or through the item of its
// previous cell. Both are looked at, because taking away either one would leave the execution
// pointing at something no longer in the program.
bool statement_active(PGM_TASK* task, const PGM_INFNODE* statement)
{
    return any_entry(task, [statement](const PGM_EXENTRY& entry) {
        return entry.object == statement || cell_holds(entry.previous, statement);
    });
}

// Looks at the elements of the list itself; a null list gives false.
bool any_statement_active(PGM_TASK* task, const PGM_INFCELL* list)
{
    for (; list != nullptr; list = list->next) {
        if (statement_active(task, list->item))
            return true;
    }
    return false;
}

// The program may not change what the execution uses: the object holding the part and the part concerned.
int execution_check(PGM_TASK* task, const PGM_CURSORNODE* holderNode, int32_t part, const PGM_INFNODE* target,
                    bool adding, int* refresh)
{
    // Outside execution nothing is protected, and refresh keeps the value the caller gave it.
    // Callers start it at 0, since this function sets it to 1 but does not clear it.
    if ((pgm_state_get(task) & (PGM_STATE_EXEC | PGM_STATE_STOPPED)) == 0)
        return 0;
    bool inHandler = false;
    PGM_SYMBOL* routine = routine_of(holderNode, &inHandler);
    const PGM_INFNODE* holder = object_of(holderNode);
    const int32_t objectClass = holderNode->objectClass;
    const PGM_PARTDEF def = class_part_def(task, objectClass, part);
    PGM_INFWORD* slot = nullptr;
    PGM_SYMBOL* name = nullptr;
    PGM_INFCELL* list = nullptr;
    // Fetches where the part is stored. The list is needed below when no target is given, so that
    // a whole statement list is judged by its elements.
    if (holder != nullptr)
        pgm_obj_part_slot(task, const_cast<PGM_INFNODE*>(holder), part, &slot, &name, &list);
    switch (objectClass) {
    case PGM_OBJ_MOD:
        // While the program runs, these two module parts can be neither extended nor changed. Data
        // declarations may be added but not taken away, and a routine may go if it is not active.
        if (part == PGM_CHD_NSI || part == PGM_CHD_TDNS)
            return PGM_TELL_NOTREADY;
        if (part == PGM_CHD_DDNS)
            return adding ? 0 : PGM_TELL_NOTREADY;
        if (part == PGM_CHD_RDNS && !adding && target != nullptr && is_routine_kind(target->kind) &&
            routine_active(task, target->word[0].sym))
            return PGM_TELL_ACTRTN;
        return 0;
    // Type declarations and record components are closed to edits during execution, additions
    // included.
    case PGM_OBJ_ALITDN:
    case PGM_OBJ_RECTDN:
    case PGM_OBJ_RCP:
        return PGM_TELL_NOTREADY;
    case PGM_OBJ_CONDDN:
    case PGM_OBJ_VARDDN:
    case PGM_OBJ_PERDDN:
        // These two parts may change even while the data is in use.
        if (part == PGM_CHD_LOCAL || part == PGM_CHD_EXP)
            return 0;
        // Data outside a routine may gain parts but not lose them. Data of a routine is tied to
        // that routine's frames, so there even an addition is refused while the routine is active.
        if (routine == nullptr)
            return adding ? 0 : PGM_TELL_NOTREADY;
        return routine_active(task, routine) ? PGM_TELL_ACTRTN : 0;
    case PGM_OBJ_FUNRDN:
    case PGM_OBJ_PRCRDN:
    case PGM_OBJ_TRPRDN:
        // Adding statements to a body or handler is allowed even in an active routine, with the
        // execution levels refreshed afterwards. Removing is refused when the target, or without a
        // target some element of the list, is in use.
        if (part == PGM_CHD_SMTS || part == PGM_CHD_BSMTS || part == PGM_CHD_ESMTS) {
            *refresh = 1;
            if (adding)
                return 0;
            const bool active = target != nullptr ? statement_active(task, target) : any_statement_active(task, list);
            return active ? PGM_TELL_ACTSMT : 0;
        }
        // A new name passes here because the running users of the old and new names are checked by
        // routine_rename_check on the paths that rename a routine.
        if (part == PGM_CHD_NAM && adding)
            return 0;
        // A routine made global may take over calls that running routines of other modules bind elsewhere.
        if (part == PGM_CHD_LOCAL && !adding)
            return active_name_check(task, routine->name);
        return routine_active(task, routine) ? PGM_TELL_ACTRTN : 0;
    case PGM_OBJ_REQPAR:
    case PGM_OBJ_ALTPAR:
    case PGM_OBJ_OPTPAR:
        return routine_active(task, routine) ? PGM_TELL_ACTRTN : 0;
    default:
        break;
    }
    // Statements and the parts and arguments that belong to them. The refresh is asked for whether
    // or not the edit is an addition.
    if (is_statement_class(objectClass) || (objectClass >= PGM_OBJ_EITSMP && objectClass <= PGM_OBJ_OPTARG)) {
        *refresh = 1;
        // An expression is not itself a statement on the stack, so it is the statement holding it
        // that must be idle. That applies to additions too: filling an expression placeholder
        // changes what the holder evaluates.
        const bool expressionPart = def.placeholder >= PGM_PHR_CEXP && def.placeholder <= PGM_PHR_VRF;
        if (adding && !expressionPart)
            return 0;
        const bool active = target != nullptr && !expressionPart ? statement_active(task, target)
                                                                 : statement_active(task, holder);
        return active ? PGM_TELL_ACTSMT : 0;
    }
    // A class without a rule above is refused during execution. A new class therefore needs its
    // own case before it can be edited in a running program.
    return ERROR;
}

// Module flags first: a view-only module takes no edit, a read-only one only the switching off of its RO part.
int module_check(PGM_TASK* task, bool switchesReadOnlyOff)
{
    const PGM_SYMBOL* module = position_module(task);
    if (module == nullptr)
        return 0;
    // The view-only flag is tested before the exception for switching read-only off, so that
    // exception does not open a view-only module.
    if (module->module.attribute[MODULE_ATTR_VIEWONLY] != 0)
        return PGM_TELL_MODVO;
    if (module->module.attribute[MODULE_ATTR_READONLY] != 0 && !switchesReadOnlyOff)
        return PGM_TELL_MODRO;
    return 0;
}

// The tests run from cheap to costly and stop at the first refusal. Edits that change the module
// go through here; pgmobj_modify and pgmobj_cut make their own choice because one has an exception
// for read-only and the other also copies.
int common_checks(PGM_TASK* task)
{
    if (position(task) == nullptr)
        return PGM_TELL_NOOBJ;
    if (int status = module_check(task, false); status != 0)
        return status;
    return pgmobj_refresh_persistent(task, false);
}

// Re-places the cursor's level on what its place holds now, so that it is classified again.
int replace_level(PGM_TASK* task, PGM_CURSORNODE* node, PGM_INFCELL* listHead, PGM_INFCELL* predecessor)
{
    // Part and slot are read before the current level is set back to the parent, since the push
    // then builds the level anew beneath it. The caller's node should not be trusted to describe
    // the position afterwards.
    const int32_t part = node->part;
    PGM_INFWORD* slot = node->slot;
    task->editBlock->current = node->parent;
    return pgm_cursor_push(task, part, slot, nullptr, listHead, predecessor);
}

// word[0] carries the placeholder kind. The result is null when the node cannot be allocated, and
// callers test for it before the tree is changed.
PGM_INFNODE* placeholder_node(PGM_TASK* task, int32_t kind)
{
    PGM_INFNODE* node = pgminf_new(task, PGMINF_PHR);
    if (node != nullptr)
        node->word[0].integer = kind;
    return node;
}

// Frees the objects the buffer owns and resets the name and kind with them. All three must go
// together, because pgmobj_buffer_takes treats a buffer as empty only when list, name and kind are
// clear.
void buffer_clear(PGM_TASK* task, PGM_CUTBUFFER* buffer)
{
    pgminf_free_list(task, &buffer->list);
    buffer->name[0] = '\0';
    buffer->placeholder = 0;
}

// The buffer takes over the cells and their objects. Its kind is fixed by the first append: a
// buffer begun with PGM_PHR_SMT stays of that kind when a PGM_PHR_SSMT object follows.
int buffer_append(PGM_TASK* task, PGM_CUTBUFFER* buffer, int32_t placeholderKind, PGM_INFCELL* cells)
{
    PGM_INFCELL** end = &buffer->list;
    while (*end != nullptr)
        end = &(*end)->next;
    *end = cells;
    if (buffer->placeholder == 0)
        buffer->placeholder = placeholderKind;
    (void)task;
    return 0;
}

// Placeholders are answered here without asking the class table, since their node kind says
// nothing about what they stand for.
int32_t object_kind(PGM_TASK* task, const PGM_INFNODE* object)
{
    return object->kind == PGMINF_PHR ? PGM_OBJ_PHR : pgm_obj_class(task, object->kind);
}

// True when the object is one of the choices that a placeholder of this kind can be expanded to.
bool in_menu(PGM_TASK* task, int32_t placeholderKind, int32_t objectKind)
{
    return pgm_obj_exp_part_index(task, placeholderKind, objectKind) >= 0;
}

// The two kinds are interchangeable between buffer and place; PGM_PHR_LEXP is left out because the
// rules for it differ by direction.
bool is_expression_buffer(int32_t kind)
{
    return kind == PGM_PHR_CEXP || kind == PGM_PHR_EXP;
}

// Statements that may stand where PGM_PHR_SSMT is expected. Placeholders count too, so a cut list
// that still has open places can be pasted there. The range depends on the order of the class
// codes.
bool is_simple_statement(int32_t objectKind)
{
    return (objectKind >= PGM_OBJ_RETSMT && objectKind <= PGM_OBJ_ASSSMT) || objectKind == PGM_OBJ_PRCSMT ||
           objectKind == PGM_OBJ_PRESMT || objectKind == PGM_OBJ_PHR;
}

// Gives the symbol the compiler starts from for a text of this kind; null means there is none and
// the copy cannot be made.
const char* start_token(int32_t placeholderKind)
{
    return pgmobj_fragment_start(placeholderKind);
}

// The record type the node lies in: its components are declared in the record's own table.
PGM_SYMBOL* record_of(const PGM_CURSORNODE* node)
{
    // The nearest enclosing record declaration wins. A null start, as for a position without a
    // parent, gives null.
    for (const PGM_CURSORNODE* at = node; at != nullptr; at = at->parent) {
        const PGM_INFNODE* object = object_of(at);
        if (object != nullptr && object->kind == PGMINF_RECTDN)
            return object->word[0].sym;
    }
    return nullptr;
}

// The record, routine or module that names in a new piece of program at the position are declared in: that of
// the place, not the object standing in it, so that a routine or record put in the place of another is declared
// beside it and not in the table of the one it replaces.
PGM_SYMBOL* position_scope(PGM_TASK* task, PGM_SYMBOL** routine)
{
    const PGM_CURSORNODE* place = position(task) != nullptr ? position(task)->parent : nullptr;
    bool inHandler = false;
    *routine = routine_of(place, &inHandler);
    // A record is preferred to the routine around it, so component names go into the record's
    // table. The routine is still handed back, as the compiler needs both.
    if (PGM_SYMBOL* record = record_of(place); record != nullptr)
        return record;
    return *routine != nullptr ? *routine : position_module(task);
}

// A copy of program objects made by writing them as text and compiling the text at the position: the copy's
// names are those of the target's scope. Objects of several lines go through their layout, the others are written
// one line each.
int copy_by_text(PGM_TASK* task, const PGM_INFCELL* objects, int32_t placeholderKind, PGM_INFCELL** copy)
{
    *copy = nullptr;
    if (placeholderKind == PGM_PHR_DIM)
        return pgmobj_copy_dimensions(task, objects, copy);
    if (pgmobj_copied_by_layout(placeholderKind)) {
        PGM_SYMBOL* routine = nullptr;
        PGM_SYMBOL* scope = position_scope(task, &routine);
        return pgmobj_copy_into(task, objects, placeholderKind, scope, routine, copy);
    }
    const char* start = start_token(placeholderKind);
    // Without a start symbol the text could not be compiled again, so the copy is refused before
    // anything is written.
    if (start == nullptr)
        return pgm_internal_error(task, "pgmobj", __LINE__, "pgm_obj_set", "Not yet implemented");
    std::string text;
    for (const PGM_INFCELL* cell = objects; cell != nullptr; cell = cell->next) {
        char line[STATEMENT_TEXT_BYTES];
        if (pgmtt_object_text(task, cell->item, line, sizeof line, 0) != 0)
            return pgm_internal_error(task, "pgmobj", __LINE__, "pgm_obj_set", "Not yet implemented");
        text += line;
        // The line end separates the objects, so that the compiler sees as many lines as there are
        // objects.
        text += '\n';
    }
    PGM_SYMBOL* routine = nullptr;
    PGM_SYMBOL* scope = position_scope(task, &routine);
    PGM_INFNODE* node = nullptr;
    PGM_INFCELL* list = nullptr;
    const int status = pgmcpl_compile_text(task, text, start, scope, routine, &node, &list);
    if (status != 0)
        return status;
    // The compiler hands back either one node or a list, depending on the start symbol. A lone
    // node is put in a cell so that callers deal with a list in both cases; if the cell cannot be
    // made, the node is freed here.
    if (node != nullptr && list == nullptr) {
        list = pgminf_cell(task, node);
        if (list == nullptr) {
            pgminf_free(task, &node);
            return PGM_TELL_MEMFULL;
        }
    }
    *copy = list;
    return 0;
}

// What an edit put in place, for the re-binding after it: how many objects, and whether they came in (a replace
// or a cut to a placeholder took something away).
struct EditExtent {
    int count = 1;
    bool added = true;
};

// Re-binds what the edit touched, by its result: objects put in place, a list left empty (the cursor, now on the
// list's holder, keeps the level it left as its child), or one element taken out of a list.
void edit_relink(PGM_TASK* task, int status, EditExtent extent)
{
    const PGM_CURSORNODE* node = position(task);
    if (node == nullptr) {
        // With no cursor there is no place to limit the work to, so the whole task is bound again.
        pgmlnk_task_relink(task, 1);
        return;
    }
    switch (status) {
    case PGM_SUCC_STEPOUT:
        // The position is now the owner of the emptied list. The part that was left is read from
        // the child level, which still describes it.
        pgmlnk_edit_relink_part(task, node, node->child != nullptr ? node->child->part : PGM_CHD_NONE, 0);
        return;
    case PGM_SUCC_STEPNEXT:
    case PGM_SUCC_STEPPREV:
        // The cursor stands on a neighbour of the element that went, so the neighbour itself is
        // not what changed; the list it stands in is re-bound through the parent.
        pgmlnk_edit_relink_list(task, node->parent, node->part, 0);
        return;
    default:
        pgmlnk_edit_relink(task, node, extent.count, extent.added ? 1 : 0);
    }
}

// Binding has to come before pgmobj_edit_done, which may link and initialise the task. A non-zero
// result from there outranks the status of the edit, so a successful step code is returned only
// when the linking raised nothing.
int finish_edit(PGM_TASK* task, int status, int refresh, int strict, EditExtent extent = {})
{
    edit_relink(task, status, extent);
    const int done = pgmobj_edit_done(task, refresh, strict);
    return done != 0 ? done : status;
}

// Accepts exactly one set bit: 4 passes, 5 has two bits and fails, 64 lies beyond the six and
// fails, and so does 0.
bool single_data_kind(int32_t dataKind)
{
    for (int bit = 0; bit < SINGLE_BITS_OF_DATA; ++bit) {
        if (dataKind == (1 << bit))
            return true;
    }
    return false;
}

// Two refusals are kept apart. An empty mask means the object does not belong at this placeholder;
// otherwise the form of the data is wrong. With an allowed mask of 5, a data kind of 4 passes, 2
// is refused as not allowed, and 5 is refused as being two kinds at once.
int check_kinds(PGM_TASK* task, int32_t placeholderKind, const PGM_OBJSETREQ* request)
{
    const int32_t allowed = pgmobj_data_kinds(task, placeholderKind, request->objectKind);
    if (allowed == 0)
        return PGM_TELL_ILLOBJ;
    if (!single_data_kind(request->dataKind) || (allowed & request->dataKind) == 0)
        return PGM_TELL_ILLDATTYP;
    return 0;
}

// The address counts only when the request says that its data is an address; a null address falls
// back to the text in the request.
const char* request_text(const PGM_OBJSETREQ* request)
{
    return request->dataKind == PGM_OBJDATA_ADR && request->address != nullptr ? request->address : request->text;
}

// Looks the name up from the scope of the position and gives a separate answer for unknown,
// ambiguous and non-procedure names. The output is written on success only.
int procedure_of_symbol(PGM_TASK* task, const PGM_OBJSETREQ* request, PGM_SYMBOL** procedure)
{
    PGM_SYMBOL* routine = nullptr;
    PGM_SYMBOL* scope = position_scope(task, &routine);
    int fallback = 0;
    PGM_SYMBOL* found = pgmsym_lookup_ref_chain(task, scope, &request->symbol, &fallback);
    if (found == nullptr)
        return PGM_TELL_UNKPRCNAM;
    if (found->kind == PGM_SYM_GROUP)
        return PGM_TELL_AMBPRCNAM;
    if (found->kind != PGM_SYM_PROC)
        return PGM_TELL_NOTPRCNAM;
    // build_call makes its arguments from the parameter list, so a procedure whose parameters are
    // not yet known cannot be expanded into a call.
    if (!found->routine.parametersKnown)
        return PGM_TELL_PARNOTLNK;
    *procedure = found;
    return 0;
}

// A call of the procedure with an unnamed argument holding an expression placeholder per required parameter.
int build_call(PGM_TASK* task, PGM_SYMBOL* procedure, PGM_INFNODE** call)
{
    PGM_INFNODE* node = pgminf_new(task, PGMINF_PRCSMT);
    if (node == nullptr)
        return PGM_TELL_MEMFULL;
    node->word[0].sym = procedure;
    // The node now refers to the symbol, so the reference is recorded along with it.
    pgmsym_ref(task, procedure);
    const int parameters = pgmsym_param_count(task, procedure);
    for (int number = 1; number <= parameters; ++number) {
        const PGM_SYMBOL* parameter = pgmsym_find_param(task, procedure, number, 0);
        // Parameters are numbered from 1. Those that are not required are skipped: for a required,
        // an optional and a required parameter, the call gets two arguments, in the order of their
        // numbers.
        if (parameter == nullptr || parameter->kind != PGM_SYM_REQPAR)
            continue;
        PGM_INFNODE* argument = pgminf_new(task, PGMINF_REQARG);
        PGM_INFNODE* value = placeholder_node(task, PGM_PHR_EXP);
        if (argument != nullptr)
            argument->word[1].node = value;
        if (argument == nullptr || value == nullptr || pgminf_append(task, &node->word[1].list, argument) == nullptr) {
            pgminf_free(task, &argument);
            pgminf_free(task, &value);
            pgminf_free(task, &node);
            return PGM_TELL_MEMFULL;
        }
    }
    *call = node;
    return 0;
}

int build_comment(PGM_TASK* task, const char* text, PGM_INFNODE** comment)
{
    // A comment ends with its line, so a line break in the text would turn the remainder into
    // something else when the program is written and compiled again.
    if (std::strpbrk(text, "\r\n") != nullptr)
        return PGM_TELL_NOTIKTCOM;
    // The stored form includes the leading mark. For the text "abc" the body is "!abc", four
    // characters, and five bytes are allocated with the terminator; the freeing call must be given
    // the same size.
    const std::string body = std::string("!") + text;
    auto* copy = static_cast<char*>(pgm_heap_alloc(task, static_cast<uint32_t>(body.size() + 1)));
    PGM_INFNODE* node = copy != nullptr ? pgminf_new(task, PGMINF_COM) : nullptr;
    if (node == nullptr) {
        if (copy != nullptr)
            pgm_heap_free(task, copy, static_cast<uint32_t>(body.size() + 1));
        return PGM_TELL_MEMFULL;
    }
    std::memcpy(copy, body.c_str(), body.size() + 1);
    // The block belongs to the node from here on.
    node->word[0].block = copy;
    *comment = node;
    return 0;
}

// An expression comes back as a single node, so a list the compiler may also have produced is
// freed. Nothing in the tree has changed yet, and a failing status is simply handed on.
int build_expression(PGM_TASK* task, int32_t placeholderKind, const char* text, PGM_INFNODE** expression)
{
    PGM_SYMBOL* routine = nullptr;
    PGM_SYMBOL* scope = position_scope(task, &routine);
    PGM_INFCELL* list = nullptr;
    const int status = pgmcpl_compile_text(task, text, start_token(placeholderKind), scope, routine, expression,
                                           &list);
    pgminf_free_list(task, &list);
    return status;
}

PGM_OBJPLACE object_place(PGM_TASK* task, int32_t placeholderKind)
{
    PGM_OBJPLACE place {placeholderKind, nullptr, nullptr, false};
    place.scope = position_scope(task, &place.routine);
    // The handler flag is asked for from the position itself, not its parent. A statement directly
    // in a handler has the routine as parent, and starting there would return the routine before
    // the handler part was seen.
    routine_of(position(task), &place.inHandler);
    return place;
}

// The three statements named here consist of nothing but their node. The others have parts that
// need placeholders, which the skeleton builder supplies according to the place.
int build_simple_statement(PGM_TASK* task, int32_t placeholderKind, int32_t objectKind, PGM_INFNODE** statement)
{
    switch (objectKind) {
    case PGM_OBJ_EXTSMT:
        *statement = pgminf_new(task, PGMINF_EXTSMT);
        break;
    case PGM_OBJ_RTYSMT:
        *statement = pgminf_new(task, PGMINF_RTYSMT);
        break;
    case PGM_OBJ_TNXSMT:
        *statement = pgminf_new(task, PGMINF_TNXSMT);
        break;
    default:
        return pgmobj_build_skeleton(task, object_place(task, placeholderKind), objectKind, statement);
    }
    return *statement != nullptr ? 0 : PGM_TELL_MEMFULL;
}

// The new object a request asks for at a place of the placeholder kind.
int build_object(PGM_TASK* task, int32_t placeholderKind, const PGM_OBJSETREQ* request, PGM_INFNODE** object)
{
    *object = nullptr;
    switch (request->objectKind) {
    case PGM_OBJ_PRCSMT:
        // With a symbol given, the call can be laid out with its arguments at once; without one,
        // the skeleton leaves the procedure open.
        if (request->dataKind == PGM_OBJDATA_SYM) {
            PGM_SYMBOL* procedure = nullptr;
            if (int status = procedure_of_symbol(task, request, &procedure); status != 0)
                return status;
            return build_call(task, procedure, object);
        }
        return build_simple_statement(task, placeholderKind, request->objectKind, object);
    case PGM_OBJ_COM:
        return build_comment(task, request_text(request), object);
    case PGM_OBJ_DIM:
        return pgmobj_build_dimensions(task, request->number, object);
    case PGM_OBJ_CEXP:
    case PGM_OBJ_EXP:
    case PGM_OBJ_LEXP:
    case PGM_OBJ_VRF:
        return build_expression(task, placeholderKind, request_text(request), object);
    default:
        return build_simple_statement(task, placeholderKind, request->objectKind, object);
    }
}

// Puts the object in the place of the position (a list cell is reused); what stood there is handed back.
PGM_INFNODE* put_in_place(PGM_CURSORNODE* node, PGM_INFNODE* object)
{
    PGM_INFNODE* old = nullptr;
    if (in_list(node)) {
        PGM_INFCELL* cell = element_cell_of(node);
        old = cell->item;
        cell->item = object;
    } else {
        old = node->slot->node;
        node->slot->node = object;
    }
    return old;
}

// A placeholder at the position says its own kind, any other object takes the kind of the part it
// stands in. The result is 0 where the part has none, for example on a module, and target_checks
// refuses a replace there.
int32_t placeholder_kind(PGM_TASK* task, const PGM_CURSORNODE* node)
{
    return node->objectClass == PGM_OBJ_PHR ? node->placeholder : place_def(task, node).placeholder;
}

// After a new object took the place of the position, the level is classified again.
int settle_position(PGM_TASK* task, PGM_CURSORNODE* node)
{
    // The head is read from the slot again because the edit may have changed it. The predecessor
    // is unchanged, since the new object took the same cell.
    PGM_INFCELL* head = in_list(node) ? node->slot->list : nullptr;
    return replace_level(task, node, head, node->predecessor);
}

// An expand needs a placeholder at the position, a replace an object in a part that has a placeholder kind.
int target_checks(PGM_TASK* task, bool replacing)
{
    if (int status = common_checks(task); status != 0)
        return status;
    const PGM_CURSORNODE* node = position(task);
    if (!replacing && node->objectClass != PGM_OBJ_PHR)
        return PGM_TELL_OBJNOTPHR;
    // The module at the top has no parent and stands in no part, so it cannot be replaced.
    if (replacing && (placeholder_kind(task, node) == 0 || node->parent == nullptr))
        return PGM_TELL_NOOBJPHR;
    return 0;
}

// A replace is checked for changing the old object and for adding the new one, an expand for adding.
int placing_checks(PGM_TASK* task, const PGM_CURSORNODE* node, const PGM_INFNODE* old, bool replacing, int* refresh)
{
    // Both questions are asked for a replace because their rules differ: an addition may be
    // allowed where taking away the old object is not. Either call may set refresh.
    if (replacing) {
        if (int status = execution_check(task, node->parent, node->part, old, false, refresh); status != 0)
            return status;
    }
    return execution_check(task, node->parent, node->part, nullptr, true, refresh);
}

// Declared ahead because own_name_edit uses it before its definition. The status passed in is what
// a successful rename returns to the caller.
int rename_part(PGM_TASK* task, PGM_CURSORNODE* node, int32_t kind, const char* name, bool adding, int status);

// Keeps the replaced name in the first buffer. The list stays empty, and that is how pgmobj_paste
// knows to take the name path.
void kill_name(PGM_TASK* task, const char* name, int32_t kind)
{
    PGM_CUTBUFFER* kill = &task->editBlock->cut[0];
    buffer_clear(task, kill);
    std::snprintf(kill->name, sizeof kill->name, "%s", name);
    kill->placeholder = kind;
}

// A declaration's own name: the checks of the routine names, then the declaration is renamed in place or made
// again from its text under the new name.
int own_name_edit(PGM_TASK* task, PGM_CURSORNODE* node, const char* text, bool replacing, bool* done)
{
    *done = false;
    PGM_SYMBOL* declared = node->holder;
    char name[PGM_NAME_MAXLEN + 1];
    if (int status = pgmcpl_scan_name(task, text, name); status != 0)
        return status;
    if (int status = routine_rename_check(task, declared, name); status != 0)
        return status;
    // With done left false and a status of 0, name_edit carries on and sets the name in place.
    // With done true, the edit has been completed here and must not be finished a second time.
    if (!pgmobj_renamed_by_text(task, declared))
        return 0;
    *done = true;
    char oldName[PGM_CUTBUFFER_NAMELEN + 1];
    // The name is copied before the rename, which makes the declaration again with a new symbol;
    // the old one cannot be relied on for its name afterwards.
    std::snprintf(oldName, sizeof oldName, "%s", declared->name);
    const int status = rename_part(task, node, PGM_PHR_NAM, name, true, 0);
    // Results of 0 and above count as success here, so the old name is kept only when the rename
    // went through.
    if (replacing && status >= 0)
        kill_name(task, oldName, PGM_PHR_NAM);
    return status;
}

// A name place keeps its object: only the name it shows changes.
int name_edit(PGM_TASK* task, PGM_CURSORNODE* node, int32_t kind, const char* text, bool replacing, int strict)
{
    // A null target is passed because a name place has no object to compare with the execution
    // entries; the holder decides.
    int refresh = 0;
    if (int status = placing_checks(task, node, nullptr, replacing, &refresh); status != 0)
        return status;
    // Only the name in the declaration itself goes this way. Names that refer to something
    // declared elsewhere are set by pgmobj_set_name.
    if (kind == PGM_PHR_NAM && node->holder != nullptr) {
        bool done = false;
        const int status = own_name_edit(task, node, text, replacing, &done);
        if (done || status != 0)
            return status;
    }
    char oldName[PGM_CUTBUFFER_NAMELEN + 1];
    if (int status = pgmobj_set_name(task, node, kind, text, oldName); status != 0)
        return status;
    // The buffer is overwritten after the name has been accepted, so a refused name leaves its
    // earlier contents alone.
    if (replacing)
        kill_name(task, oldName, kind);
    settle_position(task, node);
    return finish_edit(task, 0, refresh, strict);
}

// The common path of expand and replace. The kind of the place is taken first, as it decides
// whether the data fits, whether a name or an object is wanted, and what the new object is
// compiled as.
int expand_or_replace(PGM_TASK* task, const PGM_OBJSETREQ* request, bool replacing)
{
    if (int status = target_checks(task, replacing); status != 0)
        return status;
    PGM_CURSORNODE* node = position(task);
    const int32_t kind = placeholder_kind(task, node);
    if (int status = check_kinds(task, kind, request); status != 0)
        return status;
    // Names leave here before an object is built. A replace takes its strictness from the request,
    // an expand is strict.
    if (is_name_placeholder(kind))
        return name_edit(task, node, kind, request_text(request), replacing, replacing ? request->overlay : 1);
    int refresh = 0;
    PGM_INFNODE* old = object_of(node);
    if (int status = placing_checks(task, node, old, replacing, &refresh); status != 0)
        return status;
    PGM_INFNODE* object = nullptr;
    // The object is complete before the old one is touched, so a text that does not compile leaves
    // the tree and the buffer as they were.
    if (int status = build_object(task, kind, request, &object); status != 0)
        return status;
    old = put_in_place(node, object);
    pgmlnk_unbind(task, old, 1);
    // A replaced object moves to the first buffer, which then owns it. A placeholder is not worth
    // keeping and is freed, as is the old object when no cell can be had for it.
    if (replacing && old != nullptr && old->kind != PGMINF_PHR) {
        PGM_CUTBUFFER* kill = &task->editBlock->cut[0];
        buffer_clear(task, kill);
        PGM_INFCELL* cell = pgminf_cell(task, old);
        if (cell != nullptr)
            buffer_append(task, kill, kind, cell);
        else
            pgminf_free(task, &old);
    } else {
        pgminf_free(task, &old);
    }
    settle_position(task, node);
    return finish_edit(task, 0, refresh, replacing ? request->overlay : 1, {1, !replacing});
}

// The first object takes the place of the position (what stood there is freed), the others follow it in the list.
void fill_place(PGM_TASK* task, PGM_CURSORNODE* node, PGM_INFCELL* objects)
{
    PGM_INFCELL* rest = objects->next;
    objects->next = nullptr;
    PGM_INFNODE* replaced = put_in_place(node, objects->item);
    // The item now belongs to the tree. Clearing it here means that freeing the list releases just
    // the cell and not the object that was placed.
    objects->item = nullptr;
    pgminf_free_list(task, &objects);
    pgminf_free(task, &replaced);
    // The remaining cells are hooked in behind the position. Putting P, Q, R on the placeholder X
    // in A, X, B gives A, P, Q, R, B, with the cursor on P.
    if (rest != nullptr) {
        PGM_INFCELL* cell = element_cell_of(node);
        PGM_INFCELL* last = rest;
        while (last->next != nullptr)
            last = last->next;
        last->next = cell->next;
        cell->next = rest;
    }
    settle_position(task, node);
}

// Takes the element of the position out of its list; the position moves to the element after it, before it,
// or out to the list's owner when the list is left empty.
int unlink_element(PGM_TASK* task, PGM_CURSORNODE* node, PGM_INFCELL** taken)
{
    PGM_INFCELL* cell = element_cell_of(node);
    // The link that points at the cell is either the predecessor's next or the list head in the
    // slot, so the first element needs no case of its own after this.
    PGM_INFCELL** link = node->predecessor != nullptr ? &node->predecessor->next : &node->slot->list;
    *link = cell->next;
    cell->next = nullptr;
    *taken = cell;
    PGM_INFCELL* head = node->slot->list;
    if (head == nullptr) {
        task->editBlock->current = node->parent;
        return PGM_SUCC_STEPOUT;
    }
    // Something followed the element, and it now sits behind the same predecessor, so the cursor
    // can stay at that place.
    if (*link != nullptr) {
        replace_level(task, node, head, node->predecessor);
        return PGM_SUCC_STEPNEXT;
    }
    PGM_INFCELL* before = nullptr;
    // The last element was taken, so the cursor goes to the new last one, for which the cell
    // before it is needed. Taking C from A, B, C leaves before on A and the cursor on B; with one
    // element left, before stays null.
    for (PGM_INFCELL* at = head; at != nullptr && at->next != nullptr; at = at->next)
        before = at;
    replace_level(task, node, head, before);
    return PGM_SUCC_STEPPREV;
}

int list_length(const PGM_INFCELL* list)
{
    int length = 0;
    for (; list != nullptr; list = list->next)
        ++length;
    return length;
}

// Takes the object itself to the buffer, still the same nodes but unbound. A placeholder cannot be
// cut, and neither can a name place, which has no object.
int cut_object(PGM_TASK* task, PGM_CURSORNODE* node, PGM_CUTBUFFER* buffer, int32_t kind)
{
    PGM_INFNODE* object = object_of(node);
    if (object == nullptr || object->kind == PGMINF_PHR)
        return PGM_TELL_REQISPHR;
    int refresh = 0;
    if (int status = execution_check(task, node->parent, node->part, object, false, &refresh); status != 0)
        return status;
    const PGM_PARTDEF def = place_def(task, node);
    const bool mayEmpty = (def.flags & PGM_PART_EMPTY) != 0;
    // The element may go altogether if its part may be empty or other elements remain. Otherwise a
    // placeholder has to stand in for it, as the part would be left with nothing.
    if (in_list(node) && (mayEmpty || list_length(node->slot->list) > 1)) {
        pgmlnk_unbind(task, object, 1);
        PGM_INFCELL* cell = nullptr;
        const int status = unlink_element(task, node, &cell);
        buffer_append(task, buffer, kind, cell);
        return finish_edit(task, status, refresh, 1);
    }
    // Placeholder and buffer cell are both allocated before the object is unbound, so that running
    // out of memory leaves the program as it was.
    PGM_INFNODE* phr = placeholder_node(task, kind);
    PGM_INFCELL* cell = phr != nullptr ? pgminf_cell(task, object) : nullptr;
    if (cell == nullptr) {
        pgminf_free(task, &phr);
        return PGM_TELL_MEMFULL;
    }
    pgmlnk_unbind(task, object, 1);
    put_in_place(node, phr);
    buffer_append(task, buffer, kind, cell);
    settle_position(task, node);
    // Reported as one object put in place with something taken away, so that the re-binding allows
    // for the names that have gone.
    return finish_edit(task, PGM_SUCC_SETTOPHR, refresh, 1, {1, false});
}

int copy_object(PGM_TASK* task, PGM_CURSORNODE* node, PGM_CUTBUFFER* buffer, int32_t kind)
{
    PGM_INFNODE* object = object_of(node);
    if (object == nullptr)
        return PGM_TELL_NOOBJ;
    // A list of one on the stack, used to hand the object to the copiers. It does not own the
    // object and must not reach code that frees lists.
    PGM_INFCELL single {nullptr, object};
    PGM_INFCELL* copy = nullptr;
    // Copies with declarations of their own are unbound from the source. The scope is that of the
    // routine around the position, not the routine that is being copied.
    if (pgmobj_copied_by_layout(kind)) {
        bool inHandler = false;
        PGM_SYMBOL* routine = routine_of(node->parent, &inHandler);
        PGM_SYMBOL* scope = routine != nullptr ? routine : position_module(task);
        if (int status = pgmobj_copy_unbound(task, &single, kind, scope, &copy); status != 0)
            return status;
        return buffer_append(task, buffer, kind, copy);
    }
    if (int status = copy_by_text(task, &single, kind, &copy); status != 0)
        return status;
    return buffer_append(task, buffer, kind, copy);
}

// The symbol whose name a name part shows: the declared or referenced symbol, for a type part the type.
PGM_SYMBOL* named_symbol(PGM_TASK* task, const PGM_CURSORNODE* node, int32_t kind)
{
    // A place without a holder shows no name that could be changed.
    if (node->holder == nullptr)
        return nullptr;
    return kind == PGM_PHR_VALTYP || kind == PGM_PHR_DATTYP ? pgmtyp_elem_type(task, node->holder->type)
                                                             : node->holder;
}

// Writes over the name in the buffer; names do not collect into a list the way objects do.
int copy_name(PGM_TASK* task, const PGM_CURSORNODE* node, PGM_CUTBUFFER* buffer, int32_t kind)
{
    std::snprintf(buffer->name, sizeof buffer->name, "%s", pgm_cursor_name(task, node));
    buffer->placeholder = kind;
    return 0;
}

// A name part takes another name: the object that shows it is made again from its text with the other name written
// in, so that a declaration gets a new symbol, and what referred to the old one, now unbound, binds by name again.
int rename_part(PGM_TASK* task, PGM_CURSORNODE* node, int32_t kind, const char* name, bool adding, int status)
{
    PGM_CURSORNODE* ownerNode = node->parent;
    PGM_INFNODE* owner = object_of(ownerNode);
    PGM_SYMBOL* named = named_symbol(task, node, kind);
    const int32_t ownerKind = placeholder_kind(task, ownerNode);
    // A module is not made again from text: its symbol is renamed directly. The module level is
    // settled first and the cursor is then led back to the part it stood on.
    if (ownerNode != nullptr && ownerNode->objectClass == PGM_OBJ_MOD && named != nullptr) {
        const int32_t part = node->part;
        if (int renamed = pgmobj_rename_module(task, named, name); renamed != 0)
            return renamed;
        settle_position(task, ownerNode);
        pgm_cursor_to_part(task, part, nullptr);
        return finish_edit(task, status, 0, 1);
    }
    if (owner == nullptr || named == nullptr || !pgmobj_copied_by_layout(ownerKind))
        return pgm_internal_error(task, "pgmobj", __LINE__, "pgm_obj_set", "Not yet implemented");
    int refresh = 0;
    // The owner is what gets rebuilt, so the check is made against it, with the name part as the
    // part concerned.
    if (int checked = execution_check(task, ownerNode, node->part, nullptr, adding, &refresh); checked != 0)
        return checked;
    bool inHandler = false;
    // The search starts above the owner. If the owner is a routine, its copy must be declared
    // beside it and not inside it.
    PGM_SYMBOL* routine = routine_of(ownerNode->parent, &inHandler);
    PGM_SYMBOL* scope = routine != nullptr ? routine : position_module(task);
    PGM_INFCELL* copy = nullptr;
    // The renamed copy is compiled while the old object is still in the tree, so a failure here
    // changes nothing.
    if (int built = pgmobj_copy_renamed(task, owner, ownerKind, named, name, scope, routine, &copy); built != 0)
        return built;
    // Saved before the owner's level is re-placed, because this position lies below it and has to
    // be found again by its part.
    const int32_t part = node->part;
    pgmlnk_unbind(task, owner, 1);
    fill_place(task, ownerNode, copy);
    pgm_cursor_to_part(task, part, nullptr);
    return finish_edit(task, status, refresh, 1);
}

// The name moves to the buffer and a placeholder name takes its place.
int cut_name(PGM_TASK* task, PGM_CURSORNODE* node, PGM_CUTBUFFER* buffer, int32_t kind)
{
    // A name that is already a placeholder has nothing to give to the buffer.
    if (node->objectClass == PGM_OBJ_PHR)
        return PGM_TELL_REQISPHR;
    char placeholderName[PGM_NAME_MAXLEN + 1];
    // A declaration gets a generated name of its own symbol kind, a place that refers to something
    // gets one for a reference.
    pgmsym_gen_name(task, kind == PGM_PHR_NAM ? node->holder->kind : PGM_SYM_REFERENCE, placeholderName);
    copy_name(task, node, buffer, kind);
    return rename_part(task, node, kind, placeholderName, false, PGM_SUCC_SETTOPHR);
}

// A name from a buffer renames the placeholder name of the position; a placeholder name in the buffer changes nothing.
int paste_name(PGM_TASK* task, PGM_CURSORNODE* node, const PGM_CUTBUFFER& buffer, int32_t kind)
{
    // A generated name stands for an open place, and the position already is one.
    if (pgmsym_is_generated(task, buffer.name) != 0)
        return PGM_SUCC_NOCHANGE;
    if (kind == PGM_PHR_NAM) {
        if (int status = routine_rename_check(task, node->holder, buffer.name); status != 0)
            return status;
    }
    // The buffer is left as it is, so the same name can be pasted again.
    return rename_part(task, node, kind, buffer.name, true, 0);
}

// What is not listed falls to read-only, so a new attribute part needs its own case here.
int32_t module_attribute_of(int32_t child)
{
    switch (child) {
    case PGM_CHD_SYS:
        return MODULE_ATTR_SYSMODULE;
    case PGM_CHD_NSI:
        return MODULE_ATTR_NOSTEPIN;
    case PGM_CHD_VO:
        return MODULE_ATTR_VIEWONLY;
    default:
        return MODULE_ATTR_READONLY;
    }
}

// Parts with a non-zero variant exclude one another within a class. Switching one on is refused
// while another is present; a part with variant 0 has no alternatives.
bool alternative_present(PGM_TASK* task, const PGM_INFNODE* object, int32_t objectClass, const PGM_PARTDEF& def)
{
    if (def.variant == 0)
        return false;
    const PGM_PARTTABLE table = pgm_obj_part_table(task, objectClass);
    for (int32_t n = 0; n < table.count; ++n) {
        const PGM_PARTDEF& other = table.parts[n];
        if (other.code != def.code && other.variant != 0 && pgm_obj_has_part(task, object, other.code))
            return true;
    }
    return false;
}

// The flags live in the module's symbol and not in the tree, so no part is switched and the cursor
// stays. The whole task is re-bound instead of one place.
int modify_module(PGM_TASK* task, PGM_INFNODE* object, int32_t child, bool on)
{
    PGM_SYMBOL* module = object->word[0].sym;
    module->module.attribute[module_attribute_of(child)] = on ? 1 : 0;
    pgmlnk_task_relink(task, 1);
    return pgmobj_edit_done(task, 0, 1);
}

} // namespace

// Decides whether an object may be appended to what the buffer holds already. An empty buffer
// takes everything.
int pgmobj_buffer_takes(PGM_TASK* task, const PGM_CUTBUFFER& buffer, int32_t objectKind, int32_t placeholderKind)
{
    const int32_t b = buffer.placeholder;
    if (b == 0 && buffer.list == nullptr && buffer.name[0] == '\0')
        return 0;
    // A variable reference, a name or a dimension stands alone in its place, so a buffer holding
    // one cannot grow into a list.
    if (b == PGM_PHR_VRF || is_name_placeholder(b) || b == PGM_PHR_DIM)
        return PGM_TELL_NOTLSTOBJ;
    // A placeholder is compared by its kind, with the two statement kinds treated alike and an
    // expression buffer taking the three expression kinds.
    if (objectKind == PGM_OBJ_PHR) {
        const bool fits = placeholderKind == b || (b == PGM_PHR_SMT && placeholderKind == PGM_PHR_SSMT) ||
                          (b == PGM_PHR_SSMT && placeholderKind == PGM_PHR_SMT) ||
                          (is_expression_buffer(b) &&
                           (is_expression_buffer(placeholderKind) || placeholderKind == PGM_PHR_LEXP));
        return fits ? 0 : PGM_TELL_MISMBUFOBJ;
    }
    // A real object is compared by what the buffer's kind could be expanded to; for expressions it
    // is enough that one of the three kinds offers it.
    bool fits = in_menu(task, b, objectKind);
    if (is_expression_buffer(b))
        fits = fits || in_menu(task, PGM_PHR_CEXP, objectKind) || in_menu(task, PGM_PHR_EXP, objectKind) ||
               in_menu(task, PGM_PHR_LEXP, objectKind);
    return fits ? 0 : PGM_TELL_MISMBUFOBJ;
}

// Decides whether the buffer's contents may be put on a placeholder, which is not the same
// question as appending to the buffer.
int pgmobj_buffer_suits(PGM_TASK* task, const PGM_CUTBUFFER& buffer, int32_t placeholderKind)
{
    const int32_t b = buffer.placeholder;
    const int32_t t = placeholderKind;
    bool suits = b == t;
    // General statements fit a place for simple ones if each object in the list is simple. A
    // single other statement makes the whole buffer unsuitable.
    if (b == PGM_PHR_SMT && t == PGM_PHR_SSMT) {
        suits = true;
        for (const PGM_INFCELL* cell = buffer.list; cell != nullptr; cell = cell->next)
            suits = suits && is_simple_statement(object_kind(task, cell->item));
    }
    suits = suits || (b == PGM_PHR_SSMT && (t == PGM_PHR_SMT || t == PGM_PHR_SSMT));
    suits = suits || (is_expression_buffer(b) && is_expression_buffer(t));
    // This works in one direction: PGM_PHR_LEXP contents go into an expression place, but a
    // general expression is not accepted for PGM_PHR_LEXP.
    suits = suits || (b == PGM_PHR_LEXP && (t == PGM_PHR_LEXP || is_expression_buffer(t)));
    // Names are interchangeable here, whatever kind they were cut from; whether the name makes
    // sense at the place is left to the later steps.
    suits = suits || (is_name_placeholder(b) && is_name_placeholder(t));
    return suits ? 0 : PGM_TELL_MISMPHRBUF;
}

// Fills the placeholder at the position, which must be one.
int pgmobj_expand(PGM_TASK* task, const PGM_OBJSETREQ* request)
{
    return expand_or_replace(task, request, false);
}

// Puts a new object over an existing one; the old one goes to the first cut buffer.
int pgmobj_replace(PGM_TASK* task, const PGM_OBJSETREQ* request)
{
    return expand_or_replace(task, request, true);
}

// Switches an optional part of the object at the position on or off. The refusals run from the
// object, through whether it has such a part and may lose it, to whether the part is there
// already.
int pgmobj_modify(PGM_TASK* task, const PGM_OBJSETREQ* request)
{
    PGM_CURSORNODE* node = position(task);
    if (node == nullptr)
        return PGM_TELL_NOOBJ;
    const bool on = request->flag != 0;
    // The one change a read-only module accepts, recognised before module_check so that the flag
    // can be taken off again.
    const bool readOnlyOff = node->objectClass == PGM_OBJ_MOD && request->child == PGM_CHD_RO && !on;
    if (int status = module_check(task, readOnlyOff); status != 0)
        return status;
    PGM_INFNODE* object = object_of(node);
    if (object == nullptr || pgm_obj_part_table(task, node->objectClass).count == 0)
        return PGM_TELL_ATOMICOBJ;
    if (pgm_obj_part_index(task, node->objectClass, request->child) < 0)
        return PGM_TELL_NOTOBJCHD;
    if (!pgmobj_part_optional(node->objectClass, request->child))
        return PGM_TELL_REQCHD;
    int refresh = 0;
    if (int status = execution_check(task, node, request->child, nullptr, on, &refresh); status != 0)
        return status;
    const PGM_PARTDEF def = class_part_def(task, node->objectClass, request->child);
    const bool present = pgm_obj_has_part(task, object, request->child) != 0;
    // A list part may be switched on although it is present, which is how a further element gets
    // in.
    if (on && present && (def.flags & PGM_PART_LIST) == 0)
        return PGM_TELL_CHDPRES;
    if (on && alternative_present(task, object, node->objectClass, def))
        return PGM_TELL_ALTCHDPRES;
    // With a name given, a missing part is not refused here, as pgmobj_switch_part decides by the
    // name.
    const bool byName = (def.flags & PGM_PART_BYNAME) != 0 && request->childName.name[0] != '\0';
    if (!on && !present && !byName)
        return PGM_TELL_CHDNOTPRES;
    if (node->objectClass == PGM_OBJ_MOD && (def.flags & PGM_PART_ATTRIBUTE) != 0)
        return modify_module(task, object, request->child, on);
    const int status = pgmobj_switch_part(task, object, node->objectClass, request->child, request->childName.name, on);
    // A negative result ends the edit at once, without re-binding; the others are passed on as the
    // status of the finished edit.
    return status < 0 ? status : finish_edit(task, status, refresh, 1);
}

// Puts a new placeholder before or after the current list element and leaves the cursor on that
// element.
int pgmobj_insert(PGM_TASK* task, const PGM_OBJSETREQ* request)
{
    if (int status = common_checks(task); status != 0)
        return status;
    PGM_CURSORNODE* node = position(task);
    if (!in_list(node) || node->parent == nullptr)
        return PGM_TELL_OBJNOTLST;
    int refresh = 0;
    if (int status = execution_check(task, node->parent, node->part, nullptr, true, &refresh); status != 0)
        return status;
    // The kind comes from the part and not from the position, where a finished object may stand.
    PGM_INFNODE* phr = placeholder_node(task, place_def(task, node).placeholder);
    PGM_INFCELL* cell = phr != nullptr ? pgminf_cell(task, phr) : nullptr;
    if (cell == nullptr) {
        pgminf_free(task, &phr);
        return PGM_TELL_MEMFULL;
    }
    PGM_INFCELL* element = element_cell_of(node);
    if (request->flag != 0) {
        PGM_INFCELL** link = node->predecessor != nullptr ? &node->predecessor->next : &node->slot->list;
        cell->next = element;
        *link = cell;
        // The element kept its cell but has a new predecessor, so the level must be placed again.
        // Inserting before B in A, B gives A, new, B, and with the new cell as predecessor the
        // cursor is still on B.
        replace_level(task, node, node->slot->list, cell);
    } else {
        cell->next = element->next;
        element->next = cell;
    }
    // The position is read again because the branch above may have replaced the level.
    pgmlnk_edit_relink_list(task, position(task)->parent, position(task)->part, 1);
    return pgmobj_edit_done(task, refresh, 1);
}

// Cuts or copies the position into a numbered buffer, starting it afresh or adding to it according
// to the flag.
int pgmobj_cut(PGM_TASK* task, const PGM_OBJSETREQ* request)
{
    PGM_CURSORNODE* node = position(task);
    if (node == nullptr)
        return PGM_TELL_NOOBJ;
    // A copy changes nothing in the program, so it is allowed from a view-only or read-only
    // module.
    if (!request->copy) {
        if (int status = module_check(task, false); status != 0)
            return status;
    }
    const int32_t kind = place_def(task, node).placeholder;
    if (kind == 0)
        return PGM_TELL_NOOBJPHR;
    if (request->buffer < 1 || request->buffer > PGM_CUTBUFFERS)
        return PGM_TELL_NOSUCHBUF;
    // Buffers are numbered from 1, so number 1 is the one that a replace also writes to.
    PGM_CUTBUFFER* buffer = &task->editBlock->cut[request->buffer - 1];
    if (request->flag != 0) {
        buffer_clear(task, buffer);
    } else {
        const int32_t objectKind = node->objectClass;
        if (int status = pgmobj_buffer_takes(task, *buffer, objectKind, placeholder_kind(task, node)); status != 0)
            return status;
    }
    if (int status = pgmobj_refresh_persistent(task, request->copy != 0); status != 0)
        return status;
    if (is_name_placeholder(kind))
        return request->copy ? copy_name(task, node, buffer, kind) : cut_name(task, node, buffer, kind);
    if (request->copy)
        return copy_object(task, node, buffer, kind);
    return cut_object(task, node, buffer, kind);
}

// Puts a copy of a buffer on the placeholder at the position. The buffer keeps its contents and
// can be pasted again.
int pgmobj_paste(PGM_TASK* task, const PGM_OBJSETREQ* request)
{
    if (int status = common_checks(task); status != 0)
        return status;
    PGM_CURSORNODE* node = position(task);
    if (node->objectClass != PGM_OBJ_PHR)
        return PGM_TELL_OBJNOTPHR;
    if (request->buffer < 1 || request->buffer > PGM_CUTBUFFERS)
        return PGM_TELL_NOSUCHBUF;
    const PGM_CUTBUFFER& buffer = task->editBlock->cut[request->buffer - 1];
    if (buffer.list == nullptr && buffer.name[0] == '\0')
        return PGM_TELL_EMPTYBUF;
    // Several objects need a list to stand in; a single one also fits a slot.
    if (list_length(buffer.list) > 1 && !in_list(node))
        return PGM_TELL_OBJNOTLST;
    const int32_t kind = placeholder_kind(task, node);
    if (int status = pgmobj_buffer_suits(task, buffer, kind); status != 0)
        return status;
    // A lone placeholder pasted on a placeholder would leave the program as it is.
    if (buffer.list != nullptr && buffer.list->next == nullptr && buffer.list->item->kind == PGMINF_PHR)
        return PGM_SUCC_NOCHANGE;
    if (buffer.list == nullptr)
        return paste_name(task, node, buffer, kind);
    int refresh = 0;
    if (int status = execution_check(task, node->parent, node->part, nullptr, true, &refresh); status != 0)
        return status;
    // The routines coming in bring names that running routines may already use for something else.
    if (int status = new_routines_check(task, buffer.list); status != 0)
        return status;
    PGM_INFCELL* copy = nullptr;
    if (int status = copy_by_text(task, buffer.list, kind, &copy); status != 0)
        return status;
    // Counted before the copy is spliced in: afterwards its cells are part of the target list and
    // the first one is freed.
    const int pasted = list_length(copy);
    fill_place(task, node, copy);
    return finish_edit(task, 0, refresh, 1, {pasted, true});
}

// Compiles the text for the kind of the place and puts the result there. Unlike the requests for a
// single object, it accepts several objects, or none, where the place is a list.
int pgmobj_from_text(PGM_TASK* task, const PGM_OBJSETREQ* request, bool replacing)
{
    if (int status = target_checks(task, replacing); status != 0)
        return status;
    PGM_CURSORNODE* node = position(task);
    const int32_t kind = placeholder_kind(task, node);
    const char* text = request->address != nullptr ? request->address : request->text;
    if (is_name_placeholder(kind))
        return name_edit(task, node, kind, text, replacing, replacing ? request->overlay : 1);
    const char* start = pgmobj_fragment_start(kind);
    if (start == nullptr)
        return pgm_internal_error(task, "pgmobj", __LINE__, "pgm_obj_set", "No fragment for the placeholder");
    int refresh = 0;
    PGM_INFNODE* old = object_of(node);
    if (int status = placing_checks(task, node, old, replacing, &refresh); status != 0)
        return status;
    PGM_SYMBOL* routine = nullptr;
    PGM_SYMBOL* scope = position_scope(task, &routine);
    PGM_INFNODE* single = nullptr;
    PGM_INFCELL* objects = nullptr;
    // Compiled in the scope of the place, so declarations in the text have joined that scope by
    // now. From here on, a refusal has to unbind them before it frees the objects.
    if (int status = pgmobj_compile_fragment(task, text, start, scope, routine, &single, &objects); status != 0)
        return status;
    if (kind == PGM_PHR_DIM && single != nullptr && single->word[0].integer > PGM_OBJ_MOSTDIMS) {
        pgminf_free(task, &single);
        return PGM_TELL_ILLDIM;
    }
    // A single result is put in a cell, so that the rest of the function deals with lists alone.
    if (single != nullptr && objects == nullptr && (objects = pgminf_cell(task, single)) == nullptr) {
        pgminf_free(task, &single);
        return PGM_TELL_MEMFULL;
    }
    if (int status = new_routines_check(task, objects); status != 0) {
        pgmlnk_unbind_list(task, objects, 0);
        pgminf_free_list(task, &objects);
        return status;
    }
    // Several objects, or none, need a list to stand in.
    if ((objects == nullptr || objects->next != nullptr) && !in_list(node)) {
        pgmlnk_unbind_list(task, objects, 0);
        pgminf_free_list(task, &objects);
        return PGM_TELL_OBJNOTLST;
    }
    if (replacing && old != nullptr && old->kind != PGMINF_PHR) {
        pgmlnk_unbind(task, old, 1);
        PGM_CUTBUFFER* kill = &task->editBlock->cut[0];
        buffer_clear(task, kill);
        PGM_INFCELL* cell = pgminf_cell(task, old);
        if (cell != nullptr) {
            buffer_append(task, kill, kind, cell);
            // The buffer owns the old object now. Emptying the place keeps fill_place or the
            // removal below from freeing it a second time.
            put_in_place(node, nullptr);
            old = nullptr;
        }
    }
    const int strict = replacing ? request->overlay : 1;
    // A text without objects takes the element out of its list, and the cursor moves as after a
    // cut.
    if (objects == nullptr) {
        PGM_INFCELL* taken = nullptr;
        const int status = unlink_element(task, node, &taken);
        pgminf_free_list(task, &taken);
        return finish_edit(task, status, refresh, strict);
    }
    const int placed = list_length(objects);
    fill_place(task, node, objects);
    return finish_edit(task, 0, refresh, strict, {placed, !replacing});
}

// Reports on the nearest statement at or above the position: whether it is in use itself and
// whether its routine is. Both answers stay 0 when the position lies in no statement.
int pgmobj_active_state(PGM_TASK* task, int32_t* statementActive, int32_t* levelActive)
{
    *statementActive = 0;
    *levelActive = 0;
    for (const PGM_CURSORNODE* at = position(task); at != nullptr; at = at->parent) {
        const PGM_INFNODE* object = object_of(at);
        if (object == nullptr || !is_statement_class(at->objectClass))
            continue;
        *statementActive = statement_active(task, object) ? 1 : 0;
        bool inHandler = false;
        *levelActive = routine_active(task, routine_of(at, &inHandler)) ? 1 : 0;
        return 0;
    }
    return 0;
}

// Buffer numbers start at 1, as in pgmobj_cut.
int pgmobj_clear_buffer(PGM_TASK* task, int32_t number)
{
    if (number < 1 || number > PGM_CUTBUFFERS)
        return PGM_TELL_NOSUCHBUF;
    buffer_clear(task, &task->editBlock->cut[number - 1]);
    return 0;
}

// The closing steps of an edit. The module is marked as changed and, if asked, the execution
// levels are refreshed before the linking, which would otherwise meet levels that describe the
// program before the edit.
int pgmobj_edit_done(PGM_TASK* task, int refresh, int strict)
{
    pgmobj_clear_selection(task);
    pgmobj_check_marks(task);
    pgm_task_state_set(task, PGM_TASK_LOADED);
    PGM_SYMBOL* module = position_module(task);
    if (module != nullptr)
        module->module.changed = 1;
    if (refresh)
        pgmexe_refresh_levels(task);
    int status = pgmvpt_update_all(task);
    // Linking and then initialising happen when the state is exactly PGM_STATE_EXEC. The order
    // matters, as initialising builds on a linked task, and a failure in either is returned
    // although the edit stays in the program.
    if (pgm_state_get(task) == PGM_STATE_EXEC) {
        const int linked = pgmlnk_task_link(task, strict, nullptr);
        if (linked != 0)
            return linked;
        const int initialised = pgmlnk_task_init(task, nullptr);
        if (initialised != 0)
            return initialised;
    }
    return status;
}

} // namespace vq7
