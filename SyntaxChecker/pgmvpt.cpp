/*
 * Keeps a task's viewports: windows of program text that a client opens on a module or routine,
 * scrolls, resizes and queries. The viewports live in one block on the task, and viewport_of picks
 * the one a request acts on. Setting a window, size or position changes that viewport's state,
 * then pgmvpt_render lists the contents afresh, writes the visible lines into the buffer and
 * records where objects and parts begin and end. Text and position queries read what the last
 * rendering left, so a changed program needs an update first. pgmvpt_init must run before the
 * other calls, and pgmvpt_free releases the block and its buffers.
 */
#include "SyntaxChecker/pgmvpt.h"

#include "SyntaxChecker/pgmcursor.h"
#include "SyntaxChecker/pgmfail.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmobj.h"
#include "SyntaxChecker/pgmstack.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmttline.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vq7 {

namespace {

// Cut buffer numbers run from 1 to this value; a number outside that range is answered with
// PGM_TELL_NOSUCHBUF.
constexpr int32_t CUTBUF_COUNT = 10;
// Index into a module symbol's attributes. A nonzero entry there makes pgmvpt_set_window refuse
// windows on the module, those on its routines included.
constexpr int MODULE_NOVIEW_ATTRIBUTE = 1;

// The current index is zero-based here, while clients number viewports from 1. The block is not
// checked, so pgmvpt_init must have succeeded before.
PGM_VIEWPORT* viewport_of(PGM_TASK* task)
{
    PGM_VPBLOCK* block = task->vpBlock;
    return &block->viewport[block->current];
}

// The byte counts come from slots, the allocated line count, and not from size, which may have
// shrunk since. Slots is cleared only after the frees that need it, and its zero makes the next
// resize allocate again.
void free_buffers(PGM_TASK* task, PGM_VIEWPORT* vp)
{
    if (vp->buffer != nullptr)
        pgm_heap_free(task, vp->buffer, static_cast<uint32_t>(vp->slots * PGMVPT_LINE_BYTES));
    if (vp->lines != nullptr)
        pgm_heap_free(task, vp->lines, static_cast<uint32_t>(vp->slots * sizeof(PGM_VPLINE)));
    pgmtt_textpos_free(task, &vp->positions);
    vp->buffer = nullptr;
    vp->lines = nullptr;
    vp->slots = 0;
    vp->rendered = 0;
}

// Buffers are only ever grown.
int grow_buffers(PGM_TASK* task, PGM_VIEWPORT* vp, int32_t lines)
{
    // The old text is dropped rather than copied, because a rendering rewrites the line entries
    // and positions anyway.
    free_buffers(task, vp);
    vp->buffer = static_cast<char*>(pgm_heap_alloc(task, static_cast<uint32_t>(lines * PGMVPT_LINE_BYTES)));
    vp->lines = static_cast<PGM_VPLINE*>(pgm_heap_alloc(task, static_cast<uint32_t>(lines * sizeof(PGM_VPLINE))));
    // Set before the results are checked, so that free_buffers passes the right sizes for
    // whichever allocation did succeed.
    vp->slots = lines;
    if (vp->buffer == nullptr || vp->lines == nullptr ||
        pgmtt_textpos_alloc(task, &vp->positions, lines * PGMVPT_OBJECTS_PER_LINE, lines * PGMVPT_PARTS_PER_LINE) !=
            OK) {
        free_buffers(task, vp);
        // Size 0 marks a viewport without a usable size, so the next rendering tries again with
        // PGMVPT_FIRST_SIZE.
        vp->size = 0;
        return PGM_TELL_MEMFULL;
    }
    std::fill(vp->lines, vp->lines + lines, PGM_VPLINE{0, nullptr});
    return OK;
}

// Shrinking keeps the larger buffers. Going from 50 lines to 20 sets size to 20 and leaves slots
// at 50, and a later 40 needs no allocation either.
int resize(PGM_TASK* task, PGM_VIEWPORT* vp, int32_t lines)
{
    vp->size = lines;
    return vp->slots < lines ? grow_buffers(task, vp, lines) : OK;
}

// The error handler window, PGM_WINDOW_ESMTS, is served by the default case; window_lines has
// already turned away kinds outside the module to error handler range.
PGM_CONTENTS contents_of(int32_t kind)
{
    switch (kind) {
    case PGM_WINDOW_MOD: return PGMTT_CONTENTS_MODULE;
    case PGM_WINDOW_MTD: return PGMTT_CONTENTS_TYPES;
    case PGM_WINDOW_MDD: return PGMTT_CONTENTS_MODULE_DATA;
    case PGM_WINDOW_RTN: return PGMTT_CONTENTS_ROUTINE;
    case PGM_WINDOW_RDD: return PGMTT_CONTENTS_ROUTINE_DATA;
    case PGM_WINDOW_BODY: return PGMTT_CONTENTS_BODY;
    case PGM_WINDOW_SMTS: return PGMTT_CONTENTS_STATEMENTS;
    case PGM_WINDOW_BSMTS: return PGMTT_CONTENTS_BACKWARD;
    default: return PGMTT_CONTENTS_ERROR;
    }
}

// Builds the full list of content lines on each call, so callers see the program as it is now, and
// no list outlives a change to it. A closed window gives an empty list.
std::vector<PGM_LINE> window_lines(PGM_TASK* task, const PGM_VIEWPORT* vp)
{
    if (vp->kind < PGM_WINDOW_MOD || vp->kind > PGM_WINDOW_ESMTS)
        return {};
    // Relies on the order of the window kinds: those from PGM_WINDOW_RTN up show a routine, those
    // below it a module.
    const PGM_INFNODE* object = vp->kind >= PGM_WINDOW_RTN ? vp->routine : vp->module;
    return pgmtt_lines(task, contents_of(vp->kind), object);
}

// Moves the top back so that the window is full when the contents allow; whether it moved.
bool fill(PGM_VIEWPORT* vp, int32_t count)
{
    if (vp->top < 0 || count - vp->top >= vp->size)
        return false;
    // With 30 lines, a size of 10 and top 25, only 5 lines would show, so the top goes back to 20.
    // Contents shorter than the window put the top at 0.
    const int32_t top = std::max(0, count - vp->size);
    const bool moved = top != vp->top;
    vp->top = top;
    return moved;
}

// Scrolls by delta lines and answers PGM_SUCC_LTDELTA when the window could not move the whole
// way. The top is a zero-based line index, or -1 when there are no contents.
int move_by(PGM_VIEWPORT* vp, int32_t delta, int32_t count)
{
    if (delta == 0)
        return OK;
    if (vp->top < 0)
        return PGM_SUCC_LTDELTA;
    if (delta < 0) {
        // From top 3 a delta of -5 would give -2, so the top stops at 0 and the shortfall is
        // reported.
        const bool reached = vp->top + delta < 0;
        vp->top = reached ? 0 : vp->top + delta;
        return reached ? PGM_SUCC_LTDELTA : OK;
    }
    const bool ended = vp->top + delta > count - 1;
    vp->top = ended ? count - 1 : vp->top + delta;
    // A move that stays inside the contents can still be cut short by filling. With 30 lines, size
    // 10 and top 5, a delta of 17 gives 22, which fill pulls back to 20.
    const bool moved = fill(vp, count);
    return ended || moved ? PGM_SUCC_LTDELTA : OK;
}

int internal_error(PGM_TASK* task, int line, const char* operation, const char* text)
{
    return pgm_internal_error(task, "pgmvpt", line, operation, text);
}

// The top on the line that shows the current object, a frame's program pointer, the previous program pointer or
// the error, as near the middle of the window as the contents allow.
int centre_on_target(PGM_TASK* task, PGM_VIEWPORT* vp, int32_t destination, int32_t argument,
                     const std::vector<PGM_LINE>& lines);

// Forgets what the window shows but keeps the size, collapse setting and buffers, so the viewport
// can be reused without allocating. Nothing is rendered here.
void close_window(PGM_VIEWPORT* vp)
{
    vp->kind = PGM_WINDOW_NONE;
    vp->cutbuf = 0;
    vp->module = nullptr;
    vp->routine = nullptr;
    vp->top = -1;
}

// The task's windows of the kinds from first to last that show the routine.
void close_windows_on(PGM_TASK* task, const PGM_INFNODE* routine, int32_t first, int32_t last)
{
    // A task without a viewport block has no windows, so there is nothing to close.
    if (task->vpBlock == nullptr)
        return;
    for (PGM_VIEWPORT& vp : task->vpBlock->viewport) {
        if (vp.kind >= first && vp.kind <= last && vp.routine == routine)
            close_window(&vp);
    }
}

} // namespace

