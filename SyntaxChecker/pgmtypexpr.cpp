/*
 * Works out the types of expression trees and writes them into the nodes, replacing literals and
 * aggregates where the expected type calls for it. check_node picks a check by node kind, and the
 * checks reach it again for their operands through check_sub: the context with its shared message
 * travels down, while status, constant and known come back up. Inside the tree the expected type
 * is a guide for operands and aggregates; pgmtyp_check_typed compares it with the result at the
 * end. An operand without a type is no error by itself: the check succeeds with known 0.
 */
#include "SyntaxChecker/pgmexe.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/pgmtypchk.h"

#include <cstring>
#include <vector>

namespace vq7 {

namespace {

// Messages of expression checks.
constexpr int kMsgNotConstant = 20;
constexpr int kMsgMulPair = 22;
constexpr int kMsgAddLeft = 24;
constexpr int kMsgUnary = 25;
constexpr int kMsgAddRight = 26;
constexpr int kMsgDivLeft = 27;
constexpr int kMsgDivRight = 28;
constexpr int kMsgCompareLeft = 29;
constexpr int kMsgCompareRight = 30;
constexpr int kMsgMulLeft = 31;
constexpr int kMsgMulRight = 32;
constexpr int kMsgNot = 33;
constexpr int kMsgLogicLeft = 34;
constexpr int kMsgLogicRight = 35;
constexpr int kMsgIndexCount = 36;
constexpr int kMsgNotArray = 17;
constexpr int kMsgNotRecord = 18;
constexpr int kMsgAddPair = 50;
constexpr int kMsgEqualPair = 51;
constexpr int kMsgArrayCount = 54;
constexpr int kMsgEqualLeft = 56;
constexpr int kMsgEqualRight = 57;
constexpr int kMsgTooFewComponents = 67;
constexpr int kMsgTooManyComponents = 68;
constexpr int kMsgDataGroup = 69;
constexpr int kMsgFunctionGroup = 70;
constexpr int kMsgNotData = 74;
constexpr int kMsgNotFunction = 75;
constexpr int kMsgUnknownComponent = 89;
constexpr int kMsgTypeMismatch = 101;
constexpr int kMsgAggregateMismatch = 102;
constexpr int kMsgSharedReference = 120;
constexpr int kMsgUnknownData = 165;
constexpr int kMsgUnknownFunction = 166;

// What the check of one subexpression gave. A status of OK with known 0 means that nothing wrong
// was found but some type is still open, so callers must not take OK as proof that a type is
// there.
struct Outcome {
    int status;
    int constant;
    int known;
};

PGM_SYMBOL* predefined(const PGM_TYPCHK& c, int32_t code)
{
    return pgmtyp_predefined(c.task, code);
}

bool is(const PGM_TYPCHK& c, PGM_SYMBOL* type, int32_t code)
{
    return pgmtyp_equal(c.task, type, predefined(c, code), 0) != 0;
}

int failed(const PGM_TYPCHK& c)
{
    *c.known = 0;
    return PGM_TELL_IKTERROR;
}

int fail_named_check(const PGM_TYPCHK& c, int number, const char* name)
{
    pgm_msg_make(c.task, c.message, number, 1, PGM_PARTYPE_STRING, name);
    return failed(c);
}

int fail_type(const PGM_TYPCHK& c, int number, PGM_SYMBOL* type)
{
    char text[PGM_TYP_TEXTSIZE];
    return fail_named_check(c, number, pgmtyp_type_text(c.task, type, text));
}

int fail_two(const PGM_TYPCHK& c, int number, const char* first, const char* second)
{
    pgm_msg_make(c.task, c.message, number, 2, PGM_PARTYPE_STRING, first, PGM_PARTYPE_STRING, second);
    return failed(c);
}

int fail_types(const PGM_TYPCHK& c, int number, PGM_SYMBOL* first, PGM_SYMBOL* second)
{
    char a[PGM_TYP_TEXTSIZE];
    char b[PGM_TYP_TEXTSIZE];
    return fail_two(c, number, pgmtyp_type_text(c.task, first, a), pgmtyp_type_text(c.task, second, b));
}

int fail_ints(const PGM_TYPCHK& c, int number, int first, int second)
{
    pgm_msg_make(c.task, c.message, number, 2, PGM_PARTYPE_INT, first, PGM_PARTYPE_INT, second);
    return failed(c);
}

PGM_SYMBOL*& type_of(PGM_INFNODE* node)
{
    return node->word[0].sym;
}

// Relies on the operator kinds being numbered from PGMINF_ADD to PGMINF_NE with the comparisons at
// the end. A kind added inside that range is treated as a binary operator with its operands in
// word[1] and word[2].
bool is_binary(int32_t kind)
{
    return kind >= PGMINF_ADD && kind <= PGMINF_NE;
}

bool is_comparison(int32_t kind)
{
    return kind >= PGMINF_LT && kind <= PGMINF_NE;
}

int check_node(const PGM_TYPCHK& c);

// Checks a subexpression with a copy of the context that has its own slot, expectation, constant
// and known, so an operand cannot overwrite what its parent has gathered. The message stays
// shared: after a failure it holds the operand's error, until another failing check replaces it.
Outcome check_sub(const PGM_TYPCHK& c, PGM_INFNODE** slot, PGM_SYMBOL* expected)
{
    Outcome outcome{OK, 1, 0};
    PGM_TYPCHK sub = c;
    sub.slot = slot;
    sub.expected = expected;
    sub.constant = &outcome.constant;
    sub.known = &outcome.known;
    outcome.status = check_node(sub);
    return outcome;
}

// Recognises the failure by the number in the shared message, so it has to be asked before another
// check writes there.
bool failed_untyped_aggregate(const PGM_TYPCHK& c, const Outcome& outcome)
{
    return outcome.status == PGM_TELL_IKTERROR && c.message->number == PGM_MSGNUM_UNKNOWN_AGGREGATE;
}

// The right operand of a binary operator whose left one failed as an aggregate of no type: the right one's error
// comes first, and an equality types the aggregate from the right one. The left one is not checked again with the
// same expectation: in a chain of such operators each level would check the whole chain below it once more.
Outcome check_right_first(const PGM_TYPCHK& c, PGM_SYMBOL* expected, PGM_INFNODE** left, PGM_INFNODE** right,
                          int32_t kind, const Outcome& leftOutcome)
{
    const PGM_MSG leftMessage = *c.message;
    const Outcome rightOutcome = check_sub(c, right, expected);
    if (rightOutcome.status != OK)
        return rightOutcome;
    // With an aggregate on the left and a record variable on the right of an equality, the right
    // check yields the record type and the left one is checked again with it. For a sum, or a
    // right operand without a type, the saved error of the left one is put back and returned.
    if ((kind == PGMINF_EQ || kind == PGMINF_NE) && type_of(*right) != nullptr) {
        const Outcome retyped = check_sub(c, left, type_of(*right));
        if (retyped.status != OK)
            return retyped;
        return {OK, rightOutcome.constant && retyped.constant, rightOutcome.known && retyped.known};
    }
    *c.message = leftMessage;
    return leftOutcome;
}

// Both operands of a binary operator; the left one may come checked already.
Outcome check_pair(const PGM_TYPCHK& c, PGM_SYMBOL* expected, PGM_INFNODE** left, PGM_INFNODE** right, int32_t kind,
                   bool retry, const Outcome* leftDone)
{
    const Outcome first = leftDone != nullptr ? *leftDone : check_sub(c, left, expected);
    // Has to come before the plain failure test, which would return the left error without a look
    // at the right operand.
    if (retry && failed_untyped_aggregate(c, first))
        return check_right_first(c, expected, left, right, kind, first);
    if (first.status != OK)
        return first;
    Outcome second = check_sub(c, right, expected);
    // The mirror case: an aggregate on the right of an equality is tried again with the left type
    // as its expectation. Other operators return the right operand's error at once.
    if (failed_untyped_aggregate(c, second) && (kind == PGMINF_EQ || kind == PGMINF_NE) &&
        type_of(*left) != nullptr)
        second = check_sub(c, right, type_of(*left));
    if (second.status != OK)
        return second;
    return {OK, first.constant && second.constant, first.known && second.known};
}

// Both operands must be num or pos, for an addition also string, and equal in type, since nothing
// is converted. So string + string gives string, string - string fails at the left operand, and
// num + pos passes the single tests but fails as a pair.
int type_sum(const PGM_TYPCHK& c, PGM_INFNODE* node, PGM_SYMBOL* left, PGM_SYMBOL* right)
{
    const bool withString = node->kind == PGMINF_ADD;
    auto fits = [&](PGM_SYMBOL* type) {
        return is(c, type, PGM_SYMIKTTYP_NUM) || is(c, type, PGM_SYMIKTTYP_POS) ||
               (withString && is(c, type, PGM_SYMIKTTYP_STRING));
    };
    if (!fits(left))
        return fail_type(c, kMsgAddLeft, left);
    if (!fits(right))
        return fail_type(c, kMsgAddRight, right);
    if (!pgmtyp_equal(c.task, left, right, 0))
        return fail_types(c, kMsgAddPair, left, right);
    type_of(node) = left;
    return OK;
}

// Equal types keep their type, and num with pos gives pos in either order. What is left over, such
// as orient with num, is reported as a bad pair although each operand alone would be allowed.
int type_product(const PGM_TYPCHK& c, PGM_INFNODE* node, PGM_SYMBOL* left, PGM_SYMBOL* right)
{
    auto fits = [&](PGM_SYMBOL* type) {
        return is(c, type, PGM_SYMIKTTYP_NUM) || is(c, type, PGM_SYMIKTTYP_POS) || is(c, type, PGM_SYMIKTTYP_ORIENT);
    };
    if (!fits(left))
        return fail_type(c, kMsgMulLeft, left);
    if (!fits(right))
        return fail_type(c, kMsgMulRight, right);
    if (pgmtyp_equal(c.task, left, right, 0)) {
        type_of(node) = left;
        return OK;
    }
    const bool numPos = is(c, left, PGM_SYMIKTTYP_NUM) && is(c, right, PGM_SYMIKTTYP_POS);
    const bool posNum = is(c, left, PGM_SYMIKTTYP_POS) && is(c, right, PGM_SYMIKTTYP_NUM);
    if (!numPos && !posNum)
        return fail_types(c, kMsgMulPair, left, right);
    type_of(node) = predefined(c, PGM_SYMIKTTYP_POS);
    return OK;
}

int type_both(const PGM_TYPCHK& c, PGM_INFNODE* node, PGM_SYMBOL* left, PGM_SYMBOL* right, int32_t code,
              int leftMessage, int rightMessage)
{
    if (!is(c, left, code))
        return fail_type(c, leftMessage, left);
    if (!is(c, right, code))
        return fail_type(c, rightMessage, right);
    // A comparison already has the bool from preset_type; storing the operands' type, such as num,
    // would give it the wrong result type.
    if (!is_comparison(node->kind))
        type_of(node) = left;
    return OK;
}

bool is_value_type(PGM_SYMBOL* type)
{
    return type->valtyp == PGM_SYMVALTYP_VAL || type->valtyp == PGM_SYMVALTYP_SEMIVAL;
}

// Leaves the node alone, since preset_type has made it bool. Both operands must be of a value or
// semi-value type before they are compared with each other, so two equal types of another kind
// still fail.
int type_equality(const PGM_TYPCHK& c, PGM_SYMBOL* left, PGM_SYMBOL* right)
{
    if (!is_value_type(left))
        return fail_type(c, kMsgEqualLeft, left);
    if (!is_value_type(right))
        return fail_type(c, kMsgEqualRight, right);
    if (!pgmtyp_equal(c.task, left, right, 0))
        return fail_types(c, kMsgEqualPair, left, right);
    return OK;
}

int type_binary(const PGM_TYPCHK& c, PGM_INFNODE* node)
{
    PGM_SYMBOL* left = pgmtyp_resolve(c.task, type_of(node->word[1].node));
    PGM_SYMBOL* right = pgmtyp_resolve(c.task, type_of(node->word[2].node));
    // An untyped operand leaves the question open. The node keeps its preset type, so a comparison
    // is still bool while a sum has none, and known 0 tells the caller that the operands were not
    // tested.
    if (left == nullptr || right == nullptr) {
        *c.known = 0;
        return OK;
    }
    switch (node->kind) {
    case PGMINF_ADD:
    case PGMINF_SUB:
        return type_sum(c, node, left, right);
    case PGMINF_MUL:
        return type_product(c, node, left, right);
    case PGMINF_DIV:
    case PGMINF_INTDIV:
    case PGMINF_MODULO:
        return type_both(c, node, left, right, PGM_SYMIKTTYP_NUM, kMsgDivLeft, kMsgDivRight);
    case PGMINF_OR:
    case PGMINF_XOR:
    case PGMINF_AND:
        return type_both(c, node, left, right, PGM_SYMIKTTYP_BOOL, kMsgLogicLeft, kMsgLogicRight);
    case PGMINF_EQ:
    case PGMINF_NE:
        return type_equality(c, left, right);
    default:
        return type_both(c, node, left, right, PGM_SYMIKTTYP_NUM, kMsgCompareLeft, kMsgCompareRight);
    }
}

// A comparison gives bool whatever it compares, so the type wanted from it says nothing about its
// operands. Other operators hand the expectation on.
PGM_SYMBOL* operand_expectation(int32_t kind, PGM_SYMBOL* expected)
{
    return is_comparison(kind) ? nullptr : expected;
}

// Sets the type that follows from the operator alone, so it holds even when the operands turn out
// untyped. For a sum or product the type depends on the operands, and one from an earlier check is
// cleared. The range tests rely on the order of the kinds.
void preset_type(const PGM_TYPCHK& c, PGM_INFNODE* node)
{
    const int32_t kind = node->kind;
    if (is_comparison(kind) || (kind >= PGMINF_OR && kind <= PGMINF_AND) || kind == PGMINF_NOT)
        type_of(node) = predefined(c, PGM_SYMIKTTYP_BOOL);
    else if (kind >= PGMINF_DIV && kind <= PGMINF_MODULO)
        type_of(node) = predefined(c, PGM_SYMIKTTYP_NUM);
    else
        type_of(node) = nullptr;
}

// A chain of operators down the left operands is walked with a list of its own, innermost first: the parser
// builds chains of hundreds of thousands of operators, which must not use the thread's stack.
int check_binary_chain(const PGM_TYPCHK& c)
{
    struct Level {
        PGM_INFNODE** slot;
        PGM_SYMBOL* expected;
    };
    std::vector<Level> chain;
    PGM_INFNODE** slot = c.slot;
    PGM_SYMBOL* expected = c.expected;
    // For a + b + c, built as (a + b) + c, the list gets the outer operator and then the inner
    // one, and slot ends at a.
    while (*slot != nullptr && is_binary((*slot)->kind)) {
        chain.push_back({slot, expected});
        preset_type(c, *slot);
        expected = operand_expectation((*slot)->kind, expected);
        slot = &(*slot)->word[1].node;
    }
    Outcome left = check_sub(c, slot, expected);
    for (auto level = chain.rbegin(); level != chain.rend(); ++level) {
        PGM_INFNODE* node = *level->slot;
        Outcome outcome = check_pair(c, operand_expectation(node->kind, level->expected), &node->word[1].node,
                                     &node->word[2].node, node->kind, true, &left);
        if (outcome.status == OK) {
            // type_binary clears known for untyped operands and on errors. That must land in this
            // level's outcome, since the caller's word is written once, after the loop.
            PGM_TYPCHK here = c;
            here.known = &outcome.known;
            outcome.status = type_binary(here, node);
        }
        left = outcome;
        // An aggregate that found no type may still get one from an equality further up, so this
        // failure climbs on and check_pair deals with it. Any other error ends the walk, and the
        // operators above keep just their preset types.
        if (left.status != OK && !failed_untyped_aggregate(c, left))
            break;
    }
    *c.constant = left.constant;
    *c.known = left.status == OK ? left.known : 0;
    return left.status;
}

int check_unary(const PGM_TYPCHK& c, PGM_INFNODE* node)
{
    preset_type(c, node);
    const Outcome operand = check_sub(c, &node->word[1].node, c.expected);
    *c.constant = operand.constant;
    *c.known = operand.known;
    if (operand.status != OK)
        return operand.status;
    PGM_SYMBOL* type = pgmtyp_resolve(c.task, type_of(node->word[1].node));
    // An untyped operand takes away even the bool that preset_type gave a NOT, unlike a comparison
    // in type_binary, which keeps its own.
    if (type == nullptr) {
        type_of(node) = nullptr;
        *c.known = 0;
        return OK;
    }
    if (node->kind == PGMINF_NOT && !is(c, type, PGM_SYMIKTTYP_BOOL))
        return fail_type(c, kMsgNot, type);
    if (node->kind != PGMINF_NOT && !is(c, type, PGM_SYMIKTTYP_NUM) && !is(c, type, PGM_SYMIKTTYP_POS))
        return fail_type(c, kMsgUnary, type);
    type_of(node) = type;
    return OK;
}

// Keeps a literal as it is, with known 1, unless it is a record whose type differs from the
// expected one. Such a literal is opened into an aggregate, so that its components are checked one
// by one against the expected type.
int check_literal(const PGM_TYPCHK& c, PGM_INFNODE* node)
{
    *c.constant = 1;
    PGM_SYMBOL* type = type_of(node);
    PGM_SYMBOL* resolved = pgmtyp_resolve(c.task, type);
    // The any type takes every literal as it is: opened, a record literal would become an aggregate without a type.
    if (c.expected == nullptr || c.expected == predefined(c, PGM_SYMIKTTYP_ANY) ||
        pgmtyp_equal(c.task, type, c.expected, 0) || resolved == nullptr || resolved->kind != PGM_SYM_RECORD) {
        *c.known = 1;
        return OK;
    }
    PGM_INFNODE* opened = pgminf_from_value(c.task, node->word[1].block, type);
    if (opened == nullptr)
        return PGM_TELL_MEMFULL;
    // The aggregate is built from the literal's block, so the literal may go only now. If nothing
    // could be built, the slot still holds it.
    pgminf_free(c.task, c.slot);
    *c.slot = opened;
    return check_node(c);
}

// A nonzero word[1] marks an array type that check_open_aggregate built for this node; otherwise
// the type is borrowed and must not be freed. Type and flag are reset together, and this has to
// run before another type is stored, or the owned one would be lost.
void drop_owned_type(PGM_TASK* task, PGM_INFNODE* aggregate)
{
    if (aggregate->word[1].integer != 0)
        pgmtyp_free_array(task, &aggregate->word[0].sym);
    aggregate->word[1].integer = 0;
    aggregate->word[0].sym = nullptr;
}

bool folds_in(PGM_TASK* task, PGM_SYMBOL* record)
{
    PGM_SYMBOL* scope = pgmsym_parent(task, record);
    return scope != nullptr &&
           (scope->kind == PGM_SYM_SYSTEM || (pgmsym_parent(task, scope) != nullptr &&
                                             pgmsym_parent(task, scope)->kind == PGM_SYM_SYSTEM));
}

// A static aggregate of a built-in record type becomes a literal, so that it counts as constant; when the
// evaluation fails the aggregate stays.
void fold_aggregate(const PGM_TYPCHK& c, PGM_SYMBOL* record)
{
    PGM_INFNODE* node = *c.slot;
    uint32_t size = 0;
    if (c.task->exeState == nullptr || !folds_in(c.task, record) || !pgminf_all_static(c.task, node) ||
        !pgminf_value_block(c.task, type_of(node), &size))
        return;
    PGM_INFWORD value{};
    value.block = pgm_heap_alloc(c.task, size);
    if (value.block == nullptr)
        return;
    memset(value.block, 0, size);
    PGM_MSG message;
    PGM_INFNODE* literal = nullptr;
    if (pgmexe_eval(c.task, node, value.block, &message) == OK)
        literal = pgminf_literal(c.task, type_of(node), value);
    // Covers both a failed evaluation and a literal that could not be made: the block has no owner
    // then and is given back. Once the literal exists, the block is left to it and not freed here.
    if (literal == nullptr) {
        pgm_heap_free(c.task, value.block, size);
        return;
    }
    pgminf_free(c.task, c.slot);
    *c.slot = literal;
}

// Pairs elements with components by position, counting from 1. After the loop n is one past the
// last element, so a component found there means too few: two elements for three components end
// the loop at n = 3, and component 3 exists. A fourth element would instead find no component
// inside the loop.
int check_record_aggregate(const PGM_TYPCHK& c, PGM_SYMBOL* record)
{
    PGM_INFNODE* node = *c.slot;
    drop_owned_type(c.task, node);
    int constant = 1;
    int known = 1;
    int n = 1;
    for (PGM_INFCELL* cell = node->word[2].list; cell != nullptr; cell = cell->next, ++n) {
        PGM_SYMBOL* component = pgmsym_component(c.task, record, n);
        if (component == nullptr)
            return fail_type(c, kMsgTooManyComponents, c.expected);
        int elementConstant = 0;
        int elementKnown = 0;
        const int status = pgmtyp_check_typed(c.task, c.silent, c.scope, component->type, 0, &cell->item,
                                              c.constRequired, c.strictNames, &elementConstant, &elementKnown,
                                              c.message);
        // A type error goes through failed, which clears known; other statuses, such as a lack of
        // memory, are handed on unchanged.
        if (status != OK)
            return status == PGM_TELL_IKTERROR ? failed(c) : status;
        constant = constant && elementConstant;
        known = known && elementKnown;
    }
    if (pgmsym_component(c.task, record, n) != nullptr)
        return fail_type(c, kMsgTooFewComponents, c.expected);
    type_of(node) = c.expected;
    *c.constant = constant;
    *c.known = known;
    // Folding comes last because it reads the type just stored and may free the node, which must
    // not be touched afterwards.
    if (known)
        fold_aggregate(c, record);
    return OK;
}

// Checks every element against the type; the number of elements out.
int check_elements(const PGM_TYPCHK& c, PGM_INFNODE* node, PGM_SYMBOL** elementType, bool deepens, int32_t* count)
{
    int constant = 1;
    int known = 1;
    *count = 0;
    for (PGM_INFCELL* cell = node->word[2].list; cell != nullptr; cell = cell->next, ++*count) {
        int elementConstant = 0;
        int elementKnown = 0;
        const int status = pgmtyp_check_typed(c.task, c.silent, c.scope, *elementType, 0, &cell->item,
                                              c.constRequired, c.strictNames, &elementConstant, &elementKnown,
                                              c.message);
        if (status != OK)
            return status == PGM_TELL_IKTERROR ? failed(c) : status;
        PGM_SYMBOL* got = type_of(cell->item);
        // In an aggregate for nested open arrays, an element that has an array type replaces the
        // open element type for the ones after it. In [[1,2],[3,4]] the second row is checked
        // against the type built for the first, which keeps the rows alike.
        if (deepens && pgmtyp_is_array(c.task, got) && (*elementType)->kind == PGM_SYM_OPENARRAY)
            *elementType = got;
        constant = constant && elementConstant;
        known = known && elementKnown;
    }
    *c.constant = constant;
    *c.known = known;
    return OK;
}

int check_fixed_aggregate(const PGM_TYPCHK& c, PGM_SYMBOL* array)
{
    PGM_INFNODE* node = *c.slot;
    drop_owned_type(c.task, node);
    PGM_SYMBOL* element = array->type;
    int32_t count = 0;
    const int status = check_elements(c, node, &element, false, &count);
    if (status != OK)
        return status;
    if (count != array->array.dim)
        return fail_ints(c, kMsgArrayCount, array->array.dim, count);
    type_of(node) = c.expected;
    return OK;
}

int check_open_aggregate(const PGM_TYPCHK& c, PGM_SYMBOL* array)
{
    PGM_INFNODE* node = *c.slot;
    PGM_SYMBOL* deepest = array->type;
    int32_t count = 0;
    const int status = check_elements(c, node, &deepest, true, &count);
    if (status != OK) {
        drop_owned_type(c.task, node);
        return status;
    }
    int16_t innerCount = 0;
    // The outer size comes first and the inner ones follow. Three rows of two numbers give count 3
    // and one inner size 2, so sizes starts with 3, 2 and the type is built with 1 + 1 dimensions.
    int32_t sizes[PGM_TYP_MAXDIMS + 1] = {count};
    pgmtyp_get_dims(c.task, deepest, &innerCount, sizes + 1);
    // Only a type that this node owns may be handed over for reuse; a borrowed one is also used by
    // others and must stay unchanged.
    PGM_SYMBOL* reuse = node->word[1].integer != 0 ? type_of(node) : nullptr;
    PGM_SYMBOL* built = pgmtyp_build_array(c.task, c.scope, pgmtyp_elem_type(c.task, deepest), sizes,
                                           1 + innerCount, reuse);
    if (built == nullptr)
        return PGM_TELL_MEMFULL;
    type_of(node) = built;
    node->word[1].integer = 1;
    return OK;
}

int check_aggregate(const PGM_TYPCHK& c, PGM_INFNODE* node)
{
    PGM_SYMBOL* base = pgmtyp_value_base(c.task, c.expected);
    // The any type says nothing about elements, so it counts as no expectation. The message number
    // is the mark that failed_untyped_aggregate looks for, which lets an equality supply the type
    // from its other operand.
    if (c.expected == nullptr || base == predefined(c, PGM_SYMIKTTYP_ANY)) {
        pgm_msg_make(c.task, c.message, PGM_MSGNUM_UNKNOWN_AGGREGATE, 0);
        return failed(c);
    }
    PGM_SYMBOL* resolved = pgmtyp_resolve(c.task, c.expected);
    switch (resolved->kind) {
    case PGM_SYM_RECORD:
        return check_record_aggregate(c, resolved);
    case PGM_SYM_ARRAY:
        return check_fixed_aggregate(c, resolved);
    case PGM_SYM_OPENARRAY:
        return check_open_aggregate(c, resolved);
    default:
        drop_owned_type(c.task, node);
        return fail_type(c, kMsgAggregateMismatch, c.expected);
    }
}

int data_constant(PGM_SYMBOL* symbol)
{
    return symbol->kind == PGM_SYM_CONST && symbol->data.hasValue ? 1 : 0;
}

// Binds the name in word[1] to the symbol seen from the scope and takes over its type. A missing
// name is an error with strictNames and otherwise stays untyped; one flagged sharedOnly fails in
// either case.
int check_name(const PGM_TYPCHK& c, PGM_INFNODE* node)
{
    *c.constant = 0;
    PGM_SYMBOL** word = &node->word[1].sym;
    int sharedOnly = 0;
    PGM_SYMBOL* found = pgmsym_lookup_chain(c.task, c.scope, (*word)->name, &sharedOnly);
    if (found == nullptr || sharedOnly) {
        pgmtyp_make_reference(c.task, word);
        if (c.strictNames || sharedOnly)
            return fail_named_check(c, sharedOnly ? kMsgSharedReference : kMsgUnknownData, (*word)->name);
        type_of(node) = nullptr;
        *c.known = 0;
        return OK;
    }
    if (found->kind == PGM_SYM_GROUP)
        return fail_named_check(c, kMsgDataGroup, found->name);
    if (found->kind < PGM_SYM_CONST || found->kind > PGM_SYM_OPTPAR)
        return fail_named_check(c, kMsgNotData, found->name);
    pgmtyp_store_symbol(c.task, word, found);
    *c.constant = data_constant(found);
    // A constant whose value is not computed yet is not constant, but may stand where a constant must.
    if (c.constRequired && found->kind != PGM_SYM_CONST)
        return fail_named_check(c, kMsgNotConstant, found->name);
    // The declaration is there but not linked, so its type is not relied on yet: the name stays
    // untyped and the check succeeds with known 0.
    if (!found->linked) {
        type_of(node) = nullptr;
        *c.known = 0;
        return OK;
    }
    type_of(node) = found->type;
    *c.known = 1;
    return OK;
}

// The type is cleared first, so a failure leaves the node untyped. The array in word[1] is checked
// without an expectation, because the expected type speaks of the element and not of the array.
int check_indexed(const PGM_TYPCHK& c, PGM_INFNODE* node)
{
    type_of(node) = nullptr;
    const Outcome base = check_sub(c, &node->word[1].node, nullptr);
    *c.constant = base.constant;
    *c.known = base.known;
    if (base.status != OK)
        return base.status;
    int32_t count = 0;
    for (PGM_INFCELL* cell = node->word[2].list; cell != nullptr; cell = cell->next, ++count) {
        int indexConstant = 0;
        int indexKnown = 0;
        const int status =
            pgmtyp_check_typed(c.task, c.silent, c.scope, predefined(c, PGM_SYMIKTTYP_NUM), 0, &cell->item,
                               c.constRequired, c.strictNames, &indexConstant, &indexKnown, c.message);
        if (status != OK)
            return status == PGM_TELL_IKTERROR ? failed(c) : status;
        *c.constant = *c.constant && indexConstant;
        *c.known = *c.known && indexKnown;
    }
    PGM_SYMBOL* baseType = pgmtyp_value_base(c.task, type_of(node->word[1].node));
    if (baseType == nullptr) {
        *c.known = 0;
        return OK;
    }
    char text[PGM_TYP_TEXTSIZE];
    if (!pgmtyp_is_array(c.task, baseType)) {
        char typeText[PGM_TYP_TEXTSIZE];
        return fail_two(c, kMsgNotArray, pgmtyp_type_text(c.task, baseType, typeText),
                        pgmtyp_expr_text(c.task, node->word[1].node, text));
    }
    int16_t dims = 0;
    int32_t sizes[PGM_TYP_MAXDIMS];
    pgmtyp_get_dims(c.task, baseType, &dims, sizes);
    // The indices must cover the dimensions completely: one index on an array of two dimensions is
    // an error and does not give a row.
    if (count != dims) {
        pgm_msg_make(c.task, c.message, kMsgIndexCount, 2, PGM_PARTYPE_STRING,
                     pgmtyp_expr_text(c.task, node->word[1].node, text), PGM_PARTYPE_INT, static_cast<int>(dims));
        return failed(c);
    }
    type_of(node) = pgmtyp_elem_type(c.task, baseType);
    return OK;
}

int check_component(const PGM_TYPCHK& c, PGM_INFNODE* node)
{
    type_of(node) = nullptr;
    const Outcome base = check_sub(c, &node->word[1].node, nullptr);
    *c.constant = base.constant;
    *c.known = base.known;
    if (base.status != OK)
        return base.status;
    PGM_SYMBOL* baseType = pgmtyp_value_base(c.task, type_of(node->word[1].node));
    if (baseType == nullptr) {
        *c.known = 0;
        return OK;
    }
    if (baseType->kind != PGM_SYM_RECORD) {
        char typeText[PGM_TYP_TEXTSIZE];
        char exprText[PGM_TYP_TEXTSIZE];
        return fail_two(c, kMsgNotRecord, pgmtyp_type_text(c.task, baseType, typeText),
                        pgmtyp_expr_text(c.task, node->word[1].node, exprText));
    }
    PGM_SYMBOL** word = &node->word[2].sym;
    PGM_SYMBOL* component = pgmsym_lookup(c.task, baseType, (*word)->name);
    if (component == nullptr || component->kind != PGM_SYM_COMP)
        return fail_named_check(c, kMsgUnknownComponent, (*word)->name);
    pgmtyp_store_symbol(c.task, word, component);
    type_of(node) = component->type;
    return OK;
}

// word[1] names the function, word[2] holds the arguments and word[3] becomes 1 when the match
// meets no placeholder. Type and flag are reset first, so the early ways out cannot leave the
// result of a previous check. A call never counts as constant.
int check_call(const PGM_TYPCHK& c, PGM_INFNODE* node)
{
    *c.constant = 0;
    type_of(node) = nullptr;
    node->word[3].integer = 0;
    PGM_SYMBOL** word = &node->word[1].sym;
    int sharedOnly = 0;
    PGM_SYMBOL* found = pgmsym_lookup_chain(c.task, c.scope, (*word)->name, &sharedOnly);
    if (found == nullptr || sharedOnly) {
        pgmtyp_make_reference(c.task, word);
        // Without a function to match, the arguments still get their types, except in a loud check
        // that is about to report the name.
        if (c.silent || (!c.strictNames && !sharedOnly))
            pgmtyp_check_args_quiet(c.task, c.scope, node->word[2].list);
        if (!c.strictNames && !sharedOnly) {
            *c.known = 0;
            return OK;
        }
        return fail_named_check(c, sharedOnly ? kMsgSharedReference : kMsgUnknownFunction, (*word)->name);
    }
    if (found->kind == PGM_SYM_GROUP)
        return fail_named_check(c, kMsgFunctionGroup, found->name);
    if (found->kind != PGM_SYM_FUNC)
        return fail_named_check(c, kMsgNotFunction, found->name);
    pgmtyp_store_symbol(c.task, word, found);
    if (c.constRequired)
        return fail_named_check(c, kMsgNotConstant, found->name);
    // A silent check does not match an unlinked function; it types the arguments on their own and
    // leaves the call untyped. A loud check goes on to the match.
    if (!found->linked && c.silent) {
        pgmtyp_check_args_quiet(c.task, c.scope, node->word[2].list);
        *c.known = 0;
        return OK;
    }
    type_of(node) = found->type;
    int hasPlaceholder = 0;
    PGM_INFNODE* errorArgument = nullptr;
    int errorPart = 0;
    int status = pgmtyp_match_call(c.task, c.silent, c.scope, found, node->word[2].list, c.strictNames,
                                   &hasPlaceholder, c.known, c.message, &errorArgument, &errorPart);
    // After an error the match runs once more over the same arguments, silently. It has a scratch
    // message and a scratch known, so the error found first is the one the caller sees, while
    // hasPlaceholder is taken from this second run.
    if (status != OK && !c.silent) {
        PGM_MSG scratch;
        int scratchKnown = 0;
        pgmtyp_match_call(c.task, 1, c.scope, found, node->word[2].list, c.strictNames, &hasPlaceholder,
                          &scratchKnown, &scratch, &errorArgument, &errorPart);
    }
    node->word[3].integer = hasPlaceholder ? 0 : 1;
    return status;
}

// Sets constant to 0 first, so a check that leaves early counts as not constant. The slot may hold
// another node afterwards, so callers must read the type through the slot and not from a node
// pointer kept from before.
int check_node(const PGM_TYPCHK& c)
{
    PGM_INFNODE* node = *c.slot;
    *c.constant = 0;
    if (node == nullptr || node->kind == PGMINF_PHR) {
        *c.known = 0;
        return OK;
    }
    if (is_binary(node->kind))
        return check_binary_chain(c);
    switch (node->kind) {
    case PGMINF_PLUS:
    case PGMINF_NEG:
    case PGMINF_NOT:
        return check_unary(c, node);
    case PGMINF_LIT:
        return check_literal(c, node);
    case PGMINF_AGG:
        return check_aggregate(c, node);
    case PGMINF_NAM:
        return check_name(c, node);
    case PGMINF_IDX:
        return check_indexed(c, node);
    case PGMINF_COMP:
        return check_component(c, node);
    case PGMINF_FCALL:
        return check_call(c, node);
    case PGMINF_SUBEXP: {
        const Outcome inner = check_sub(c, &node->word[1].node, c.expected);
        type_of(node) = type_of(node->word[1].node);
        *c.constant = inner.constant;
        *c.known = inner.known;
        return inner.status;
    }
    default:
        return ERROR;
    }
}

} // namespace

// The new symbol is counted before the old one is released, so the release cannot take the new one
// away if it was held through the old.
void pgmtyp_store_symbol(PGM_TASK* task, PGM_SYMBOL** word, PGM_SYMBOL* symbol)
{
    if (*word == symbol)
        return;
    pgmsym_ref(task, symbol);
    pgmsym_release(task, word);
    *word = symbol;
}

// Puts a reference symbol of the same name from the system scope into the word. The name is read
// from the old symbol, so that one is released after the reference exists; if none can be made,
// the word stays as it was.
void pgmtyp_make_reference(PGM_TASK* task, PGM_SYMBOL** word)
{
    if (*word == nullptr || (*word)->kind == PGM_SYM_REFERENCE)
        return;
    PGM_SYMBOL* reference = pgmsym_reference(task, task->systemScope, (*word)->name);
    if (reference == nullptr)
        return;
    pgmsym_release(task, word);
    *word = reference;
}

// The checks write through message, constant and known without testing them, so absent ones are
// pointed at locals here. Those locals last just for this call.
int pgmtyp_check(PGM_TYPCHK context)
{
    PGM_MSG scratch;
    int constant = 0;
    int known = 0;
    if (context.message == nullptr)
        context.message = &scratch;
    if (context.constant == nullptr)
        context.constant = &constant;
    if (context.known == nullptr)
        context.known = &known;
    return check_node(context);
}

int pgmtyp_check_typed(PGM_TASK* task, int silent, PGM_SYMBOL* scope, PGM_SYMBOL* expected, int equalStrict,
                       PGM_INFNODE** slot, int constRequired, int strictNames, int* constant, int* known,
                       PGM_MSG* message)
{
    PGM_MSG scratch;
    int knownWord = 0;
    PGM_TYPCHK context{task,          silent,   scope, expected, slot, constRequired,
                       strictNames,   constant, &knownWord, message != nullptr ? message : &scratch};
    const int status = pgmtyp_check(context);
    if (known != nullptr)
        *known = knownWord;
    if (status != OK || *slot == nullptr)
        return status;
    // Read through the slot, since the check may have put another node there. An untyped
    // expression is accepted because there is nothing to compare, so a caller that needs certainty
    // has to look at known.
    PGM_SYMBOL* type = type_of(*slot);
    if (type == nullptr || expected == pgmtyp_predefined(task, PGM_SYMIKTTYP_ANY) ||
        pgmtyp_equal(task, type, expected, equalStrict))
        return OK;
    if (known != nullptr)
        *known = 0;
    char a[PGM_TYP_TEXTSIZE];
    char b[PGM_TYP_TEXTSIZE];
    pgm_msg_make(task, context.message, kMsgTypeMismatch, 2, PGM_PARTYPE_STRING, pgmtyp_type_text(task, expected, a),
                 PGM_PARTYPE_STRING, pgmtyp_type_text(task, type, b));
    return PGM_TELL_IKTERROR;
}

int pgmtyp_check_expr(PGM_TASK* task, PGM_SYMBOL* scope, PGM_SYMBOL* expected, int equalStrict, PGM_INFNODE** slot,
                      int constRequired, PGM_MSG* message)
{
    return pgmtyp_check_typed(task, 0, scope, expected, equalStrict, slot, constRequired, 1, nullptr, nullptr,
                              message);
}

// Checks two operands in separate slots by the same rules as inside an expression. The operator's
// own demands are not tested; kind just decides whether an aggregate may take its type from the
// other side.
int pgmtyp_check_operands(PGM_TASK* task, int silent, PGM_SYMBOL* scope, PGM_SYMBOL* expected, PGM_INFNODE** left,
                          PGM_INFNODE** right, int32_t kind, int retry, int constRequired, int strictNames,
                          int* constant, int* known, PGM_MSG* message)
{
    PGM_MSG scratch;
    int knownWord = 0;
    int constantWord = 0;
    PGM_TYPCHK context{task,        silent, scope, expected, left, constRequired, strictNames, &constantWord,
                       &knownWord, message != nullptr ? message : &scratch};
    const Outcome outcome = check_pair(context, expected, left, right, kind, retry != 0, nullptr);
    if (constant != nullptr)
        *constant = outcome.constant;
    if (known != nullptr)
        *known = outcome.status == OK ? outcome.known : 0;
    return outcome.status;
}

// Run for the types it leaves in the arguments: errors, constant and known are thrown away, and OK
// comes back whatever is found. The walk ends at the first node that is no argument.
int pgmtyp_check_args_quiet(PGM_TASK* task, PGM_SYMBOL* scope, PGM_INFCELL* arguments)
{
    for (PGM_INFCELL* cell = arguments; cell != nullptr; cell = cell->next) {
        PGM_INFNODE* argument = cell->item;
        if (argument == nullptr || argument->kind == PGMINF_PHR)
            continue;
        if (argument->kind != PGMINF_REQARG && argument->kind != PGMINF_OPTARG)
            break;
        if (argument->kind == PGMINF_REQARG && argument->word[2].integer == 0)
            pgmsym_release(task, &argument->word[0].sym);
        if (argument->word[1].node == nullptr || argument->word[1].node->kind == PGMINF_PHR)
            continue;
        // Straight to the check with a complete context: handed through pgmtyp_check, the context was copied
        // for every argument in a way that stalled on its own fresh stores.
        PGM_MSG scratch;
        int constant = 0;
        int known = 0;
        const PGM_TYPCHK context{task, 1, scope, nullptr, &argument->word[1].node, 0, 0, &constant, &known, &scratch};
        check_node(context);
    }
    return OK;
}

} // namespace vq7
