/*
 * Makes, finds, counts and frees the symbols of a task, with each scope a hash table of nodes that
 * point at symbols. A second symbol of the same name turns the table's entry into a group whose
 * chain holds both. A non-local symbol is stored in the enclosing scope's table, while its own
 * scope keeps an alias entry that lookups resolve to it. Chain lookups climb parent links to a
 * system scope, where the shared system and the task's own one are both asked. Counts decide when
 * pgmsym_release deletes; pgmsym_delete ignores them, so a symbol must leave its tables first.
 */
#include "SyntaxChecker/pgmsym.h"

#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmfile.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmstatus.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace vq7 {

namespace {

// Gives the size of the kind-specific part behind the common fields. Kinds that fall to the
// default, groups and alias entries among them, have no such part, so their blocks end where data
// begins and symbol->data must not be touched on them.
uint32_t pgmsym_part_size(int32_t kind)
{
    switch (kind) {
    case PGM_SYM_ATOMIC:
        return sizeof(PGM_SYMATOMIC);
    case PGM_SYM_ARRAY:
    case PGM_SYM_OPENARRAY:
        return sizeof(PGM_SYMARRAY);
    case PGM_SYM_CONST:
    case PGM_SYM_VAR:
    case PGM_SYM_ROVAR:
    case PGM_SYM_LOOPVAR:
    case PGM_SYM_PERS:
    case PGM_SYM_ROPERS:
        return sizeof(PGM_SYMDATA);
    case PGM_SYM_REQPAR:
    case PGM_SYM_OPTPAR:
        return sizeof(PGM_SYMPARAM);
    case PGM_SYM_COMP:
        return sizeof(PGM_SYMCOMP);
    case PGM_SYM_FUNC:
    case PGM_SYM_PROC:
    case PGM_SYM_TRAP:
        return sizeof(PGM_SYMROUTINE);
    case PGM_SYM_MODULE:
        return sizeof(PGM_SYMMODULE);
    case PGM_SYM_TASK:
        return sizeof(PGM_SYMTASK);
    case PGM_SYM_SYSTEM:
        return sizeof(PGM_SYMSYSTEM);
    default:
        return 0;
    }
}

// Kinds excluded here keep the count pgmsym_new gave them: ref, unref and release leave it alone,
// and their lifetime hangs on whatever holds them.
bool pgmsym_counted(int32_t kind)
{
    return kind != PGM_SYM_ARRAY && kind != PGM_SYM_OPENARRAY && kind != PGM_SYM_TASK && kind != PGM_SYM_SYSTEM &&
           kind != PGM_SYM_ALIASENTRY && kind != PGM_SYM_GROUP;
}

// A range test, so it depends on the order of the kind constants: a kind placed between
// PGM_SYM_CONST and PGM_SYM_ROPERS is treated as having a PGM_SYMDATA part.
bool pgmsym_is_data(int32_t kind)
{
    return kind >= PGM_SYM_CONST && kind <= PGM_SYM_ROPERS;
}

// A name's hashes and its bucket in a table of the size last asked for, each worked out when a table first asks for
// it: a lookup through nested scopes asks every table on its way, and most of them have the same number of buckets.
class NameHash {
public:
    // Keeps the pointer, not a copy, so the name has to outlive the object. A null name gets
    // initial bit 0 and must not reach bucket(), which would read it.
    explicit NameHash(const char* name)
        : m_name(name)
        , m_initial(pgmsym_initial_bit(name))
    {
    }

    const char* name() const { return m_name; }
    uint32_t initial() const { return m_initial; }

    // Remembers the bucket for one table size only; a different size replaces it, but the hash
    // underneath is kept. Tables without a bucket array are handled in pgmsym_head and do not come
    // here.
    uint32_t bucket(uint32_t buckets)
    {
        if (buckets != m_buckets) {
            m_bucket = hash_for(buckets) % buckets;
            m_buckets = buckets;
        }
        return m_bucket;
    }

private:
    // The table size alone picks the hash, so inserting, finding and growing agree on a name's
    // bucket. A table that grows past PGM_SYMTAB_BUCKETS changes hash as well as size, which is
    // why its nodes have to be hashed afresh.
    uint32_t hash_for(uint32_t buckets)
    {
        if (buckets > static_cast<uint32_t>(PGM_SYMTAB_BUCKETS)) {
            if (!m_whole)
                m_whole = whole_name_hash();
            return *m_whole;
        }
        if (!m_ends)
            m_ends = ends_hash();
        return *m_ends;
    }

    // A grown table's hash: the whole name.
    uint32_t whole_name_hash() const
    {
        // 32-bit FNV-1a over the upper-cased bytes, with unsigned arithmetic wrapping by design.
        // Folding case here keeps spellings that differ only in case in one bucket.
        uint32_t hash = 2166136261u;
        for (const auto* s = reinterpret_cast<const unsigned char*>(m_name); *s != 0; ++s)
            hash = (hash ^ static_cast<uint32_t>(pgm_char_upper(*s))) * 16777619u;
        return hash;
    }

    // A table of its first size hashes the first and the last two characters.
    uint32_t ends_hash() const
    {
        const auto* s = reinterpret_cast<const unsigned char*>(m_name);
        const size_t length = strlen(m_name);
        if (length == 0)
            return 0;
        // For a one-character name s[1] is the terminating zero, so the read stays inside the
        // string.
        const uint32_t first =
            256u * static_cast<uint32_t>(pgm_char_upper(s[0])) + static_cast<uint32_t>(pgm_char_upper(s[1]));
        // With a single character, s[length - 2] would lie before the name, so the first pair is
        // used twice.
        if (length < 2)
            return first * first;
        const uint32_t last = 256u * static_cast<uint32_t>(pgm_char_upper(s[length - 2])) +
                              static_cast<uint32_t>(pgm_char_upper(s[length - 1]));
        // For "AB" both pairs are 256 * 65 + 66 = 16706, and the hash is 16706 * 16706 =
        // 279090436. The middle of a name has no influence: "ABCD" and "ABXCD" collide, a weakness
        // that matters more as a table fills and that the whole-name hash avoids.
        return first * last;
    }