int pgmvpt_init(PGM_TASK* task)
{
    auto* block = static_cast<PGM_VPBLOCK*>(pgm_heap_alloc(task, sizeof(PGM_VPBLOCK)));
    if (block == nullptr)
        return PGM_TELL_MEMFULL;
    memset(block, 0, sizeof *block);
    // The cleared block already has no buffers, size 0 and the first viewport current. Closing
    // each window adds what zero bytes do not express, such as a top of -1.
    for (PGM_VIEWPORT& vp : block->viewport) {
        close_window(&vp);
        vp.collapse = 1;
    }
    // Hung on the task before the next allocation, because pgmvpt_free finds the block there when
    // that allocation fails.
    task->vpBlock = block;
    if (pgmtt_textpos_alloc(task, &block->expressions, PGMTT_EXP_OBJECTS, PGMTT_EXP_PARTS) != OK) {
        pgmvpt_free(task);
        return PGM_TELL_MEMFULL;
    }
    return OK;
}

// The block goes last, since the expression positions and the viewports' buffer pointers are held
// in it. Clearing the task's pointer turns a second call into a no-op.
void pgmvpt_free(PGM_TASK* task)
{
    PGM_VPBLOCK* block = task->vpBlock;
    if (block == nullptr)
        return;
    pgmtt_aggregates_free(task);
    pgmtt_textpos_free(task, &block->expressions);
    for (PGM_VIEWPORT& vp : block->viewport)
        free_buffers(task, &vp);
    pgm_heap_free(task, block, sizeof(PGM_VPBLOCK));
    task->vpBlock = nullptr;
}

PGM_VIEWPORT* pgmvpt_current(PGM_TASK* task)
{
    return viewport_of(task);
}

// Takes the client's one-based number and only switches the index; a refused number leaves the
// current viewport as it was, and nothing is rendered.
int pgmvpt_select(PGM_TASK* task, int32_t viewport)
{
    if (viewport < 1 || viewport > PGMVPT_VIEWPORTS)
        return PGM_TELL_NOSUCHVP;
    task->vpBlock->current = viewport - 1;
    return OK;
}

