/*
 * Builds the internal form of a program, one grammar rule at a time. For each reduction the parser
 * calls pgmcpl_reduce, which offers the rule to one group of actions after another; the action
 * reads the values of the rule's symbols and makes a node, a list or a symbol for the rule above.
 * The start rules leave the finished modules or fragment in the actions object for the driver. The
 * current scope, routine, call stack and waiting aggregates are shared state: head rules open them
 * and the rule that ends the construct closes them. pgmcpl_actions_init must run before each pass.
 */
#include "SyntaxChecker/pgmcplact.h"

#include "SyntaxChecker/frontend/pgmcplrules.h"
#include "SyntaxChecker/frontend/pgmcpltab.h"
#include "SyntaxChecker/pgmfail.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmsym.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/pgmtypchk.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace vq7 {

namespace {

// Placeholder codes of the internal form.
constexpr intptr_t PHR_DDN = 1;
constexpr intptr_t PHR_RDN = 2;
constexpr intptr_t PHR_PAR = 3;
constexpr intptr_t PHR_ALT = 4;
constexpr intptr_t PHR_SMT = 5;
constexpr intptr_t PHR_SSMT = 6;
constexpr intptr_t PHR_EIT = 7;
constexpr intptr_t PHR_CSE = 8;
constexpr intptr_t PHR_ARG = 9;
constexpr intptr_t PHR_CEXP = 10;
constexpr intptr_t PHR_EXP = 11;
constexpr intptr_t PHR_LEXP = 12;
constexpr intptr_t PHR_VRF = 13;
constexpr intptr_t PHR_DIM = 18;
constexpr intptr_t PHR_RCP = 19;
constexpr intptr_t PHR_TDN = 20;

// What the code functions of rule kinds answer for a rule of another kind: no phrase, operator or language has it.
constexpr intptr_t NO_PHRASE = 0;
constexpr intptr_t NO_OPERATOR = -1;
constexpr intptr_t NO_LANGUAGE = 0;

// Parameter access modes.
constexpr int32_t ACCESS_PLAIN = 1;
constexpr int32_t ACCESS_VAR = 2;
constexpr int32_t ACCESS_PERS = 4;
constexpr int32_t ACCESS_INOUT = 8;

constexpr int32_t NO_TXID = -1;
constexpr int32_t NO_AGGREGATE = -1;

// Generated names are at most "<lop2147483647>".
constexpr int GENERATED_NAME_SIZE = 24;
// "No action for rule -2147483648".
constexpr int MISSING_ACTION_TEXT_SIZE = 32;

// Words of the nodes that the actions fill after building them.
constexpr int WORD_FOR_STATEMENTS = 5;
constexpr int WORD_ITE_ELSE = PGMINF_ITE_ELSE;
constexpr int WORD_TST_DEFAULT = PGMINF_TST_DEFAULT;

// One reduction as the actions see it. The rule's symbols count from 1 and lie above height on the
// parser's stack: with height 7, value(1) is entry 8 and value(3) entry 10. A symbol that is a
// plain token is read with token(k), a reduced one with value(k).
struct Reduction {
    PGMCPL_ACTIONS* actions;
    PGM_TASK* task;
    int height;
    PGM_TOKEN* tokens;