    const char* m_name;
    uint32_t m_initial;
    std::optional<uint32_t> m_ends;
    std::optional<uint32_t> m_whole;
    // Starting at 0 makes the first request for a real size miss the stored bucket and compute it.
    uint32_t m_buckets = 0; // the table size m_bucket was worked out for; no table has 0 buckets
    uint32_t m_bucket = 0;
};

// Returns the address of the chain's head rather than the first node, so callers can push onto an
// empty chain. The address points into the current bucket array and is stale once the table has
// grown.
PGM_SYMNODE** pgmsym_head(PGM_SYMTAB* table, NameHash& name)
{
    if (table->buckets == 0)
        return &table->chain;
    return &table->bucket[name.bucket(static_cast<uint32_t>(table->buckets))];
}

// Returns the link that points at the node, so the caller can unlink it without searching for its
// predecessor, or null when the name is absent.
PGM_SYMNODE** pgmsym_find_node(PGM_SYMTAB* table, NameHash& name)
{
    // A missing bit proves that no name with this initial was entered, which saves the hash and
    // the chain walk. Dropping a node does not clear its bit, so a set bit only means the name may
    // be there.
    if ((table->initials & name.initial()) == 0)
        return nullptr;
    PGM_SYMNODE** link = pgmsym_head(table, name);
    while (*link != nullptr && !pgm_name_equal((*link)->symbol->name, name.name()))
        link = &(*link)->next;
    return *link != nullptr ? link : nullptr;
}

// For a single search; code that asks several tables for one name should share a NameHash so that
// the hash is computed once.
PGM_SYMNODE** pgmsym_find_node(PGM_SYMTAB* table, const char* name)
{
    NameHash hash(name);
    return pgmsym_find_node(table, hash);
}

// Accepts a null table, as a symbol without a scope has, and a null name, which the comparison and
// hashes below could not take.
PGM_SYMBOL* pgmsym_table_lookup(PGM_SYMTAB* table, NameHash& name)
{
    if (table == nullptr || name.name() == nullptr)
        return nullptr;
    PGM_SYMNODE** link = pgmsym_find_node(table, name);
    return link != nullptr ? (*link)->symbol : nullptr;
}

// Pushes the symbol on a chain of the table: a bucket, the table's single chain or a group's members.
bool pgmsym_push_node(PGM_TASK* task, PGM_SYMTAB* table, PGM_SYMNODE** head, PGM_SYMBOL* symbol)
{
    auto* node = static_cast<PGM_SYMNODE*>(pgm_heap_alloc_sys(task, sizeof(PGM_SYMNODE)));
    if (node == nullptr)
        return false;
    node->symbol = symbol;
    // The newest node goes to the front. In a group this order is visible, because pgmsym_member
    // counts from the front of the chain.
    node->next = *head;
    *head = node;
    // Without this bit the search would reject the name before looking at any chain.
    table->initials |= pgmsym_initial_bit(symbol->name);
    return true;
}

// Unlinks and frees the node but leaves the symbol alone. Afterwards the same link already points
// at the following node, so a loop can go on with it.
void pgmsym_drop_node(PGM_TASK* task, PGM_SYMNODE** link)
{
    PGM_SYMNODE* node = *link;
    *link = node->next;
    pgm_heap_free(task, node, sizeof(PGM_SYMNODE));
}

// An alias entry keeps the real symbol in its type field. Other symbols, groups included, and null
// come back unchanged.
PGM_SYMBOL* pgmsym_resolve_entry(PGM_SYMBOL* symbol)
{
    return symbol != nullptr && symbol->kind == PGM_SYM_ALIASENTRY ? symbol->type : symbol;
}

// Looks in one scope only and hands out the real symbol in place of an alias entry. A name
// declared more than once yields its group.
PGM_SYMBOL* pgmsym_lookup(PGM_SYMBOL* scope, NameHash& name)
{
    return pgmsym_resolve_entry(pgmsym_table_lookup(scope != nullptr ? scope->scope : nullptr, name));
}

// Compares identity, not names, so that removing one symbol of a group cannot hit another one with
// the same name.
bool pgmsym_is_entry_for(PGM_SYMBOL* entry, PGM_SYMBOL* symbol)
{
    return entry == symbol || (entry->kind == PGM_SYM_ALIASENTRY && entry->type == symbol);
}

// Frees the bucket array and the header only. The nodes must have been dropped or moved before,
// since nothing leads to them afterwards.
void pgmsym_free_table(PGM_TASK* task, PGM_SYMTAB* table)
{
    if (table->buckets != 0)
        pgm_heap_free(task, table->bucket, static_cast<uint32_t>(table->buckets) * sizeof(PGM_SYMNODE*));
    pgm_heap_free(task, table, sizeof(PGM_SYMTAB));
}

// Spreads the names of a full hashed table over more buckets. Only the buckets change: every node, and so every
// group and its members' order, stays as it was. The larger array is no need: it never takes the heap's reserve,
// and without room for it the table stays as it is.
void pgmsym_grow_if_full(PGM_TASK* task, PGM_SYMTAB* table)
{
    // names counts distinct names, not symbols, because members of a group hang on one node. If
    // the load were 2, a table of 8 buckets would stay as it is with 16 names and grow on the
    // 17th. Tables with a single chain do not grow.
    if (table->buckets == 0 || table->names <= PGM_SYMTAB_LOAD * table->buckets)
        return;
    // The product is formed in 64 bits and bounded so that the array's size in bytes fits an
    // int32_t, which keeps the narrower casts below exact.
    const int64_t wanted = static_cast<int64_t>(table->buckets) * PGM_SYMTAB_GROWTH;
    if (wanted > INT32_MAX / static_cast<int64_t>(sizeof(PGM_SYMNODE*)))
        return;
    const auto buckets = static_cast<uint32_t>(wanted);
    const uint32_t bytes = buckets * static_cast<uint32_t>(sizeof(PGM_SYMNODE*));
    auto* bucket = static_cast<PGM_SYMNODE**>(pgm_heap_alloc(task, bytes));
    if (bucket == nullptr)
        return;
    memset(bucket, 0, bytes);
    for (int32_t i = 0; i < table->buckets; ++i) {
        // Moves each node from the front of its old chain to the front of a new one, so no
        // allocation can fail halfway. The order inside a bucket may change, which does not affect
        // a search because a name has one node per table. An iterator must not be kept across an
        // insert, as its bucket number would refer to the old array.
        while (PGM_SYMNODE* node = table->bucket[i]) {
            table->bucket[i] = node->next;
            PGM_SYMNODE** head = &bucket[pgmsym_hash(node->symbol->name, buckets)];
            node->next = *head;
            *head = node;
        }
    }
    pgm_heap_free(task, table->bucket, static_cast<uint32_t>(table->buckets) * sizeof(PGM_SYMNODE*));
    table->bucket = bucket;
    table->buckets = static_cast<int32_t>(buckets);
}

// Makes the group of the name in the table's place of the symbol found, with the old symbol as its first member.
PGM_SYMBOL* pgmsym_make_group(PGM_TASK* task, PGM_SYMNODE* node, PGM_SYMBOL* parent)
{
    // The group's name is the old one in lower case. It fits the buffer because pgmsym_copy_name
    // cuts names to PGM_NAME_MAXLEN, and it stays in the same bucket because the hashes fold case.
    PGM_SYMBOL* old = node->symbol;
    char lower[PGM_NAME_MAXLEN + 1];
    size_t i = 0;
    for (; old->name[i] != '\0'; ++i)
        lower[i] = static_cast<char>(pgm_char_lower(static_cast<unsigned char>(old->name[i])));
    lower[i] = '\0';
    PGM_SYMBOL* group = pgmsym_new(task, PGM_SYM_GROUP, lower);
    if (group == nullptr)
        return nullptr;
    group->scope = pgmsym_table_new(task, 0);
    // The old symbol is linked as the last step that can fail. If it does, the group's table holds
    // no members, so deleting the group leaves the old symbol untouched and still in its place.
    if (group->scope == nullptr || !pgmsym_push_node(task, group->scope, &group->scope->chain, old)) {
        PGM_SYMBOL* slot = group;
        pgmsym_delete(task, &slot);
        return nullptr;
    }
    group->parent = parent;
    // The table's node is reused, so its chain, its bucket and the count of names stay as they
    // are.
    node->symbol = group;
    return group;
}

// A table does not know which symbol it belongs to, so the owner is derived from a symbol in it. A
// symbol stored in the enclosing scope's table has another scope as parent, and the answer is then
// null.
PGM_SYMBOL* pgmsym_owner_of(PGM_SYMTAB* table, PGM_SYMBOL* symbol)
{
    return symbol->parent != nullptr && symbol->parent->scope == table ? symbol->parent : nullptr;
}

// Takes a one-member group apart: the member stands in the group's place again.
void pgmsym_dissolve_group(PGM_TASK* task, PGM_SYMNODE* node)
{
    // Needs exactly one member in the chain. The group is freed directly and not through
    // pgmsym_delete, which would delete the remaining member along with its table.
    PGM_SYMBOL* group = node->symbol;
    PGM_SYMNODE* last = group->scope->chain;
    node->symbol = last->symbol;
    pgmsym_drop_node(task, &group->scope->chain);
    pgmsym_free_table(task, group->scope);
    group->scope = nullptr;
    pgm_heap_free(task, group, pgmsym_size(PGM_SYM_GROUP));
}

// Takes one member out and reports in entry what stood for it, the symbol itself or its alias
// entry. The table's count of names is left alone because the name is still in use.
bool pgmsym_take_from_group(PGM_TASK* task, PGM_SYMNODE* node, PGM_SYMBOL* symbol, PGM_SYMBOL** entry)
{
    PGM_SYMBOL* group = node->symbol;
    for (PGM_SYMNODE** link = &group->scope->chain; *link != nullptr; link = &(*link)->next) {
        if (!pgmsym_is_entry_for((*link)->symbol, symbol))
            continue;
        *entry = (*link)->symbol;
        pgmsym_drop_node(task, link);
        // With one member left the name is no longer ambiguous, so lookups should get that symbol
        // and not a group. The group is gone after this call, which is why the walk ends at once.
        if (group->scope->chain != nullptr && group->scope->chain->next == nullptr)
            pgmsym_dissolve_group(task, node);
        return true;
    }
    return false;
}

// A system symbol ends every walk outward, whatever its parent field holds.
PGM_SYMBOL* pgmsym_chain_enclosing(PGM_SYMBOL* scope)
{
    return scope->kind == PGM_SYM_SYSTEM ? nullptr : scope->parent;
}

// Cuts a longer name to the field. A plain copy: every declaration and every reference makes a symbol, and a
// formatted print of the name cost more than the rest of making it.
void pgmsym_copy_name(char* target, const char* name)
{
    // strnlen stops at the limit, so an overlong name is cut without reading to its end. The
    // target needs room for PGM_NAME_MAXLEN + 1 characters; a null name becomes an empty one.
    const size_t length = name != nullptr ? strnlen(name, PGM_NAME_MAXLEN) : 0;
    if (length != 0)
        memcpy(target, name, length);
    target[length] = '\0';
}

// Takes a snapshot so that the caller can change or free the table while going through the
// symbols. A group counts as one symbol, and alias entries are not resolved.
void pgmsym_collect(PGM_SYMTAB* table, std::vector<PGM_SYMBOL*>* symbols)
{
    PGM_SYMITER iterator;
    pgmsym_iter_init(nullptr, table, &iterator);
    while (PGM_SYMBOL* symbol = pgmsym_iter_next(nullptr, &iterator))
        symbols->push_back(symbol);
}

// Frees every node of the table and the symbols in it, groups and alias entries included; array levels in it
// are left to the symbols that own them.
void pgmsym_delete_table(PGM_TASK* task, PGM_SYMTAB** slot)
{
    PGM_SYMTAB* table = *slot;
    *slot = nullptr;
    if (table == nullptr)
        return;
    // The symbols are gathered first because the nodes that lead to them are freed before the
    // symbols are deleted.
    std::vector<PGM_SYMBOL*> symbols;
    pgmsym_collect(table, &symbols);
    // A table without buckets is treated as having one head, its single chain.
    const int32_t heads = table->buckets == 0 ? 1 : table->buckets;
    for (int32_t i = 0; i < heads; ++i) {
        PGM_SYMNODE** head = table->buckets == 0 ? &table->chain : &table->bucket[i];
        while (*head != nullptr)
            pgmsym_drop_node(task, head);
    }
    pgmsym_free_table(task, table);
    // The levels leave the list before any owner is deleted: an owner met earlier frees its level, and the
    // freed block must not be looked at again.
    for (PGM_SYMBOL*& symbol : symbols) {
        if (symbol->kind == PGM_SYM_ARRAY || symbol->kind == PGM_SYM_OPENARRAY) {
            // Clearing the parent keeps pgmsym_delete_levels, when the owner is deleted later,
            // from trying to take the level out of this table.
            symbol->parent = nullptr;
            symbol = nullptr;
        }
    }
    // Slots set to null above are skipped by pgmsym_delete.
    for (PGM_SYMBOL* symbol : symbols)
        pgmsym_delete(task, &symbol);
}

// Frees the common value and the per-task values. The per-task blocks are freed with the same
// valueSize, so that field must keep the size they were allocated with.
void pgmsym_delete_values(PGM_TASK* task, PGM_SYMBOL* symbol)
{
    PGM_SYMDATA& data = symbol->data;
    if (data.value != nullptr)
        pgm_heap_free(task, data.value, static_cast<uint32_t>(data.valueSize));
    if (data.taskValue != nullptr) {
        for (int i = 0; i < PGM_GROUP_TASKS; ++i) {
            if (data.taskValue[i] != nullptr)
                pgm_heap_free(task, data.taskValue[i], static_cast<uint32_t>(data.valueSize));
        }
        pgm_heap_free(task, data.taskValue, PGM_GROUP_TASKS * sizeof(void*));
    }
}

} // namespace