// Opens the current viewport on a module or routine, or closes it for PGM_WINDOW_NONE. The
// refusals come before any field changes, so a refused request leaves the old window in place.
// Backward and error handler windows need a non-null routine, as its words are read here.
int pgmvpt_set_window(PGM_TASK* task, int32_t kind, const PGM_INFNODE* module, const PGM_INFNODE* routine)
{
    PGM_VIEWPORT* vp = viewport_of(task);
    if (kind == PGM_WINDOW_NONE) {
        close_window(vp);
        return pgmvpt_render(task);
    }
    if (kind == PGM_WINDOW_CUTBUF)
        return internal_error(task, __LINE__, "pgm_vp_set (window - cutbuf)", "Function not yet implemented");
    if (kind < PGM_WINDOW_MOD || kind > PGM_WINDOW_ESMTS)
        return internal_error(task, __LINE__, "pgm_vp_set (window)", "No such window type");
    const PGM_SYMBOL* moduleSymbol = module != nullptr ? module->word[0].sym : nullptr;
    if (moduleSymbol != nullptr && moduleSymbol->module.attribute[MODULE_NOVIEW_ATTRIBUTE] != 0)
        return PGM_TELL_MODNOVIEW;
    // Either a set flag or a non-empty list is enough to open the window; it is refused only when
    // both are absent. The error handler check below works the same way.
    if (kind == PGM_WINDOW_BSMTS && routine->word[PGMINF_RTN_BACKWARD_FLAG].integer == 0 &&
        routine->word[PGMINF_RTN_BACKWARD].list == nullptr)
        return PGM_TELL_NOBACKPART;
    if (kind == PGM_WINDOW_ESMTS && routine->word[PGMINF_RTN_ERROR_FLAG].integer == 0 &&
        routine->word[PGMINF_RTN_ERROR].list == nullptr)
        return PGM_TELL_NOERRHAND;
    vp->kind = kind;
    vp->cutbuf = 0;
    vp->module = module;
    vp->routine = kind >= PGM_WINDOW_RTN ? routine : nullptr;
    // window_lines reads the kind, module and routine, so this must follow their assignment. Empty
    // contents are marked by a top of -1, which the scrolling and rendering code tests for.
    vp->top = window_lines(task, vp).empty() ? -1 : 0;
    return pgmvpt_render(task);
}

int pgmvpt_set_cutbuf(PGM_TASK* task, int32_t cutbuf)
{
    if (cutbuf < 1 || cutbuf > CUTBUF_COUNT)
        return PGM_TELL_NOSUCHBUF;
    return internal_error(task, __LINE__, "pgm_vp_set (window - cutbuf)", "Function not yet implemented");
}

// Changes how many lines the window holds without moving its top, so a window enlarged near the
// end of its contents may show blank lines.
int pgmvpt_set_size(PGM_TASK* task, int32_t lines)
{
    if (lines < 1 || lines > PGMVPT_MAX_LINES)
        return PGM_TELL_ILLVPSIZ;
    const int status = resize(task, viewport_of(task), lines);
    return status != OK ? status : pgmvpt_render(task);
}

// Moves the window to its top, its bottom, by a delta, or onto a target such as the current
// object. The last argument is a frame or a level and matters only for targets.
int pgmvpt_set_position(PGM_TASK* task, int32_t destination, int32_t delta, int32_t frameOrLevel)
{
    PGM_VIEWPORT* vp = viewport_of(task);
    if (destination < PGM_VPDEST_TOPWIN || destination > PGM_VPDEST_ERROR)
        return internal_error(task, __LINE__, "pgm_vp_set (winpos)", "No such destination type");
    if (vp->kind == PGM_WINDOW_NONE)
        return PGM_TELL_NOWIN;
    if (vp->kind == PGM_WINDOW_CUTBUF)
        return internal_error(task, __LINE__, "pgm_vp_set (winpos - *win - cutbuf)", "Function not yet implemented");
    // Filling and centring divide up the window by its size, so a viewport that has none yet gets
    // the first size before the top is worked out.
    if (vp->size == 0) {
        const int status = resize(task, vp, PGMVPT_FIRST_SIZE);
        if (status != OK)
            return status;
    }
    const std::vector<PGM_LINE> lines = window_lines(task, vp);
    const auto count = static_cast<int32_t>(lines.size());
    int result = OK;
    // Destinations from PGM_VPDEST_OBJECT up are targets. A target that cannot be found returns
    // here, with the top untouched and nothing rendered.
    if (destination >= PGM_VPDEST_OBJECT) {
        result = centre_on_target(task, vp, destination, frameOrLevel, lines);
        if (result < 0)
            return result;
    } else if (destination == PGM_VPDEST_TOPWIN) {
        vp->top = count > 0 ? 0 : -1;
    } else if (destination == PGM_VPDEST_BOTWIN) {
        // Starts with the last line alone at the top and lets fill pull back. With 30 lines and
        // size 10 that is 29, then 20; with no lines the top becomes -1 and fill leaves it.
        vp->top = count - 1;
        fill(vp, count);
    } else {
        result = move_by(vp, delta, count);
    }
    const int rendered = pgmvpt_render(task);
    // A rendering failure outranks the move's result; otherwise a shortened or uncentred move is
    // still reported.
    return rendered < 0 ? rendered : result;
}

// The setting is stored even when no window is open, and takes effect at the next rendering.
int pgmvpt_set_collapse(PGM_TASK* task, int32_t collapse)
{
    viewport_of(task)->collapse = collapse;
    return viewport_of(task)->kind == PGM_WINDOW_NONE ? OK : pgmvpt_render(task);
}

