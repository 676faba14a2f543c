#include "SyntaxChecker/pgmlnk.h"

#include "SyntaxChecker/pgmerr.h"
#include "SyntaxChecker/pgmheap.h"
#include "SyntaxChecker/pgmstatus.h"
#include "SyntaxChecker/pgmvpt.h"

#include <vector>

namespace vq7 {

namespace {

// Warning: the value of a persistent taken out of the program could not be kept in its declaration.
constexpr int kMsgPersistentValueLost = 352;

// The symbol leaves its scope (a module's global also the task's scope) for the unbound references of the
// system scope, where it stays while references to it remain: the count its table held goes with the table, else
// the symbol would outlive the last node naming it.
void unbind_symbol(PGM_TASK* task, PGM_SYMBOL* symbol)
{
    PGM_SYMBOL* scope = symbol != nullptr ? symbol->parent : nullptr;
    PGM_SYMBOL* entry = nullptr;
    if (scope == nullptr || scope->scope == nullptr || !pgmsym_table_take(task, scope->scope, symbol, &entry))
        return;
    if (entry != nullptr && entry != symbol && entry->kind == PGM_SYM_ALIASENTRY) {
        PGM_SYMBOL* enclosing = pgmsym_parent(task, scope);
        PGM_SYMBOL* global = nullptr;
        if (enclosing != nullptr && enclosing->scope != nullptr)
            pgmsym_table_take(task, enclosing->scope, symbol, &global);
        pgm_heap_free(task, entry, pgmsym_size(PGM_SYM_ALIASENTRY));
        pgmsym_bump_changes(task, enclosing);
    }
    pgmsym_bump_changes(task, scope);
    pgmsym_table_insert(task, symbol, task->systemScope->system.references);
    symbol->parent = task->systemScope;
    pgmsym_release(task, &symbol);
}

struct Walk {
    PGM_TASK* task;
    int keepValues;
    std::vector<PGM_INFNODE*> pending;

    void node(PGM_INFNODE* n)
    {
        if (n != nullptr)
            pending.push_back(n);
    }
    void list(PGM_INFCELL* cell)
    {
        for (; cell != nullptr; cell = cell->next)
            node(cell->item);
    }
};

void unbind_persistent(Walk* walk, PGM_INFNODE* declaration)
{
    PGM_SYMBOL* persistent = declaration->word[0].sym;
    if (walk->keepValues && pgmlnk_pers_refresh(walk->task, declaration) != OK) {
        PGM_MSG message;
        pgm_msg_make(walk->task, &message, kMsgPersistentValueLost, 0);
        pgm_err_report(walk->task, PGM_ERRCAT_WARNING, &message);
    }
    pgmlnk_pers_release(walk->task, persistent);
}

void visit(Walk* walk, PGM_INFNODE* n)
{
    PGM_INFWORD* w = n->word;
    switch (n->kind) {
    case PGMINF_PERDDN:
        unbind_persistent(walk, n);
        unbind_symbol(walk->task, w[0].sym);
        break;
    case PGMINF_RCP:
    case PGMINF_RECTDN:
    case PGMINF_ALITDN:
    case PGMINF_CONDDN:
    case PGMINF_VARDDN:
    case PGMINF_REQPAR:
    case PGMINF_FUNRDN:
    case PGMINF_PRCRDN:
    case PGMINF_TRPRDN:
        // A routine leaving the program may be freed at any time after: no window may show it any longer.
        pgmvpt_close_object(walk->task, n);
        unbind_symbol(walk->task, w[0].sym);
        break;
    case PGMINF_LABSMT:
    case PGMINF_FORSMT:
        unbind_symbol(walk->task, w[0].sym);
        if (n->kind == PGMINF_FORSMT)
            walk->list(w[5].list);
        break;
    case PGMINF_OPTPAR:
        unbind_symbol(walk->task, w[0].sym);
        break;
    case PGMINF_ALTPAR:
        walk->list(w[0].list);
        break;
    case PGMINF_ITESMT:
        walk->list(w[1].list);
        walk->list(w[2].list);
        walk->list(w[4].list);
        break;
    case PGMINF_EITSMP:
    case PGMINF_WHLSMT:
    case PGMINF_CSESMP:
        walk->list(w[1].list);
        break;
    case PGMINF_CIFSMT:
        walk->node(w[1].node);
        break;
    case PGMINF_TSTSMT:
        walk->list(w[2].list);
        walk->list(w[6].list);
        break;
    default:
        break;
    }
}

} // namespace

void pgmlnk_unbind(PGM_TASK* task, PGM_INFNODE* node, int keepValues)
{
    Walk walk {task, keepValues, {}};
    walk.node(node);
    while (!walk.pending.empty()) {
        PGM_INFNODE* next = walk.pending.back();
        walk.pending.pop_back();
        visit(&walk, next);
    }
}

void pgmlnk_unbind_list(PGM_TASK* task, PGM_INFCELL* list, int keepValues)
{
    for (; list != nullptr; list = list->next)
        pgmlnk_unbind(task, list->item, keepValues);
}

} // namespace vq7
