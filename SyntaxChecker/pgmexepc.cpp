#include "SyntaxChecker/pgmexe.h"

#include "SyntaxChecker/pgmcursor.h"
#include "SyntaxChecker/pgmfail.h"
#include "SyntaxChecker/pgmsym.h"
#include "SyntaxChecker/pgmtsb.h"

#include <utility>

// Where the program pointer stands, as the object lists show it: the path of a frame's statement down to its
// routine and module, the current and previous pointer of each level, and the position of an unhandled error;
// and the moves of the pointer out of a system routine, back to a statement in progress and out of a level.

namespace vq7 {

namespace {

// Kinds of the last two entries of a position path.
constexpr int kPathRoutine = 8;
constexpr int kPathModule = 0;

// The object list that the program-pointer display is built in for the executor's own use.
constexpr int kFrameList = 0;

// The part of a cursor position that stands on the closing keyword of its object.
constexpr int32_t kEndPart = 1;

// Lexer rows of the closing keywords.
constexpr int32_t kRowEndFunc = 16;
constexpr int32_t kRowEndProc = 18;
constexpr int32_t kRowEndTrap = 20;
constexpr int32_t kRowEndIf = 51;
constexpr int32_t kRowEndFor = 57;
constexpr int32_t kRowEndWhile = 59;
constexpr int32_t kRowEndTest = 64;

PGM_EXESTATE* state_of(PGM_TASK* task)
{
    return task->exeState;
}

bool has_lists(int32_t level)
{
    return level >= PGM_EXLEV_NORMAL && level < PGM_EXLEV_EVAL;
}

// A routine of the system or shared scope has no module of the task to show: its symbol stands alone.
bool in_system_scope(const PGM_SYMBOL* routine)
{
    return routine->parent == nullptr || routine->parent->kind == PGM_SYM_SYSTEM;
}

// Newest last: the statement, each compound part holding it, the routine, its module.
template <typename Add>
void add_path(PGM_TASK* task, const PGM_RTNFRAME* frame, Add add)
{
    const PGM_EXESTATE* state = state_of(task);
    for (int32_t index = frame->smtIndex; index > frame->callIndex;) {
        const PGM_EXENTRY& entry = state->stack[index];
        add(entry.part, entry.object);
        if (entry.distance <= 0)
            break;
        index -= entry.distance;
    }
    PGM_SYMBOL* routine = frame->routine;
    if (in_system_scope(routine)) {
        add(kPathRoutine, routine);
        return;
    }
    add(kPathRoutine, routine->node);
    add(kPathModule, routine->parent->node);
}

bool system_on_top(PGM_TASK* task)
{
    const PGM_RTNFRAME* frame = pgmexe_frame(task);
    return frame != nullptr && frame->system;
}

// The owner of the entry at the index: the statement or call whose part it runs.
int32_t owner_of(PGM_TASK* task, int32_t index)
{
    const PGM_EXENTRY* entry = pgmexe_entry_at(task, index);
    return entry->distance > 0 ? index - entry->distance : -1;
}

int32_t routine_row(const PGM_SYMBOL* routine)
{
    const auto* node = static_cast<const PGM_INFNODE*>(routine->node);
    if (node == nullptr)
        return 0;
    switch (node->kind) {
    case PGMINF_FUNRDN: return kRowEndFunc;
    case PGMINF_PRCRDN: return kRowEndProc;
    case PGMINF_TRPRDN: return kRowEndTrap;
    default: return 0;
    }
}

// The closing keyword of a compound statement; a compact IF has none.
int32_t statement_row(const PGM_INFNODE* statement)
{
    switch (statement->kind) {
    case PGMINF_ITESMT:
    case PGMINF_EITSMP: return kRowEndIf;
    case PGMINF_FORSMT: return kRowEndFor;
    case PGMINF_WHLSMT: return kRowEndWhile;
    case PGMINF_TSTSMT:
    case PGMINF_CSESMP: return kRowEndTest;
    default: return 0;
    }
}

} // namespace

int pgmexe_frame_list_n(PGM_TASK* task, int n, int list)
{
    PGM_RTNFRAME* frame = pgmexe_frame_n(task, n);
    if (frame == nullptr)
        return PGM_TELL_NOSUCHFRM;
    pgm_objlist_clear_n(task, list);
    add_path(task, frame, [&](int kind, void* object) { pgm_objlist_add_n(task, list, kind, object); });
    return OK;
}

int pgmexe_frame_list(PGM_TASK* task, int n)
{
    return pgmexe_frame_list_n(task, n, kFrameList);
}

void pgmexe_show_pc(PGM_TASK* task)
{
    const PGM_EXLEVEL* level = state_of(task)->innermost;
    if (level == nullptr || !has_lists(level->level) || task->objLists == nullptr)
        return;
    const int list = PGMEXE_CURRENT_PC_LIST[level->level];
    if (pgmexe_frame_list_n(task, 1, list) != OK)
        pgm_objlist_clear_n(task, list);
}

void pgmexe_show_pc_top(PGM_TASK* task)
{
    const PGM_EXLEVEL* level = state_of(task)->innermost;
    if (level == nullptr || !has_lists(level->level) || task->objLists == nullptr || system_on_top(task))
        return;
    // The current list becomes the previous one whole; the old previous chain is refilled as the current one.
    std::swap(task->objLists->numbered[PGMEXE_CURRENT_PC_LIST[level->level]],
              task->objLists->numbered[PGMEXE_PREVIOUS_PC_LIST[level->level]]);
    pgmexe_show_pc(task);
}

int pgmexe_getprevpcid(PGM_TASK* task, int32_t level, int32_t* list)
{
    if (!has_lists(level))
        return pgm_internal_error(task, "pgmexe", __LINE__, "pgmexe_getprevpcid", "No such execution level");
    if (!pgmexe_level_active(task, level))
        return PGM_TELL_EXLEVNOTACT;
    *list = PGMEXE_PREVIOUS_PC_LIST[level];
    return OK;
}

void pgmexe_error_path(PGM_TASK* task)
{
    pgm_objlist_clear(task);
    const PGM_RTNFRAME* frame = pgmexe_frame(task);
    if (frame != nullptr)
        add_path(task, frame, [&](int kind, void* object) { pgm_objlist_add(task, kind, object); });
}

int pgmexe_getsyspc(PGM_TASK* task, int32_t level, int32_t* user, int32_t* waiting, int32_t* system)
{
    if (!has_lists(level))
        return pgm_internal_error(task, "pgmexe", __LINE__, "pgmexe_getsyspc", "No such execution level");
    if (!pgmexe_level_active(task, level))
        return PGM_TELL_EXLEVNOTACT;
    const PGM_EXLEVEL* block = &state_of(task)->levels[level];
    const PGM_RTNFRAME* frame = block->frame;
    *user = frame == nullptr || !frame->system ? 1 : 0;
    *waiting = block->waiting != nullptr ? 1 : 0;
    // A waiting built-in routine stands for the statement of the routine that called it.
    const PGM_RTNFRAME* shown = frame != nullptr && block->waiting != nullptr ? frame->outer : frame;
    *system = shown != nullptr ? shown->system : 0;
    return OK;
}

int32_t pgmexe_getcurrpar(PGM_TASK* task)
{
    const PGM_EXLEVEL* level = state_of(task)->innermost;
    return level != nullptr ? level->currentParam : 0;
}

int pgmexe_frame_kind(PGM_TASK* task, int n, int32_t* kind)
{
    const PGM_RTNFRAME* frame = pgmexe_frame_n(task, n);
    if (frame == nullptr)
        return PGM_TELL_NOSUCHFRM;
    switch (frame->state) {
    case PGMEXE_FRAME_BACKWARD: *kind = PGMEXE_FRAMEKIND_BACKWARD; break;
    case PGMEXE_FRAME_HANDLER: *kind = PGMEXE_FRAMEKIND_HANDLER; break;
    default: *kind = PGMEXE_FRAMEKIND_STATEMENTS; break;
    }
    return OK;
}

int pgmexe_closing_keyword(PGM_TASK* task, int32_t* row)
{
    if (state_of(task)->innermost == nullptr)
        return PGM_TELL_NOSUCHFRM;
    if (system_on_top(task))
        return PGM_TELL_SYSRTNFRM;
    const PGM_RTNFRAME* frame = pgmexe_frame(task);
    if (frame == nullptr)
        return PGM_TELL_NOSUCHFRM;
    const int32_t pc = pgmexe_pc_index(task);
    if (pc < 0)
        return PGM_TELL_NOSUCHFRM;
    for (int32_t index = owner_of(task, pc); index > frame->callIndex; index = owner_of(task, index)) {
        const PGM_EXENTRY* entry = pgmexe_entry_at(task, index);
        if (entry->object != nullptr && (*row = statement_row(entry->object)) != 0)
            return OK;
    }
    *row = routine_row(frame->routine);
    return *row != 0 ? OK : PGM_TELL_SYSRTNFRM;
}

namespace {

bool holds_statement(const PGM_EXENTRY* entry, const PGM_INFNODE* object)
{
    return entry->object == object && (entry->kind == PGMEXE_STATEMENT || entry->kind == PGMEXE_PROCCALL);
}

// The entry of the innermost frame that runs the object; -1 when none does, or an outer frame runs it as well.
int32_t entry_running(PGM_TASK* task, const PGM_RTNFRAME* frame, const PGM_INFNODE* object)
{
    int32_t found = -1;
    for (int32_t index = pgmexe_top(task); index > frame->callIndex; --index) {
        if (holds_statement(pgmexe_entry_at(task, index), object))
            found = index;
    }
    const PGM_EXLEVEL* outer = state_of(task)->innermost->outer;
    for (int32_t index = outer != nullptr ? outer->top + 1 : 0; found >= 0 && index < frame->callIndex; ++index) {
        if (holds_statement(pgmexe_entry_at(task, index), object))
            return -1;
    }
    return found;
}

} // namespace

int pgmexe_set_pc_step(PGM_TASK* task, int step)
{
    if (!system_on_top(task))
        return OK;
    const int undone = pgmexe_undo_builtin(task, state_of(task)->innermost,
                                           step ? REAL_PC_STEPOUT_STEP : REAL_PC_STEPOUT_REWIND);
    if (undone != OK)
        return undone;
    state_of(task)->pcMoved = 1;
    const int32_t call = pgmexe_pc_index(task);
    pgmexe_cut_to(task, call);
    pgmexe_mark_smt(task, call);
    if (!step)
        return OK;
    return pgmexe_set_pc_dest(task, state_of(task)->innermost->mode != PGM_MODE_BACK ? 1 : 0);
}

int pgmexe_set_pc_current(PGM_TASK* task)
{
    PGM_INFNODE* object = nullptr;
    PGM_SYMBOL* holder = nullptr;
    int32_t part = 0;
    if (!pgmpos_current(task, &object, &holder, &part) || object == nullptr)
        return PGM_TELL_NOOBJ;
    const PGM_RTNFRAME* frame = pgmexe_frame(task);
    if (part == kEndPart || frame == nullptr)
        return PGM_TELL_ILLPCMOVE;
    const int32_t index = entry_running(task, frame, object);
    if (index < 0)
        return PGM_TELL_ILLPCMOVE;
    if (const int undone = pgmexe_undo_builtin(task, state_of(task)->innermost, REAL_PC_MOVED); undone != OK)
        return undone;
    pgmexe_cut_to(task, index);
    pgmexe_mark_smt(task, index);
    state_of(task)->pcMoved = 1;
    return OK;
}

int pgmexe_set_pc_main(PGM_TASK* task)
{
    PGM_EXESTATE* state = state_of(task);
    if (const int undone = pgmexe_undo_builtin(task, state->innermost, REAL_PC_MOVED); undone != OK)
        return undone;
    pgmexe_leave_level(task);
    state->pcMoved = 1;
    if (state->innermost != nullptr)
        return OK;
    pgmexe_clear_stop(task);
    return PGM_SUCC_EXIT;
}

} // namespace vq7