// Rewrites the current viewport's text from its top line, with the positions recorded along the
// way. It returns PGM_TELL_VPBUFFULL when the text or the positions did not fit, but lines written
// before that remain readable.
int pgmvpt_render(PGM_TASK* task)
{
    PGM_VIEWPORT* vp = viewport_of(task);
    if (vp->size == 0) {
        const int status = resize(task, vp, PGMVPT_FIRST_SIZE);
        if (status != OK)
            return status;
    }
    const std::vector<PGM_LINE> lines = window_lines(task, vp);
    pgmtt_textpos_clear(&vp->positions);
    PGM_TEXTPOS* table = vp->kind == PGM_WINDOW_CUTBUF ? nullptr : &vp->positions;
    char* free = vp->buffer;
    // All lines share one buffer of size times PGMVPT_LINE_BYTES, so a long line may use space
    // that short ones leave over.
    int32_t room = vp->size * PGMVPT_LINE_BYTES;
    bool failed = false;
    vp->rendered = 0;
    for (int32_t line = 1; line <= vp->size; ++line) {
        PGM_VPLINE& entry = vp->lines[line - 1];
        entry = PGM_VPLINE{0, nullptr};
        const int64_t index = static_cast<int64_t>(vp->top) + line - 1;
        if (vp->top < 0 || index >= static_cast<int64_t>(lines.size()))
            continue;
        // Counts the lines that have contents, including those left unwritten after a failure.
        // Queries can then tell an unwritten line from a blank one below the contents.
        ++vp->rendered;
        if (failed)
            continue;
        // The window line is passed as the tag, and the position lookups later compare recorded
        // tags with window lines.
        pgmtt_begin(task, free, room, vp->collapse ? PGMTT_AGG_COLLAPSE : PGMTT_AGG_FULL, table, 0, line);
        const PGM_LINE& shown = lines[static_cast<size_t>(index)];
        // Remembers what the top line shows, so that update can find it again after the program
        // has changed and line numbers have shifted.
        if (line == 1) {
            vp->topKind = shown.kind;
            vp->topObject = shown.object;
        }
        const int32_t used = pgmtt_put_line(task, shown, line, 0, room, free);
        // Once a line does not fit, later ones are not tried, though the loop goes on to clear
        // their entries and count them. Their length of 0 becomes PGM_TELL_LINNOTPRNT in the
        // queries.
        if (used == 0) {
            failed = true;
            continue;
        }
        entry = PGM_VPLINE{used, free};
        free += used;
        room -= used;
    }
    return failed || pgmtt_textpos_overflow(&vp->positions) ? PGM_TELL_VPBUFFULL : OK;
}

namespace {

// The current viewport's top back on the line that shows what it showed, then filled and rendered.
int update(PGM_TASK* task)
{
    PGM_VIEWPORT* vp = viewport_of(task);
    if (vp->kind == PGM_WINDOW_NONE)
        return OK;
    {
        // The list is confined to this inner scope, so it is released before pgmvpt_render builds
        // its own.
        const std::vector<PGM_LINE> lines = window_lines(task, vp);
        const auto count = static_cast<int32_t>(lines.size());
        const auto same = std::find_if(lines.begin(), lines.end(), [vp](const PGM_LINE& line) {
            return line.kind == vp->topKind && line.object == vp->topObject;
        });
        // If three lines were inserted above a top that stood at 12, the same line is found at 15
        // and the view stays on it. When it is gone, the old index is kept within the new
        // contents.
        if (same != lines.end())
            vp->top = static_cast<int32_t>(same - lines.begin());
        else
            vp->top = count == 0 ? -1 : std::clamp(vp->top, 0, count - 1);
        fill(vp, count);
    }
    return pgmvpt_render(task);
}

} // namespace

// Refreshes the viewports by making each one current in turn, since update works on the current
// one, and then restores the client's choice. A failure does not stop the loop; the last one is
// returned.
int pgmvpt_update_all(PGM_TASK* task)
{
    PGM_VPBLOCK* block = task->vpBlock;
    const int32_t current = block->current;
    int result = OK;
    for (int32_t n = 0; n < PGMVPT_VIEWPORTS; ++n) {
        block->current = n;
        const int status = update(task);
        if (status < 0)
            result = status;
    }
    block->current = current;
    return result;
}

namespace {

// Turns the names in a client's request into symbols and their nodes for pgmvpt_set_window. A
// failed lookup returns before the window is touched.
int window_request(PGM_TASK* task, const PGM_VPSETREQ* request)
{
    if (request->typ == PGM_WINDOW_CUTBUF)
        return pgmvpt_set_cutbuf(task, request->cutbuf);
    // Kinds without a module go on with null objects: PGM_WINDOW_NONE closes the window, and an
    // unknown kind is answered as an internal error.
    if (request->typ < PGM_WINDOW_MOD || request->typ > PGM_WINDOW_ESMTS)
        return pgmvpt_set_window(task, request->typ, nullptr, nullptr);
    PGM_SYMBOL* module = nullptr;
    int status = pgmsym_find_mod(task, &request->module, &module);
    if (status != OK)
        return status;
    PGM_SYMBOL* routine = nullptr;
    if (request->typ >= PGM_WINDOW_RTN) {
        status = pgmsym_find_rtn(task, &request->module, &request->routine, &routine);
        if (status != OK)
            return status;
    }
    return pgmvpt_set_window(task, request->typ, static_cast<const PGM_INFNODE*>(module->node),
                             routine != nullptr ? static_cast<const PGM_INFNODE*>(routine->node) : nullptr);
}

} // namespace

int pgmvpt_set(PGM_TASK* task, const PGM_VPSETREQ* request)
{
    switch (request->function) {
    case PGM_VPSET_VIEWPORT: return pgmvpt_select(task, request->vp);
    case PGM_VPSET_WINDOW: return window_request(task, request);
    case PGM_VPSET_WINPOS:
        // The same type field that names a window kind in a window request is the destination
        // here. It also decides whether the stack frame or the level is handed on.
        return pgmvpt_set_position(task, request->typ, request->delta,
                                   request->typ == PGM_VPDEST_STACK ? request->stackframe : request->exlev);
    case PGM_VPSET_SIZE: return pgmvpt_set_size(task, request->lines);
    case PGM_VPSET_UPDATE: return update(task);
    case PGM_VPSET_COLLAPSE: return pgmvpt_set_collapse(task, request->collapse);
    default: return internal_error(task, __LINE__, "pgm_vp_set", "No such set function");
    }
}