// Frees the run of array levels that starts at type and stops at the first symbol of another kind,
// which is not owned here. For an array of arrays of an atomic type, two levels go and the atomic
// type stays.
void pgmsym_delete_levels(PGM_TASK* task, PGM_SYMBOL* type)
{
    while (type != nullptr && (type->kind == PGM_SYM_ARRAY || type->kind == PGM_SYM_OPENARRAY)) {
        PGM_SYMBOL* element = type->type;
        // A level that was entered in a scope is taken out of its table before the block is freed,
        // or the table would keep a pointer to it.
        if (type->parent != nullptr && type->parent->scope != nullptr) {
            PGM_SYMBOL* entry = nullptr;
            pgmsym_table_take(task, type->parent->scope, type, &entry);
        }
        pgm_heap_free(task, type, pgmsym_size(type->kind));
        type = element;
    }
}

// Used both to allocate and to free, so a symbol's kind must not change to one of another size
// during its life. An unknown kind gives 0, which makes pgmsym_new refuse it.
uint32_t pgmsym_size(int32_t kind)
{
    if (kind < 0 || kind >= PGM_SYM_KINDS)
        return 0;
    return static_cast<uint32_t>(offsetof(PGM_SYMBOL, data)) + pgmsym_part_size(kind);
}

// Maps the first character to one of 32 bits: 'A' is 65 and 'a' is 97, and both leave remainder 1.
// Unrelated characters can share a bit, so it can rule a name out but not confirm it. A null name
// has no bit and matches no table.
uint32_t pgmsym_initial_bit(const char* name)
{
    if (name == nullptr)
        return 0;
    // The cases of a Latin-1 letter differ by 32 alone, so the five low bits are already blind to case.
    return 1u << (static_cast<unsigned char>(name[0]) % 32u);
}

