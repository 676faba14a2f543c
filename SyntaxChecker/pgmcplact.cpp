#include "SyntaxChecker/pgmcplact.h"

#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmsym.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/pgmtypchk.h"

#include <cstdio>
#include <cstring>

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

// Parameter access modes.
constexpr int32_t ACCESS_PLAIN = 1;
constexpr int32_t ACCESS_VAR = 2;
constexpr int32_t ACCESS_PERS = 4;
constexpr int32_t ACCESS_INOUT = 8;

constexpr int32_t NO_TXID = -1;
constexpr int32_t NO_AGGREGATE = -1;

// Generated names are at most "<lop2147483647>".
constexpr int GENERATED_NAME_SIZE = 24;

// Words of the nodes that the actions fill after building them.
constexpr int WORD_FOR_STATEMENTS = 5;
constexpr int WORD_ITE_ELSE = PGMINF_ITE_ELSE;
constexpr int WORD_TST_DEFAULT = PGMINF_TST_DEFAULT;

struct Reduction {
    PGMCPL_ACTIONS* actions;
    PGM_TASK* task;
    int height;
    PGM_TOKEN* tokens;

    PGMCPL_VALUE& value(int k) { return actions->values[static_cast<size_t>(height + k)]; }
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
    PGM_INFCELL* cell = pgminf_pair(task, list->head, item);
    if (cell == nullptr) {
        pgminf_free(task, &item);
        return;
    }
    list->head = cell;
    if (list->tail == nullptr)
        list->tail = cell;
}

// The comments at the end of one list go to the front of the next one.
void move_trailing_comments(PGMCPL_LIST* from, PGMCPL_LIST* to)
{
    PGM_INFCELL* lastOther = nullptr;
    for (PGM_INFCELL* cell = from->head; cell != nullptr; cell = cell->next) {
        if (cell->item == nullptr || cell->item->kind != PGMINF_COM)
            lastOther = cell;
    }
    PGM_INFCELL* comments = lastOther != nullptr ? lastOther->next : from->head;
    if (comments == nullptr)
        return;
    PGM_INFCELL* last = from->tail;
    if (lastOther != nullptr) {
        lastOther->next = nullptr;
        from->tail = lastOther;
    } else {
        from->head = from->tail = nullptr;
    }
    last->next = to->head;
    to->head = comments;
    if (to->tail == nullptr)
        to->tail = last;
}

// The name a declaration gets: the identifier, or a generated name for a place holder.
void declared_name(PGM_TASK* task, const PGMCPL_VALUE& name, int32_t kind, char* text)
{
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
    const int stayInScope = actions->scope->kind == PGM_SYM_MODULE ? local : 1;
    if (pgmsym_enter(task, actions->scope, symbol, stayInScope) != OK) {
        pgmsym_delete(task, &symbol);
        return nullptr;
    }
    symbol->textid.index = static_cast<int16_t>(name.placeholder ? NO_TXID : name.txid);
    return symbol;
}

PGM_SYMBOL* open_block(PGMCPL_ACTIONS* actions, PGM_SYMBOL* block)
{
    if (block == nullptr)
        return nullptr;
    block->scope = pgmsym_table_new(actions->task, 0);
    actions->scope = block;
    return block;
}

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
    if (actions->resolve) {
        int fallback = 0;
        PGM_SYMBOL* found = pgmsym_lookup_chain(task, actions->scope, name, &fallback);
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
    pgmsym_release(task, &symbol);
    return node;
}

void push_call(PGMCPL_ACTIONS* actions, PGM_SYMBOL* routine)
{
    if (actions->callDepth < PGMCPL_CALL_DEPTH)
        actions->calls[static_cast<size_t>(actions->callDepth)] = routine;
    ++actions->callDepth;
}

void pop_call(PGMCPL_ACTIONS* actions)
{
    if (actions->callDepth > 0)
        --actions->callDepth;
}

PGM_SYMBOL* current_call(PGMCPL_ACTIONS* actions)
{
    const int top = actions->callDepth - 1;
    return top >= 0 && top < PGMCPL_CALL_DEPTH ? actions->calls[static_cast<size_t>(top)] : nullptr;
}

void register_aggregate(PGMCPL_ACTIONS* actions, int32_t number, PGM_INFNODE** slot, PGM_INFNODE* owner,
                        int argument)
{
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
    if (actions->resolve && call != nullptr && call->kind == PGMINF_PRCSMT)
        pgmtyp_stmt_compile(actions->task, scope, call);
}

void check_again(PGMCPL_ACTIONS* actions, const PGMCPL_AGGREF& use)
{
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
        if (it->number != number) {
            ++it;
            continue;
        }
        if (value != nullptr) {
            pgminf_free(task, it->slot);
            *it->slot = value;
            value = nullptr;
            check_again(actions, *it);
        }
        it = actions->aggregates.erase(it);
    }
    pgminf_free(task, &value);
}