namespace {

// The references are cleared first, so kinds that have no module or routine answer with empty
// ones.
int window_description(PGM_TASK* task, PGM_VPGETREQ* request)
{
    const PGM_VIEWPORT* vp = viewport_of(task);
    if (vp->kind < PGM_WINDOW_NONE || vp->kind > PGM_WINDOW_ESMTS)
        return ERROR;
    request->kind = vp->kind;
    request->cutbuf = vp->kind == PGM_WINDOW_CUTBUF ? vp->cutbuf : 0;
    request->module = PGM_SYMREF{};
    request->routine = PGM_SYMREF{};
    PGM_SYMBOL* module = vp->module != nullptr ? vp->module->word[0].sym : nullptr;
    if (vp->kind >= PGM_WINDOW_MOD && module != nullptr)
        pgmsym_make_ref(task, task->taskSymbol, module, &request->module);
    if (vp->kind >= PGM_WINDOW_RTN && vp->routine != nullptr && module != nullptr)
        pgmsym_make_ref(task, module, vp->routine->word[0].sym, &request->routine);
    // The length of the whole contents, not the window's size or the number of lines rendered.
    request->lines = static_cast<int32_t>(window_lines(task, vp).size());
    return OK;
}

} // namespace

namespace {

// A place in a window: its line (0 above the window) and column.
struct WindowPlace {
    int32_t line;
    int32_t column;
};

// Orders places by line, then by column, and counts equal places as in order. That makes both ends
// of a span belong to it: (3,5) to (3,9) holds (3,9) but not (3,10).
bool not_after(const WindowPlace& a, const WindowPlace& b)
{
    return a.line < b.line || (a.line == b.line && a.column <= b.column);
}

// A span holds every column of its inner lines, those from its start on its first line and up to its end on its
// last.
bool window_holds(const WindowPlace& start, const WindowPlace& end, const WindowPlace& place)
{
    return not_after(start, place) && not_after(place, end);
}

// Null means no start, or no end, was recorded in the window; the span code reads that as the
// object running past the window's edge.
const PGM_TEXTOBJPOS* object_entry(const PGM_TEXTOBJPOS* list, int32_t count, const void* object)
{
    for (int32_t n = 0; n < count; ++n) {
        if (list[n].object == object)
            return &list[n];
    }
    return nullptr;
}

const PGM_TEXTPARTPOS* part_entry(const PGM_TEXTPARTPOS* list, int32_t count, const void* object, int32_t part)
{
    for (int32_t n = 0; n < count; ++n) {
        if (list[n].object == object && list[n].part == part)
            return &list[n];
    }
    return nullptr;
}

// A line of the current viewport's window that a client asks what it shows.
int line_checks(const PGM_VIEWPORT* vp, int32_t line)
{
    if (vp->kind == PGM_WINDOW_NONE)
        return PGM_TELL_NOWIN;
    if (vp->kind == PGM_WINDOW_CUTBUF)
        return PGM_TELL_TOCUTBUF;
    return line < 1 || line > vp->size ? PGM_TELL_LINOUTVP : OK;
}

// A line asked what it shows must have been written whole, and its positions recorded whole.
int shown_line_checks(const PGM_VIEWPORT* vp, int32_t line)
{
    if (int status = line_checks(vp, line))
        return status;
    // A line below the contents passes this test, since it is blank rather than unwritten.
    if (line <= vp->rendered && vp->lines[line - 1].length == 0)
        return PGM_TELL_LINNOTPRNT;
    return pgmtt_textpos_overflow(&vp->positions) ? PGM_TELL_VPBUFFULL : OK;
}

// A label begins and ends on its one line.
bool opens_object(const PGM_LINE& line)
{
    return (line.kind == PGMTT_LINE_HEADER && line.object->kind != PGMINF_LABSMT) ||
           line.kind == PGMTT_LINE_CONDITION || line.kind == PGMTT_LINE_CASE;
}

void close_open(std::vector<const PGM_INFNODE*>* open, const PGM_INFNODE* object)
{
    // Searches from the innermost end, so of two entries for one object the inner one goes. An
    // object that was never opened is ignored. A reverse iterator's base is one element further
    // on, hence the step before converting.
    const auto found = std::find(open->rbegin(), open->rend(), object);
    if (found != open->rend())
        open->erase(std::next(found).base());
}

// The objects around the window's top line, innermost first: those whose first line is above it and whose last
// line is not, then the routine and the module the contents belong to when the window does not show them whole.
std::vector<const PGM_INFNODE*> enclosing_objects(PGM_TASK* task, const PGM_VIEWPORT* vp)
{
    const std::vector<PGM_LINE> lines = window_lines(task, vp);
    std::vector<const PGM_INFNODE*> open;
    for (int32_t n = 0; n < vp->top && n < static_cast<int32_t>(lines.size()); ++n) {
        const PGM_LINE& line = lines[static_cast<size_t>(n)];
        // Opening is handled before both ways of ending, so an object that opens and ends on the
        // same line does not stay in the list.
        if (opens_object(line))
            open.push_back(line.object);
        if (line.kind == PGMTT_LINE_CLOSING)
            close_open(&open, line.object);
        if (line.alsoEnds != nullptr)
            close_open(&open, line.alsoEnds);
    }
    std::reverse(open.begin(), open.end());
    // Again the order of kinds counts: a window from PGM_WINDOW_RDD up shows just a portion of its
    // routine, and one from PGM_WINDOW_MTD up just a portion of its module. A whole-module window
    // adds neither.
    if (vp->kind >= PGM_WINDOW_RDD)
        open.push_back(vp->routine);
    if (vp->kind >= PGM_WINDOW_MTD)
        open.push_back(vp->module);
    return open;
}

bool recorded(const PGM_TEXTPOS& t, const void* object)
{
    return object_entry(t.objectStart, t.objectStarts, object) != nullptr ||
           object_entry(t.objectEnd, t.objectEnds, object) != nullptr;
}

// The innermost recorded object whose span holds the place: those that start in the window first, then those
// that began above it, last recorded first.
const void* innermost_object(const PGM_VIEWPORT* vp, const WindowPlace& place)
{
    const PGM_TEXTPOS& t = vp->positions;
    const WindowPlace below {vp->rendered + 1, 0};
    const void* taken = nullptr;
    WindowPlace takenStart {};
    WindowPlace takenEnd {};
    auto consider = [&](const void* object, const WindowPlace& start, const WindowPlace& end) {
        // A candidate replaces the one taken only if it lies within it; with equal spans the later
        // one considered wins.
        const bool inside = taken == nullptr || (not_after(takenStart, start) && not_after(end, takenEnd));
        if (window_holds(start, end, place) && inside) {
            taken = object;
            takenStart = start;
            takenEnd = end;
        }
    };
    for (int32_t n = 0; n < t.objectStarts; ++n) {
        const PGM_TEXTOBJPOS& start = t.objectStart[n];
        const PGM_TEXTOBJPOS* end = object_entry(t.objectEnd, t.objectEnds, start.object);
        consider(start.object, {start.tag, start.column}, end != nullptr ? WindowPlace {end->tag, end->column} : below);
    }
    for (int32_t n = t.objectEnds - 1; n >= 0; --n) {
        const PGM_TEXTOBJPOS& end = t.objectEnd[n];
        // Objects with a recorded start were handled above. The rest get the start (0,0), so they
        // cannot displace an object already taken that starts inside the window.
        if (object_entry(t.objectStart, t.objectStarts, end.object) == nullptr)
            consider(end.object, {0, 0}, {end.tag, end.column});
    }
    return taken;
}

// The first recorded part whose span holds the place.
const PGM_TEXTPARTPOS* part_at(const PGM_TEXTPOS& t, const WindowPlace& place)
{
    // Relies on the nth start and the nth end belonging to the same part; a start whose end was
    // not recorded is left out.
    for (int32_t n = 0; n < t.partStarts && n < t.partEnds; ++n) {
        if (window_holds({t.partStart[n].tag, t.partStart[n].column}, {t.partEnd[n].tag, t.partEnd[n].column}, place))
            return &t.partStart[n];
    }
    return nullptr;
}

// Whether a path lies in the window's contents or, when that counts, is the module or routine around them.
bool in_window(const PGM_VIEWPORT* vp, const std::vector<PGM_POSLEVEL>& levels, bool aroundCounts)
{
    // The path runs from the module inwards, so each further level is checked against a narrower
    // kind of window.
    if (levels.empty() || levels[0].object != vp->module)
        return false;
    if (vp->kind == PGM_WINDOW_MOD)
        return true;
    if (levels.size() == 1)
        return aroundCounts;
    const int32_t part = levels[1].part;
    if (vp->kind == PGM_WINDOW_MTD)
        return part == PGM_CHD_TDNS;
    if (vp->kind == PGM_WINDOW_MDD)
        return part == PGM_CHD_DDNS;
    // From here on the window shows a routine, so the path must go through the module's routines
    // and reach this very one.
    if (part != PGM_CHD_RDNS || levels[1].object != vp->routine)
        return false;
    if (vp->kind == PGM_WINDOW_RTN)
        return true;
    if (levels.size() == 2)
        return aroundCounts;
    const int32_t routinePart = levels[2].part;
    switch (vp->kind) {
    case PGM_WINDOW_RDD: return routinePart == PGM_CHD_DDNS;
    case PGM_WINDOW_BODY:
        return routinePart == PGM_CHD_SMTS || routinePart == PGM_CHD_BSMTS || routinePart == PGM_CHD_ESMTS;
    case PGM_WINDOW_SMTS: return routinePart == PGM_CHD_SMTS;
    case PGM_WINDOW_BSMTS: return routinePart == PGM_CHD_BSMTS;
    default: return routinePart == PGM_CHD_ESMTS;
    }
}

// The answers of the four span functions (object, stack frame, previous pc, error) in that order.
constexpr int OUTSIDE_WINDOW[] = {PGM_TELL_OBJOUTWIN, PGM_TELL_FRMOUTWIN, PGM_TELL_PPCOUTWIN, PGM_TELL_ERROUTWIN};
constexpr int NOT_SHOWN[] = {PGM_TELL_OBJNOTINVP, PGM_TELL_FRMNOTINVP, PGM_TELL_PPCNOTINVP, PGM_TELL_ERRNOTINVP};
// This table and the answer tables share one index, the distance of the request code from its
// object code. Their order must follow the order of those codes.
constexpr int32_t TARGETS[] = {PGM_POSTARGET_OBJECT, PGM_POSTARGET_FRAME, PGM_POSTARGET_PREVPC, PGM_POSTARGET_ERROR};

// The recorded start and end of an object, or of a part given by its object and code; false when neither is.
bool recorded_span(const PGM_VIEWPORT* vp, const void* object, const void* partObject, int32_t partCode,
                   PGM_VPGETREQ* request)
{
    const PGM_TEXTPOS& t = vp->positions;
    WindowPlace start {0, 0};
    WindowPlace end {vp->rendered + 1, 0};
    if (object != nullptr) {
        if (const PGM_TEXTOBJPOS* entry = object_entry(t.objectStart, t.objectStarts, object))
            start = {entry->tag, entry->column};
        if (const PGM_TEXTOBJPOS* entry = object_entry(t.objectEnd, t.objectEnds, object))
            end = {entry->tag, entry->column};
    } else {
        if (const PGM_TEXTPARTPOS* entry = part_entry(t.partStart, t.partStarts, partObject, partCode))
            start = {entry->tag, entry->column};
        if (const PGM_TEXTPARTPOS* entry = part_entry(t.partEnd, t.partEnds, partObject, partCode))
            end = {entry->tag, entry->column};
    }
    // Filled in even when the function returns false: span then relies on the request holding the
    // whole window, for an object that encloses it.
    request->startLine = start.line;
    request->startColumn = start.column;
    request->endLine = end.line;
    request->endColumn = end.column;
    return start.line != 0 || end.line != vp->rendered + 1;
}

int span(PGM_TASK* task, PGM_VPGETREQ* request)
{
    // Where an object, a program pointer or the error stands needs a program.
    if (pgm_task_state_get(task) == PGM_TASK_EMPTY)
        return PGM_TELL_ILLTSKSTATE;
    const PGM_VIEWPORT* vp = viewport_of(task);
    if (vp->kind == PGM_WINDOW_NONE)
        return PGM_TELL_NOWIN;
    const auto which = static_cast<size_t>(request->function - PGM_VPGET_OBJECT);
    const int32_t argument = request->function == PGM_VPGET_STACK ? request->stackframe : request->exlev;
    std::vector<PGM_POSLEVEL> levels;
    if (int status = pgmpos_target(task, TARGETS[which], argument, &levels))
        return status;
    // The module or routine around the window counts as inside here, because its span can be given
    // as running past both edges.
    if (!in_window(vp, levels, true))
        return OUTSIDE_WINDOW[which];
    if (vp->slots == 0 || pgmtt_textpos_overflow(&vp->positions))
        return PGM_TELL_VPBUFFULL;
    // A name or closing keyword is a part of the object one level up.
    const PGM_POSLEVEL& target = levels.back();
    const void* partObject = levels.size() > 1 ? levels[levels.size() - 2].object : nullptr;
    if (recorded_span(vp, target.object, partObject, target.part, request))
        return OK;
    const std::vector<const PGM_INFNODE*> around = enclosing_objects(task, vp);
    // Nothing was recorded, yet the object may begin above the window and end below it. The
    // request already holds that span, so only membership has to be checked.
    const bool spansWindow =
        target.object != nullptr && std::find(around.begin(), around.end(), target.object) != around.end();
    return spansWindow ? OK : NOT_SHOWN[which];
}

constexpr int NOT_IN_WINDOW[] = {PGM_TELL_OBJNOTINWIN, PGM_TELL_FRMNOTINWIN, PGM_TELL_PPCNOTINWIN,
                                  PGM_TELL_ERRNOTINWIN};

// The first line that shows the innermost object of the path that has a line of its own; -1 when none does.
int32_t line_of(const std::vector<PGM_LINE>& lines, const std::vector<PGM_POSLEVEL>& levels)
{
    // Works outwards from the innermost level, so an object without its own line falls back to the
    // nearest enclosing one that has one.
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        if (level->object == nullptr)
            continue;
        const auto shows = [&](const PGM_LINE& line) { return line.object == level->object; };
        const auto found = std::find_if(lines.begin(), lines.end(), shows);
        if (found != lines.end())
            return static_cast<int32_t>(found - lines.begin());
    }
    return -1;
}