uint32_t pgmsym_hash(const char* name, uint32_t buckets)
{
    return NameHash(name).bucket(buckets);
}

// The symbol comes back zeroed and in no table, with the creator holding its one reference if the
// kind is counted. Null means an unknown kind or no memory.
PGM_SYMBOL* pgmsym_new(PGM_TASK* task, int32_t kind, const char* name)
{
    const uint32_t size = pgmsym_size(kind);
    if (size == 0)
        return nullptr;
    auto* symbol = static_cast<PGM_SYMBOL*>(pgm_heap_alloc_sys(task, size));
    if (symbol == nullptr)
        return nullptr;
    memset(symbol, 0, size);
    symbol->kind = kind;
    pgmsym_copy_name(symbol->name, name);
    symbol->refcount = pgmsym_counted(kind) || kind == PGM_SYM_TASK || kind == PGM_SYM_SYSTEM ? 1 : 0;
    // Zero is a valid index to pgmsym_text_id, so the absence of a text has to be marked with -1.
    symbol->textid = {-1, -1};
    if (pgmsym_is_data(kind))
        symbol->data.perid = -1;
    return symbol;
}

// Zero buckets asks for a table with a single chain, as groups use.
PGM_SYMTAB* pgmsym_table_new(PGM_TASK* task, int32_t buckets)
{
    auto* table = static_cast<PGM_SYMTAB*>(pgm_heap_alloc_sys(task, sizeof(PGM_SYMTAB)));
    if (table == nullptr)
        return nullptr;
    memset(table, 0, sizeof *table);
    if (buckets == 0)
        return table;
    const uint32_t bytes = static_cast<uint32_t>(buckets) * sizeof(PGM_SYMNODE*);
    table->bucket = static_cast<PGM_SYMNODE**>(pgm_heap_alloc_sys(task, bytes));
    // Without room for the buckets the table still works as a single chain, since buckets stays 0.
    // The caller gets a warning in the error report and slower searches, not a failure.
    if (table->bucket == nullptr) {
        PGM_MSG message;
        pgm_msg_make(task, &message, PGM_MSGNUM_SYMTAB_CHAIN, 0);
        pgm_err_report(task, PGM_ERRCAT_WARNING, &message);
        return table;
    }
    memset(table->bucket, 0, bytes);
    table->buckets = buckets;
    return table;
}

// A name already present is not an error. Entering X three times leaves one node and names at 1,
// with a group that holds the third, second and first symbol in that order.
int pgmsym_table_insert(PGM_TASK* task, PGM_SYMBOL* symbol, PGM_SYMTAB* table)
{
    NameHash name(symbol->name);
    PGM_SYMNODE** link = pgmsym_find_node(table, name);
    if (link == nullptr) {
        // The head is fetched and used before the table may grow, because growing frees the array
        // it points into. Failing to grow does not fail the insert.
        if (!pgmsym_push_node(task, table, pgmsym_head(table, name), symbol))
            return PGM_TELL_MEMFULL;
        ++table->names;
        pgmsym_grow_if_full(task, table);
        return OK;
    }
    PGM_SYMBOL* group = (*link)->symbol;
    // Only the second symbol of a name comes through here; later ones find the group already made.
    if (group->kind != PGM_SYM_GROUP)
        group = pgmsym_make_group(task, *link, pgmsym_owner_of(table, group));
    if (group == nullptr)
        return PGM_TELL_MEMFULL;
    return pgmsym_push_node(task, group->scope, &group->scope->chain, symbol) ? OK : PGM_TELL_MEMFULL;
}

