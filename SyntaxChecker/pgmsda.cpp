/*
 * Searches the symbol table with a cursor that hands out one matching symbol per call. A cursor is
 * first prepared, then set, which checks the request and builds a stack of block levels, and then
 * stepped until the levels run out. Stepping decides which symbols can be seen from the chosen
 * view, and a chain of filters then compares each one with the specification. The cursor holds
 * pointers into the symbol table, so it also keeps a stamp of the system scopes' change counts and
 * refuses to go on once that stamp differs.
 */
#include "SyntaxChecker/pgmsda.h"

#include "SyntaxChecker/pgmcursor.h"
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgmfail.h"
#include "SyntaxChecker/pgmfile.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtyp.h"

#include <cstring>

namespace vq7 {

namespace {

const char* const SET_OPERATION = "pgm_sym_set (cursor)";

struct RangeCheck {
    int32_t value;
    int32_t highest;
    const char* message;
};

} // namespace

// Kinds that share a bit can only be selected together: kinds 6, 7 and 8 all give 32. A kind with
// bit 0, or one outside the table, fails passes_names whatever symtyp holds.
int32_t pgmsda_class_bit(int32_t kind)
{
    static constexpr int32_t BITS[PGM_SYM_KINDS] = {1,   2,   0,    0,    4,    16,   32,   32,    32, 64, 64, 128, 128,
                                                    8,   256, 512, 1024, 2048, 4096, 8192, 16384, 0,  0,  0,   0};
    return kind >= 0 && kind < PGM_SYM_KINDS ? BITS[kind] : 0;
}

namespace {

// The range test relies on the order of the kind constants, so a kind placed between PGM_SYM_FOR
// and PGM_SYM_SYSTEM becomes a block that step_cursor may enter.
bool is_block_symbol(const PGM_SYMBOL* symbol)
{
    return symbol->kind == PGM_SYM_RECORD || (symbol->kind >= PGM_SYM_FOR && symbol->kind <= PGM_SYM_SYSTEM);
}

bool is_routine(const PGM_SYMBOL* symbol)
{
    return symbol->kind >= PGM_SYM_FUNC && symbol->kind <= PGM_SYM_TRAP;
}

bool is_param(const PGM_SYMBOL* symbol)
{
    return symbol->kind == PGM_SYM_REQPAR || symbol->kind == PGM_SYM_OPTPAR;
}

int32_t system_changes(const PGM_SYMBOL* system)
{
    return system != nullptr ? system->system.changes : 0;
}

// Both ends of a range pass. The reported line is the same for every field, so only the message
// tells which one failed.
int check_ranges(PGM_TASK* task, const RangeCheck* checks, int count)
{
    for (int i = 0; i < count; ++i) {
        if (checks[i].value < 0 || checks[i].value > checks[i].highest)
            return pgm_internal_error(task, "pgmsda", __LINE__, SET_OPERATION, checks[i].message);
    }
    return 0;
}

int check_spec(PGM_TASK* task, const PGM_SYMSPEC* spec, PGM_SYMBOL** type)
{
    const RangeCheck classes[] = {
        {spec->symtyp, 0x7FFF, "No such symbol type"},
        {spec->symcat, 3, "No such symbol category"},
        {spec->pdfcat, 3, "No such predefined object category"},
        {spec->visi, 3, "No such symbol visibility"},
    };
    if (int status = check_ranges(task, classes, 4))
        return status;
    *type = nullptr;
    // An empty type name leaves *type null, which passes takes as no type filter. Only a negative
    // status from the lookup stops the check.
    if (spec->dattyp.name[0] != '\0') {
        if (int status = pgmsda_find_type(task, &spec->typmod, &spec->dattyp, type); status < 0)
            return status;
    }
    const RangeCheck others[] = {
        {spec->arrdim, 15, "No such array dimension"},
        {spec->parmod, 31, "No such parameter transfer mode"},
        {spec->vartyp, 7, "No such variable type"},
        {spec->pertyp, 3, "No such persistent type"},
        {spec->breakp, 3, "No such break point selection"},
    };
    return check_ranges(task, others, 5);
}

int compile_regexp(PGM_TASK* task, PGM_SYMCURSOR* cursor, const char* text)
{
    // Only a cursor prepared with regexpFlag has a buffer for the compiled pattern.
    if (!cursor->regexpFlag)
        return PGM_TELL_NOREGEXP;
    regexpr_set_syntax(task, REGEXPR_SYNTAX);
    // The length is capped at PGM_SDA_REGEXPLEN, so a text that fills its field needs no
    // terminator.
    const auto length = static_cast<int32_t>(strnlen(text, PGM_SDA_REGEXPLEN));
    return regexpr_compile(task, text, length, &cursor->pattern) == nullptr ? 0 : PGM_TELL_ERRREGEXP;
}

bool push_level(PGM_TASK* task, PGM_SYMCURSOR* cursor, PGM_SYMBOL* block)
{
    // With all PGM_SDA_LEVELS slots taken, the cursor stays unchanged.
    if (cursor->levelCount >= PGM_SDA_LEVELS)
        return false;
    PGM_SDALEVEL& level = cursor->levels[cursor->levelCount++];
    level.block = block;
    level.sharedDone = 0;
    pgmsym_iter_init(task, block->scope, &level.iterator);
    return true;
}

// The next entry of the current level; a system scope's level goes on into the other system scope once.
PGM_SYMBOL* level_next(PGM_TASK* task, PGM_SDALEVEL* level)
{
    PGM_SYMBOL* entry = pgmsym_iter_next(task, &level->iterator);
    if (entry != nullptr || level->block->kind != PGM_SYM_SYSTEM || level->sharedDone)
        return entry;
    // Set before the switch, so the end of the second scope ends the level. level->block stays as
    // it was, so found_block names the same block for entries of either system scope.
    level->sharedDone = 1;
    PGM_SYMBOL* other = level->block == task->systemScope ? pgmsym_other_system(task, level->block) : nullptr;
    if (other == nullptr || other == level->block)
        return nullptr;
    pgmsym_iter_init(task, other->scope, &level->iterator);
    return pgmsym_iter_next(task, &level->iterator);
}

// The block in which the symbol of the current level was found: below an alternative group's level, the block of
// the level under it.
PGM_SYMBOL* found_block(const PGM_SYMCURSOR* cursor)
{
    for (int32_t i = cursor->levelCount - 1; i >= 0; --i) {
        if (cursor->levels[i].block->kind != PGM_SYM_GROUP)
            return cursor->levels[i].block;
    }
    return nullptr;
}

} // namespace

// Applies to every view, before the view's own rules: arrays and open arrays are never shown, nor
// modules met in a system scope, nor what a hiding module declares local.
bool pgmsda_accessible(PGM_TASK* task, PGM_SYMBOL* symbol, PGM_SYMBOL* block)
{
    if (symbol->kind == PGM_SYM_ARRAY || symbol->kind == PGM_SYM_OPENARRAY)
        return false;
    if (symbol->kind == PGM_SYM_MODULE && block->kind == PGM_SYM_SYSTEM)
        return false;
    const bool hidingModule = block->kind == PGM_SYM_MODULE && block->module.attribute[PGM_MOD_HIDING_ATTRIBUTE] != 0;
    // A routine directly inside a system scope or a hiding module shows only its parameters;
    // anything else declared in it stays out of the search.
    if (is_routine(block)) {
        PGM_SYMBOL* enclosing = pgmsym_parent(task, block);
        const bool closed = enclosing != nullptr &&
            (enclosing->kind == PGM_SYM_SYSTEM ||
             (enclosing->kind == PGM_SYM_MODULE && enclosing->module.attribute[PGM_MOD_HIDING_ATTRIBUTE] != 0));
        if (closed && !is_param(symbol))
            return false;
    }
    return !(hidingModule && symbol->local != 0);
}

namespace {

// These bits are tested against cursor->source and against the level masks of pgmsda_set_cursor. A
// block of another kind gives 0 and so passes no mask.
int32_t block_bit(const PGM_SYMBOL* block)
{
    switch (block->kind) {
    case PGM_SYM_SYSTEM: return PGM_BLOCK_SYS;
    case PGM_SYM_TASK: return PGM_BLOCK_TSK;
    case PGM_SYM_MODULE: return PGM_BLOCK_MOD;
    case PGM_SYM_RECORD: return PGM_BLOCK_MODREC;
    case PGM_SYM_FUNC:
    case PGM_SYM_PROC:
    case PGM_SYM_TRAP: return PGM_BLOCK_MODRTN;
    case PGM_SYM_FOR: return PGM_BLOCK_FOR;
    default: return 0;
    }
}

PGM_SYMBOL* declaring_module(PGM_TASK* task, PGM_SYMBOL* symbol)
{
    // The climb starts at the parent, so a module is not taken for its own declaring module. The
    // result is null when no module lies on the way up.
    PGM_SYMBOL* block = pgmsym_parent(task, symbol);
    while (block != nullptr && block->kind != PGM_SYM_MODULE)
        block = pgmsym_parent(task, block);
    return block;
}

// In the object view a symbol counts when its block is among the sources and no nearer declaration hides it from
// the anchor; a task-level symbol counts in its declaring module, unless that module is the anchor's, where it was
// met already.
bool visible_from_anchor(PGM_TASK* task, const PGM_SYMCURSOR* cursor, PGM_SYMBOL* symbol, PGM_SYMBOL* block)
{
    if (block->kind == PGM_SYM_TASK && symbol->kind != PGM_SYM_MODULE) {
        block = declaring_module(task, symbol);
        if (block == nullptr || block == cursor->anchorModule)
            return false;
    }
    // For a task-level symbol, block is now its declaring module, so the module bit of source
    // decides and not the task bit.
    if ((block_bit(block) & cursor->source) == 0)
        return false;
    // The symbol's own reference is looked up again from the anchor. If a nearer declaration has
    // the same name, the lookup ends at that other symbol and the comparison fails.
    PGM_SYMREF ref {};
    pgmsym_make_ref(task, block, symbol, &ref);
    int fallback = 0;
    return pgmsym_lookup_ref_chain(task, cursor->anchor, &ref, &fallback) == symbol;
}

bool visible(PGM_TASK* task, const PGM_SYMCURSOR* cursor, PGM_SYMBOL* symbol, PGM_SYMBOL* block)
{
    if (!pgmsda_accessible(task, symbol, block))
        return false;
    const bool frameVariable = (symbol->kind == PGM_SYM_VAR && symbol->data.frame) || symbol->kind == PGM_SYM_LOOPVAR;
    if (cursor->view == PGM_SYMVIEW_STACK && !(frameVariable || is_param(symbol)))
        return false;
    if (cursor->view == PGM_SYMVIEW_OBJECT)
        return visible_from_anchor(task, cursor, symbol, block);
    // Outside the object view, the task block offers its modules and nothing else.
    return block->kind != PGM_SYM_TASK || symbol->kind == PGM_SYM_MODULE;
}

// The next visible symbol and the block it was found in; none when the levels are used up.
PGM_SYMBOL* step_cursor(PGM_TASK* task, PGM_SYMCURSOR* cursor, int32_t recursive, PGM_SYMBOL** block)
{
    while (cursor->levelCount > 0) {
        // A block returned by the last call is entered only now, so it comes before its contents
        // and the caller can choose at each call whether to descend. Its level goes on top: for a
        // module M with a routine R, the order is M, R, the contents of R, then the rest of M.
        if (recursive && cursor->pending != nullptr && cursor->view == PGM_SYMVIEW_BLOCK) {
            PGM_SYMBOL* pending = cursor->pending;
            // Cleared before the next turn, or the same block would be pushed again and again.
            cursor->pending = nullptr;
            push_level(task, cursor, pending);
            continue;
        }
        PGM_SYMBOL* entry = level_next(task, &cursor->levels[cursor->levelCount - 1]);
        if (entry == nullptr) {
            // Dropping the used-up level resumes the one below at the place where its iterator
            // stopped.
            --cursor->levelCount;
            continue;
        }
        // A group is not returned itself; its entries are searched in place and reported under the
        // block that found_block gives.
        if (entry->kind == PGM_SYM_GROUP) {
            push_level(task, cursor, entry);
            continue;
        }
        // An alias entry stands for the symbol its type field points to, and is skipped when that
        // is null.
        PGM_SYMBOL* symbol = entry->kind == PGM_SYM_ALIASENTRY ? entry->type : entry;
        *block = found_block(cursor);
        if (symbol != nullptr && visible(task, cursor, symbol, *block)) {
            // Noted before the filters run, so a block that fails them can still be entered. One
            // without a scope is left out because push_level iterates over the scope.
            cursor->pending = is_block_symbol(symbol) && symbol->scope != nullptr ? symbol : nullptr;
            return symbol;
        }
    }
    cursor->pending = nullptr;
    return nullptr;
}

bool in_system_scope(PGM_SYMBOL* block)
{
    return block->kind == PGM_SYM_SYSTEM;
}

bool passes_names(PGM_TASK* task, PGM_SYMCURSOR* cursor, PGM_SYMBOL* symbol)
{
    const PGM_SYMSPEC& f = cursor->spec;
    if (f.symnam.name[0] != '\0' && !pgm_name_equal(f.symnam.name, symbol->name))
        return false;
    if (f.regexp[0] != '\0') {
        const auto length = static_cast<int32_t>(strlen(symbol->name));
        // The match must cover the whole name: a pattern that fits only the first 2 of 3
        // characters fails.
        if (regexpr_match(task, &cursor->pattern, symbol->name, length, 0, nullptr) != length)
            return false;
    }
    if ((pgmsda_class_bit(symbol->kind) & f.symtyp) == 0)
        return false;
    // Names beginning with '<' need bit 2 of symcat and others bit 1, so 3 admits both and 0
    // neither.
    return (f.symcat & (symbol->name[0] == '<' ? 2 : 1)) != 0;
}

bool passes_scope(PGM_TASK* task, const PGM_SYMSPEC& f, PGM_SYMBOL* symbol, PGM_SYMBOL* block)
{
    if (in_system_scope(block) && (f.pdfcat & (symbol->builtin ? 1 : 2)) == 0)
        return false;
    // visi counts only for symbols found in a module directly below the task; elsewhere, or where
    // the symbol yields no local flag, it is ignored.
    PGM_SYMBOL* enclosing = block->kind == PGM_SYM_MODULE ? pgmsym_parent(task, block) : nullptr;
    int32_t local = 0;
    if (enclosing != nullptr && enclosing->kind == PGM_SYM_TASK && pgmsym_local_flag(task, symbol, &local) &&
        (f.visi & (local ? 1 : 2)) == 0)
        return false;
    return true;
}

bool passes_kind(const PGM_SYMSPEC& f, PGM_SYMBOL* symbol)
{
    const int32_t kind = symbol->kind;
    // A key of 0 turns this filter off. Kinds not listed here pass whatever key was asked for.
    if (f.key != 0 && (kind <= PGM_SYM_RECORD || kind == PGM_SYM_ALIAS || is_routine(symbol)) && symbol->key != f.key)
        return false;
    if (is_param(symbol) && (symbol->param.mode & f.parmod) == 0)
        return false;
    // The bit is the kind's distance from PGM_SYM_VAR: the kind right after it tests 1 << 1 = 2,
    // so a vartyp of 1 rejects it.
    if (kind >= PGM_SYM_VAR && kind <= PGM_SYM_LOOPVAR && (f.vartyp & (1 << (kind - PGM_SYM_VAR))) == 0)
        return false;
    if ((kind == PGM_SYM_PERS || kind == PGM_SYM_ROPERS) && (f.pertyp & (1 << (kind - PGM_SYM_PERS))) == 0)
        return false;
    return !is_routine(symbol) || (f.breakp & (symbol->routine.breakpoint ? 1 : 2)) != 0;
}

// Data symbols, parameters, components and functions have a data or result type.
bool has_data_type(const PGM_SYMBOL* symbol)
{
    return (symbol->kind >= PGM_SYM_CONST && symbol->kind <= PGM_SYM_COMP) || symbol->kind == PGM_SYM_FUNC;
}

bool passes_type(PGM_TASK* task, const PGM_SYMCURSOR* cursor, PGM_SYMBOL* symbol)
{
    PGM_SYMBOL* type = nullptr;
    if (symbol->kind == PGM_SYM_ATOMIC) {
        type = pgmtyp_semival_base(task, symbol);
        // An atomic type that is its own base passes whatever type was asked for.
        if (type == symbol)
            return true;
    } else if (symbol->kind == PGM_SYM_ALIAS || has_data_type(symbol)) {
        type = symbol->type;
    }
    // Types are compared by element, so array dimensions play no part here; passes_dimensions
    // tests those.
    type = pgmtyp_elem_type(task, type);
    if (type == nullptr || pgmsym_is_generated(task, type->name))
        return false;
    return pgmtyp_match(task, cursor->type, type, cursor->spec.eqali, cursor->spec.eqref) != 0;
}

bool passes_dimensions(PGM_TASK* task, const PGM_SYMSPEC& f, PGM_SYMBOL* symbol)
{
    int16_t count = 0;
    int32_t sizes[PGM_TYP_MAXDIMS] = {};
    pgmtyp_get_dims(task, symbol->type, &count, sizes);
    // Bit n stands for n dimensions: arrdim 5 = 1 + 4 admits counts 0 and 2. The count is bounded
    // before it serves as a shift.
    return count <= PGM_TYP_MAXDIMS && (f.arrdim & (1 << count)) != 0;
}

bool passes_value(PGM_TASK* task, const PGM_SYMCURSOR* cursor, PGM_SYMBOL* symbol)
{
    const PGM_SYMSPEC& f = cursor->spec;
    PGM_SDAVALUE value {};
    // With a stack frame given, the comparison is left to the frame's values; otherwise the symbol
    // must have a static value.
    if (cursor->stackframe > 0)
        return pgmsda_frame_value_matches(task, cursor->stackframe, symbol, f.valoff, f.vallen, f.value) != 0;
    if (pgmsda_static_value(task, symbol, 0, &value) != 0)
        return false;
    // Testing vallen against the size first keeps the subtraction from going negative, and no sum
    // can overflow. With size 8 and vallen 4, offsets 0 to 4 pass and 5 fails.
    if (f.valoff < 0 || f.vallen > value.size || f.valoff > value.size - f.vallen || f.vallen > PGM_SDA_VALUELEN)
        return false;
    return memcmp(value.address + f.valoff, f.value, static_cast<size_t>(f.vallen)) == 0;
}

// An empty name or pattern, a key of 0, a null type and a vallen of 0 each switch their filter
// off. The masks work the other way: a mask of 0 rejects every symbol it applies to.
bool passes(PGM_TASK* task, PGM_SYMCURSOR* cursor, PGM_SYMBOL* symbol, PGM_SYMBOL* block)
{
    if (!passes_names(task, cursor, symbol) || !passes_scope(task, cursor->spec, symbol, block))
        return false;
    if (cursor->type != nullptr && !passes_type(task, cursor, symbol))
        return false;
    if (has_data_type(symbol) && !passes_dimensions(task, cursor->spec, symbol))
        return false;
    if (!passes_kind(cursor->spec, symbol))
        return false;
    return cursor->spec.vallen <= 0 || passes_value(task, cursor, symbol);
}

// The block a view starts from: the block of the path, the innermost block at the object cursor's position or at
// the stack frame's statement.
int view_block(PGM_TASK* task, int32_t view, const PGM_SYMPATH* path, int32_t source, int32_t stackframe,
               PGM_SYMBOL** block)
{
    switch (view) {
    case PGM_SYMVIEW_BLOCK: {
        // A positive status of the path lookup counts as success and is not passed on.
        const int status = pgmsym_find_path(task, path, block);
        return status < 0 ? status : 0;
    }
    case PGM_SYMVIEW_OBJECT:
        *block = pgmpos_block(task);
        if (*block == nullptr)
            return PGM_TELL_NOOBJ;
        return source < 0 || source > 255
                   ? pgm_internal_error(task, "pgmsda", __LINE__, SET_OPERATION, "No such source type")
                   : 0;
    case PGM_SYMVIEW_STACK:
        return pgmexe_frame_block(task, stackframe, block);
    default:
        return pgm_internal_error(task, "pgmsda", __LINE__, SET_OPERATION, "No such view type");
    }
}

// One level for the anchor and each block around it that can hold visible symbols, the outermost pushed first so
// that the search goes from the anchor outwards.
void anchor_levels(PGM_TASK* task, PGM_SYMCURSOR* cursor, PGM_SYMBOL* anchor, int32_t levelBlocks)
{
    cursor->anchor = anchor;
    PGM_SYMBOL* chain[PGM_SDA_LEVELS] = {};
    int count = 0;
    // The chain has as many slots as the cursor has levels, so every push below fits as long as
    // levelCount starts at 0.
    for (PGM_SYMBOL* block = anchor; block != nullptr && count < PGM_SDA_LEVELS; block = pgmsym_parent(task, block)) {
        if ((block_bit(block) & levelBlocks) != 0)
            chain[count++] = block;
        // The first module met going outwards is the innermost one. It is recorded even when
        // levelBlocks leaves modules out, and only if the caller has cleared anchorModule.
        if (block->kind == PGM_SYM_MODULE && cursor->anchorModule == nullptr)
            cursor->anchorModule = block;
    }
    while (count > 0)
        push_level(task, cursor, chain[--count]);
}

} // namespace

int pgmsda_find_type(PGM_TASK* task, const PGM_SYMREF* typmod, const PGM_SYMREF* dattyp, PGM_SYMBOL** type)
{
    return pgmsym_find_type(task, typmod->name[0] != '\0' ? typmod : nullptr, dattyp, type);
}

// Must run before pgmsda_set_cursor. The pattern points into the cursor's own buffer, so a
// bytewise copy of the cursor would still use the buffer of the first. Clearing leaves valid at 0,
// so pgmsda_get_next answers PGM_TELL_NOCURSOR until the cursor is set.
void pgmsda_cursor_prepare(PGM_SYMCURSOR* cursor, int32_t regexpFlag, int32_t id)
{
    memset(cursor, 0, sizeof *cursor);
    cursor->regexpFlag = regexpFlag;
    cursor->pattern.buffer = regexpFlag ? cursor->patternBuffer : nullptr;
    cursor->pattern.allocated = regexpFlag ? PGM_SDA_PATTERNBYTES : 0;
    cursor->id = id;
}

int32_t pgmsda_stamp(PGM_TASK* task)
{
    PGM_SYMBOL* shared = pgmsym_other_system(task, task->systemScope);
    // A system scope that is its own counterpart is counted once: counts 5 and 3 give 8, a single
    // scope with 5 gives 5.
    return system_changes(task->systemScope) + (shared != task->systemScope ? system_changes(shared) : 0);
}

int pgmsda_set_cursor(PGM_TASK* task, PGM_SYMCURSOR* cursor, int32_t view, const PGM_SYMPATH* path, int32_t source,
                      int32_t stackframe, const PGM_SYMSPEC* spec)
{
    PGM_SYMBOL* block = nullptr;
    // The steps that can fail come before valid is set, so a freshly prepared cursor stays
    // unusable after an error.
    if (int status = view_block(task, view, path, source, stackframe, &block))
        return status;
    if (spec->regexp[0] != '\0') {
        if (int status = compile_regexp(task, cursor, spec->regexp))
            return status;
    }
    PGM_SYMBOL* type = nullptr;
    if (int status = check_spec(task, spec, &type))
        return status;
    cursor->stackframe = stackframe;
    cursor->source = 0;
    cursor->spec = *spec;
    cursor->view = view;
    cursor->valid = 1;
    cursor->type = type;
    // anchor_levels and push_level build on these values, so they are reset before any level is
    // pushed.
    cursor->pending = nullptr;
    cursor->anchor = nullptr;
    cursor->anchorModule = nullptr;
    cursor->levelCount = 0;
    // The object view counts blocks from the system scope to FOR blocks, the stack view routines and FOR blocks.
    constexpr int32_t OBJECT_LEVEL_BLOCKS = 0xF9;
    constexpr int32_t STACK_LEVEL_BLOCKS = 0xC0;
    if (view == PGM_SYMVIEW_OBJECT) {
        cursor->source = source;
        anchor_levels(task, cursor, block, OBJECT_LEVEL_BLOCKS);
    } else if (view == PGM_SYMVIEW_STACK) {
        anchor_levels(task, cursor, block, STACK_LEVEL_BLOCKS);
    } else {
        push_level(task, cursor, block);
    }
    cursor->stamp = pgmsda_stamp(task);
    return 0;
}

int pgmsda_get_next(PGM_TASK* task, PGM_SYMCURSOR* cursor, int32_t recursive, PGM_SYMNEXT* out)
{
    if (!cursor->valid)
        return PGM_TELL_NOCURSOR;
    // Compared before an iterator or symbol pointer of the cursor is used, as a changed table may
    // have made them stale.
    if (cursor->stamp != pgmsda_stamp(task))
        return PGM_TELL_INVCURSOR;
    for (;;) {
        PGM_SYMBOL* block = nullptr;
        PGM_SYMBOL* symbol = step_cursor(task, cursor, recursive, &block);
        if (symbol == nullptr) {
            // The next call then gets PGM_TELL_NOCURSOR until the cursor is set again; out is left
            // untouched.
            cursor->valid = 0;
            return PGM_TELL_NOMOREOBJ;
        }
        if (!passes(task, cursor, symbol, block))
            continue;
        pgmsym_path(task, block, &out->path);
        out->stackframe = cursor->stackframe;
        pgmsym_make_ref(task, block, symbol, &out->symbol);
        // The handle holds the change count of task->systemScope alone, while cursor->stamp may
        // include the other system scope, so the two numbers cannot be compared.
        out->handle = PGM_SYMHANDLE {system_changes(task->systemScope), symbol, block};
        return 0;
    }
}

} // namespace vq7
