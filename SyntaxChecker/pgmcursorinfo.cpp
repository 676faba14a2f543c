/*
 * Describes to a client the object that a task's edit cursor stands on: its class, the parts it
 * holds, its text, type, symbol and place in its list. pgm_cursor_info clears the record, takes
 * the cursor's current node and lets one helper after another fill in fields. On an expression
 * place it also leaves the expression in the task's edit block, where pgm_exp_element picks single
 * elements by number, so that call needs a pgm_cursor_info on an expression place before it.
 * pgm_cursor_callinfo reads the cursor afresh and does not depend on the other two.
 */
#include "SyntaxChecker/pgmcursorinfo.h"

#include "SyntaxChecker/pgmcursor.h"
#include "SyntaxChecker/pgmobjcls.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmtt.h"
#include "SyntaxChecker/pgmtyp.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace vq7 {

namespace {

// Classes of places: 22 plus the placeholder kind of the part.
constexpr int32_t FIRST_EXPRESSION_CLASS = 32;
constexpr int32_t LAST_EXPRESSION_CLASS = 35;
// By the rule above these are the placeholder kinds 14 to 17 (22 + 14 = 36), directly after the
// expression kinds 10 to 13.
constexpr int32_t FIRST_NAME_CLASS = 36;
constexpr int32_t LAST_NAME_CLASS = 39;

// Kinds of an expression place's top node.
constexpr int32_t TOP_BASIC = 1;
constexpr int32_t TOP_RECORD = 2;
constexpr int32_t TOP_ARRAY = 3;
constexpr int32_t TOP_NAME = 4;
constexpr int32_t TOP_COMPONENT = 5;
constexpr int32_t TOP_INDEXED = 6;
constexpr int32_t TOP_CALL = 7;
// A kind of 0 stays for places that are not expressions and for a literal whose type is neither
// basic nor a record.
constexpr int32_t TOP_OTHER = 8;

bool is_expression_class(int32_t objectClass)
{
    return objectClass >= FIRST_EXPRESSION_CLASS && objectClass <= LAST_EXPRESSION_CLASS;
}

// Compares symbols by address: a type is basic when its value base is the very symbol predefined
// for one of the three codes.
bool is_basic_type(PGM_TASK* task, PGM_SYMBOL* type)
{
    PGM_SYMBOL* base = pgmtyp_value_base(task, type);
    for (int32_t code : {PGM_SYMIKTTYP_NUM, PGM_SYMIKTTYP_BOOL, PGM_SYMIKTTYP_STRING}) {
        if (base != nullptr && base == pgmtyp_predefined(task, code))
            return true;
    }
    return false;
}

bool is_record_type(PGM_TASK* task, PGM_SYMBOL* type)
{
    PGM_SYMBOL* base = pgmtyp_value_base(task, type);
    return base != nullptr && base->kind == PGM_SYM_RECORD;
}

// Word 0 of an expression node holds its type symbol, which settles the cases the node kind leaves
// open: a PGMINF_NEG of a basic type gives TOP_BASIC, of another type TOP_OTHER. Binary operators
// have no case of their own and end in TOP_OTHER whatever their type.
int32_t top_kind(PGM_TASK* task, const PGM_INFNODE* node)
{
    PGM_SYMBOL* type = node->word[0].sym;
    switch (node->kind) {
    case PGMINF_PLUS:
    case PGMINF_NEG:
    case PGMINF_NOT:
        return is_basic_type(task, type) ? TOP_BASIC : TOP_OTHER;
    case PGMINF_AGG:
        return is_record_type(task, type) ? TOP_RECORD : TOP_ARRAY;
    case PGMINF_NAM: return TOP_NAME;
    case PGMINF_COMP: return TOP_COMPONENT;
    case PGMINF_IDX: return TOP_INDEXED;
    case PGMINF_FCALL: return TOP_CALL;
    case PGMINF_LIT:
        if (is_basic_type(task, type))
            return TOP_BASIC;
        return is_record_type(task, type) ? TOP_RECORD : 0;
    default: return TOP_OTHER;
    }
}

// Keeps at most capacity less one characters and always ends them with a terminator. The text is
// passed as an argument, not as the format, so a percent sign in it stays plain.
void copy_cut(char* target, int32_t capacity, const char* text)
{
    std::snprintf(target, static_cast<size_t>(capacity), "%s", text);
}

// The object's text and its tag; 1004 when a comment had to be cut to the caller's buffer.
int object_text(PGM_TASK* task, const PGM_CURSORNODE* node, const PGM_INFNODE* object, char* buffer,
                int32_t capacity, PGM_CURSORINFO* info)
{
    const bool toBuffer = buffer != nullptr && capacity > 0;
    // Name levels have no object, so they must be handled before the null test below, which would
    // leave them without text.
    if (node->objectClass >= FIRST_NAME_CLASS && node->objectClass <= LAST_NAME_CLASS) {
        info->textTag = PGM_INFOTEXT_NAME;
        copy_cut(info->text, sizeof info->text, pgm_cursor_name(task, node));
        return 0;
    }
    if (object == nullptr)
        return 0;
    if (object->kind == PGMINF_COM) {
        const auto* comment = static_cast<const char*>(object->word[0].block);
        // A comment goes to one place only: the caller's buffer if there is one, else the record's
        // own text, where a cut is not reported.
        info->textTag = toBuffer ? PGM_INFOTEXT_BUFFER : PGM_INFOTEXT_HELD;
        if (!toBuffer) {
            copy_cut(info->text, sizeof info->text, comment);
            return 0;
        }
        copy_cut(buffer, capacity, comment);
        // Capacity counts the terminator: with 10, a comment of 9 characters fits and gives 0,
        // while one of 10 loses its last character and gives PGM_SUCC_COMBUFFULL.
        return std::strlen(comment) < static_cast<size_t>(capacity) ? 0 : PGM_SUCC_COMBUFFULL;
    }
    // Unlike a comment, an expression is written to the record's text in either case, and to the
    // buffer as well when there is one; the tag then carries both bits, 4 + 8 = 12.
    if (is_expression_class(node->objectClass)) {
        pgmtt_object_text(task, object, info->text, sizeof info->text, 0);
        info->textTag = PGM_INFOTEXT_HELD;
        if (toBuffer) {
            pgmtt_object_text(task, object, buffer, capacity, 0);
            info->textTag |= PGM_INFOTEXT_BUFFER;
        }
        return 0;
    }
    if (object->kind == PGMINF_DIMSTAR) {
        info->textTag = PGM_INFOTEXT_DIMENSIONS;
        info->dimensions = static_cast<int32_t>(object->word[0].integer);
        return 0;
    }
    // Of the remaining objects only a procedure call statement reports a routine, and only when it
    // is linked to one whose name was not generated. Otherwise the tag stays PGM_INFOTEXT_NONE as
    // the caller set it.
    PGM_SYMBOL* routine = object->kind == PGMINF_PRCSMT ? object->word[0].sym : nullptr;
    if (routine != nullptr && !pgmsym_is_generated(task, routine->name) &&
        (routine->kind == PGM_SYM_PROC || routine->kind == PGM_SYM_FUNC || routine->kind == PGM_SYM_TRAP)) {
        info->textTag = PGM_INFOTEXT_ROUTINE;
        pgmsym_path(task, routine, &info->routine);
    }
    return 0;
}

// object_symbol reads word 0 of these kinds as the declared symbol, so a kind added here must keep
// its symbol there.
bool is_declaration(const PGM_INFNODE* object)
{
    switch (object->kind) {
    case PGMINF_RCP:
    case PGMINF_RECTDN:
    case PGMINF_ALITDN:
    case PGMINF_CONDDN:
    case PGMINF_VARDDN:
    case PGMINF_PERDDN:
    case PGMINF_REQPAR:
    case PGMINF_OPTPAR:
    case PGMINF_FUNRDN:
    case PGMINF_PRCRDN:
    case PGMINF_TRPRDN:
    case PGMINF_MOD: return true;
    default: return false;
    }
}

// The symbol the object declares, or the parameter an argument is bound to.
PGM_SYMBOL* object_symbol(const PGM_INFNODE* object)
{
    if (object == nullptr)
        return nullptr;
    if (is_declaration(object) || object->kind == PGMINF_REQARG || object->kind == PGMINF_OPTARG)
        return object->word[0].sym;
    return nullptr;
}

// The name and path come from the element type, the dimensions from the whole type. A null type or
// a generated element name leaves the type fields empty, as the caller cleared them.
void describe_type(PGM_TASK* task, PGM_SYMBOL* type, PGM_CURSORINFO* info)
{
    if (type == nullptr || pgmsym_is_generated(task, pgmtyp_elem_type(task, type)->name))
        return;
    PGM_SYMBOL* element = pgmtyp_elem_type(task, type);
    copy_cut(info->typeName.name, sizeof info->typeName.name, element->name);
    PGM_SYMBOL* block = pgmsym_parent(task, element);
    if (block != nullptr)
        pgmsym_path(task, block, &info->typePath);
    pgmtyp_get_dims(task, type, &info->typeNdim, info->typeDim);
}

// The type an expression place gives its value, or the type a declaration or an argument's parameter declares.
PGM_SYMBOL* place_type(const PGM_CURSORNODE* node, const PGM_INFNODE* object)
{
    if (object == nullptr)
        return nullptr;
    if (is_expression_class(node->objectClass))
        return object->word[0].sym;
    PGM_SYMBOL* symbol = object_symbol(object);
    // Relies on the order of the symbol kinds: the type is read only for kinds from PGM_SYM_CONST
    // to PGM_SYM_COMP. For an argument the symbol is its parameter, so the result is the
    // parameter's type, not that of the value passed.
    return symbol != nullptr && symbol->kind >= PGM_SYM_CONST && symbol->kind <= PGM_SYM_COMP ? symbol->type
                                                                                              : nullptr;
}

// The name is made relative to the block that holds the symbol, so path and name belong together.
// A symbol without such a block leaves both empty.
void describe_symbol(PGM_TASK* task, PGM_SYMBOL* symbol, PGM_CURSORINFO* info)
{
    PGM_SYMBOL* block = symbol != nullptr ? pgmsym_parent(task, symbol) : nullptr;
    if (block == nullptr)
        return;
    pgmsym_path(task, block, &info->objectPath);
    pgmsym_make_ref(task, block, symbol, &info->objectName);
}

void list_position(const PGM_CURSORNODE* node, PGM_CURSORINFO* info)
{
    // Outside a list, position and length both stay 0.
    if (node->listHead == nullptr)
        return;
    int32_t position = 1;
    for (const PGM_INFCELL* cell = node->listHead; cell != nullptr; cell = cell->next, ++info->length) {
        // During the walk the length is also the index of the cell in hand, so the object after
        // the predecessor has that index plus 2: a predecessor in the third cell (index 2) gives
        // position 4. A null predecessor matches no cell and leaves position 1.
        if (cell == node->predecessor)
            position = info->length + 2;
    }
    info->position = position;
}

// A procedure call holds its routine in word 0; a function call has its type there and the routine
// in word 1. A PGMINF_PRESMT must not be passed, since it has its arguments in word 0.
PGM_SYMBOL* called_routine(const PGM_INFNODE* call)
{
    return call->kind == PGMINF_PRCSMT ? call->word[0].sym : call->word[1].sym;
}

PGM_INFCELL* call_arguments(const PGM_INFNODE* call)
{
    switch (call->kind) {
    case PGMINF_PRCSMT: return call->word[1].list;
    case PGMINF_PRESMT: return call->word[0].list;
    default: return call->word[2].list;
    }
}

// The call the cursor stands on: a procedure call statement, or an expression place whose top is a function call.
const PGM_INFNODE* call_at_cursor(PGM_TASK* task)
{
    const PGM_CURSORNODE* node = pgm_cursor_current(task);
    const PGM_INFNODE* object = node != nullptr ? pgm_cursor_object(task, node) : nullptr;
    if (object == nullptr)
        return nullptr;
    if (object->kind == PGMINF_PRCSMT || object->kind == PGMINF_PRESMT)
        return object;
    // A function call counts only when the cursor's level is an expression place; the two
    // statement kinds count at any level.
    return is_expression_class(node->objectClass) && object->kind == PGMINF_FCALL ? object : nullptr;
}

bool is_routine(const PGM_SYMBOL* symbol)
{
    return symbol != nullptr &&
           (symbol->kind == PGM_SYM_PROC || symbol->kind == PGM_SYM_FUNC || symbol->kind == PGM_SYM_TRAP);
}

// The elements of an expression in pre-order, without recursion: a tree may be as deep as the parser builds.
std::vector<const PGM_INFNODE*> expression_elements(const PGM_INFNODE* root)
{
    std::vector<const PGM_INFNODE*> elements;
    // The vector serves as a stack: each node popped is listed before its children are pushed,
    // which gives the pre-order.
    std::vector<const PGM_INFNODE*> pending {root};
    while (!pending.empty()) {
        const PGM_INFNODE* node = pending.back();
        pending.pop_back();
        if (node == nullptr)
            continue;
        elements.push_back(node);
        std::vector<const PGM_INFNODE*> children;
        const PGM_INFWORD* w = node->word;
        // Depends on the numbering of node kinds: those up to PGMINF_NE are taken as binary
        // operators with operands in words 1 and 2.
        if (node->kind <= PGMINF_NE) {
            children = {w[1].node, w[2].node};
        } else if (node->kind == PGMINF_IDX || node->kind == PGMINF_COMP || node->kind == PGMINF_SUBEXP ||
                   node->kind == PGMINF_PLUS || node->kind == PGMINF_NEG || node->kind == PGMINF_NOT) {
            children.push_back(w[1].node);
        }
        // An index node takes part in both steps: the indexed expression from word 1 comes first,
        // then the indices from its list.
        if (node->kind == PGMINF_IDX || node->kind == PGMINF_AGG || node->kind == PGMINF_FCALL) {
            for (const PGM_INFCELL* cell = w[2].list; cell != nullptr; cell = cell->next) {
                const PGM_INFNODE* item = cell->item;
                const bool argument = item != nullptr && (item->kind == PGMINF_REQARG || item->kind == PGMINF_OPTARG);
                // An argument node is replaced by its value, so it is not counted as an element
                // itself. A null value is dropped when it is popped.
                children.push_back(argument ? item->word[1].node : item);
            }
        }
        // Pushed in reverse so that the leftmost child is popped first: a sum of a and the product
        // b * c is listed as +, a, *, b, c.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return elements;
}

// A component has its symbol in word 2 because word 1 holds the expression it is taken from. Other
// kinds give an empty string rather than null, so the result can be copied without a test.
const char* element_name(const PGM_INFNODE* node)
{
    const PGM_SYMBOL* named = nullptr;
    if (node->kind == PGMINF_NAM || node->kind == PGMINF_FCALL)
        named = node->word[1].sym;
    else if (node->kind == PGMINF_COMP)
        named = node->word[2].sym;
    return named != nullptr ? named->name : "";
}

} // namespace

int pgm_cursor_info(PGM_TASK* task, char* buffer, int32_t capacity, PGM_CURSORINFO* info)
{
    *info = PGM_CURSORINFO {};
    info->textTag = PGM_INFOTEXT_NONE;
    // Dropped before any return, so that after a call on a cleared cursor or another kind of place
    // pgm_exp_element returns PGM_TELL_NOEXPPART instead of using an earlier selection.
    task->editBlock->expression = nullptr;
    const PGM_CURSORNODE* node = pgm_cursor_current(task);
    if (node == nullptr)
        return 0;
    PGM_INFNODE* object = pgm_cursor_object(task, node);
    info->objectClass = node->objectClass;
    info->placeholder = node->placeholder;
    const PGM_PARTTABLE table = pgm_obj_part_table(task, node->objectClass);
    // The limit keeps the loop inside held, where entry i stands for part i of the class's table.
    info->partCount = std::min(table.count, PGM_CURSORINFO_PARTS);
    for (int i = 0; i < info->partCount; ++i)
        info->held[i] = object != nullptr && pgm_obj_has_part(task, object, table.parts[i].code) ? 1 : 0;
    // The status is kept until the end, so the remaining fields are filled even when a comment was
    // cut.
    const int status = object_text(task, node, object, buffer, capacity, info);
    if (is_expression_class(node->objectClass) && object != nullptr) {
        info->expressionKind = top_kind(task, object);
        // This is a bare pointer into the program tree, not a copy, so it is of use only while
        // that node exists.
        task->editBlock->expression = object;
    }
    describe_type(task, place_type(node, object), info);
    describe_symbol(task, object_symbol(object), info);
    info->parentClass = node->parent != nullptr ? node->parent->objectClass : 0;
    info->part = node->part;
    list_position(node, info);
    return status;
}

int pgm_cursor_callinfo(PGM_TASK* task, PGM_CURSORCALLINFO* info)
{
    *info = PGM_CURSORCALLINFO {};
    const PGM_INFNODE* call = call_at_cursor(task);
    if (call == nullptr)
        return PGM_TELL_NOTRTNCAL;
    PGM_SYMBOL* routine = call->kind == PGMINF_PRESMT ? nullptr : called_routine(call);
    // A PGMINF_PRESMT passes without a routine and leaves both names empty; the other calls must
    // be linked to a procedure, function or trap.
    if (call->kind != PGMINF_PRESMT && !is_routine(routine))
        return PGM_TELL_ARGNOTLNK;
    for (const PGM_INFCELL* cell = call_arguments(call); cell != nullptr && info->count < PGM_CALLINFO_ARGS;
         cell = cell->next) {
        const PGM_INFNODE* argument = cell->item;
        // List items that are not arguments are skipped and not counted, so count may be less than
        // the length of the list.
        if (argument == nullptr || (argument->kind != PGMINF_REQARG && argument->kind != PGMINF_OPTARG))
            continue;
        const PGM_SYMBOL* parameter = argument->word[0].sym;
        // One argument without a numbered parameter ends the call with this status; the entries
        // gathered before it stay in info.
        if (parameter == nullptr || (parameter->kind != PGM_SYM_REQPAR && parameter->kind != PGM_SYM_OPTPAR) ||
            parameter->param.parnum < 0)
            return PGM_TELL_ARGNOTLNK;
        info->args[info->count++] = PGM_CALLINFO_ARG {parameter->param.parnum, parameter->param.altnum};
    }
    if (routine != nullptr) {
        copy_cut(info->routine.name, sizeof info->routine.name, routine->name);
        PGM_SYMBOL* module = pgmsym_parent(task, routine);
        // The module name is filled only when the routine lies directly in a module.
        if (module != nullptr && module->kind == PGM_SYM_MODULE)
            copy_cut(info->module.name, sizeof info->module.name, module->name);
    }
    return 0;
}

int pgm_exp_element(PGM_TASK* task, int32_t n, PGM_EXPELEMENT* out)
{
    *out = PGM_EXPELEMENT {};
    const PGM_INFNODE* expression = task->editBlock->expression;
    if (expression == nullptr)
        return PGM_TELL_NOEXPPART;
    // The list is built anew on each call, so n refers to the tree as it is now.
    const std::vector<const PGM_INFNODE*> elements = expression_elements(expression);
    // With the five elements of a + b * c, n may be 1 to 5; 0 and 6 give PGM_TELL_ILLINDEX and
    // leave the result empty.
    if (n < 1 || n > static_cast<int32_t>(elements.size()))
        return PGM_TELL_ILLINDEX;
    const PGM_INFNODE* element = elements[static_cast<size_t>(n - 1)];
    out->object = element;
    out->nodeKind = element->kind;
    // Anything but a literal or a plain name counts as an operator, so calls, indexing and
    // aggregates do too.
    out->kind = element->kind == PGMINF_LIT || element->kind == PGMINF_NAM ? PGM_EXPELEM_OPERAND
                                                                            : PGM_EXPELEM_OPERATOR;
    const PGM_SYMBOL* type = element->word[0].sym;
    if (type != nullptr)
        copy_cut(out->type.name, sizeof out->type.name, type->name);
    copy_cut(out->name.name, sizeof out->name.name, element_name(element));
    return 0;
}

} // namespace vq7