int centre_on_target(PGM_TASK* task, PGM_VIEWPORT* vp, int32_t destination, int32_t argument,
                     const std::vector<PGM_LINE>& lines)
{
    const auto which = static_cast<size_t>(destination - PGM_VPDEST_OBJECT);
    std::vector<PGM_POSLEVEL> levels;
    if (int status = pgmpos_target(task, TARGETS[which], argument, &levels))
        return status;
    // Unlike in span, the module or routine around the window does not count, so asking for it is
    // answered as not in the window.
    const int32_t target = in_window(vp, levels, false) ? line_of(lines, levels) : -1;
    if (target < 0)
        return NOT_IN_WINDOW[which];
    // With size 10 the target gets 4 lines above it: target 12 gives top 8. Target 2 would need
    // top -2, so the top is 0 and the answer is PGM_SUCC_NOTCENTER.
    const int32_t back = (vp->size - 1) / 2;
    vp->top = std::max(0, target - back);
    const bool shortOfMiddle = target - back < 0;
    const bool filled = fill(vp, static_cast<int32_t>(lines.size()));
    return shortOfMiddle || filled ? PGM_SUCC_NOTCENTER : OK;
}

} // namespace

int pgmvpt_object_at(PGM_TASK* task, int32_t line, int32_t column, const void** object, const void** partObject,
                     int32_t* partCode)
{
    *object = nullptr;
    *partObject = nullptr;
    *partCode = 0;
    const PGM_VIEWPORT* vp = viewport_of(task);
    if (int status = shown_line_checks(vp, line))
        return status;
    if (column < 1)
        return PGM_TELL_COLOUTVP;
    const WindowPlace place {line, column};
    // Parts are tried before objects, since a name or closing keyword is the more exact answer for
    // a place that its object holds as well.
    if (const PGM_TEXTPARTPOS* part = part_at(vp->positions, place)) {
        *partObject = part->object;
        *partCode = part->part;
        return OK;
    }
    *object = innermost_object(vp, place);
    if (*object != nullptr)
        return OK;
    for (const PGM_INFNODE* around : enclosing_objects(task, vp)) {
        // An enclosing object with a recorded start or end was already tested by innermost_object
        // and did not hold the place. One with neither spans the whole window, so the innermost
        // such object is the answer.
        if (!recorded(vp->positions, around)) {
            *object = around;
            return OK;
        }
    }
    return vp->top < 0 ? ERROR : PGM_TELL_NOVPOBJ;
}