// Unlinks the symbol and returns 1 with whatever stood for it in entry; neither is freed. On 0
// entry is left unwritten, so callers set it to null beforehand if they read it.
int pgmsym_table_take(PGM_TASK* task, PGM_SYMTAB* table, PGM_SYMBOL* symbol, PGM_SYMBOL** entry)
{
    PGM_SYMNODE** link = pgmsym_find_node(table, symbol->name);
    if (link == nullptr)
        return 0;
    // Asked for the group symbol itself, the function goes on and takes it out whole; for another
    // symbol it searches the members.
    if ((*link)->symbol->kind == PGM_SYM_GROUP && (*link)->symbol != symbol)
        return pgmsym_take_from_group(task, *link, symbol, entry) ? 1 : 0;
    if (!pgmsym_is_entry_for((*link)->symbol, symbol))
        return 0;
    *entry = (*link)->symbol;
    pgmsym_drop_node(task, link);
    --table->names;
    return 1;
}

// Counts a change on the system scope at the end of the chain. A block whose count is not positive
// stops the walk, so changes inside a scope that is not in use do not show on the system.
void pgmsym_bump_changes(PGM_TASK* task, PGM_SYMBOL* scope)
{
    for (PGM_SYMBOL* block = scope; block != nullptr; block = pgmsym_chain_enclosing(block)) {
        if (block->kind == PGM_SYM_SYSTEM) {
            ++block->system.changes;
            return;
        }
        if (pgmsym_refcount(task, block) <= 0)
            return;
    }
}

int pgmsym_enter(PGM_TASK* task, PGM_SYMBOL* scope, PGM_SYMBOL* symbol, int local)
{
    PGM_SYMBOL* enclosing = pgmsym_chain_enclosing(scope);
    int status = OK;
    // A non-local routine R of module M inside task T goes into T's table, and M's table gets an
    // alias entry whose type is R. Names in T and in M then both lead to the same symbol. If M's
    // count is not positive, R stays in M's own table.
    if (local == 0 && scope->refcount > 0 && enclosing != nullptr && enclosing->scope != nullptr) {
        PGM_SYMBOL* entry = pgmsym_new(task, PGM_SYM_ALIASENTRY, symbol->name);
        if (entry == nullptr)
            return PGM_TELL_MEMFULL;
        entry->type = symbol;
        entry->parent = scope;
        status = pgmsym_table_insert(task, symbol, enclosing->scope);
        if (status == OK)
            status = pgmsym_table_insert(task, entry, scope->scope);
    } else {
        status = pgmsym_table_insert(task, symbol, scope->scope);
    }
    // The parent is the declaring scope even when the symbol is stored one level further out;
    // chain walks and pgmsym_swap_scope rely on that.
    symbol->parent = scope;
    pgmsym_bump_changes(task, scope);
    return status;
}

// Uses the caller's local as given, both for the stored flag and for the placement, without asking
// pgmsym_local_flag whether the kind has such a flag.
PGM_SYMBOL* pgmsym_create(PGM_TASK* task, PGM_SYMBOL* scope, int32_t kind, const char* name, int local)
{
    PGM_SYMBOL* symbol = pgmsym_new(task, kind, name);
    if (symbol == nullptr)
        return nullptr;
    symbol->local = local;
    if (pgmsym_enter(task, scope, symbol, local) != OK) {
        pgmsym_delete(task, &symbol);
        return nullptr;
    }
    return symbol;
}

int pgmsym_declare(PGM_TASK* task, PGM_SYMBOL* scope, PGM_SYMBOL* symbol)
{
    // The reference comes first because pgmsym_enter places a module's non-local members outside
    // only when the module's count is positive.
    pgmsym_ref(task, symbol);
    int local = 0;
    pgmsym_local_flag(task, symbol, &local);
    // Also sets the module's parent, which the loop below needs to find the enclosing table for
    // the members.
    const int status = pgmsym_enter(task, scope, symbol, local);
    if (status != OK || symbol->kind != PGM_SYM_MODULE)
        return status;
    std::vector<PGM_SYMBOL*> members;
    // Works on a copy of the list, since the loop takes members out of this table and puts alias
    // entries into it.
    pgmsym_collect(symbol->scope, &members);
    for (PGM_SYMBOL* member : members) {
        int memberLocal = 1;
        // Alias entries stand for members already placed in the enclosing scope. Kinds without a
        // local flag and local members stay where they are.
        if (member->kind == PGM_SYM_ALIASENTRY || !pgmsym_local_flag(task, member, &memberLocal) || memberLocal)
            continue;
        PGM_SYMBOL* entry = nullptr;
        // Taken out first and entered again, so that the module's table ends up with an alias
        // entry in place of the member.
        pgmsym_table_take(task, symbol->scope, member, &entry);
        pgmsym_enter(task, symbol, member, 0);
    }
    return OK;
}

// Undoes an entry and gives up one reference. Null means the symbol was not in the scope. The
// returned pointer may be followed only if another reference remains, because releasing the last
// one deletes the symbol.
PGM_SYMBOL* pgmsym_remove(PGM_TASK* task, PGM_SYMBOL* scope, PGM_SYMBOL* symbol)
{
    PGM_SYMBOL* entry = nullptr;
    if (symbol == nullptr || scope->scope == nullptr || !pgmsym_table_take(task, scope->scope, symbol, &entry))
        return nullptr;
    // An alias entry in this scope means the symbol itself sits in the enclosing table and has to
    // be taken from there too. The entry owns nothing, so its block is freed directly.
    if (entry->kind == PGM_SYM_ALIASENTRY && entry != symbol) {
        PGM_SYMBOL* enclosing = pgmsym_chain_enclosing(scope);
        PGM_SYMBOL* global = nullptr;
        if (enclosing != nullptr && enclosing->scope != nullptr)
            pgmsym_table_take(task, enclosing->scope, symbol, &global);
        pgm_heap_free(task, entry, pgmsym_size(PGM_SYM_ALIASENTRY));
    }
    pgmsym_bump_changes(task, scope);
    PGM_SYMBOL* released = symbol;
    pgmsym_release(task, &released);
    return symbol;
}

