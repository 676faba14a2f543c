/*
 * Answers the set and get requests of the object interface by switching on the request's code.
 * pgmobj_set moves the cursor or the mark itself and hands edits, cut buffer changes and
 * expression selection to the functions behind them, returning their status unchanged. pgmobj_get
 * fills the out fields of the same request from the cursor, the current block or a cut buffer, and
 * several of those fields change meaning with the code. The remaining queries tell which data a
 * new object may be given and which parts of an object are optional, the latter from one constant
 * table.
 */
#include "SyntaxChecker/pgmobj.h"

#include "SyntaxChecker/pgmcursor.h"
#include "SyntaxChecker/pgmfail.h"
#include "SyntaxChecker/pgmobjcls.h"
#include "SyntaxChecker/pgmobjedit.h"
#include "SyntaxChecker/pgmobjexp.h"
#include "SyntaxChecker/pgmobjsave.h"
#include "SyntaxChecker/pgmstack.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtt.h"
#include "SyntaxChecker/pgmvpt.h"

#include <cstdio>
#include <cstring>

namespace vq7 {

namespace {

// One row of the table below: a part that an object of this kind may lack. byDefault tells whether
// the part is nevertheless there in a new object. A pair without a row is taken as a required
// part.
struct OptionalPart {
    int8_t objectKind;
    int8_t child;
    bool byDefault;
};

// The optional parts of each object kind; every other part of a kind is part of its skeleton.
constexpr OptionalPart OPTIONAL_PARTS[] = {
    {PGM_OBJ_MOD, PGM_CHD_SYS, false},      {PGM_OBJ_MOD, PGM_CHD_NSI, false},
    {PGM_OBJ_MOD, PGM_CHD_VO, false},       {PGM_OBJ_MOD, PGM_CHD_RO, false},
    {PGM_OBJ_MOD, PGM_CHD_TDNS, false},     {PGM_OBJ_MOD, PGM_CHD_DDNS, false},
    {PGM_OBJ_MOD, PGM_CHD_RDNS, false},     {PGM_OBJ_CONDDN, PGM_CHD_LOCAL, false},
    {PGM_OBJ_CONDDN, PGM_CHD_DEXPS, false}, {PGM_OBJ_VARDDN, PGM_CHD_LOCAL, false},
    {PGM_OBJ_VARDDN, PGM_CHD_DEXPS, false}, {PGM_OBJ_VARDDN, PGM_CHD_EXP, false},
    {PGM_OBJ_PERDDN, PGM_CHD_LOCAL, false}, {PGM_OBJ_PERDDN, PGM_CHD_DEXPS, false},
    {PGM_OBJ_FUNRDN, PGM_CHD_LOCAL, false}, {PGM_OBJ_FUNRDN, PGM_CHD_PDNS, false},
    {PGM_OBJ_FUNRDN, PGM_CHD_DDNS, false},  {PGM_OBJ_FUNRDN, PGM_CHD_SMTS, true},
    {PGM_OBJ_FUNRDN, PGM_CHD_ESMTS, false}, {PGM_OBJ_PRCRDN, PGM_CHD_LOCAL, false},
    {PGM_OBJ_PRCRDN, PGM_CHD_PDNS, false},  {PGM_OBJ_PRCRDN, PGM_CHD_DDNS, false},
    {PGM_OBJ_PRCRDN, PGM_CHD_SMTS, true},   {PGM_OBJ_PRCRDN, PGM_CHD_BSMTS, false},
    {PGM_OBJ_PRCRDN, PGM_CHD_ESMTS, false}, {PGM_OBJ_TRPRDN, PGM_CHD_LOCAL, false},
    {PGM_OBJ_TRPRDN, PGM_CHD_DDNS, false},  {PGM_OBJ_TRPRDN, PGM_CHD_SMTS, true},
    {PGM_OBJ_TRPRDN, PGM_CHD_ESMTS, false}, {PGM_OBJ_REQPAR, PGM_CHD_VAR, false},
    {PGM_OBJ_REQPAR, PGM_CHD_PERS, false},  {PGM_OBJ_REQPAR, PGM_CHD_INOUT, false},
    {PGM_OBJ_REQPAR, PGM_CHD_PARDIM, false}, {PGM_OBJ_ALTPAR, PGM_CHD_VAR, false},
    {PGM_OBJ_ALTPAR, PGM_CHD_PERS, false},  {PGM_OBJ_ALTPAR, PGM_CHD_INOUT, false},
    {PGM_OBJ_ALTPAR, PGM_CHD_PARDIM, false}, {PGM_OBJ_RETSMT, PGM_CHD_EXP, true},
    {PGM_OBJ_RSESMT, PGM_CHD_EXP, true},    {PGM_OBJ_ITESMT, PGM_CHD_TSMTS, true},
    {PGM_OBJ_ITESMT, PGM_CHD_EITS, false},  {PGM_OBJ_ITESMT, PGM_CHD_ESMTS, true},
    {PGM_OBJ_WHLSMT, PGM_CHD_SMTS, true},   {PGM_OBJ_FORSMT, PGM_CHD_SEXP, false},
    {PGM_OBJ_FORSMT, PGM_CHD_SMTS, true},   {PGM_OBJ_TSTSMT, PGM_CHD_CSES, true},
    {PGM_OBJ_TSTSMT, PGM_CHD_SMTS, true},   {PGM_OBJ_PRCSMT, PGM_CHD_ARGS, false},
    {PGM_OBJ_PRESMT, PGM_CHD_ARGS, false},  {PGM_OBJ_EITSMP, PGM_CHD_SMTS, true},
    {PGM_OBJ_CSESMP, PGM_CHD_SMTS, true},   {PGM_OBJ_REQARG, PGM_CHD_REF, false},
    {PGM_OBJ_OPTARG, PGM_CHD_EXP, true},    {PGM_OBJ_OPTARG, PGM_CHD_VRF, false},
    {PGM_OBJ_ALITDN, PGM_CHD_LOCAL, false}, {PGM_OBJ_RECTDN, PGM_CHD_LOCAL, false},
};

// Searches the rows in order and returns a pointer into the constant table. Null means that the
// pair has no row, which covers both a required part and a pair that makes no sense, so callers
// cannot tell these apart.
const OptionalPart* optional_part(int32_t objectKind, int32_t child)
{
    for (const OptionalPart& part : OPTIONAL_PARTS) {
        if (part.objectKind == objectKind && part.child == child)
            return &part;
    }
    return nullptr;
}

// The windows of the current viewport that a step asked for may not leave; kinds without a window are passed over.
int window_limits(PGM_TASK* task, const PGM_OBJSETREQ* request, PGM_CURSORLIMIT* limits)
{
    // Module and routine are read from the current viewport at each request, so the limits follow
    // whatever it shows at that moment.
    const PGM_VIEWPORT* viewport = pgmvpt_current(task);
    int count = 0;
    for (const int32_t kind : request->window) {
        // Values outside the window range are skipped without using up a slot, so unused entries
        // of the request may hold such a value.
        if (kind < PGM_WINDOW_MOD || kind > PGM_WINDOW_ESMTS)
            continue;
        // Kinds up to PGM_WINDOW_MDD are bounded by the module shown, the later ones by the
        // routine shown. This relies on the numeric order of the window kinds.
        const PGM_INFNODE* object = kind <= PGM_WINDOW_MDD ? viewport->module : viewport->routine;
        // A window with nothing in it sets no limit. The filled entries stay packed from index 0,
        // and the count returned covers exactly these.
        if (object != nullptr)
            limits[count++] = PGM_CURSORLIMIT {kind, object};
    }
    return count;
}

// Translates a destination into one cursor call and returns its status. The limits are worked out
// for every destination, but only the four steps and the two name searches use them.
int set_cursor_position(PGM_TASK* task, const PGM_OBJSETREQ* request)
{
    PGM_CURSORLIMIT limits[PGM_CURSOR_LIMITS] {};
    const int count = window_limits(task, request, limits);
    switch (request->destination) {
    case PGM_OBJDEST_NONE:
        // Taking the cursor away counts as success, so pgmobj_set goes on to clear the selection
        // as after any other move.
        pgm_cursor_clear(task);
        return 0;
    case PGM_OBJDEST_ERROR:
        return pgm_cursor_to_error(task);
    case PGM_OBJDEST_MARK:
        return pgm_cursor_to_mark(task, request->mark);
    case PGM_OBJDEST_STEPIN:
        return pgm_cursor_step(task, PGM_CURSOR_IN, limits, count);
    case PGM_OBJDEST_STEPOUT:
        return pgm_cursor_step(task, PGM_CURSOR_OUT, limits, count);
    case PGM_OBJDEST_STEPPREV:
        return pgm_cursor_step(task, PGM_CURSOR_PREV, limits, count);
    case PGM_OBJDEST_STEPNEXT:
        return pgm_cursor_step(task, PGM_CURSOR_NEXT, limits, count);
    case PGM_OBJDEST_CHILD:
        // An empty child name is passed on as a null pointer, which keeps "no name given" apart
        // from a name to look for.
        return pgm_cursor_to_part(task, request->child, request->childName.name[0] != '\0' ? request->childName.name
                                                                                            : nullptr);
    case PGM_OBJDEST_MOD:
        return pgm_cursor_to_module(task, &request->module);
    case PGM_OBJDEST_NAMEPREV:
    case PGM_OBJDEST_NAMENEXT:
        // Both name searches share one call; the second argument is true for the backward search.
        return pgm_cursor_find(task, request->destination == PGM_OBJDEST_NAMEPREV, request->text, limits, count);
    case PGM_OBJDEST_TOPWIN:
    case PGM_OBJDEST_BOTWIN:
        return pgm_cursor_to_window(task, request->destination == PGM_OBJDEST_TOPWIN ? 1 : 0);
    case PGM_OBJDEST_VPLIN:
        return pgm_cursor_to_line(task, request->viewportLine);
    case PGM_OBJDEST_STACK:
        return pgm_cursor_to_pc(task, request->frame);
    case PGM_OBJDEST_PREVPC:
        return pgm_cursor_to_prevpc(task, request->level);
    case PGM_OBJDEST_VPPOS:
        return pgm_cursor_to_position(task, request->viewportLine, request->viewportColumn);
    default:
        return pgm_internal_error(task, "pgmobj", __LINE__, "pgm_obj_set (pos)", "No such destination type");
    }
}

// Also the first step of get_data. Without a cursor it returns PGM_TELL_NOOBJ before writing
// anything, so the out fields then still hold what the caller put there.
int get_position(PGM_TASK* task, PGM_OBJGETREQ* request)
{
    const PGM_CURSORNODE* node = pgm_cursor_current(task);
    if (node == nullptr)
        return PGM_TELL_NOOBJ;
    request->outKind = node->objectClass;
    // The placeholder kind is reported for a placeholder object only; for other classes it is set
    // to 0 whatever the node holds.
    request->outPlaceholder = node->objectClass == PGM_OBJ_PHR ? node->placeholder : 0;
    request->outChild = node->part;
    const PGM_SYMBOL* module = pgmobj_module_of(task, pgmpos_block(task));
    // snprintf cuts a name that is too long and always ends it with a null character. Outside a
    // module the name becomes empty rather than keeping an old value.
    std::snprintf(request->moduleName.name, sizeof request->moduleName.name, "%s",
                  module != nullptr ? module->name : "");
    return 0;
}

int get_data(PGM_TASK* task, PGM_OBJGETREQ* request)
{
    // This call also proves that there is a cursor, which is why the node fetched below is used
    // without a null test.
    if (int status = get_position(task, request); status != 0)
        return status;
    const PGM_CURSORNODE* node = pgm_cursor_current(task);
    request->element = 0;
    request->elements = 0;
    // Both counts stay 0 for an object that does not stand in a list.
    if (node->listHead != nullptr) {
        // The cursor keeps the cell before its own, so the current cell is the predecessor's next,
        // or the head when there is no predecessor. In a list of three with the first cell as
        // predecessor, this gives element 2 of 3. With the last cell as predecessor the current
        // cell is null, nothing matches, and the result is element 0 of 3.
        const PGM_INFCELL* cell = node->predecessor != nullptr ? node->predecessor->next : node->listHead;
        for (const PGM_INFCELL* at = node->listHead; at != nullptr; at = at->next) {
            ++request->elements;
            if (at == cell)
                request->element = request->elements;
        }
    }
    pgmobj_describe_expression(task, request);
    return 0;
}

int get_routine(PGM_TASK* task, PGM_OBJGETREQ* request)
{
    PGM_SYMBOL* block = pgmpos_block(task);
    // Climbs from the current block through its parents to the nearest function, procedure or
    // trap. At module level the climb runs out of parents and the answer is PGM_TELL_NOOBJ.
    while (block != nullptr && block->kind != PGM_SYM_FUNC && block->kind != PGM_SYM_PROC &&
           block->kind != PGM_SYM_TRAP)
        block = pgmsym_parent(task, block);
    if (block == nullptr)
        return PGM_TELL_NOOBJ;
    // For this request moduleName carries the routine's name and outKind its number of parameters,
    // not a module and an object kind.
    std::snprintf(request->moduleName.name, sizeof request->moduleName.name, "%s", block->name);
    request->outKind = pgmsym_param_count(task, block);
    return 0;
}

int get_expression(PGM_TASK* task, PGM_OBJGETREQ* request)
{
    // A nonzero index asks for a part of the expression; index 0 asks for the text of the whole
    // object at the cursor.
    if (request->index != 0)
        return pgmobj_expression_part(task, request);
    PGM_INFNODE* object = nullptr;
    PGM_SYMBOL* holder = nullptr;
    int32_t part = 0;
    if (!pgmpos_current(task, &object, &holder, &part) || object == nullptr)
        return PGM_TELL_NOOBJ;
    return pgmtt_object_text(task, object, request->text, sizeof request->text, 0);
}

int get_cut_buffer(PGM_TASK* task, PGM_OBJGETREQ* request)
{
    // Buffers are numbered from 1 in requests but from 0 in the array: buffer 1 is cut[0]. The
    // range test has to come before the subtraction is used as an index.
    if (request->buffer < 1 || request->buffer > PGM_CUTBUFFERS)
        return PGM_TELL_NOSUCHBUF;
    const PGM_CUTBUFFER& buffer = task->editBlock->cut[request->buffer - 1];
    // Both checks return a status in which 0 means accepted, so it is turned round here: 1 in the
    // request says that the append or the paste is possible.
    request->outKind = pgmobj_buffer_takes(task, buffer, request->objectKind, request->placeholder) == 0 ? 1 : 0;
    request->outPlaceholder = pgmobj_buffer_suits(task, buffer, request->pastePlaceholder) == 0 ? 1 : 0;
    int32_t objects = 0;
    for (const PGM_INFCELL* cell = buffer.list; cell != nullptr; cell = cell->next)
        ++objects;
    // A buffer that holds a name but no list counts as one object, so it does not look empty.
    // Without a name the count is that of the list: 0 for an empty buffer, 3 for three cells.
    request->outChild = buffer.name[0] != '\0' && objects == 0 ? 1 : objects;
    return 0;
}

} // namespace

// Returns a set of PGM_OBJDATA_ bits, not a single kind, so callers should test bits. An
// expression gives PGM_OBJDATA_STR | PGM_OBJDATA_ADR, which is 4 + 8 = 12.
int32_t pgmobj_data_kinds(PGM_TASK* task, int32_t placeholderKind, int32_t objectKind)
{
    // 0 is kept for an object kind that may not stand at this placeholder. An allowed kind that
    // needs no content gets PGM_OBJDATA_NONE, which is 1, so the two answers stay distinct.
    if (pgm_obj_exp_part_index(task, placeholderKind, objectKind) < 0)
        return 0;
    switch (objectKind) {
    case PGM_OBJ_COM:
    case PGM_OBJ_CEXP:
    case PGM_OBJ_EXP:
    case PGM_OBJ_LEXP:
    case PGM_OBJ_VRF:
        return PGM_OBJDATA_STR | PGM_OBJDATA_ADR;
    case PGM_OBJ_PRCSMT:
        return PGM_OBJDATA_NONE | PGM_OBJDATA_SYM;
    case PGM_OBJ_NAM:
    case PGM_OBJ_REF:
    case PGM_OBJ_VALTYP:
    case PGM_OBJ_DATTYP:
        return PGM_OBJDATA_ID;
    case PGM_OBJ_DIM:
        return PGM_OBJDATA_NUM;
    default:
        return PGM_OBJDATA_NONE;
    }
}

bool pgmobj_part_optional(int32_t objectKind, int32_t child)
{
    return optional_part(objectKind, child) != nullptr;
}

// True for a required part as well as for an optional one marked so. For a function, the statement
// list PGM_CHD_SMTS is optional yet present by default, while PGM_CHD_ESMTS is optional and
// absent; a part without a row gives true.
bool pgmobj_part_default(int32_t objectKind, int32_t child)
{
    const OptionalPart* part = optional_part(objectKind, child);
    return part == nullptr || part->byDefault;
}

int pgmobj_set(PGM_TASK* task, PGM_OBJSETREQ* request)
{
    switch (request->code) {
    case PGM_OBJSET_POS:
    case PGM_OBJSET_MARK: {
        const int status = request->code == PGM_OBJSET_POS ? set_cursor_position(task, request)
                                                            : pgm_cursor_set_mark(task, request->mark);
        // The selected expression part belongs to the old position, so it is dropped once the move
        // or mark has succeeded. After a failure the selection stays as it was.
        if (status == OK)
            pgmobj_clear_selection(task);
        return status;
    }
    case PGM_OBJSET_EXPAND:
        return pgmobj_expand(task, request);
    case PGM_OBJSET_REPLACE:
        return pgmobj_replace(task, request);
    case PGM_OBJSET_MODIFY:
        return pgmobj_modify(task, request);
    case PGM_OBJSET_INSERT:
        return pgmobj_insert(task, request);
    case PGM_OBJSET_CUT:
        return pgmobj_cut(task, request);
    case PGM_OBJSET_PASTE:
        return pgmobj_paste(task, request);
    case PGM_OBJSET_CLEARBUF:
        return pgmobj_clear_buffer(task, request->buffer);
    case PGM_OBJSET_EXPAND_TEXT:
        // Expanding and replacing from text share one function; the last argument is false for
        // expand and true for replace.
        return pgmobj_from_text(task, request, false);
    case PGM_OBJSET_REPLACE_TEXT:
        return pgmobj_from_text(task, request, true);
    case PGM_OBJSET_EXP:
        return pgmobj_select_expression_part(task, request);
    default:
        return pgm_internal_error(task, "pgmobj", __LINE__, "pgm_obj_set", "No such set function");
    }
}

int pgmobj_get(PGM_TASK* task, PGM_OBJGETREQ* request)
{
    switch (request->code) {
    case PGM_OBJGET_POS:
        return get_position(task, request);
    case PGM_OBJGET_DATA:
        return get_data(task, request);
    case PGM_OBJGET_RTN:
        return get_routine(task, request);
    case PGM_OBJGET_EXP:
        return get_expression(task, request);
    case PGM_OBJGET_CUTBUF:
        return get_cut_buffer(task, request);
    case PGM_OBJGET_STATE:
        // The state request reuses two out fields: outKind receives the first result and
        // outPlaceholder the second, so neither holds an object or placeholder kind here.
        return pgmobj_active_state(task, &request->outKind, &request->outPlaceholder);
    default:
        return pgm_internal_error(task, "pgmobj", __LINE__, "pgm_obj_get", "No such get function");
    }
}

int pgmobj_pricutbuf(PGM_TASK*, FILE* file)
{
    std::fprintf(file != nullptr ? file : stdout, "\n*** pgmobj_pricutbuf not available\n");
    return 0;
}

} // namespace vq7
