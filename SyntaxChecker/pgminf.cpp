/*
 * Builds, releases and searches the trees of nodes and list cells that represent a program. A
 * node's kind fixes how many words it has, and so its heap size, and which of those words are
 * children, lists, counted symbols or heap blocks. The constructors, the release code and the
 * searches must therefore agree on the layout of each kind. pgminf_from_value goes the other way,
 * turning a stored value back into literal and aggregate nodes. The searches find a node's parent,
 * or tell whether data declarations mention a symbol, reaching routines and modules through the
 * node pointer kept in their symbols.
 */
#include "SyntaxChecker/pgminf.h"

#include "SyntaxChecker/iktval.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmtyp.h"
#include "SyntaxChecker/pgmtypchk.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

namespace vq7 {

namespace {

// Indexed by kind, so the order must follow the kind numbers exactly. The count decides both how
// much pgminf_new allocates and how much release_work gives back; the heap keeps no block sizes,
// so a node's kind must not be changed to one with another count. A binary operator has 3 words:
// one spare, then the left and right operands.
constexpr int8_t kWords[PGMINF_KINDS] = {
    3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, // 0..14 binary operators
    2, 2, 2,                                     // 15..17 unary operators
    2, 3, 2, 3, 3, 4, 2,                         // 18..24 literal, aggregate, name, index, component, call, (e)
    1, 4, 1, 1, 1, 0, 0, 2, 0,                   // 25..33
    2, 5, 2, 6, 2, 2, 7, 3, 13,                  // 34..42
    3, 3, 1, 3, 2, 4, 4, 5, 1, 2, 2, 1,          // 43..54
    9, 9, 9, 4, 2, 1, 1};                        // 55..61

// Trees are released and searched with a work list of their own: a tree as deep as the parser builds (a chain of
// hundreds of thousands of operators) must not use the thread's stack.
struct Work {
    // Exactly one of the three pointers is set in an entry. The push functions drop null, so
    // release_work can tell what an entry is by testing them in turn.
    PGM_INFNODE* node;
    PGM_INFCELL* cell;
    PGM_SYMBOL* symbol;
};

using WorkList = std::vector<Work>;

void push_node(WorkList* work, PGM_INFNODE* node)
{
    if (node != nullptr)
        work->push_back({node, nullptr, nullptr});
}

void push_list(WorkList* work, PGM_INFCELL* cell)
{
    if (cell != nullptr)
        work->push_back({nullptr, cell, nullptr});
}

// Gives back one counted reference held in a node's word.
void release(PGM_TASK* task, PGM_INFWORD* word)
{
    pgmsym_release(task, &word->sym);
}

// A symbol that owns a table of symbols (a routine's data, a record's components) is released after the nodes
// queued after it: if its count ran out first it would delete the symbols of its table that they still hold.
void release_after_children(WorkList* work, PGM_INFWORD* word)
{
    // The reference moves from the node to the work list. The list is last in, first out, so
    // whatever the caller pushes after this is finished before the symbol is released.
    if (word->sym != nullptr)
        work->push_back({nullptr, nullptr, word->sym});
    word->sym = nullptr;
}

// The type that a declaration node owns in its symbol. A generated array holds the count of its element, which
// deleting the levels with the symbol would never give back: the levels go first and the element is released.
void release_symbol_type(PGM_TASK* task, PGM_SYMBOL* symbol)
{
    if (symbol == nullptr || symbol->kind == PGM_SYM_REFERENCE)
        return;
    pgmtyp_drop_generated(task, symbol->parent, &symbol->type);
    pgmsym_release(task, &symbol->type);
}

// A symbol can outlive its node when others still hold references to it. Clearing the pointer
// keeps later users such as pgminf_decl_uses from following it into freed memory.
void clear_back_pointer(PGM_SYMBOL* symbol)
{
    if (symbol != nullptr)
        symbol->node = nullptr;
}

// Numbers and booleans sit in the word itself, and pgminf_value_block returns 0 for them, so only
// values with a block of their own are freed. The size comes from the type, which is why the type
// is released last.
void release_literal(PGM_TASK* task, PGM_INFNODE* node)
{
    uint32_t size = 0;
    if (node->word[1].block != nullptr && pgminf_value_block(task, node->word[0].sym, &size))
        pgm_heap_free(task, node->word[1].block, size);
    release(task, &node->word[0]);
}

// A function's result type is released while the routine symbol is still held. The symbol itself
// is queued first and so goes last, after all the lists.
void release_routine(PGM_TASK* task, PGM_INFNODE* node, WorkList* work)
{
    PGM_SYMBOL* routine = node->word[0].sym;
    clear_back_pointer(routine);
    if (node->kind == PGMINF_FUNRDN && routine != nullptr && routine->kind == PGM_SYM_FUNC)
        pgmsym_release(task, &routine->type);
    release_after_children(work, &node->word[0]);
    // Pushed in reverse of the order wanted: list 2 is released first, then 3 (the data
    // declarations), 4, 8 and 6, and finally the routine symbol queued above.
    for (int word : {6, 8, 4, 3, 2})
        push_list(work, node->word[word].list);
}

// Releases the node's own references and queues its children so that they are taken in the order of the kind.
void release_node(PGM_TASK* task, PGM_INFNODE* node, WorkList* work)
{
    // In every case below the last push is the first to be released. For an assignment, word 2 is
    // pushed before word 0, so the subtree of word 0 goes first. The node itself is freed by
    // release_work after this returns, so a case must only deal with what the node holds.
    PGM_INFWORD* w = node->word;
    switch (node->kind) {
    case PGMINF_PLUS:
    case PGMINF_NEG:
    case PGMINF_NOT:
    case PGMINF_SUBEXP:
        push_node(work, w[1].node);
        break;
    case PGMINF_LIT:
        release_literal(task, node);
        break;
    case PGMINF_AGG:
        // An array type built for the aggregate belongs to it.
        if (w[1].integer != 0)
            pgmtyp_free_array(task, &w[0].sym);
        push_list(work, w[2].list);
        break;
    case PGMINF_NAM:
        release(task, &w[1]);
        break;
    case PGMINF_IDX:
        push_list(work, w[2].list);
        push_node(work, w[1].node);
        break;
    case PGMINF_COMP:
        release(task, &w[2]);
        push_node(work, w[1].node);
        break;
    case PGMINF_FCALL:
        release(task, &w[1]);
        push_list(work, w[2].list);
        break;
    case PGMINF_LABSMT:
        clear_back_pointer(w[0].sym);
        release(task, &w[0]);
        break;
    case PGMINF_ASSSMT:
        push_node(work, w[2].node);
        push_node(work, w[0].node);
        break;
    case PGMINF_GTOSMT:
        release(task, &w[0]);
        break;
    case PGMINF_RETSMT:
    case PGMINF_RSESMT:
        push_node(work, w[0].node);
        break;
    case PGMINF_CNTSMT:
        release(task, &w[1]);
        push_node(work, w[0].node);
        break;
    case PGMINF_EITSMP:
    case PGMINF_WHLSMT:
        push_list(work, w[1].list);
        push_node(work, w[0].node);
        break;
    case PGMINF_ITESMT:
        push_list(work, w[4].list);
        push_list(work, w[2].list);
        push_list(work, w[1].list);
        push_node(work, w[0].node);
        break;
    case PGMINF_CIFSMT:
        push_node(work, w[1].node);
        push_node(work, w[0].node);
        break;
    case PGMINF_FORSMT:
        // The loop variable's type has to go while the symbol is certain to exist, since the
        // release that follows may drop the last reference. A symbol of another kind keeps its
        // type.
        if (w[1].sym != nullptr && w[1].sym->kind == PGM_SYM_LOOPVAR)
            pgmsym_release(task, &w[1].sym->type);
        release(task, &w[1]);
        release(task, &w[0]);
        push_list(work, w[5].list);
        push_node(work, w[4].node);
        push_node(work, w[3].node);
        push_node(work, w[2].node);
        break;
    case PGMINF_CSESMP:
        push_list(work, w[1].list);
        push_list(work, w[0].list);
        break;
    case PGMINF_TSTSMT:
        push_list(work, w[6].list);
        push_list(work, w[2].list);
        push_node(work, w[0].node);
        break;
    case PGMINF_PRCSMT:
        release(task, &w[0]);
        push_list(work, w[1].list);
        break;
    case PGMINF_PRESMT:
        // The per-task argument lists go with the call: nothing else owns them.
        for (int slot = PGMINF_MAXWORDS - 1; slot >= PGMINF_PRESMT_TASKLISTS; --slot)
            push_list(work, w[slot].list);
        push_list(work, w[0].list);
        push_node(work, w[1].node);
        break;
    case PGMINF_REQARG:
    case PGMINF_OPTARG:
        release(task, &w[0]);
        push_node(work, w[1].node);
        break;
    case PGMINF_RCP:
    case PGMINF_ALITDN:
        // The type is reached through the symbol, so it must be released before the node's
        // reference to the symbol. The other declaration and parameter cases keep the same order.
        release_symbol_type(task, w[0].sym);
        release(task, &w[0]);
        break;
    case PGMINF_RECTDN:
        release_after_children(work, &w[0]);
        push_list(work, w[2].list);
        break;
    case PGMINF_CONDDN:
    case PGMINF_VARDDN:
    case PGMINF_PERDDN:
        release_symbol_type(task, w[0].sym);
        release(task, &w[0]);
        push_node(work, w[3].node);
        push_list(work, w[2].list);
        break;
    case PGMINF_REQPAR:
    case PGMINF_OPTPAR:
        release_symbol_type(task, w[0].sym);
        release(task, &w[0]);
        push_node(work, w[1].node);
        break;
    case PGMINF_ALTPAR:
        push_list(work, w[0].list);
        break;
    case PGMINF_FUNRDN:
    case PGMINF_PRCRDN:
    case PGMINF_TRPRDN:
        release_routine(task, node, work);
        break;
    case PGMINF_MOD:
        clear_back_pointer(w[0].sym);
        release(task, &w[0]);
        push_list(work, w[3].list);
        push_list(work, w[2].list);
        push_list(work, w[1].list);
        break;
    case PGMINF_TASK:
        // Only the back pointer is cleared here; unlike a module, a task node does not give back a
        // reference to its symbol.
        clear_back_pointer(w[0].sym);
        push_list(work, w[1].list);
        break;
    case PGMINF_COM:
        // The block's size is worked out from the text, as its length plus the ending zero. The
        // text must therefore fill its block as allocated: "abc" gives back 4 bytes.
        if (w[0].block != nullptr)
            pgm_heap_free(task, w[0].block, static_cast<uint32_t>(strlen(static_cast<char*>(w[0].block)) + 1));
        break;
    default:
        // Binary operators share one layout and are recognised by range, so their kinds must stay
        // contiguous from PGMINF_ADD to PGMINF_NE. A kind that matches nothing here has only its
        // node freed.
        if (node->kind >= PGMINF_ADD && node->kind <= PGMINF_NE) {
            push_node(work, w[2].node);
            push_node(work, w[1].node);
        }
        break;
    }
}

// Runs until the list is empty. Handling an entry may push more, so the depth of a tree costs heap
// memory in the vector and not stack.
void release_work(PGM_TASK* task, WorkList* work)
{
    while (!work->empty()) {
        Work item = work->back();
        work->pop_back();
        if (item.symbol != nullptr) {
            pgmsym_release(task, &item.symbol);
            continue;
        }
        if (item.cell != nullptr) {
            // The rest of the list is pushed before the item, so the item's whole subtree is
            // released before the next cell. Both pointers must be read before the cell is freed.
            push_list(work, item.cell->next);
            push_node(work, item.cell->item);
            pgm_heap_free(task, item.cell, sizeof(PGM_INFCELL));
            continue;
        }
        release_node(task, item.node, work);
        pgm_heap_free(task, item.node, pgminf_size(item.node->kind));
    }
}

bool is_num_literal(PGM_TASK* task, PGM_INFNODE* node)
{
    return node != nullptr && node->kind == PGMINF_LIT &&
           pgmtyp_value_base(task, node->word[0].sym) == pgmtyp_predefined(task, PGM_SYMIKTTYP_NUM);
}

// A negative number is spelled as a negation of its absolute value: -2.5 becomes PGMINF_NEG over
// the literal 2.5, the form that pgminf_is_static also accepts. Returns null, with nothing left
// allocated, if either node can't be made.
PGM_INFNODE* literal_of_num(PGM_TASK* task, PGM_SYMBOL* type, float value)
{
    PGM_INFWORD word{};
    word.num = std::fabs(value);
    // Written as "not less than zero" so that a NaN also takes this branch. NaN and negative zero
    // are stored as they are, without a negation node.
    if (!(value < 0)) {
        word.num = value;
        return pgminf_literal(task, type, word);
    }
    PGM_INFNODE* literal = pgminf_literal(task, type, word);
    PGM_INFNODE* negation = literal != nullptr ? pgminf_unary(task, PGMINF_NEG, literal) : nullptr;
    if (negation == nullptr)
        pgminf_free(task, &literal);
    return negation;
}

// The literal gets its own copy of the bytes, so the caller's value may change or go away
// afterwards. Once the node exists it owns the copy and release_literal frees it; until then the
// copy is freed here on failure.
PGM_INFNODE* literal_of_block(PGM_TASK* task, PGM_SYMBOL* type, const void* value)
{
    uint32_t size = 0;
    pgminf_value_block(task, type, &size);
    PGM_INFWORD word{};
    word.block = pgm_heap_alloc(task, size);
    if (word.block == nullptr)
        return nullptr;
    memcpy(word.block, value, size);
    PGM_INFNODE* literal = pgminf_literal(task, type, word);
    if (literal == nullptr)
        pgm_heap_free(task, word.block, size);
    return literal;
}

// Takes over the element list whether or not it succeeds: on failure the list is released, so
// callers must not touch it again. Word 1 stays zero, which tells release_node that the aggregate
// has no array type of its own to free.
PGM_INFNODE* aggregate_of(PGM_TASK* task, PGM_INFCELL* elements)
{
    PGM_INFNODE* aggregate = pgminf_new(task, PGMINF_AGG);
    if (aggregate == nullptr) {
        pgminf_free_list(task, &elements);
        return nullptr;
    }
    aggregate->word[2].list = elements;
    return aggregate;
}

PGM_INFNODE* spell(PGM_TASK* task, const char* value, PGM_SYMBOL* type);

PGM_INFNODE* spell_record(PGM_TASK* task, const char* value, PGM_SYMBOL* record)
{
    PGM_INFCELL* elements = nullptr;
    // Components are numbered from 1 and the first number without one ends the record. A record
    // with no components gives an aggregate with an empty list.
    for (int n = 1;; ++n) {
        PGM_SYMBOL* component = pgmsym_component(task, record, n);
        if (component == nullptr)
            break;
        PGM_INFNODE* element = spell(task, value + component->comp.offset, component->type);
        if (element == nullptr || pgminf_append(task, &elements, element) == nullptr) {
            // A failed append leaves the element outside the list, so it has to be released
            // separately and can't be released twice. If spelling failed, the element is null and
            // the first call does nothing.
            pgminf_free(task, &element);
            pgminf_free_list(task, &elements);
            return nullptr;
        }
    }
    return aggregate_of(task, elements);
}

// Makes one nested aggregate per dimension, the last index varying fastest. The caller's pointer
// is shared by all levels and moves only at the innermost one: sizes {2, 3} with 4-byte elements
// give two aggregates of three items and leave the pointer 24 bytes further on.
PGM_INFNODE* spell_elements(PGM_TASK* task, const char** value, PGM_SYMBOL* element, int32_t elementSize,
                            const int32_t* sizes, int dims)
{
    PGM_INFCELL* items = nullptr;
    for (int32_t i = 0; i < sizes[0]; ++i) {
        PGM_INFNODE* item = nullptr;
        if (dims > 1) {
            item = spell_elements(task, value, element, elementSize, sizes + 1, dims - 1);
        } else {
            item = spell(task, *value, element);
            *value += elementSize;
        }
        if (item == nullptr || pgminf_append(task, &items, item) == nullptr) {
            pgminf_free(task, &item);
            pgminf_free_list(task, &items);
            return nullptr;
        }
    }
    return aggregate_of(task, items);
}

PGM_INFNODE* spell_array(PGM_TASK* task, const char* value, PGM_SYMBOL* type)
{
    const auto* header = reinterpret_cast<const PGM_ARRVAL*>(value);
    int32_t ndim = 0;
    int32_t sizes[IKTVAL_ARR_MAXNDIM] = {};
    int32_t elementSize = 0;
    if (iktval_getarrdim(header, &ndim, sizes) != 0 || iktval_getarrelsize(header, &elementSize) != 0)
        return nullptr;
    // The elements follow the fixed header and one 4-byte size per dimension, so with two
    // dimensions they start 8 bytes after the header.
    const char* first = value + PGM_TYP_ARRAY_HEADER + 4 * ndim;
    return spell_elements(task, &first, pgmtyp_elem_type(task, type), elementSize, sizes, ndim);
}

// Chooses the spelling by the kind of the type, calling itself for aliases, components and
// elements. Null means that the type can't be spelled or memory ran out; the callers pass it up
// after releasing what they have built.
PGM_INFNODE* spell(PGM_TASK* task, const char* value, PGM_SYMBOL* type)
{
    if (type == nullptr)
        return nullptr;
    switch (type->kind) {
    case PGM_SYM_ATOMIC: {
        PGM_INFWORD word{};
        if (type == pgmtyp_predefined(task, PGM_SYMIKTTYP_NUM)) {
            float number = 0;
            // Copied bytewise, because a component or element need not be aligned for its type at
            // this address.
            memcpy(&number, value, sizeof number);
            return literal_of_num(task, type, number);
        }
        if (type == pgmtyp_predefined(task, PGM_SYMIKTTYP_BOOL)) {
            int32_t flag = 0;
            memcpy(&flag, value, sizeof flag);
            word.integer = flag;
            return pgminf_literal(task, type, word);
        }
        if (type == pgmtyp_predefined(task, PGM_SYMIKTTYP_STRING))
            return literal_of_block(task, type, value);
        // An atomic type of this sort is spelled as the type it is based on. Any other atomic type
        // that matched nothing above has no spelling.
        if (type->valtyp == 2 && type->type != nullptr)
            return spell(task, value, type->type);
        return nullptr;
    }
    case PGM_SYM_RECORD:
        return spell_record(task, value, type);
    case PGM_SYM_ARRAY:
        return spell_array(task, value, type);
    case PGM_SYM_ALIAS:
        return spell(task, value, type->type);
    default:
        return nullptr;
    }
}

// The children that a parent search looks at, in its order.
void parent_children(PGM_INFNODE* node, std::vector<PGM_INFNODE*>* children)
{
    // Items are added as they stand, and operands may be null as well, so both searches skip null
    // entries when they take them off their lists.
    auto add_list = [&](PGM_INFCELL* cell) {
        for (; cell != nullptr; cell = cell->next)
            children->push_back(cell->item);
    };
    const PGM_INFWORD* w = node->word;
    if (node->kind >= PGMINF_ADD && node->kind <= PGMINF_NE) {
        children->push_back(w[1].node);
        children->push_back(w[2].node);
        return;
    }
    switch (node->kind) {
    case PGMINF_PLUS:
    case PGMINF_NEG:
    case PGMINF_NOT:
    case PGMINF_SUBEXP:
    case PGMINF_COMP:
    case PGMINF_REQARG:
    case PGMINF_OPTARG:
        children->push_back(w[1].node);
        break;
    case PGMINF_IDX:
        children->push_back(w[1].node);
        add_list(w[2].list);
        break;
    case PGMINF_AGG:
    case PGMINF_FCALL:
        add_list(w[2].list);
        break;
    default:
        break;
    }
}

// The operands that a name search goes through; function calls and literals are not searched.
void operand_children(PGM_INFNODE* node, std::vector<PGM_INFNODE*>* children)
{
    // Argument nodes are left out too, so a name that occurs only inside a call's arguments is not
    // found by expression_names.
    if (node->kind == PGMINF_FCALL || node->kind == PGMINF_LIT)
        return;
    if (node->kind == PGMINF_PLUS || node->kind == PGMINF_NEG || node->kind == PGMINF_NOT ||
        node->kind == PGMINF_SUBEXP || node->kind == PGMINF_COMP || node->kind == PGMINF_AGG ||
        node->kind == PGMINF_IDX || (node->kind >= PGMINF_ADD && node->kind <= PGMINF_NE))
        parent_children(node, children);
}

// Looks for the target by symbol identity, going through the operands from left to right. A null
// root names nothing.
bool expression_names(PGM_TASK* task, PGM_SYMBOL* owner, PGM_INFNODE* root, PGM_SYMBOL* target)
{
    std::vector<PGM_INFNODE*> pending{root};
    while (!pending.empty()) {
        PGM_INFNODE* node = pending.back();
        pending.pop_back();
        if (node == nullptr)
            continue;
        if (node->kind == PGMINF_NAM) {
            PGM_SYMBOL* named = node->word[1].sym;
            if (named == target)
                return true;
            // A name that is still a reference is not the target symbol itself, even if it means
            // it. It is looked up by its text from the owner's scope, so the owner must be the
            // routine or module that holds the declaration.
            if (named != nullptr && named->kind == PGM_SYM_REFERENCE &&
                pgmsym_lookup_chain(task, owner, named->name, nullptr) == target)
                return true;
            continue;
        }
        std::vector<PGM_INFNODE*> children;
        operand_children(node, &children);
        // Pushed in reverse so that the first child is taken off next.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return false;
}

bool declaration_names(PGM_TASK* task, PGM_SYMBOL* owner, PGM_INFNODE* declaration, PGM_SYMBOL* target)
{
    if (!pgminf_is_data_declaration(declaration))
        return false;
    // Word 3 of a PGMINF_PERDDN declaration is not searched, but the expressions in its word 2
    // list are, as for the other declarations.
    if (declaration->kind != PGMINF_PERDDN && expression_names(task, owner, declaration->word[3].node, target))
        return true;
    for (PGM_INFCELL* cell = declaration->word[2].list; cell != nullptr; cell = cell->next) {
        if (expression_names(task, owner, cell->item, target))
            return true;
    }
    return false;
}

bool data_list_names(PGM_TASK* task, PGM_SYMBOL* owner, PGM_INFCELL* list, PGM_SYMBOL* target)
{
    for (PGM_INFCELL* cell = list; cell != nullptr; cell = cell->next) {
        if (declaration_names(task, owner, cell->item, target))
            return true;
    }
    return false;
}

// Searches the module's own data first and then the data of each routine. Each list is searched
// with the symbol of its own module or routine as owner, so that references resolve in the right
// scope.
bool module_names(PGM_TASK* task, PGM_INFNODE* module, PGM_SYMBOL* target)
{
    if (module == nullptr || module->kind != PGMINF_MOD)
        return false;
    if (data_list_names(task, module->word[0].sym, module->word[2].list, target))
        return true;
    for (PGM_INFCELL* cell = module->word[3].list; cell != nullptr; cell = cell->next) {
        PGM_INFNODE* routine = cell->item;
        if (pgminf_is_routine(routine) && data_list_names(task, routine->word[0].sym, routine->word[3].list, target))
            return true;
    }
    return false;
}

} // namespace

int pgminf_words(int32_t kind)
{
    return kind >= 0 && kind < PGMINF_KINDS ? kWords[kind] : -1;
}

// Gives 0 for an unknown kind. A kind with zero words still has the size of the part before the
// words, so the two can't be confused.
uint32_t pgminf_size(int32_t kind)
{
    const int words = pgminf_words(kind);
    return words < 0 ? 0 : static_cast<uint32_t>(offsetof(PGM_INFNODE, word) + words * sizeof(PGM_INFWORD));
}

PGM_INFNODE* pgminf_new(PGM_TASK* task, int32_t kind)
{
    const uint32_t size = pgminf_size(kind);
    if (size == 0)
        return nullptr;
    auto* node = static_cast<PGM_INFNODE*>(pgm_heap_alloc_sys(task, size));
    if (node != nullptr) {
        // Cleared because release_node takes any pointer that isn't null as something the node
        // holds. A node that is only partly filled in can thus be released at any time.
        memset(node, 0, size);
        node->kind = kind;
    }
    return node;
}

// The count is checked first so that the three words can't be written past the end of a smaller
// node; an unknown kind counts as -1 and fails too. On null, whatever the words point to still
// belongs to the caller.
PGM_INFNODE* pgminf_make3(PGM_TASK* task, int32_t kind, PGM_INFWORD a, PGM_INFWORD b, PGM_INFWORD c)
{
    PGM_INFNODE* node = pgminf_words(kind) >= 3 ? pgminf_new(task, kind) : nullptr;
    if (node != nullptr) {
        node->word[0] = a;
        node->word[1] = b;
        node->word[2] = c;
    }
    return node;
}

PGM_INFNODE* pgminf_make2(PGM_TASK* task, int32_t kind, PGM_INFWORD a, PGM_INFWORD b)
{
    PGM_INFNODE* node = pgminf_words(kind) >= 2 ? pgminf_new(task, kind) : nullptr;
    if (node != nullptr) {
        node->word[0] = a;
        node->word[1] = b;
    }
    return node;
}

// The operands go into words 1 and 2, where the release and the searches expect them. They become
// part of the new node only on success; after null the caller must still release them.
PGM_INFNODE* pgminf_binary(PGM_TASK* task, int32_t kind, PGM_INFNODE* left, PGM_INFNODE* right)
{
    PGM_INFWORD l{};
    PGM_INFWORD r{};
    l.node = left;
    r.node = right;
    return pgminf_make3(task, kind, PGM_INFWORD{}, l, r);
}

PGM_INFNODE* pgminf_unary(PGM_TASK* task, int32_t kind, PGM_INFNODE* operand)
{
    PGM_INFWORD o{};
    o.node = operand;
    return pgminf_make2(task, kind, PGM_INFWORD{}, o);
}

// Counts a new reference to the type, but takes the value word as it is: a block in it is not
// copied and belongs to the literal from then on. The reference is taken only once the node
// exists, so a failure leaves the count unchanged.
PGM_INFNODE* pgminf_literal(PGM_TASK* task, PGM_SYMBOL* type, PGM_INFWORD value)
{
    PGM_INFWORD t{};
    t.sym = type;
    PGM_INFNODE* node = pgminf_make2(task, PGMINF_LIT, t, value);
    if (node != nullptr)
        pgmsym_ref(task, type);
    return node;
}

PGM_INFNODE* pgminf_name(PGM_TASK* task, PGM_SYMBOL* symbol)
{
    PGM_INFWORD s{};
    s.sym = symbol;
    PGM_INFNODE* node = pgminf_make2(task, PGMINF_NAM, PGM_INFWORD{}, s);
    if (node != nullptr)
        pgmsym_ref(task, symbol);
    return node;
}

PGM_INFCELL* pgminf_cell(PGM_TASK* task, PGM_INFNODE* item)
{
    return pgminf_pair(task, nullptr, item);
}

// Puts the item in front of an existing list. On null neither the list nor the item has been
// changed or released.
PGM_INFCELL* pgminf_pair(PGM_TASK* task, PGM_INFCELL* next, PGM_INFNODE* item)
{
    auto* cell = static_cast<PGM_INFCELL*>(pgm_heap_alloc_sys(task, sizeof(PGM_INFCELL)));
    if (cell != nullptr) {
        cell->next = next;
        cell->item = item;
    }
    return cell;
}

// On failure the null stored is the one that already ended the list, so the list is still intact
// and the item stays with the caller. Each call walks from the head: adding 1000 items one by one
// follows 499,500 links in all.
PGM_INFCELL* pgminf_append(PGM_TASK* task, PGM_INFCELL** list, PGM_INFNODE* item)
{
    PGM_INFCELL** link = list;
    while (*link != nullptr)
        link = &(*link)->next;
    *link = pgminf_cell(task, item);
    return *link;
}

// Releases the whole tree and clears the caller's pointer; a null pointer is accepted. Any parent
// that still points to the node must be unlinked by the caller.
void pgminf_free(PGM_TASK* task, PGM_INFNODE** slot)
{
    WorkList work;
    push_node(&work, *slot);
    *slot = nullptr;
    release_work(task, &work);
}

void pgminf_free_list(PGM_TASK* task, PGM_INFCELL** list)
{
    WorkList work;
    push_list(&work, *list);
    *list = nullptr;
    release_work(task, &work);
}

// Frees the cell alone. Its item and the cells after it are left as they are, so they must be
// reachable some other way.
void pgminf_free_cell(PGM_TASK* task, PGM_INFCELL** slot)
{
    if (*slot != nullptr)
        pgm_heap_free(task, *slot, sizeof(PGM_INFCELL));
    *slot = nullptr;
}

// Tells whether a literal of this type keeps its value in a block, and how large that is. Numbers
// and booleans don't, and arrays are refused. Allocation and release both rely on it, so the
// answer for a type must not change while a literal of it exists.
int pgminf_value_block(PGM_TASK* task, PGM_SYMBOL* type, uint32_t* size)
{
    PGM_SYMBOL* resolved = pgmtyp_value_base(task, type);
    *size = 0;
    if (resolved == nullptr || resolved == pgmtyp_predefined(task, PGM_SYMIKTTYP_NUM) ||
        resolved == pgmtyp_predefined(task, PGM_SYMIKTTYP_BOOL))
        return 0;
    if (resolved->kind != PGM_SYM_ATOMIC && resolved->kind != PGM_SYM_RECORD)
        return 0;
    *size = static_cast<uint32_t>(resolved->size);
    return resolved->size > 0 ? 1 : 0;
}

// The heap is checked before anything is built in it. The new tree belongs to the caller, who
// releases it with pgminf_free.
PGM_INFNODE* pgminf_from_value(PGM_TASK* task, const void* value, PGM_SYMBOL* type)
{
    if (!pgm_heap_ok(task))
        return nullptr;
    return spell(task, static_cast<const char*>(value), type);
}

int pgminf_is_static(PGM_TASK* task, PGM_INFNODE* node)
{
    if (node == nullptr)
        return 0;
    if (node->kind == PGMINF_LIT)
        return 1;
    // The sign must stand directly on a number literal: -5 is static, but a second sign or
    // parentheses between them make it not static.
    if (node->kind == PGMINF_PLUS || node->kind == PGMINF_NEG)
        return is_num_literal(task, node->word[1].node) ? 1 : 0;
    return 0;
}

// Nested aggregates are opened and all other items must pass pgminf_is_static. An empty aggregate
// counts as static and a null item does not. The argument must be an aggregate node, since its
// word 2 is read unchecked.
int pgminf_all_static(PGM_TASK* task, PGM_INFNODE* aggregate)
{
    std::vector<PGM_INFNODE*> pending{aggregate};
    while (!pending.empty()) {
        PGM_INFNODE* node = pending.back();
        pending.pop_back();
        for (PGM_INFCELL* cell = node->word[2].list; cell != nullptr; cell = cell->next) {
            if (cell->item != nullptr && cell->item->kind == PGMINF_AGG)
                pending.push_back(cell->item);
            else if (!pgminf_is_static(task, cell->item))
                return 0;
        }
    }
    return 1;
}

// Relies on the data declaration kinds being contiguous in the enumeration; pgminf_is_routine does
// the same for routines.
bool pgminf_is_data_declaration(const PGM_INFNODE* node)
{
    return node != nullptr && node->kind >= PGMINF_CONDDN && node->kind <= PGMINF_PERDDN;
}

bool pgminf_is_routine(const PGM_INFNODE* node)
{
    return node != nullptr && node->kind >= PGMINF_FUNRDN && node->kind <= PGMINF_TRPRDN;
}

// Strips indexes and components down to the name they start from: for a component of an indexed
// variable it goes from PGMINF_COMP through PGMINF_IDX to PGMINF_NAM. Null if the base is
// something else, such as a call.
PGM_INFNODE* pgminf_find_kind20(PGM_TASK*, PGM_INFNODE* node)
{
    while (node != nullptr && (node->kind == PGMINF_IDX || node->kind == PGMINF_COMP))
        node = node->word[1].node;
    return node != nullptr && node->kind == PGMINF_NAM ? node : nullptr;
}

// Compares node pointers, not contents, and tests all children of a node before going deeper. The
// result is null when the node is the root itself or lies below a kind that parent_children
// doesn't open, such as a statement.
PGM_INFNODE* pgminf_find_parent(PGM_TASK*, PGM_INFNODE* root, PGM_INFNODE* node)
{
    std::vector<PGM_INFNODE*> pending{root};
    std::vector<PGM_INFNODE*> children;
    while (!pending.empty()) {
        PGM_INFNODE* current = pending.back();
        pending.pop_back();
        if (current == nullptr)
            continue;
        children.clear();
        parent_children(current, &children);
        for (PGM_INFNODE* child : children) {
            if (child == node)
                return current;
        }
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return nullptr;
}

// The scope searched depends on the owner: a routine has only its own data searched, whatever
// moduleOnly says; otherwise it is either the owner's module or every module of the task. A symbol
// whose node pointer is null gives 0.
int pgminf_decl_uses(PGM_TASK* task, PGM_SYMBOL* owner, PGM_SYMBOL* target, int moduleOnly)
{
    if (owner->kind >= PGM_SYM_FUNC && owner->kind <= PGM_SYM_TRAP) {
        auto* routine = static_cast<PGM_INFNODE*>(owner->node);
        return pgminf_is_routine(routine) && data_list_names(task, owner, routine->word[3].list, target) ? 1 : 0;
    }
    if (moduleOnly)
        return module_names(task, static_cast<PGM_INFNODE*>(owner->node), target) ? 1 : 0;
    auto* taskNode = static_cast<PGM_INFNODE*>(task->taskSymbol != nullptr ? task->taskSymbol->node : nullptr);
    if (taskNode == nullptr || taskNode->kind != PGMINF_TASK)
        return 0;
    for (PGM_INFCELL* cell = taskNode->word[1].list; cell != nullptr; cell = cell->next) {
        if (module_names(task, cell->item, target))
            return 1;
    }
    return 0;
}

void pgminf_print(PGM_TASK*, FILE* file)
{
    fputs("\n*** pgminf_print not available\n", file);
}

} // namespace vq7