PGM_SYMTAB* pgmsym_scope(PGM_TASK*, PGM_SYMBOL* symbol)
{
    return symbol != nullptr ? symbol->scope : nullptr;
}

PGM_SYMBOL* pgmsym_parent(PGM_TASK*, PGM_SYMBOL* symbol)
{
    return symbol != nullptr ? pgmsym_chain_enclosing(symbol) : nullptr;
}

// Returns what the table holds, so the result can be an alias entry or a group; the scope lookups
// resolve entries.
PGM_SYMBOL* pgmsym_table_lookup(PGM_SYMTAB* table, const char* name)
{
    NameHash hash(name);
    return pgmsym_table_lookup(table, hash);
}

PGM_SYMBOL* pgmsym_lookup(PGM_TASK*, PGM_SYMBOL* scope, const char* name)
{
    NameHash hash(name);
    return pgmsym_lookup(scope, hash);
}

// The shared scope belongs to the owner of the task group, and the other tasks reach it through
// their owner pointer.
PGM_SYMBOL* pgmsym_shared_scope(PGM_TASK* task)
{
    return task->owner != nullptr ? task->owner->sharedScope : task->sharedScope;
}

// From the shared system this leads to the calling task's own system, so the answer depends on
// which task asks.
PGM_SYMBOL* pgmsym_other_system(PGM_TASK* task, PGM_SYMBOL* system)
{
    if (system == nullptr || system->kind != PGM_SYM_SYSTEM)
        return nullptr;
    return system->system.shared ? task->systemScope : pgmsym_shared_scope(task);
}

// Does not climb to enclosing scopes; only a system scope gets a second try, in its counterpart.
PGM_SYMBOL* pgmsym_lookup_scope(PGM_TASK* task, PGM_SYMBOL* scope, const char* name)
{
    PGM_SYMBOL* hit = pgmsym_lookup(task, scope, name);
    if (hit == nullptr && scope != nullptr && scope->kind == PGM_SYM_SYSTEM)
        hit = pgmsym_lookup(task, pgmsym_other_system(task, scope), name);
    return hit;
}

// The innermost scope wins, which lets inner declarations hide outer ones. fallback becomes 1 only
// when a search that ended in the shared system found the name in the task's own system.
PGM_SYMBOL* pgmsym_lookup_chain(PGM_TASK* task, PGM_SYMBOL* scope, const char* name, int* fallback)
{
    if (fallback != nullptr)
        *fallback = 0;
    // One NameHash serves the whole walk, so each kind of hash is computed at most once for the
    // name.
    NameHash hash(name);
    for (PGM_SYMBOL* block = scope; block != nullptr; block = pgmsym_chain_enclosing(block)) {
        PGM_SYMBOL* hit = pgmsym_lookup(block, hash);
        if (hit == nullptr && block->kind == PGM_SYM_SYSTEM) {
            hit = pgmsym_lookup(pgmsym_other_system(task, block), hash);
            if (hit != nullptr && fallback != nullptr && block->system.shared)
                *fallback = 1;
        }
        if (hit != nullptr)
            return hit;
    }
    return nullptr;
}

// Counts from 1, starting with the newest member: of three, 1 is the last one entered, 3 the
// first, and 4 gives null.
PGM_SYMBOL* pgmsym_member(PGM_TASK*, PGM_SYMBOL* group, int n)
{
    if (group == nullptr || group->kind != PGM_SYM_GROUP || n < 1)
        return nullptr;
    PGM_SYMNODE* node = group->scope->chain;
    for (int i = 1; node != nullptr && i < n; ++i)
        node = node->next;
    return node != nullptr ? pgmsym_resolve_entry(node->symbol) : nullptr;
}

// Member 0 means no particular member, so an ambiguous name comes back as its group. Any other
// number needs a group and gives null on a single symbol.
static PGM_SYMBOL* pgmsym_by_member(PGM_TASK* task, PGM_SYMBOL* hit, const PGM_SYMREF* ref)
{
    return ref->member == 0 ? hit : pgmsym_member(task, hit, ref->member);
}

PGM_SYMBOL* pgmsym_lookup_ref(PGM_TASK* task, PGM_SYMBOL* scope, const PGM_SYMREF* ref)
{
    return pgmsym_by_member(task, pgmsym_lookup(task, scope, ref->name), ref);
}

PGM_SYMBOL* pgmsym_lookup_ref_scope(PGM_TASK* task, PGM_SYMBOL* scope, const PGM_SYMREF* ref)
{
    return pgmsym_by_member(task, pgmsym_lookup_scope(task, scope, ref->name), ref);
}

PGM_SYMBOL* pgmsym_lookup_ref_chain(PGM_TASK* task, PGM_SYMBOL* scope, const PGM_SYMREF* ref, int* fallback)
{
    return pgmsym_by_member(task, pgmsym_lookup_chain(task, scope, ref->name, fallback), ref);
}

// Narrows a group to its parameters: exactly one is returned itself, several give the whole group,
// and none gives null. A hit that is not a group is returned whatever its kind, so the caller
// still has to check it.
PGM_SYMBOL* pgmsym_lookup_param(PGM_TASK* task, PGM_SYMBOL* routine, const char* name)
{
    PGM_SYMBOL* hit = pgmsym_lookup(task, routine, name);
    if (hit == nullptr || hit->kind != PGM_SYM_GROUP)
        return hit;
    PGM_SYMBOL* single = nullptr;
    int count = 0;
    for (PGM_SYMNODE* node = hit->scope->chain; node != nullptr; node = node->next) {
        PGM_SYMBOL* member = pgmsym_resolve_entry(node->symbol);
        if (member->kind == PGM_SYM_REQPAR || member->kind == PGM_SYM_OPTPAR) {
            single = member;
            ++count;
        }
    }
    return count == 1 ? single : (count > 1 ? hit : nullptr);
}