    // Gives a reference into the stack entry itself, so an action that sets a field to null here
    // really takes that pointer out of the entry.
    PGMCPL_VALUE& value(int k) { return *actions->values[static_cast<size_t>(height + k)]; }
    PGM_TOKEN& token(int k) { return tokens[height + k]; }
};

PGM_INFWORD word_node(PGM_INFNODE* node)
{
    PGM_INFWORD w{};
    w.node = node;
    return w;
}

PGM_INFWORD word_list(PGM_INFCELL* list)
{
    PGM_INFWORD w{};
    w.list = list;
    return w;
}

PGM_INFWORD word_sym(PGM_SYMBOL* symbol)
{
    PGM_INFWORD w{};
    w.sym = symbol;
    return w;
}

PGM_INFWORD word_int(intptr_t number)
{
    PGM_INFWORD w{};
    w.integer = number;
    return w;
}

PGMCPL_VALUE empty_value()
{
    // Zeroing alone would not do: 0 would read as a real number for txid and aggregate, so both
    // get their -1.
    PGMCPL_VALUE v{};
    v.txid = NO_TXID;
    v.aggregate = NO_AGGREGATE;
    return v;
}

PGMCPL_VALUE node_value(PGM_INFNODE* node)
{
    PGMCPL_VALUE v = empty_value();
    v.node = node;
    return v;
}

// A node of the kind with its words in order; symbols stored in it take a counted reference.
PGM_INFNODE* build(PGM_TASK* task, int32_t kind, std::initializer_list<PGM_INFWORD> words)
{
    PGM_INFNODE* node = pgminf_new(task, kind);
    if (node == nullptr)
        return nullptr;
    int index = 0;
    // Words go in as they are. A symbol passed through word_sym brings the reference its caller
    // holds, so when null comes back the caller has to release it, as function_call and component
    // do.
    for (const PGM_INFWORD& w : words)
        node->word[index++] = w;
    return node;
}

PGM_INFNODE* build_with_symbol(PGM_TASK* task, int32_t kind, PGM_SYMBOL* symbol,
                               std::initializer_list<PGM_INFWORD> rest)
{
    PGM_INFNODE* node = pgminf_new(task, kind);
    if (node == nullptr)
        return nullptr;
    node->word[0].sym = symbol;
    // The node takes a reference of its own here, in contrast to build. A caller that already
    // holds a counted one passes it to adopt afterwards; a freshly declared symbol needs nothing
    // more.
    pgmsym_ref(task, symbol);
    int index = 1;
    for (const PGM_INFWORD& w : rest)
        node->word[index++] = w;
    return node;
}

PGM_INFNODE* placeholder(PGM_TASK* task, intptr_t code)
{
    return build(task, PGMINF_PHR, {word_int(code)});
}

// Takes over the item: if no cell can be had, the item is freed. A null item, left by a build that
// ran out of memory, is passed over, so the cells made here have an item.
void append(PGM_TASK* task, PGMCPL_LIST* list, PGM_INFNODE* item)
{
    if (item == nullptr)
        return;
    PGM_INFCELL* cell = pgminf_cell(task, item);
    if (cell == nullptr) {
        pgminf_free(task, &item);
        return;
    }
    if (list->tail != nullptr)
        list->tail->next = cell;
    else
        list->head = cell;
    list->tail = cell;
}

void prepend(PGM_TASK* task, PGMCPL_LIST* list, PGM_INFNODE* item)
{
    if (item == nullptr)
        return;
    // The new cell points at the old head, which may be null for an empty list.
    PGM_INFCELL* cell = pgminf_pair(task, list->head, item);
    if (cell == nullptr) {
        pgminf_free(task, &item);
        return;
    }
    list->head = cell;
    // In an empty list the new cell is the end as well. Without this the next append would find no
    // tail, overwrite head and lose the cell.
    if (list->tail == nullptr)
        list->tail = cell;
}

// The comments at the end of one list go to the front of the next one.
void move_trailing_comments(PGMCPL_LIST* from, PGMCPL_LIST* to)
{
    // For the list D1 C1 D2 C2 C3, with C for comments, this ends at D2, so C2 and C3 move while
    // C1 stays between the declarations.
    PGM_INFCELL* lastOther = nullptr;
    for (PGM_INFCELL* cell = from->head; cell != nullptr; cell = cell->next) {
        // A cell without an item counts as something other than a comment and stops the move.
        if (cell->item == nullptr || cell->item->kind != PGMINF_COM)
            lastOther = cell;
    }
    // With nothing but comments in it the whole list moves.
    PGM_INFCELL* comments = lastOther != nullptr ? lastOther->next : from->head;
    if (comments == nullptr)
        return;
    // Taken before the tail is changed below; it is the last of the moved comments, to which the
    // target list gets linked.
    PGM_INFCELL* last = from->tail;
    if (lastOther != nullptr) {
        lastOther->next = nullptr;
        from->tail = lastOther;
    } else {
        // Every cell went over, so both ends have to be cleared or the same cells would hang in
        // two lists.
        from->head = from->tail = nullptr;
    }
    last->next = to->head;
    to->head = comments;
    // An empty target had no tail yet; the last moved comment becomes it.
    if (to->tail == nullptr)
        to->tail = last;
}

// An identifier's text, cut to what a value holds: formatting it cost more than all the rest of a reduction.
void keep_name(PGMCPL_VALUE* value, const std::string& text)
{
    // At most one byte less than the array is taken, which leaves room for the closing zero; a
    // longer identifier loses its end.
    const size_t length = strnlen(text.c_str(), sizeof value->name - 1);
    std::memcpy(value->name, text.c_str(), length);
    value->name[length] = '\0';
}

// The name a declaration gets: the identifier, or a generated name for a place holder.
void declared_name(PGM_TASK* task, const PGMCPL_VALUE& name, int32_t kind, char* text)
{
    // The caller's buffer must have GENERATED_NAME_SIZE bytes. With 24 bytes, an identifier keeps
    // 23 characters at most.
    if (name.placeholder)
        pgmsym_gen_name(task, kind, text);
    else
        snprintf(text, GENERATED_NAME_SIZE, "%s", name.name);
}

// A symbol declared in the current scope. Only a module's globals may be exported to the scope around it (when
// the module is declared in its task); what a record, routine or FOR block declares stays in its own table.
PGM_SYMBOL* declare(PGMCPL_ACTIONS* actions, int32_t kind, const PGMCPL_VALUE& name, int local)
{
    PGM_TASK* task = actions->task;
    char text[GENERATED_NAME_SIZE];
    declared_name(task, name, kind, text);
    PGM_SYMBOL* symbol = pgmsym_new(task, kind, text);
    if (symbol == nullptr)
        return nullptr;
    symbol->local = local;
    // In a module, a global VAR passes 0 and a LOCAL one 1. A VAR inside a routine has local 0
    // too, but the scope is the routine, so it passes 1.
    const int stayInScope = actions->scope->kind == PGM_SYM_MODULE ? local : 1;
    // A symbol that could not be entered belongs to no table, so it is deleted here. Callers get
    // null, must release the type they were about to store in it, and build no node.
    if (pgmsym_enter(task, actions->scope, symbol, stayInScope) != OK) {
        pgmsym_delete(task, &symbol);
        return nullptr;
    }
    symbol->textid.index = static_cast<int16_t>(name.placeholder ? NO_TXID : name.txid);
    return symbol;
}

// Gives the block a table of its own and makes it the current scope, so that the declarations that
// follow land in it. After a failed declaration the block is null and the scope stays as it is.
PGM_SYMBOL* open_block(PGMCPL_ACTIONS* actions, PGM_SYMBOL* block)
{
    if (block == nullptr)
        return nullptr;
    block->scope = pgmsym_table_new(actions->task, 0);
    actions->scope = block;
    return block;
}

// The counterpart of open_block: the scope goes back to the block's parent. For a null block
// nothing was opened, so nothing may be closed.
void close_block(PGMCPL_ACTIONS* actions, PGM_SYMBOL* block)
{
    if (block != nullptr && block->parent != nullptr)
        actions->scope = block->parent;
}

// A counted reference to the symbol that a name denotes when it is of the kinds wanted, else to a reference symbol
// that carries only the name.
PGM_SYMBOL* resolve(PGMCPL_ACTIONS* actions, const char* name, int32_t firstKind, int32_t lastKind)
{
    PGM_TASK* task = actions->task;
    // The wanted kinds are a range, so callers depend on the order of the PGM_SYM codes: data
    // names, for example, ask for everything from PGM_SYM_CONST to PGM_SYM_OPTPAR.
    if (actions->resolve) {
        int fallback = 0;
        PGM_SYMBOL* found = pgmsym_lookup_chain(task, actions->scope, name, &fallback);
        // A name of the wrong kind is treated like an unknown one: a variable used where a type is
        // wanted yields a reference symbol, and no message comes from here.
        if (found != nullptr && found->kind >= firstKind && found->kind <= lastKind) {
            pgmsym_ref(task, found);
            return found;
        }
    }
    return pgmsym_reference(task, task->systemScope, name);
}

PGM_SYMBOL* reference_placeholder(PGMCPL_ACTIONS* actions)
{
    char text[GENERATED_NAME_SIZE];
    pgmsym_gen_name(actions->task, PGM_SYM_REFERENCE, text);
    return pgmsym_reference(actions->task, actions->task->systemScope, text);
}

// A node that stores a counted reference it was handed: the node's own reference replaces it.
PGM_INFNODE* adopt(PGM_TASK* task, PGM_INFNODE* node, PGM_SYMBOL* symbol)
{
    // The caller's reference goes even when the node could not be built, so callers need no
    // failure path of their own.
    pgmsym_release(task, &symbol);
    return node;
}

// Pushed when the name or target of a call is reduced, before its arguments, so that named
// arguments can be looked up in the routine. Null stands for a call whose routine is not known.
void push_call(PGMCPL_ACTIONS* actions, PGM_SYMBOL* routine)
{
    if (actions->callDepth < PGMCPL_CALL_DEPTH)
        actions->calls[static_cast<size_t>(actions->callDepth)] = routine;
    // The depth goes on counting past the array. Deeper calls are not stored, but their pops still
    // match, and the outer calls come back right.
    ++actions->callDepth;
}

void pop_call(PGMCPL_ACTIONS* actions)
{
    if (actions->callDepth > 0)
        --actions->callDepth;
}

// The innermost open call. At depth PGMCPL_CALL_DEPTH + 1 the top index is PGMCPL_CALL_DEPTH, one
// past the array, and the answer is null as for an unknown routine.
PGM_SYMBOL* current_call(PGMCPL_ACTIONS* actions)
{
    const int top = actions->callDepth - 1;
    return top >= 0 && top < PGMCPL_CALL_DEPTH ? actions->calls[static_cast<size_t>(top)] : nullptr;
}

// Notes that the place holder in a slot waits for an aggregate that a later AGGDEF entry gives.
// The slot is the address of a word inside a node, so that node has to stay in place for as long
// as the entry waits.
void register_aggregate(PGMCPL_ACTIONS* actions, int32_t number, PGM_INFNODE** slot, PGM_INFNODE* owner,
                        int argument)
{
    // Ordinary values carry NO_AGGREGATE and are not noted. An empty slot means that the place
    // holder itself could not be built.
    if (number != NO_AGGREGATE && slot != nullptr && *slot != nullptr)
        actions->aggregates.push_back({number, slot, owner, actions->scope, argument});
}

// The checks that run silently while parsing: their findings stay in the nodes.
void check_declaration(PGMCPL_ACTIONS* actions, PGM_SYMBOL* scope, PGM_INFNODE* declaration)
{
    if (actions->resolve && declaration != nullptr)
        pgmtyp_decl_compile(actions->task, scope, declaration);
}

void check_call(PGMCPL_ACTIONS* actions, PGM_SYMBOL* scope, PGM_INFNODE* call)
{
    // A late-bound call is a PGMINF_PRESMT node and has no procedure symbol to check its arguments
    // against, so it is passed over.
    if (actions->resolve && call != nullptr && call->kind == PGMINF_PRCSMT)
        pgmtyp_stmt_compile(actions->task, scope, call);
}

// Repeats the check of a use once its value is known. It runs in the scope noted with the use,
// because the routine around it has been closed by the time the aggregate section is read.
void check_again(PGMCPL_ACTIONS* actions, const PGMCPL_AGGREF& use)
{
    // Assignments and RETURN values register without an owner: their value is filled in, and
    // nothing is checked again.
    if (use.owner == nullptr)
        return;
    if (use.owner->kind == PGMINF_PRCSMT)
        check_call(actions, use.scope, use.owner);
    else
        check_declaration(actions, use.scope, use.owner);
}

// An AGGDEF entry: its value replaces the place holder of the first waiting use of its number, whose declaration or
// procedure call is checked again.
void define_aggregate(PGMCPL_ACTIONS* actions, int32_t number, PGM_INFNODE* value)
{
    PGM_TASK* task = actions->task;
    for (auto it = actions->aggregates.begin(); it != actions->aggregates.end();) {
        // A use with another number keeps waiting for its own entry.
        if (it->number != number) {
            ++it;
            continue;
        }
        if (value != nullptr) {
            // The place holder has to be freed before its slot is overwritten, since the slot is
            // the pointer to it.
            pgminf_free(task, it->slot);
            *it->slot = value;
            // The value now belongs to that node. A further use of the same number finds null
            // here, keeps its place holder and is just taken off the list.
            value = nullptr;
            // Must come before the erase below, which ends the entry that it points to.
            check_again(actions, *it);
        }
        it = actions->aggregates.erase(it);
    }
    // Frees a value that no waiting use has taken.
    pgminf_free(task, &value);
}

// The arguments of a call registered their aggregate references before the call existed.
void own_call_arguments(PGMCPL_ACTIONS* actions, PGM_INFNODE* call)
{
    for (PGMCPL_AGGREF& use : actions->aggregates) {
        // Entries marked as arguments that still have no owner are those of the call just built:
        // earlier calls have claimed theirs, and arguments of functions are never registered.
        if (use.argument && use.owner == nullptr)
            use.owner = call;
    }
}

// Folds "left op1 right1 op2 right2 ..." to the left: the tail holds operator nodes with empty left operands.
PGM_INFNODE* fold_left(PGM_TASK* task, PGM_INFNODE* left, PGMCPL_LIST* tail)
{
    for (PGM_INFCELL* cell = tail->head; cell != nullptr;) {
        // Taken without a null check, which append allows by leaving null items out of the tail.
        PGM_INFNODE* op = cell->item;
        // Word 1 is the left operand. For a - b + c the tail holds -(,b) and +(,c): the minus
        // takes a, then the plus takes that minus, which gives (a - b) + c.
        op->word[1].node = left;
        left = op;
        PGM_INFCELL* next = cell->next;
        // The operator lives on in the tree, so it is taken out of the cell before the cell is
        // freed.
        cell->item = nullptr;
        pgminf_free_cell(task, &cell);
        cell = next;
    }
    // The cells are gone; the list in the parser's stack entry must not point at them any longer.
    tail->head = tail->tail = nullptr;
    return left;
}

PGM_INFNODE* binary(PGM_TASK* task, intptr_t op, PGM_INFNODE* left, PGM_INFNODE* right)
{
    return pgminf_binary(task, static_cast<int32_t>(op), left, right);
}

PGM_INFNODE* literal_num(PGM_TASK* task, float number)
{
    PGM_INFWORD value{};
    value.num = number;
    return pgminf_literal(task, pgmtyp_predefined(task, PGM_SYMIKTTYP_NUM), value);
}

PGM_INFNODE* literal_bool(PGM_TASK* task, intptr_t truth)
{
    return pgminf_literal(task, pgmtyp_predefined(task, PGM_SYMIKTTYP_BOOL), word_int(truth));
}

PGM_INFNODE* literal_string(PGM_TASK* task, const PGM_STRVAL& text)
{
    PGM_SYMBOL* type = pgmtyp_predefined(task, PGM_SYMIKTTYP_STRING);
    uint32_t size = 0;
    // The block must have the size of the type's value, as that is what a literal of the type
    // owns. It may be larger than the text structure but never smaller.
    if (!pgminf_value_block(task, type, &size) || size < sizeof text)
        return nullptr;
    void* block = pgm_heap_alloc(task, size);
    if (block == nullptr)
        return nullptr;
    // The type's block can be longer than the copied text, and the rest has to hold defined bytes.
    memset(block, 0, size);
    memcpy(block, &text, sizeof text);
    PGM_INFWORD value{};
    value.block = block;
    PGM_INFNODE* node = pgminf_literal(task, type, value);
    // The node owns the block once it exists; without a node it has to go back here.
    if (node == nullptr)
        pgm_heap_free(task, block, size);
    return node;
}

PGM_INFNODE* comment(PGM_TASK* task, const std::string& text)
{
    // The size includes the closing zero, and the release below has to state the same number of
    // bytes.
    auto* copy = static_cast<char*>(pgm_heap_alloc(task, static_cast<uint32_t>(text.size() + 1)));
    if (copy == nullptr)
        return nullptr;
    memcpy(copy, text.c_str(), text.size() + 1);
    PGM_INFWORD w{};
    w.block = copy;
    PGM_INFNODE* node = build(task, PGMINF_COM, {w});
    if (node == nullptr)
        pgm_heap_free(task, copy, static_cast<uint32_t>(text.size() + 1));
    return node;
}

// A CONST, VAR or PERS declaration: [LOCAL] keyword, type, body (name, dimensions, value).
PGM_INFNODE* data_declaration(Reduction* r, int32_t symbolKind, int32_t nodeKind, int local)
{
    PGM_TASK* task = r->task;
    // LOCAL adds a symbol in front and shifts all the others: type and body stand at 2 and 3
    // without it, at 3 and 4 with it.
    const int typeAt = 2 + local;
    PGMCPL_VALUE& type = r->value(typeAt);
    PGMCPL_VALUE& body = r->value(typeAt + 1);
    PGM_SYMBOL* symbol = declare(r->actions, symbolKind, body, local);
    if (symbol == nullptr) {
        pgmsym_release(task, &type.sym);
        return nullptr;
    }
    // The counted reference moves from the stack entry to the symbol; the entry is cleared so that
    // it has one holder.
    symbol->type = type.sym;
    type.sym = nullptr;
    // The words are symbol, local flag, dimensions and value. Words 2 and 3 are what
    // drop_data_values frees and word 3 is the slot for an aggregate, so their order is fixed.
    PGM_INFNODE* node =
        build_with_symbol(task, nodeKind, symbol,
                          {word_int(local), word_list(body.list[0].head), word_node(body.node)});
    if (node == nullptr)
        return nullptr;
    symbol->node = node;
    // Does nothing for a plain value. For an aggregate reference the declaration is entered as
    // owner, so that define_aggregate can check it again.
    register_aggregate(r->actions, body.aggregate, &node->word[3].node, node, 0);
    // With an aggregate still to come, this first check sees the place holder; the one that counts
    // follows when the aggregate is defined.
    check_declaration(r->actions, r->actions->scope, node);
    return node;
}

// Name, dimensions and value of a declaration body.
PGMCPL_VALUE declaration_body(Reduction* r, int dimensionsAt, int valueAt)
{
    // Starts from the name's value, which keeps the identifier, the place holder mark and txid,
    // and adds the rest. A position of 0 means that the part is absent: (0, 3) is a value without
    // dimensions, (3, 6) has both, (3, 0) has dimensions alone.
    PGMCPL_VALUE body = r->value(1);
    body.list[0] = dimensionsAt > 0 ? r->value(dimensionsAt).list[0] : PGMCPL_LIST{};
    body.node = valueAt > 0 ? r->value(valueAt).node : nullptr;
    body.aggregate = valueAt > 0 ? r->value(valueAt).aggregate : NO_AGGREGATE;
    return body;
}

PGMCPL_VALUE with_txid(Reduction* r)
{
    PGMCPL_VALUE name = r->value(1);
    // The number is a bare token after the name, with no reduction of its own, so it is read from
    // the token and not from a value.
    name.txid = static_cast<int32_t>(r->token(2).value);
    return name;
}

PGM_INFNODE* parameter(Reduction* r, int32_t kind, int32_t access, int declarationAt)
{
    PGM_TASK* task = r->task;
    PGMCPL_VALUE& declaration = r->value(declarationAt);
    PGM_SYMBOL* symbol = declare(r->actions, kind, declaration, 0);
    if (symbol == nullptr) {
        pgmsym_release(task, &declaration.sym);
        return nullptr;
    }
    // As in data_declaration, the type reference moves to the symbol and is cleared in the entry.
    symbol->type = declaration.sym;
    declaration.sym = nullptr;
    symbol->param.mode = access;
    // The kind of node follows the kind of symbol. Word 1 is the count of open dimensions for an
    // array parameter, and null for any other.
    PGM_INFNODE* node = build_with_symbol(task, kind == PGM_SYM_REQPAR ? PGMINF_REQPAR : PGMINF_OPTPAR, symbol,
                                          {word_node(declaration.node)});
    if (node != nullptr)
        symbol->node = node;
    return node;
}

PGMCPL_VALUE routine_head(Reduction* r, int32_t kind, int nameAt, int typeAt, int local)
{
    PGMCPL_VALUE head = empty_value();
    // The name is declared in the scope around the routine before the routine's own scope opens,
    // so the body can already resolve a call to itself.
    PGM_SYMBOL* routine = declare(r->actions, kind, r->value(nameAt), local);
    if (typeAt > 0) {
        // A reference to the pointer in the stack entry, so that setting it to null further down
        // clears the entry and not a copy. Procedures and traps pass typeAt 0 and never get here.
        PGM_SYMBOL*& type = r->value(typeAt).sym;
        if (routine != nullptr)
            routine->type = type;
        else
            pgmsym_release(r->task, &type);
        type = nullptr;
    }
    // From here on parameters, data and loops are declared inside the routine, until
    // routine_declaration closes it.
    head.sym = open_block(r->actions, routine);
    head.number = local;
    // Remembered apart from the scope, because a FOR block changes the scope while labels still
    // belong to the routine.
    r->actions->routine = routine;
    return head;
}

PGM_INFNODE* routine_declaration(Reduction* r, int32_t kind)
{
    PGMCPL_VALUE& head = r->value(1);
    PGMCPL_VALUE& body = r->value(2);
    PGM_SYMBOL* routine = head.sym;
    // Scope and routine are reset before the null test, so that a routine that failed to be
    // declared does not leave its state to the next one.
    close_block(r->actions, routine);
    r->actions->routine = nullptr;
    if (routine == nullptr)
        return nullptr;
    // The number from routine_body is split up again: 3 gives both flags, 2 sets just the BACKWARD
    // flag, in the word before the last list. The order of the words has to agree with the
    // PGMINF_RTN positions that drop_routine_bodies uses.
    PGM_INFNODE* node =
        build_with_symbol(r->task, kind, routine,
                          {word_int(head.number), word_list(head.list[0].head), word_list(body.list[0].head),
                           word_list(body.list[1].head), word_int(body.number & 1), word_list(body.list[2].head),
                           word_int((body.number >> 1) & 1), word_list(body.list[3].head)});
    if (node != nullptr)
        routine->node = node;
    return node;
}

PGMCPL_VALUE routine_body(Reduction* r, int errorAt, int backwardAt)
{
    PGMCPL_VALUE body = empty_value();
    body.list[0] = r->value(1).list[0];
    body.list[1] = r->value(2).list[0];
    if (errorAt > 0)
        body.list[2] = r->value(errorAt).list[0];
    if (backwardAt > 0)
        body.list[3] = r->value(backwardAt).list[0];
    // The flags tell a handler that is there but empty from one that is missing, as both have a
    // null list. A body with BACKWARD alone gives 2.
    body.number = (errorAt > 0 ? 1 : 0) | (backwardAt > 0 ? 2 : 0);
    return body;
}

// A check reads no data value and no statement of a module again once the module is done; until then its AGGDEF
// section still puts aggregates into values and call arguments and checks them again. The declarations stay, with
// their symbols, for the modules that follow.
void drop_data_values(PGM_TASK* task, PGM_INFCELL* data)
{
    for (PGM_INFCELL* cell = data; cell != nullptr; cell = cell->next) {
        PGM_INFNODE* declaration = cell->item;
        // The list also carries comments and place holders, whose words mean something else and
        // must not be freed as dimensions and values.
        if (!pgminf_is_data_declaration(declaration))
            continue;
        // Dimensions and value go, while word 0, the symbol, and the node itself stay for later
        // lookups.
        pgminf_free_list(task, &declaration->word[2].list);
        pgminf_free(task, &declaration->word[3].node);
    }
}

void drop_routine_bodies(PGM_TASK* task, PGM_INFCELL* routines)
{
    for (PGM_INFCELL* cell = routines; cell != nullptr; cell = cell->next) {
        PGM_INFNODE* routine = cell->item;
        if (!pgminf_is_routine(routine))
            continue;
        // The routine's own data declarations stay as nodes too; just their values and dimensions
        // are dropped.
        drop_data_values(task, routine->word[PGMINF_RTN_DATA].list);
        for (int word : {PGMINF_RTN_STATEMENTS, PGMINF_RTN_ERROR, PGMINF_RTN_BACKWARD})
            pgminf_free_list(task, &routine->word[word].list);
    }
}

PGM_INFNODE* module_node(Reduction* r)
{
    PGM_TASK* task = r->task;
    PGM_SYMBOL* module = r->value(1).sym;
    PGMCPL_VALUE& declarations = r->value(2);
    // Back to the scope the pass began with, and not to the module's parent, which module_head set
    // to the task symbol.
    r->actions->scope = r->actions->passScope;
    // Waiting entries point into this module's nodes. They have to be forgotten before the code
    // below frees values and statements, or a later entry could write into freed memory.
    r->actions->aggregates.clear();
    if (module == nullptr)
        return nullptr;
    // Comments after the last type go to the data and then, with the data's own trailing comments,
    // to the routines. The order matters: in a module with types, a comment and routines but no
    // data, the comment passes through the data list and ends up before the first routine.
    move_trailing_comments(&declarations.list[0], &declarations.list[1]);
    move_trailing_comments(&declarations.list[1], &declarations.list[2]);
    PGM_INFNODE* node = build_with_symbol(task, PGMINF_MOD, module,
                                          {word_list(declarations.list[0].head), word_list(declarations.list[1].head),
                                           word_list(declarations.list[2].head)});
    if (r->actions->declarationsOnly) {
        // The node already holds the same list heads. Dropping works on the items within the cells
        // and leaves the chains as they are, so the node's lists remain valid.
        drop_data_values(task, declarations.list[1].head);
        drop_routine_bodies(task, declarations.list[2].head);
    }
    if (node != nullptr)
        module->node = node;
    return node;
}

// The module symbol stands outside every table while it is parsed, with no count of its own: its globals stay in
// its own table until the driver declares it in the task.
PGM_SYMBOL* module_head(Reduction* r)
{
    PGMCPL_ACTIONS* actions = r->actions;
    char text[GENERATED_NAME_SIZE];
    declared_name(r->task, r->value(2), PGM_SYM_MODULE, text);
    PGM_SYMBOL* module = pgmsym_new(r->task, PGM_SYM_MODULE, text);
    if (module == nullptr)
        return nullptr;
    module->refcount = 0;
    module->scope = pgmsym_table_new(r->task, PGM_SYMTAB_BUCKETS);
    // Set by hand because the module is not entered in a table here; it links the module to the
    // task for as long as it is parsed.
    module->parent = r->task->taskSymbol;
    actions->scope = module;
    // A use left over from an earlier module must not take an aggregate of this one.
    actions->aggregates.clear();
    return module;
}

void module_flags(Reduction* r)
{
    PGM_SYMBOL* module = r->value(1).sym;
    if (module == nullptr)
        return;
    // Bit k of the number becomes attribute k: SYSMODULE with NOSTEPIN is 1 | 4 = 5, which sets
    // attributes 0 and 2 and clears the others.
    for (int flag = 0; flag < PGMCPL_MODULE_FLAGS; ++flag)
        module->module.attribute[flag] = (r->value(3).number >> flag) & 1;
}

// The attribute flags a module attribute rule gives; 0 for any other rule.
intptr_t module_flag_bits(int rule)
{
    // The values are bits in the order of the module's attribute array. Each permitted combination
    // is a rule of its own, so a combination missing from the switch is one that this table does
    // not give flags for.
    constexpr intptr_t SYS = 1, NOVIEW = 2, NOSTEPIN = 4, VIEWONLY = 8, READONLY = 16;
    switch (rule) {
    case RULE_SYSMODULE: return SYS;
    case RULE_NOVIEW: return NOVIEW;
    case RULE_NOSTEPIN: return NOSTEPIN;
    case RULE_VIEWONLY: return VIEWONLY;
    case RULE_READONLY: return READONLY;
    case RULE_SYSMODULE_NOVIEW: return SYS | NOVIEW;
    case RULE_SYSMODULE_NOSTEPIN: return SYS | NOSTEPIN;
    case RULE_SYSMODULE_VIEWONLY: return SYS | VIEWONLY;
    case RULE_SYSMODULE_READONLY: return SYS | READONLY;
    case RULE_NOSTEPIN_VIEWONLY: return NOSTEPIN | VIEWONLY;
    case RULE_NOSTEPIN_READONLY: return NOSTEPIN | READONLY;
    case RULE_SYSMODULE_NOSTEPIN_VIEWONLY: return SYS | NOSTEPIN | VIEWONLY;
    case RULE_SYSMODULE_NOSTEPIN_READONLY: return SYS | NOSTEPIN | READONLY;
    default: return 0;
    }
}

// The language code of a header's language rule; NO_LANGUAGE for any other rule.
intptr_t language_code(int rule)
{
    // These codes are the language codes of the driver, so their order has to agree with
    // LANGUAGE_NAMES there: FRENCH is 4, the fourth name.
    switch (rule) {
    case RULE_ENGLISH: return 1;
    case RULE_SWEDISH: return 2;
    case RULE_GERMAN: return 3;
    case RULE_FRENCH: return 4;
    case RULE_SPANISH: return 5;
    case RULE_PORTUGESE: return 6;
    case RULE_ITALIAN: return 7;
    case RULE_DUTCH: return 8;
    case RULE_FINNISH: return 9;
    case RULE_JAPANESE: return 10;
    default: return NO_LANGUAGE;
    }
}

// The operator code of an operator rule; NO_OPERATOR for any other rule.
intptr_t operator_code(int rule)
{
    switch (rule) {
    case RULE_OR: return PGMINF_OR;
    case RULE_XOR: return PGMINF_XOR;
    case RULE_AND: return PGMINF_AND;
    case RULE_LESS: return PGMINF_LT;
    case RULE_LESS_EQUAL: return PGMINF_LE;
    case RULE_EQUAL: return PGMINF_EQ;
    case RULE_GREATER: return PGMINF_GT;
    case RULE_GREATER_EQUAL: return PGMINF_GE;
    case RULE_NOT_EQUAL: return PGMINF_NE;
    // The signs have codes apart from the two-operand forms: the minus of -a is PGMINF_NEG, that
    // of a - b is PGMINF_SUB.
    case RULE_SIGN_PLUS: return PGMINF_PLUS;
    case RULE_SIGN_MINUS: return PGMINF_NEG;
    case RULE_ADD: return PGMINF_ADD;
    case RULE_SUBTRACT: return PGMINF_SUB;
    case RULE_MULTIPLY: return PGMINF_MUL;
    case RULE_DIVIDE: return PGMINF_DIV;
    case RULE_INTEGER_DIVIDE: return PGMINF_INTDIV;
    case RULE_MODULO: return PGMINF_MODULO;
    default: return NO_OPERATOR;
    }
}

// The phrase code of a place-holder rule; NO_PHRASE for any other rule.
intptr_t placeholder_code(int rule)
{
    switch (rule) {
    case RULE_TYPE_DECLARATION_PLACEHOLDER: return PHR_TDN;
    case RULE_COMPONENT_PLACEHOLDER: return PHR_RCP;
    case RULE_DATA_DECLARATION_PLACEHOLDER: return PHR_DDN;
    case RULE_ROUTINE_DECLARATION_PLACEHOLDER: return PHR_RDN;
    case RULE_PARAMETER_PLACEHOLDER: return PHR_PAR;
    case RULE_ALTERNATIVE_PLACEHOLDER: return PHR_ALT;
    case RULE_DIMENSION_PLACEHOLDER: return PHR_DIM;
    case RULE_STATEMENT_PLACEHOLDER: return PHR_SMT;
    case RULE_COMPACT_IF_PLACEHOLDER: return PHR_SSMT;
    case RULE_ELSEIF_PLACEHOLDER: return PHR_EIT;
    case RULE_CASE_PLACEHOLDER: return PHR_CSE;
    case RULE_ARGUMENT_PLACEHOLDER: return PHR_ARG;
    case RULE_VARIABLE_PLACEHOLDER: return PHR_VRF;
    case RULE_EXPRESSION_PLACEHOLDER: return PHR_EXP;
    default: return NO_PHRASE;
    }
}

// A place holder whose phrase depends on where it stands: a constant expression or a persistent value.
void set_phrase(PGMCPL_VALUE* value, intptr_t code)
{
    // The place holder was made with the general code PHR_EXP; in the place of a constant
    // expression its 11 turns into 10. Any other node is a real value and stays as it is.
    if (value->node != nullptr && value->node->kind == PGMINF_PHR)
        value->node->word[0].integer = code;
}

PGMCPL_VALUE list_of(PGM_TASK* task, PGM_INFNODE* item)
{
    PGMCPL_VALUE v = empty_value();
    append(task, &v.list[0], item);
    return v;
}

// The list comes as a copy, but just head and tail are copied and the cells are shared. After this
// the list in the old stack entry is out of date, and the result has to be used in its place.
PGMCPL_VALUE appended(PGM_TASK* task, PGMCPL_VALUE list, PGM_INFNODE* item)
{
    append(task, &list.list[0], item);
    return list;
}

PGMCPL_VALUE prepended(PGM_TASK* task, PGM_INFNODE* item, PGMCPL_VALUE list)
{
    prepend(task, &list.list[0], item);
    return list;
}

// Opens the block of a FOR loop as soon as the loop variable is read, so that the limits and the
// body see it. The block has a generated name and a table of its own, so two loops of a routine
// can use the same variable name.
PGMCPL_VALUE for_head(Reduction* r)
{
    PGMCPL_ACTIONS* actions = r->actions;
    PGM_TASK* task = r->task;
    PGMCPL_VALUE head = empty_value();
    char blockName[GENERATED_NAME_SIZE];
    pgmsym_gen_blockname(task, actions->scope, PGM_SYM_FOR, blockName);
    PGM_SYMBOL* block = pgmsym_create(task, actions->scope, PGM_SYM_FOR, blockName, 1);
    head.sym = open_block(actions, block);
    // Without a block the scope is still the one around the loop, and the variable must not be
    // declared there.
    if (block == nullptr)
        return head;
    PGM_SYMBOL* variable = declare(actions, PGM_SYM_LOOPVAR, r->value(2), 1);
    if (variable != nullptr) {
        variable->type = pgmtyp_predefined(task, PGM_SYMIKTTYP_NUM);
        // The predefined type is shared, so the variable takes its own count on it.
        pgmsym_ref(task, variable->type);
        // Its type is known from the start, so its uses are typed like those of linked data.
        variable->linked = 1;
    }
    // Carried to for_statement, which stores it in the node beside the block.
    head.carry = variable;
    return head;
}

PGM_INFNODE* for_statement(Reduction* r)
{
    PGMCPL_VALUE& head = r->value(1);
    PGM_INFNODE* node = pgminf_new(r->task, PGMINF_FORSMT);
    if (node != nullptr) {
        node->word[0].sym = head.sym;
        pgmsym_ref(r->task, head.sym);
        node->word[1].sym = head.carry;
        pgmsym_ref(r->task, head.carry);
        // The three expressions stand at 3, 5 and 6 because a keyword lies between each of the
        // first two; an absent STEP leaves word 4 null. The statements get into the node when the
        // whole loop is reduced.
        node->word[2].node = r->value(3).node;
        node->word[3].node = r->value(5).node;
        node->word[4].node = r->value(6).node;
    }
    return node;
}

PGM_INFNODE* procedure_call(Reduction* r)
{
    PGM_TASK* task = r->task;
    PGMCPL_VALUE& target = r->value(1);
    PGM_INFCELL* arguments = r->value(2).list[0].head;
    // Popped before anything can fail: each of the three target rules has pushed exactly one
    // entry, and the pop has to match it.
    pop_call(r->actions);
    PGM_INFNODE* node = nullptr;
    // A target that is a node is an expression that gives the name at run time. A target by name
    // has come as a counted symbol instead.
    if (target.node != nullptr) {
        node = build(task, PGMINF_PRESMT, {word_list(arguments), word_node(target.node)});
    } else {
        node = adopt(task, build_with_symbol(task, PGMINF_PRCSMT, target.sym, {word_list(arguments), word_int(0)}),
                     target.sym);
    }
    // Has to come after the node is built, as the arguments were reduced first and could not know
    // their call.
    own_call_arguments(r->actions, node);
    // If an argument still waits for its aggregate, define_aggregate checks the call again.
    check_call(r->actions, r->actions->scope, node);
    return node;
}

PGM_INFNODE* function_call(Reduction* r)
{
    PGM_TASK* task = r->task;
    PGM_SYMBOL* function = r->value(1).sym;
    pop_call(r->actions);
    // The function's reference moves into word 1 of the node, without a second count, and is
    // released below when there is no node. Word 0 is left empty here.
    PGM_INFNODE* node =
        build(task, PGMINF_FCALL, {PGM_INFWORD{}, word_sym(function), word_list(r->value(3).list[0].head)});
    if (node == nullptr)
        pgmsym_release(task, &function);
    return node;
}

PGM_SYMBOL* argument_name(PGMCPL_ACTIONS* actions, const char* name)
{
    PGM_SYMBOL* routine = current_call(actions);
    // A named argument belongs to the routine that is called, so it is looked up there and not in
    // the current scope. In a nested call the innermost routine is asked.
    if (actions->resolve && routine != nullptr) {
        PGM_SYMBOL* parameter = pgmsym_lookup_param(actions->task, routine, name);
        if (parameter != nullptr && (parameter->kind == PGM_SYM_REQPAR || parameter->kind == PGM_SYM_OPTPAR)) {
            pgmsym_ref(actions->task, parameter);
            return parameter;
        }
    }
    // For an unknown routine, or a name that is no parameter of it, just the name is kept.
    return pgmsym_reference(actions->task, actions->task->systemScope, name);
}

PGMCPL_VALUE data_name(PGMCPL_ACTIONS* actions, const PGMCPL_VALUE& name)
{
    PGM_TASK* task = actions->task;
    PGM_SYMBOL* symbol = resolve(actions, name.name, PGM_SYM_CONST, PGM_SYM_OPTPAR);
    PGMCPL_VALUE v = node_value(adopt(task, pgminf_name(task, symbol), symbol));
    // The type goes along with the value, uncounted, so that an index or a component behind the
    // name can be resolved. A reference symbol has no type to give.
    if (symbol != nullptr && symbol->kind != PGM_SYM_REFERENCE)
        v.carry = symbol->type;
    return v;
}

PGMCPL_VALUE component(PGMCPL_ACTIONS* actions, PGMCPL_VALUE base, const PGMCPL_VALUE& name)
{
    PGM_TASK* task = actions->task;
    // The type may be an alias, so it is resolved before it is asked for its components. A base of
    // unknown type leaves record null.
    PGM_SYMBOL* record = base.carry != nullptr ? pgmtyp_resolve(task, base.carry) : nullptr;
    PGM_SYMBOL* member = nullptr;
    if (record != nullptr && record->kind == PGM_SYM_RECORD) {
        member = pgmsym_lookup(task, record, name.name);
        // Something other than a component under that name does not count as found.
        if (member != nullptr && member->kind != PGM_SYM_COMP)
            member = nullptr;
    }
    // Both branches leave one counted reference in member, which the node takes over, or which is
    // released when the node fails.
    if (member != nullptr)
        pgmsym_ref(task, member);
    else
        member = pgmsym_reference(task, task->systemScope, name.name);
    PGM_INFNODE* node = build(task, PGMINF_COMP, {PGM_INFWORD{}, word_node(base.node), word_sym(member)});
    if (node == nullptr)
        pgmsym_release(task, &member);
    PGMCPL_VALUE v = node_value(node);
    // The component's type is handed on, so that a chain such as a.b.c resolves step by step: b in
    // the record of a, then c in the record of b.
    v.carry = member != nullptr && member->kind == PGM_SYM_COMP ? member->type : nullptr;
    return v;
}

PGMCPL_VALUE label(Reduction* r)
{
    PGMCPL_ACTIONS* actions = r->actions;
    PGMCPL_VALUE v = empty_value();
    // A label inside a FOR block is declared in the routine and not in the block, since goto_label
    // looks there. Text compiled without a routine falls back to the current scope.
    PGM_SYMBOL* owner = actions->routine != nullptr ? actions->routine : actions->scope;
    PGM_SYMBOL* saved = actions->scope;
    actions->scope = owner;
    PGM_SYMBOL* symbol = declare(actions, PGM_SYM_LABEL, r->value(1), 1);
    // Just the label's declaration runs in the other scope; what follows in the loop must be
    // declared in the block again.
    actions->scope = saved;
    if (symbol != nullptr)
        v.node = build_with_symbol(r->task, PGMINF_LABSMT, symbol, {});
    return v;
}

PGM_SYMBOL* goto_label(PGMCPL_ACTIONS* actions, const PGMCPL_VALUE& name)
{
    if (name.placeholder)
        return reference_placeholder(actions);
    if (actions->resolve && actions->routine != nullptr) {
        // Finds the labels parsed so far. A jump to a label further down gets a reference symbol
        // with the name, as that label is not declared yet.
        PGM_SYMBOL* found = pgmsym_lookup(actions->task, actions->routine, name.name);
        if (found != nullptr && found->kind == PGM_SYM_LABEL) {
            pgmsym_ref(actions->task, found);
            return found;
        }
    }
    return pgmsym_reference(actions->task, actions->task->systemScope, name.name);
}

PGMCPL_VALUE symbol_value(PGM_SYMBOL* symbol)
{
    PGMCPL_VALUE v = empty_value();
    v.sym = symbol;
    return v;
}

PGMCPL_VALUE named_or_placeholder(PGMCPL_ACTIONS* actions, const PGMCPL_VALUE& name, int32_t firstKind,
                                  int32_t lastKind)
{
    return symbol_value(name.placeholder ? reference_placeholder(actions)
                                         : resolve(actions, name.name, firstKind, lastKind));
}

PGM_INFNODE* argument(PGM_TASK* task, int32_t kind, PGM_SYMBOL* parameter, PGM_INFNODE* expression, intptr_t flag)
{
    // The words are parameter, expression and flag. A positional argument has no parameter. The
    // flag is 1 for a required argument given by name and for a conditional optional one, and 0
    // otherwise.
    PGM_INFNODE* node = build(task, kind, {word_sym(parameter), word_node(expression), word_int(flag)});
    if (node == nullptr)
        pgmsym_release(task, &parameter);
    return node;
}

PGMCPL_VALUE procedure_argument(Reduction* r, PGM_INFNODE* node, int valueAt)
{
    PGMCPL_VALUE v = node_value(node);
    // The call does not exist yet, so the use is registered without an owner and marked as an
    // argument; own_call_arguments fills in the call.
    if (node != nullptr)
        register_aggregate(r->actions, r->value(valueAt).aggregate, &node->word[1].node, nullptr, 1);
    return v;
}

void store_fragment(PGMCPL_ACTIONS* actions, PGMCPL_VALUE& value)
{
    // A start rule for a single item fills the node, one for a list the list; the other is null.
    // The driver hands out both.
    actions->fragment = value.node;
    actions->fragmentList = value.list[0].head;
}

// Start, header and module rules.
bool reduce_structure(Reduction* r, int rule, PGMCPL_VALUE* out)
{
    PGMCPL_ACTIONS* actions = r->actions;
    PGM_TASK* task = r->task;
    switch (rule) {
    // Nothing is left to do: the header rule below has stored its results in the actions already.
    case RULE_START_MODULE_HEADER:
    case RULE_START_TASK_HEADER:
        return true;
    case RULE_START_MODULE:
        // Position 1 is the start token and 2 the header, so the module stands at 3. Fragments
        // have no header and stand at 2.
        actions->module = r->value(3).node;
        return true;
    case RULE_START_TASK:
        actions->modules = r->value(3).list[0].head;
        return true;
    case RULE_START_TYPE_DECLARATIONS: case RULE_START_DATA_DECLARATIONS: case RULE_START_ROUTINE_DECLARATIONS:
    case RULE_START_PARAMETER_LIST: case RULE_START_STATEMENT_LIST: case RULE_START_ELSEIF_PART_LIST:
    case RULE_START_CASE_PART_LIST: case RULE_START_PROCEDURE_ARGUMENTS: case RULE_START_RECORD_COMPONENTS:
    case RULE_START_ALTERNATIVE_LIST: case RULE_START_CONSTANT_EXPRESSION_LIST: case RULE_START_EXPRESSION_LIST:
    case RULE_START_EXPRESSION: case RULE_START_CONSTANT_VALUE: case RULE_START_DATA_REFERENCE:
    case RULE_START_OPEN_DIMENSIONS: case RULE_START_SIMPLE_STATEMENT:
        store_fragment(actions, r->value(2));
        return true;
    case RULE_NO_TASK_HEADER:
    case RULE_NO_MODULE_HEADER:
        return true;
    case RULE_TASK_HEADER:
    case RULE_MODULE_HEADER:
        // The task pass reads the same header again, but it was started with headerWanted 0 and
        // passes it over.
        if (actions->headerWanted) {
            actions->hasHeader = 1;
            actions->headerVersion = static_cast<int32_t>(r->value(2).number);
            actions->headerLanguage = static_cast<int32_t>(r->value(3).number);
        }
        return true;
    case RULE_VERSION_ENTRY:
        out->number = static_cast<intptr_t>(r->token(3).value);
        return true;
    case RULE_LANGUAGE_ENTRY:
        out->number = r->value(3).number;
        return true;
    case RULE_MODULE_LIST_FIRST:
        *out = list_of(task, r->value(1).node);
        return true;
    case RULE_MODULE_LIST_NEXT:
        *out = appended(task, r->value(1), r->value(2).node);
        return true;
    case RULE_MODULE:
        out->node = module_node(r);
        return true;
    case RULE_AGGREGATE_SECTION:
        // Its entries went to the uses of their aggregates as they came; the section itself carries nothing.
        return true;
    case RULE_MODULE_HEAD_ATTRIBUTES:
        module_flags(r);
        out->sym = r->value(1).sym;
        return true;
    case RULE_MODULE_HEAD_START:
        out->sym = module_head(r);
        return true;
    case RULE_DECLARATIONS_TYPES:
        out->list[0] = r->value(1).list[0];
        return true;
    case RULE_DECLARATIONS_TYPES_ROUTINES:
        out->list[0] = r->value(1).list[0];
        // The rule has the first routine as a symbol of its own before the list of the others, so
        // it is put in front to get the source order back. The data below are joined in the same
        // way.
        out->list[2] = prepended(task, r->value(2).node, r->value(3)).list[0];
        return true;
    case RULE_DECLARATIONS_TYPES_DATA:
        out->list[0] = r->value(1).list[0];
        out->list[1] = prepended(task, r->value(2).node, r->value(3)).list[0];
        return true;
    case RULE_DECLARATIONS_TYPES_DATA_ROUTINES:
        out->list[0] = r->value(1).list[0];
        out->list[1] = prepended(task, r->value(2).node, r->value(3)).list[0];
        out->list[2] = prepended(task, r->value(4).node, r->value(5)).list[0];
        return true;
    default:
        // Rules that yield just a number are told by their code functions, whose value for a
        // foreign rule can never be a real code.
        if (language_code(rule) != NO_LANGUAGE) {
            out->number = language_code(rule);
            return true;
        }
        if (module_flag_bits(rule) != 0) {
            out->number = module_flag_bits(rule);
            return true;
        }
        return false;
    }
}

// Declarations of types, data and routines.
bool reduce_declarations(Reduction* r, int rule, PGMCPL_VALUE* out)
{
    PGMCPL_ACTIONS* actions = r->actions;
    PGM_TASK* task = r->task;
    switch (rule) {
    case RULE_RECORD_DECLARATION: {
        PGM_SYMBOL* record = r->value(1).sym;
        // The components are declared; closing the record puts the declarations after it back into
        // the module's scope.
        close_block(actions, record);
        if (record != nullptr) {
            out->node = build_with_symbol(task, PGMINF_RECTDN, record,
                                          {word_int(r->value(1).number), word_list(r->value(2).list[0].head)});
            record->node = out->node;
        }
        return true;
    }
    case RULE_RECORD_HEAD:
    case RULE_LOCAL_RECORD_HEAD: {
        // The 0 or 1 serves as the flag and as the shift of the positions after LOCAL: the name is
        // at 2 or at 3.
        const int local = rule == RULE_LOCAL_RECORD_HEAD;
        out->sym = open_block(actions, declare(actions, PGM_SYM_RECORD, r->value(2 + local), local));
        out->number = local;
        return true;
    }
    case RULE_RECORD_COMPONENT: {
        PGMCPL_VALUE& type = r->value(1);
        // Declared in the record's own table, since RULE_RECORD_HEAD has made the record the
        // current scope.
        PGM_SYMBOL* member = declare(actions, PGM_SYM_COMP, r->value(2), 1);
        if (member == nullptr) {
            pgmsym_release(task, &type.sym);
            return true;
        }
        member->type = type.sym;
        type.sym = nullptr;
        out->node = build_with_symbol(task, PGMINF_RCP, member, {});
        member->node = out->node;
        return true;
    }
    case RULE_ALIAS_DECLARATION:
    case RULE_LOCAL_ALIAS_DECLARATION: {
        const int local = rule == RULE_LOCAL_ALIAS_DECLARATION;
        PGMCPL_VALUE& type = r->value(2 + local);
        PGM_SYMBOL* alias = declare(actions, PGM_SYM_ALIAS, r->value(3 + local), local);
        if (alias == nullptr) {
            pgmsym_release(task, &type.sym);
            return true;
        }
        alias->type = type.sym;
        type.sym = nullptr;
        out->node = build_with_symbol(task, PGMINF_ALITDN, alias, {word_int(local)});
        alias->node = out->node;
        return true;
    }
    case RULE_CONSTANT_DECLARATION: case RULE_LOCAL_CONSTANT_DECLARATION:
        out->node = data_declaration(r, PGM_SYM_CONST, PGMINF_CONDDN, rule == RULE_LOCAL_CONSTANT_DECLARATION);
        return true;
    case RULE_VARIABLE_DECLARATION: case RULE_LOCAL_VARIABLE_DECLARATION:
        out->node = data_declaration(r, PGM_SYM_VAR, PGMINF_VARDDN, rule == RULE_LOCAL_VARIABLE_DECLARATION);
        return true;
    case RULE_PERSISTENT_DECLARATION: case RULE_LOCAL_PERSISTENT_DECLARATION:
        out->node = data_declaration(r, PGM_SYM_PERS, PGMINF_PERDDN, rule == RULE_LOCAL_PERSISTENT_DECLARATION);
        return true;
    case RULE_CONSTANT_BODY: case RULE_PERSISTENT_BODY: case RULE_VARIABLE_BODY_VALUE:
        *out = declaration_body(r, 0, 3);
        return true;
    case RULE_CONSTANT_ARRAY_BODY: case RULE_PERSISTENT_ARRAY_BODY: case RULE_VARIABLE_ARRAY_BODY_VALUE:
        *out = declaration_body(r, 3, 6);
        return true;
    case RULE_VARIABLE_BODY: *out = declaration_body(r, 0, 0); return true;
    case RULE_VARIABLE_ARRAY_BODY: *out = declaration_body(r, 3, 0); return true;
    case RULE_RECORD_NAME_PLACEHOLDER_TXID: case RULE_RECORD_NAME_TXID: case RULE_COMPONENT_NAME_PLACEHOLDER_TXID:
    case RULE_COMPONENT_NAME_TXID: case RULE_ALIAS_NAME_PLACEHOLDER_TXID: case RULE_ALIAS_NAME_TXID:
    case RULE_CONSTANT_NAME_PLACEHOLDER_TXID: case RULE_CONSTANT_NAME_TXID: case RULE_VARIABLE_NAME_PLACEHOLDER_TXID:
    case RULE_VARIABLE_NAME_TXID: case RULE_PERSISTENT_NAME_PLACEHOLDER_TXID: case RULE_PERSISTENT_NAME_TXID:
    case RULE_FUNCTION_NAME_PLACEHOLDER_TXID: case RULE_FUNCTION_NAME_TXID: case RULE_PARAMETER_NAME_PLACEHOLDER_TXID:
    case RULE_PARAMETER_NAME_TXID: case RULE_PROCEDURE_NAME_PLACEHOLDER_TXID: case RULE_PROCEDURE_NAME_TXID:
    case RULE_TRAP_NAME_PLACEHOLDER_TXID: case RULE_TRAP_NAME_TXID:
        *out = with_txid(r);
        return true;
    case RULE_TYPE_NAME_PLACEHOLDER:
        out->sym = reference_placeholder(actions);
        return true;
    case RULE_TYPE_NAME:
        out->sym = resolve(actions, r->value(1).name, PGM_SYM_ATOMIC, PGM_SYM_ALIAS);
        return true;
    case RULE_FUNCTION_DECLARATION: out->node = routine_declaration(r, PGMINF_FUNRDN); return true;
    case RULE_PROCEDURE_DECLARATION: out->node = routine_declaration(r, PGMINF_PRCRDN); return true;
    case RULE_TRAP_DECLARATION: out->node = routine_declaration(r, PGMINF_TRPRDN); return true;
    case RULE_FUNCTION_HEAD:
    case RULE_PROCEDURE_HEAD:
        *out = r->value(1);
        // The head's value already has the routine's symbol and its local flag; the parameter list
        // joins them for routine_declaration.
        out->list[0] = r->value(3).list[0];
        return true;
    // The last three arguments are the positions of name and type and the local flag. A function
    // has its type before its name, and LOCAL moves each by one: 3 and 2 become 4 and 3.
    case RULE_FUNCTION_HEAD_START: *out = routine_head(r, PGM_SYM_FUNC, 3, 2, 0); return true;
    case RULE_LOCAL_FUNCTION_HEAD_START: *out = routine_head(r, PGM_SYM_FUNC, 4, 3, 1); return true;
    case RULE_PROCEDURE_HEAD_START: *out = routine_head(r, PGM_SYM_PROC, 2, 0, 0); return true;
    case RULE_LOCAL_PROCEDURE_HEAD_START: *out = routine_head(r, PGM_SYM_PROC, 3, 0, 1); return true;
    case RULE_TRAP_HEAD_START: *out = routine_head(r, PGM_SYM_TRAP, 2, 0, 0); return true;
    case RULE_LOCAL_TRAP_HEAD_START: *out = routine_head(r, PGM_SYM_TRAP, 3, 0, 1); return true;
    case RULE_ROUTINE_BODY: *out = routine_body(r, 0, 0); return true;
    case RULE_ROUTINE_BODY_ERROR: *out = routine_body(r, 4, 0); return true;
    case RULE_PROCEDURE_BODY_BACKWARD: *out = routine_body(r, 0, 4); return true;
    // BACKWARD comes first in the source, so its statements are at 4 and those of ERROR at 6.
    case RULE_PROCEDURE_BODY_BACKWARD_ERROR: *out = routine_body(r, 6, 4); return true;
    case RULE_REQUIRED_PARAMETER: out->node = parameter(r, PGM_SYM_REQPAR, ACCESS_PLAIN, 1); return true;
    case RULE_REQUIRED_PARAMETER_VAR: out->node = parameter(r, PGM_SYM_REQPAR, ACCESS_VAR, 2); return true;
    case RULE_REQUIRED_PARAMETER_PERS: out->node = parameter(r, PGM_SYM_REQPAR, ACCESS_PERS, 2); return true;
    case RULE_REQUIRED_PARAMETER_INOUT: out->node = parameter(r, PGM_SYM_REQPAR, ACCESS_INOUT, 2); return true;
    case RULE_ALTERNATIVE: out->node = parameter(r, PGM_SYM_OPTPAR, ACCESS_PLAIN, 1); return true;
    case RULE_ALTERNATIVE_VAR: out->node = parameter(r, PGM_SYM_OPTPAR, ACCESS_VAR, 2); return true;
    case RULE_ALTERNATIVE_PERS: out->node = parameter(r, PGM_SYM_OPTPAR, ACCESS_PERS, 2); return true;
    case RULE_ALTERNATIVE_INOUT: out->node = parameter(r, PGM_SYM_OPTPAR, ACCESS_INOUT, 2); return true;
    case RULE_PARAMETER_DECLARATION:
        *out = r->value(2);
        // The name's value is the base; the counted type from position 1 is added, and parameter
        // takes both from this one value.
        out->sym = r->value(1).sym;
        return true;
    case RULE_ARRAY_PARAMETER_DECLARATION:
        *out = r->value(2);
        out->sym = r->value(1).sym;
        out->node = r->value(4).node;
        return true;
    case RULE_OPTIONAL_PARAMETER:
        out->node = build(task, PGMINF_ALTPAR, {word_list(r->value(2).list[0].head)});
        return true;
    case RULE_OPEN_DIMENSIONS_FIRST:
        // Open dimensions are just counted: {*} gives 1, and each further star adds 1 in the rule
        // below, so {*,*,*} gives 3.
        out->node = build(task, PGMINF_DIMSTAR, {word_int(1)});
        return true;
    case RULE_OPEN_DIMENSIONS_NEXT:
        *out = r->value(1);
        if (out->node != nullptr)
            ++out->node->word[0].integer;
        return true;
    default:
        return false;
    }
}

// Empty lists, whose value is the empty value: nearly half of all reduction actions (an expression's empty tails of
// terms and of conjunctions, and the empty symbol under each), so they are told apart before any other rule.
bool is_empty_list(int rule)
{
    switch (rule) {
    case RULE_TYPE_DECLARATIONS_EMPTY: case RULE_DATA_DECLARATIONS_EMPTY: case RULE_ROUTINE_DECLARATIONS_EMPTY:
    case RULE_PARAMETER_LIST_EMPTY: case RULE_PARAMETER_TAIL_EMPTY: case RULE_ROUTINE_STATEMENTS_EMPTY:
    case RULE_STATEMENT_LIST_EMPTY: case RULE_ELSEIF_PART_LIST_EMPTY: case RULE_CASE_PART_LIST_EMPTY:
    case RULE_DISJUNCTION_TAIL_EMPTY: case RULE_TERM_TAIL_EMPTY: case RULE_FUNCTION_ARGUMENTS_EMPTY:
    case RULE_FUNCTION_ARGUMENT_TAIL_EMPTY: case RULE_PROCEDURE_ARGUMENTS_EMPTY: case RULE_ARGUMENT_TAIL_EMPTY:
    case RULE_AGGREGATE_SECTION_EMPTY: case RULE_AGGREGATE_DEFINITIONS_EMPTY: case RULE_EMPTY:
        return true;
    default:
        return false;
    }
}

// List rules: the list with an item appended, or a first item in front of a tail.
bool reduce_lists(Reduction* r, int rule, PGMCPL_VALUE* out)
{
    PGM_TASK* task = r->task;
    switch (rule) {
    case RULE_RECORD_COMPONENTS_FIRST: case RULE_CONSTANT_EXPRESSION_LIST_FIRST: case RULE_ALTERNATIVE_LIST_FIRST:
    case RULE_EXPRESSION_LIST_FIRST: case RULE_INDEX_LIST_FIRST: case RULE_ARRAY_EXPRESSION_LIST_FIRST:
    case RULE_ARRAY_VALUE_LIST_FIRST:
        *out = list_of(task, r->value(1).node);
        return true;
    // The item follows the list directly, at 2. In the next group a separator stands between them,
    // so the item is at 3.
    case RULE_TYPE_DECLARATIONS_NEXT: case RULE_DATA_DECLARATIONS_NEXT: case RULE_ROUTINE_DECLARATIONS_NEXT:
    case RULE_RECORD_COMPONENTS_NEXT: case RULE_PARAMETER_TAIL_NEXT: case RULE_STATEMENT_LIST_NEXT:
    case RULE_ELSEIF_PART_LIST_NEXT: case RULE_CASE_PART_LIST_NEXT: case RULE_FUNCTION_ARGUMENT_TAIL_NEXT:
    case RULE_ARGUMENT_TAIL_NEXT: case RULE_AGGREGATE_DEFINITIONS_NEXT:
        *out = appended(task, r->value(1), r->value(2).node);
        return true;
    case RULE_CONSTANT_EXPRESSION_LIST_NEXT: case RULE_ALTERNATIVE_LIST_NEXT: case RULE_EXPRESSION_LIST_NEXT:
    case RULE_INDEX_LIST_NEXT: case RULE_ARRAY_EXPRESSION_LIST_NEXT: case RULE_ARRAY_VALUE_LIST_NEXT:
        *out = appended(task, r->value(1), r->value(3).node);
        return true;
    // These rules name the first item apart from its tail, so it goes to the front of what the
    // tail has gathered.
    case RULE_PARAMETER_LIST: case RULE_ROUTINE_STATEMENTS: case RULE_FUNCTION_ARGUMENTS: case RULE_PROCEDURE_ARGUMENTS:
        *out = prepended(task, r->value(1).node, r->value(2));
        return true;
    case RULE_PARAMETER_TAIL_PLACEHOLDER: case RULE_PARAMETER_TAIL_REQUIRED: case RULE_PARAMETER_TAIL_COMMA_OPTIONAL:
    case RULE_FUNCTION_ARGUMENT_TAIL_REQUIRED: case RULE_FUNCTION_ARGUMENT_TAIL_COMMA_OPTIONAL:
    case RULE_ARGUMENT_TAIL_PLACEHOLDER: case RULE_ARGUMENT_TAIL_REQUIRED: case RULE_ARGUMENT_TAIL_COMMA_OPTIONAL:
        *out = r->value(2);
        return true;
    default:
        return false;
    }
}

bool reduce_statements(Reduction* r, int rule, PGMCPL_VALUE* out)
{
    PGMCPL_ACTIONS* actions = r->actions;
    PGM_TASK* task = r->task;
    switch (rule) {
    case RULE_LABEL:
        *out = label(r);
        return true;
    case RULE_ASSIGNMENT:
        // The value is word 2, behind a word that starts as 0; the aggregate's slot below has to
        // be that same word.
        out->node = build(task, PGMINF_ASSSMT, {word_node(r->value(1).node), word_int(0), word_node(r->value(3).node)});
        if (out->node != nullptr)
            register_aggregate(actions, r->value(3).aggregate, &out->node->word[2].node, nullptr, 0);
        return true;
    case RULE_GOTO_STATEMENT: {
        PGM_SYMBOL* target = goto_label(actions, r->value(2));
        out->node = adopt(task, build_with_symbol(task, PGMINF_GTOSMT, target, {}), target);
        return true;
    }
    case RULE_RETURN_STATEMENT: out->node = build(task, PGMINF_RETSMT, {}); return true;
    case RULE_RETURN_STATEMENT_VALUE:
        out->node = build(task, PGMINF_RETSMT, {word_node(r->value(2).node)});
        if (out->node != nullptr)
            register_aggregate(actions, r->value(2).aggregate, &out->node->word[0].node, nullptr, 0);
        return true;
    case RULE_RAISE_STATEMENT: out->node = build(task, PGMINF_RSESMT, {}); return true;
    case RULE_RAISE_STATEMENT_ARGUMENT:
        out->node = build(task, PGMINF_RSESMT, {word_node(r->value(2).node)});
        return true;
    case RULE_RETRY_STATEMENT: out->node = build(task, PGMINF_RTYSMT, {}); return true;
    case RULE_TRYNEXT_STATEMENT: out->node = build(task, PGMINF_TNXSMT, {}); return true;
    case RULE_EXIT_STATEMENT: out->node = build(task, PGMINF_EXTSMT, {}); return true;
    case RULE_CONNECT_STATEMENT: {
        // The trap comes as a counted reference that the node takes over, so it is released just
        // when there is no node.
        PGM_SYMBOL* trap = r->value(4).sym;
        out->node = build(task, PGMINF_CNTSMT, {word_node(r->value(2).node), word_sym(trap)});
        if (out->node == nullptr)
            pgmsym_release(task, &trap);
        return true;
    }
    case RULE_CONNECT_TRAP_NAME_PLACEHOLDER: case RULE_CONNECT_TRAP_NAME:
        *out = named_or_placeholder(actions, r->value(1), PGM_SYM_TRAP, PGM_SYM_TRAP);
        return true;
    case RULE_IF_STATEMENT:
    case RULE_IF_ELSE_STATEMENT: {
        PGMCPL_VALUE& head = r->value(1);
        // Without ELSE the ELSEIF list is the second symbol of this rule. With ELSE it was put
        // into list[1] of the head by RULE_IF_ELSE_PART, and the second symbol is the list of ELSE
        // statements.
        PGM_INFCELL* elseifs = rule == RULE_IF_STATEMENT ? r->value(2).list[0].head : head.list[1].head;
        out->node = build(task, PGMINF_ITESMT,
                          {word_node(head.node), word_list(head.list[0].head), word_list(elseifs)});
        if (out->node != nullptr && rule == RULE_IF_ELSE_STATEMENT) {
            // The flag tells an empty ELSE branch from a missing one, since both have a null list.
            out->node->word[PGMINF_ITE_ELSE_FLAG].integer = 1;
            out->node->word[WORD_ITE_ELSE].list = r->value(2).list[0].head;
        }
        return true;
    }
    case RULE_IF_ELSE_PART:
        *out = r->value(1);
        out->list[1] = r->value(2).list[0];
        return true;
    case RULE_IF_THEN_PART:
        out->node = r->value(1).node;
        out->list[0] = r->value(2).list[0];
        return true;
    // The condition or list stands behind the keyword, at 2, and is passed on for the statement
    // that the head begins.
    case RULE_IF_HEAD: case RULE_ELSEIF_HEAD: case RULE_WHILE_HEAD: case RULE_TEST_HEAD: case RULE_CASE_HEAD:
        *out = r->value(2);
        return true;
    case RULE_ELSEIF_PART: case RULE_WHILE_STATEMENT:
        out->node = build(task, rule == RULE_ELSEIF_PART ? PGMINF_EITSMP : PGMINF_WHLSMT,
                          {word_node(r->value(1).node), word_list(r->value(2).list[0].head)});
        return true;
    case RULE_COMPACT_IF_STATEMENT_PLACEHOLDER:
    case RULE_COMPACT_IF_STATEMENT:
        out->node = build(task, PGMINF_CIFSMT, {word_node(r->value(2).node), word_node(r->value(3).node)});
        return true;
    case RULE_FOR_STATEMENT: {
        out->node = r->value(1).node;
        if (out->node != nullptr) {
            out->node->word[WORD_FOR_STATEMENTS].list = r->value(2).list[0].head;
            // The loop variable's scope ends here. The block is taken from word 0 of the node, as
            // the head's value is gone by now.
            close_block(actions, out->node->word[0].sym);
        }
        return true;
    }
    case RULE_FOR_HEAD:
        out->node = for_statement(r);
        return true;
    case RULE_FOR_KEYWORD_PART:
        *out = for_head(r);
        return true;
    case RULE_STEP_PART_EMPTY: return true;
    case RULE_STEP_PART: *out = r->value(2); return true;
    case RULE_TEST_STATEMENT:
    case RULE_TEST_DEFAULT_STATEMENT: {
        PGMCPL_VALUE& head = r->value(1);
        // As with IF, the cases come from this rule without DEFAULT, and from the head's value
        // with it.
        PGM_INFCELL* cases = rule == RULE_TEST_STATEMENT ? r->value(2).list[0].head : head.list[0].head;
        out->node = build(task, PGMINF_TSTSMT, {word_node(head.node), word_int(0), word_list(cases)});
        if (out->node != nullptr && rule == RULE_TEST_DEFAULT_STATEMENT) {
            out->node->word[PGMINF_TST_DEFAULT_FLAG].integer = 1;
            out->node->word[WORD_TST_DEFAULT].list = r->value(2).list[0].head;
        }
        return true;
    }
    case RULE_TEST_DEFAULT_HEAD:
        out->node = r->value(1).node;
        out->list[0] = r->value(2).list[0];
        return true;
    case RULE_CASE_PART:
        out->node =
            build(task, PGMINF_CSESMP, {word_list(r->value(1).list[0].head), word_list(r->value(2).list[0].head)});
        return true;
    case RULE_PROCEDURE_CALL:
        out->node = procedure_call(r);
        return true;
    case RULE_PROCEDURE_TARGET_PLACEHOLDER:
        out->sym = reference_placeholder(actions);
        // Null is pushed also where no procedure is known, because procedure_call pops for every
        // kind of target.
        push_call(actions, nullptr);
        return true;
    case RULE_PROCEDURE_TARGET:
        out->sym = resolve(actions, r->value(1).name, PGM_SYM_PROC, PGM_SYM_PROC);
        // A reference symbol has no parameters to look up, so it counts as unknown.
        push_call(actions, out->sym != nullptr && out->sym->kind == PGM_SYM_PROC ? out->sym : nullptr);
        return true;
    case RULE_PROCEDURE_TARGET_LATE_BOUND:
        out->node = r->value(2).node;
        push_call(actions, nullptr);
        return true;
    default:
        return false;
    }
}

bool reduce_expressions(Reduction* r, int rule, PGMCPL_VALUE* out)
{
    PGMCPL_ACTIONS* actions = r->actions;
    PGM_TASK* task = r->task;
    switch (rule) {
    case RULE_CONSTANT_EXPRESSION_PLACEHOLDER: *out = r->value(1); set_phrase(out, PHR_CEXP); return true;
    case RULE_PERSISTENT_VALUE_PLACEHOLDER: *out = r->value(1); set_phrase(out, PHR_LEXP); return true;
    case RULE_EXPRESSION: out->node = fold_left(task, r->value(1).node, &r->value(2).list[0]); return true;
    case RULE_NOT_EXPRESSION:
        // NOT takes just the operand at 2, before the tail is folded: NOT a OR b becomes (NOT a)
        // OR b.
        out->node = fold_left(task, pgminf_unary(task, PGMINF_NOT, r->value(2).node), &r->value(3).list[0]);
        return true;
    case RULE_DISJUNCTION_TAIL_NEXT: case RULE_TERM_TAIL_NEXT:
        *out = appended(task, r->value(1), binary(task, r->value(2).number, nullptr, r->value(3).node));
        return true;
    case RULE_CONJUNCTION_NEXT: case RULE_COMPARISON: case RULE_TERM_NEXT:
        out->node = binary(task, r->value(2).number, r->value(1).node, r->value(3).node);
        return true;
    case RULE_SUM: out->node = fold_left(task, r->value(1).node, &r->value(2).list[0]); return true;
    case RULE_SIGNED_SUM:
        // The sign binds to the first term alone: -a + b becomes (-a) + b.
        out->node = fold_left(task, pgminf_unary(task, static_cast<int32_t>(r->value(1).number), r->value(2).node),
                              &r->value(3).list[0]);
        return true;
    case RULE_SUBEXPRESSION: out->node = pgminf_unary(task, PGMINF_SUBEXP, r->value(2).node); return true;
    case RULE_NUM_LITERAL: out->node = literal_num(task, r->token(1).value); return true;
    case RULE_TRUE_LITERAL: out->node = literal_bool(task, 1); return true;
    case RULE_FALSE_LITERAL: out->node = literal_bool(task, 0); return true;
    case RULE_STRING_LITERAL: out->node = literal_string(task, r->token(1).stringValue); return true;
    case RULE_ENTIRE_NAME: *out = data_name(actions, r->value(1)); return true;
    case RULE_INDEXED_REFERENCE:
        out->node = build(task, PGMINF_IDX,
                          {PGM_INFWORD{}, word_node(r->value(1).node), word_list(r->value(3).list[0].head)});
        // The element's type lets a component behind the index be resolved, as in a{1}.b. For a
        // base of unknown type it stays null.
        out->carry = r->value(1).carry != nullptr ? pgmtyp_elem_type(task, r->value(1).carry) : nullptr;
        return true;
    case RULE_COMPONENT_REFERENCE: *out = component(actions, r->value(1), r->value(3)); return true;
    case RULE_ARRAY_EXPRESSION: case RULE_ARRAY_VALUE:
        out->node = build(task, PGMINF_AGG, {PGM_INFWORD{}, word_int(0), word_list(r->value(2).list[0].head)});
        return true;
    case RULE_SIGNED_NUM_LITERAL:
        out->node = pgminf_unary(task, static_cast<int32_t>(r->value(1).number), r->value(2).node);
        return true;
    case RULE_FUNCTION_CALL: out->node = function_call(r); return true;
    case RULE_FUNCTION_NAME:
        out->sym = resolve(actions, r->value(1).name, PGM_SYM_FUNC, PGM_SYM_FUNC);
        push_call(actions, out->sym != nullptr && out->sym->kind == PGM_SYM_FUNC ? out->sym : nullptr);
        return true;
    // A positional argument has no parameter symbol and flag 0. Function arguments are stored
    // without registering an aggregate, unlike the procedure arguments below.
    case RULE_FUNCTION_ARGUMENT: out->node = argument(task, PGMINF_REQARG, nullptr, r->value(1).node, 0); return true;
    case RULE_FUNCTION_ARGUMENT_NAMED:
        out->node = argument(task, PGMINF_REQARG, r->value(1).sym, r->value(3).node, 1);
        return true;
    case RULE_FUNCTION_OPTIONAL_ARGUMENT:
        out->node = argument(task, PGMINF_OPTARG, r->value(2).sym, nullptr, 0);
        return true;
    case RULE_FUNCTION_OPTIONAL_ARGUMENT_VALUE:
        out->node = argument(task, PGMINF_OPTARG, r->value(2).sym, r->value(4).node, 0);
        return true;
    case RULE_FUNCTION_OPTIONAL_ARGUMENT_CONDITIONAL:
        out->node = argument(task, PGMINF_OPTARG, r->value(2).sym, r->value(4).node, 1);
        return true;
    case RULE_ARGUMENT:
        *out = procedure_argument(r, argument(task, PGMINF_REQARG, nullptr, r->value(1).node, 0), 1);
        return true;
    case RULE_ARGUMENT_NAMED:
        *out = procedure_argument(r, argument(task, PGMINF_REQARG, r->value(1).sym, r->value(3).node, 1), 3);
        return true;
    case RULE_OPTIONAL_ARGUMENT: out->node = argument(task, PGMINF_OPTARG, r->value(2).sym, nullptr, 0); return true;
    case RULE_OPTIONAL_ARGUMENT_VALUE:
        *out = procedure_argument(r, argument(task, PGMINF_OPTARG, r->value(2).sym, r->value(4).node, 0), 4);
        return true;
    case RULE_OPTIONAL_ARGUMENT_CONDITIONAL:
        out->node = argument(task, PGMINF_OPTARG, r->value(2).sym, r->value(4).node, 1);
        return true;
    case RULE_ARGUMENT_NAME_PLACEHOLDER: out->sym = reference_placeholder(actions); return true;
    case RULE_PARAMETER_REFERENCE_NAME: out->sym = argument_name(actions, r->value(1).name); return true;
    case RULE_AGGREGATE_DEFINITION: define_aggregate(actions, r->value(1).aggregate, r->value(3).node); return true;
    case RULE_AGGREGATE_REFERENCE:
        // Stands in for the aggregate until its AGGDEF entry comes. The number travels in the
        // value, and the rule that stores this node in a word registers that word with it.
        out->node = placeholder(task, PHR_EXP);
        out->aggregate = static_cast<int32_t>(r->token(1).value);
        return true;
    case RULE_NAME: keep_name(out, r->token(1).text); return true;
    case RULE_ID_PLACEHOLDER:
        out->placeholder = 1;
        return true;
    case RULE_COMMENT: out->node = comment(task, r->token(1).text); return true;
    default:
        return false;
    }
}

// The rule's action, found by asking the kinds of rule in the order of how often a program has them: every kind
// asked before a rule's own is one more look for it, and most reductions that are not of empty lists are of
// expressions and then of lists.
bool reduce_by_kind(Reduction* r, int rule, PGMCPL_VALUE* out)
{
    // A group that does not know the rule returns false without having written to out, so the next
    // one starts from the same empty value.
    if (reduce_expressions(r, rule, out) || reduce_lists(r, rule, out))
        return true;
    // PGMINF codes are compared with -1 and not with 0, so an operator with code 0 would be told
    // apart as well.
    if (operator_code(rule) != NO_OPERATOR) {
        out->number = operator_code(rule);
        return true;
    }
    if (reduce_statements(r, rule, out) || reduce_declarations(r, rule, out) || reduce_structure(r, rule, out))
        return true;
    if (placeholder_code(rule) != NO_PHRASE) {
        out->node = placeholder(r->task, placeholder_code(rule));
        return true;
    }
    return false;
}

} // namespace