// The arguments of a call registered their aggregate references before the call existed.
void own_call_arguments(PGMCPL_ACTIONS* actions, PGM_INFNODE* call)
{
    for (PGMCPL_AGGREF& use : actions->aggregates) {
        if (use.argument && use.owner == nullptr)
            use.owner = call;
    }
}

// Folds "left op1 right1 op2 right2 ..." to the left: the tail holds operator nodes with empty left operands.
PGM_INFNODE* fold_left(PGM_TASK* task, PGM_INFNODE* left, PGMCPL_LIST* tail)
{
    for (PGM_INFCELL* cell = tail->head; cell != nullptr;) {
        PGM_INFNODE* op = cell->item;
        op->word[1].node = left;
        left = op;
        PGM_INFCELL* next = cell->next;
        cell->item = nullptr;
        pgminf_free_cell(task, &cell);
        cell = next;
    }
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
    if (!pgminf_value_block(task, type, &size) || size < sizeof text)
        return nullptr;
    void* block = pgm_heap_alloc(task, size);
    if (block == nullptr)
        return nullptr;
    memset(block, 0, size);
    memcpy(block, &text, sizeof text);
    PGM_INFWORD value{};
    value.block = block;
    PGM_INFNODE* node = pgminf_literal(task, type, value);
    if (node == nullptr)
        pgm_heap_free(task, block, size);
    return node;
}

