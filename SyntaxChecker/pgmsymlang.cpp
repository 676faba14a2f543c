/*
 * Gives a symbol tree its names in another language and rebuilds the tables that hold them by
 * name. pgmsym_set_language starts a recursive walk in which rename_tree first rebuilds the table
 * below a symbol and then renames the symbol itself. rebuild_table empties the old table, renames
 * the entries one by one and enters them in a fresh one, because an entry must carry its final
 * name before it is inserted. A Renaming travels through the recursion and gathers failures, so
 * one bad name does not stop the walk and the caller gets a single status at the end.
 */
#include "SyntaxChecker/frontend/pgmcplname.h"
#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmsyminst.h"
#include "SyntaxChecker/tx.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace vq7 {

namespace {

struct Renaming {
    PGM_TASK* task;
    int package;
    bool failed;
};

// A group is missing from the list because take_entries dissolves it before its members reach
// rename_tree.
bool rebuilds_table(const PGM_SYMBOL* symbol)
{
    switch (symbol->kind) {
    case PGM_SYM_RECORD:
    case PGM_SYM_FUNC:
    case PGM_SYM_PROC:
    case PGM_SYM_TRAP:
    case PGM_SYM_MODULE:
    case PGM_SYM_SYSTEM:
        return symbol->scope != nullptr;
    default:
        return false;
    }
}

void report_name(PGM_TASK* task, int number, const char* name)
{
    PGM_MSG message;
    pgm_msg_make(task, &message, number, 1, PGM_PARTYPE_STRING, name);
    pgm_err_report(task, PGM_ERRCAT_ERROR, &message);
}

// A built-in takes its text in the new language. A package that holds no text for it (a check loads only the
// English names) leaves the name as it is.
void rename_symbol(Renaming* renaming, PGM_SYMBOL* symbol)
{
    if (symbol->textid.index < 0 || symbol->textid.resource < 0)
        return;
    const char* text = tx_get_package(symbol->textid.resource, symbol->textid.index, renaming->package);
    if (text == nullptr || text[0] == '\0')
        return;
    const bool predefinedAtomic = symbol->kind == PGM_SYM_ATOMIC && symbol->builtin;
    // The name may have at most 16 characters and, unless it is a predefined atomic type, must
    // also scan as an identifier. A name that fails is reported and still written, cut to the size
    // of the field, so the walk can go on.
    if (strlen(text) > PGM_NAME_MAXLEN ||
        (!predefinedAtomic && pgmcpl_scan_name(renaming->task, text, nullptr) != OK)) {
        report_name(renaming->task, PGM_MSG_NOT_IDENTIFIER, text);
        renaming->failed = true;
    }
    snprintf(symbol->name, sizeof symbol->name, "%s", text);
}

// Frees the member nodes, the scope and the group symbol, but not the member symbols, which
// take_entries has put on its entry list by then.
void free_group(PGM_TASK* task, PGM_SYMBOL* group)
{
    while (PGM_SYMNODE* member = group->scope->chain) {
        group->scope->chain = member->next;
        pgm_heap_free(task, member, sizeof(PGM_SYMNODE));
    }
    pgm_heap_free(task, group->scope, sizeof(PGM_SYMTAB));
    pgm_heap_free(task, group, pgmsym_size(PGM_SYM_GROUP));
}

// The entries in the order in which they leave the table: each chain from its tail, a group's members from 1.
void take_entries(PGM_TASK* task, PGM_SYMTAB* table, std::vector<PGM_SYMBOL*>* entries)
{
    // A table with zero buckets keeps its nodes in one chain, so it is walked as if it had a
    // single head.
    const int32_t heads = table->buckets == 0 ? 1 : table->buckets;
    for (int32_t i = 0; i < heads; ++i) {
        PGM_SYMNODE** head = table->buckets == 0 ? &table->chain : &table->bucket[i];
        std::vector<PGM_SYMNODE*> chain;
        for (PGM_SYMNODE* node = *head; node != nullptr; node = node->next)
            chain.push_back(node);
        for (auto node = chain.rbegin(); node != chain.rend(); ++node) {
            PGM_SYMBOL* entry = (*node)->symbol;
            if (entry->kind != PGM_SYM_GROUP) {
                entries->push_back(entry);
                continue;
            }
            for (PGM_SYMNODE* member = entry->scope->chain; member != nullptr; member = member->next)
                entries->push_back(member->symbol);
            free_group(task, entry);
        }
        while (*head != nullptr) {
            PGM_SYMNODE* node = *head;
            *head = node->next;
            pgm_heap_free(task, node, sizeof(PGM_SYMNODE));
        }
    }
}

// A task's own system scope is checked against the shared scope, and the shared scope against the
// system scope of each task in the group. Owners of other kinds have no second place where a name
// could clash.
bool taken_elsewhere(PGM_TASK* task, PGM_SYMBOL* owner, const char* name)
{
    if (owner->kind != PGM_SYM_SYSTEM)
        return false;
    if (!owner->system.shared) {
        PGM_SYMBOL* shared = pgmsym_shared_scope(task);
        return shared != nullptr && shared != owner && pgmsym_table_lookup(shared->scope, name) != nullptr;
    }
    PGM_TASK* groupOwner = task->owner != nullptr ? task->owner : task;
    for (PGM_TASK* member : groupOwner->group) {
        if (member != nullptr && member->systemScope != nullptr &&
            pgmsym_table_lookup(member->systemScope->scope, name) != nullptr)
            return true;
    }
    return false;
}

void rename_tree(Renaming* renaming, PGM_SYMBOL* symbol);

void rebuild_table(Renaming* renaming, PGM_SYMBOL* owner)
{
    PGM_TASK* task = renaming->task;
    PGM_SYMTAB* old = owner->scope;
    // Allocated before the old table is touched, so a failure here leaves the owner's entries in
    // place under their old names.
    PGM_SYMTAB* fresh = pgmsym_table_new(task, old->buckets);
    if (fresh == nullptr) {
        renaming->failed = true;
        return;
    }
    std::vector<PGM_SYMBOL*> entries;
    take_entries(task, old, &entries);
    if (old->buckets != 0)
        pgm_heap_free(task, old->bucket, static_cast<uint32_t>(old->buckets) * sizeof(PGM_SYMNODE*));
    pgm_heap_free(task, old, sizeof(PGM_SYMTAB));
    owner->scope = fresh;
    for (PGM_SYMBOL* entry : entries) {
        rename_tree(renaming, entry);
        // The lookup needs the new name, so it follows the rename. A clash is reported, yet the
        // insert is still tried, so a clash by itself does not drop the symbol.
        if (pgmsym_table_lookup(fresh, entry->name) != nullptr || taken_elsewhere(task, owner, entry->name)) {
            report_name(task, PGM_MSG_DEFINED, entry->name);
            renaming->failed = true;
        }
        if (pgmsym_table_insert(task, entry, fresh) != OK)
            renaming->failed = true;
    }
}

void rename_tree(Renaming* renaming, PGM_SYMBOL* symbol)
{
    if (rebuilds_table(symbol))
        rebuild_table(renaming, symbol);
    rename_symbol(renaming, symbol);
}

} // namespace

int pgmsym_set_language(PGM_TASK* task, PGM_SYMBOL* scope, int language)
{
    pgmsym_bump_changes(task, scope);
    // Languages count from 1 and packages from 0, so language 1 reads package 0.
    Renaming renaming{task, language - 1, false};
    rename_tree(&renaming, scope);
    return renaming.failed ? PGM_TELL_SYMTRAERR : OK;
}

} // namespace vq7
