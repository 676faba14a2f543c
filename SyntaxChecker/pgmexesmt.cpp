/*
 * Runs the statements of a program on an explicit execution stack instead of by recursion. A
 * handler gets an entry already taken off the stack; to wait for an expression or a statement list
 * it pushes itself back with its next state and puts that work above, so what is pushed last runs
 * first. Expression results are left on a separate evaluation stack, which the handler reads and
 * pops when it runs again. Statement lists start their statements one by one, forwards or
 * backwards by the level's mode, and the pointer moves rebuild the list and statement entries at
 * another place.
 */
#include "SyntaxChecker/pgmexe.h"

#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmstack.h"

#include <cstring>

namespace vq7 {

namespace {

// Words of the statement nodes the interpreter reads.
constexpr int kCondition = 0;
// The same index means something else in each kind of node: word 1 is the THEN list of an IF, the
// body of a WHILE, the variable of a FOR and the statements of a CASE.
constexpr int kIfThen = 1;
constexpr int kIfElseIfs = 2;
constexpr int kBodyOfWhile = 1;
constexpr int kElseIfBody = 1;
constexpr int kCompactStatement = 1;
constexpr int kAssignTarget = 0;
constexpr int kAssignValue = 2;
constexpr int kForVariable = 1;
constexpr int kForFrom = 2;
constexpr int kForTo = 3;
constexpr int kForStep = 4;
constexpr int kForBody = 5;
constexpr int kTestCases = 2;
constexpr int kCaseValues = 0;
constexpr int kCaseBody = 1;

// The FOR values on the evaluation stack, counted down from the top: from, to, step, loop variable.
constexpr int32_t kFromAt = 0;
// These offsets hold only while the four values are the topmost ones, so a loop body must leave
// the evaluation stack as it found it.
constexpr int32_t kToAt = -1;
constexpr int32_t kStepAt = -2;
constexpr int32_t kVariableAt = -3;
constexpr int32_t kForValues = 4;

// Numbers a program may raise, and the recovery kind of an error it raised.
constexpr int32_t kFirstProgramError = 1;
// The numbers between this one and 10000 are not open to programs; raise_statement refuses them.
constexpr int32_t kLastLowProgramError = 99;
constexpr int32_t kFirstHighProgramError = 10000;

// Part code of a routine's BACKWARD part.
constexpr int32_t kPartBackward = 15;

// Part codes of the FOR values.
constexpr int32_t kPartFrom = 26;
constexpr int32_t kPartTo = 27;
constexpr int32_t kPartStep = 28;

// States of a statement list: first visit, after a statement, run off its end.
constexpr int32_t kRunListStart = 0;
// In this state the list's previous cell is the statement started last and its next cell is the
// one to start after it.
constexpr int32_t kRunListNext = 1;
constexpr int32_t kRunListEnd = 2;

int stack_full(PGM_TASK* task)
{
    return pgmexe_raise_full(task, PGM_MSGNUM_EXSTFULL);
}

// Pushes the statement back in its next state with an expression to evaluate before it runs again.
int evaluate_part_first(PGM_TASK* task, PGM_EXENTRY* entry, int32_t state, PGM_INFNODE* expression, int32_t part,
                        int32_t access)
{
    // The order matters: the expression lies above the statement, so its result is ready when the
    // statement is taken off again.
    if (!pgmexe_push_again(task, entry, state) ||
        !pgmexe_push_new(task, PGMEXE_EXPR, 0, expression, part, access, nullptr))
        return stack_full(task);
    return OK;
}

// An empty branch or body still counts as a step.
int run_list(PGM_TASK* task, PGM_INFCELL* list, int32_t part, int32_t distance)
{
    // No list entry is pushed here; the owner, already back on the stack, simply runs again in its
    // next state.
    if (list == nullptr)
        return PGM_SUCC_POLL;
    return pgmexe_push_list(task, list, part, distance, 0) ? OK : stack_full(task);
}

// Takes the condition's result off the evaluation stack, so it must be called exactly once for
// each evaluated condition.
int32_t take_bool(PGM_TASK* task)
{
    int32_t value = 0;
    memcpy(&value, pgm_stack_elem(task, 0), sizeof value);
    pgm_stack_pop(task, 1);
    return value;
}

// Returns OK although an error is raised: the error travels through pgmexe_raise, not through the
// handler's status.
int raise_placeholder(PGM_TASK* task)
{
    PGM_MSG message;
    pgm_msg_make(task, &message, ERR_EXECPHR, 0);
    pgmexe_raise(task, ERR_EXECPHR, &message, PGMEXE_RECOVER_PROGRAM);
    return OK;
}

int32_t level_mode(PGM_TASK* task)
{
    const PGM_EXLEVEL* level = task->exeState->innermost;
    return level != nullptr ? level->mode : PGM_MODE_CONT;
}

// In a list A, B, C the cell before C is B, the cell before A is null, and a null cell gives C,
// the last one.
PGM_INFCELL* cell_before(PGM_INFCELL* head, const PGM_INFCELL* cell)
{
    for (PGM_INFCELL* before = head; before != nullptr; before = before->next) {
        if (before->next == cell)
            return before;
    }
    return nullptr;
}

int run_statement(PGM_TASK* task, PGM_INFNODE* statement, int32_t part, int32_t distance)
{
    PGM_EXENTRY entry{};
    entry.kind = PGMEXE_STATEMENT;
    entry.object = statement;
    entry.part = part;
    entry.distance = distance;
    // The mark records the height of the evaluation stack before the statement has put anything on
    // it.
    entry.mark = pgmexe_stack_mark(task);
    if (!pgmexe_push(task, &entry))
        return stack_full(task);
    // Must follow the push, since it marks the entry that is now on top.
    pgmexe_mark_smt(task, pgmexe_top(task));
    return PGM_SUCC_POLL;
}

int assignment(PGM_TASK* task, PGM_EXENTRY* entry)
{
    PGM_INFNODE* node = entry->object;
    if (entry->state == 0) {
        // The value is pushed last and so evaluated first; the target's reference then ends up on
        // top of it.
        if (!pgmexe_push_again(task, entry, 1) ||
            !pgmexe_push_new(task, PGMEXE_EXPR, 0, node->word[kAssignTarget].node, PGMEXE_PART_TARGET,
                             PGMEXE_REFERENCE, nullptr) ||
            !pgmexe_push_new(task, PGMEXE_EXPR, 0, node->word[kAssignValue].node, PGMEXE_PART_EXPR, PGMEXE_VALUE,
                             nullptr))
            return stack_full(task);
        return OK;
    }
    const int status = pgmexe_store(task);
    // Both operands go whether or not the store worked, so a failed assignment leaves nothing
    // behind on the evaluation stack.
    pgm_stack_pop(task, 2);
    return status;
}

// State 1 picks the branch, state 2 is reached when no ELSEIF took over and runs the ELSE, and
// state 3 is done. A true condition goes 0, 1, 3; a false one without a matching ELSEIF goes 0, 1,
// 2, 3.
int if_statement(PGM_TASK* task, PGM_EXENTRY* entry)
{
    PGM_INFNODE* node = entry->object;
    switch (entry->state) {
    case 0:
        return evaluate_part_first(task, entry, 1, node->word[kCondition].node, PGMEXE_PART_EXPR, PGMEXE_VALUE);
    case 1:
        if (take_bool(task)) {
            if (!pgmexe_push_again(task, entry, 3))
                return stack_full(task);
            return run_list(task, node->word[kIfThen].list, PGMEXE_PART_THEN, 1);
        }
        if (!pgmexe_push_again(task, entry, 2))
            return stack_full(task);
        // Without ELSEIF parts nothing is pushed above the IF, so it comes up again at once in
        // state 2.
        return node->word[kIfElseIfs].list != nullptr
                   ? run_list(task, node->word[kIfElseIfs].list, PGMEXE_PART_ELSEIF, 1)
                   : OK;
    case 2:
        if (!pgmexe_push_again(task, entry, 3))
            return stack_full(task);
        return run_list(task, node->word[PGMINF_ITE_ELSE].list, PGMEXE_PART_ELSE, 1);
    case 3:
        return OK;
    default:
        return ERROR;
    }
}

// A true ELSEIF condition ends the ELSEIF list and the IF below it before its statements run.
int elseif_part(PGM_TASK* task, PGM_EXENTRY* entry)
{
    PGM_INFNODE* node = entry->object;
    if (entry->state == 0)
        return evaluate_part_first(task, entry, 1, node->word[kCondition].node, PGMEXE_PART_EXPR, PGMEXE_VALUE);
    if (!take_bool(task))
        return OK;
    PGM_EXENTRY list;
    PGM_EXENTRY owner;
    // This part's own entry is already off the stack, so the next two are the ELSEIF list and then
    // the IF.
    if (!pgmexe_pop(task, &list) || !pgmexe_pop(task, &owner))
        return ERROR;
    // State 3 keeps the IF from running its ELSE, and the ended list starts no further ELSEIF
    // part.
    owner.state = 3;
    list.state = kRunListEnd;
    list.next = nullptr;
    // The IF goes back first so that it lies below its list again, as before.
    if (!pgmexe_push(task, &owner) || !pgmexe_push(task, &list))
        return stack_full(task);
    return run_list(task, node->word[kElseIfBody].list, PGMEXE_PART_STATEMENTS, 1);
}

int compact_if(PGM_TASK* task, PGM_EXENTRY* entry)
{
    PGM_INFNODE* node = entry->object;
    switch (entry->state) {
    case 0:
        return evaluate_part_first(task, entry, 1, node->word[kCondition].node, PGMEXE_PART_EXPR, PGMEXE_VALUE);
    case 1:
        if (!take_bool(task))
            return OK;
        // The IF has nothing left to do afterwards, but its entry stays below the statement as the
        // owner that the distance of 1 points to.
        if (!pgmexe_push_again(task, entry, 2))
            return stack_full(task);
        return run_statement(task, node->word[kCompactStatement].node, PGMEXE_PART_COMPACT, 1);
    case 2:
        return OK;
    default:
        return ERROR;
    }
}

// The body runs above the WHILE and a fresh evaluation of its condition, so the condition is asked after it.
int while_statement(PGM_TASK* task, PGM_EXENTRY* entry)
{
    PGM_INFNODE* node = entry->object;
    if (entry->state == 0)
        return evaluate_part_first(task, entry, 1, node->word[kCondition].node, PGMEXE_PART_EXPR, PGMEXE_VALUE);
    if (!take_bool(task))
        return OK;
    // The stack now holds the WHILE, then its condition, then the body: the body runs, the
    // condition is evaluated, and the WHILE tests the result in state 1.
    const int status = evaluate_part_first(task, entry, 1, node->word[kCondition].node, PGMEXE_PART_EXPR, PGMEXE_VALUE);
    if (status != OK)
        return status;
    // The distance is 2 because the waiting condition lies between the body and the WHILE.
    return run_list(task, node->word[kBodyOfWhile].list, PGMEXE_PART_STATEMENTS, 2);
}

// Here at counts from the top: 0 is the topmost value and -1 the one below it.
float stack_num_at(PGM_TASK* task, int32_t at)
{
    float value = 0;
    memcpy(&value, pgm_stack_elem(task, at), sizeof value);
    return value;
}

void set_stack_num_at(PGM_TASK* task, int32_t at, float value)
{
    memcpy(pgm_stack_elem(task, at), &value, sizeof value);
}

// The loop variable lives in the room reserved for it on the evaluation stack; the FOR entry keeps where.
int start_for(PGM_TASK* task, PGM_EXENTRY* entry)
{
    PGM_INFNODE* node = entry->object;
    void* room = pgm_stack_push(task, sizeof(float));
    if (room == nullptr)
        return pgmexe_raise_full(task, PGM_MSGNUM_EVALSTFULL);
    memset(room, 0, sizeof(float));
    // Set before the entry is pushed back, so that the pushed entry carries the address.
    entry->buffer = static_cast<char*>(room);
    // Without a STEP the value 1 goes straight onto the evaluation stack, in the place where an
    // evaluated step would land: above the variable and below the limits.
    if (node->word[kForStep].node == nullptr) {
        void* step = pgm_stack_push(task, sizeof(float));
        if (step == nullptr)
            return pgmexe_raise_full(task, PGM_MSGNUM_EVALSTFULL);
        const float one = 1.0F;
        memcpy(step, &one, sizeof one);
    }
    // Pushed last, the step is evaluated first, which leaves from on top.
    const int parts[] = {kForFrom, kForTo, kForStep};
    // For FROM 1 TO 9 STEP 2 the evaluation stack grows as variable, 2, 9, 1, which matches the
    // offsets counted down from the top.
    const int32_t codes[] = {kPartFrom, kPartTo, kPartStep};
    if (!pgmexe_push_again(task, entry, 1))
        return stack_full(task);
    for (int i = 0; i < 3; ++i) {
        PGM_INFNODE* expression = node->word[parts[i]].node;
        // Only the step can be left out here; its default is already on the evaluation stack.
        if (expression != nullptr && !pgmexe_push_new(task, PGMEXE_EXPR, 0, expression, codes[i], PGMEXE_VALUE, nullptr))
            return stack_full(task);
    }
    return OK;
}

// The direction comes from the limits, not from the step: from 5 to 1 the value 3 is inside and 0
// is outside.
bool in_range(float value, float from, float to)
{
    return from <= to ? value >= from && value <= to : value >= to && value <= from;
}

int for_statement(PGM_TASK* task, PGM_EXENTRY* entry)
{
    PGM_INFNODE* node = entry->object;
    PGM_SYMBOL* variable = node->word[kForVariable].sym;
    // Checked before any state runs, so in state 0 nothing has been put on the evaluation stack
    // yet.
    if (pgmsym_is_generated(task, variable->name))
        return raise_placeholder(task);
    switch (entry->state) {
    case 0:
        return start_for(task, entry);
    case 1:
        // The start value always lies within its own limits, so there is no range check here and
        // the body is run at least once.
        set_stack_num_at(task, kVariableAt, stack_num_at(task, kFromAt));
        // Only the default step turns around: FROM 5 TO 3 runs with 5, 4 and 3. A given step is
        // kept, so FROM 1 TO 5 STEP -1 runs once, with 1, and ends at 0.
        if (node->word[kForStep].node == nullptr && stack_num_at(task, kFromAt) > stack_num_at(task, kToAt))
            set_stack_num_at(task, kStepAt, -1.0F);
        break;
    case 2:
        set_stack_num_at(task, kVariableAt, stack_num_at(task, kVariableAt) + stack_num_at(task, kStepAt));
        if (!in_range(stack_num_at(task, kVariableAt), stack_num_at(task, kFromAt), stack_num_at(task, kToAt))) {
            // Takes the variable and the three FOR values together; every later pass needed them
            // in place.
            pgm_stack_pop(task, kForValues);
            return OK;
        }
        break;
    default:
        return ERROR;
    }
    // Pushed before the body, so that the loop advances its variable when the body has ended.
    if (!pgmexe_push_again(task, entry, 2))
        return stack_full(task);
    return run_list(task, node->word[kForBody].list, PGMEXE_PART_STATEMENTS, 1);
}

// The tested value stays on the evaluation stack while the CASE parts are tried. It is popped
// exactly once: in state 2 when no part matched, or by the matching part, which then sets state 3.
int test_statement(PGM_TASK* task, PGM_EXENTRY* entry)
{
    PGM_INFNODE* node = entry->object;
    switch (entry->state) {
    case 0:
        return evaluate_part_first(task, entry, 1, node->word[kCondition].node, PGMEXE_PART_EXPR, PGMEXE_VALUE);
    case 1:
        if (!pgmexe_push_again(task, entry, 2))
            return stack_full(task);
        return run_list(task, node->word[kTestCases].list, PGMEXE_PART_CASES, 1);
    case 2:
        // Reached only when the CASE list ended without a match, so the tested value is still on
        // top.
        pgm_stack_pop(task, 1);
        if (!pgmexe_push_again(task, entry, 3))
            return stack_full(task);
        return run_list(task, node->word[PGMINF_TST_DEFAULT].list, PGMEXE_PART_STATEMENTS, 1);
    case 3:
        return OK;
    default:
        return ERROR;
    }
}

// The holder below the CASE part keeps the value being tried; it is never run.
int try_case_value(PGM_TASK* task, PGM_EXENTRY* entry, PGM_INFCELL* value)
{
    PGM_EXENTRY holder{};
    holder.kind = PGMEXE_HOLDER;
    holder.object = value->item;
    // The cell is kept so that the next value of the same CASE can be found if this one does not
    // match.
    holder.next = value;
    holder.mark = pgmexe_stack_mark(task);
    // The expression runs first, then the CASE in state 1, which finds the holder directly below
    // it.
    if (!pgmexe_push(task, &holder) || !pgmexe_push_again(task, entry, 1) ||
        !pgmexe_push_new(task, PGMEXE_EXPR, 0, value->item, PGMEXE_PART_CASEVALUE, PGMEXE_VALUE, nullptr))
        return stack_full(task);
    return OK;
}

// A matching value ends the CASE list and the TEST below it before the part's statements run.
int case_part(PGM_TASK* task, PGM_EXENTRY* entry)
{
    PGM_INFNODE* node = entry->object;
    // A CASE without values never matches, and the list goes on with the next part.
    if (entry->state == 0)
        return node->word[kCaseValues].list != nullptr ? try_case_value(task, entry, node->word[kCaseValues].list) : OK;
    PGM_EXENTRY holder;
    if (!pgmexe_pop(task, &holder))
        return ERROR;
    // The value being tried is on top and the tested value just below it; they are compared by the
    // type of the expression being tried.
    const int equal = pgmexe_equal(task, holder.object->word[0].sym, static_cast<const char*>(pgm_stack_elem(task, -1)),
                                   static_cast<const char*>(pgm_stack_elem(task, 0)));
    // Removes only the value just tried, since the tested value is still needed. With CASE 1, 2
    // and a tested 2, the 1 fails and is dropped, then the 2 is evaluated against the same tested
    // value.
    pgm_stack_pop(task, 1);
    if (!equal)
        return holder.next->next != nullptr ? try_case_value(task, entry, holder.next->next) : OK;
    PGM_EXENTRY list;
    PGM_EXENTRY test;
    if (!pgmexe_pop(task, &list) || !pgmexe_pop(task, &test))
        return ERROR;
    // The tested value has to go here, because state 3 skips the pop that the TEST would do in
    // state 2.
    pgm_stack_pop(task, 1);
    test.state = 3;
    list.state = kRunListEnd;
    list.next = nullptr;
    if (!pgmexe_push(task, &test) || !pgmexe_push(task, &list))
        return stack_full(task);
    return run_list(task, node->word[kCaseBody].list, PGMEXE_PART_STATEMENTS, 1);
}

// Looks only at the statements of this one list, not into the bodies nested in them, so a jump can
// lead outwards but not into a block.
PGM_INFCELL* label_cell(PGM_INFCELL* list, PGM_SYMBOL* label)
{
    for (PGM_INFCELL* cell = list; cell != nullptr; cell = cell->next) {
        if (cell->item != nullptr && cell->item->kind == PGMINF_LABSMT && cell->item->word[0].sym == label)
            return cell;
    }
    return nullptr;
}

// The stack holds at most its own entries, which bounds the search for the list that holds the label.
int goto_statement(PGM_TASK* task, PGM_EXENTRY* entry)
{
    PGM_SYMBOL* label = entry->object->word[0].sym;
    if (label == nullptr || pgmsym_is_generated(task, label->name))
        return raise_placeholder(task);
    PGM_EXENTRY list;
    // Entries are dropped from the top down, so the innermost enclosing list that holds the label
    // wins.
    while (pgmexe_pop(task, &list)) {
        PGM_INFCELL* cell = list.kind == PGMEXE_LIST ? label_cell(list.head, label) : nullptr;
        if (cell == nullptr)
            continue;
        // Frees what the statements left behind had on the evaluation stack, such as the four
        // values of a FOR that is jumped out of.
        pgmexe_pop_to_mark(task, list.mark);
        // The list continues with the label statement itself, not with the one after it.
        list.next = cell;
        return pgmexe_push_again(task, &list, kRunListNext) ? OK : stack_full(task);
    }
    return ERROR;
}

// Program errors are numbered 1 to 99 and from 10000; any other number is refused with the number it was given.
int raise_statement(PGM_TASK* task, PGM_EXENTRY* entry, int* sideValue)
{
    PGM_INFNODE* number = entry->object->word[0].node;
    // A RAISE without a number passes on the current error instead of naming a new one, and tells
    // the caller so through the side value.
    if (number == nullptr) {
        pgmexe_raise(task, -1, nullptr, PGMEXE_RECOVER_PASSED);
        *sideValue = PGMEXE_SIDE_RAISE;
        return OK;
    }
    if (entry->state == 0)
        return evaluate_part_first(task, entry, 1, number, PGMEXE_PART_EXPR, PGMEXE_VALUE);
    const float value = stack_num_at(task, 0);
    pgm_stack_pop(task, 1);
    PGM_MSG message;
    // The conversion to an integer comes only after this check; a refused value raises the error
    // that the check's message names.
    if (pgmexe_check_int(task, value, &message) != OK) {
        pgmexe_raise(task, message.number, &message, PGMEXE_RECOVER_PROGRAM);
        return OK;
    }
    const auto errnum = static_cast<int32_t>(value);
    // So 99 and 10000 are raised as they are, while 0 and 100 lead to ERR_ILLRAISE.
    if ((errnum >= kFirstProgramError && errnum <= kLastLowProgramError) || errnum >= kFirstHighProgramError) {
        pgmexe_raise(task, errnum, nullptr, PGMEXE_RECOVER_RAISED);
        return OK;
    }
    pgm_msg_make(task, &message, ERR_ILLRAISE, 1, PGM_PARTYPE_INT, errnum);
    pgmexe_raise(task, ERR_ILLRAISE, &message, PGMEXE_RECOVER_PROGRAM);
    return OK;
}

int start_node(PGM_TASK* task, PGM_EXENTRY* list, PGM_INFCELL* cell)
{
    // From here on previous names the statement that is running, which the pointer moves and
    // stepping back rely on.
    list->previous = cell;
    list->next = cell->next;
    if (!pgmexe_push_again(task, list, kRunListNext))
        return stack_full(task);
    // One more than the list's distance, so both lead to the same owner: with a list at distance 1
    // the statement is at 2.
    return run_statement(task, cell->item, list->part, list->distance + 1);
}

// Running off the end is one more step; the last statement stays recorded for stepping back.
int end_list(PGM_TASK* task, PGM_EXENTRY* list)
{
    list->next = nullptr;
    if (!pgmexe_push_again(task, list, kRunListEnd))
        return stack_full(task);
    // The list itself is on top, so going down by its distance marks the statement or call that
    // owns it.
    pgmexe_mark_smt(task, pgmexe_top(task) - list->distance);
    return PGM_SUCC_POLL;
}

// The distance finds the loop even where a WHILE has its condition waiting in between; a list
// without an owner below it gives false.
bool is_loop_body(PGM_TASK* task, int32_t index, const PGM_EXENTRY* list)
{
    if (list->distance <= 0 || index - list->distance < 0)
        return false;
    const PGM_EXENTRY* owner = pgmexe_entry_at(task, index - list->distance);
    return owner->kind == PGMEXE_STATEMENT &&
           (owner->object->kind == PGMINF_FORSMT || owner->object->kind == PGMINF_WHLSMT);
}

int move_from_end(PGM_TASK* task, int32_t index, bool forward)
{
    // A copy, because the entry is taken off the stack below and pushed again.
    PGM_EXENTRY list = *pgmexe_entry_at(task, index);
    if (forward && !is_loop_body(task, index, &list))
        return PGM_TELL_PASTEOSMTS;
    if (!forward && list.previous == nullptr)
        return PGM_TELL_PASTBOSMTS;
    // Room for the list and its statement is checked before anything is cut, so a refused move
    // leaves the stack as it was.
    if (!forward && !pgmexe_stack_room(index, 2))
        return PGM_TELL_EXSTFULL;
    pgmexe_cut_to(task, index);
    task->exeState->innermost->top = index - 1;
    pgmexe_pop_to_mark(task, list.mark);
    task->exeState->pcMoved = 1;
    // The ended list is gone and the loop is on top or below its condition, so the next step
    // decides about another pass.
    if (forward)
        return OK;
    const int status = start_node(task, &list, list.previous);
    // A started statement reports a step to poll at, but for a move this simply means success.
    return status == PGM_SUCC_POLL ? OK : status;
}

// Statements that cannot run backwards stay on the stack for the caller to see.
int refuse_backwards(PGM_TASK* task, PGM_EXENTRY* entry)
{
    // The entry had been taken off to be run, so it must be put back.
    return pgmexe_push(task, entry) ? PGM_TELL_SMTNOTBACK : stack_full(task);
}

int exit_statement(PGM_TASK* task)
{
    pgmexe_clear_stop(task);
    return PGM_SUCC_EXIT;
}

} // namespace

// Starts the list's next statement, or the one before it when the level steps backwards. In a list
// A, B, C with B run last, stepping back starts A; with A run last there is nothing before it and
// the direction turns.
int pgmexe_smt_list(PGM_TASK* task, PGM_EXENTRY* entry, int* sideValue)
{
    const bool backwards = level_mode(task) == PGM_MODE_BACK;
    if (entry->state == kRunListEnd) {
        // Stepping back from the end starts the last statement again, which previous still names.
        if (backwards && entry->previous != nullptr)
            return start_node(task, entry, entry->previous);
        return pgmexe_handler_ended(task, entry, sideValue);
    }
    if (backwards && entry->state == kRunListNext) {
        PGM_INFCELL* before = cell_before(entry->head, entry->previous);
        if (before != nullptr)
            return start_node(task, entry, before);
        // Stepping back past the first statement turns to stepping forwards into the list again.
        PGM_RTNFRAME* frame = pgmexe_frame(task);
        // Frame and level both carry a mode, and the two are changed together.
        if (frame != nullptr)
            frame->mode = PGM_MODE_INTO;
        task->exeState->innermost->mode = PGM_MODE_INTO;
        return pgmexe_push_again(task, entry, kRunListStart) ? OK : stack_full(task);
    }
    // On the first visit next is not used; the head decides, and an empty list ends at once.
    PGM_INFCELL* cell = entry->state == kRunListStart ? entry->head : entry->next;
    if (cell == nullptr)
        return end_list(task, entry);
    return start_node(task, entry, cell);
}

// Gives the index of the entry at which the program pointer stands, or -1 when there is none.
int32_t pgmexe_pc_index(PGM_TASK* task)
{
    int32_t index = pgmexe_top(task);
    PGM_RTNFRAME* lowestSystem = nullptr;
    for (PGM_RTNFRAME* frame = pgmexe_frame(task); frame != nullptr && frame->system; frame = frame->outer)
        lowestSystem = frame;
    // System routines on top are passed over: the search starts at the call of the outermost one
    // in that unbroken run.
    if (lowestSystem != nullptr)
        index = lowestSystem->callIndex;
    for (; index >= 0; --index) {
        const PGM_EXENTRY* entry = pgmexe_entry_at(task, index);
        if (entry->kind == PGMEXE_LIST || entry->kind == PGMEXE_TRAPCALL)
            return index;
        if (entry->kind != PGMEXE_STATEMENT && entry->kind != PGMEXE_PROCCALL)
            continue;
        // An ELSEIF or CASE part is no place of its own for the pointer; the distance leads from
        // it to its IF or TEST.
        const bool part = entry->part == PGMEXE_PART_ELSEIF || entry->part == PGMEXE_PART_CASES;
        return part ? index - entry->distance : index;
    }
    return -1;
}

namespace {

// The list at the end of a loop body goes on with its loop; any other end cannot be passed.
int move_one_statement(PGM_TASK* task, int forward)
{
    const int refused = forward ? PGM_TELL_PASTEOSMTS : PGM_TELL_PASTBOSMTS;
    // Comes before the stack is touched, so a failure here ends the move with the entries still in
    // place.
    if (const int undone = pgmexe_undo_builtin(task, task->exeState->innermost, REAL_PC_MOVED); undone != OK)
        return undone;
    const int32_t index = task->exeState->innermost != nullptr ? pgmexe_pc_index(task) : -1;
    if (index < 0)
        return refused;
    PGM_EXENTRY* at = pgmexe_entry_at(task, index);
    if (at->kind == PGMEXE_LIST)
        return move_from_end(task, index, forward != 0);
    // Only a statement lying directly on its list can be moved from; the single statement of a
    // compact IF has no neighbours.
    if (at->distance == 0 || at->part == PGMEXE_PART_COMPACT || index == 0 ||
        pgmexe_entry_at(task, index - 1)->kind != PGMEXE_LIST)
        return refused;
    PGM_EXENTRY list = *pgmexe_entry_at(task, index - 1);
    // The list's previous cell is the statement the pointer is on. Moving forwards past the last
    // one is allowed and puts the list at its end.
    PGM_INFCELL* target = forward ? list.previous->next : cell_before(list.head, list.previous);
    if (!forward && target == nullptr)
        return refused;
    pgmexe_cut_to(task, index);
    // Both the statement and its list are dropped, since start_node and end_list push the list
    // anew. With the statement at index 5 the top becomes 3, and the list returns to index 4.
    task->exeState->innermost->top = index - 2;
    pgmexe_pop_to_mark(task, list.mark);
    task->exeState->pcMoved = 1;
    const int status = target != nullptr ? start_node(task, &list, target) : end_list(task, &list);
    return status == PGM_SUCC_POLL ? OK : status;
}

} // namespace

// A move cuts the stack below the local data a frame entered by a pointer move still has to initialise; it goes on
// top again.
int pgmexe_set_pc_dest(PGM_TASK* task, int forward)
{
    PGM_EXENTRY init {};
    // Read before the move, because afterwards the entry would be gone from the stack.
    const bool initPending = pgmexe_pending_init(task, &init);
    const int status = move_one_statement(task, forward);
    if (status == OK && initPending)
        pgmexe_push_init(task, &init);
    return status;
}

// Each handler pushes itself back with its next state while it waits for work pushed above it.
int pgmexe_statement(PGM_TASK* task, PGM_EXENTRY* entry, int* sideValue)
{
    *sideValue = 0;
    // Only a fresh statement is affected; one already waiting in a later state finishes as usual
    // in any mode.
    if (entry->state == 0 && level_mode(task) == PGM_MODE_BACK) {
        switch (entry->object->kind) {
        case PGMINF_GTOSMT:
        case PGMINF_RETSMT:
        case PGMINF_RSESMT:
        case PGMINF_EXTSMT:
        case PGMINF_ITESMT:
        case PGMINF_CIFSMT:
        case PGMINF_FORSMT:
        case PGMINF_WHLSMT:
        case PGMINF_TSTSMT:
            return refuse_backwards(task, entry);
        case PGMINF_ASSSMT:
        case PGMINF_CNTSMT:
        case PGMINF_LABSMT:
            // These are stepped over backwards without any effect: an assignment is not undone.
            return OK;
        default:
            // Other kinds, such as procedure calls, go on to the normal dispatch below.
            break;
        }
    }
    switch (entry->object->kind) {
    case PGMINF_LABSMT:
        return entry->object->word[0].sym != nullptr && pgmsym_is_generated(task, entry->object->word[0].sym->name)
                   ? raise_placeholder(task)
                   : OK;
    case PGMINF_COM:
        return OK;
    case PGMINF_PHR:
        return raise_placeholder(task);
    case PGMINF_ASSSMT:
        return assignment(task, entry);
    case PGMINF_EXTSMT:
        return exit_statement(task);
    case PGMINF_ITESMT:
        return if_statement(task, entry);
    case PGMINF_EITSMP:
        return elseif_part(task, entry);
    case PGMINF_CIFSMT:
        return compact_if(task, entry);
    case PGMINF_WHLSMT:
        return while_statement(task, entry);
    case PGMINF_FORSMT:
        return for_statement(task, entry);
    case PGMINF_TSTSMT:
        return test_statement(task, entry);
    case PGMINF_CSESMP:
        return case_part(task, entry);
    case PGMINF_GTOSMT:
        return goto_statement(task, entry);
    case PGMINF_RSESMT:
        return raise_statement(task, entry, sideValue);
    case PGMINF_RETSMT:
        return pgmexe_return(task, entry, sideValue);
    case PGMINF_RTYSMT:
        return pgmexe_retry(task, sideValue);
    case PGMINF_TNXSMT:
        return pgmexe_trynext(task, sideValue);
    case PGMINF_PRESMT:
        return pgmexe_late_call(task, entry);
    case PGMINF_PRCSMT:
        // The entry turns from a statement into a call, so that later walks over the stack see it
        // as one.
        entry->kind = PGMEXE_PROCCALL;
        entry->state = 0;
        return pgmexe_call(task, entry);
    case PGMINF_CNTSMT:
        return pgmexe_connect(task, entry);
    default:
        return ERROR;
    }
}

// With a null cell this gives the last cell, which relocation uses for a list that has run off its
// end.
PGM_INFCELL* pgmexe_cell_before(PGM_INFCELL* head, const PGM_INFCELL* cell)
{
    return cell_before(head, cell);
}

// Finds the list that an entry owns under the given part code, read from the program tree as it is
// now. A null result with known set is an empty list; with known cleared the owner has no such
// list and the caller must leave its entry alone.
PGM_INFCELL* pgmexe_owner_list(const PGM_EXENTRY* owner, int32_t part, bool* known)
{
    *known = true;
    const PGM_INFNODE* node = owner->object;
    // A call owns the lists of the routine it calls, not of its own node.
    if (pgmexe_is_call_entry(owner) || node == nullptr) {
        const PGM_SYMBOL* routine = pgmexe_called_routine(owner);
        node = routine != nullptr ? static_cast<const PGM_INFNODE*>(routine->node) : nullptr;
        if (node != nullptr && part == PGMEXE_PART_STATEMENTS)
            return node->word[PGMINF_RTN_STATEMENTS].list;
        if (node != nullptr && part == PGMEXE_PART_ERROR)
            return node->word[PGMINF_RTN_ERROR].list;
        if (node != nullptr && part == kPartBackward)
            return node->word[PGMINF_RTN_BACKWARD].list;
        *known = false;
        return nullptr;
    }
    switch (node->kind) {
    case PGMINF_ITESMT:
        if (part == PGMEXE_PART_THEN)
            return node->word[kIfThen].list;
        if (part == PGMEXE_PART_ELSEIF)
            return node->word[kIfElseIfs].list;
        if (part == PGMEXE_PART_ELSE)
            return node->word[PGMINF_ITE_ELSE].list;
        break;
    case PGMINF_EITSMP:
        // Kinds with a single list do not look at the part code.
        return node->word[kElseIfBody].list;
    case PGMINF_WHLSMT:
        return node->word[kBodyOfWhile].list;
    case PGMINF_FORSMT:
        return node->word[kForBody].list;
    case PGMINF_TSTSMT:
        // Every part other than the CASE list means the DEFAULT statements.
        return node->word[part == PGMEXE_PART_CASES ? kTestCases : PGMINF_TST_DEFAULT].list;
    case PGMINF_CSESMP:
        return node->word[kCaseBody].list;
    default:
        break;
    }
    *known = false;
    return nullptr;
}

} // namespace vq7