PGM_INFNODE* comment(PGM_TASK* task, const std::string& text)
{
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

// A data declaration of rules 104, 105, 113, 114, 124, 125: type, body (name, dimensions, value), LOCAL.
PGM_INFNODE* data_declaration(Reduction* r, int32_t symbolKind, int32_t nodeKind, int typeAt, int local)
{
    PGM_TASK* task = r->task;
    PGMCPL_VALUE& type = r->value(typeAt);
    PGMCPL_VALUE& body = r->value(typeAt + 1);
    PGM_SYMBOL* symbol = declare(r->actions, symbolKind, body, local);
    if (symbol == nullptr) {
        pgmsym_release(task, &type.sym);
        return nullptr;
    }
    symbol->type = type.sym;
    type.sym = nullptr;
    PGM_INFNODE* node =
        build_with_symbol(task, nodeKind, symbol,
                          {word_int(local), word_list(body.list[0].head), word_node(body.node)});
    if (node == nullptr)
        return nullptr;
    symbol->node = node;
    register_aggregate(r->actions, body.aggregate, &node->word[3].node, node, 0);
    check_declaration(r->actions, r->actions->scope, node);
    return node;
}

// Name, dimensions and value of a declaration body.
PGMCPL_VALUE declaration_body(Reduction* r, int dimensionsAt, int valueAt)
{
    PGMCPL_VALUE body = r->value(1);
    body.list[0] = dimensionsAt > 0 ? r->value(dimensionsAt).list[0] : PGMCPL_LIST{};
    body.node = valueAt > 0 ? r->value(valueAt).node : nullptr;
    body.aggregate = valueAt > 0 ? r->value(valueAt).aggregate : NO_AGGREGATE;
    return body;
}

PGMCPL_VALUE with_txid(Reduction* r)
{
    PGMCPL_VALUE name = r->value(1);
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
    symbol->type = declaration.sym;
    declaration.sym = nullptr;
    symbol->param.mode = access;
    PGM_INFNODE* node = build_with_symbol(task, kind == PGM_SYM_REQPAR ? PGMINF_REQPAR : PGMINF_OPTPAR, symbol,
                                          {word_node(declaration.node)});
    if (node != nullptr)
        symbol->node = node;
    return node;
}

PGMCPL_VALUE routine_head(Reduction* r, int32_t kind, int nameAt, int typeAt, int local)
{
    PGMCPL_VALUE head = empty_value();
    PGM_SYMBOL* routine = declare(r->actions, kind, r->value(nameAt), local);
    if (typeAt > 0) {
        PGM_SYMBOL*& type = r->value(typeAt).sym;
        if (routine != nullptr)
            routine->type = type;
        else
            pgmsym_release(r->task, &type);
        type = nullptr;
    }
    head.sym = open_block(r->actions, routine);
    head.number = local;
    r->actions->routine = routine;
    return head;
}

PGM_INFNODE* routine_declaration(Reduction* r, int32_t kind)
{
    PGMCPL_VALUE& head = r->value(1);
    PGMCPL_VALUE& body = r->value(2);
    PGM_SYMBOL* routine = head.sym;
    close_block(r->actions, routine);
    r->actions->routine = nullptr;
    if (routine == nullptr)
        return nullptr;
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
    body.number = (errorAt > 0 ? 1 : 0) | (backwardAt > 0 ? 2 : 0);
    return body;
}

PGM_INFNODE* module_node(Reduction* r)
{
    PGM_TASK* task = r->task;
    PGM_SYMBOL* module = r->value(1).sym;
    PGMCPL_VALUE& declarations = r->value(2);
    r->actions->scope = r->actions->passScope;
    r->actions->aggregates.clear();
    if (module == nullptr)
        return nullptr;
    move_trailing_comments(&declarations.list[0], &declarations.list[1]);
    move_trailing_comments(&declarations.list[1], &declarations.list[2]);
    PGM_INFNODE* node = build_with_symbol(task, PGMINF_MOD, module,
                                          {word_list(declarations.list[0].head), word_list(declarations.list[1].head),
                                           word_list(declarations.list[2].head)});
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
    module->parent = r->task->taskSymbol;
    actions->scope = module;
    actions->aggregates.clear();
    return module;
}

void module_flags(Reduction* r)
{
    PGM_SYMBOL* module = r->value(1).sym;
    if (module == nullptr)
        return;
    for (int flag = 0; flag < PGMCPL_MODULE_FLAGS; ++flag)
        module->module.attribute[flag] = (r->value(3).number >> flag) & 1;
}

intptr_t module_flag_bits(int rule)
{
    constexpr intptr_t SYS = 1, NOVIEW = 2, NOSTEPIN = 4, VIEWONLY = 8, READONLY = 16;
    switch (rule) {
    case 46: return SYS;
    case 47: return NOVIEW;
    case 48: return NOSTEPIN;
    case 49: return VIEWONLY;
    case 50: return READONLY;
    case 51: return SYS | NOVIEW;
    case 52: return SYS | NOSTEPIN;
    case 53: return SYS | VIEWONLY;
    case 54: return SYS | READONLY;
    case 55: return NOSTEPIN | VIEWONLY;
    case 56: return NOSTEPIN | READONLY;
    case 57: return SYS | NOSTEPIN | VIEWONLY;
    default: return SYS | NOSTEPIN | READONLY;
    }
}

intptr_t operator_code(int rule)
{
    if (rule >= 333 && rule <= 338)
        return PGMINF_LT + (rule - 333);
    switch (rule) {
    case 330: return PGMINF_OR;
    case 331: return PGMINF_XOR;
    case 332: return PGMINF_AND;
    case 339: return PGMINF_PLUS;
    case 340: return PGMINF_NEG;
    case 341: return PGMINF_ADD;
    case 342: return PGMINF_SUB;
    case 343: return PGMINF_MUL;
    case 344: return PGMINF_DIV;
    case 345: return PGMINF_INTDIV;
    default: return PGMINF_MODULO;
    }
}

intptr_t placeholder_code(int rule)
{
    switch (rule) {
    case 73: return PHR_TDN;
    case 86: return PHR_RCP;
    case 103: return PHR_DDN;
    case 144: return PHR_RDN;
    case 164: return PHR_PAR;
    case 177: return PHR_ALT;
    case 186: return PHR_DIM;
    case 220: return PHR_SMT;
    case 273: return PHR_SSMT;
    case 269: return PHR_EIT;
    case 292: return PHR_CSE;
    case 402: return PHR_ARG;
    case 245: return PHR_VRF;
    default: return PHR_EXP;
    }
}

bool is_placeholder_rule(int rule)
{
    switch (rule) {
    case 73: case 86: case 103: case 144: case 164: case 177: case 186: case 220:
    case 273: case 269: case 292: case 402: case 245: case 310:
        return true;
    default:
        return false;
    }
}

bool is_operator_rule(int rule)
{
    return rule >= 330 && rule <= 346;
}

// A place holder whose phrase depends on where it stands: a constant expression or a persistent value.
void set_phrase(PGMCPL_VALUE* value, intptr_t code)
{
    if (value->node != nullptr && value->node->kind == PGMINF_PHR)
        value->node->word[0].integer = code;
}

PGMCPL_VALUE list_of(PGM_TASK* task, PGM_INFNODE* item)
{
    PGMCPL_VALUE v = empty_value();
    append(task, &v.list[0], item);
    return v;
}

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

PGMCPL_VALUE for_head(Reduction* r)
{
    PGMCPL_ACTIONS* actions = r->actions;
    PGM_TASK* task = r->task;
    PGMCPL_VALUE head = empty_value();
    char blockName[GENERATED_NAME_SIZE];
    pgmsym_gen_blockname(task, actions->scope, PGM_SYM_FOR, blockName);
    PGM_SYMBOL* block = pgmsym_create(task, actions->scope, PGM_SYM_FOR, blockName, 1);
    head.sym = open_block(actions, block);
    if (block == nullptr)
        return head;
    PGM_SYMBOL* variable = declare(actions, PGM_SYM_LOOPVAR, r->value(2), 1);
    if (variable != nullptr) {
        variable->type = pgmtyp_predefined(task, PGM_SYMIKTTYP_NUM);
        pgmsym_ref(task, variable->type);
        // Its type is known from the start, so its uses are typed like those of linked data.
        variable->linked = 1;
    }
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
    pop_call(r->actions);
    PGM_INFNODE* node = nullptr;
    if (target.node != nullptr) {
        node = build(task, PGMINF_PRESMT, {word_list(arguments), word_node(target.node)});
    } else {
        node = adopt(task, build_with_symbol(task, PGMINF_PRCSMT, target.sym, {word_list(arguments), word_int(0)}),
                     target.sym);
    }
    own_call_arguments(r->actions, node);
    check_call(r->actions, r->actions->scope, node);
    return node;
}

PGM_INFNODE* function_call(Reduction* r)
{
    PGM_TASK* task = r->task;
    PGM_SYMBOL* function = r->value(1).sym;
    pop_call(r->actions);
    PGM_INFNODE* node =
        build(task, PGMINF_FCALL, {PGM_INFWORD{}, word_sym(function), word_list(r->value(3).list[0].head)});
    if (node == nullptr)
        pgmsym_release(task, &function);
    return node;
}

PGM_SYMBOL* argument_name(PGMCPL_ACTIONS* actions, const char* name)
{
    PGM_SYMBOL* routine = current_call(actions);
    if (actions->resolve && routine != nullptr) {
        PGM_SYMBOL* parameter = pgmsym_lookup_param(actions->task, routine, name);
        if (parameter != nullptr && (parameter->kind == PGM_SYM_REQPAR || parameter->kind == PGM_SYM_OPTPAR)) {
            pgmsym_ref(actions->task, parameter);
            return parameter;
        }
    }
    return pgmsym_reference(actions->task, actions->task->systemScope, name);
}

PGMCPL_VALUE data_name(PGMCPL_ACTIONS* actions, const PGMCPL_VALUE& name)
{
    PGM_TASK* task = actions->task;
    PGM_SYMBOL* symbol = resolve(actions, name.name, PGM_SYM_CONST, PGM_SYM_OPTPAR);
    PGMCPL_VALUE v = node_value(adopt(task, pgminf_name(task, symbol), symbol));
    if (symbol != nullptr && symbol->kind != PGM_SYM_REFERENCE)
        v.carry = symbol->type;
    return v;
}

PGMCPL_VALUE component(PGMCPL_ACTIONS* actions, PGMCPL_VALUE base, const PGMCPL_VALUE& name)
{
    PGM_TASK* task = actions->task;
    PGM_SYMBOL* record = base.carry != nullptr ? pgmtyp_resolve(task, base.carry) : nullptr;
    PGM_SYMBOL* member = nullptr;
    if (record != nullptr && record->kind == PGM_SYM_RECORD) {
        member = pgmsym_lookup(task, record, name.name);
        if (member != nullptr && member->kind != PGM_SYM_COMP)
            member = nullptr;
    }
    if (member != nullptr)
        pgmsym_ref(task, member);
    else
        member = pgmsym_reference(task, task->systemScope, name.name);
    PGM_INFNODE* node = build(task, PGMINF_COMP, {PGM_INFWORD{}, word_node(base.node), word_sym(member)});
    if (node == nullptr)
        pgmsym_release(task, &member);
    PGMCPL_VALUE v = node_value(node);
    v.carry = member != nullptr && member->kind == PGM_SYM_COMP ? member->type : nullptr;
    return v;
}

PGMCPL_VALUE label(Reduction* r)
{
    PGMCPL_ACTIONS* actions = r->actions;
    PGMCPL_VALUE v = empty_value();
    PGM_SYMBOL* owner = actions->routine != nullptr ? actions->routine : actions->scope;
    PGM_SYMBOL* saved = actions->scope;
    actions->scope = owner;
    PGM_SYMBOL* symbol = declare(actions, PGM_SYM_LABEL, r->value(1), 1);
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
    PGM_INFNODE* node = build(task, kind, {word_sym(parameter), word_node(expression), word_int(flag)});
    if (node == nullptr)
        pgmsym_release(task, &parameter);
    return node;
}

PGMCPL_VALUE procedure_argument(Reduction* r, PGM_INFNODE* node, int valueAt)
{
    PGMCPL_VALUE v = node_value(node);
    if (node != nullptr)
        register_aggregate(r->actions, r->value(valueAt).aggregate, &node->word[1].node, nullptr, 1);
    return v;
}

void store_fragment(PGMCPL_ACTIONS* actions, PGMCPL_VALUE& value)
{
    actions->fragment = value.node;
    actions->fragmentList = value.list[0].head;
}

// Start, header and module rules.
bool reduce_structure(Reduction* r, int rule, PGMCPL_VALUE* out)
{
    PGMCPL_ACTIONS* actions = r->actions;
    PGM_TASK* task = r->task;
    switch (rule) {
    case 1:
    case 2:
        return true;
    case 20:
        actions->module = r->value(3).node;
        return true;
    case 21:
        actions->modules = r->value(3).list[0].head;
        return true;
    case 22:
    case 24:
        return true;
    case 23:
    case 25:
        if (actions->headerWanted) {
            actions->hasHeader = 1;
            actions->headerVersion = static_cast<int32_t>(r->value(2).number);
            actions->headerLanguage = static_cast<int32_t>(r->value(3).number);
        }
        return true;
    case 26:
        out->number = static_cast<intptr_t>(r->token(3).value);
        return true;
    case 27:
        out->number = r->value(3).number;
        return true;
    case 38:
        *out = list_of(task, r->value(1).node);
        return true;
    case 39:
        *out = appended(task, r->value(1), r->value(2).node);
        return true;
    case 40:
        out->node = module_node(r);
        return true;
    case 42:
        module_flags(r);
        out->sym = r->value(1).sym;
        return true;
    case 43:
        out->sym = module_head(r);
        return true;
    case 59:
        out->list[0] = r->value(1).list[0];
        return true;
    case 60:
        out->list[0] = r->value(1).list[0];
        out->list[2] = prepended(task, r->value(2).node, r->value(3)).list[0];
        return true;
    case 61:
        out->list[0] = r->value(1).list[0];
        out->list[1] = prepended(task, r->value(2).node, r->value(3)).list[0];
        return true;
    case 62:
        out->list[0] = r->value(1).list[0];
        out->list[1] = prepended(task, r->value(2).node, r->value(3)).list[0];
        out->list[2] = prepended(task, r->value(4).node, r->value(5)).list[0];
        return true;
    default:
        if (rule >= 3 && rule <= 19) {
            store_fragment(actions, r->value(2));
            return true;
        }
        if (rule >= 28 && rule <= 37) {
            out->number = rule - 27;
            return true;
        }
        if (rule >= 46 && rule <= 58) {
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
    case 74: {
        PGM_SYMBOL* record = r->value(1).sym;
        close_block(actions, record);
        if (record != nullptr) {
            out->node = build_with_symbol(task, PGMINF_RECTDN, record,
                                          {word_int(r->value(1).number), word_list(r->value(2).list[0].head)});
            record->node = out->node;
        }
        return true;
    }
    case 75:
    case 76: {
        const int local = rule == 76;
        out->sym = open_block(actions, declare(actions, PGM_SYM_RECORD, r->value(2 + local), local));
        out->number = local;
        return true;
    }
    case 85: {
        PGMCPL_VALUE& type = r->value(1);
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
    case 91:
    case 92: {
        const int local = rule == 92;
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
    case 104: out->node = data_declaration(r, PGM_SYM_CONST, PGMINF_CONDDN, 2, 0); return true;
    case 105: out->node = data_declaration(r, PGM_SYM_CONST, PGMINF_CONDDN, 3, 1); return true;
    case 113: out->node = data_declaration(r, PGM_SYM_VAR, PGMINF_VARDDN, 2, 0); return true;
    case 114: out->node = data_declaration(r, PGM_SYM_VAR, PGMINF_VARDDN, 3, 1); return true;
    case 124: out->node = data_declaration(r, PGM_SYM_PERS, PGMINF_PERDDN, 2, 0); return true;
    case 125: out->node = data_declaration(r, PGM_SYM_PERS, PGMINF_PERDDN, 3, 1); return true;
    case 106: case 126: case 116: *out = declaration_body(r, 0, 3); return true;
    case 107: case 127: case 118: *out = declaration_body(r, 3, 6); return true;
    case 115: *out = declaration_body(r, 0, 0); return true;
    case 117: *out = declaration_body(r, 3, 0); return true;
    case 79: case 80: case 89: case 90: case 95: case 96: case 110: case 111: case 121: case 122: case 130:
    case 131: case 151: case 152: case 182: case 183: case 200: case 201: case 208: case 209:
        *out = with_txid(r);
        return true;
    case 136:
        out->sym = reference_placeholder(actions);
        return true;
    case 137:
        out->sym = resolve(actions, r->value(1).name, PGM_SYM_ATOMIC, PGM_SYM_ALIAS);
        return true;
    case 145: out->node = routine_declaration(r, PGMINF_FUNRDN); return true;
    case 194: out->node = routine_declaration(r, PGMINF_PRCRDN); return true;
    case 202: out->node = routine_declaration(r, PGMINF_TRPRDN); return true;
    case 146:
    case 195:
        *out = r->value(1);
        out->list[0] = r->value(3).list[0];
        return true;
    case 147: *out = routine_head(r, PGM_SYM_FUNC, 3, 2, 0); return true;
    case 148: *out = routine_head(r, PGM_SYM_FUNC, 4, 3, 1); return true;
    case 196: *out = routine_head(r, PGM_SYM_PROC, 2, 0, 0); return true;
    case 197: *out = routine_head(r, PGM_SYM_PROC, 3, 0, 1); return true;
    case 204: *out = routine_head(r, PGM_SYM_TRAP, 2, 0, 0); return true;
    case 205: *out = routine_head(r, PGM_SYM_TRAP, 3, 0, 1); return true;
    case 189: *out = routine_body(r, 0, 0); return true;
    case 190: *out = routine_body(r, 4, 0); return true;
    case 192: *out = routine_body(r, 0, 4); return true;
    case 193: *out = routine_body(r, 6, 4); return true;
    case 165: out->node = parameter(r, PGM_SYM_REQPAR, ACCESS_PLAIN, 1); return true;
    case 166: out->node = parameter(r, PGM_SYM_REQPAR, ACCESS_VAR, 2); return true;
    case 167: out->node = parameter(r, PGM_SYM_REQPAR, ACCESS_PERS, 2); return true;
    case 168: out->node = parameter(r, PGM_SYM_REQPAR, ACCESS_INOUT, 2); return true;
    case 173: out->node = parameter(r, PGM_SYM_OPTPAR, ACCESS_PLAIN, 1); return true;
    case 174: out->node = parameter(r, PGM_SYM_OPTPAR, ACCESS_VAR, 2); return true;
    case 175: out->node = parameter(r, PGM_SYM_OPTPAR, ACCESS_PERS, 2); return true;
    case 176: out->node = parameter(r, PGM_SYM_OPTPAR, ACCESS_INOUT, 2); return true;
    case 178:
        *out = r->value(2);
        out->sym = r->value(1).sym;
        return true;
    case 179:
        *out = r->value(2);
        out->sym = r->value(1).sym;
        out->node = r->value(4).node;
        return true;
    case 169:
        out->node = build(task, PGMINF_ALTPAR, {word_list(r->value(2).list[0].head)});
        return true;
    case 187:
        out->node = build(task, PGMINF_DIMSTAR, {word_int(1)});
        return true;
    case 188:
        *out = r->value(1);
        if (out->node != nullptr)
            ++out->node->word[0].integer;
        return true;
    default:
        return false;
    }
}

// List rules: an empty list, the list with an item appended, or a first item in front of a tail.
bool reduce_lists(Reduction* r, int rule, PGMCPL_VALUE* out)
{
    PGM_TASK* task = r->task;
    switch (rule) {
    case 63: case 65: case 67: case 153: case 155: case 210: case 212: case 264: case 288: case 313: case 321:
    case 375: case 377: case 391: case 393: case 412: case 414: case 418:
        return true;
    case 81: case 134: case 170: case 295: case 359: case 365: case 371:
        *out = list_of(task, r->value(1).node);
        return true;
    case 64: case 66: case 68: case 82: case 156: case 213: case 265: case 289: case 378: case 394: case 415:
        *out = appended(task, r->value(1), r->value(2).node);
        return true;
    case 135: case 171: case 296: case 360: case 366: case 372:
        *out = appended(task, r->value(1), r->value(3).node);
        return true;
    case 154: case 211: case 376: case 392:
        *out = prepended(task, r->value(1).node, r->value(2));
        return true;
    case 160: case 162: case 163: case 381: case 383: case 398: case 399: case 401:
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
    case 222:
        *out = label(r);
        return true;
    case 241:
        out->node = build(task, PGMINF_ASSSMT, {word_node(r->value(1).node), word_int(0), word_node(r->value(3).node)});
        if (out->node != nullptr)
            register_aggregate(actions, r->value(3).aggregate, &out->node->word[2].node, nullptr, 0);
        return true;
    case 246: {
        PGM_SYMBOL* target = goto_label(actions, r->value(2));
        out->node = adopt(task, build_with_symbol(task, PGMINF_GTOSMT, target, {}), target);
        return true;
    }
    case 247: out->node = build(task, PGMINF_RETSMT, {}); return true;
    case 248:
        out->node = build(task, PGMINF_RETSMT, {word_node(r->value(2).node)});
        if (out->node != nullptr)
            register_aggregate(actions, r->value(2).aggregate, &out->node->word[0].node, nullptr, 0);
        return true;
    case 249: out->node = build(task, PGMINF_RSESMT, {}); return true;
    case 250: out->node = build(task, PGMINF_RSESMT, {word_node(r->value(2).node)}); return true;
    case 252: out->node = build(task, PGMINF_RTYSMT, {}); return true;
    case 253: out->node = build(task, PGMINF_TNXSMT, {}); return true;
    case 258: out->node = build(task, PGMINF_EXTSMT, {}); return true;
    case 254: {
        PGM_SYMBOL* trap = r->value(4).sym;
        out->node = build(task, PGMINF_CNTSMT, {word_node(r->value(2).node), word_sym(trap)});
        if (out->node == nullptr)
            pgmsym_release(task, &trap);
        return true;
    }
    case 256: case 257:
        *out = named_or_placeholder(actions, r->value(1), PGM_SYM_TRAP, PGM_SYM_TRAP);
        return true;
    case 259:
    case 260: {
        PGMCPL_VALUE& head = r->value(1);
        PGM_INFCELL* elseifs = rule == 259 ? r->value(2).list[0].head : head.list[1].head;
        out->node = build(task, PGMINF_ITESMT,
                          {word_node(head.node), word_list(head.list[0].head), word_list(elseifs)});
        if (out->node != nullptr && rule == 260) {
            out->node->word[PGMINF_ITE_ELSE_FLAG].integer = 1;
            out->node->word[WORD_ITE_ELSE].list = r->value(2).list[0].head;
        }
        return true;
    }
    case 261:
        *out = r->value(1);
        out->list[1] = r->value(2).list[0];
        return true;
    case 262:
        out->node = r->value(1).node;
        out->list[0] = r->value(2).list[0];
        return true;
    case 263: case 268: case 282: case 286: case 293:
        *out = r->value(2);
        return true;
    case 267: case 281:
        out->node = build(task, rule == 267 ? PGMINF_EITSMP : PGMINF_WHLSMT,
                          {word_node(r->value(1).node), word_list(r->value(2).list[0].head)});
        return true;
    case 271:
    case 272:
        out->node = build(task, PGMINF_CIFSMT, {word_node(r->value(2).node), word_node(r->value(3).node)});
        return true;
    case 274: {
        out->node = r->value(1).node;
        if (out->node != nullptr) {
            out->node->word[WORD_FOR_STATEMENTS].list = r->value(2).list[0].head;
            close_block(actions, out->node->word[0].sym);
        }
        return true;
    }
    case 275:
        out->node = for_statement(r);
        return true;
    case 276:
        *out = for_head(r);
        return true;
    case 279: return true;
    case 280: *out = r->value(2); return true;
    case 283:
    case 284: {
        PGMCPL_VALUE& head = r->value(1);
        PGM_INFCELL* cases = rule == 283 ? r->value(2).list[0].head : head.list[0].head;
        out->node = build(task, PGMINF_TSTSMT, {word_node(head.node), word_int(0), word_list(cases)});
        if (out->node != nullptr && rule == 284) {
            out->node->word[PGMINF_TST_DEFAULT_FLAG].integer = 1;
            out->node->word[WORD_TST_DEFAULT].list = r->value(2).list[0].head;
        }
        return true;
    }
    case 285:
        out->node = r->value(1).node;
        out->list[0] = r->value(2).list[0];
        return true;
    case 291:
        out->node =
            build(task, PGMINF_CSESMP, {word_list(r->value(1).list[0].head), word_list(r->value(2).list[0].head)});
        return true;
    case 297:
        out->node = procedure_call(r);
        return true;
    case 298:
        out->sym = reference_placeholder(actions);
        push_call(actions, nullptr);
        return true;
    case 299:
        out->sym = resolve(actions, r->value(1).name, PGM_SYM_PROC, PGM_SYM_PROC);
        push_call(actions, out->sym != nullptr && out->sym->kind == PGM_SYM_PROC ? out->sym : nullptr);
        return true;
    case 300:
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
    case 301: *out = r->value(1); set_phrase(out, PHR_CEXP); return true;
    case 307: *out = r->value(1); set_phrase(out, PHR_LEXP); return true;
    case 311: out->node = fold_left(task, r->value(1).node, &r->value(2).list[0]); return true;
    case 312:
        out->node = fold_left(task, pgminf_unary(task, PGMINF_NOT, r->value(2).node), &r->value(3).list[0]);
        return true;
    case 314: case 322:
        *out = appended(task, r->value(1), binary(task, r->value(2).number, nullptr, r->value(3).node));
        return true;
    case 316: case 318: case 324:
        out->node = binary(task, r->value(2).number, r->value(1).node, r->value(3).node);
        return true;
    case 319: out->node = fold_left(task, r->value(1).node, &r->value(2).list[0]); return true;
    case 320:
        out->node = fold_left(task, pgminf_unary(task, static_cast<int32_t>(r->value(1).number), r->value(2).node),
                              &r->value(3).list[0]);
        return true;
    case 329: out->node = pgminf_unary(task, PGMINF_SUBEXP, r->value(2).node); return true;
    case 350: out->node = literal_num(task, r->token(1).value); return true;
    case 351: out->node = literal_bool(task, 1); return true;
    case 352: out->node = literal_bool(task, 0); return true;
    case 353: out->node = literal_string(task, r->token(1).stringValue); return true;
    case 357: *out = data_name(actions, r->value(1)); return true;
    case 358:
        out->node = build(task, PGMINF_IDX,
                          {PGM_INFWORD{}, word_node(r->value(1).node), word_list(r->value(3).list[0].head)});
        out->carry = r->value(1).carry != nullptr ? pgmtyp_elem_type(task, r->value(1).carry) : nullptr;
        return true;
    case 362: *out = component(actions, r->value(1), r->value(3)); return true;
    case 364:
    case 370:
        out->node = build(task, PGMINF_AGG, {PGM_INFWORD{}, word_int(0), word_list(r->value(2).list[0].head)});
        return true;
    case 368: out->node = pgminf_unary(task, static_cast<int32_t>(r->value(1).number), r->value(2).node); return true;
    case 373: out->node = function_call(r); return true;
    case 374:
        out->sym = resolve(actions, r->value(1).name, PGM_SYM_FUNC, PGM_SYM_FUNC);
        push_call(actions, out->sym != nullptr && out->sym->kind == PGM_SYM_FUNC ? out->sym : nullptr);
        return true;
    case 384: out->node = argument(task, PGMINF_REQARG, nullptr, r->value(1).node, 0); return true;
    case 385: out->node = argument(task, PGMINF_REQARG, r->value(1).sym, r->value(3).node, 1); return true;
    case 386: out->node = argument(task, PGMINF_OPTARG, r->value(2).sym, nullptr, 0); return true;
    case 387: out->node = argument(task, PGMINF_OPTARG, r->value(2).sym, r->value(4).node, 0); return true;
    case 388: out->node = argument(task, PGMINF_OPTARG, r->value(2).sym, r->value(4).node, 1); return true;
    case 403:
        *out = procedure_argument(r, argument(task, PGMINF_REQARG, nullptr, r->value(1).node, 0), 1);
        return true;
    case 404:
        *out = procedure_argument(r, argument(task, PGMINF_REQARG, r->value(1).sym, r->value(3).node, 1), 3);
        return true;
    case 405: out->node = argument(task, PGMINF_OPTARG, r->value(2).sym, nullptr, 0); return true;
    case 406:
        *out = procedure_argument(r, argument(task, PGMINF_OPTARG, r->value(2).sym, r->value(4).node, 0), 4);
        return true;
    case 407: out->node = argument(task, PGMINF_OPTARG, r->value(2).sym, r->value(4).node, 1); return true;
    case 408: out->sym = reference_placeholder(actions); return true;
    case 411: out->sym = argument_name(actions, r->value(1).name); return true;
    case 416: define_aggregate(actions, r->value(1).aggregate, r->value(3).node); return true;
    case 417:
        out->node = placeholder(task, PHR_EXP);
        out->aggregate = static_cast<int32_t>(r->token(1).value);
        return true;
    case 419:
        snprintf(out->name, sizeof out->name, "%s", r->token(1).text.c_str());
        return true;
    case 420:
        out->placeholder = 1;
        return true;
    case 421: out->node = comment(task, r->token(1).text); return true;
    default:
        return false;
    }
}

} // namespace

void pgmcpl_actions_init(PGMCPL_ACTIONS* actions, PGM_TASK* task, PGMCPL_STREAM* stream, PGM_SYMBOL* scope,
                         int headerWanted)
{
    actions->task = task;
    actions->stream = stream;
    actions->resolve = 1;
    actions->headerWanted = headerWanted;
    actions->scope = scope;
    actions->passScope = scope;
    actions->routine = nullptr;
    actions->calls.fill(nullptr);
    actions->callDepth = 0;
    actions->aggregates.clear();
    actions->values.fill(empty_value());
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
    Reduction r{actions, actions->task, height, tokens};
    PGMCPL_VALUE out = empty_value();
    if (is_placeholder_rule(rule)) {
        out.node = placeholder(r.task, placeholder_code(rule));
    } else if (is_operator_rule(rule)) {
        out.number = operator_code(rule);
    } else if (!reduce_structure(&r, rule, &out) && !reduce_declarations(&r, rule, &out) &&
               !reduce_lists(&r, rule, &out) && !reduce_statements(&r, rule, &out) &&
               !reduce_expressions(&r, rule, &out)) {
        return; // a rule of one nonterminal passes its value on
    }
    r.value(1) = out;
}

} // namespace vq7