// Looks at raw table entries, so an alias entry counts as a definition. With groupOnly set, only a
// name declared more than once does.
int pgmsym_is_defined(PGM_TASK* task, PGM_SYMBOL* scope, const char* name, int groupOnly)
{
    auto taken = [&](PGM_SYMBOL* block) {
        PGM_SYMBOL* hit = pgmsym_table_lookup(block != nullptr ? block->scope : nullptr, name);
        return hit != nullptr && (!groupOnly || hit->kind == PGM_SYM_GROUP);
    };
    if (taken(scope))
        return 1;
    if (scope == nullptr || scope->kind != PGM_SYM_SYSTEM)
        return 0;
    if (!scope->system.shared)
        return taken(pgmsym_shared_scope(task)) ? 1 : 0;
    // A name in the shared scope is visible to the whole task group, so the system scope of each
    // task in it is asked as well.
    PGM_TASK* owner = task->owner != nullptr ? task->owner : task;
    for (PGM_TASK* member : owner->group) {
        if (member != nullptr && taken(member->systemScope))
            return 1;
    }
    // Covers a calling task that does not stand in its owner's group array.
    return taken(task->systemScope) ? 1 : 0;
}

int pgmsym_is_generated(PGM_TASK*, const char* name)
{
    return name != nullptr && name[0] == '<' ? 1 : 0;
}

// Returns the resulting count. Uncounted kinds return their fixed value and null returns 0.
int pgmsym_ref(PGM_TASK*, PGM_SYMBOL* symbol)
{
    if (symbol != nullptr && pgmsym_counted(symbol->kind))
        ++symbol->refcount;
    return symbol != nullptr ? symbol->refcount : 0;
}

// Only lowers the count and deletes nothing, even at zero; pgmsym_release is the call that frees.
int pgmsym_unref(PGM_TASK*, PGM_SYMBOL* symbol)
{
    if (symbol != nullptr && pgmsym_counted(symbol->kind))
        --symbol->refcount;
    return symbol != nullptr ? symbol->refcount : 0;
}

// Array levels, tasks and systems always count as in use, while alias entries and groups report
// -1, which is not a count but marks them as having none. The symbol must not be null.
int pgmsym_refcount(PGM_TASK*, PGM_SYMBOL* symbol)
{
    switch (symbol->kind) {
    case PGM_SYM_ARRAY:
    case PGM_SYM_OPENARRAY:
    case PGM_SYM_TASK:
    case PGM_SYM_SYSTEM:
        return 1;
    case PGM_SYM_ALIASENTRY:
    case PGM_SYM_GROUP:
        return -1;
    default:
        return symbol->refcount;
    }
}

// Clears the caller's pointer and drops one reference. On the last one the symbol leaves the
// references table, the task's own or else the shared one, and is deleted. Scope tables are not
// searched, so a symbol entered in a scope must be taken out first, as pgmsym_remove does.
void pgmsym_release(PGM_TASK* task, PGM_SYMBOL** slot)
{
    PGM_SYMBOL* symbol = *slot;
    *slot = nullptr;
    if (symbol == nullptr || !pgmsym_counted(symbol->kind) || --symbol->refcount > 0)
        return;
    PGM_SYMBOL* entry = nullptr;
    PGM_SYMBOL* system = task->systemScope;
    if (system == nullptr || !pgmsym_table_take(task, system->system.references, symbol, &entry)) {
        PGM_SYMBOL* shared = pgmsym_shared_scope(task);
        if (shared != nullptr)
            pgmsym_table_take(task, shared->system.references, symbol, &entry);
    }
    pgmsym_delete(task, &symbol);
}

// Returns the reference symbol of the name, making it if there is none. Either way the caller
// gains one reference to give back: an existing symbol is counted up, and a new one starts at 1.
PGM_SYMBOL* pgmsym_reference(PGM_TASK* task, PGM_SYMBOL* system, const char* name)
{
    PGM_SYMTAB* references = system->system.references;
    PGM_SYMBOL* hit = pgmsym_table_lookup(references, name);
    // Symbols of other kinds can share the name in this table, so the group is searched for its
    // first reference member.
    if (hit != nullptr && hit->kind == PGM_SYM_GROUP) {
        PGM_SYMBOL* found = nullptr;
        for (PGM_SYMNODE* node = hit->scope->chain; node != nullptr && found == nullptr; node = node->next)
            found = node->symbol->kind == PGM_SYM_REFERENCE ? node->symbol : nullptr;
        hit = found;
    }
    if (hit != nullptr && hit->kind == PGM_SYM_REFERENCE) {
        pgmsym_ref(task, hit);
        return hit;
    }
    PGM_SYMBOL* reference = pgmsym_new(task, PGM_SYM_REFERENCE, name);
    if (reference != nullptr && pgmsym_table_insert(task, reference, references) != OK)
        pgmsym_delete(task, &reference);
    return reference;
}

// Deletes regardless of the count and does not look for tables that still point at the symbol.
// What hangs on the symbol goes before its own block, since the kind and pointers are read from
// it.
void pgmsym_delete(PGM_TASK* task, PGM_SYMBOL** slot)
{
    PGM_SYMBOL* symbol = *slot;
    *slot = nullptr;
    if (symbol == nullptr)
        return;
    pgmsym_delete_table(task, &symbol->scope);
    // An alias entry's type is the real symbol, which it does not own, so nothing is followed from
    // there.
    if (symbol->kind != PGM_SYM_ALIASENTRY)
        pgmsym_delete_levels(task, symbol->type);
    if (pgmsym_is_data(symbol->kind))
        pgmsym_delete_values(task, symbol);
    if (symbol->kind == PGM_SYM_SYSTEM) {
        pgmsym_delete_table(task, &symbol->system.references);
        while (PGM_ARCHNODE* node = symbol->system.archives) {
            symbol->system.archives = node->next;
            pgm_heap_free(task, node, sizeof(PGM_ARCHNODE));
        }
    }
    pgm_heap_free(task, symbol, pgmsym_size(symbol->kind));
}

void pgmsym_iter_init(PGM_TASK*, PGM_SYMTAB* table, PGM_SYMITER* iterator)
{
    iterator->table = table;
    // Starting at -1 lets the first step move on to bucket 0 like any later one.
    iterator->bucket = -1;
    iterator->node = nullptr;
}

// Moves on from the current node at the next call, so that node must still exist then; code that
// removes symbols collects them first. Groups are returned whole and alias entries unresolved.
// Once the end is reached, further calls keep returning null.
PGM_SYMBOL* pgmsym_iter_next(PGM_TASK*, PGM_SYMITER* iterator)
{
    PGM_SYMTAB* table = iterator->table;
    if (table == nullptr)
        return nullptr;
    if (iterator->node != nullptr)
        iterator->node = iterator->node->next;
    const int32_t heads = table->buckets == 0 ? 1 : table->buckets;
    while (iterator->node == nullptr && iterator->bucket + 1 < heads) {
        ++iterator->bucket;
        iterator->node = table->buckets == 0 ? table->chain : table->bucket[iterator->bucket];
    }
    return iterator->node != nullptr ? iterator->node->symbol : nullptr;
}