void pgmcpl_actions_init(PGMCPL_ACTIONS* actions, PGM_TASK* task, PGMCPL_STREAM* stream, PGM_SYMBOL* scope,
                         int headerWanted)
{
    actions->task = task;
    actions->stream = stream;
    actions->resolve = 1;
    actions->headerWanted = headerWanted;
    // This and routine are reset here, so callers that want them set have to do it after this
    // call.
    actions->declarationsOnly = 0;
    actions->scope = scope;
    // Kept beside the current scope, because module_node returns to it after each module.
    actions->passScope = scope;
    actions->routine = nullptr;
    actions->calls.fill(nullptr);
    actions->callDepth = 0;
    actions->aggregates.clear();
    actions->emptyValue = empty_value();
    actions->valuePool.fill(actions->emptyValue);
    // Entries are reached through pointers, so a result can be put in place by exchanging two
    // pointers, without copying a value.
    for (size_t entry = 0; entry < actions->values.size(); ++entry)
        actions->values[entry] = &actions->valuePool[entry];
    // The spare must be a value that no stack entry points to, so the pool has to be larger than
    // the stack by at least one.
    actions->spareValue = &actions->valuePool.back();
    actions->hasHeader = 0;
    actions->headerVersion = 0;
    actions->headerLanguage = 0;
    actions->module = nullptr;
    actions->modules = nullptr;
    actions->fragment = nullptr;
    actions->fragmentList = nullptr;
}

void pgmcpl_reduce(void* context, int rule, int height, PGM_TOKEN* tokens)
{
    auto* actions = static_cast<PGMCPL_ACTIONS*>(context);
    // The result is built outside the stack, because its place is that of the rule's first symbol,
    // which the action still has to read.
    PGMCPL_VALUE* left = actions->spareValue;
    *left = actions->emptyValue;
    Reduction r{actions, actions->task, height, tokens};
    // For an empty list the cleared value is already the result, and it goes to the exchange
    // below.
    if (!is_empty_list(rule) && !reduce_by_kind(&r, rule, left)) {
        // Its slot would keep whatever its first symbol left there.
        char text[MISSING_ACTION_TEXT_SIZE];
        snprintf(text, sizeof text, "No action for rule %d", rule);
        pgm_internal_error(r.task, "pgmcpl", __LINE__, "pgmcpl_reduce", text);
        return;
    }
    // The result takes the place of the first symbol, and the value that stood there becomes the
    // next spare: at height 7 entry 8 is exchanged. A rule without symbols uses the same entry,
    // which is then the next free one.
    actions->spareValue = std::exchange(actions->values[static_cast<size_t>(height + 1)], left);
}

} // namespace vq7