int pgmvpt_get(PGM_TASK* task, PGM_VPGETREQ* request)
{
    switch (request->function) {
    case PGM_VPGET_VIEWPORT:
        request->number = task->vpBlock->current + 1;
        return OK;
    case PGM_VPGET_WINDOW: return window_description(task, request);
    case PGM_VPGET_WINPOS: {
        // Yields a one-based line, 0 for a window without contents, or a negative status when no
        // window is open.
        const int top = pgmvpt_top_line(task);
        request->number = top;
        return top < 0 ? top : OK;
    }
    case PGM_VPGET_SIZE:
        request->number = viewport_of(task)->size;
        return OK;
    case PGM_VPGET_DATA:
        return pgmvpt_line_text(task, request->vline, request->vcolumn, request->text, request->linlen);
    case PGM_VPGET_OBJECT:
    case PGM_VPGET_STACK:
    case PGM_VPGET_PREVPC:
    case PGM_VPGET_ERROR: return span(task, request);
    default: return internal_error(task, __LINE__, "pgm_vp_get", "No such get function");
    }
}

// Copies a line's text from a one-based column on, ending it with a zero byte. The capacity is
// checked before the first write, so a refused buffer is left untouched.
int pgmvpt_line_text(PGM_TASK* task, int32_t line, int32_t column, char* text, int32_t capacity)
{
    const PGM_VIEWPORT* vp = viewport_of(task);
    if (vp->kind == PGM_WINDOW_NONE)
        return PGM_TELL_NOWIN;
    if (capacity > PGM_VPGET_TEXTBYTES || capacity < 1)
        return PGM_TELL_OUTBUF;
    if (line < 1 || line > vp->size)
        return PGM_TELL_LINOUTVP;
    if (column < 1)
        return PGM_TELL_COLOUTVP;
    text[0] = '\0';
    // Blank lines below the contents answer with empty text and OK.
    if (line > vp->rendered)
        return OK;
    const PGM_VPLINE& entry = vp->lines[line - 1];
    if (entry.length == 0)
        return PGM_TELL_LINNOTPRNT;
    // The length counts the closing zero byte, so a column equal to it is already past the last
    // character.
    if (column >= entry.length)
        return PGM_SUCC_PASTEOL;
    // With length 6 and column 3, 4 bytes remain. A capacity of 10 takes them whole, zero byte
    // included; a capacity of 3 takes 2 bytes and adds its own zero, with PGM_SUCC_LINEFULL.
    const int32_t rest = entry.length - (column - 1);
    if (rest <= capacity) {
        memcpy(text, entry.text + column - 1, static_cast<size_t>(rest));
        return OK;
    }
    memcpy(text, entry.text + column - 1, static_cast<size_t>(capacity - 1));
    text[capacity - 1] = '\0';
    return PGM_SUCC_LINEFULL;
}

