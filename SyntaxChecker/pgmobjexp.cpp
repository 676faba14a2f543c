/*
 * Keeps track of which part of the expression at the current position is selected, and reports on
 * parts by kind, text and columns. Selecting and looking up a part by number both format the
 * expression first, because the columns are then read from the position table in the task's
 * vpBlock. The selection itself lives in the task's editBlock, where later calls find it.
 * Describing the expression uses that selection only if it was made on the same expression, and
 * otherwise describes the whole.
 */
#include "SyntaxChecker/pgmobjexp.h"

#include "SyntaxChecker/pgmcursor.h"
#include "SyntaxChecker/pgmfail.h"
#include "SyntaxChecker/pgmlnk.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtt.h"
#include "SyntaxChecker/pgmvpt.h"

namespace vq7 {

namespace {

// The expression is formatted into a text of this size to find its parts' columns.
constexpr int32_t EXPRESSION_TEXT_BYTES = 200;

bool is_expression_class(int32_t objectClass)
{
    // Depends on the expression classes being numbered contiguously from PGM_OBJ_CEXP to
    // PGM_OBJ_VRF, both ends included.
    return objectClass >= PGM_OBJ_CEXP && objectClass <= PGM_OBJ_VRF;
}

bool is_argument(const PGM_INFNODE* node)
{
    return node != nullptr && (node->kind == PGMINF_REQARG || node->kind == PGMINF_OPTARG);
}

int32_t operand_kind(const PGM_INFNODE* node)
{
    // The binary operators are tested as a range, so a node kind numbered between PGMINF_ADD and
    // PGMINF_NE counts as one. Kinds without an operand kind give 0.
    if (node->kind >= PGMINF_ADD && node->kind <= PGMINF_NE)
        return PGM_EXPOP_BOP;
    switch (node->kind) {
    case PGMINF_PLUS:
    case PGMINF_NEG:
    case PGMINF_NOT:
        return PGM_EXPOP_UOP;
    case PGMINF_LIT:
        return PGM_EXPOP_LIT;
    case PGMINF_AGG:
        return PGM_EXPOP_AGG;
    case PGMINF_NAM:
        return PGM_EXPOP_ENT;
    case PGMINF_IDX:
        return PGM_EXPOP_ELT;
    case PGMINF_COMP:
        return PGM_EXPOP_CPT;
    case PGMINF_FCALL:
        return PGM_EXPOP_FNC;
    case PGMINF_SUBEXP:
        return PGM_EXPOP_PAR;
    case PGMINF_REQARG:
        return PGM_EXPOP_RQA;
    case PGMINF_OPTARG:
        return PGM_EXPOP_OPA;
    default:
        return 0;
    }
}

// The argumentOf parameter matters only when the part is not itself an argument node; an argument
// is recorded as its own argumentOf, whatever the caller passed.
void select(PGM_TASK* task, const PGM_INFNODE* expression, const PGM_INFNODE* part, const PGM_INFNODE* argumentOf)
{
    PGM_EXPSELECTION& selection = task->editBlock->selection;
    selection.set = 1;
    selection.node = part;
    selection.object = expression;
    selection.argument = is_argument(part) ? 1 : 0;
    selection.argumentOf = is_argument(part) ? part : argumentOf;
}

// The argument of a function call that holds the part, none when the part lies in none.
const PGM_INFNODE* argument_around(PGM_TASK* task, PGM_INFNODE* expression, PGM_INFNODE* part)
{
    // The search starts at the parent, so a part that is itself an argument is not found here;
    // select covers that case. With nested calls the innermost argument wins.
    for (PGM_INFNODE* at = pgminf_find_parent(task, expression, part); at != nullptr;
         at = pgminf_find_parent(task, expression, at)) {
        if (is_argument(at))
            return at;
    }
    return nullptr;
}

int select_at_column(PGM_TASK* task, PGM_INFNODE* expression, int32_t column)
{
    const void* object = nullptr;
    const void* partObject = nullptr;
    int32_t partCode = 0;
    const int status = pgmtt_object_at_column(task, column, &object, &partObject, &partCode);
    if (status == PGM_TELL_NOEXPOBJ)
        return PGM_TELL_COLOUTEXP;
    if (status != OK)
        return status;
    // The object found at the column is preferred, and the part object is used only when there is
    // none.
    auto* part = static_cast<PGM_INFNODE*>(const_cast<void*>(object != nullptr ? object : partObject));
    select(task, expression, part, argument_around(task, expression, part));
    return OK;
}

// The part with the columns and operand kind given; its parent is selected.
int step_out(PGM_TASK* task, PGM_INFNODE* expression, const PGM_OBJSETREQ* request)
{
    // This table is valid only after the expression has been formatted, which
    // pgmobj_select_expression_part does before calling here.
    const PGM_TEXTPOS& table = task->vpBlock->expressions;
    for (int32_t n = 0; n < table.objectStarts; ++n) {
        auto* part = static_cast<PGM_INFNODE*>(const_cast<void*>(table.objectStart[n].object));
        int32_t start = 0;
        int32_t end = 0;
        // Columns and operand kind must all match, so the kind tells apart parts that share the
        // same columns. In A + B, the columns of A with PGM_EXPOP_ENT find the name node, and the
        // sum around it becomes the selection.
        if (part == nullptr || !pgmvpt_find_object(task, part, nullptr, 0, &start, &end) ||
            start != request->startColumn || end != request->endColumn || operand_kind(part) != request->operand)
            continue;
        // The whole expression has nothing around it to step to, and the existing selection stays
        // as it was.
        if (part == expression)
            return PGM_TELL_CANTSTEP;
        PGM_INFNODE* parent = pgminf_find_parent(task, expression, part);
        if (parent == nullptr)
            return PGM_TELL_CANTSTEP;
        select(task, expression, parent, argument_around(task, expression, parent));
        return OK;
    }
    return PGM_TELL_NOTEXPPART;
}

// A persistent's declaration shows its current value.
void refresh_persistent(PGM_TASK* task, const PGM_CURSORNODE* node)
{
    if (node->parent == nullptr || node->parent->objectClass != PGM_OBJ_PERDDN || node->part != PGM_CHD_EXP)
        return;
    PGM_INFNODE* declaration = pgm_cursor_object(task, node->parent);
    if (declaration != nullptr)
        pgmlnk_pers_refresh(task, declaration);
}

int format(PGM_TASK* task, const PGM_INFNODE* expression)
{
    // The text is dropped on return; the call is made for the column table that the callers read
    // next.
    char text[EXPRESSION_TEXT_BYTES];
    const int status = pgmtt_object_text(task, expression, text, EXPRESSION_TEXT_BYTES, 1);
    return status == PGM_SUCC_EXPBUFFULL ? PGM_TELL_EXPBUFFULL : status;
}

// Declared ahead because the two tests call each other, which lets aggregates nest to any depth.
bool is_literal_aggregate(const PGM_INFNODE* node);

bool is_literal(const PGM_INFNODE* node)
{
    return node != nullptr && (node->kind == PGMINF_LIT || is_literal_aggregate(node));
}

bool is_literal_aggregate(const PGM_INFNODE* node)
{
    if (node->kind != PGMINF_AGG)
        return false;
    // One item that is not a literal, or is null, settles the answer: (1, (2, 3)) is a literal
    // aggregate, (1, X) is not. An empty list counts as literal.
    for (const PGM_INFCELL* cell = node->word[2].list; cell != nullptr; cell = cell->next) {
        if (!is_literal(cell->item))
            return false;
    }
    return true;
}

// Only the top node decides, except for aggregates, whose items are looked at too. A literal in
// parentheses is a PGMINF_SUBEXP node and so gives PGM_EXPTYPE_EXP.
int32_t expression_type(const PGM_INFNODE* node)
{
    switch (node->kind) {
    case PGMINF_LIT:
        return PGM_EXPTYPE_LIT;
    case PGMINF_AGG:
        return is_literal_aggregate(node) ? PGM_EXPTYPE_LITAGG : PGM_EXPTYPE_AGG;
    case PGMINF_NAM:
        return PGM_EXPTYPE_ENT;
    case PGMINF_COMP:
        return PGM_EXPTYPE_CPT;
    case PGMINF_IDX:
        return PGM_EXPTYPE_ELT;
    case PGMINF_FCALL:
        return PGM_EXPTYPE_FNC;
    default:
        return PGM_EXPTYPE_EXP;
    }
}

} // namespace

void pgmobj_describe_expression(PGM_TASK* task, PGM_OBJGETREQ* request)
{
    // Cleared first so that an early return leaves type 0, meaning nothing was described; the text
    // is not touched in that case.
    request->expressionType = 0;
    request->partSelected = 0;
    const PGM_CURSORNODE* node = pgm_cursor_current(task);
    const PGM_INFNODE* expression = node != nullptr ? pgm_cursor_object(task, node) : nullptr;
    if (expression == nullptr || expression->kind == PGMINF_PHR || !is_expression_class(node->objectClass))
        return;
    const PGM_EXPSELECTION& selection = task->editBlock->selection;
    // A selection left from another expression fails the object comparison and is ignored.
    const bool selected = selection.set != 0 && selection.object == expression && selection.node != nullptr;
    const PGM_INFNODE* described = selected ? selection.node : expression;
    // A text too long for the reply is left out: the kind of the part is still worth reporting.
    if (pgmtt_object_text(task, described, request->text, sizeof request->text, 0) != OK)
        request->text[0] = '\0';
    request->expressionType = expression_type(described);
    request->partSelected = selected ? 1 : 0;
}

int pgmobj_select_expression_part(PGM_TASK* task, const PGM_OBJSETREQ* request)
{
    const PGM_CURSORNODE* node = pgm_cursor_current(task);
    PGM_INFNODE* expression = node != nullptr ? pgm_cursor_object(task, node) : nullptr;
    if (expression == nullptr || !is_expression_class(node->objectClass))
        return PGM_TELL_NOTEXPVRF;
    // Must come before formatting, since a refreshed value can change the text and with it the
    // columns.
    refresh_persistent(task, node);
    if (int status = format(task, expression); status != OK)
        return status;
    switch (request->expressionPart) {
    case PGM_EXPPART_ENTIRE:
        // The whole expression is stored as a selected part, so a later description reports
        // partSelected as 1.
        select(task, expression, expression, nullptr);
        return OK;
    case PGM_EXPPART_COLUMN:
        return select_at_column(task, expression, request->column);
    case PGM_EXPPART_STEPOUT:
        return step_out(task, expression, request);
    case PGM_EXPPART_STEPIN:
        return pgm_internal_error(task, "pgmobj", __LINE__, "pgm_obj_get (exp - stepin)", "Not yet implemented");
    case PGM_EXPPART_STEPPREV:
        return pgm_internal_error(task, "pgmobj", __LINE__, "pgm_obj_get (exp - stepprev)", "Not yet implemented");
    case PGM_EXPPART_STEPNEXT:
        return pgm_internal_error(task, "pgmobj", __LINE__, "pgm_obj_get (exp - stepnext)", "Not yet implemented");
    default:
        return pgm_internal_error(task, "pgmobj", __LINE__, "pgm_obj_set (exp)", "No such part type");
    }
}

int pgmobj_expression_part(PGM_TASK* task, PGM_OBJGETREQ* request)
{
    const PGM_CURSORNODE* node = pgm_cursor_current(task);
    const PGM_INFNODE* expression = node != nullptr ? pgm_cursor_object(task, node) : nullptr;
    if (expression == nullptr || !is_expression_class(node->objectClass))
        return PGM_TELL_NOTEXPVRF;
    if (int status = format(task, expression); status != OK)
        return status;
    const PGM_TEXTPOS& table = task->vpBlock->expressions;
    // Checked after formatting, which determines the count. Index 1 reads entry 0; with five
    // starts, 0 and 6 both give PGM_TELL_ILLINDEX.
    if (request->index < 1 || request->index > table.objectStarts)
        return PGM_TELL_ILLINDEX;
    const auto* part = static_cast<const PGM_INFNODE*>(table.objectStart[request->index - 1].object);
    if (part == nullptr || !pgmvpt_find_object(task, part, nullptr, 0, &request->partStart, &request->partEnd))
        return PGM_TELL_ILLINDEX;
    request->part = part;
    request->partKind = operand_kind(part);
    return OK;
}

void pgmobj_clear_selection(PGM_TASK* task)
{
    // With set back to 0, pgmobj_describe_expression falls back to the whole expression.
    task->editBlock->selection = PGM_EXPSELECTION {};
}

} // namespace vq7