// Both outputs are written even when the result is 0. The result is 1 only if neither index nor
// resource is negative, and an alias entry answers for its real symbol.
int pgmsym_text_id(PGM_TASK*, PGM_SYMBOL* symbol, int16_t* index, int16_t* resource)
{
    symbol = pgmsym_resolve_entry(symbol);
    *index = symbol->textid.index;
    *resource = symbol->textid.resource;
    return *index >= 0 && *resource >= 0 ? 1 : 0;
}

// Kinds not listed carry no flag and are reported as local with result 0. pgmsym_declare ignores
// the result and uses that value, so a module, for instance, is entered in the given scope alone.
int pgmsym_local_flag(PGM_TASK*, PGM_SYMBOL* symbol, int32_t* local)
{
    switch (symbol->kind) {
    case PGM_SYM_RECORD:
    case PGM_SYM_ALIAS:
    case PGM_SYM_CONST:
    case PGM_SYM_VAR:
    case PGM_SYM_ROVAR:
    case PGM_SYM_PERS:
    case PGM_SYM_ROPERS:
    case PGM_SYM_FUNC:
    case PGM_SYM_PROC:
    case PGM_SYM_TRAP:
        *local = symbol->local;
        return 1;
    default:
        *local = 1;
        return 0;
    }
}

// Exchanges the contents of two blocks and then corrects the parents. Without that, a walk outward
// from a moved symbol would pass through the block it used to belong to.
void pgmsym_swap_scope(PGM_TASK* task, PGM_SYMBOL* block, PGM_SYMBOL* other)
{
    PGM_SYMTAB* scope = block->scope;
    block->scope = other->scope;
    other->scope = scope;
    for (PGM_SYMBOL* owner : {block, other}) {
        PGM_SYMITER iterator;
        pgmsym_iter_init(task, owner->scope, &iterator);
        while (PGM_SYMBOL* symbol = pgmsym_iter_next(task, &iterator)) {
            symbol->parent = owner;
            // The real symbol behind an alias entry lies in the enclosing table, which this loop
            // does not visit, yet its parent is the block and has to follow.
            if (symbol->kind == PGM_SYM_ALIASENTRY)
                symbol->type->parent = owner;
            // The iterator returns a group as one symbol, so its members are corrected here one by
            // one.
            for (PGM_SYMNODE* node = symbol->kind == PGM_SYM_GROUP ? symbol->scope->chain : nullptr; node != nullptr;
                 node = node->next) {
                node->symbol->parent = owner;
                if (node->symbol->kind == PGM_SYM_ALIASENTRY)
                    node->symbol->type->parent = owner;
            }
        }
    }
}

void pgmsym_print(PGM_TASK*, FILE* stream)
{
    fputs("\n*** pgmsym_print not available\n", stream);
}

int pgm_no_operation(...)
{
    return ERROR;
}

// Builds the outer scopes of a task; the chain from the task symbol leads to its system scope and
// ends there. On a failure the scopes already made stay in the task's fields, where
// pgmsym_task_scopes_free finds them.
int pgmsym_task_scopes_init(PGM_TASK* task)
{
    if (task->owner == nullptr)
        task->owner = task;
    auto make_system = [&](const char* name, int shared) -> PGM_SYMBOL* {
        PGM_SYMBOL* system = pgmsym_new(task, PGM_SYM_SYSTEM, name);
        if (system == nullptr)
            return nullptr;
        system->system.shared = shared;
        system->system.sdbid = task->sdbid;
        system->scope = pgmsym_table_new(task, PGM_SYMTAB_BUCKETS);
        system->system.references = pgmsym_table_new(task, PGM_SYMTAB_BUCKETS);
        // Deleting through the pointer also sets it to null, so the caller gets either a complete
        // system or none.
        if (system->scope == nullptr || system->system.references == nullptr)
            pgmsym_delete(task, &system);
        return system;
    };
    // Only the owner of a group makes the shared scope. A task without an owner became its own
    // above, so it gets one too.
    if (task->owner == task && (task->sharedScope = make_system("SHR#", 1)) == nullptr)
        return PGM_TELL_MEMFULL;
    if ((task->systemScope = make_system("SYS#", 0)) == nullptr)
        return PGM_TELL_MEMFULL;
    task->taskSymbol = pgmsym_new(task, PGM_SYM_TASK, task->name);
    if (task->taskSymbol == nullptr)
        return PGM_TELL_MEMFULL;
    task->taskSymbol->scope = pgmsym_table_new(task, PGM_SYMTAB_BUCKETS);
    if (task->taskSymbol->scope == nullptr)
        return PGM_TELL_MEMFULL;
    // Entered as local so that the task symbol stays in the system scope's table; this also sets
    // the parent that lookups climb.
    pgmsym_enter(task, task->systemScope, task->taskSymbol, 1);
    // Done last, so a task joins the group only with all its scopes in place. Task numbers with
    // the same remainder share a slot, and the later task takes it over.
    task->owner->group[task->taskNumber % PGM_GROUP_TASKS] = task;
    return OK;
}

// The task symbol is taken out of the system scope before it is deleted, or deleting that scope
// would free it a second time.
void pgmsym_task_scopes_free(PGM_TASK* task)
{
    if (task->taskSymbol != nullptr && task->systemScope != nullptr) {
        PGM_SYMBOL* entry = nullptr;
        pgmsym_table_take(task, task->systemScope->scope, task->taskSymbol, &entry);
    }
    pgmsym_delete(task, &task->taskSymbol);
    pgmsym_delete(task, &task->systemScope);
    pgmsym_delete(task, &task->sharedScope);
    // The slot may by now belong to another task with the same remainder, so it is cleared only if
    // it still holds this one.
    if (task->owner != nullptr && task->owner->group[task->taskNumber % PGM_GROUP_TASKS] == task)
        task->owner->group[task->taskNumber % PGM_GROUP_TASKS] = nullptr;
}

} // namespace vq7
