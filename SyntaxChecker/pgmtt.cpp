/*
 * Turns program nodes and data values into program text in a buffer of fixed size and, on request,
 * records the columns that objects and parts take. pgmtt_begin sets up the state in the task's
 * vpBlock and the put functions append to it; pgmtt_put_node hands a node to put_kind, which picks
 * the writer for its kind, and the writers come back to pgmtt_put_node for the parts. An overflow
 * turns room negative instead of ending the work, and the callers test it at the end.
 * pgmvpt_find_object and pgmtt_object_at_column search the recorded start and end marks
 * afterwards.
 */
#include "SyntaxChecker/pgmtt.h"

#include "Platform/Text/NumberText.h"
#include "SyntaxChecker/iktval.h"
#include "SyntaxChecker/pgmcpl.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/pgmvpt.h"
#include "SyntaxChecker/sdb.h"

#include <cstdio>
#include <cstring>

namespace vq7 {

namespace {

// Row numbers for pgmtt_put_keyword, which passes them to pgm_keyword_text; they must agree with
// the numbering of that keyword table.
constexpr int ROW_LOCAL = 13;
constexpr int ROW_ALIAS = 25;
constexpr int ROW_CONST = 29;
constexpr int ROW_VAR = 30;
constexpr int ROW_PERS = 31;
constexpr int ROW_INOUT = 32;
constexpr int ROW_CONNECT = 38;
constexpr int ROW_WITH = 39;
constexpr int ROW_EXIT = 40;
constexpr int ROW_GOTO = 41;
constexpr int ROW_RAISE = 42;
constexpr int ROW_RETRY = 43;
constexpr int ROW_RETURN = 44;
constexpr int ROW_TRYNEXT = 45;
constexpr int ROW_IF = 46;
constexpr int ROW_FALSE = 65;
constexpr int ROW_TRUE = 66;
constexpr int ROW_AND = 67;
constexpr int ROW_NOT = 68;
constexpr int ROW_OR = 69;
constexpr int ROW_XOR = 70;
constexpr int ROW_DIV = 71;
constexpr int ROW_MOD = 72;

// Placeholder kinds that name places and declared names.
constexpr intptr_t PHR_OWN_NAME = 14;
constexpr intptr_t PHR_REFERENCE = 15;
constexpr intptr_t PHR_TYPE_DECL = 16;
constexpr intptr_t PHR_TYPE = 17;
// This kind and the next also steer punctuation: pgmtt_put_param compares them to choose the sign
// before a placeholder and the comma after a parameter.
constexpr intptr_t PHR_ALT = 4;
constexpr intptr_t PHR_PAR = 3;

// Parameter access modes that write a word.
constexpr intptr_t ACCESS_VAR = 2;
constexpr intptr_t ACCESS_PERS = 4;
constexpr intptr_t ACCESS_INOUT = 8;

// The kind indexes the table directly: kind 14 gives row 73, as do 15 to 17. Kind 0 and kinds
// outside the table give 0, which pgmtt_put_placeholder takes as nothing to write.
int placeholder_row(intptr_t kind)
{
    static constexpr int ROWS[] = {0, 28, 14, 33, 34, 36, 36, 49, 61, 37, 74, 74, 74, 75, 73, 73, 73, 73, 35, 23, 24};
    return kind > 0 && kind < static_cast<intptr_t>(sizeof ROWS / sizeof ROWS[0]) ? ROWS[kind] : 0;
}

// Indexed by node kind, which must be 0 to 14. The null entries at 4 to 8 are operators written as
// words, for which put_binary asks word_operator_row instead.
const char* binary_operator(int32_t kind)
{
    static const char* const TEXTS[] = {"+", "-", "*", "/", nullptr, nullptr, nullptr, nullptr, nullptr,
                                        "<", "<=", "=", ">", ">=", "<>"};
    return TEXTS[kind];
}

// Serves the kinds for which binary_operator has no text; one that is not listed is taken as AND.
int word_operator_row(int32_t kind)
{
    switch (kind) {
    case PGMINF_INTDIV: return ROW_DIV;
    case PGMINF_MODULO: return ROW_MOD;
    case PGMINF_OR: return ROW_OR;
    case PGMINF_XOR: return ROW_XOR;
    default: return ROW_AND;
    }
}

bool recording(const PGM_TEXTSTATE* s)
{
    return s->record != 0 && s->table != nullptr;
}

// Plain recording covers top-level objects and the names in statements and declarations. This
// stronger form adds inner nodes, operators, names within expressions and the arguments of
// function calls.
bool recording_all(const PGM_TEXTSTATE* s)
{
    return recording(s) && s->recordAll != 0;
}

// Capacity minus room is the number of characters written, and columns count from 1. With capacity
// 100 and room 95, five characters are out: an end mark gets column 5, the last one written, and a
// start mark column 6, the next to come.
int32_t column_now(const PGM_TEXTSTATE* s, int end)
{
    return end ? s->capacity - s->room : s->capacity + 1 - s->room;
}

// A full list drops the entry and sets the overflow flag, so that an incomplete table can be told
// from a complete one.
template <typename Entry>
void add_entry(Entry* list, int32_t* count, int32_t capacity, int32_t* overflow, const Entry& entry)
{
    if (*count >= capacity) {
        *overflow = 1;
        return;
    }
    list[(*count)++] = entry;
}

// Adds no parentheses for precedence; those come from PGMINF_SUBEXP nodes in the tree.
void put_binary(PGM_TASK* task, const PGM_INFNODE* node)
{
    PGM_TEXTSTATE* s = pgmtt_state(task);
    pgmtt_put_node(task, node->word[1].node, 0);
    // Evaluated once for both marks, so that a start mark gets its end mark. For a word operator
    // the marked range takes in the blanks on both sides.
    const bool part = recording_all(s);
    if (part)
        pgmtt_mark_part(task, node, PGMTT_PART_OPERAND, 0);
    if (const char* text = binary_operator(node->kind)) {
        pgmtt_put_text(task, text);
    } else {
        pgmtt_put_char(task, ' ');
        pgmtt_put_keyword(task, word_operator_row(node->kind));
        pgmtt_put_char(task, ' ');
    }
    if (part)
        pgmtt_mark_part(task, node, PGMTT_PART_OPERAND, 1);
    pgmtt_put_node(task, node->word[2].node, 0);
}

// PGMINF_NOT and PGMINF_PLUS are told apart, and what else arrives here is written as a minus. The
// part recorded for NOT includes the blank after it.
void put_unary(PGM_TASK* task, const PGM_INFNODE* node)
{
    PGM_TEXTSTATE* s = pgmtt_state(task);
    const bool part = recording_all(s);
    if (part)
        pgmtt_mark_part(task, node, PGMTT_PART_OPERAND, 0);
    if (node->kind == PGMINF_NOT) {
        pgmtt_put_keyword(task, ROW_NOT);
        pgmtt_put_char(task, ' ');
    } else {
        pgmtt_put_char(task, node->kind == PGMINF_PLUS ? '+' : '-');
    }
    if (part)
        pgmtt_mark_part(task, node, PGMTT_PART_OPERAND, 1);
    pgmtt_put_node(task, node->word[1].node, 0);
}

const void* literal_value(const PGM_INFNODE* node)
{
    return node->word[1].block;
}

// A num or bool literal keeps its value in the node's word; other types keep the address of their value.
void put_literal(PGM_TASK* task, const PGM_INFNODE* node, int top)
{
    PGM_SYMBOL* type = node->word[0].sym;
    PGM_SYMBOL* base = pgmtyp_value_base(task, type);
    if (base == nullptr)
        return;
    // The short forms apply to a top-level literal; one nested in a larger expression is written
    // in full.
    const int32_t mode = top ? pgmtt_state(task)->aggregateMode : PGMTT_AGG_FULL;
    if (base == pgmtyp_predefined(task, PGM_SYMIKTTYP_NUM) || base == pgmtyp_predefined(task, PGM_SYMIKTTYP_BOOL)) {
        pgmtt_put_value(task, &node->word[1], type, mode);
        return;
    }
    // Reference mode must be caught here, because pgmtt_put_value has no node to register and
    // writes nothing for an aggregate in that mode.
    if (mode == PGMTT_AGG_REFERENCE && (pgmtyp_is_array(task, type) || base->kind == PGM_SYM_RECORD)) {
        pgmtt_put_aggref(task, node);
        return;
    }
    pgmtt_put_value(task, literal_value(node), type, mode);
}

void put_aggregate(PGM_TASK* task, const PGM_INFNODE* node, int top)
{
    PGM_TEXTSTATE* s = pgmtt_state(task);
    // An aggregate is shortened at top level only, and only if pgminf_all_static accepts it;
    // otherwise its elements are written out, whatever the mode.
    if (top && s->aggregateMode != PGMTT_AGG_FULL && pgminf_all_static(task, const_cast<PGM_INFNODE*>(node))) {
        if (s->aggregateMode == PGMTT_AGG_COLLAPSE)
            pgmtt_put_char(task, '*');
        else
            pgmtt_put_aggref(task, node);
        return;
    }
    pgmtt_put_char(task, '[');
    pgmtt_put_list(task, node->word[2].list);
    pgmtt_put_char(task, ']');
}

void put_expression_name(PGM_TASK* task, const void* part, PGM_SYMBOL* symbol, intptr_t placeholderKind)
{
    const bool record = recording_all(pgmtt_state(task));
    if (record)
        pgmtt_mark_part(task, part, PGMTT_PART_OPERAND, 0);
    pgmtt_put_name(task, symbol, placeholderKind);
    if (record)
        pgmtt_mark_part(task, part, PGMTT_PART_OPERAND, 1);
}

void put_local(PGM_TASK* task, const PGM_INFNODE* node)
{
    if (node->word[1].integer != 0) {
        pgmtt_put_keyword(task, ROW_LOCAL);
        pgmtt_put_char(task, ' ');
    }
}

// Marks the name whenever recording is on, whereas put_expression_name asks for recordAll. The
// type flag sends the symbol through pgmtt_put_type_name, which strips array levels first.
void put_recorded_name(PGM_TASK* task, const void* owner, PGM_SYMBOL* symbol, int32_t part, bool type,
                       intptr_t placeholderKind)
{
    const bool record = recording(pgmtt_state(task));
    if (record)
        pgmtt_mark_part(task, owner, part, 0);
    if (type)
        pgmtt_put_type_name(task, symbol, placeholderKind);
    else
        pgmtt_put_name(task, symbol, placeholderKind);
    if (record)
        pgmtt_mark_part(task, owner, part, 1);
}

// Names of statements (procedure, label, trap) are parts whenever recording is on.
void put_statement_name(PGM_TASK* task, const void* part, PGM_SYMBOL* symbol)
{
    put_recorded_name(task, part, symbol, PGMTT_PART_OPERAND, false, PHR_REFERENCE);
}

void put_declaration(PGM_TASK* task, const PGM_INFNODE* node)
{
    static const int ROWS[] = {ROW_CONST, ROW_VAR, ROW_PERS};
    PGM_SYMBOL* symbol = node->word[0].sym;
    put_local(task, node);
    // The three declaration kinds must be consecutive from PGMINF_CONDDN on, in the order of ROWS.
    pgmtt_put_keyword(task, ROWS[node->kind - PGMINF_CONDDN]);
    pgmtt_put_char(task, ' ');
    // A declaration without a symbol passes null on here and for its name, and pgmtt_put_name
    // turns that into placeholders.
    put_recorded_name(task, node, symbol != nullptr ? symbol->type : nullptr, PGMTT_PART_TYPE, true,
                      node->kind == PGMINF_VARDDN ? PHR_TYPE : PHR_TYPE_DECL);
    pgmtt_put_char(task, ' ');
    put_recorded_name(task, node, symbol, PGMTT_PART_NAME, false, PHR_OWN_NAME);
    if (node->word[2].list != nullptr) {
        pgmtt_put_char(task, '{');
        pgmtt_put_list(task, node->word[2].list);
        pgmtt_put_char(task, '}');
    }
    const PGM_INFNODE* value = node->word[3].node;
    // A persistent with a stored value shows that value instead of the initial value in the tree,
    // so the text follows the current data.
    if (node->kind == PGMINF_PERDDN && pgmtt_has_stored_value(task, symbol)) {
        pgmtt_put_text(task, ":=");
        pgmtt_put_stored_value(task, symbol, pgmtt_state(task)->aggregateMode, node);
    } else if (value != nullptr || node->kind != PGMINF_VARDDN) {
        // A constant or persistent gets := even without a value node, and pgmtt_put_node then adds
        // nothing after it. A variable without a value gets neither.
        pgmtt_put_text(task, ":=");
        pgmtt_put_node(task, value, 1);
    }
    pgmtt_put_char(task, ';');
}

void put_keyword_statement(PGM_TASK* task, int row, const PGM_INFNODE* value)
{
    pgmtt_put_keyword(task, row);
    if (value != nullptr) {
        pgmtt_put_char(task, ' ');
        pgmtt_put_node(task, value, 1);
    }
    pgmtt_put_char(task, ';');
}

// Names are recorded with the statement's node as their owner, which is how a later search finds
// them. Kinds that are not listed write nothing.
void put_statement(PGM_TASK* task, const PGM_INFNODE* node)
{
    const PGM_INFWORD* w = node->word;
    switch (node->kind) {
    case PGMINF_ASSSMT:
        pgmtt_put_node(task, w[0].node, 1);
        pgmtt_put_text(task, ":=");
        pgmtt_put_node(task, w[2].node, 1);
        pgmtt_put_char(task, ';');
        return;
    case PGMINF_GTOSMT:
        pgmtt_put_keyword(task, ROW_GOTO);
        pgmtt_put_char(task, ' ');
        put_statement_name(task, node, w[0].sym);
        pgmtt_put_char(task, ';');
        return;
    case PGMINF_RETSMT: put_keyword_statement(task, ROW_RETURN, w[0].node); return;
    case PGMINF_RSESMT: put_keyword_statement(task, ROW_RAISE, w[0].node); return;
    case PGMINF_RTYSMT: put_keyword_statement(task, ROW_RETRY, nullptr); return;
    case PGMINF_TNXSMT: put_keyword_statement(task, ROW_TRYNEXT, nullptr); return;
    case PGMINF_EXTSMT: put_keyword_statement(task, ROW_EXIT, nullptr); return;
    case PGMINF_CNTSMT:
        pgmtt_put_keyword(task, ROW_CONNECT);
        pgmtt_put_char(task, ' ');
        pgmtt_put_node(task, w[0].node, 1);
        pgmtt_put_char(task, ' ');
        pgmtt_put_keyword(task, ROW_WITH);
        pgmtt_put_char(task, ' ');
        put_statement_name(task, node, w[1].sym);
        pgmtt_put_char(task, ';');
        return;
    // Writes no semicolon, because the statement after the condition brings its own.
    case PGMINF_CIFSMT:
        pgmtt_put_keyword(task, ROW_IF);
        pgmtt_put_char(task, ' ');
        pgmtt_put_node(task, w[0].node, 1);
        pgmtt_put_char(task, ' ');
        pgmtt_put_node(task, w[1].node, 1);
        return;
    case PGMINF_PRCSMT:
        put_statement_name(task, node, w[0].sym);
        pgmtt_put_args(task, w[1].list, 1);
        pgmtt_put_char(task, ';');
        return;
    // The routine is given by an expression between percent signs. That expression is in word 1
    // and the arguments in word 0, the reverse of PGMINF_PRCSMT.
    case PGMINF_PRESMT:
        pgmtt_put_char(task, '%');
        pgmtt_put_node(task, w[1].node, 1);
        pgmtt_put_char(task, '%');
        pgmtt_put_args(task, w[0].list, 1);
        pgmtt_put_char(task, ';');
        return;
    default:
        return;
    }
}

// Serves aliases and record components; a component has no leading keywords and starts with its
// type.
void put_type_declaration(PGM_TASK* task, const PGM_INFNODE* node)
{
    PGM_SYMBOL* symbol = node->word[0].sym;
    if (node->kind == PGMINF_ALITDN) {
        put_local(task, node);
        pgmtt_put_keyword(task, ROW_ALIAS);
        pgmtt_put_char(task, ' ');
    }
    put_recorded_name(task, node, symbol != nullptr ? symbol->type : nullptr, PGMTT_PART_TYPE, true, PHR_TYPE);
    pgmtt_put_char(task, ' ');
    put_recorded_name(task, node, symbol, PGMTT_PART_NAME, false, PHR_OWN_NAME);
    pgmtt_put_char(task, ';');
}

void put_comment(PGM_TASK* task, const PGM_INFNODE* node)
{
    pgmtt_put_char(task, '!');
    if (node->word[0].block != nullptr)
        pgmtt_put_text(task, static_cast<const char*>(node->word[0].block));
}

// A count of 3 gives *,*,* and a count of 0 gives nothing.
void put_dimension_stars(PGM_TASK* task, intptr_t count)
{
    for (intptr_t n = 0; n < count; ++n) {
        if (n > 0)
            pgmtt_put_char(task, ',');
        pgmtt_put_char(task, '*');
    }
}

void put_expression(PGM_TASK* task, const PGM_INFNODE* node, int top)
{
    const PGM_INFWORD* w = node->word;
    switch (node->kind) {
    case PGMINF_LIT: put_literal(task, node, top); return;
    case PGMINF_AGG: put_aggregate(task, node, top); return;
    case PGMINF_NAM: put_expression_name(task, node, w[1].sym, 0); return;
    case PGMINF_IDX:
        pgmtt_put_node(task, w[1].node, 0);
        pgmtt_put_char(task, '{');
        pgmtt_put_list(task, w[2].list);
        pgmtt_put_char(task, '}');
        return;
    case PGMINF_COMP:
        pgmtt_put_node(task, w[1].node, 0);
        pgmtt_put_char(task, '.');
        put_expression_name(task, node, w[2].sym, 0);
        return;
    case PGMINF_FCALL:
        put_expression_name(task, node, w[1].sym, 0);
        pgmtt_put_args(task, w[2].list, 0);
        return;
    case PGMINF_SUBEXP:
        pgmtt_put_char(task, '(');
        pgmtt_put_node(task, w[1].node, 0);
        pgmtt_put_char(task, ')');
        return;
    default:
        // Kinds up to PGMINF_NE are binary operators and the remaining ones unary, so this split
        // depends on the order of the kind codes.
        if (node->kind <= PGMINF_NE)
            put_binary(task, node);
        else
            put_unary(task, node);
        return;
    }
}

// The range tests need the expression kinds, and likewise the declaration kinds, to lie in one
// unbroken run of codes. What matches no test goes to put_statement, which ignores kinds it does
// not know.
void put_kind(PGM_TASK* task, const PGM_INFNODE* node, int top)
{
    const int32_t kind = node->kind;
    if (kind >= PGMINF_ADD && kind <= PGMINF_SUBEXP)
        put_expression(task, node, top);
    else if (kind >= PGMINF_CONDDN && kind <= PGMINF_PERDDN)
        put_declaration(task, node);
    else if (kind == PGMINF_RCP || kind == PGMINF_ALITDN)
        put_type_declaration(task, node);
    else if (kind == PGMINF_DIMSTAR)
        put_dimension_stars(task, node->word[0].integer);
    else if (kind == PGMINF_COM)
        put_comment(task, node);
    else if (kind == PGMINF_PHR)
        pgmtt_put_placeholder(task, node->word[0].integer);
    else
        put_statement(task, node);
}

// Recorded before the argument's own text: its start follows the "\" of an optional argument.
void put_argument(PGM_TASK* task, const PGM_INFNODE* argument, bool first, bool procedureStyle)
{
    PGM_TEXTSTATE* s = pgmtt_state(task);
    // Arguments of a procedure call are recorded whenever recording is on, those of a function
    // call only with recordAll.
    const bool record = procedureStyle ? recording(s) : recording_all(s);
    const intptr_t nameKind = procedureStyle ? PHR_REFERENCE : 0;
    const PGM_INFWORD* w = argument->word;
    if (argument->kind == PGMINF_OPTARG) {
        pgmtt_put_char(task, '\\');
        if (record)
            pgmtt_mark_object(task, argument, 0);
        put_recorded_name(task, argument, w[0].sym, PGMTT_PART_OPERAND, false, nameKind);
        // An optional argument x with value v has three forms: \x?v if word 2 is set, \x:=v if
        // there is just a value node, and \x if there is neither.
        if (w[2].integer != 0) {
            pgmtt_put_char(task, '?');
            pgmtt_put_node(task, w[1].node, procedureStyle);
        } else if (w[1].node != nullptr) {
            pgmtt_put_text(task, ":=");
            pgmtt_put_node(task, w[1].node, procedureStyle);
        }
    } else {
        // The blank parts the procedure name from its first argument. An optional argument does
        // without it, as it opens with a backslash.
        if (procedureStyle && first)
            pgmtt_put_char(task, ' ');
        if (record)
            pgmtt_mark_object(task, argument, 0);
        if (argument->kind == PGMINF_PHR) {
            pgmtt_put_placeholder(task, w[0].integer);
        } else {
            // With word 2 set, a required argument is written with its name, as in x:=v; otherwise
            // the value stands alone.
            if (w[2].integer != 0) {
                put_recorded_name(task, argument, w[0].sym, PGMTT_PART_OPERAND, false, nameKind);
                pgmtt_put_text(task, ":=");
            }
            pgmtt_put_node(task, w[1].node, procedureStyle);
        }
    }
    if (record)
        pgmtt_mark_object(task, argument, 1);
}

// Carries the arguments of pgmtt_put_stored_value through the untyped context of
// sdb_variable_apply to visit_stored_value.
struct ValueVisit {
    PGM_TASK* task;
    PGM_SYMBOL* type;
    int32_t mode;
    const PGM_INFNODE* node;
};

void visit_stored_value(void* context, void* value, int32_t)
{
    const auto* visit = static_cast<const ValueVisit*>(context);
    PGM_TASK* task = visit->task;
    PGM_SYMBOL* base = pgmtyp_value_base(task, visit->type);
    // As in put_literal, a reference must be written here, where the node is at hand;
    // pgmtt_put_value would write nothing for it.
    if (visit->mode == PGMTT_AGG_REFERENCE &&
        (pgmtyp_is_array(task, visit->type) || (base != nullptr && base->kind == PGM_SYM_RECORD)))
        pgmtt_put_aggref(task, visit->node);
    else
        pgmtt_put_value(task, value, visit->type, visit->mode);
}

void put_num(PGM_TASK* task, float number)
{
    std::string text;
    // Whole numbers go out as integers because %G keeps six significant digits: 1234567 would come
    // out rounded and with an exponent.
    if (iktval_chkintval(number) == 0)
        text = platform::NumberText::format("%.1li", static_cast<long>(number));
    else
        text = platform::NumberText::formatThreeDigitExponent("%G", static_cast<double>(number));
    pgmtt_put_text(task, text.c_str());
}

void put_string(PGM_TASK* task, const PGM_STRVAL* value)
{
    int32_t length = 0;
    iktval_getstrlen(value, &length);
    pgmtt_put_char(task, '"');
    char literal[4];
    // Held to the capacity as well as to the reported length, so a larger length does not carry
    // the loop further.
    for (int32_t n = 0; n < length && n < IKTVAL_STR_CAPACITY; ++n) {
        // The cast keeps characters above 127 from arriving as negative numbers where char is
        // signed.
        iktval_chartolit(static_cast<unsigned char>(value->text[n]), literal);
        pgmtt_put_text(task, literal);
    }
    pgmtt_put_char(task, '"');
}

// Fetches the components by number, since table order need not be component order, and reads each
// value at its component's offset from the start of the record. The list ends at the first number
// that is missing.
void put_record(PGM_TASK* task, const void* value, PGM_SYMBOL* record)
{
    pgmtt_put_char(task, '[');
    for (int comnum = 1;; ++comnum) {
        PGM_SYMBOL* component = pgmsym_component(task, record, comnum);
        if (component == nullptr)
            break;
        if (comnum > 1)
            pgmtt_put_char(task, ',');
        pgmtt_put_value(task, static_cast<const char*>(value) + component->comp.offset, component->type,
                        PGMTT_AGG_FULL);
    }
    pgmtt_put_char(task, ']');
}

// One dimension of an array as a list, its inner dimensions nested; returns the bytes of the elements written.
const char* put_dimension(PGM_TASK* task, const char* elements, const int32_t* sizes, int32_t ndim, int32_t elementSize,
                          PGM_SYMBOL* elementType)
{
    // The returned pointer is where the next inner list begins, so nested calls work through the
    // elements in one pass. Sizes 2 and 3 give [[a,b,c],[d,e,f]]: the first inner call returns the
    // address of d.
    pgmtt_put_char(task, '[');
    for (int32_t n = 0; n < sizes[0]; ++n) {
        if (n > 0)
            pgmtt_put_char(task, ',');
        if (ndim > 1) {
            elements = put_dimension(task, elements, sizes + 1, ndim - 1, elementSize, elementType);
        } else {
            pgmtt_put_value(task, elements, elementType, PGMTT_AGG_FULL);
            elements += elementSize;
        }
        // After an overflow further elements would just be discarded, so a large array is cut
        // short here and in the enclosing dimensions.
        if (pgmtt_state(task)->room < 0)
            break;
    }
    pgmtt_put_char(task, ']');
    return elements;
}

void put_array(PGM_TASK* task, const void* value, PGM_SYMBOL* type)
{
    const auto* array = static_cast<const PGM_ARRVAL*>(value);
    int32_t ndim = 0;
    int32_t sizes[IKTVAL_ARR_MAXNDIM] = {};
    // An array whose dimensions cannot be read writes nothing, not even brackets.
    if (iktval_getarrdim(array, &ndim, sizes) != 0)
        return;
    PGM_SYMBOL* elementType = type;
    while (pgmtyp_is_array(task, elementType))
        elementType = pgmtyp_elem_type(task, elementType);
    // The elements follow the header and 4 bytes per dimension, so with two dimensions they begin
    // 8 bytes after the header.
    const char* elements = reinterpret_cast<const char*>(array) + PGM_TYP_ARRAY_HEADER + 4 * ndim;
    put_dimension(task, elements, sizes, ndim, array->elementSize, elementType);
}

// Stops at an alias without a type and returns that alias; null stays null.
PGM_SYMBOL* through_aliases(PGM_SYMBOL* type)
{
    while (type != nullptr && type->kind == PGM_SYM_ALIAS && type->type != nullptr)
        type = type->type;
    return type;
}

} // namespace

int pgmtt_textpos_alloc(PGM_TASK* task, PGM_TEXTPOS* table, int32_t objects, int32_t parts)
{
    *table = PGM_TEXTPOS{};
    const auto objectBytes = static_cast<uint32_t>(objects * sizeof(PGM_TEXTOBJPOS));
    const auto partBytes = static_cast<uint32_t>(parts * sizeof(PGM_TEXTPARTPOS));
    table->objectStart = static_cast<PGM_TEXTOBJPOS*>(pgm_heap_alloc(task, objectBytes));
    table->objectEnd = static_cast<PGM_TEXTOBJPOS*>(pgm_heap_alloc(task, objectBytes));
    table->partStart = static_cast<PGM_TEXTPARTPOS*>(pgm_heap_alloc(task, partBytes));
    table->partEnd = static_cast<PGM_TEXTPARTPOS*>(pgm_heap_alloc(task, partBytes));
    // Stored before the check, because pgmtt_textpos_free works out the block sizes from the
    // capacities when it releases a partial set.
    table->objectCapacity = objects;
    table->partCapacity = parts;
    if (table->objectStart == nullptr || table->objectEnd == nullptr || table->partStart == nullptr ||
        table->partEnd == nullptr) {
        pgmtt_textpos_free(task, table);
        return PGM_TELL_MEMFULL;
    }
    return OK;
}

// The sizes come from the capacities, which must be unchanged since the allocation. The reset at
// the end leaves null pointers, so a second call frees nothing.
void pgmtt_textpos_free(PGM_TASK* task, PGM_TEXTPOS* table)
{
    const auto objectBytes = static_cast<uint32_t>(table->objectCapacity * sizeof(PGM_TEXTOBJPOS));
    const auto partBytes = static_cast<uint32_t>(table->partCapacity * sizeof(PGM_TEXTPARTPOS));
    if (table->objectStart != nullptr)
        pgm_heap_free(task, table->objectStart, objectBytes);
    if (table->objectEnd != nullptr)
        pgm_heap_free(task, table->objectEnd, objectBytes);
    if (table->partStart != nullptr)
        pgm_heap_free(task, table->partStart, partBytes);
    if (table->partEnd != nullptr)
        pgm_heap_free(task, table->partEnd, partBytes);
    *table = PGM_TEXTPOS{};
}

// Keeps the arrays and capacities, so the table can be filled again without allocating.
void pgmtt_textpos_clear(PGM_TEXTPOS* table)
{
    table->objectStarts = table->objectEnds = table->objectOverflow = 0;
    table->partStarts = table->partEnds = table->partOverflow = 0;
}

int pgmtt_textpos_overflow(const PGM_TEXTPOS* table)
{
    return table->objectOverflow != 0 || table->partOverflow != 0 ? 1 : 0;
}

PGM_TEXTSTATE* pgmtt_state(PGM_TASK* task)
{
    return &task->vpBlock->text;
}

// Starts a new text but leaves the aggregate list and its counter alone, so the numbers in <*n>
// run on across texts until pgmtt_aggregates_free. The tag is copied into the position entries,
// and a null table turns recording off.
void pgmtt_begin(PGM_TASK* task, char* buffer, int32_t capacity, int32_t aggregateMode, PGM_TEXTPOS* table,
                 int32_t recordAll, int32_t tag)
{
    PGM_TEXTSTATE* s = pgmtt_state(task);
    s->buffer = buffer;
    s->write = buffer;
    s->capacity = capacity;
    s->room = capacity;
    s->aggregateMode = aggregateMode;
    s->record = table != nullptr ? 1 : 0;
    s->recordAll = recordAll;
    s->table = table;
    s->tag = tag;
}

// A terminator written through pgmtt_put_char counts too: "ab" and its '\0' give 3. After an
// overflow the result is 0.
int32_t pgmtt_used(PGM_TASK* task)
{
    const PGM_TEXTSTATE* s = pgmtt_state(task);
    return s->room < 0 ? 0 : s->capacity - s->room;
}

// The last byte goes to the terminator, whatever c is. With capacity 4, abc and a closing '\0' end
// at room 0, an exact fit. With abcd, the d is replaced by the terminator and room is 0, and the
// closing '\0' then sets -1, the sign of an overflow.
void pgmtt_put_char(PGM_TASK* task, char c)
{
    PGM_TEXTSTATE* s = pgmtt_state(task);
    if (s->room > 1) {
        *s->write++ = c;
        --s->room;
    } else if (s->room == 1) {
        *s->write++ = '\0';
        s->room = 0;
    } else {
        s->room = -1;
    }
}

void pgmtt_put_text(PGM_TASK* task, const char* text)
{
    PGM_TEXTSTATE* s = pgmtt_state(task);
    const auto length = static_cast<int32_t>(strlen(text));
    // Room must exceed the length because the terminator is copied too. It is not deducted from
    // room, and the next output overwrites it: with room 4, a text of 3 characters fits and leaves
    // room 1.
    if (s->room > length) {
        memcpy(s->write, text, static_cast<size_t>(length) + 1);
        s->write += length;
        s->room -= length;
        return;
    }
    // Text that does not fit is cut, not dropped: with room 4 and a text of 6 characters, three
    // are copied and the last byte of the buffer ends the string.
    if (s->room >= 2)
        memcpy(s->write, text, static_cast<size_t>(s->room - 1));
    if (s->room >= 1)
        s->buffer[s->capacity - 1] = '\0';
    s->room = -1;
}

void pgmtt_put_keyword(PGM_TASK* task, int row)
{
    const char* text = pgm_keyword_text(task, row);
    if (text != nullptr)
        pgmtt_put_text(task, text);
}

void pgmtt_put_placeholder(PGM_TASK* task, intptr_t placeholderKind)
{
    const int row = placeholder_row(placeholderKind);
    if (row != 0)
        pgmtt_put_keyword(task, row);
}

void pgmtt_put_name(PGM_TASK* task, PGM_SYMBOL* symbol, intptr_t placeholderKind)
{
    // A generated name such as <var1> starts with "<" and is not shown; the placeholder of the
    // given kind takes its place, and kind 0 writes nothing.
    if (symbol == nullptr || symbol->name[0] == '<') {
        pgmtt_put_placeholder(task, placeholderKind);
        return;
    }
    pgmtt_put_text(task, symbol->name);
    int16_t index = -1;
    int16_t resource = -1;
    // The text index is shown only where a symbol is declared, not where it is used: index 12 adds
    // #12# behind the name.
    if (placeholderKind == PHR_OWN_NAME) {
        pgmsym_text_id(task, symbol, &index, &resource);
        if (index >= 0)
            pgmtt_put_text(task, platform::NumberText::format("#%d#", index).c_str());
    }
}

// An array is written as its innermost element type; a declaration that has dimensions writes them
// separately, behind the name.
void pgmtt_put_type_name(PGM_TASK* task, PGM_SYMBOL* type, intptr_t placeholderKind)
{
    while (type != nullptr && pgmtyp_is_array(task, type))
        type = pgmtyp_elem_type(task, type);
    pgmtt_put_name(task, type, placeholderKind);
}

void pgmtt_put_node(PGM_TASK* task, const PGM_INFNODE* node, int top)
{
    if (node == nullptr)
        return;
    PGM_TEXTSTATE* s = pgmtt_state(task);
    // Kept in a local so that both marks are made or neither. Nodes written with top 0 are
    // recorded only with recordAll.
    const bool record = recording(s) && (top || s->recordAll);
    if (record)
        pgmtt_mark_object(task, node, 0);
    put_kind(task, node, top);
    if (record)
        pgmtt_mark_object(task, node, 1);
}

void pgmtt_put_value(PGM_TASK* task, const void* value, PGM_SYMBOL* type, int32_t aggregateMode)
{
    type = through_aliases(type);
    if (type == nullptr || value == nullptr || aggregateMode > PGMTT_AGG_REFERENCE)
        return;
    const bool array = pgmtyp_is_array(task, type) != 0;
    PGM_SYMBOL* base = array ? nullptr : pgmtyp_value_base(task, type);
    // For an aggregate in reference mode nothing is written, since no node is known here; callers
    // that have one write the reference themselves.
    if (array || (base != nullptr && base->kind == PGM_SYM_RECORD)) {
        if (aggregateMode == PGMTT_AGG_COLLAPSE)
            pgmtt_put_char(task, '*');
        else if (aggregateMode == PGMTT_AGG_FULL && array)
            put_array(task, value, type);
        else if (aggregateMode == PGMTT_AGG_FULL)
            put_record(task, value, base);
        return;
    }
    if (base == pgmtyp_predefined(task, PGM_SYMIKTTYP_NUM))
        put_num(task, *static_cast<const float*>(value));
    else if (base == pgmtyp_predefined(task, PGM_SYMIKTTYP_BOOL))
        pgmtt_put_keyword(task, *static_cast<const int32_t*>(value) != 0 ? ROW_TRUE : ROW_FALSE);
    else if (base == pgmtyp_predefined(task, PGM_SYMIKTTYP_STRING))
        put_string(task, static_cast<const PGM_STRVAL*>(value));
}

// A negative perid marks a persistent without a stored value.
int pgmtt_has_stored_value(PGM_TASK*, PGM_SYMBOL* persistent)
{
    return persistent != nullptr && (persistent->kind == PGM_SYM_PERS || persistent->kind == PGM_SYM_ROPERS) &&
                   persistent->data.perid >= 0
               ? 1
               : 0;
}

// Call it only after pgmtt_has_stored_value has said yes, because the symbol is used without a
// null test. The visit lives in this call's frame and must not be kept beyond it.
void pgmtt_put_stored_value(PGM_TASK* task, PGM_SYMBOL* persistent, int32_t aggregateMode, const PGM_INFNODE* node)
{
    ValueVisit visit{task, persistent->type, aggregateMode, node};
    sdb_variable_apply(task->sdbid, persistent->data.perid, &visit, visit_stored_value);
}

// Appending at the tail keeps the cells in the order of their marks in the text, <*1> first. The
// cells hold the node's address, not a copy, and stay allocated until pgmtt_aggregates_free.
void pgmtt_put_aggref(PGM_TASK* task, const PGM_INFNODE* node)
{
    PGM_TEXTSTATE* s = pgmtt_state(task);
    auto* cell = static_cast<PGM_AGGCELL*>(pgm_heap_alloc_sys(task, sizeof(PGM_AGGCELL)));
    if (cell != nullptr) {
        cell->next = nullptr;
        cell->node = node;
        if (s->aggregateTail != nullptr)
            s->aggregateTail->next = cell;
        else
            s->aggregateHead = cell;
        s->aggregateTail = cell;
    }
    ++s->aggregateCounter;
    pgmtt_put_text(task, platform::NumberText::format("<*%d>", s->aggregateCounter).c_str());
}

void pgmtt_aggregates_free(PGM_TASK* task)
{
    PGM_TEXTSTATE* s = pgmtt_state(task);
    while (PGM_AGGCELL* cell = s->aggregateHead) {
        s->aggregateHead = cell->next;
        pgm_heap_free(task, cell, sizeof(PGM_AGGCELL));
    }
    s->aggregateTail = nullptr;
    // The next reference is numbered <*1> again.
    s->aggregateCounter = 0;
}

void pgmtt_put_list(PGM_TASK* task, const PGM_INFCELL* list)
{
    for (const PGM_INFCELL* cell = list; cell != nullptr; cell = cell->next) {
        if (cell != list)
            pgmtt_put_char(task, ',');
        pgmtt_put_node(task, cell->item, 0);
    }
}

void pgmtt_put_args(PGM_TASK* task, const PGM_INFCELL* list, int procedureStyle)
{
    if (!procedureStyle)
        pgmtt_put_char(task, '(');
    for (const PGM_INFCELL* cell = list; cell != nullptr; cell = cell->next) {
        if (cell->item == nullptr)
            continue;
        put_argument(task, cell->item, cell == list, procedureStyle != 0);
        // A comma goes only before an argument that is not optional, since an optional one brings
        // its own backslash, as in f(1\x:=2,3).
        const PGM_INFNODE* next = cell->next != nullptr ? cell->next->item : nullptr;
        if (next != nullptr && next->kind != PGMINF_OPTARG)
            pgmtt_put_char(task, ',');
    }
    if (!procedureStyle)
        pgmtt_put_char(task, ')');
}

void pgmtt_put_param(PGM_TASK* task, const PGM_INFNODE* parameter, int firstOfGroup, const PGM_INFNODE* next)
{
    const bool placeholder = parameter->kind == PGMINF_PHR;
    // The first alternative of a group opens with a backslash and the others with a bar, as in \T
    // a|T b.
    if (parameter->kind == PGMINF_OPTPAR || (placeholder && parameter->word[0].integer == PHR_ALT))
        pgmtt_put_char(task, firstOfGroup ? '\\' : '|');
    if (placeholder) {
        pgmtt_put_placeholder(task, parameter->word[0].integer);
    } else {
        PGM_SYMBOL* symbol = parameter->word[0].sym;
        const intptr_t mode = symbol != nullptr ? symbol->param.mode : 0;
        // A parameter with another mode is written without an access word, as is one that has no
        // symbol.
        if (mode == ACCESS_VAR || mode == ACCESS_PERS || mode == ACCESS_INOUT) {
            pgmtt_put_keyword(task, mode == ACCESS_VAR ? ROW_VAR : mode == ACCESS_PERS ? ROW_PERS : ROW_INOUT);
            pgmtt_put_char(task, ' ');
        }
        put_recorded_name(task, parameter, symbol != nullptr ? symbol->type : nullptr, PGMTT_PART_TYPE, true,
                          PHR_TYPE);
        pgmtt_put_char(task, ' ');
        put_recorded_name(task, parameter, symbol, PGMTT_PART_NAME, false, PHR_OWN_NAME);
        if (parameter->word[1].node != nullptr) {
            pgmtt_put_char(task, '{');
            pgmtt_put_node(task, parameter->word[1].node, 0);
            pgmtt_put_char(task, '}');
        }
    }
    // The last parameter, recognised by a null successor, closes the parenthesis; the opening one
    // is not written here. An optional successor gets no comma, as it opens with its own sign.
    if (next == nullptr)
        pgmtt_put_char(task, ')');
    else if (next->kind == PGMINF_REQPAR || (next->kind == PGMINF_PHR && next->word[0].integer == PHR_PAR))
        pgmtt_put_char(task, ',');
}

// The column is taken from the current room, so a start mark must come right before the object's
// first character and an end mark right after its last.
void pgmtt_mark_object(PGM_TASK* task, const void* object, int end)
{
    PGM_TEXTSTATE* s = pgmtt_state(task);
    PGM_TEXTPOS* t = s->table;
    if (t == nullptr)
        return;
    const PGM_TEXTOBJPOS entry{object, s->tag, column_now(s, end)};
    if (end)
        add_entry(t->objectEnd, &t->objectEnds, t->objectCapacity, &t->objectOverflow, entry);
    else
        add_entry(t->objectStart, &t->objectStarts, t->objectCapacity, &t->objectOverflow, entry);
}

void pgmtt_mark_part(PGM_TASK* task, const void* object, int32_t part, int end)
{
    PGM_TEXTSTATE* s = pgmtt_state(task);
    PGM_TEXTPOS* t = s->table;
    if (t == nullptr)
        return;
    const PGM_TEXTPARTPOS entry{object, part, s->tag, column_now(s, end)};
    if (end)
        add_entry(t->partEnd, &t->partEnds, t->partCapacity, &t->partOverflow, entry);
    else
        add_entry(t->partStart, &t->partStarts, t->partCapacity, &t->partOverflow, entry);
}

// Recording reuses the one expressions table of the vpBlock, so the positions of the previously
// recorded text are lost and later searches refer to this one.
int pgmtt_object_text(PGM_TASK* task, const PGM_INFNODE* node, char* buffer, int32_t capacity, int record)
{
    PGM_TEXTPOS* table = record ? &task->vpBlock->expressions : nullptr;
    if (table != nullptr)
        pgmtt_textpos_clear(table);
    pgmtt_begin(task, buffer, capacity, PGMTT_AGG_FULL, table, 1, 0);
    pgmtt_put_node(task, node, 1);
    // Needed because pgmtt_put_char leaves the text without a terminator. It also settles the
    // overflow: if the last character did not fit, this call takes room from 0 to -1.
    pgmtt_put_char(task, '\0');
    // Tested first, so a full position table outranks a full buffer. In the latter case the buffer
    // still holds the beginning of the text.
    if (table != nullptr && pgmtt_textpos_overflow(table))
        return PGM_TELL_EXPPOSFULL;
    return pgmtt_state(task)->room < 0 ? PGM_SUCC_EXPBUFFULL : OK;
}

// Writes the stored value of a persistent if it has one, and the given expression node otherwise.
// Positions are not recorded in either case.
int pgmtt_data_text(PGM_TASK* task, PGM_SYMBOL* data, const PGM_INFNODE* node, char* buffer, int32_t capacity)
{
    if (!pgmtt_has_stored_value(task, data))
        return pgmtt_object_text(task, node, buffer, capacity, 0);
    pgmtt_begin(task, buffer, capacity, PGMTT_AGG_FULL, nullptr, 0, 0);
    pgmtt_put_stored_value(task, data, PGMTT_AGG_FULL, node);
    pgmtt_put_char(task, '\0');
    return pgmtt_state(task)->room < 0 ? PGM_SUCC_EXPBUFFULL : OK;
}

int pgmtt_value_text(PGM_TASK* task, const void* value, PGM_SYMBOL* type, char* buffer, int32_t capacity)
{
    pgmtt_begin(task, buffer, capacity, PGMTT_AGG_FULL, nullptr, 0, 0);
    pgmtt_put_value(task, value, type, PGMTT_AGG_FULL);
    pgmtt_put_char(task, '\0');
    return pgmtt_state(task)->room < 0 ? PGM_SUCC_EXPBUFFULL : OK;
}

// A non-null object is looked up among the objects, otherwise the owner and code among the parts;
// the first match counts. Columns begin at 1, so 0 can stand for not found, and unless both start
// and end turn up the outputs stay 0.
int pgmvpt_find_object(PGM_TASK* task, const void* object, const void* partObject, int32_t partCode,
                       int32_t* startColumn, int32_t* endColumn)
{
    const PGM_TEXTPOS* t = &task->vpBlock->expressions;
    *startColumn = 0;
    *endColumn = 0;
    int32_t start = 0;
    int32_t end = 0;
    if (object != nullptr) {
        for (int32_t n = 0; n < t->objectStarts && start == 0; ++n)
            start = t->objectStart[n].object == object ? t->objectStart[n].column : 0;
        for (int32_t n = 0; n < t->objectEnds && end == 0; ++n)
            end = t->objectEnd[n].object == object ? t->objectEnd[n].column : 0;
    } else {
        for (int32_t n = 0; n < t->partStarts && start == 0; ++n)
            start = t->partStart[n].object == partObject && t->partStart[n].part == partCode ? t->partStart[n].column
                                                                                                : 0;
        for (int32_t n = 0; n < t->partEnds && end == 0; ++n)
            end = t->partEnd[n].object == partObject && t->partEnd[n].part == partCode ? t->partEnd[n].column : 0;
    }
    if (start == 0 || end == 0)
        return 0;
    *startColumn = start;
    *endColumn = end;
    return 1;
}

int pgmtt_object_at_column(PGM_TASK* task, int32_t column, const void** object, const void** partObject,
                           int32_t* partCode)
{
    const PGM_TEXTPOS* t = &task->vpBlock->expressions;
    *object = nullptr;
    *partObject = nullptr;
    *partCode = 0;
    if (column < 1)
        return PGM_TELL_COLOUTEXP;
    // With entries dropped, the search could settle on an enclosing object instead of the right
    // one, so it is refused.
    if (pgmtt_textpos_overflow(t))
        return PGM_TELL_EXPPOSFULL;
    // A part ends before the next one begins, so the nth start belongs to the nth end. Parts are
    // tried before objects, so a column on an operator yields the operator and not the expression
    // around it.
    for (int32_t n = 0; n < t->partStarts && n < t->partEnds; ++n) {
        if (t->partStart[n].column <= column && t->partEnd[n].column >= column) {
            *partObject = t->partStart[n].object;
            *partCode = t->partStart[n].part;
            return OK;
        }
    }
    int32_t takenStart = 0;
    int32_t takenEnd = 0;
    for (int32_t n = 0; n < t->objectStarts; ++n) {
        const PGM_TEXTOBJPOS& start = t->objectStart[n];
        int32_t startColumn = 0;
        int32_t endColumn = 0;
        // Objects nest, so their ends are stored in another order than their starts, and the end
        // has to be found by the object's address.
        if (start.column > column || !pgmvpt_find_object(task, start.object, nullptr, 0, &startColumn, &endColumn) ||
            endColumn < column)
            continue;
        // Narrows down to the innermost object. In 1+2, column 1 first yields the sum with columns
        // 1 to 3, then the literal with 1 to 1 replaces it. For equal ranges the later start wins,
        // which is the inner object.
        if (*object == nullptr || (startColumn >= takenStart && endColumn <= takenEnd)) {
            *object = start.object;
            takenStart = startColumn;
            takenEnd = endColumn;
        }
    }
    return *object != nullptr ? OK : PGM_TELL_NOEXPOBJ;
}

} // namespace vq7
