#include "SyntaxChecker/pgmexe.h"

#include "SyntaxChecker/pgmcursor.h"
#include "SyntaxChecker/pgmfail.h"
#include "SyntaxChecker/pgmstack.h"
#include "SyntaxChecker/pgmsym.h"
#include "SyntaxChecker/pgmtsb.h"
#include "SyntaxChecker/pgmtt.h"

#include <cstring>
#include <utility>
#include <vector>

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

PGM_EXESTATE* pc_state_of(PGM_TASK* task)
{
    return task->exeState;
}

bool has_lists(int32_t level)
{
    return level >= PGM_EXLEV_NORMAL && level < PGM_EXLEV_EVAL;
}

// A routine of the system or shared scope has no module of the task to show: its symbol stands alone.
bool routine_in_system_scope(const PGM_SYMBOL* routine)
{
    return routine->parent == nullptr || routine->parent->kind == PGM_SYM_SYSTEM;
}

// Newest last: the statement, each compound part holding it, the routine, its module.
template <typename Add>
void add_path(PGM_TASK* task, const PGM_RTNFRAME* frame, Add add)
{
    const PGM_EXESTATE* state = pc_state_of(task);
    for (int32_t index = frame->smtIndex; index > frame->callIndex;) {
        const PGM_EXENTRY& entry = state->stack[index];
        add(entry.part, entry.object);
        if (entry.distance <= 0)
            break;
        index -= entry.distance;
    }
    PGM_SYMBOL* routine = frame->routine;
    if (routine_in_system_scope(routine)) {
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
    const PGM_EXLEVEL* level = pc_state_of(task)->innermost;
    if (level == nullptr || !has_lists(level->level) || task->objLists == nullptr)
        return;
    const int list = PGMEXE_CURRENT_PC_LIST[level->level];
    if (pgmexe_frame_list_n(task, 1, list) != OK)
        pgm_objlist_clear_n(task, list);
}

void pgmexe_show_pc_top(PGM_TASK* task)
{
    const PGM_EXLEVEL* level = pc_state_of(task)->innermost;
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
    const PGM_EXLEVEL* block = &pc_state_of(task)->levels[level];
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
    const PGM_EXLEVEL* level = pc_state_of(task)->innermost;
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
    if (pc_state_of(task)->innermost == nullptr)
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

int pgmexe_smt_text(PGM_TASK* task, int collapse, char* buffer, int32_t capacity)
{
    const int32_t pc = pgmexe_pc_index(task);
    if (pc < 0)
        return ERROR;
    const PGM_RTNFRAME* frame = pgmexe_frame(task);
    while (frame != nullptr && frame->system)
        frame = frame->outer;
    if (owner_of(task, pc) < 0 && (frame == nullptr || routine_row(frame->routine) == 0))
        return PGM_TELL_SYSRTNFRM;
    return pgmtt_statement_text(task, pgmexe_entry_at(task, pc)->object, collapse, buffer, capacity);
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
    const PGM_EXLEVEL* outer = pc_state_of(task)->innermost->outer;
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
    const int undone = pgmexe_undo_builtin(task, pc_state_of(task)->innermost,
                                           step ? REAL_PC_STEPOUT_STEP : REAL_PC_STEPOUT_REWIND);
    if (undone != OK)
        return undone;
    pc_state_of(task)->pcMoved = 1;
    const int32_t call = pgmexe_pc_index(task);
    pgmexe_cut_to(task, call);
    pgmexe_mark_smt(task, call);
    if (!step)
        return OK;
    return pgmexe_set_pc_dest(task, pc_state_of(task)->innermost->mode != PGM_MODE_BACK ? 1 : 0);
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
    if (const int undone = pgmexe_undo_builtin(task, pc_state_of(task)->innermost, REAL_PC_MOVED); undone != OK)
        return undone;
    PGM_EXENTRY init {};
    const bool initPending = pgmexe_pending_init(task, &init);
    pgmexe_cut_to(task, index);
    pgmexe_mark_smt(task, index);
    if (initPending)
        pgmexe_push_init(task, &init);
    pc_state_of(task)->pcMoved = 1;
    return OK;
}

int pgmexe_set_pc_main(PGM_TASK* task)
{
    PGM_EXESTATE* state = pc_state_of(task);
    if (const int undone = pgmexe_undo_builtin(task, state->innermost, REAL_PC_MOVED); undone != OK)
        return undone;
    pgmexe_leave_level(task);
    state->pcMoved = 1;
    if (state->innermost != nullptr)
        return OK;
    pgmexe_clear_stop(task);
    return PGM_SUCC_EXIT;
}

namespace {

// The condition of a WHILE statement.
constexpr int kWhileCondition = 0;
// States of a statement list entry: on a statement, past its end.
constexpr int32_t kPcListNext = 1;
constexpr int32_t kPcListEnd = 2;
// States in which compound statements wait for the part they chose to finish.
constexpr int32_t kIfChosen = 3;
constexpr int32_t kCompactChosen = 2;
constexpr int32_t kWhileAgain = 1;
constexpr int32_t kForNextPass = 2;
constexpr int32_t kTestChosen = 3;
// A FOR keeps its variable, step, to and from values on the evaluation stack; all 1 make the pass the last.
constexpr int kPcForValues = 4;
constexpr float kLastPass = 1.0F;
// Entries one level of the descent pushes at most: its list, its statement and an expression or chosen list.
constexpr int kEntriesPerLevel = 3;

bool is_routine_kind(int32_t kind)
{
    return kind == PGMINF_FUNRDN || kind == PGMINF_PRCRDN || kind == PGMINF_TRPRDN;
}

// The levels of the cursor path below its routine; none when the cursor is not inside a routine.
std::vector<PGM_POSLEVEL> path_below_routine(PGM_TASK* task, const PGM_INFNODE** routine)
{
    std::vector<PGM_POSLEVEL> below;
    *routine = nullptr;
    PGM_POSITER iterator {};
    PGM_POSLEVEL level {};
    while (pgmpos_prev(task, &iterator, &level)) {
        if (*routine != nullptr)
            below.push_back(level);
        else if (level.part == kPathRoutine && level.object != nullptr && is_routine_kind(level.object->kind))
            *routine = level.object;
    }
    return below;
}

PGM_INFCELL* cell_of(const PGM_POSLEVEL& level)
{
    return const_cast<PGM_INFCELL*>(level.predecessor != nullptr ? level.predecessor->next : level.listHead);
}

bool in_its_list(const PGM_POSLEVEL& level)
{
    const PGM_INFCELL* cell = cell_of(level);
    return cell != nullptr && cell->item == level.object;
}

// How many path levels the compound at level i passes on to reach the list holding the next statement: 1 for a
// part of its own, 2 through an ELSEIF or CASE part and for the statement a compact IF holds, which ends the path;
// 0 when the pointer cannot stand there.
size_t levels_passed(const std::vector<PGM_POSLEVEL>& path, size_t i)
{
    const int32_t part = path[i + 1].part;
    const bool deeper = i + 2 < path.size() && path[i + 2].part == PGMEXE_PART_STATEMENTS;
    switch (path[i].object->kind) {
    case PGMINF_ITESMT:
        if (part == PGMEXE_PART_THEN || part == PGMEXE_PART_ELSE)
            return 1;
        return part == PGMEXE_PART_ELSEIF && deeper && path[i + 1].object->kind == PGMINF_EITSMP ? 2 : 0;
    case PGMINF_CIFSMT:
        return part == PGMEXE_PART_COMPACT && i + 2 == path.size() ? 2 : 0;
    case PGMINF_FORSMT:
    case PGMINF_WHLSMT:
        return part == PGMEXE_PART_STATEMENTS ? 1 : 0;
    case PGMINF_TSTSMT:
        if (part == PGMEXE_PART_STATEMENTS)
            return 1;
        return part == PGMEXE_PART_CASES && deeper && path[i + 1].object->kind == PGMINF_CSESMP ? 2 : 0;
    default:
        return 0;
    }
}

// Whether every level of the path lies in a part the pointer can stand in; counts the FOR loops on the way.
bool pc_fits(const std::vector<PGM_POSLEVEL>& path, int* loops)
{
    *loops = 0;
    if (path.empty() || path.back().part == kEndPart)
        return false;
    size_t i = 0;
    while (i + 1 < path.size()) {
        const size_t passed = in_its_list(path[i]) ? levels_passed(path, i) : 0;
        if (passed == 0)
            return false;
        *loops += path[i].object->kind == PGMINF_FORSMT ? 1 : 0;
        i += passed;
    }
    return i == path.size() || in_its_list(path.back());
}

// The routine's own list entry for the part the path starts in; -1 when the frame does not run that part.
int32_t routine_list_index(PGM_TASK* task, const PGM_RTNFRAME* frame, int32_t part)
{
    for (int32_t index = frame->callIndex + 1; index <= pgmexe_top(task); ++index) {
        const PGM_EXENTRY* entry = pgmexe_entry_at(task, index);
        if (entry->kind == PGMEXE_LIST && entry->part == part && index - entry->distance == frame->callIndex)
            return index;
    }
    return -1;
}

// Whether the evaluation stack takes the values of the loops on the way; what the probe pushed is taken back.
bool eval_room(PGM_TASK* task, int values)
{
    int pushed = 0;
    while (pushed < values && pgm_stack_push(task, sizeof(float)) != nullptr)
        ++pushed;
    if (pushed > 0)
        pgm_stack_pop(task, pushed);
    return pushed == values;
}

PGM_EXENTRY list_entry(PGM_TASK* task, PGM_INFCELL* head, int32_t part, int32_t distance, int32_t state)
{
    PGM_EXENTRY list {};
    pgmexe_push_list(task, head, part, distance, state);
    pgmexe_pop(task, &list);
    return list;
}

PGM_INFCELL* list_of(const PGM_INFNODE* owner, int32_t part)
{
    PGM_EXENTRY entry {};
    entry.kind = PGMEXE_STATEMENT;
    entry.object = const_cast<PGM_INFNODE*>(owner);
    bool known = false;
    return pgmexe_owner_list(&entry, part, &known);
}

// The list of ELSEIF or CASE parts that chose the part at the level has ended; its owner goes on after the part.
void push_chosen_part(PGM_TASK* task, const PGM_INFNODE* owner, const PGM_POSLEVEL& chosen)
{
    PGM_EXENTRY parts = list_entry(task, list_of(owner, chosen.part), chosen.part, 1, kPcListEnd);
    parts.previous = cell_of(chosen);
    parts.next = nullptr;
    pgmexe_push(task, &parts);
}

// Room for a FOR's values, all set so that the pass in progress is the last; returns the variable's room.
char* push_last_pass(PGM_TASK* task)
{
    char* variable = nullptr;
    for (int i = 0; i < kPcForValues; ++i) {
        void* value = pgm_stack_push(task, sizeof(float));
        memcpy(value, &kLastPass, sizeof kLastPass);
        if (i == 0)
            variable = static_cast<char*>(value);
    }
    return variable;
}

PGM_EXENTRY statement_entry(PGM_TASK* task, PGM_INFNODE* object, int32_t part, int32_t distance)
{
    PGM_EXENTRY statement {};
    statement.kind = PGMEXE_STATEMENT;
    statement.object = object;
    statement.part = part;
    statement.distance = distance;
    statement.mark = pgmexe_stack_mark(task);
    return statement;
}

void push_pc(PGM_TASK* task, PGM_EXENTRY* statement)
{
    pgmexe_push(task, statement);
    pgmexe_mark_smt(task, pgmexe_top(task));
}

// A list whose last statement has run: the next step ends it, a step back runs that statement again.
void push_list_end(PGM_TASK* task, PGM_EXENTRY list)
{
    PGM_INFCELL* last = list.head;
    while (last != nullptr && last->next != nullptr)
        last = last->next;
    list.previous = last;
    list.next = nullptr;
    pgmexe_push_again(task, &list, kPcListEnd);
    pgmexe_mark_smt(task, pgmexe_top(task));
}

// What the pointer on a compound statement's closing keyword stands for: a loop stands at the end of its body, so
// that the next step asks its condition again (a FOR, whose pass the descent makes the last, ends); any other
// compound stands where it has ended, so that the next step goes on after it.
struct ClosingPlace {
    int32_t kind;
    bool loopBodyEnd;
};

constexpr ClosingPlace CLOSING_PLACES[] = {
    {PGMINF_WHLSMT, true},
    {PGMINF_FORSMT, true},
    {PGMINF_ITESMT, false},
    {PGMINF_TSTSMT, false},
};

const ClosingPlace* closing_place(const PGM_INFNODE* compound)
{
    for (const ClosingPlace& place : CLOSING_PLACES) {
        if (place.kind == compound->kind)
            return &place;
    }
    return nullptr;
}

// A WHILE or FOR waiting for its body to end, as running it would have left it; the body list's distance to it.
int32_t push_loop(PGM_TASK* task, PGM_EXENTRY* statement)
{
    PGM_INFNODE* node = statement->object;
    if (node->kind == PGMINF_FORSMT) {
        statement->buffer = push_last_pass(task);
        pgmexe_push_again(task, statement, kForNextPass);
        return 1;
    }
    pgmexe_push_again(task, statement, kWhileAgain);
    pgmexe_push_new(task, PGMEXE_EXPR, 0, node->word[kWhileCondition].node, PGMEXE_PART_EXPR, PGMEXE_VALUE, nullptr);
    return 2;
}

void push_closing(PGM_TASK* task, PGM_EXENTRY* statement)
{
    PGM_INFNODE* node = statement->object;
    if (!closing_place(node)->loopBodyEnd) {
        pgmexe_mark_smt(task, pgmexe_top(task));
        return;
    }
    const int32_t distance = push_loop(task, statement);
    push_list_end(task, list_entry(task, list_of(node, PGMEXE_PART_STATEMENTS), PGMEXE_PART_STATEMENTS, distance, 0));
}

// Pushes the list standing on the path's statement at level i and, for a compound, the continuation that leads
// into the part holding the next level, as running the compound would have left it; with `closing` the path ends
// on the closing keyword of its last statement.
void descend(PGM_TASK* task, PGM_EXENTRY list, const std::vector<PGM_POSLEVEL>& path, size_t i, bool closing)
{
    PGM_INFCELL* cell = cell_of(path[i]);
    list.previous = cell;
    list.next = cell->next;
    pgmexe_push_again(task, &list, kPcListNext);
    PGM_EXENTRY statement = statement_entry(task, cell->item, list.part, list.distance + 1);
    if (i + 1 == path.size()) {
        if (closing)
            push_closing(task, &statement);
        else
            push_pc(task, &statement);
        return;
    }
    PGM_INFNODE* node = statement.object;
    const PGM_POSLEVEL& next = path[i + 1];
    switch (node->kind) {
    case PGMINF_CIFSMT: {
        pgmexe_push_again(task, &statement, kCompactChosen);
        PGM_EXENTRY inner = statement_entry(task, const_cast<PGM_INFNODE*>(next.object), PGMEXE_PART_COMPACT, 1);
        push_pc(task, &inner);
        return;
    }
    case PGMINF_WHLSMT:
    case PGMINF_FORSMT: {
        const int32_t distance = push_loop(task, &statement);
        descend(task, list_entry(task, list_of(node, next.part), next.part, distance, 0), path, i + 1, closing);
        return;
    }
    default:
        pgmexe_push_again(task, &statement, node->kind == PGMINF_TSTSMT ? kTestChosen : kIfChosen);
        break;
    }
    if (next.part != PGMEXE_PART_ELSEIF && next.part != PGMEXE_PART_CASES) {
        descend(task, list_entry(task, list_of(node, next.part), next.part, 1, 0), path, i + 1, closing);
        return;
    }
    push_chosen_part(task, node, next);
    const PGM_POSLEVEL& inside = path[i + 2];
    descend(task, list_entry(task, list_of(next.object, inside.part), inside.part, 1, 0), path, i + 2, closing);
}

// Places the pointer on the cursor path inside frame 1's routine, as running there would have left the stack.
int place_on_path(PGM_TASK* task, std::vector<PGM_POSLEVEL> path, const PGM_INFNODE* routine, bool closing)
{
    // The closing keyword's own level holds no object: the path ends on what it closes.
    if (closing && !path.empty())
        path.pop_back();
    const PGM_RTNFRAME* frame = pgmexe_frame_n(task, 1);
    int loops = 0;
    const bool routineEnd = closing && path.empty();
    if (frame == nullptr || routine == nullptr || frame->routine->node != routine)
        return PGM_TELL_ILLPCMOVE;
    if (!routineEnd && (!pc_fits(path, &loops) || (closing && closing_place(path.back().object) == nullptr)))
        return PGM_TELL_ILLPCMOVE;
    if (closing && !routineEnd && path.back().object->kind == PGMINF_FORSMT)
        ++loops;
    const int32_t index = routine_list_index(task, frame, routineEnd ? PGMEXE_PART_STATEMENTS : path.front().part);
    if (index < 0)
        return PGM_TELL_ILLPCMOVE;
    PGM_EXENTRY init {};
    const bool initPending = pgmexe_pending_init(task, &init);
    const int entries = kEntriesPerLevel * static_cast<int>(path.size() + (closing ? 1 : 0)) + (initPending ? 1 : 0);
    if (!pgmexe_stack_room(index, entries))
        return PGM_TELL_EXSTFULL;
    if (!eval_room(task, kPcForValues * loops))
        return PGM_TELL_RTSTFULL;
    if (const int undone = pgmexe_undo_builtin(task, pc_state_of(task)->innermost, REAL_PC_MOVED); undone != OK)
        return undone;
    const PGM_EXENTRY routineList = *pgmexe_entry_at(task, index);
    pgmexe_cut_to(task, index);
    pc_state_of(task)->innermost->top = index - 1;
    pgmexe_pop_to_mark(task, routineList.mark);
    if (routineEnd)
        push_list_end(task, routineList);
    else
        descend(task, routineList, path, 0, closing);
    if (initPending)
        pgmexe_push_init(task, &init);
    pc_state_of(task)->pcMoved = 1;
    return OK;
}

} // namespace

int pgmexe_set_pc_object(PGM_TASK* task)
{
    PGM_INFNODE* object = nullptr;
    PGM_SYMBOL* holder = nullptr;
    int32_t part = 0;
    const bool closing = pgmpos_current(task, &object, &holder, &part) && object == nullptr && part == kEndPart;
    if (object == nullptr && !closing)
        return PGM_TELL_NOOBJ;
    const PGM_INFNODE* routine = nullptr;
    std::vector<PGM_POSLEVEL> path = path_below_routine(task, &routine);
    // A started routine that has not been entered has no frame yet: it is entered first, and left again when the
    // pointer cannot be placed.
    const PGM_SYMBOL* started = pgmexe_unentered_routine(task);
    const bool entering = started != nullptr && routine != nullptr && started->node == routine;
    const int32_t call = pgmexe_top(task);
    if (entering) {
        if (const int status = pgmexe_enter_started(task); status != OK)
            return status;
    }
    const int status = place_on_path(task, std::move(path), routine, closing);
    if (status != OK && entering)
        pgmexe_cut_to(task, call);
    return status;
}

} // namespace vq7
