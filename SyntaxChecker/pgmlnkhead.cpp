/*
 * Settles the head of one routine in a single walk: first the return type, then the parameter
 * list, item by item. A Head record travels along and carries the running parameter number, the
 * next free byte of the parameter area and a flag that holds while the parameters seen so far are
 * linked. A parameter that breaks a rule ends the walk with a message, or in quiet mode merely
 * clears the flag so that the rest is still visited.
 */
#include "SyntaxChecker/pgmlnk.h"

#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmsym.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/pgmtypchk.h"

// The head of a routine in pass 6: its return type and its parameters, numbered as calls address them, with their
// types resolved and their slots in the parameter area.

namespace vq7 {

namespace {

constexpr int kMsgParameterTwice = 46;
constexpr int kMsgOpenDimsPlaceholder = 61;
constexpr int kMsgParameterNamePlaceholder = 62;
constexpr int kMsgParameterPlaceholder = 64;
constexpr int kMsgSwitchNotByValue = 98;
constexpr int kMsgSwitchDimensioned = 99;
constexpr int kMsgSemiValueArray = 121;

// Error-position parts of a routine's parameters.
constexpr int kPartParameters = 13;
constexpr int kPartOpenDims = 20;

// Bytes a parameter takes in the parameter area.
constexpr int32_t kParameterSlotBytes = 8;

// Parameter access modes that take only value types, and the by-value mode of switches.
constexpr int32_t kAccessByValue = 1;
constexpr int32_t kAccessPers = 4;
constexpr int32_t kAccessInout = 8;

// Words of a routine node and of a parameter node.
constexpr int kRoutineParameters = 2;
constexpr int kParameterDims = 1;

// State of one walk. parnum is raised before use, so numbers start at 1; area is the offset of the
// next slot and so, after the last parameter, the size of the whole area.
struct Head {
    PGM_TASK* task;
    int quiet;
    PGM_SYMBOL* module;
    PGM_SYMBOL* routine;
    int16_t parnum;
    int32_t area;
    bool allLinked;
};

bool is_parameter(const PGM_SYMBOL* symbol)
{
    return symbol->kind == PGM_SYM_REQPAR || symbol->kind == PGM_SYM_OPTPAR;
}

// More than one parameter of the routine has the name.
bool parameter_twice(const Head& h, const char* name)
{
    PGM_SYMBOL* found = pgmsym_lookup_scope(h.task, h.routine, name);
    if (found == nullptr || found->kind != PGM_SYM_GROUP)
        return false;
    // A group can hold symbols other than parameters, so its members are counted by kind; a
    // parameter and one other symbol of the same name give 1, which is no clash.
    int parameters = 0;
    for (int n = 1; PGM_SYMBOL* member = pgmsym_member(h.task, found, n); ++n) {
        if (is_parameter(member))
            ++parameters;
    }
    return parameters > 1;
}

int fail(Head* h, int number, int part)
{
    h->allLinked = false;
    return h->quiet ? OK : pgmlnk_message(h->task, number, part, nullptr);
}

int open_levels(PGM_TASK* task, PGM_SYMBOL* type)
{
    int count = 0;
    for (; type != nullptr && type->kind == PGM_SYM_OPENARRAY; type = type->type)
        ++count;
    return count;
}

// The parameter's type becomes the resolved type under as many open dimensions as were written.
int take_parameter_type(const Head& h, PGM_SYMBOL* parameter, PGM_SYMBOL* type, int ndim)
{
    PGM_SYMBOL** slot = &parameter->type;
    if (ndim == 0) {
        pgmtyp_drop_generated(h.task, h.routine, slot);
        pgmlnk_take_type(h.task, slot, type);
        return OK;
    }
    if (open_levels(h.task, *slot) == ndim && pgmtyp_elem_type(h.task, *slot) == type)
        return OK;
    // Built before the old type is touched, so running out of memory leaves the slot as it was.
    PGM_SYMBOL* built = pgmtyp_build_array(h.task, h.routine, type, nullptr, ndim, nullptr);
    if (built == nullptr)
        return PGM_TELL_MEMFULL;
    // The new element is held before the old one is released, as they can be the same symbol when
    // only the number of dimensions changed.
    pgmsym_ref(h.task, type);
    // Read now, because the slot no longer leads to the old element once its array is freed.
    PGM_SYMBOL* oldElement = pgmtyp_elem_type(h.task, *slot);
    pgmtyp_free_array(h.task, slot);
    pgmsym_release(h.task, &oldElement);
    *slot = built;
    return OK;
}

int parameter_type(Head* h, PGM_SYMBOL* parameter, const PGM_INFNODE* dims)
{
    const int32_t mode = parameter->param.mode;
    const int valueRequired = mode == kAccessByValue || mode == kAccessPers || mode == kAccessInout;
    const int optional = parameter->kind == PGM_SYM_OPTPAR;
    PGM_SYMBOL* type = nullptr;
    int known = 0;
    int status = pgmtyp_resolve_typeref(h->task, h->quiet, h->module, &parameter->type, valueRequired, optional, &type,
                                        &known);
    // OK without known means an unsettled type: the status passes on as OK, but the parameter
    // counts as not linked.
    if (status != OK || !known) {
        h->allLinked = false;
        return status;
    }
    const int ndim = dims != nullptr ? static_cast<int>(dims->word[0].integer) : 0;
    if (pgmtyp_resolve(h->task, type) == pgmtyp_predefined(h->task, PGM_SYMIKTTYP_SWITCH)) {
        // A switch in mode 1 without dimensions passes; mode 8 ends in message 98, and mode 1 with
        // one open dimension in message 99.
        if (mode != kAccessByValue)
            return fail(h, kMsgSwitchNotByValue, PGM_CHD_TYPE);
        if (ndim > 0)
            return fail(h, kMsgSwitchDimensioned, PGM_CHD_TYPE);
    }
    if (!h->quiet && ndim > 0 && type->valtyp == PGM_SYMVALTYP_SEMIVAL)
        return fail(h, kMsgSemiValueArray, PGM_CHD_TYPE);
    status = take_parameter_type(*h, parameter, type, ndim);
    if (status != OK)
        h->allLinked = false;
    return h->quiet ? OK : status;
}

int link_parameter(Head* h, PGM_INFNODE* node, int16_t altnum)
{
    PGM_SYMBOL* parameter = node->word[0].sym;
    // Cleared first, so the early returns below leave the parameter unlinked.
    parameter->linked = 0;
    if (!h->quiet && parameter_twice(*h, parameter->name))
        return pgmlnk_name_taken(h->task, kMsgParameterTwice, parameter->name);
    if (pgmsym_is_generated(h->task, parameter->name))
        return fail(h, kMsgParameterNamePlaceholder, PGM_CHD_NAME);
    const PGM_INFNODE* dims = node->word[kParameterDims].node;
    if (dims != nullptr && dims->kind == PGMINF_PHR)
        return fail(h, kMsgOpenDimsPlaceholder, kPartOpenDims);
    // The flag is lent to this one parameter and then merged back. If an earlier one failed
    // quietly and this one succeeds, linked is true and the parameter gets its slot, while
    // allLinked returns to false.
    const bool before = h->allLinked;
    h->allLinked = true;
    const int status = parameter_type(h, parameter, dims);
    const bool linked = h->allLinked;
    h->allLinked = before && linked;
    if (status != OK || !linked)
        return status;
    parameter->param.parnum = h->parnum;
    parameter->param.altnum = altnum;
    // Two linked parameters get slots 0 and 8 and leave area at 16. An unlinked one takes no slot,
    // so offsets after it are provisional; allLinked then keeps the total from being used.
    parameter->param.slot = h->area;
    h->area += kParameterSlotBytes;
    parameter->linked = 1;
    return OK;
}

// One item of a parameter list or of an alternative group; a failing parameter adds itself to the error position.
int parameter_item(Head* h, PGM_INFNODE* node, int16_t altnum)
{
    if (node->kind == PGMINF_COM)
        return OK;
    if (node->kind == PGMINF_PHR) {
        h->allLinked = false;
        return h->quiet ? OK : pgmlnk_message(h->task, kMsgParameterPlaceholder, kPartParameters, node);
    }
    if (node->kind != PGMINF_REQPAR && node->kind != PGMINF_OPTPAR)
        return ERROR;
    const int status = link_parameter(h, node, altnum);
    if (status == PGM_TELL_IKTERROR)
        pgmlnk_add_position(h->task, kPartParameters, node);
    return status;
}

int parameters(Head* h, PGM_INFCELL* list)
{
    for (PGM_INFCELL* cell = list; cell != nullptr; cell = cell->next) {
        PGM_INFNODE* node = cell->item;
        if (node->kind == PGMINF_COM)
            continue;
        // Comments take no number but placeholders do. A required parameter, a comment and a group
        // of two alternatives get parnum 1, then 2 for both alternatives with altnum 1 and 2;
        // altnum 0 marks a parameter outside a group. Alternatives still take a slot each, so area
        // ends at 24 here.
        ++h->parnum;
        if (node->kind != PGMINF_ALTPAR) {
            const int status = parameter_item(h, node, 0);
            if (status != OK)
                return status;
            continue;
        }
        int16_t altnum = 0;
        for (PGM_INFCELL* member = node->word[0].list; member != nullptr; member = member->next) {
            if (member->item->kind != PGMINF_COM)
                ++altnum;
            const int status = parameter_item(h, member->item, altnum);
            if (status != OK)
                return status;
        }
    }
    return OK;
}

int return_type(const Head& h)
{
    PGM_SYMBOL* routine = h.routine;
    if (routine->kind != PGM_SYM_FUNC) {
        pgmsym_release(h.task, &routine->type);
        return OK;
    }
    PGM_SYMBOL* type = nullptr;
    int known = 0;
    const int status = pgmtyp_resolve_typeref(h.task, h.quiet, h.module, &routine->type, 1, 0, &type, &known);
    if (status != OK || !known)
        return status;
    pgmlnk_take_type(h.task, &routine->type, type);
    routine->linked = 1;
    return OK;
}

} // namespace

int pgmlnk_routine_header(PGM_TASK* task, int quiet, PGM_SYMBOL* module, PGM_INFNODE* node)
{
    PGM_SYMBOL* routine = node->word[0].sym;
    Head h{task, quiet, module, routine, 0, 0, true};
    int status = return_type(h);
    if (status != OK)
        return status;
    status = parameters(&h, node->word[kRoutineParameters].list);
    if (status != OK)
        return status;
    // routine_data starts the local data at argumentBytes and gives the routine a frame size only
    // when parametersKnown is set.
    routine->routine.argumentBytes = h.allLinked ? h.area : 0;
    routine->routine.parametersKnown = h.allLinked ? 1 : 0;
    return OK;
}

} // namespace vq7
