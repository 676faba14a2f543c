/*
 * Settles constant, variable and persistent declarations: type and dimensions first, then the
 * initial value. pgmtyp_decl_pass is the entry; its reset pass clears the linked flag, and its
 * resolve pass, run in numbered rounds, hands the declaration to the pass of its kind. Each kind
 * stores the final type in the datum, sets linked so that later rounds go straight to the value,
 * and then checks that value. A result of OK with known at 0 means not settled yet, so callers
 * must test both. Constants are evaluated into the datum's own buffer, persistents into the shared
 * data base, and variables are only type-checked.
 */
#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmlnk.h"
#include "SyntaxChecker/pgmsymchanged.h"
#include "SyntaxChecker/pgmtsb.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/pgmtypchk.h"
#include "SyntaxChecker/sdb.h"

#include <cstring>

namespace vq7 {

namespace {

constexpr int kMsgDimZero = 15;
constexpr int kMsgTooManyDims = 16;
constexpr int kMsgSdbError = 19;
constexpr int kMsgDimPlaceholder = 60;
constexpr int kMsgTypePlaceholder = 65;
constexpr int kMsgNotType = 82;
constexpr int kMsgNotValueType = 83;
constexpr int kMsgUnknownType = 92;
constexpr int kMsgSwitchNotAllowed = 100;
constexpr int kMsgStoredMismatch = 103;
constexpr int kMsgNoDimensions = 104;
constexpr int kMsgSharedReference = 120;
constexpr int kMsgSemiValueArray = 121;

// The data base's refusals of a persistent: another type, or array against no array.
constexpr int kSdbOtherType = -12;
// bind_persistent also returns this code itself when the stored dimensions differ from the
// declared ones.
constexpr int kSdbOtherShape = -13;

// Messages of the three declaration kinds, in the order CONST, VAR, PERS.
struct DeclMessages {
    int localInRoutine;
    int twiceInScope;
    int twiceGlobal;
    int valuePlaceholder;
};
// The values follow the field order of DeclMessages: a name declared twice in its scope gives
// message 39 for a constant, 49 for a variable and 47 for a persistent.
constexpr DeclMessages kConstMessages{37, 39, 40, 59};
constexpr DeclMessages kVarMessages{38, 49, 43, 66};
constexpr DeclMessages kPersMessages{94, 47, 41, 63};
constexpr int kMsgConstUntyped = 105;
constexpr int kMsgConstNotConstant = 106;
constexpr int kMsgVarUntyped = 107;

// Tests by range, so the symbol kinds from PGM_SYM_FUNC to PGM_SYM_TRAP must stay adjacent, with
// nothing but routine kinds between them.
bool is_routine_scope(const PGM_SYMBOL* scope)
{
    return scope != nullptr && scope->kind >= PGM_SYM_FUNC && scope->kind <= PGM_SYM_TRAP;
}

bool is_module(const PGM_SYMBOL* scope)
{
    return scope != nullptr && scope->kind == PGM_SYM_MODULE;
}

// The task or system scope in which generated array types stand.
PGM_SYMBOL* type_scope(PGM_TASK* task, PGM_SYMBOL* scope)
{
    PGM_SYMBOL* block = scope;
    while (block != nullptr && block->kind != PGM_SYM_TASK && block->kind != PGM_SYM_SYSTEM)
        block = pgmsym_parent(task, block);
    // A null scope, or a parent chain that ends without a task or system symbol, falls back to the
    // task's own symbol.
    return block != nullptr ? block : task->taskSymbol;
}

// The common exit of a failed check. Both ways set known to 0; a silent run returns OK, so known
// is then the only trace of the failure, while a loud run reports and returns PGM_TELL_IKTERROR.
int report_or_give_up(PGM_TASK* task, int silent, const PGM_MSG* message, int part, void* object, int* known)
{
    *known = 0;
    if (silent)
        return OK;
    pgmtyp_report(task, message, part, object);
    return PGM_TELL_IKTERROR;
}

int report_message(PGM_TASK* task, int silent, int number, int part, void* object, int* known)
{
    PGM_MSG message;
    pgm_msg_make(task, &message, number, 0);
    return report_or_give_up(task, silent, &message, part, object, known);
}

int report_named(PGM_TASK* task, int silent, int number, const char* name, int part, void* object, int* known)
{
    PGM_MSG message;
    pgm_msg_make(task, &message, number, 1, PGM_PARTYPE_STRING, name);
    return report_or_give_up(task, silent, &message, part, object, known);
}

// Where the declaration is unsettled: another round may settle it; the last one reports it.
int give_up(PGM_TASK* task, int silent, int iteration, int number, int part, void* object, int* known)
{
    // Rounds 1 to 9 stay quiet even in a loud run, since what the declaration depends on may be
    // settled by the next round; a loud run reports in round 10.
    if (iteration < PGMTYP_LAST_ROUND) {
        *known = 0;
        return OK;
    }
    if (silent) {
        *known = 1;
        return OK;
    }
    return report_message(task, silent, number, part, object, known);
}

// Walks through nested array types and returns the address of the slot that holds the element, not
// the element itself, so that the caller can exchange the element in place. For a type that is no
// array this is the slot passed in.
PGM_SYMBOL** final_element_slot(PGM_TASK* task, PGM_SYMBOL** slot)
{
    while (pgmtyp_is_array(task, *slot))
        slot = &(*slot)->type;
    return slot;
}

bool is_placeholder_node(const PGM_INFNODE* node)
{
    return node != nullptr && node->kind == PGMINF_PHR;
}

// Names declared twice in the scope or, for a global name, in the enclosing one.
int check_names(PGM_TASK* task, PGM_SYMBOL* scope, PGM_SYMBOL* datum, const DeclMessages& messages, int* known)
{
    // Silent is passed as 0 because open_pass comes here only in a loud run.
    if (pgmsym_is_defined(task, scope, datum->name, 1))
        return report_named(task, 0, messages.twiceInScope, datum->name, PGM_CHD_NAME, nullptr, known);
    PGM_SYMBOL* enclosing = pgmsym_parent(task, scope);
    if (!datum->local && enclosing != nullptr && pgmsym_is_defined(task, enclosing, datum->name, 1))
        return report_named(task, 0, messages.twiceGlobal, datum->name, PGM_CHD_NAME, nullptr, known);
    return OK;
}

int check_first_round(PGM_TASK* task, PGM_SYMBOL* scope, PGM_SYMBOL* datum, const DeclMessages& messages,
                      bool persistent, int* known)
{
    // A persistent must stand in a module whatever its local flag says; a constant or variable is
    // bound to a module only when it is marked local.
    const bool misplaced = persistent ? !is_module(scope) : datum->local && !is_module(scope);
    if (misplaced)
        return report_message(task, 0, messages.localInRoutine, 0, nullptr, known);
    return check_names(task, scope, datum, messages, known);
}

// The first round's checks of the name; the rest of the pass is silent for a generated name.
int open_pass(PGM_TASK* task, int* silent, PGM_SYMBOL* scope, PGM_SYMBOL* datum, const DeclMessages& messages,
              bool persistent, int iteration, int* known)
{
    // Later rounds skip these checks, which would otherwise run again for the same declaration
    // each time. Silent points to the calling pass's own copy, so switching it on for a generated
    // name silences the rest of that pass but not its caller.
    if (!*silent && iteration == 1) {
        const int status = check_first_round(task, scope, datum, messages, persistent, known);
        if (status != OK)
            return status;
    }
    *silent = *silent || pgmsym_is_generated(task, datum->name);
    return OK;
}

// A value buffer of the type's size, kept when it is large enough.
int value_buffer(PGM_TASK* task, PGM_SYMBOL* datum)
{
    // A buffer is replaced only when it is too small: with 8 bytes present, a type of 4 bytes
    // keeps them and one of 16 gets a new buffer. A size of 0 still takes 1 byte, so that the
    // value pointer is set.
    const int32_t size = datum->type->size;
    if (datum->data.value == nullptr || datum->data.valueSize < size) {
        void* value = pgm_heap_alloc(task, static_cast<uint32_t>(size > 0 ? size : 1));
        if (value == nullptr)
            return PGM_TELL_MEMFULL;
        // The old buffer is freed only after the new one has been obtained, so a failed allocation
        // leaves the datum as it was. The free needs the old valueSize, which is why pointer and
        // size must change together.
        if (datum->data.value != nullptr)
            pgm_heap_free(task, datum->data.value, static_cast<uint32_t>(datum->data.valueSize));
        datum->data.value = value;
        datum->data.valueSize = size > 0 ? size : 1;
    }
    // Clears the full buffer, including bytes beyond a smaller new type. The typed initialisation
    // has to follow, since clearing afterwards would wipe out what it sets.
    memset(datum->data.value, 0, static_cast<size_t>(datum->data.valueSize));
    iktval_init_typed(task, datum->type, PGM_FORM_VALUE, datum->data.value);
    return OK;
}

int resolve_type(PGM_TASK* task, int silent, PGM_SYMBOL* scope, PGM_INFNODE* declaration, int valueRequired,
                 int iteration, int* known, int* unchanged)
{
    // Word 0 of a declaration holds its symbol, word 2 the list of dimensions and word 3 the
    // initial value. The new type is written straight into datum->type, so newType is not used
    // further here.
    PGM_SYMBOL* datum = declaration->word[0].sym;
    PGM_SYMBOL* newType = nullptr;
    PGM_INFNODE* errorNode = nullptr;
    const int status = pgmtyp_resolve_decl(task, silent, scope, &datum->type, valueRequired,
                                           declaration->word[2].list, &newType, unchanged, known, &errorNode);
    if (status != OK || *known)
        return status;
    return give_up(task, silent, iteration, kMsgNoDimensions, PGM_CHD_DIM, errorNode, known);
}

int const_value(PGM_TASK* task, int silent, PGM_SYMBOL* scope, PGM_INFNODE* declaration, int iteration, int* known)
{
    PGM_SYMBOL* datum = declaration->word[0].sym;
    PGM_MSG message;
    int constant = 0;
    const int status = pgmtyp_check_typed(task, silent, scope, datum->type, 0, &declaration->word[3].node, 1, 1,
                                          &constant, known, &message);
    if (status == PGM_TELL_IKTERROR)
        return report_or_give_up(task, silent, &message, PGM_CHD_VALUE, nullptr, known);
    if (status != OK)
        return status;
    if (!*known)
        return give_up(task, silent, iteration, kMsgConstUntyped, PGM_CHD_VALUE, nullptr, known);
    // Known covers the type alone. An expression of known type that is not yet constant is tried
    // again in the next round, with its own message at the end.
    if (!constant)
        return give_up(task, silent, iteration, kMsgConstNotConstant, PGM_CHD_VALUE, nullptr, known);
    // Evaluates directly into the datum's buffer, so value_buffer must have run for the present
    // type; const_pass sees to that before it sets linked.
    if (pgmexe_eval(task, declaration->word[3].node, datum->data.value, &message) != OK)
        return report_or_give_up(task, silent, &message, PGM_CHD_VALUE, nullptr, known);
    datum->data.hasValue = 1;
    *known = 1;
    return OK;
}

int const_pass(PGM_TASK* task, int silent, PGM_SYMBOL* scope, PGM_INFNODE* declaration, int iteration, int* known)
{
    PGM_SYMBOL* datum = declaration->word[0].sym;
    const int opened = open_pass(task, &silent, scope, datum, kConstMessages, false, iteration, known);
    if (opened != OK)
        return opened;
    if (!datum->linked) {
        int unchanged = 0;
        const int status = resolve_type(task, silent, scope, declaration, 1, iteration, known, &unchanged);
        if (status != OK || !*known)
            return status;
        const int buffer = value_buffer(task, datum);
        if (buffer != OK)
            return silent ? OK : buffer;
        datum->linked = 1;
    }
    if (is_placeholder_node(declaration->word[3].node))
        return report_message(task, silent, kConstMessages.valuePlaceholder, PGM_CHD_VALUE, nullptr, known);
    // The value was evaluated in an earlier round, and it stands until the reset pass clears
    // hasValue.
    if (datum->data.hasValue) {
        *known = 1;
        return OK;
    }
    return const_value(task, silent, scope, declaration, iteration, known);
}

int settle_variable(PGM_TASK* task, int silent, PGM_SYMBOL* scope, PGM_INFNODE* declaration, int32_t* offset,
                    int iteration, int* known)
{
    PGM_SYMBOL* datum = declaration->word[0].sym;
    PGM_SYMBOL* before = datum->type;
    int unchanged = 0;
    // The type has to be a value type only if the variable has an initial value.
    const int status = resolve_type(task, silent, scope, declaration, declaration->word[3].node != nullptr,
                                    iteration, known, &unchanged);
    if (status != OK || !*known)
        return status;
    // Unchanged alone is not enough. When an array such as num{3} loses its dimensions,
    // pgmtyp_resolve_decl first reduces the slot to num and then finds it equal to the resolved
    // type, so it answers unchanged although the datum's type is no longer the one it had on
    // entry.
    if (!unchanged || datum->type != before)
        datum->data.typeWord = 0;
    // Looks through the array to its element type, because a semi-value type is refused here only
    // together with dimensions.
    PGM_SYMBOL* element = pgmtyp_elem_type(task, datum->type);
    if (!silent && declaration->word[2].list != nullptr && element->valtyp == PGM_SYMVALTYP_SEMIVAL) {
        *known = 0;
        return report_message(task, silent, kMsgSemiValueArray, 0, nullptr, known);
    }
    // A variable of a routine gets a position in the frame, taken from the running offset, and no
    // buffer; any other variable owns a buffer on the heap.
    if (is_routine_scope(scope)) {
        datum->data.frame = 1;
        datum->data.framePosition = *offset;
    } else {
        const int buffer = value_buffer(task, datum);
        if (buffer != OK)
            return silent ? OK : buffer;
    }
    datum->linked = 1;
    return OK;
}

int var_pass(PGM_TASK* task, int silent, PGM_SYMBOL* scope, PGM_INFNODE* declaration, int32_t* offset,
             int iteration, int* known)
{
    PGM_SYMBOL* datum = declaration->word[0].sym;
    const int opened = open_pass(task, &silent, scope, datum, kVarMessages, false, iteration, known);
    if (opened != OK)
        return opened;
    if (!datum->linked) {
        const int status = settle_variable(task, silent, scope, declaration, offset, iteration, known);
        if (status != OK || !*known)
            return status;
    }
    // The offset moves on in every round that gets here, even if the variable was linked before,
    // because the next routine variable takes it as its position. The sum is formed in 64 bits so
    // that it cannot overflow before pgmtyp_size_of converts it.
    if (datum->data.frame)
        *offset = pgmtyp_size_of(int64_t{*offset} + datum->type->size);
    PGM_INFNODE** value = &declaration->word[3].node;
    *known = 1;
    if (*value == nullptr)
        return OK;
    if (is_placeholder_node(*value))
        return report_message(task, silent, kVarMessages.valuePlaceholder, PGM_CHD_VALUE, nullptr, known);
    PGM_MSG message;
    // The value is checked against the type but not evaluated here, so unlike a constant the
    // variable's buffer keeps its initialised content.
    const int status = pgmtyp_check_typed(task, silent, scope, datum->type, 0, value, 1, 1, nullptr, known, &message);
    if (status == PGM_TELL_IKTERROR)
        return report_or_give_up(task, silent, &message, PGM_CHD_VALUE, nullptr, known);
    if (status != OK || *known)
        return status;
    return give_up(task, silent, iteration, kMsgVarUntyped, PGM_CHD_VALUE, nullptr, known);
}

bool stored_dims_equal(PGM_TASK* task, int32_t sdbid, int32_t perid, PGM_SYMBOL* type)
{
    PGM_ARRVAL stored{};
    // The header is read first and its ndim checked before it sets the length of the second read;
    // with 2 dimensions that read takes 8 bytes directly behind the header. A failed read or an
    // ndim out of range counts as a mismatch.
    if (sdb_variable_offset_read(sdbid, perid, &stored, 0, PGM_TYP_ARRAY_HEADER) != 0 || stored.ndim < 1 ||
        stored.ndim > PGM_TYP_MAXDIMS ||
        sdb_variable_offset_read(sdbid, perid, stored.dim, PGM_TYP_ARRAY_HEADER, 4 * stored.ndim) != 0)
        return false;
    int16_t count = 0;
    int32_t sizes[PGM_TYP_MAXDIMS] = {};
    pgmtyp_get_dims(task, type, &count, sizes);
    return pgmtyp_dims_match(task, stored.ndim, stored.dim, count, sizes) && count == stored.ndim;
}

// Creates the persistent in the shared data base with the value; the data base's status.
int bind_persistent(PGM_TASK* task, PGM_SYMBOL* datum, bool array, const void* value)
{
    const int32_t sdbid = task->systemScope->system.sdbid;
    PGM_SYMBOL* named = pgmtyp_elem_type(task, datum->type);
    int32_t perid = -1;
    int status = sdb_variable_new(sdbid, datum->name, named->name, named->textid.index, named->textid.resource,
                                  array ? 1 : 0, value, datum->type->storedSize, &perid);
    if (status != 0)
        return status;
    // The identifier is stored before the shape is compared, because pgmlnk_pers_release is handed
    // only the task and the datum to undo the binding.
    datum->data.perid = perid;
    datum->data.hasValue = 1;
    datum->data.boundWord = 1;
    // Creation passes an array flag but no separate list of sizes, so the dimensions are read back
    // from the data base and compared with the declared ones.
    if (array && !stored_dims_equal(task, sdbid, perid, datum->type)) {
        pgmlnk_pers_release(task, datum);
        return kSdbOtherShape;
    }
    return OK;
}

int pers_refused(PGM_TASK* task, int silent, PGM_SYMBOL* datum, int status, int* known)
{
    PGM_MSG message;
    // Both refusals become the mismatch message with the declared type's text; any other status is
    // reported by its number.
    if (status == kSdbOtherType || status == kSdbOtherShape) {
        char text[PGM_TYP_TEXTSIZE];
        pgm_msg_make(task, &message, kMsgStoredMismatch, 2, PGM_PARTYPE_STRING,
                     pgmtyp_type_text(task, datum->type, text), PGM_PARTYPE_STRING, datum->name);
    } else {
        pgm_msg_make(task, &message, kMsgSdbError, 2, PGM_PARTYPE_INT, status, PGM_PARTYPE_STRING, datum->name);
    }
    return report_or_give_up(task, silent, &message, PGM_CHD_NAME, nullptr, known);
}

int pers_value(PGM_TASK* task, int silent, PGM_SYMBOL* scope, PGM_INFNODE* declaration, int* known)
{
    PGM_SYMBOL* datum = declaration->word[0].sym;
    PGM_MSG message;
    int constant = 0;
    int status = pgmtyp_check_typed(task, silent, scope, datum->type, 0, &declaration->word[3].node, 1, 1, &constant,
                                    known, &message);
    if (status == PGM_TELL_IKTERROR)
        return report_or_give_up(task, silent, &message, PGM_CHD_VALUE, nullptr, known);
    if (status != OK || !*known)
        return status;
    // The buffer must hold both the value as evaluated and the form handed to the data base, so
    // the larger size counts: with a size of 6 and a stored size of 8 it is 8 bytes.
    const int32_t size = datum->type->storedSize > datum->type->size ? datum->type->storedSize : datum->type->size;
    void* value = pgm_heap_alloc(task, static_cast<uint32_t>(size));
    if (value == nullptr)
        return silent ? OK : PGM_TELL_MEMFULL;
    memset(value, 0, static_cast<size_t>(size));
    status = pgmexe_eval(task, declaration->word[3].node, value, &message);
    if (status == OK)
        status = bind_persistent(task, datum, declaration->word[2].list != nullptr, value);
    else
        status = report_or_give_up(task, silent, &message, PGM_CHD_VALUE, nullptr, known);
    if (status == OK)
        pgmsym_keep_persistent_stamp(task, declaration);
    // The buffer is only a carrier and is released whether or not the binding worked.
    pgm_heap_free(task, value, static_cast<uint32_t>(size));
    // A failed evaluation has already been turned into one of these two results, so any status
    // that passes this line comes from bind_persistent and still needs its message.
    if (status == OK || status == PGM_TELL_IKTERROR)
        return status;
    return pers_refused(task, silent, datum, status, known);
}

int pers_pass(PGM_TASK* task, int silent, PGM_SYMBOL* scope, PGM_INFNODE* declaration, int iteration, int* known)
{
    PGM_SYMBOL* datum = declaration->word[0].sym;
    const int opened = open_pass(task, &silent, scope, datum, kPersMessages, true, iteration, known);
    if (opened != OK)
        return opened;
    if (!datum->linked) {
        int unchanged = 0;
        const int status = resolve_type(task, silent, scope, declaration, 1, iteration, known, &unchanged);
        // A persistent left unresolved in the last silent round lets its data-base variable go.
        if (status == OK && !*known && iteration >= PGMTYP_LAST_ROUND && silent)
            pgmlnk_pers_release(task, datum);
        if (status != OK || !*known)
            return status;
        datum->linked = 1;
    }
    if (is_placeholder_node(declaration->word[3].node))
        return report_message(task, silent, kPersMessages.valuePlaceholder, PGM_CHD_VALUE, nullptr, known);
    *known = 1;
    // The reset pass leaves hasValue of a persistent alone, so one that is already bound is
    // neither evaluated nor created again.
    if (datum->data.hasValue)
        return OK;
    return pers_value(task, silent, scope, declaration, known);
}

} // namespace

void pgmtyp_report(PGM_TASK* task, const PGM_MSG* message, int part, void* object)
{
    pgm_err_report(task, PGM_ERRCAT_ERROR, message);
    PGM_LINKSTATE* state = task->linkState;
    // Without a link state the message goes to the error report alone; the error record and the
    // object list belong to a link in progress.
    if (state == nullptr)
        return;
    if (state->error != nullptr)
        pgm_err_fill(task, PGM_ERRCAT_ERROR, message, state->error);
    if (state->report) {
        // Cleared first, so that the list describes this error only and no part of an earlier one
        // stays in it.
        pgm_objlist_clear(task);
        pgm_objlist_add(task, part, object);
    }
}

PGM_SYMBOL* pgmtyp_build_array(PGM_TASK* task, PGM_SYMBOL* scope, PGM_SYMBOL* element, const int32_t* sizes,
                               int ndim, PGM_SYMBOL* reuse)
{
    // Only the local copy of the pointer is passed on, so the caller must not use the symbol it
    // gave for reuse afterwards.
    if (reuse != nullptr)
        pgmtyp_free_array(task, &reuse);
    return pgmtyp_make_array(task, type_scope(task, scope), element, ndim, sizes);
}

void pgmtyp_drop_generated(PGM_TASK* task, PGM_SYMBOL*, PGM_SYMBOL** slot)
{
    if (!pgmtyp_is_array(task, *slot))
        return;
    // The element is fetched before the array is freed, as it can be reached only through the
    // array. No reference is taken or released here: the slot simply goes from num{3,4} to num,
    // and a type that is no array is left alone.
    PGM_SYMBOL* element = pgmtyp_elem_type(task, *slot);
    pgmtyp_free_array(task, slot);
    *slot = element;
}

int pgmtyp_resolve_typeref(PGM_TASK* task, int silent, PGM_SYMBOL* scope, PGM_SYMBOL** typeSlot, int valueRequired,
                           int allowCode4, PGM_SYMBOL** type, int* known)
{
    *type = nullptr;
    // The type is looked up afresh by the name of the symbol now in the slot, beneath any array
    // types, so the result follows what the scope chain holds at this moment.
    PGM_SYMBOL** element = final_element_slot(task, typeSlot);
    const char* name = *element != nullptr ? (*element)->name : "";
    if (pgmsym_is_generated(task, name))
        return report_message(task, silent, kMsgTypePlaceholder, PGM_CHD_TYPE, nullptr, known);
    int sharedOnly = 0;
    PGM_SYMBOL* found = pgmsym_lookup_chain(task, scope, name, &sharedOnly);
    if (found == nullptr || sharedOnly) {
        // A slot that still holds a real symbol falls back to a reference symbol of the same name,
        // which a later round can look up again. A slot that already holds a reference stays as it
        // is.
        if (*element != nullptr && (*element)->kind != PGM_SYM_REFERENCE) {
            PGM_SYMBOL* reference = pgmsym_reference(task, task->systemScope, name);
            pgmsym_release(task, element);
            *element = reference;
        }
        return report_named(task, silent, sharedOnly ? kMsgSharedReference : kMsgUnknownType, name, PGM_CHD_TYPE,
                            nullptr, known);
    }
    // A record or alias that is not linked yet is no error, even in a loud run: known at 0 asks
    // for another round. The test must come before pgmtyp_resolve, which would otherwise work on
    // an unsettled type.
    if ((found->kind == PGM_SYM_RECORD || found->kind == PGM_SYM_ALIAS) && !found->linked) {
        *known = 0;
        return OK;
    }
    // The resolved symbol serves only the checks below. The caller receives found, so a
    // declaration made with an alias keeps the alias, and it must take its own reference because
    // none is taken here.
    PGM_SYMBOL* resolved = pgmtyp_resolve(task, found);
    // Relies on the numbering of the symbol kinds: anything above PGM_SYM_ALIAS is not a type.
    if (resolved->kind > PGM_SYM_ALIAS)
        return report_named(task, silent, kMsgNotType, name, PGM_CHD_TYPE, nullptr, known);
    if (!allowCode4 && resolved == pgmtyp_predefined(task, PGM_SYMIKTTYP_SWITCH))
        return report_message(task, silent, kMsgSwitchNotAllowed, PGM_CHD_TYPE, nullptr, known);
    const bool valueKind = resolved->kind == PGM_SYM_ATOMIC || resolved->kind == PGM_SYM_RECORD;
    const bool valueCode = resolved->valtyp == PGM_SYMVALTYP_VAL || (allowCode4 && resolved->valtyp == 4);
    // Only atomic types and records are judged by their value code; other kinds pass this test
    // unexamined.
    if (valueRequired && valueKind && !valueCode)
        return report_named(task, silent, kMsgNotValueType, name, PGM_CHD_TYPE, nullptr, known);
    *type = found;
    *known = 1;
    return OK;
}

int pgmtyp_dim_value(PGM_TASK* task, PGM_INFNODE* expression, int32_t* value, PGM_MSG* message)
{
    // The expression must have been checked as a num beforehand, since the evaluator writes its
    // result straight into this float.
    float number = 0;
    const int status = pgmexe_eval(task, expression, &number, message);
    if (status != OK)
        return status;
    if (pgmexe_check_int(task, number, message) != OK)
        return PGM_TELL_IKTERROR;
    *value = static_cast<int32_t>(number);
    // A dimension of 3 is accepted, while 0 or -2 passes the integer check and is refused here
    // with the offending number in the message.
    if (*value > 0)
        return OK;
    pgm_msg_make(task, message, kMsgDimZero, 1, PGM_PARTYPE_INT, *value);
    return PGM_TELL_IKTERROR;
}

int pgmtyp_check_dims(PGM_TASK* task, int silent, PGM_SYMBOL* scope, PGM_INFCELL* dimensions, int32_t* sizes,
                      int16_t* count, int* known, PGM_INFNODE** errorNode)
{
    *count = 0;
    *known = 1;
    for (PGM_INFCELL* cell = dimensions; cell != nullptr; cell = cell->next) {
        // Tested before sizes is written, so the caller's array needs exactly room for
        // PGM_TYP_MAXDIMS entries.
        if (*count == PGM_TYP_MAXDIMS)
            return report_message(task, silent, kMsgTooManyDims, PGM_CHD_DIM, nullptr, known);
        *errorNode = cell->item;
        if (is_placeholder_node(cell->item))
            return report_message(task, silent, kMsgDimPlaceholder, PGM_CHD_DIM, cell->item, known);
        PGM_MSG message;
        int constant = 0;
        int dimKnown = 0;
        int status = pgmtyp_check_typed(task, silent, scope, pgmtyp_predefined(task, PGM_SYMIKTTYP_NUM), 0,
                                        &cell->item, 1, 1, &constant, &dimKnown, &message);
        if (status == OK && dimKnown && constant)
            status = pgmtyp_dim_value(task, cell->item, &sizes[*count], &message);
        if (status == PGM_TELL_IKTERROR)
            return report_or_give_up(task, silent, &message, PGM_CHD_DIM, cell->item, known);
        if (status != OK)
            return status;
        // The type or the value of this dimension is still open. The error node keeps pointing at
        // it, so that resolve_type can name it if the last round has to report.
        if (!dimKnown || !constant) {
            *known = 0;
            return OK;
        }
        ++*count;
    }
    *errorNode = nullptr;
    return OK;
}

int pgmtyp_resolve_decl(PGM_TASK* task, int silent, PGM_SYMBOL* scope, PGM_SYMBOL** typeSlot, int valueRequired,
                        PGM_INFCELL* dimensions, PGM_SYMBOL** newType, int* unchanged, int* known,
                        PGM_INFNODE** errorNode)
{
    *errorNode = nullptr;
    *unchanged = 0;
    *newType = nullptr;
    PGM_SYMBOL* type = nullptr;
    int status = pgmtyp_resolve_typeref(task, silent, scope, typeSlot, valueRequired, 0, &type, known);
    if (status != OK || !*known)
        return status;
    // Without dimensions the declared type is the element type itself, so an array type left in
    // the slot from before is dropped first.
    if (dimensions == nullptr) {
        pgmtyp_drop_generated(task, scope, typeSlot);
        *unchanged = *typeSlot == type ? 1 : 0;
        if (!*unchanged) {
            // The slot owns a reference to its type: the new one is taken before the old one is
            // released, and nothing is counted when the type stays the same.
            pgmsym_ref(task, type);
            pgmsym_release(task, typeSlot);
            *typeSlot = type;
        }
        *newType = type;
        return OK;
    }
    int32_t sizes[PGM_TYP_MAXDIMS] = {};
    int16_t count = 0;
    status = pgmtyp_check_dims(task, silent, scope, dimensions, sizes, &count, known, errorNode);
    if (status != OK || !*known)
        return status;
    int16_t oldCount = 0;
    int32_t oldSizes[PGM_TYP_MAXDIMS] = {};
    // Both size arrays start zeroed, so they can be compared as a whole: an old {3,4} equals a new
    // {3,4} including the unused entries. A slot without an array differs already by its count.
    pgmtyp_get_dims(task, *typeSlot, &oldCount, oldSizes);
    *unchanged = oldCount == count && memcmp(oldSizes, sizes, sizeof sizes) == 0 &&
                 pgmtyp_elem_type(task, *typeSlot) == type;
    if (!*unchanged) {
        // Built before the old type is touched, so a failure leaves the slot usable.
        PGM_SYMBOL* built = pgmtyp_build_array(task, scope, type, sizes, count, nullptr);
        if (built == nullptr)
            return PGM_TELL_MEMFULL;
        // Old and new element may be the same symbol, as when num{3} becomes num{4}; taking the
        // new reference first keeps its count from running out at the release below. The old
        // element is read before its array is freed.
        pgmsym_ref(task, type);
        PGM_SYMBOL* oldElement = pgmtyp_elem_type(task, *typeSlot);
        pgmtyp_free_array(task, typeSlot);
        pgmsym_release(task, &oldElement);
        *typeSlot = built;
    }
    *newType = *typeSlot;
    return OK;
}

int pgmtyp_decl_pass(PGM_TASK* task, int silent, int pass, PGM_SYMBOL* scope, PGM_INFNODE* declaration,
                     int32_t* offset, int iteration, int* known)
{
    const int32_t kind = declaration->kind;
    // Comments and placeholders declare nothing, so they count as settled in any pass.
    if (kind == PGMINF_COM || kind == PGMINF_PHR) {
        *known = 1;
        return OK;
    }
    // The range test needs the three declaration kinds to be numbered side by side. Other node
    // kinds and other passes end in ERROR.
    if (kind < PGMINF_CONDDN || kind > PGMINF_PERDDN ||
        (pass != PGMTYP_PASS_RESET && pass != PGMTYP_PASS_RESOLVE))
        return ERROR;
    PGM_SYMBOL* datum = declaration->word[0].sym;
    if (pass == PGMTYP_PASS_RESET) {
        // Makes the next resolve pass settle the type again. Only a constant loses its value,
        // since it may depend on other declarations that change; a persistent keeps its binding.
        datum->linked = 0;
        if (kind == PGMINF_CONDDN)
            datum->data.hasValue = 0;
        *known = 1;
        return OK;
    }
    if (kind == PGMINF_CONDDN)
        return const_pass(task, silent, scope, declaration, iteration, known);
    if (kind == PGMINF_VARDDN)
        return var_pass(task, silent, scope, declaration, offset, iteration, known);
    return pers_pass(task, silent, scope, declaration, iteration, known);
}

// Tries one declaration on its own, silently, with a reset and a single first round. Declarations
// with dimensions are skipped, and one that stays unsettled still gives OK, because known is not
// passed on to the caller.
int pgmtyp_decl_compile(PGM_TASK* task, PGM_SYMBOL* scope, PGM_INFNODE* declaration)
{
    if (declaration == nullptr || declaration->kind < PGMINF_CONDDN || declaration->kind > PGMINF_PERDDN ||
        declaration->word[2].list != nullptr)
        return OK;
    // Stands in for the running frame offset, so a routine variable settled here is given position
    // 0.
    int32_t scratchOffset = 0;
    int known = 0;
    const int status = pgmtyp_decl_pass(task, 1, PGMTYP_PASS_RESET, scope, declaration, &scratchOffset, 1, &known);
    if (status != OK)
        return status;
    return pgmtyp_decl_pass(task, 1, PGMTYP_PASS_RESOLVE, scope, declaration, &scratchOffset, 1, &known);
}

} // namespace vq7
