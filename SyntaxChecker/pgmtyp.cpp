/*
 * Computes the sizes, offsets and value classes of types held as symbols, compares types, and
 * creates, initialises and frees arrays and task values. An array is a chain of levels, outermost
 * first, linked through the type field and ending in the element type. Sizes flow upward from
 * element to level and from component to record, so an inner type must have its sizes before the
 * type around it is laid out. Initialisation walks the same structure downward and relies on the
 * sizes and offsets already stored there.
 */
#include "SyntaxChecker/pgmtyp.h"

#include "SyntaxChecker/iktval.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgminf.h"
#include "SyntaxChecker/pgmstatus.h"

#include <cstdio>
#include <cstring>

namespace vq7 {

namespace {

bool pgmtyp_is_level(const PGM_SYMBOL* type)
{
    return type != nullptr && (type->kind == PGM_SYM_ARRAY || type->kind == PGM_SYM_OPENARRAY);
}

// Bytes of dim elements in stored form: value elements count with their memory size, semi-value
// elements with their stored size, and other classes take no room.
int64_t pgmtyp_stored_body(const PGM_SYMBOL* element, int32_t dim)
{
    if (element->valtyp == PGM_SYMVALTYP_VAL)
        return int64_t{dim} * element->size;
    if (element->valtyp == PGM_SYMVALTYP_SEMIVAL)
        return int64_t{dim} * element->storedSize;
    return 0;
}

// Needs the level's element, dim, ndim and outermost flag already set. Only the outermost level
// adds the header, so inner levels are bare data. For dimensions 2 by 3 over a 4-byte value type,
// the inner level is 3 * 4 = 12 bytes and the outer one 2 * 12 + (4 * 2 + 8) = 40.
void pgmtyp_level_sizes(PGM_SYMBOL* level)
{
    PGM_SYMBOL* element = level->type;
    level->valtyp = element->valtyp;
    if (level->kind == PGM_SYM_OPENARRAY) {
        // An open array has no dimensions to size by, so both sizes are 0, while its class still
        // comes from the element.
        level->size = level->storedSize = 0;
        return;
    }
    int64_t size = int64_t{level->array.dim} * element->size;
    int64_t storedSize = pgmtyp_stored_body(element, level->array.dim);
    if (level->array.outermost) {
        const int32_t header = 4 * level->array.ndim + PGM_TYP_ARRAY_HEADER;
        size += header;
        // A class without a stored body gets no stored header either, so its stored size stays 0.
        if (element->valtyp == PGM_SYMVALTYP_VAL || element->valtyp == PGM_SYMVALTYP_SEMIVAL)
            storedSize += header;
    }
    level->size = pgmtyp_size_of(size);
    level->storedSize = pgmtyp_size_of(storedSize);
}

// The kind is tested as well because array levels and records can also carry the semi-value class,
// yet have no base type to step to.
bool pgmtyp_is_semival(const PGM_SYMBOL* type)
{
    return type->kind == PGM_SYM_ATOMIC && type->valtyp == PGM_SYMVALTYP_SEMIVAL;
}

// Writes the header, then initialises the elements one by one in the given form. It expects the
// outermost level, as only that level's size includes the header.
int pgmtyp_init_array(PGM_TASK* task, PGM_SYMBOL* type, int form, void* value)
{
    int16_t ndim = 0;
    int32_t sizes[PGM_TYP_MAXDIMS] = {};
    pgmtyp_get_dims(task, type, &ndim, sizes);
    PGM_SYMBOL* element = pgmtyp_elem_type(task, type);
    const int32_t elementSize = form == PGM_FORM_VALUE ? element->size : element->storedSize;
    // The value's block is the type's size: an array whose elements would not all fit in it is not written.
    const int32_t blockSize = form == PGM_FORM_VALUE ? type->size : type->storedSize;
    if (iktval_arrsize(ndim, sizes, elementSize) > blockSize)
        return IKTVAL_TELL_ILLARRSIZ;
    const int status = iktval_arrinit(static_cast<PGM_ARRVAL*>(value), ndim, sizes, elementSize);
    if (status != OK)
        return status;
    // Counted in 64 bits; a dimension of 0 makes the count 0, so only the header is written.
    int64_t count = 1;
    for (int i = 0; i < ndim; ++i)
        count *= sizes[i];
    // The elements follow the fixed header and one 4-byte word per dimension: at byte 8 + 4 * 2 =
    // 16 for two dimensions.
    char* first = static_cast<char*>(value) + PGM_TYP_ARRAY_HEADER + 4 * ndim;
    for (int64_t i = 0; i < count; ++i) {
        const int elementStatus = iktval_init_typed(task, element, form, first + i * elementSize);
        if (elementStatus != OK)
            return elementStatus;
    }
    return OK;
}

} // namespace

// Only the upper end is limited: 3000000000 becomes 2147483647, while smaller sums pass unchanged.
int32_t pgmtyp_size_of(int64_t bytes)
{
    return bytes < PGM_TYP_SIZE_TOO_LARGE ? static_cast<int32_t>(bytes) : PGM_TYP_SIZE_TOO_LARGE;
}

// Looks in the owner task when there is one, so tasks with the same owner get the same symbols and
// can compare them by pointer. Code 0, negative codes and codes past the table give null.
PGM_SYMBOL* pgmtyp_predefined(PGM_TASK* task, int32_t code)
{
    PGM_TASK* owner = task->owner != nullptr ? task->owner : task;
    return code > 0 && code < PGM_PREDEF_SLOTS ? owner->predefined[code] : nullptr;
}

int pgmtyp_is_array(PGM_TASK*, PGM_SYMBOL* type)
{
    return pgmtyp_is_level(type) ? 1 : 0;
}

// Lists dimensions outermost first, with 0 for an open level and for unused entries. The caller's
// array must hold PGM_TYP_MAXDIMS entries, as all of them are cleared even for a type that is no
// array.
int pgmtyp_get_dims(PGM_TASK*, PGM_SYMBOL* type, int16_t* count, int32_t* sizes)
{
    for (int i = 0; i < PGM_TYP_MAXDIMS; ++i)
        sizes[i] = 0;
    int16_t levels = 0;
    for (; pgmtyp_is_level(type); type = type->type) {
        if (levels < PGM_TYP_MAXDIMS)
            sizes[levels] = type->kind == PGM_SYM_ARRAY ? type->array.dim : 0;
        ++levels;
    }
    *count = levels;
    return levels > 0 ? 1 : 0;
}

// A size of 0 matches any size, which lets open arrays match fixed ones: {0,3} matches {5,3}, but
// {2,3} does not. The number of dimensions must agree in any case.
int pgmtyp_dims_match(PGM_TASK*, int count, const int32_t* sizes, int otherCount, const int32_t* otherSizes)
{
    if (count != otherCount)
        return 0;
    for (int i = 0; i < count && i < PGM_TYP_MAXDIMS; ++i) {
        if (sizes[i] != otherSizes[i] && sizes[i] != 0 && otherSizes[i] != 0)
            return 0;
    }
    return 1;
}

// Builds from the innermost level outward, entering each level in the scope. With sizes {2,3}, the
// first pass makes a level of dim 3 and ndim 1, the second wraps it in one of dim 2 and ndim 2,
// marked outermost. Null sizes give open levels, and an ndim of 0 returns the element itself. On
// failure the levels built so far are freed and null is returned.
PGM_SYMBOL* pgmtyp_make_array(PGM_TASK* task, PGM_SYMBOL* scope, PGM_SYMBOL* element, int ndim, const int32_t* sizes)
{
    PGM_SYMBOL* result = element;
    for (int i = ndim; i >= 1; --i) {
        const int32_t kind = sizes != nullptr ? PGM_SYM_ARRAY : PGM_SYM_OPENARRAY;
        char name[PGM_NAME_MAXLEN + 1] = "";
        pgmsym_gen_blockname(task, scope, kind, name);
        PGM_SYMBOL* level = pgmsym_new(task, kind, name);
        if (level == nullptr) {
            // While result is still the element, no level has been made, and the caller's type
            // must not be deleted.
            if (result != element)
                pgmtyp_free_array(task, &result);
            return nullptr;
        }
        level->type = result;
        level->array.ndim = static_cast<int16_t>(ndim - i + 1);
        level->array.outermost = i == 1 ? 1 : 0;
        level->array.dim = sizes != nullptr ? sizes[i - 1] : 0;
        pgmtyp_level_sizes(level);
        // Set before the level is entered, so that a failed entry frees this level along with the
        // inner ones.
        result = level;
        if (pgmsym_enter(task, scope, level, 1) != OK) {
            pgmtyp_free_array(task, &result);
            return nullptr;
        }
    }
    return result;
}

// Takes the levels out of the scope and clears their parent without deleting them; the element
// type stays entered. Returns 1 if there was an array to take out.
int pgmtyp_free_levels(PGM_TASK* task, PGM_SYMBOL* scope, PGM_SYMBOL* type)
{
    if (!pgmtyp_is_level(type))
        return 0;
    for (; pgmtyp_is_level(type); type = type->type) {
        pgmsym_remove(task, scope, type);
        type->parent = nullptr;
    }
    return 1;
}

// Deletes the levels and clears the caller's pointer, so a second call does nothing. A type that
// is no array is left in place.
void pgmtyp_free_array(PGM_TASK* task, PGM_SYMBOL** slot)
{
    if (!pgmtyp_is_level(*slot))
        return;
    pgmsym_delete_levels(task, *slot);
    *slot = nullptr;
}

// Does not look through aliases: an alias of an array is returned as it is.
PGM_SYMBOL* pgmtyp_elem_type(PGM_TASK*, PGM_SYMBOL* type)
{
    while (pgmtyp_is_level(type))
        type = type->type;
    return type;
}

// An alias without a target is returned itself, so the result can still be an alias.
PGM_SYMBOL* pgmtyp_resolve(PGM_TASK*, PGM_SYMBOL* type)
{
    while (type != nullptr && type->kind == PGM_SYM_ALIAS && type->type != nullptr)
        type = type->type;
    return type;
}

PGM_SYMBOL* pgmtyp_semival_base(PGM_TASK*, PGM_SYMBOL* type)
{
    return type != nullptr && pgmtyp_is_semival(type) && type->type != nullptr ? type->type : type;
}

PGM_SYMBOL* pgmtyp_value_base(PGM_TASK* task, PGM_SYMBOL* type)
{
    // Each round strips aliases and one semi-value step, ending when nothing changes. The guard
    // limits the number of rounds.
    for (int guard = 0; type != nullptr && guard < PGM_SYM_KINDS; ++guard) {
        PGM_SYMBOL* next = pgmtyp_semival_base(task, pgmtyp_resolve(task, type));
        if (next == type)
            break;
        type = next;
    }
    return type;
}

// Compares by symbol identity, so two separately built arrays of the same shape do not match.
// Unless exact, a semi-value type facing a value type is replaced by its base and compared again;
// two different semi-value types do not match.
int pgmtyp_match(PGM_TASK* task, PGM_SYMBOL* wanted, PGM_SYMBOL* type, int throughAlias, int exact)
{
    for (;;) {
        if (throughAlias) {
            wanted = pgmtyp_resolve(task, wanted);
            type = pgmtyp_resolve(task, type);
        }
        if (wanted == type)
            return 1;
        if (exact || wanted == nullptr || type == nullptr)
            return 0;
        if (pgmtyp_is_semival(wanted) && type->valtyp == PGM_SYMVALTYP_VAL)
            wanted = pgmtyp_semival_base(task, wanted);
        else if (wanted->valtyp == PGM_SYMVALTYP_VAL && pgmtyp_is_semival(type))
            type = pgmtyp_semival_base(task, type);
        else
            return 0;
    }
}

// Unlike pgmtyp_match, this one always resolves aliases and compares arrays by shape and element.
// Unless strict, one side may be replaced once by its semi-value base.
int pgmtyp_equal(PGM_TASK* task, PGM_SYMBOL* a, PGM_SYMBOL* b, int strict)
{
    a = pgmtyp_resolve(task, a);
    b = pgmtyp_resolve(task, b);
    if (a == b)
        return 1;
    bool replaced = false;
    for (;;) {
        if (a == nullptr || b == nullptr)
            return 0;
        if (pgmtyp_is_level(a) && pgmtyp_is_level(b) && pgmtyp_arrays_equal(task, a, b, strict))
            return 1;
        if (strict || replaced)
            return 0;
        if (pgmtyp_is_semival(a) && b->valtyp == PGM_SYMVALTYP_VAL)
            a = pgmtyp_semival_base(task, a);
        else if (a->valtyp == PGM_SYMVALTYP_VAL && pgmtyp_is_semival(b))
            b = pgmtyp_semival_base(task, b);
        else
            return 0;
        replaced = true;
        // The base may itself be an alias, so both sides are resolved again before comparing.
        a = pgmtyp_resolve(task, a);
        b = pgmtyp_resolve(task, b);
        if (a == b)
            return 1;
    }
}

// Calls back into pgmtyp_equal for the elements, so the same strictness applies to them.
int pgmtyp_arrays_equal(PGM_TASK* task, PGM_SYMBOL* a, PGM_SYMBOL* b, int strict)
{
    int16_t countA = 0;
    int16_t countB = 0;
    int32_t sizesA[PGM_TYP_MAXDIMS];
    int32_t sizesB[PGM_TYP_MAXDIMS];
    pgmtyp_get_dims(task, a, &countA, sizesA);
    pgmtyp_get_dims(task, b, &countB, sizesB);
    if (!pgmtyp_dims_match(task, countA, sizesA, countB, sizesB))
        return 0;
    return pgmtyp_equal(task, pgmtyp_elem_type(task, a), pgmtyp_elem_type(task, b), strict);
}

char* pgmtyp_type_text(PGM_TASK* task, PGM_SYMBOL* type, char* buffer)
{
    if (pgmtyp_is_level(type))
        snprintf(buffer, PGM_TYP_TEXTSIZE, "%.16s{}", pgmtyp_elem_type(task, type)->name);
    else
        snprintf(buffer, PGM_TYP_TEXTSIZE, "%.16s", type != nullptr ? type->name : "");
    return buffer;
}

char* pgmtyp_expr_text(PGM_TASK*, const PGM_INFNODE* node, char* buffer)
{
    buffer[0] = '\0';
    if (node == nullptr)
        return buffer;
    // What word[1] holds depends on the node's kind, so the kind is tested before each read.
    const PGM_INFNODE* base = node->kind == PGMINF_IDX ? node->word[1].node : nullptr;
    if (node->kind == PGMINF_NAM && node->word[1].sym != nullptr)
        snprintf(buffer, PGM_TYP_TEXTSIZE, "%.16s", node->word[1].sym->name);
    else if (base != nullptr && base->kind == PGMINF_NAM && base->word[1].sym != nullptr)
        snprintf(buffer, PGM_TYP_TEXTSIZE, "%.16s{}", base->word[1].sym->name);
    else if (node->kind == PGMINF_COMP && node->word[2].sym != nullptr)
        snprintf(buffer, PGM_TYP_TEXTSIZE, ".%.16s", node->word[2].sym->name);
    return buffer;
}

// Offsets are running sums without padding: components of 4 and 8 bytes get offsets 0 and 4 and a
// size of 12. A record without components has size 0 and the value class.
void pgmtyp_record_layout(PGM_TASK* task, PGM_SYMBOL* record)
{
    int32_t size = 0;
    int32_t storedSize = 0;
    int32_t valtyp = PGM_SYMVALTYP_VAL;
    for (int n = 1;; ++n) {
        PGM_SYMBOL* component = pgmsym_component(task, record, n);
        if (component == nullptr)
            break;
        component->comp.offset = size;
        component->comp.storedOffset = storedSize;
        size = pgmtyp_size_of(int64_t{size} + component->type->size);
        storedSize = pgmtyp_size_of(int64_t{storedSize} + component->type->storedSize);
        // The class only ever gets weaker: one non-value component fixes the record as non-value,
        // and a later semi-value component cannot lift it again.
        if (component->type->valtyp == PGM_SYMVALTYP_NONVAL || component->type->valtyp == PGM_SYMVALTYP_NONE)
            valtyp = PGM_SYMVALTYP_NONVAL;
        else if (component->type->valtyp == PGM_SYMVALTYP_SEMIVAL && valtyp == PGM_SYMVALTYP_VAL)
            valtyp = PGM_SYMVALTYP_SEMIVAL;
    }
    record->size = size;
    record->storedSize = storedSize;
    record->valtyp = valtyp;
}

// Writes only what needs more than zero bytes, such as strings and array headers. Other atomic
// values and open arrays are left untouched, so the memory must be cleared beforehand.
int iktval_init_typed(PGM_TASK* task, PGM_SYMBOL* type, int form, void* value)
{
    switch (type->kind) {
    case PGM_SYM_ATOMIC:
        if (type == pgmtyp_predefined(task, PGM_SYMIKTTYP_STRING))
            iktval_strinit(static_cast<PGM_STRVAL*>(value));
        else if (form == PGM_FORM_STORED && pgmtyp_is_semival(type) && type->type != nullptr)
            return iktval_init_typed(task, type->type, form, value);
        return OK;
    case PGM_SYM_RECORD:
        for (int n = 1;; ++n) {
            PGM_SYMBOL* component = pgmsym_component(task, type, n);
            if (component == nullptr)
                return OK;
            // Uses the offsets that pgmtyp_record_layout stored, which must therefore have run for
            // this record.
            const int32_t offset = form == PGM_FORM_VALUE ? component->comp.offset : component->comp.storedOffset;
            const int status = iktval_init_typed(task, component->type, form, static_cast<char*>(value) + offset);
            if (status != OK)
                return status;
        }
    case PGM_SYM_ARRAY:
        return pgmtyp_init_array(task, type, form, value);
    case PGM_SYM_ALIAS:
        return type->type != nullptr ? iktval_init_typed(task, type->type, form, value) : OK;
    default:
        return OK;
    }
}

// Gives the variable its value for this task's slot. A variable of another kind, without a slot
// table or with the slot already filled needs nothing, so repeated calls are harmless.
int pgmsym_alloc_task_value(PGM_TASK* task, PGM_SYMBOL* variable)
{
    const int slot = task->taskNumber % PGM_GROUP_TASKS;
    if ((variable->kind != PGM_SYM_VAR && variable->kind != PGM_SYM_ROVAR) || variable->data.taskValue == nullptr ||
        variable->data.taskValue[slot] != nullptr)
        return OK;
    const uint32_t size = static_cast<uint32_t>(variable->data.valueSize);
    void* value = pgm_heap_alloc(task, size);
    if (value == nullptr)
        return PGM_TELL_MEMFULL;
    // iktval_init_typed leaves most atomic values alone, so their starting zero comes from here.
    memset(value, 0, size);
    iktval_init_typed(task, variable->type, PGM_FORM_VALUE, value);
    variable->data.taskValue[slot] = value;
    return OK;
}

// Hands back valueSize bytes, the same field the allocation used, so it must not change while a
// value is held. The cleared slot lets the value be allocated again.
void pgmsym_free_task_value(PGM_TASK* task, PGM_SYMBOL* variable)
{
    const int slot = task->taskNumber % PGM_GROUP_TASKS;
    if (variable->data.taskValue == nullptr || variable->data.taskValue[slot] == nullptr)
        return;
    pgm_heap_free(task, variable->data.taskValue[slot], static_cast<uint32_t>(variable->data.valueSize));
    variable->data.taskValue[slot] = nullptr;
}

} // namespace vq7