int pgmvpt_line_object(PGM_TASK* task, int32_t line, const void** object, const void** partObject,
                       int32_t* partCode)
{
    *object = nullptr;
    *partObject = nullptr;
    *partCode = 0;
    const PGM_VIEWPORT* vp = viewport_of(task);
    if (int status = shown_line_checks(vp, line))
        return status;
    const PGM_TEXTPOS& t = vp->positions;
    // Only starts are searched, so a line that merely continues or closes an object counts for
    // nothing unless a part begins on it.
    const PGM_TEXTPARTPOS* part = std::find_if(t.partStart, t.partStart + t.partStarts,
                                               [line](const PGM_TEXTPARTPOS& entry) { return entry.tag == line; });
    const PGM_TEXTOBJPOS* first = std::find_if(t.objectStart, t.objectStart + t.objectStarts,
                                               [line](const PGM_TEXTOBJPOS& entry) { return entry.tag == line; });
    const bool partFound = part != t.partStart + t.partStarts;
    const bool objectFound = first != t.objectStart + t.objectStarts;
    // Whichever begins further left is the answer, and an object wins over a part that begins in
    // the same column.
    if (objectFound && (!partFound || first->column <= part->column)) {
        *object = first->object;
        return OK;
    }
    if (!partFound)
        return PGM_TELL_NOVPOBJ;
    *partObject = part->object;
    *partCode = part->part;
    return OK;
}

int pgmvpt_top_line(PGM_TASK* task)
{
    const PGM_VIEWPORT* vp = viewport_of(task);
    if (vp->kind == PGM_WINDOW_NONE)
        return PGM_TELL_NOWIN;
    return vp->top + 1;
}

// Windows on the module's routines close too, as they also hold the module. This clears the
// viewports' pointers to its nodes, but renders nothing.
void pgmvpt_drop_object(PGM_TASK* task, const PGM_INFNODE* module)
{
    for (PGM_VIEWPORT& vp : task->vpBlock->viewport) {
        if (vp.kind >= PGM_WINDOW_MOD && vp.module == module)
            close_window(&vp);
    }
}

// Covers the kinds that show a routine, so its data, body and statement windows close along with
// the whole-routine one.
void pgmvpt_close_object(PGM_TASK* task, const PGM_INFNODE* routine)
{
    close_windows_on(task, routine, PGM_WINDOW_RTN, PGM_WINDOW_ESMTS);
}

// Closes only the windows on the routine's backward part; its other windows stay open.
void pgmvpt_close_window10(PGM_TASK* task, const PGM_INFNODE* routine)
{
    close_windows_on(task, routine, PGM_WINDOW_BSMTS, PGM_WINDOW_BSMTS);
}

// Closes only the windows on the routine's error handler, in whichever viewports they are.
void pgmvpt_close_window11(PGM_TASK* task, const PGM_INFNODE* routine)
{
    close_windows_on(task, routine, PGM_WINDOW_ESMTS, PGM_WINDOW_ESMTS);
}

} // namespace vq7
