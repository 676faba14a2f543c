#include "SyntaxChecker/pgmexe.h"

#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmstack.h"

#include <cstring>

namespace vq7 {

namespace {

// Words of the statement nodes the interpreter reads.
constexpr int kCondition = 0;
constexpr int kIfThen = 1;
constexpr int kIfElseIfs = 2;
constexpr int kBodyOfWhile = 1;
constexpr int kElseIfBody = 1;
constexpr int kCompactStatement = 1;
constexpr int kAssignTarget = 0;
constexpr int kAssignValue = 2;

// States of a statement list: first visit, after a statement, run off its end.
constexpr int32_t kListStart = 0;
constexpr int32_t kListNext = 1;
constexpr int32_t kListEnd = 2;

int stack_full(PGM_TASK* task)
{
    return pgmexe_raise_full(task, PGM_MSGNUM_EXSTFULL);
}

// Pushes the statement back in its next state with an expression to evaluate before it runs again.
int evaluate_first(PGM_TASK* task, PGM_EXENTRY* entry, int32_t state, PGM_INFNODE* expression, int32_t part,
                   int32_t access)
{
    if (!pgmexe_push_again(task, entry, state) ||
        !pgmexe_push_new(task, PGMEXE_EXPR, 0, expression, part, access, nullptr))
        return stack_full(task);
    return OK;
}

// An empty branch or body still counts as a step.
int run_list(PGM_TASK* task, PGM_INFCELL* list, int32_t part, int32_t distance)
{
    if (list == nullptr)
        return PGM_SUCC_POLL;
    PGM_EXENTRY entry{};
    entry.kind = PGMEXE_LIST;
    entry.part = part;
    entry.distance = distance;
    entry.access = PGMEXE_VALUE;
    entry.mark = pgmexe_stack_mark(task);
    entry.head = list;
    entry.next = list;
    return pgmexe_push(task, &entry) ? OK : stack_full(task);
}

int32_t take_bool(PGM_TASK* task)
{
    int32_t value = 0;
    memcpy(&value, pgm_stack_elem(task, 0), sizeof value);
    pgm_stack_pop(task, 1);
    return value;
}

int raise_placeholder(PGM_TASK* task)
{
    PGM_MSG message;
    pgm_msg_make(task, &message, ERR_EXECPHR, 0);
    pgmexe_raise(task, ERR_EXECPHR, &message, PGMEXE_RECOVER_PROGRAM);
    return OK;
}

int run_statement(PGM_TASK* task, PGM_INFNODE* statement, int32_t part, int32_t distance)
{
    PGM_EXENTRY entry{};
    entry.kind = PGMEXE_STATEMENT;
    entry.object = statement;
    entry.part = part;
    entry.distance = distance;
    entry.mark = pgmexe_stack_mark(task);
    return pgmexe_push(task, &entry) ? PGM_SUCC_POLL : stack_full(task);
}

int assignment(PGM_TASK* task, PGM_EXENTRY* entry)
{
    PGM_INFNODE* node = entry->object;
    if (entry->state == 0) {
        if (!pgmexe_push_again(task, entry, 1) ||
            !pgmexe_push_new(task, PGMEXE_EXPR, 0, node->word[kAssignTarget].node, PGMEXE_PART_TARGET,
                             PGMEXE_REFERENCE, nullptr) ||
            !pgmexe_push_new(task, PGMEXE_EXPR, 0, node->word[kAssignValue].node, PGMEXE_PART_EXPR, PGMEXE_VALUE,
                             nullptr))
            return stack_full(task);
        return OK;
    }
    const int status = pgmexe_store(task);
    pgm_stack_pop(task, 2);
    return status;
}

int if_statement(PGM_TASK* task, PGM_EXENTRY* entry)
{
    PGM_INFNODE* node = entry->object;
    switch (entry->state) {
    case 0:
        return evaluate_first(task, entry, 1, node->word[kCondition].node, PGMEXE_PART_EXPR, PGMEXE_VALUE);
    case 1:
        if (take_bool(task)) {
            if (!pgmexe_push_again(task, entry, 3))
                return stack_full(task);
            return run_list(task, node->word[kIfThen].list, PGMEXE_PART_THEN, 1);
        }
        if (!pgmexe_push_again(task, entry, 2))
            return stack_full(task);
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
        return evaluate_first(task, entry, 1, node->word[kCondition].node, PGMEXE_PART_EXPR, PGMEXE_VALUE);
    if (!take_bool(task))
        return OK;
    PGM_EXENTRY list;
    PGM_EXENTRY owner;
    if (!pgmexe_pop(task, &list) || !pgmexe_pop(task, &owner))
        return ERROR;
    owner.state = 3;
    list.state = kListEnd;
    list.next = nullptr;
    if (!pgmexe_push(task, &owner) || !pgmexe_push(task, &list))
        return stack_full(task);
    return run_list(task, node->word[kElseIfBody].list, PGMEXE_PART_STATEMENTS, 1);
}

int compact_if(PGM_TASK* task, PGM_EXENTRY* entry)
{
    PGM_INFNODE* node = entry->object;
    switch (entry->state) {
    case 0:
        return evaluate_first(task, entry, 1, node->word[kCondition].node, PGMEXE_PART_EXPR, PGMEXE_VALUE);
    case 1:
        if (!take_bool(task))
            return OK;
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
        return evaluate_first(task, entry, 1, node->word[kCondition].node, PGMEXE_PART_EXPR, PGMEXE_VALUE);
    if (!take_bool(task))
        return OK;
    const int status = evaluate_first(task, entry, 1, node->word[kCondition].node, PGMEXE_PART_EXPR, PGMEXE_VALUE);
    if (status != OK)
        return status;
    return run_list(task, node->word[kBodyOfWhile].list, PGMEXE_PART_STATEMENTS, 2);
}

int exit_statement(PGM_TASK* task)
{
    pgmexe_clear_stop(task);
    return PGM_SUCC_EXIT;
}

} // namespace

int pgmexe_smt_list(PGM_TASK* task, PGM_EXENTRY* entry)
{
    if (entry->state == kListEnd)
        return OK;
    PGM_INFCELL* cell = entry->state == kListStart ? entry->head : entry->next;
    if (cell == nullptr) {
        entry->state = kListEnd;
        return pgmexe_push(task, entry) ? PGM_SUCC_POLL : stack_full(task);
    }
    entry->previous = cell;
    entry->next = cell->next;
    if (!pgmexe_push_again(task, entry, kListNext))
        return stack_full(task);
    return run_statement(task, cell->item, entry->part, entry->distance + 1);
}

// Each handler pushes itself back with its next state while it waits for work pushed above it.
int pgmexe_statement(PGM_TASK* task, PGM_EXENTRY* entry, int* sideValue)
{
    *sideValue = 0;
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
    default:
        // GOTO, RETURN, RAISE, RETRY, TRYNEXT, CONNECT, FOR, TEST and calls come with routine frames.
        return ERROR;
    }
}

} // namespace vq7
